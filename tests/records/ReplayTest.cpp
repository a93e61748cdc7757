// The previous-hands view drawn from the committed fixtures: names, dealer,
// calls, results, tricks with their leader and winner, hands, talon and
// discard, the score totals, the fall marks, stepping, and what a complaint
// about the last hand carries.
#include "RecordedGame.h"
#include "RecordsRig.h"

#include "protocol/Codecs.h"
#include "protocol/ReportCompression.h"

#include <gtest/gtest.h>

using kv::Chr;
using kvtest::RecordsRig;

namespace {

const QString kGame125 = RecordsRig::gameFile("000125", 1, "Ana", "Boris", "Ceca", "006");
const QString kGame121 = RecordsRig::gameFile("000121", 1, "Ana", "Boris", "Ceca", "006");

int cell(char code) { return code - 48; }

// Seat 1 looking at a fixture game at its live table, after its last hand.
struct ReplayRig : RecordsRig {
    explicit ReplayRig(const QString& file = kGame125)
    {
        copyFixtures();
        g.session.CurrentGameId = kv::Mid(file, 5, 6);
        engine->ReviewFileName = file;
        g.table.HandNumber = kv::HandRecordCount(replay->GameFilePath());
        engine->SeatRotation = QStringLiteral("312");
        engine->HandState[6] = 4;
    }
    kv::ReplayModel& v() { return *replay; }
};

}  // namespace

TEST(Replay, APlayedHandShowsCallsTricksHandsAndTotals)
{
    ReplayRig r;
    ASSERT_EQ(r.g.table.HandNumber, 16);
    r.v().PrikaziPrethodneRuke(3);
    kv::TableEngine& e = *r.engine;
    EXPECT_TRUE(e.Frame3.Visible);
    // Seat 1 dealt; the own seat in the middle column.
    EXPECT_TRUE(e.Igrac3[1].FontUnderline);
    EXPECT_FALSE(e.Igrac3[2].FontUnderline);
    EXPECT_EQ(e.Igrac3[3].Caption, "Ceca");
    const kv::ReplayGrid& t = r.v().Grid5;
    EXPECT_EQ(t.cell(0, 1).Text, "Ceca");
    EXPECT_EQ(t.cell(0, 2).Text, "Ana");
    EXPECT_EQ(t.cell(0, 3).Text, "Boris");
    EXPECT_EQ(t.cell(0, 4).Text, "Nosi");
    EXPECT_EQ(t.cell(1, 0).Text, " 1.");
    EXPECT_EQ(r.v().LicDo[1].Caption, "Betl");
    EXPECT_EQ(r.v().LicDo[2].Caption, "Igra");
    EXPECT_EQ(r.v().LicDo[3].Caption, "Dalje");
    EXPECT_EQ(r.v().OdnRuke[1].Caption, "1");
    EXPECT_EQ(r.v().OdnRuke[3].Caption, "0");
    // Trick 1 "2HOL2": Boris led (white) and took it; trick 2 "2FB@1" Ana took.
    EXPECT_EQ(t.cell(1, 1).Picture, cell('L'));
    EXPECT_EQ(t.cell(1, 1).BackColor, kv::kReplayGreen);
    EXPECT_EQ(t.cell(1, 2).Picture, cell('H'));
    EXPECT_EQ(t.cell(1, 3).Picture, cell('O'));
    EXPECT_EQ(t.cell(1, 3).BackColor, kv::kReplayWhite);
    EXPECT_EQ(t.cell(1, 4).Text, "Boris");
    EXPECT_EQ(t.cell(2, 4).Text, "Ana");
    // The claim left the other tricks empty on green.
    for (int row = 3; row <= 10; ++row) {
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(t.cell(row, c).Picture, -1);
            EXPECT_EQ(t.cell(row, c).BackColor, kv::kReplayGreen);
        }
        EXPECT_EQ(t.cell(row, 4).Text, "");
    }
    // Played cards (code + 40) show as the cards they were: "0347;>npJM".
    const char seat1[] = "0347;>FHJM";
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(r.v().Grid4[1].cell(0, i).Picture, cell(seat1[i])) << i;
    EXPECT_EQ(r.v().Grid6.cell(0, 0).Picture, cell('N'));
    EXPECT_EQ(r.v().Grid6.cell(0, 1).Picture, cell('G'));
    EXPECT_EQ(r.v().Grid6.cell(1, 0).Picture, -1) << "no discard: \"cc\"";
    // Totals in the order seat 3, 1, 2.
    EXPECT_EQ(r.v().GridR1[3].cell(0, 0).Text, "0");
    EXPECT_EQ(r.v().GridR1[3].cell(0, 1).Text, "-6");
    EXPECT_EQ(r.v().GridR1[3].cell(0, 2).Text, "70");
    EXPECT_EQ(r.v().GridR1[1].cell(0, 1).Text, "-22");
    EXPECT_EQ(r.v().GridR1[2].cell(0, 0).Text, "70");
    EXPECT_FALSE(r.v().lblIzvestaj[0].Caption.isEmpty());
    EXPECT_EQ(r.v().lblIzvestaj[6].Caption, "0");

    // The other sort order lays each hand from right to left.
    r.g.settings.CardSortOrder = 1;
    r.v().PrikaziPrethodneRuke(3);
    EXPECT_EQ(r.v().Grid4[1].cell(0, 9).Picture, cell('0'));
    EXPECT_EQ(r.v().Grid4[1].cell(0, 0).Picture, cell('M'));
}

TEST(Replay, APassedHandHasNoTricksAndADiscardOnlyWhenThereWasOne)
{
    ReplayRig r;
    r.v().PrikaziPrethodneRuke(1);  // a discard "6?", no card play
    EXPECT_EQ(r.v().Grid6.cell(1, 0).Picture, cell('6'));
    EXPECT_EQ(r.v().Grid6.cell(1, 1).Picture, cell('?'));
    r.v().PrikaziPrethodneRuke(2);  // everybody passed
    for (int row = 1; row <= 10; ++row)
        EXPECT_EQ(r.v().Grid5.cell(row, 2).Picture, -1);
    EXPECT_EQ(r.v().Grid6.cell(1, 0).Picture, -1);
    for (int s = 1; s <= 3; ++s)
        for (int i = 0; i < 10; ++i)
            EXPECT_GE(r.v().Grid4[s].cell(0, i).Picture, 0);
}

TEST(Replay, FallMarksNameWhoTookTheFallOrPenalisedHimself)
{
    // A record whose outcome line is `outcome` and whose fall mark is
    // `mark`, written as the table writes them.
    const auto withMark = [](RecordsRig& r, const QString& outcome, const QString& mark) {
        auto rec = kv::ReadHandRecord(r.replay->GameFilePath(), 5);
        rec->Report = kv::CompressReportText(QString(5, kv::ListSeparator()) + outcome + kv::ListSeparator() + mark
                                                 + kv::ListSeparator(),
                                             {"Ana", "Boris", "Ceca"}, 0);
        kv::WriteHandRecord(r.replay->GameFilePath(), 5, *rec);
    };
    const struct {
        const char* mark;  // empty: the fixture's own
        const char* outcome;
        const QString file;
        int hand;
        int seat;
        const char* caption;
    } cases[] = {
        {"", "", kGame125, 10, 2, "Boris je kaznio sebe"},
        {"", "", kGame121, 7, 2, "Boris je kaznio sebe"},
        // "3" in a hand nobody fell in: seat 1 penalised himself.
        {"", "", kGame125, 15, 1, "Ana je kaznio sebe"},
        {"3", "Svi su prošli", kGame125, 5, 1, "Ana je kaznio sebe"},
        // "3" in a hand somebody fell in: seat 3 took the fall over.
        {"3", "Boris je pao", kGame125, 5, 3, "Ceca preuzima pad"},
        {"3", "Boris i Ceca su pali", kGame125, 5, 3, "Ceca preuzima pad"},
        {"1", "Boris je pao", kGame125, 5, 1, "Ana preuzima pad"},
        {"2", "Ceca je pao", kGame125, 5, 2, "Boris preuzima pad"},
        {"4", "Svi su prošli", kGame125, 5, 2, "Boris je kaznio sebe"},
        {"5", "Svi su prošli", kGame125, 5, 3, "Ceca je kaznio sebe"},
        {"0", "Svi su prošli", kGame125, 5, 0, ""},
        {"6", "Svi su prošli", kGame125, 5, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        ReplayRig r(c.file);
        if (*c.mark)
            withMark(r, QString::fromUtf8(c.outcome), c.mark);
        r.v().PrikaziPrethodneRuke(c.hand);
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(r.engine->Igrac3[s].Caption, s == c.seat ? QString(c.caption) : r.g.table.PlayerNames[s]);
    }
}

// Seeded games with falls taken over and self-penalties, each client writing
// its records: every such hand replays with the seat that moved the fall
// and how, "3" (seat 3's take-over or seat 1's self-penalty) among them.
TEST(Replay, EveryMovedFallOfPlayedGamesReplaysAsItWasMade)
{
    int seat3TookOver = 0, seat1PenalisedHimself = 0, moved = 0;
    for (std::uint32_t seed = 1; seed <= 40 && (seat3TookOver == 0 || seat1PenalisedHimself == 0); ++seed) {
        SCOPED_TRACE(seed);
        kvtest::ScratchDir dir;
        kvtest::RecordedGame game(seed, {QString(), dir.path(), dir.path(), dir.path()}, QStringLiteral("000042"), 6, 1);
        const kvtest::SeededGameResult result = game.play();
        ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        for (int s = 1; s <= 3; ++s) {
            auto& client = game.h.clients[s];
            client.engine->SeatRotation = s == 1 ? QStringLiteral("312") : s == 2 ? QStringLiteral("123")
                                                                                   : QStringLiteral("231");
            for (const auto& [n, x] : game.hands[s]) {
                const int mark = x.fallMark.toInt();
                if (mark == 0)
                    continue;
                SCOPED_TRACE(n);
                const bool takeOver = x.fallForm == QLatin1String("Preuzmi pad");
                const int mover = takeOver ? mark : mark - 2;
                ASSERT_TRUE(mover >= 1 && mover <= 3) << x.fallForm.toStdString() << " " << mark;
                if (mark == 3)
                    ++(takeOver ? seat3TookOver : seat1PenalisedHimself);
                ++moved;
                game.replay[s]->PrikaziPrethodneRuke(n);
                const auto& names = client.g.table.PlayerNames;
                for (int k = 1; k <= 3; ++k)
                    EXPECT_EQ(client.engine->Igrac3[k].Caption,
                              k != mover ? names[k]
                                         : names[k] + (takeOver ? QStringLiteral(" preuzima pad")
                                                                : QStringLiteral(" je kaznio sebe")));
            }
        }
    }
    EXPECT_GT(seat3TookOver, 0);
    EXPECT_GT(seat1PenalisedHimself, 0);
    EXPECT_GT(moved, 6);
}

TEST(Replay, TheLastHandAfterItEndedOffersAComplaint)
{
    ReplayRig r;
    kv::TableEngine& e = *r.engine;
    r.v().mnPrethodneRuke_Click();
    EXPECT_TRUE(e.frmMenu.mnPrethodneRuke.Checked);
    EXPECT_EQ(r.v().Frame3Caption, "Ruka broj: 16");
    EXPECT_EQ(r.v().lblRuka[0].Caption, "16");
    EXPECT_EQ(r.v().lblRuka[1].Caption, "(16)");
    EXPECT_TRUE(e.PicF[3].Visible);
    EXPECT_EQ(r.v().ComplaintHandNumber, 16);
    const QString text = r.v().ComplaintHandRecord;
    ASSERT_EQ(text.size(), 129);
    const auto rec = kv::ReadHandRecord(r.replay->GameFilePath(), 16);
    EXPECT_EQ(text.mid(0, 5), kv::PackDigitPairs("0001250016"));
    EXPECT_EQ(text.mid(5, 1), "2");
    EXPECT_EQ(text.mid(6, 32), rec->Deal);
    EXPECT_EQ(text.mid(38, 2), "cc");
    EXPECT_EQ(text.mid(40, 6), "000007");
    EXPECT_EQ(text.mid(46, 6), "000000");
    EXPECT_EQ(text.mid(52, 50), rec->Tricks);
    EXPECT_EQ(text.mid(102, 3), "016");
    EXPECT_EQ(text.mid(105, 24), rec->Report);

    // Another hand: no number, no key, the text kept.
    r.review->cmdRuka_Click(0);
    EXPECT_EQ(r.v().lblRuka[0].Caption, "15");
    EXPECT_EQ(r.v().Frame3Caption, "Ruka broj: 15");
    EXPECT_EQ(r.v().ComplaintHandNumber, 0);
    EXPECT_FALSE(e.PicF[3].Visible);
    EXPECT_EQ(r.v().ComplaintHandRecord, text);
    // The menu item hides the frame again.
    r.v().mnPrethodneRuke_Click();
    EXPECT_FALSE(e.Frame3.Visible);
    EXPECT_FALSE(e.frmMenu.mnPrethodneRuke.Checked);
}

TEST(Replay, ComplaintKeyNeedsAllFiveConditions)
{
    const std::function<void(ReplayRig&)> breaks[] = {
        [](ReplayRig& r) { r.g.session.ReviewMode = 1; },
        [](ReplayRig& r) { r.g.table.FriendsGame = "1"; },
        [](ReplayRig& r) { r.engine->HandState[6] = 3; },
        [](ReplayRig& r) { r.engine->FallTakenOver = "1"; },
        [](ReplayRig& r) { r.g.table.HandNumber = 17; },  // the hand shown is not the last
    };
    for (const auto& b : breaks) {
        ReplayRig r;
        b(r);
        r.v().lblRuka[0].Caption = "16";
        r.v().PrikaziPrethodneRuke(16);
        EXPECT_FALSE(r.engine->PicF[3].Visible);
    }
    // In a review the last hand still sets the number.
    ReplayRig review;
    review.g.session.ReviewMode = 1;
    review.v().lblRuka[0].Caption = "16";
    review.v().PrikaziPrethodneRuke(16);
    EXPECT_EQ(review.v().ComplaintHandNumber, 16);
    EXPECT_FALSE(review.engine->PicF[3].Visible);
}

TEST(Replay, SteppingWrapsRoundBothEnds)
{
    ReplayRig r;
    r.v().lblRuka[0].Caption = "1";
    r.review->cmdRuka_Click(0);
    EXPECT_EQ(r.v().lblRuka[0].Caption, "16");
    r.review->cmdRuka_Click(1);
    EXPECT_EQ(r.v().lblRuka[0].Caption, "1");
    EXPECT_EQ(r.v().Frame3Caption, "Ruka broj: 1");
    EXPECT_EQ(r.view.chatFocus, 2) << "the live table's chat input gets the focus";
    // Nothing to step from: the focus only.
    r.v().lblRuka[0].Caption.clear();
    r.review->cmdRuka_Click(1);
    EXPECT_EQ(r.v().lblRuka[0].Caption, "");
    EXPECT_EQ(r.view.chatFocus, 3);
}

TEST(Replay, SpectatorsAndMissingHandsShowNothing)
{
    ReplayRig spectator;
    spectator.g.session.IsSpectating = true;
    spectator.v().PrikaziPrethodneRuke(3);
    EXPECT_FALSE(spectator.engine->Frame3.Visible);
    EXPECT_EQ(spectator.v().Grid5.cell(0, 4).Text, "");

    ReplayRig r;
    r.v().PrikaziPrethodneRuke(3);
    r.v().PrikaziPrethodneRuke(40);  // beyond the file: the view is emptied
    EXPECT_TRUE(r.engine->Frame3.Visible);
    EXPECT_EQ(r.v().Grid5.cell(1, 1).Picture, -1);
    EXPECT_EQ(r.v().Grid4[1].cell(0, 0).Picture, -1);
    EXPECT_EQ(r.v().LicDo[1].Caption, "");
    EXPECT_EQ(r.v().ComplaintHandNumber, 0);

    r.v().ClearReplayView();
    EXPECT_EQ(r.v().Grid5.cell(0, 1).Text, "");
    EXPECT_EQ(r.v().Grid5.cell(1, 0).Text, " 1.") << "the trick numbers stay";
    EXPECT_EQ(r.engine->Igrac3[1].Caption, "");
    EXPECT_EQ(r.v().lblRuka[0].Caption, "");
}
