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
        if (a.g.table.Hands[s].size() == 10) {
            EXPECT_EQ(a.g.table.Hands[s], gb.table.Hands[s]) << "seat " << s;
        }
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

// Plays seeded hands until a three-seat trick waits for its last card, well
// before the hand's last trick; false when the seed never gets there.
bool StopBeforeLastCardOfTrick(RelayHarness& h, std::mt19937& rng)
{
    for (int step = 0; step < 400; ++step) {
        const kv::TableEngine& e = *h.clients[1].engine;
        if (e.Phase == 16 && e.PlayOrder.size() == 3 && e.HandState[1] == 3 && e.TricksPlayed < 8)
            return true;
        if (!SeededMove(h, rng))
            return false;
    }
    return false;
}

TEST(RecordRoundTrip, TwoCardsOnTheTableShowAndTheTrickWaits)
{
    RelayHarness h(31337u, 2, Chr(9));
    StartSeededGame(h, 30, 2);
    std::mt19937 rng(4);
    ASSERT_TRUE(StopBeforeLastCardOfTrick(h, rng));
    const RelayHarness::Client& c = h.clients[1];
    const int last = c.engine->SeatToAct;
    Restored r(c, 1, kv::BuildGameRecord(*c.engine, 0).mid(4));
    ASSERT_EQ(r.result, kv::RestoreResult::Resumed);
    EXPECT_EQ(r.rig->Phase, 16);
    EXPECT_EQ(r.rig->TricksPlayed, c.engine->TricksPlayed);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(r.rig->P1[s].Visible, s != last) << s;
        if (s != last) {
            EXPECT_EQ(r.rig->P1[s].Face, kv::Asc(c.engine->TrickCardBySeat[s]) - kv::kFirstCard);
        }
    }
    EXPECT_EQ(r.rig->Moze, last == 1 ? kv::TurnLight::MyTurn : kv::TurnLight::None);
}

TEST(RecordRoundTrip, CompleteTrickInPhase16IsCollectedAsThePlayWouldHave)
{
    RelayHarness h(4242u, 1, Chr(3));
    StartSeededGame(h, 30, 2);
    std::mt19937 rng(8);
    ASSERT_TRUE(StopBeforeLastCardOfTrick(h, rng));
    const RelayHarness::Client& c = h.clients[2];
    kv::TableEngine& e = *c.engine;
    const int seat = e.SeatToAct;
    kv::TableEngine& mover = *h.clients[seat].engine;
    int index = 0;
    for (int i = 1; i <= 10 && !index; ++i)
        if (mover.IsCardPlayable(i))
            index = i;
    ASSERT_GT(index, 0);
    const QChar card = h.clients[seat].g.table.Hands[seat][index - 1];

    // The record as it would be with the last card down and the trick not
    // yet collected: the card marked played, on the table, in the trick.
    QString rec = kv::BuildGameRecord(e, 0);
    const int h0 = HandPos(rec, 0);
    const int inHand = int(c.g.table.Hands[seat].indexOf(card));
    ASSERT_GE(inHand, 0);
    rec[h0 + 35 + 10 * (seat - 1) + inHand] = Chr(kv::Asc(card) + kv::kPlayedOffset);
    rec[h0 + 164] = card;
    rec[h0 + 164 + seat] = card;
    rec[h0 + 168 + 3] = QLatin1Char(char('0' + e.CardSuit(QString(card))));
    rec[h0 + 107 + 5 * e.TricksPlayed + seat] = card;
    QChar& stepPair = rec[h0 + 1];
    stepPair = Chr(40 + kv::Asc(stepPair) % 10);  // HandStep 4: all three have played
    Restored r(c, 2, rec.mid(4));
    ASSERT_EQ(r.result, kv::RestoreResult::Resumed);

    // The same card played at the table.
    mover.P_MouseUp(index);
    h.pump();
    EXPECT_EQ(r.rig->Phase, e.Phase);
    EXPECT_EQ(r.rig->TricksPlayed, e.TricksPlayed);
    EXPECT_EQ(r.rig->TrickRecords, e.TrickRecords);
    EXPECT_EQ(r.rig->SeatToAct, e.SeatToAct);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(r.rig->Igrac[s].Caption, e.Igrac[s].Caption) << s;
        EXPECT_EQ(r.rig.g.table.Hands[s], c.g.table.Hands[s]) << s;
        EXPECT_EQ(r.rig->P1[s].Visible, e.P1[s].Visible) << s;
    }
    EXPECT_TRUE(r.rig.sink.errors.isEmpty()) << r.rig.sink.errors.join(" | ").toStdString();
}

}  // namespace
