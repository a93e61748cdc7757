#pragma once
// The judge panel FrameSudija of the game table window without its widgets,
// with the judging menu and the judged-hands review: a complaint handed to
// the judge ("j") is shown with the players as "A", "B" and "C", the judge
// stores a verdict ("X") or leaves it undecided, asks how many hands wait,
// loads the next one, reads his statistics (Chr(7)) and, at the chief
// level, looks up hands already judged (Chr(220)).
//
// Judging takes over the table's view and its names, so it is refused while
// the member sits at a table or watches a game.
#include "state/Controls.h"

#include <QString>
#include <QStringList>
#include <array>

namespace kv {

class ControlList;
class ReplayModel;
class TableEngine;
struct Globals;

// What judging asks of the client and the windows.
class JudgingPort {
public:
    virtual ~JudgingPort() = default;
    virtual void SaljiS(const QString& text) = 0;
    // A bold line of colour code 2, size 10, into lobby pane 0 or 1.
    virtual void LobbyLine(const QString& text, int pane) = 0;
    // The table window takes the lobby's place, the lobby docks beside it.
    virtual void PrepareTableView() = 0;
    virtual void DockLobbyPanel() = 0;
    // Back to the lobby window.
    virtual void Form1uF9Igrac() = 0;
    // The description box, or the game-number box, gets the focus.
    virtual void FocusDescription() = 0;
    virtual void FocusText3() = 0;
};

class JudgePanelModel {
public:
    JudgePanelModel(Globals& g, TableEngine& table, ReplayModel& replay, JudgingPort& port);

    // The panel and its controls.
    bool Visible = false;
    std::array<QString, 5> lblSudjenje;  // complainant, accused, reason, value, judge
    QString lblStatusZ;
    ControlState Check1{QStringLiteral("Žalba nije usvojena")};
    std::array<ControlState, 9> Option1;  // three groups of A, B, C
    std::array<bool, 3> Frame5{true, true, true};
    std::array<FieldState, 4> TextZ;      // description, three amounts
    std::array<QString, 3> cmdIgracABC{QStringLiteral("IgracA"), QStringLiteral("IgracB"), QStringLiteral("IgracC")};
    bool CmdOK = false;                  // "Zapamti"
    // The review's controls (Br.Part, its OK, the list and its OK, the judge).
    bool ReviewControlsVisible = false;
    QString Text3;
    QStringList List1;
    int List1Index = -1;
    bool Command3 = false;

    std::array<QString, 4> VerdictChoices{QString(), QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X")};
    QString JudgedComplaintId;

    // The one list of the panel's controls.
    ControlList controls();

    // Whether judging is refused now (the member is seated or watching).
    bool Busy() const;
    static QString RefusalText();

    // "j": a complaint to judge (the text after the kind character).
    void ShowComplaintForJudging(const QString& t);
    // Draws a judge's hand text (the nine-character case header, then the hand).
    void PrikaziRuku(const QString& t);

    // The panel's handlers.
    void Option1_Click(int index);
    void Check1_Click(bool ticked);
    void cmdIgracABC_Click(int index);
    void SetText(int index, const QString& text);  // TextZ(index) changed
    // Whether an amount box takes the key (a character code); the
    // description box takes every key.
    static bool TextZ_KeyPress(int index, int keyAscii);
    void CmdOK_Click();
    void CmdIzlaz_Click();

    // The judging menu.
    void mnSBrojPartija_Click();
    void mnSUcitajPartiju_Click();
    void mnSStatistika_Click();
    void PregledSudjenja();
    // The judged-hands review.
    void Command2_Click();
    void List1_Click(int index);
    void Command3_Click();
    void HandleJudgeReviewMessage(const QString& body);
    // Chr(7): the two statistics lines.
    void HandleJudgeStatistics(const QString& body);

    // The largest amount a verdict carries either way.
    static constexpr int kAmountLimit = 32767;

private:
    void selectOption(int index);
    void showPanel();
    void send(const QString& text);
    void lobbyLine(const QString& text, int pane);

    Globals& g_;
    TableEngine& t_;
    ReplayModel& replay_;
    JudgingPort& port_;
};

}  // namespace kv
