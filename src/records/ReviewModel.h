#pragma once
// The saved-games review (frame Frame4 of the game table window) without its
// widgets: the list of the games kept in the data folder, highest game number
// first, opening one in the previous-hands frame, removing a row from the
// list, and leaving the review. It is entered from the start window (mode 1,
// no connection) or from the club menu (mode 2).
#include "state/Controls.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace kv {

class ControlList;
class ReplayModel;
class TableEngine;
class TableSession;
struct Globals;

// The system highlight colour (a system colour index with the top bit set).
inline constexpr quint32 kSystemHighlight = 0x8000000D;

// What the review asks of the windows around it.
class ReviewPort {
public:
    virtual ~ReviewPort() = default;
    virtual void HideStartWindow() = 0;
    // The table window takes the lobby's place; the lobby docks beside it.
    virtual void PrepareTableView() = 0;
    virtual void DockLobbyPanel() = 0;
    // The table's per-seat controls one step round (the seat view rotation).
    virtual void RotateSeatsForward() = 0;
    virtual void RotateSeatsBackward() = 0;
    // Leaving a review from the club menu: the lobby back in its full skin and
    // shape, shown, the table window hidden, the lobby's chat input focused.
    virtual void ReturnToLobby() = 0;
    // Leaving a review from the start window: the tray icon removed, the
    // lobby timer stopped and the program ended at once, nothing saved.
    virtual void RemoveTrayIcon() = 0;
    virtual void StopLobbyTimer() = 0;
    virtual void EndProgram() = 0;
};

class ReviewModel {
public:
    ReviewModel(Globals& g, TableEngine& table, TableSession& session, ReplayModel& replay, ReviewPort& port);

    // Controls of the frame (the grid GridPP, its count label and the frame's
    // visibility are the table session's).
    // Both start disabled: no game is chosen.
    ControlState cmdPregled{QStringLiteral("Pregled"), false};
    ControlState CmdBrisi{QString::fromUtf8("Briši"), false};
    int ReviewGridRow = 0;
    QVector<quint32> RowBackColor;   // per row of GridPP
    // The frame's height in twips (0 the design height); it stands where the
    // design puts it.
    BoxState Frame4;
    // The table menu bar's " Preferans" and " Opcije " labels.
    bool MenuPreferansVisible = true;
    bool MenuOpcijeVisible = true;

    // The one list of the review's controls.
    ControlList controls();

    // The review started from the start window (ReviewMode 1), after the
    // table window's start-up. Either start empties the previous-hands view.
    void OpenFromStartWindow();
    // "Pregled partija...": the review from the club menu. Does nothing while
    // the user sits at a table or watches one, whose state it would replace.
    void PregledPartijaIzIgre();

    void GridPP_Click(int row);
    void cmdPregled_Click();
    void CmdBrisi_Click();
    void cmdIzlazPregled_Click();
    // "<" (0) and ">" (1) of the previous-hands frame, in a review and at the
    // live table: in a review they step only once a game is open.
    void cmdRuka_Click(int index);

    // Fills the list from the data folder's saved games, as they are now.
    void FillList();

private:
    void undoRotation();
    void colourRows();

    Globals& g_;
    TableEngine& t_;
    TableSession& s_;
    ReplayModel& replay_;
    ReviewPort& port_;
};

}  // namespace kv
