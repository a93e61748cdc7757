// Save, restore, save again: a table stopped at any step of seeded hands
// comes back with the same record, hands, trick, sheet and counters, except
// for what the restore changes on purpose.
#include "RecordRig.h"
#include "SeededPlay.h"

#include "protocol/Codecs.h"
#include "table/GameRecord.h"
#include "table/SnapshotRestore.h"

#include <gtest/gtest.h>

#include <set>

using namespace kvtest;
using kv::Chr;

namespace {

// A seat's client rebuilt from a resume record: a fresh table that knows
// only what the game start gives it (seat, game, names, key).
struct Restored {
    Restored(const RelayHarness::Client& from, int seat, const QString& resumeRecord) : rig(seat)
    {
        rig.g.session.CurrentGameId = from.g.session.CurrentGameId;
        rig.g.table.PlayerNames = from.g.table.PlayerNames;
        rig.g.table.ScrambleKey = from.g.table.ScrambleKey;
        for (int s = 1; s <= 3; ++s)
            rig->Igrac1[s].Caption = from.g.table.PlayerNames[s];
        rig->SnapshotText = resumeRecord;
        result = kv::RestoreTableSnapshot(*rig);
    }
    RecordRig rig;
    kv::RestoreResult result;
};

// Hand-section position k (1-based) of a full record.
int HandPos(const QString& record, int k) { return int(record.indexOf(Chr(239))) + k; }

// What every restore sets anew: the take-back item (26) is disabled, and
// HandState(14), the row of the user's taken tricks (the second digit of the
// seventh packed pair), is counted again from the trick records.
QString WithoutTakeBack(QString record)
{
    record[HandPos(record, 26)] = QLatin1Char('0');
    QChar& pair = record[HandPos(record, 7)];
    pair = Chr(kv::Asc(pair) / 10 * 10);
    return record;
}

// What the talon step's rebuild sets anew: HandState(6), the action mode
// (the second digit of the third packed pair), the status code (27-28, now
// that of the talon shown) and the call buttons (157-160).
QString WithoutTalonStepControls(QString record)
{
    QChar& pair = record[HandPos(record, 3)];
    pair = Chr(kv::Asc(pair) / 10 * 10);
    record.replace(HandPos(record, 27), 2, QStringLiteral("00"));
    record.replace(HandPos(record, 157), 4, QStringLiteral("0000"));
    return record;
}

QString Hex(const QString& s)
{
    QString out;
    for (QChar c : s)
        out += QString::number(kv::Asc(c), 16).rightJustified(2, QLatin1Char('0')) + QLatin1Char(' ');
    return out;
}

int FirstDifference(const QString& a, const QString& b)
{
    for (int i = 0; i < qMin(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return i;
    return a.size() == b.size() ? -1 : int(qMin(a.size(), b.size()));
}

void ExpectSameTable(const RelayHarness::Client& a, const kv::TableEngine& b, const kv::Globals& gb)
{
    const kv::TableEngine& e = *a.engine;
    EXPECT_EQ(e.MoveCounter, b.MoveCounter);
    EXPECT_EQ(a.g.table.HandNumber, gb.table.HandNumber);
    EXPECT_EQ(a.g.table.PauseTotal, gb.table.PauseTotal);
    EXPECT_EQ(a.g.table.ScoreSheet, gb.table.ScoreSheet);
    EXPECT_EQ(a.g.table.RefeMarks, gb.table.RefeMarks);
    EXPECT_EQ(a.g.table.SeatBule, gb.table.SeatBule);
    EXPECT_EQ(e.Phase, b.Phase);
    EXPECT_EQ(e.SeatToAct, b.SeatToAct);
    EXPECT_EQ(e.TrickRecords, b.TrickRecords);
    EXPECT_EQ(e.TricksPlayed, b.TricksPlayed);
    EXPECT_EQ(e.DealerSeat, b.DealerSeat);
    EXPECT_EQ(e.DealtDeck, b.DealtDeck);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(e.TrickCardBySeat[s], b.TrickCardBySeat[s]);
        EXPECT_EQ(e.Igrac[s].Caption, b.Igrac[s].Caption);
        // The declarer's own client holds twelve cards between the talon and
        // the discard; the record keeps the ten dealt.
        if (a.g.table.Hands[s].size() == 10)
            EXPECT_EQ(a.g.table.Hands[s], gb.table.Hands[s]) << "seat " << s;
    }
}

TEST(RecordRoundTrip, EveryStepOfSeededHandsComesBackAlike)
{
    std::set<int> phases;
    int checked = 0;
    int phase3 = 0;
    int talonSteps = 0;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        RelayHarness h(seed * 7919u, int(seed % 3) + 1, Chr(int(seed % 20) + 1));
        StartSeededGame(h, 30, 2);
        std::mt19937 rng(seed);
        for (int step = 0; step < 150 && !h.clients[1].engine->Kraj.Visible; ++step) {
            for (int s = 1; s <= 3; ++s) {
                const RelayHarness::Client& c = h.clients[s];
                const QString first = kv::BuildGameRecord(*c.engine, 0);
                ASSERT_FALSE(first.isEmpty());
                EXPECT_EQ(first.left(1), QString::number(s));
                Restored r(c, s, first.mid(4));
                ASSERT_EQ(r.result, kv::RestoreResult::Resumed);
                r.rig->GameRecordFlag = s;
                if (c.engine->Phase == 3) {
                    // The bidding's result is applied by the restore: the
                    // hand goes on from its next step (phase 3 or 4).
                    ++phase3;
                    EXPECT_TRUE(r.rig->Phase == 3 || r.rig->Phase == 4) << r.rig->Phase;
                    EXPECT_EQ(r.rig.g.table.ScoreSheet, c.g.table.ScoreSheet);
                    EXPECT_EQ(r.rig->DealtDeck, c.engine->DealtDeck);
                    continue;
                }
                const QString second = kv::BuildGameRecord(*r.rig, 0);
                QString expected = WithoutTakeBack(first);
                QString got = second;
                const int status = c.engine->LastStatusCode;
                if (c.engine->Phase == 4 && (status == 3 || status == 4 || status == 11 || status == 48)) {
                    // The talon step comes back with the talon taken: its
                    // action mode, status and call buttons are the restore's own.
                    expected = WithoutTalonStepControls(expected);
                    got = WithoutTalonStepControls(got);
                    ++talonSteps;
                }
                got = WithoutTakeBack(got);
                EXPECT_TRUE(got == expected) << "phase " << c.engine->Phase << " seat " << s << " differs at "
                                            << FirstDifference(got, expected) << " (hand section at "
                                            << HandPos(first, 0) << ")\n"
                                                 << Hex(got).toStdString() << "\n"
                                                 << Hex(expected).toStdString();
                ExpectSameTable(c, *r.rig, r.rig.g);
                EXPECT_FALSE(r.rig->frmMenu.mnVratiPotez.Enabled);
                EXPECT_EQ(r.rig->ReadyReportsReceived, 0);
                EXPECT_EQ(r.rig->SeatHandMark, (std::array<int, 4>{0, 1, 1, 1}));
                EXPECT_TRUE(r.rig.sink.errors.isEmpty()) << r.rig.sink.errors.join(" | ").toStdString();
                ++checked;
                if (::testing::Test::HasFailure())
                    return;
            }
            phases.insert(h.clients[1].engine->Phase);
            ASSERT_TRUE(SeededMove(h, rng)) << "nobody can act in phase " << h.clients[1].engine->Phase;
        }
    }
    // The steps reached cover bidding, contract, talon and discard, play and scoring.
    for (int p : {2, 4, 16, 18})
        EXPECT_TRUE(phases.count(p)) << "phase " << p << " not reached";
    EXPECT_GT(checked, 500);
    EXPECT_GT(phase3, 0);
    EXPECT_GT(talonSteps, 0);
}

}  // namespace
