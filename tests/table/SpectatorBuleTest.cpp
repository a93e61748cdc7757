// Spectators and bule changes. Seeded games are played by three tables
// through the in-memory relay while the players propose to add or remove
// bule at any moment and answer the proposals late, in the middle of hands
// and across their ends. Spectators ask to watch a seat at random moments
// and are let in with the watched player's summary, often while a proposal
// is open that they never saw; the answers to it send them to watch the
// table again, and proposals go on while they are out. Every spectator who
// follows the table holds the players' sheet and bule at each hand's first
// call, and at the end, once the proposals have stopped and been settled,
// every spectator follows and holds them.
#include "SpectatorRig.h"
#include "engine/SeededGame.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <set>

using namespace kvtest;
using kv::Chr;

namespace {

bool isBuleProposal(const QString& m)
{
    return m.size() >= 2 && m[0] == Chr(35) && (m[1] == Chr(1) || m[1] == Chr(10));
}

class BuleWatchedGame {
public:
    explicit BuleWatchedGame(std::uint32_t seed)
        : rng(seed), h(seed, 1, Chr(1), RelayHarness::Seating::Announced), club(h, seed)
    {
        club.onBoundary = [this](const QString& posted) { boundary(posted); };
        club.onJoin = [this](Watcher& w) { joined(w); };
        // Bule enough that no game ends within the hands played.
        club.startGame(300, 2);
        club.pump();
    }

    // Plays `hands` hands with proposals and spectators coming, then without
    // proposals until every spectator follows the table again; false with
    // `failure` set when the table got stuck or a spectator never followed.
    bool play(int hands)
    {
        for (int step = 0; step < 60000; ++step) {
            club.pump();
            if (openedHands > checkedHands) {
                checkedHands = openedHands;
                checkpoint();
                if (!failure.isEmpty())
                    return false;
                if (hand() > hands) {
                    goingOn = false;  // the proposals and the spectators stop
                    if (settled() && ++quietCheckpoints >= 2)
                        return true;
                }
                if (hand() > hands + 6) {
                    failure = QStringLiteral("a spectator does not follow the table again");
                    return false;
                }
            }
            if (!act())
                return false;
        }
        failure = QStringLiteral("the game did not get on");
        return false;
    }

    std::mt19937 rng;
    RelayHarness h;
    SpectatorClub club;
    QString failure;
    int proposals = 0, answers = 0;
    int letInWhileOpen = 0;    // spectators let in while some proposal was open
    int outWhileProposed = 0;  // re-watches during which a seat proposed

private:
    int hand() const { return deals; }

    void boundary(const QString& posted)
    {
        if (IsDeal(posted))
            ++deals;
        if (posted.startsWith(Chr(4)))
            openedHands = deals;
        if (isBuleProposal(posted))
            for (auto& w : club.watchers)
                if (!w->joins.isEmpty() && w->at != Watcher::At::Joined)
                    proposedWhileOut.insert(w.get());
    }

    void joined(Watcher& w)
    {
        if (proposedWhileOut.erase(&w) > 0)
            ++outWhileProposed;
        for (int s = 1; s <= 3; ++s)
            if (h.clients[1].engine->BuleProposals[s].pending) {
                ++letInWhileOpen;
                return;
            }
    }

    // No proposal open at any player's table, and every spectator follows.
    bool settled() const
    {
        for (int c = 1; c <= 3; ++c)
            for (int s = 1; s <= 3; ++s)
                if (h.clients[c].engine->BuleProposals[s].pending)
                    return false;
        for (const auto& w : club.watchers)
            if (!w->following())
                return false;
        return true;
    }

    void checkpoint()
    {
        for (int s = 2; s <= 3; ++s)
            if (h.clients[s].g.table.ScoreSheet != h.clients[1].g.table.ScoreSheet)
                failure = QStringLiteral("the players' sheets differ in hand %1").arg(hand());
        for (const auto& w : club.watchers) {
            if (w->wentToClub || !w->sink.errors.isEmpty() || !w->sink.tableMessages.isEmpty())
                failure = QStringLiteral("%1 went to the club, reported or sent to the table: %2")
                              .arg(w->name, w->sink.errors.join('|'));
            if (!w->following())
                continue;
            const QString d = SheetDifference(*w, h.clients[w->seat]);
            if (!d.isEmpty() && failure.isEmpty())
                failure = QStringLiteral("%1 (watching seat %2, %3 re-watches) differs in hand %4: %5")
                              .arg(w->name).arg(w->seat).arg(w->leaves).arg(hand()).arg(d);
        }
    }

    // The member answers the question on his panel, most often agreeing.
    void answer(kv::TableEngine& e)
    {
        rng() % 4 != 0 ? e.cmdDa_MouseUp() : e.cmdNe_MouseUp();
        ++answers;
    }

    bool act()
    {
        // A seat without a proposal of its own open proposes.
        if (goingOn && rng() % 10 == 0) {
            const int s = 1 + int(rng() % 3);
            kv::TableEngine& e = *h.clients[s].engine;
            if (!e.OwnBuleProposalPending()) {
                const bool adding = rng() % 2 == 0;
                const int amount = 5 + int(rng() % 3) * 5;
                e.ProposeBuleChange(adding, amount);
                h.clients[s].link->Salji(QStringLiteral("#") + Chr(adding ? 1 : 10) + QString::number(s)
                                         + QString::number(amount));
                ++proposals;
                return true;
            }
        }
        // A player holding his ready report for spectators lets time pass
        // until they are let in. Nobody answers or asks to watch meanwhile:
        // a spectator asking then (as an answer may make one do) would be
        // let in only after the hold, if ever.
        if (club.holdsReadyReport()) {
            club.tick();
            return true;
        }
        // The questions are answered late, and at once by a member who has
        // to act.
        for (int s = 1; s <= 3; ++s) {
            kv::TableEngine& e = *h.clients[s].engine;
            if (e.PKrajP.Visible && (!goingOn || rng() % 4 == 0)) {
                answer(e);
                return true;
            }
        }
        if (goingOn && club.watchers.size() < 4 && rng() % 30 == 0) {
            Watcher& w = club.addWatcher(QStringLiteral("K%1").arg(club.watchers.size()), 1 + int(rng() % 3));
            w.spectate();
            return true;
        }
        kv::TableEngine& e1 = *h.clients[1].engine;
        if (HandIsOver(e1) || e1.Kraj.Visible) {
            std::vector<int> ok;
            for (int s = 1; s <= 3; ++s) {
                const kv::TableEngine& e = *h.clients[s].engine;
                if (e.L[0].Enabled && e.L[0].Caption == QLatin1String("OK"))
                    ok.push_back(s);
            }
            if (ok.empty()) {
                failure = QStringLiteral("nobody can go on after hand %1").arg(hand());
                return false;
            }
            const int s = ok[rng() % ok.size()];
            if (h.clients[s].engine->PKrajP.Visible)
                answer(*h.clients[s].engine);
            else
                h.press(s, 0);
            return true;
        }
        const int mover = e1.Phase == 16 ? e1.SeatToAct : h.actingSeat();
        if (mover >= 1 && mover <= 3 && h.clients[mover].engine->PKrajP.Visible) {
            answer(*h.clients[mover].engine);
            return true;
        }
        failure = PlaySeededMove(h, rng);
        return failure.isEmpty();
    }

    int deals = 0;
    int openedHands = 0;
    int checkedHands = 0;
    int quietCheckpoints = 0;
    bool goingOn = true;
    std::set<const Watcher*> proposedWhileOut;
};

}  // namespace

TEST(SpectatorBule, SpectatorsLetInOrWatchingAgainWhileProposalsGoOnEndWithThePlayersBule)
{
    int spectators = 0, rewatches = 0, letInWhileOpen = 0, outWhileProposed = 0, proposals = 0, answers = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        BuleWatchedGame game(seed);
        ASSERT_TRUE(game.play(6)) << "seed " << seed << ": " << game.failure.toStdString();
        for (const auto& w : game.club.watchers) {
            SCOPED_TRACE(QStringLiteral("seed %1, %2").arg(seed).arg(w->name).toStdString());
            ++spectators;
            rewatches += w->leaves;
            ASSERT_TRUE(w->following());
            EXPECT_EQ(SheetDifference(*w, game.h.clients[w->seat]), QString());
            // He was let in once, and once more after each time he left.
            EXPECT_EQ(w->joins.size(), w->leaves + 1);
        }
        letInWhileOpen += game.letInWhileOpen;
        outWhileProposed += game.outWhileProposed;
        proposals += game.proposals;
        answers += game.answers;
    }
    std::cout << "spectators " << spectators << ", let in while a proposal was open " << letInWhileOpen
              << ", watched again " << rewatches << " (a seat proposed while out " << outWhileProposed
              << "); proposals " << proposals << ", answers " << answers << "\n";
    EXPECT_GT(letInWhileOpen, 0);
    EXPECT_GT(rewatches, 0);
    EXPECT_GT(outWhileProposed, 0);
}
