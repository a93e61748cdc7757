// Taking back a move: the request and its texts, the allowances counted per
// seat up to the length of the playing order less one, the refusal, and the
// rewind of a call, a card and a discard on all three clients alike.
#include "EngineFixture.h"
#include "RelayHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace kvtest;
using kv::Chr;

namespace {
QString request(int kind, int seat) { return QString(Chr(24)) + Chr(10 * kind + seat); }
QString allow(int seat) { return QString(Chr(25)) + QString::number(seat); }
QString refuse(int seat) { return QString(Chr(26)) + QString::number(seat); }

// Presses random live buttons (and lifts two cards for a discard) until
// `done` holds on every client; false when the hand ended first.
template <class Done>
bool drive(RelayHarness& h, std::mt19937& rng, Done done)
{
    for (int step = 0; step < 200; ++step) {
        bool all = true;
        for (int s = 1; s <= 3; ++s)
            all = all && done(*h.clients[s].engine);
        if (all)
            return true;
        int seat = h.actingSeat();
        if (seat == 0) {
            for (int s = 1; s <= 3; ++s) {
                kv::TableEngine& e = *h.clients[s].engine;
                if (e.HandState[6] == 3 && e.L[0].Caption == QLatin1String("OK") && s == e.DeclarerSeat())
                    h.liftTwo(s, rng);
            }
            seat = h.actingSeat();
            if (seat == 0)
                return false;
        }
        kv::TableEngine& e = *h.clients[seat].engine;
        if (e.HandState[6] == 4 || e.Phase == 18)
            return false;
        std::vector<int> live;
        for (int i = 0; i <= 5; ++i)
            if (e.L[i].Enabled)
                live.push_back(i);
        int index = live[std::uniform_int_distribution<size_t>(0, live.size() - 1)(rng)];
        // Prefer calls that lead to play.
        if (live.size() > 1 && live[0] == 0 && e.L[0].Caption == QLatin1String("Dalje"))
            index = live[1];
        h.press(seat, index);
        h.pump();
    }
    return false;
}

// The first card of the hand that may be played now, 0 when none.
int firstPlayableCard(kv::TableEngine& e)
{
    for (int i = 1; i <= 10; ++i)
        if (e.IsCardPlayable(i))
            return i;
    return 0;
}

// A table of three on the hand of this seed, its first hand dealt.
std::unique_ptr<RelayHarness> startedTable(std::uint64_t seed)
{
    auto h = std::make_unique<RelayHarness>(seed, int(seed % 3) + 1, Chr(int(seed % 20) + 1));
    h->startFirstHand();
    h->pump();
    return h;
}

QString sortedChars(QString s)
{
    std::sort(s.begin(), s.end());
    return s;
}

// The table state that a rewind must give back, as one client holds it.
struct Snapshot {
    std::array<QString, 4> hands, trickBySeat, igrac;
    std::array<bool, 4> trickShown{};
    std::array<int, 17> handState{};
    int phase = 0, seatToAct = 0, tricks = 0;
    qint64 moves = 0;
    QString playOrder;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshotOf(const RelayHarness::Client& c)
{
    const kv::TableEngine& e = *c.engine;
    Snapshot s;
    for (int i = 1; i <= 3; ++i) {
        s.hands[i] = c.g.table.Hands[i];
        s.trickBySeat[i] = e.TrickCardBySeat[i] + QLatin1Char('|') + e.TrickCards[i];  // by seat and by position
        s.igrac[i] = e.Igrac[i].Caption;
        s.trickShown[i] = e.P1[i].Visible;
    }
    s.handState = e.HandState;
    s.phase = e.Phase;
    s.seatToAct = e.SeatToAct;
    s.tricks = e.TricksPlayed;
    s.moves = e.MoveCounter;
    s.playOrder = e.PlayOrder;
    return s;
}

// The requester asks, every other playing seat allows on its panel.
void takeBack(RelayHarness& h, int requester)
{
    h.clients[requester].engine->VratiPotez();
    h.pump();
    for (int s = 1; s <= 3; ++s) {
        if (s == requester || !h.clients[s].engine->PKrajP.Visible)
            continue;
        EXPECT_EQ(h.clients[s].engine->Frame1.Caption, "Dozvoljavate:");
        h.clients[s].engine->cmdDa_MouseUp();
        h.pump();
    }
}
}  // namespace

TEST(UndoRequest, TextsByKindAndWhoIsAsked)
{
    struct Case {
        int kind, seat;
        QString line;
    };
    const Case cases[] = {
        {1, 3, "Ceca - pogrešna karta. Da li dozvoljavate da vrati potez?"},
        {0, 2, "Boris - pogrešno dugme. Da li dozvoljavate da vrati potez?"},
        {5, 3, "Ceca - izbačene pogrešne karte. Da li dozvoljavate da vrati potez?"},
    };
    for (const Case& c : cases) {
        EngineRig rig(1);
        auto& e = rig.e();
        e.PlayOrder = QStringLiteral("231");
        e.EnableUndoControls(true);
        e.HandleTableRelayMessage(request(c.kind, c.seat));
        EXPECT_EQ(rig.view.chat, QStringList{c.line});
        EXPECT_TRUE(rig.view.chatBold[0]);
        EXPECT_EQ(rig.view.questions, QStringList{"Dozvoljavate:"});
        EXPECT_EQ(e.UndoRequestSeat, c.seat);
        EXPECT_EQ(e.UndoRequestData, c.kind == 5 ? "2" : QString::number(c.kind));
        EXPECT_TRUE(e.UndoWasEnabled);
        EXPECT_FALSE(e.Image4.Enabled);
        EXPECT_FALSE(e.frmMenu.mnVratiPotez.Enabled);
    }

    // A spectator: the line twice with the open grid shown, never the panel.
    EngineRig spectator;
    spectator.makeSpectator(1);
    spectator.e().PlayOrder = QStringLiteral("231");
    spectator.e().Grid2[2].Visible = true;
    spectator.e().HandleTableRelayMessage(request(1, 3));
    EXPECT_EQ(spectator.view.chat, (QStringList{"Ceca traži vraćanje poteza!", "Ceca traži vraćanje poteza!"}));
    EXPECT_TRUE(spectator.view.questions.isEmpty());

    // A defender who sits the hand out is not asked.
    EngineRig out(1);
    out.e().PlayOrder = QStringLiteral("23");
    out.e().HandleTableRelayMessage(request(0, 2));
    EXPECT_TRUE(out.view.questions.isEmpty());
    EXPECT_TRUE(out.view.chat.isEmpty());
    EXPECT_EQ(out.e().UndoRequestSeat, 2);
}

TEST(UndoRequest, OwnRequestTextAndMessage)
{
    EngineRig rig(3);
    auto& e = rig.e();
    e.SeatToAct = 3;
    e.SaveUndoSnapshot(QStringLiteral("1"));
    EXPECT_TRUE(e.Image4.Enabled);  // the own move can be taken back
    e.VratiPotez();
    EXPECT_EQ(rig.view.chat, QStringList{"Zatražili ste od igrača vraćanje poteza..."});
    EXPECT_EQ(rig.sink.table, QStringList{request(1, 3)});
    EXPECT_TRUE(e.UndoWasEnabled);
    EXPECT_FALSE(e.Image4.Enabled);
    EXPECT_EQ(e.UndoRequestSeat, 3);
}

TEST(UndoAllowances, ThresholdIsThePlayingOrderLessOne)
{
    struct Case {
        QString order;
        int needed;
    };
    for (const Case& c : {Case{"231", 2}, Case{"23", 1}}) {
        EngineRig rig(1);
        auto& e = rig.e();
        e.PlayOrder = c.order;
        e.SeatToAct = 2;
        e.Phase = 7;
        e.SaveUndoSnapshot(QStringLiteral("0"));
        e.Phase = 10;
        e.SeatToAct = 3;
        e.HandleTableRelayMessage(request(0, 2));
        e.HandleTableRelayMessage(allow(3));
        e.HandleTableRelayMessage(allow(3));  // the same seat once only
        e.HandleTableRelayMessage(allow(2));  // the requester cannot allow himself
        if (c.needed == 2) {
            EXPECT_EQ(e.Phase, 10);
            EXPECT_EQ(e.UndoAgreements, 1);
            e.cmdDa_MouseUp();  // the own "Da" completes it
            EXPECT_EQ(rig.sink.table, QStringList{allow(1)});
        }
        EXPECT_EQ(e.Phase, 7) << c.order.toStdString();
        EXPECT_EQ(e.SeatToAct, 2);
        EXPECT_EQ(e.UndoRequestSeat, 0);
        EXPECT_EQ(e.UndoAgreements, 0);
        EXPECT_FALSE(e.CardSent);
        EXPECT_TRUE(rig.view.chat.contains("Ceca dozvoljava vraćanje poteza!"));
    }

    // Allowances without a request rewind nothing.
    EngineRig idle(1);
    idle.e().PlayOrder = QStringLiteral("23");
    idle.e().Phase = 10;
    idle.e().HandleTableRelayMessage(allow(3));
    EXPECT_EQ(idle.e().Phase, 10);
}

TEST(UndoAllowances, RefusalEndsTheRequest)
{
    for (bool wasEnabled : {true, false}) {
        EngineRig rig(1);
        auto& e = rig.e();
        e.PlayOrder = QStringLiteral("231");
        e.EnableUndoControls(wasEnabled);
        e.HandleTableRelayMessage(request(1, 2));
        e.HandleTableRelayMessage(allow(3));
        e.HandleTableRelayMessage(refuse(3));
        EXPECT_EQ(rig.view.chat.last(), "Ceca NE dozvoljava vraćanje poteza!");
        EXPECT_FALSE(e.PKrajP.Visible);
        EXPECT_EQ(e.UndoAgreements, 0);
        EXPECT_EQ(e.UndoRequestSeat, 0);
        EXPECT_EQ(e.Image4.Enabled, wasEnabled);
        // A late allowance counts nothing without a request.
        e.HandleTableRelayMessage(allow(3));
        EXPECT_EQ(e.UndoAgreements, 0);
    }

    // The own "Ne".
    EngineRig own(3);
    own.e().PlayOrder = QStringLiteral("231");
    own.e().EnableUndoControls(true);
    own.e().HandleTableRelayMessage(request(0, 1));
    own.e().cmdNe_MouseUp();
    EXPECT_EQ(own.sink.table, QStringList{refuse(3)});
    EXPECT_EQ(own.e().UndoRequestSeat, 0);
    EXPECT_TRUE(own.e().Image4.Enabled);
}

TEST(UndoRestore, ButtonsLabelsAndStatusOfACall)
{
    EngineRig rig(2);
    auto& e = rig.e();
    e.SeatToAct = 2;
    e.Phase = 2;
    e.PlayOrder = QStringLiteral("231");
    e.ShowCallButtons(0, 3, false);
    e.L[3].Enabled = false;  // a button disabled when the step was saved
    e.Igrac[1].Caption = QStringLiteral("2");
    e.Status.Caption = e.GetStatusText(9);
    e.MoveCounter = 40;
    e.SaveUndoSnapshot(QStringLiteral("0"));

    e.Igrac[2].Caption = QStringLiteral("3");
    e.Phase = 2;
    e.SeatToAct = 3;
    e.MoveCounter = 44;
    e.Status.Caption = e.GetStatusText(27);
    for (int i = 0; i <= 5; ++i)
        e.L[i].Enabled = false;

    e.UndoRequestSeat = 2;
    e.UndoRequestData = QStringLiteral("0");
    e.RestoreUndoSnapshot();
    EXPECT_EQ(e.SeatToAct, 2);
    EXPECT_EQ(e.Igrac[2].Caption, "");
    EXPECT_EQ(e.Igrac[1].Caption, "2");
    EXPECT_EQ(e.MoveCounter, 40);
    EXPECT_EQ(e.Status.Caption, e.GetStatusText(9));
    EXPECT_EQ(e.LastStatusCode, 9);
    EXPECT_TRUE(e.L[0].Enabled);
    EXPECT_FALSE(e.L[3].Enabled);  // disabled though it has a caption
    EXPECT_FALSE(e.Image4.Enabled);
    EXPECT_EQ(e.Moze, kv::TurnLight::MyTurn);
}

TEST(UndoRestore, ACardOnAllThreeClients)
{
    int rewound = 0;
    for (std::uint64_t seed = 1; seed <= 40 && rewound < 4; ++seed) {
        const auto table = startedTable(seed);
        RelayHarness& h = *table;
        std::mt19937 rng{unsigned(seed)};
        if (!drive(h, rng, [](const kv::TableEngine& e) { return e.Phase == 16; }))
            continue;
        // Play some cards first, so that the rewound card may complete a trick.
        const int before = int(seed % 4);
        bool playing = true;
        for (int n = 0; n <= before && playing; ++n) {
            std::array<Snapshot, 4> was;
            for (int s = 1; s <= 3; ++s)
                was[s] = snapshotOf(h.clients[s]);
            const int seat = h.clients[1].engine->SeatToAct;
            kv::TableEngine& actor = *h.clients[seat].engine;
            const int index = firstPlayableCard(actor);
            ASSERT_GT(index, 0);
            actor.P_MouseUp(index);
            h.pump();
            ASSERT_NE(snapshotOf(h.clients[1]), was[1]);
            if (n < before) {
                playing = h.clients[1].engine->Phase == 16;
                continue;
            }
            takeBack(h, seat);
            for (int s = 1; s <= 3; ++s) {
                EXPECT_EQ(snapshotOf(h.clients[s]), was[s]) << "seed " << seed << " seat " << s;
                EXPECT_EQ(h.clients[s].engine->UndoRequestSeat, 0);
            }
            EXPECT_EQ(h.disagreement(), QString());
            ++rewound;
            // The rewound seat plays on.
            EXPECT_FALSE(actor.CardSent);
            actor.P_MouseUp(index);
            h.pump();
            EXPECT_EQ(h.disagreement().toStdString(), "") << "seed " << seed;
        }
    }
    EXPECT_GE(rewound, 2);
}

TEST(UndoRestore, ADiscardOnAllThreeClients)
{
    int rewound = 0;
    for (std::uint64_t seed = 1; seed <= 60 && rewound < 3; ++seed) {
        const auto table = startedTable(seed);
        RelayHarness& h = *table;
        std::mt19937 rng{unsigned(seed)};
        // Up to the discard of a game won in the bidding (not a named one).
        auto discarded = [](const kv::TableEngine& e) {
            return e.Phase == 4 && e.HandState[9] == 0 && e.HandState[5] >= 1 && e.TalonShowMode == 0
                && e.UndoRequestData == QLatin1String("2");
        };
        auto afterDiscard = [&](const kv::TableEngine& e) {
            return e.HandState[9] == 0 && e.DiscardedCards.size() == 2 && e.Phase == 4;
        };
        if (!drive(h, rng, afterDiscard))
            continue;
        const int declarer = h.clients[1].engine->DeclarerSeat();
        if (!discarded(*h.clients[declarer].engine))
            continue;
        takeBack(h, declarer);
        for (int s = 1; s <= 3; ++s) {
            const auto& c = h.clients[s];
            const kv::TableEngine& e = *c.engine;
            EXPECT_EQ(e.Phase, 4);
            EXPECT_TRUE(e.DiscardedCards.isEmpty());
            EXPECT_EQ(e.Talon, kv::Right(e.DealtDeck, 2));
            for (int j = 1; j <= 3; ++j) {
                QString dealt = kv::Mid(e.DealtDeck, 10 * (j - 1) + 1, 10);
                // The declarer's own client holds the talon in the hand again.
                if (j == declarer && s == declarer)
                    EXPECT_EQ(c.g.table.Hands[j].size(), 12);
                else
                    EXPECT_EQ(sortedChars(c.g.table.Hands[j]), sortedChars(dealt)) << s << "/" << j;
            }
        }
        EXPECT_EQ(h.clients[declarer].engine->Status.Caption, "Izbaci dve karte");
        EXPECT_EQ(h.disagreement(), QString());
        ++rewound;
    }
    EXPECT_GE(rewound, 1);
}

TEST(UndoRequest, ARequestRacingTheLastCardIsVoidOnEveryClient)
{
    int raced = 0;
    for (std::uint64_t seed = 1; seed <= 60 && raced < 3; ++seed) {
        const auto table = startedTable(seed);
        RelayHarness& h = *table;
        std::mt19937 rng{unsigned(seed)};
        if (!drive(h, rng, [](const kv::TableEngine& e) { return e.Phase == 16; }))
            continue;
        // Cards are played until one ends the hand on its player's client;
        // before that card reaches the others, another player asks to take
        // his last card back.
        int asker = 0;
        for (int n = 0; n < 40 && h.clients[1].engine->Phase == 16; ++n) {
            const int seat = h.clients[1].engine->SeatToAct;
            kv::TableEngine& actor = *h.clients[seat].engine;
            const int index = firstPlayableCard(actor);
            ASSERT_GT(index, 0);
            actor.P_MouseUp(index);
            if (actor.Phase == 18) {
                for (int s = 1; s <= 3 && !asker; ++s)
                    if (s != seat && actor.PlayOrder.contains(QString::number(s)) && h.clients[s].engine->Phase == 16)
                        asker = s;
                if (asker)
                    h.clients[asker].engine->VratiPotez();
            }
            h.pump();
        }
        if (!asker)
            continue;
        ++raced;
        // Nobody is asked; a panel, had one been shown, is answered "Da".
        for (int s = 1; s <= 3; ++s) {
            kv::TableEngine& e = *h.clients[s].engine;
            EXPECT_FALSE(e.PKrajP.Visible) << "seed " << seed << " seat " << s;
            if (e.PKrajP.Visible && e.Frame1.Caption == QLatin1String("Dozvoljavate:")) {
                e.cmdDa_MouseUp();
                h.pump();
            }
        }
        for (int s = 1; s <= 3; ++s) {
            const kv::TableEngine& e = *h.clients[s].engine;
            EXPECT_EQ(e.Phase, 18) << "seed " << seed << " seat " << s;
            EXPECT_EQ(e.UndoRequestSeat, 0);
            EXPECT_EQ(h.clients[s].g.table.SeatBule, h.clients[1].g.table.SeatBule);
            EXPECT_EQ(h.clients[s].g.table.ScoreSheet, h.clients[1].g.table.ScoreSheet);
        }
        EXPECT_EQ(h.disagreement().toStdString(), "") << "seed " << seed;
        // Every player confirms the hand, the asker too: the next one is dealt.
        for (int s = 1; s <= 3; ++s) {
            h.press(s, 0);
            h.pump();
        }
        EXPECT_EQ(h.clients[1].engine->Phase, 2) << "seed " << seed;
        EXPECT_EQ(h.disagreement().toStdString(), "") << "seed " << seed;
    }
    EXPECT_GE(raced, 2);
}

TEST(UndoRequest, IgnoredOnceTheHandIsScored)
{
    EngineRig rig(1);
    auto& e = rig.e();
    e.PlayOrder = QStringLiteral("231");
    e.SeatToAct = 2;
    e.Phase = 16;
    e.SaveUndoSnapshot(QStringLiteral("1"));
    e.Phase = 18;
    e.HandleTableRelayMessage(request(1, 2));
    EXPECT_FALSE(e.PKrajP.Visible);
    EXPECT_EQ(e.UndoRequestSeat, 0);
    EXPECT_TRUE(rig.view.chat.isEmpty());
    // Allowances of a request that came in before the end count no more.
    e.UndoRequestSeat = 2;
    e.HandleTableRelayMessage(allow(3));
    e.HandleTableRelayMessage(allow(1));
    EXPECT_EQ(e.Phase, 18);
    EXPECT_EQ(e.UndoAgreements, 0);
    // Nor is the own request sent.
    e.VratiPotez();
    EXPECT_TRUE(rig.sink.table.isEmpty());
}
