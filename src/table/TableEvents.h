#pragma once
// The table session between the server's messages: the end and break of
// games ("H", "J", "O", "W"), players of the user's table who lose the
// connection (Chr(20)) and come back ("y"), the next-game status answer
// ("r"), and the table timers that keep the session moving: the pause clock
// TimerV, the leave timer TimerKraj and the interruption countdown
// timerOdbrojava. Headless: each timer's tick is a method the window's timer
// (or a test) calls while the timer's state is enabled.
#include "state/Controls.h"
#include "table/GameRecord.h"

#include <QString>
#include <functional>

namespace kv {

class ControlList;
class TableEngine;

// What these handlers ask of windows outside the table model. Unset hooks do
// nothing (Form1uF9Igrac falls back to the engine's).
struct TableEventHooks {
    // Removes the game's block from the lobby's tables grid (six digits).
    std::function<void(const QString& gameNumber)> ObrisiGrid2;
    // Back to the lobby from the table; puts the table window in the lobby's place.
    std::function<void()> Form1uF9Igrac;
    std::function<void()> PrepareTableView;
    std::function<bool()> TableWindowMinimized;
    std::function<bool()> LobbyMinimized;
    std::function<void(const QString& text)> ShowTrayBalloon;
    // The lobby's labels of the player the user waits for: Igrac23 (heading)
    // and ImeIgraca (name, shown or hidden), and what ImeIgraca shows now.
    std::function<void(const QString& heading, const QString& name, bool visible)> SetLobbyAwaitedPlayer;
    std::function<QString()> LobbyAwaitedPlayer;
    // The lobby's chat target label Label4.
    std::function<void(const QString& caption)> SetLobbyChatTargetLabel;
    // frmMenu.PromIgraca, MPredPart and MPredPartKredit disabled.
    std::function<void()> DisableLobbyProposalItems;
    // The game record; unset: SaveP1 with `recordOptions`.
    std::function<void(int mode)> SaveP1;
    // A line into a lobby pane, also before the table window was ever made;
    // unset: through the table's view.
    std::function<void(const QString& text, int colour, bool italic, bool bold, int size, int pane)> AddLobbyChatLine;
};

class TableEvents {
public:
    explicit TableEvents(TableEngine& table);

    TableEventHooks hooks;
    GameRecordOptions recordOptions;

    // ---------------------------------------------------------------
    // Controls of the disconnection panel Frame22 that the engine does not
    // hold (Frame22, Text11, ListKon and the timers live in TableEngine).
    LabelState lblOdbrojava;
    // The panel's controls kept here, listed once.
    ControlList controls();
    int DisconnectSeq = 0;
    // The countdown's start and the least a further loss leaves (seconds).
    int CountdownStart = 90;
    int CountdownFloor = 45;

    // Values of the lobby and the league menus these handlers read; the
    // client points them at the lobby's own, else they are kept here.
    QString* NextGameStatusName = &own_.nextGameStatusName;
    QString* NextGameStatusKind = &own_.nextGameStatusKind;
    QString* ChatTarget2 = &own_.chatTarget2;
    QString* LeagueCupPeriods = &own_.leagueCupPeriods;
    QString* WeeklyLeagueNumber = &own_.weeklyLeagueNumber;

    // ---------------------------------------------------------------
    // Server messages (body = the message without its kind character).
    void HandleGameFinished(const QString& body);            // "H"
    void HandleGameInterrupted(const QString& body);         // "J"
    void HandleConnectionInterruption(const QString& body);  // "O"
    void HandlePlayerDisconnectedAtTable(const QString& body);  // Chr(20)
    void HandleGameReturnNotice(const QString& body);        // "y"
    void HandleSpectatedGameInterrupted();                   // "W"
    void ShowNextGameStatus(const QString& body);            // "r"
    void RemoveReturnedPlayer(const QString& name);

    // ---------------------------------------------------------------
    // Timer ticks.
    void TimerV_Timer();
    void TimerKraj_Timer();
    void timerOdbrojava_Timer();

    // A line appended to the disconnection panel's log box Text11.
    void AppendTableLogLine(const QString& text);
    // The log box's mouse: a click hands the focus to the table chat input
    // when it is enabled; a double click empties the box.
    void Text11_Click();
    void Text11_DblClick();

private:
    struct Summary;
    Summary ReadSummary(const QString& body) const;
    // The countdown started at its full length, or raised to its floor.
    void StartOrRaiseCountdown(bool stopClock);
    void AddAwaited(const QString& name);
    void Form1uF9Igrac();
    void SaveP1(int mode);
    void Lobby(const QString& text, int colour, bool bold, int size, int pane);

    TableEngine& t_;
    struct Own {
        QString nextGameStatusName, nextGameStatusKind, chatTarget2, leagueCupPeriods, weeklyLeagueNumber;
    } own_;
};

}  // namespace kv
