#pragma once
// How a game ends at the table and how the client leaves it: the end of a
// finished game once all three confirmed it (KrajPartije1), an early end the
// others accepted (ReportGameEnd), a deleted game (EndDeletedGame), the
// user's own leaving (j6_Click, KrajPartije) and the table's end command
// (Meni3_Click). Also the table window's chrome as far as it decides
// something: the close and minimise buttons, the drag band, the minimise
// reports, the function keys and the side panels. Headless: what it needs
// of windows goes through its port.
#include <QString>

namespace kv {

class TableEngine;
struct Globals;

// What the end of a game and the window's chrome ask of the lobby, the
// connection, the records and the windows.
class GameEndPort {
public:
    virtual ~GameEndPort() = default;
    // The table window is hidden and not minimised (the user is in the lobby).
    virtual bool TableWindowHidden() const = 0;
    virtual void StartServerConnection() = 0;
    // Empties the lobby's lists of members and tables.
    virtual void EmptyLobbyGrids() = 0;
    // The orderly exit of the program.
    virtual void SaveAndQuit() = 0;
    // The judging panel is shown (a complaint is being judged).
    virtual bool JudgingPanelVisible() const = 0;
    // A line into the disconnection panel's log box.
    virtual void AppendTableLogLine(const QString& line) = 0;
    // Leaves a review of saved games (ReviewMode 1 or 2).
    virtual void CloseReview() = 0;
    // The separate-messages toggle and the previous hands (F9, F8).
    virtual void OdvojPoruke() = 0;
    virtual void mnPrethodneRuke_Click() = 0;
};

// The function keys of the table window.
enum class TableKey { F1, F4, F5, F7, F8, F9 };

// The final score report "B" (22 characters): the bule still open, the three
// seats' results, the last hand's value, the pause totals and the game's bule.
QString FinalScoreReport(const TableEngine& t, const Globals& g, int openBule);
// Its last 19 characters, which the break report "y" shares.
QString ScoreReportTail(const TableEngine& t, const Globals& g);

class GameEnd {
public:
    GameEnd(Globals& g, TableEngine& table, GameEndPort& port);

    void KrajPartije1();
    void ReportGameEnd();
    void EndDeletedGame();
    void j6_Click();
    void KrajPartije();
    void Meni3_Click();

    // The close button's release, by ReviewMode.
    void FKraj_MouseUp();
    // The table window's top band (its title strip, with "_" and "X"), twips
    // at 15 to a pixel.
    static constexpr int kTopBand = 540;
    // Whether a press on the window's background starts moving it: the left
    // button in the top band (y in twips from the top).
    static bool StartsDrag(Qt::MouseButton button, int yTwips);
    // The window was minimised (true) or shown again (false).
    void Form_Resize(bool minimised);
    // A function key without Shift, Ctrl or Alt; true when it acted. F7 is
    // the window's own (it fills the chat input) and always acts.
    bool Form_KeyDown(TableKey key);

    // The side panels "Moji štihovi" and "Podsetnik".
    void Meni1_Click();
    void Istorija();

private:
    void leaveToLobby();

    Globals& g_;
    TableEngine& t_;
    GameEndPort& port_;
};

}  // namespace kv
