#pragma once
// The previous-hands frame Frame3 of the game table window without its
// widgets: one recorded hand of the game drawn from its file (the deal, the
// talon and discard, the calls, the results, every trick with its leader and
// winner, the report and the score totals), the stepping through the hands,
// the writer that appends each finished hand, and what a complaint about the
// last hand carries.
#include "records/KeptHands.h"
#include "state/Controls.h"

#include <QString>
#include <QVector>
#include <array>

namespace kv {

class ControlList;
class TableEngine;
struct Globals;

class ReplayModel {
public:
    ReplayModel(Globals& g, TableEngine& table);

    // Controls of the frame. The seat name labels Igrac3, the frame's
    // visibility and the tool keys PicF/lblF (2: "F8", 3: the complaint
    // key) belong to the table model.
    QString Frame3Caption;
    ReplayGrid Grid5{11, 5};   // row 0 the names in view order and "Nosi"; rows 1..10 the tricks
    ReplayGrid Grid6{2, 2};    // row 0 the talon, row 1 the discard
    std::array<ReplayGrid, 4> Grid4{ReplayGrid{}, ReplayGrid{1, 10}, ReplayGrid{1, 10}, ReplayGrid{1, 10}};
    std::array<ReplayGrid, 4> GridR1{ReplayGrid{}, ReplayGrid{1, 3}, ReplayGrid{1, 3}, ReplayGrid{1, 3}};
    std::array<LabelState, 4> LicDo;     // 1..3: final calls
    std::array<LabelState, 4> OdnRuke;   // 1..3: tricks taken
    std::array<LabelState, 7> lblIzvestaj;  // 0..5 report lines; 6 the hidden fall mark
    std::array<LabelState, 2> lblRuka;   // (0) the hand shown, (1) "(" hands ")"

    // The last hand's number and complaint text while it is drawn (read by
    // the complaint dialog); 0 when another hand is drawn.
    int ComplaintHandNumber = 0;
    QString ComplaintHandRecord;

    // Appends the finished hand's record to the game's file, or rewrites the
    // last one. Spectators record nothing, nor does a hand without a deal.
    // A hand the disk refuses is kept (KeptHands) and counted all the same;
    // the table's notice names the game's hands kept, and those found lost.
    void SaveHandRecord(bool rewrite);
    // The member's game ends (he leaves his table): what is kept is written
    // once more, and the game's hands still kept are named in the lobby.
    void GameLeft();
    // The hands still kept, for the box that ends the program: a line per
    // game, or nothing. Then the last try to write them.
    QStringList KeptHandsLines() const;
    void WriteKeptHands();
    const KeptHands& keptHands() const { return kept_; }

    // Draws hand n (1-based) of the game file the table names; a hand lost
    // with an earlier run of the program shows that it was not kept.
    void PrikaziPrethodneRuke(int n);
    // Draws a hand handed to a judge (the text of a complaint after its
    // nine-character case header): the names are whatever `PlayerNames` and
    // the name labels hold, the seats are seen from seat 1, the hands are
    // always in dealt order, and nothing of the complaint key is touched.
    void DrawJudgeHand(const QString& t);
    // Empties the frame when a review starts and when it ends.
    void ClearReplayView();
    // The table's "Prethodne ruke" (menu item, F8 and its tool key): shows
    // the last hand, or hides the frame when it is shown.
    void mnPrethodneRuke_Click();
    // "<" (0) and ">" (1): the previous or next hand, round the ends. In a
    // review nothing is stepped unless `reviewGameOpen` (the review model's
    // "Pregled" key is enabled); the buttons go through ReviewModel.
    void cmdRuka_Click(int index, bool reviewGameOpen);
    // Offers the complaint key (PicF(3)) while the frame's hand is the
    // game's last, kept, scored and waiting for its "OK" at a live table
    // outside a game among friends, with no fall taken over; takes it away
    // otherwise.
    void updateComplaintKey();

    // The one list of the frame's controls.
    ControlList controls();

    // The file the table's game is kept in.
    QString GameFilePath() const;

private:
    void clearHandContents();
    // Pieces of a hand's drawing shared by the replay and the judge's view.
    void drawCallsAndResults(const QString& dealer, const QString& callDigits, const QString& resultDigits);
    void drawReport(const QString& compressed);
    // Appends the take-over or self-penalty the fall mark stands for to its
    // seat's name.
    void markFallMove(int mark);
    void drawCards(const QString& deal, const QString& discard, const QString& tricks, bool dealtOrder);

    // The notice's lines about the game's hands.
    void tellKeptHands();

    Globals& g_;
    TableEngine& t_;
    KeptHands kept_;
};

}  // namespace kv
