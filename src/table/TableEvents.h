#pragma once
// The table session between the server's messages: the end and break of
// games ("H", "J", "O", "W"), players of the user's table who lose the
// connection (Chr(20)) and come back ("y"), the next-game status answer
// ("r"), and the table timers that keep the session moving: the pause clock
// TimerV, the leave timer TimerKraj and the interruption countdown
// timerOdbrojava. Headless: each timer's tick is a method the window's timer
// (or a test) calls while the timer's state is enabled.
#include "state/Controls.h"

#include <QString>

namespace kv {

class ControlList;
class TableEngine;

// What these handlers ask of the lobby, the windows and the client's state.
class TableEventsPort {
public:
    virtual ~TableEventsPort() = default;
    // Removes the game's block from the lobby's tables grid (six digits).
    virtual void ObrisiGrid2(const QString& gameNumber) = 0;
    // The table window takes the lobby's place; the lobby becomes the narrow
    // panel beside it.
    virtual void PrepareTableView() = 0;
    virtual void DockLobbyPanel() = 0;
    virtual bool TableWindowMinimized() const = 0;
    virtual bool LobbyMinimized() const = 0;
    // A balloon of the notification-area icon.
    virtual void ShowTrayBalloon(const QString& text) = 0;
    // The lobby's labels of the player the user waits for: Igrac23 (heading)
    // and ImeIgraca (name, shown or hidden), and what ImeIgraca shows now.
    virtual void SetLobbyAwaitedPlayer(const QString& heading, const QString& name, bool visible) = 0;
    virtual QString LobbyAwaitedPlayer() const = 0;
    // The lobby's chat target label Label4.
    virtual void SetLobbyChatTargetLabel(const QString& caption) = 0;
    // frmMenu.PromIgraca, MPredPart and MPredPartKredit disabled.
    virtual void DisableLobbyProposalItems() = 0;
    // A line into a lobby pane, also before the table window was ever made.
    virtual void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) = 0;
    // The pending next-game status question the lobby's menus and the
    // "SP/" command ask (names, kind), and the lobby's second chat target.
    virtual QString& NextGameStatusName() = 0;
    virtual QString& NextGameStatusKind() = 0;
    virtual QString ChatTarget2() const = 0;
    // The competition periods: the league and cup periods (MMYY of the
    // current period at characters 9..12) and the weekly league numbers
    // (the current one at characters 9..12); empty until announced.
    virtual QString LeagueCupPeriods() const = 0;
    virtual QString WeeklyLeagueNumber() const = 0;
};

class TableEvents {
public:
    TableEvents(TableEngine& table, TableEventsPort& port);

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
    void Lobby(const QString& text, int colour, bool bold, int size, int pane);

    TableEngine& t_;
    TableEventsPort& port_;
};

}  // namespace kv
