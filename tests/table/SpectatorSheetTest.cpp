// A spectator's sheet against the players'. Seeded games are played by three
// tables through the in-memory relay with take-backs, a declarer giving up,
// pause penalties, falls taken over and self-penalties (before and after any
// player's "OK"), and bule changes; a spectator asks to watch one seat during
// a hand and gets its summary at the watched player's "OK". Then one more
// spectator with that summary is let in at every message boundary from the
// summary to the end of the next hand: before the next deal (he follows it,
// and a take-over of the summary's hand reaching him is applied to it), or
// while that hand is played or after its last move (he watches the table
// again by himself, at the first move or at the first call of the hand after
// it, and follows from the summary that holds it). Each must end holding the
// players' score sheet, bule, refe marks and results. The sheets are compared
// at each hand's first call, once every spectator has seen who opened it.
#include "SpectatorRig.h"
#include "engine/SeededGame.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>

using namespace kvtest;
using kv::Chr;

namespace {

bool isHandMove(const QString& m)
{
    return !m.isEmpty() && (m[0] == Chr(4) || m[0] == Chr(5) || m[0] == Chr(7) || m[0] == QLatin1Char('l'));
}

// One game with its spectators; what went wrong, or nothing.
class SpectatedGame {
public:
    explicit SpectatedGame(std::uint32_t seed)
        : seed(seed), rng(seed), h(seed, 1, Chr(1), RelayHarness::Seating::Announced), club(h, seed)
    {
        spectatedHand = 2 + int(rng() % 2);
        watched = 1 + int(rng() % 3);
        veraLate = rng() % 2 == 0;
        veraAsksAfter = int(rng() % 12);
        club.onBoundary = [this](const QString& posted) { boundary(posted); };
        club.onSummary = [this](int seat) { summarySent(seat); };
        club.startGame(40, 2);
        club.pump();
    }

    // Plays until two hands after the spectated one are over, or after the
    // one following Vera's summary (or the game ends); false with `failure`
    // set when the table got stuck.
    bool play()
    {
        for (int step = 0; step < 40000; ++step) {
            club.pump();
            if (openedHands > checkedHands) {
                checkedHands = openedHands;
                checkpoint();
            }
            if (checkedHands >= latestSummaryHand() + 3)
                return true;
            if (gameOver())
                return checkpoint(), true;
            if (!act())
                return false;
        }
        failure = QStringLiteral("the game did not get on");
        return false;
    }

    std::uint32_t seed;
    std::mt19937 rng;
    RelayHarness h;
    SpectatorClub club;
    int spectatedHand = 2;
    int watched = 1;
    bool veraLate = false;
    int veraAsksAfter = 0;
    Watcher* vera = nullptr;
    QString failure;

    // Where the spectators stand in the table's messages.
    QList<qsizetype> deals;  // index of each hand's deal
    qsizetype summaryAt = -1;
    QString summary;
    bool creating = false;
    int openedHands = 0;  // hands whose first call was made
    int checkedHands = 0;
    // The spectators of the boundaries, each with the hands after which it
    // held the players' sheet and the first difference seen while following.
    struct Entry {
        Watcher* w;
        qsizetype at;
        QList<int> agreedAfter;
        QString differs;
        // The hand his summary holds, and when it was sent (-1 before).
        int summaryHand = 0;
        qsizetype summaryAt = -1;
    };
    QList<Entry> entries;
    int takeOvers = 0, selfPenalties = 0, takeBacks = 0, resignations = 0, penalties = 0, buleChanges = 0;

    // With KV_DEBUG_RIG set: the players' sheets and the table's messages.
    QString dump() const
    {
        if (!qEnvironmentVariableIsSet("KV_DEBUG_RIG"))
            return {};
        QString out;
        for (int c = 1; c <= 3; ++c) {
            const QString& sh = h.clients[c].g.table.ScoreSheet;
            out += QStringLiteral("\nclient %1:").arg(c);
            for (int r = 0; r < sh.size(); r += 36)
                out += QStringLiteral(" ") + sh.mid(r, 36);
            out += QStringLiteral("\n  chat: ") + h.clients[c].view.chat.join(QStringLiteral(" | "));
        }
        for (const QString& m : h.sent)
            out += QStringLiteral("\n") + QString::number(kv::Asc(m[0])) + QStringLiteral(":") + m.mid(1).left(20);
        return out;
    }

    bool gameOver() const
    {
        for (int s = 1; s <= 3; ++s)
            if (h.clients[s].port.calls.count(QStringLiteral("KrajPartije1")))
                return true;
        return false;
    }

    // The latest hand a spectator's first summary holds (Vera may take a
    // later one than the others).
    int latestSummaryHand() const
    {
        int latest = spectatedHand - 1;
        for (const Entry& e : entries)
            latest = std::max(latest, e.summaryHand);
        return latest;
    }

    // The hand being played or ended last (1 the first).
    int hand() const { return int(deals.size()); }

private:
    void boundary(const QString& posted)
    {
        if (IsDeal(posted)) {
            deals << h.sent.size() - 1;
            if (hand() == spectatedHand + 1)
                creating = false;  // the spectated hand is over
        }
        if (posted.startsWith(Chr(4)))
            openedHands = hand();
        if (creating)
            addEntry();
    }

    void summarySent(int seat)
    {
        // Vera asked on her own: she takes each summary sent while she waits
        // to be let in.
        for (Entry& e : entries)
            if (e.w == vera && seat == watched && vera->at == Watcher::At::Waiting && vera->joins.isEmpty()) {
                e.summaryHand = hand();
                e.summaryAt = h.sent.size();
            }
        if (seat != watched || summaryAt >= 0 || hand() != spectatedHand - 1)
            return;
        summaryAt = h.sent.size();
        summary = club.summaries[seat];
        creating = true;
        addEntry();
        if (veraLate && vera)
            vera->letInAt = summaryAt + 1 + qsizetype(rng() % 12);
    }

    void addEntry()
    {
        const qsizetype at = h.sent.size();
        Watcher& w = club.addLateWatcher(QStringLiteral("K%1").arg(entries.size()), watched, summary, at);
        entries.append({&w, at, {}, {}, spectatedHand - 1, summaryAt});
    }

    void checkpoint()
    {
        // The players agree with each other first.
        for (int s = 2; s <= 3; ++s)
            if (h.clients[s].g.table.ScoreSheet != h.clients[1].g.table.ScoreSheet && failure.isEmpty())
                failure = QStringLiteral("the players' sheets differ after hand %1").arg(hand() - 1) + dump();
        const RelayHarness::Client& p = h.clients[watched];
        for (Entry& e : entries) {
            if (!e.w->following())
                continue;
            const QString d = SheetDifference(*e.w, p);
            if (d.isEmpty())
                e.agreedAfter << hand() - 1;
            else if (e.differs.isEmpty())
                e.differs = QStringLiteral("%1 after hand %2").arg(d).arg(hand() - 1);
        }
    }

    // A yes/no answer as a member gives it: most take-backs and falls are
    // allowed, some bule changes refused.
    bool answerQuestions()
    {
        for (int s = 1; s <= 3; ++s) {
            kv::TableEngine& e = *h.clients[s].engine;
            if (!e.PKrajP.Visible)
                continue;
            const QString q = e.Frame1.Caption;
            bool yes = true;
            if (q == QLatin1String("Dozvoljavate:"))
                yes = rng() % 4 != 0;
            else if (q.startsWith(QLatin1String("Slažem se:")))
                yes = rng() % 5 != 0;
            yes ? e.cmdDa_MouseUp() : e.cmdNe_MouseUp();
            return true;
        }
        return false;
    }

    // Time passes while a player thinks: his pause clock runs (a long wait
    // costs him bule, the club's fine), and so does every ready-report
    // timer. Never as long as the wait that breaks the game off.
    bool dawdle(int seconds)
    {
        int longest = 0;
        for (int c = 1; c <= 3; ++c)
            for (int s = 1; s <= 3; ++s)
                longest = std::max(longest, h.clients[c].g.table.PauseCurrent[s]);
        seconds = std::min(seconds, 160 - longest);
        if (seconds < 61)
            return false;
        const int before = int(std::count_if(h.sent.begin(), h.sent.end(), [](const QString& m) {
            return m.startsWith(QLatin1Char('I')) || m.startsWith(QLatin1Char('M'));
        }));
        for (int i = 0; i < 2 * seconds; ++i)
            club.tick();
        penalties += int(std::count_if(h.sent.begin(), h.sent.end(), [](const QString& m) {
                         return m.startsWith(QLatin1Char('I')) || m.startsWith(QLatin1Char('M'));
                     }))
                     - before;
        return true;
    }

    bool act()
    {
        if (answerQuestions())
            return true;
        kv::TableEngine& e1 = *h.clients[1].engine;
        if (!vera && hand() == spectatedHand - 1
            && (HandIsOver(e1) || h.sent.size() >= deals.last() + 1 + veraAsksAfter)) {
            vera = &club.addWatcher(QStringLiteral("Vera"), watched);
            vera->spectate();
            entries.append({vera, -1, {}, {}});  // let in when her "E" is taken
            return true;
        }
        if (HandIsOver(e1) || e1.Kraj.Visible)
            return actAtHandEnd();
        return actInPlay();
    }

    bool actAtHandEnd()
    {
        // A defender offered the fall (or a self-penalty) takes it, now or
        // after some of the players' "OK".
        if (rng() % 3 == 0) {
            for (int s = 1; s <= 3; ++s) {
                kv::TableEngine& e = *h.clients[s].engine;
                if (e.frmMenu.mnPreuzmiPad.Enabled && !e.PKrajP.Visible) {
                    (e.frmMenu.mnPreuzmiPad.Caption.startsWith(QLatin1Char('P')) ? takeOvers : selfPenalties)++;
                    e.mnPreuzmiPad_Click();
                    return true;
                }
            }
        }
        std::vector<int> ok;
        for (int s = 1; s <= 3; ++s) {
            const kv::TableEngine& e = *h.clients[s].engine;
            if (e.L[0].Enabled && e.L[0].Caption == QLatin1String("OK"))
                ok.push_back(s);
        }
        // The last player to confirm takes his time (two players' clocks
        // fining them at the same moment would write the two penalties in
        // different orders at their tables).
        if (ok.size() == 1 && !club.holdsReadyReport() && rng() % 6 == 0 && dawdle(125 + int(rng() % 40)))
            return true;
        if (!ok.empty()) {
            h.press(ok[rng() % ok.size()], 0);
            return true;
        }
        if (club.holdsReadyReport()) {
            club.tick();
            return true;
        }
        failure = QStringLiteral("nobody can go on after hand %1").arg(hand());
        for (int s = 1; s <= 3; ++s) {
            const kv::TableEngine& e = *h.clients[s].engine;
            failure += QStringLiteral("; seat %1: phase %2 mode %3 L0 '%4' %5 ready %6 dealer %7 kibic %8 panel %9")
                           .arg(s).arg(e.Phase).arg(e.HandState[6]).arg(e.L[0].Caption).arg(e.L[0].Enabled)
                           .arg(e.ReadyReportsReceived).arg(e.DealerSeat).arg(e.TimerKibic.Enabled).arg(e.PKrajP.Visible);
        }
        failure += dump();
        return false;
    }

    bool actInPlay()
    {
        const int r = int(rng() % 100);
        if (r < 4) {
            // The player whose move can be taken back asks for it.
            for (int s = 1; s <= 3; ++s) {
                kv::TableEngine& e = *h.clients[s].engine;
                if (e.frmMenu.mnVratiPotez.Enabled && e.Image4.Enabled) {
                    ++takeBacks;
                    e.VratiPotez();
                    return true;
                }
            }
        } else if (r < 6) {
            for (int s = 1; s <= 3; ++s) {
                kv::TableEngine& e = *h.clients[s].engine;
                // Offered to a declarer facing a kontra in card play (on a
                // new table the item is enabled before any hand: not used).
                const bool kontra = e.FollowState[1] == 3 || e.FollowState[2] == 3;
                if (e.frmMenu.mnPredajRuku.Enabled && e.Phase == 16 && e.DeclarerSeat() == s && kontra
                    && e.DoublingStep() == 0) {
                    ++resignations;
                    e.PredajRuku();
                    return true;
                }
            }
        } else if (r < 8) {
            if (dawdle(61 + int(rng() % 100)))
                return true;
        } else if (r < 10 && hand() < spectatedHand - 1) {
            // Bule changes before the spectators come: a proposal made before
            // a spectator is let in never reaches him.
            const int s = 1 + int(rng() % 3);
            kv::TableEngine& e = *h.clients[s].engine;
            if (!e.OwnBuleProposalPending()) {
                ++buleChanges;
                e.ProposeBuleChange(rng() % 2 == 0, 5 + int(rng() % 3) * 5);
                return true;
            }
        }
        if (h.actingSeat() == 0 && h.clients[1].engine->Phase != 16 && club.holdsReadyReport()) {
            club.tick();  // the players wait for a spectator
            return true;
        }
        const QString error = PlaySeededMove(h, rng);
        if (!error.isEmpty()) {
            failure = error;
            return false;
        }
        return true;
    }
};

}  // namespace

TEST(SpectatorSheet, EverySpectatorLetInAroundAHandEndsWithThePlayersSheet)
{
    int spectators = 0, followed = 0, rewatched = 0, rebuilt = 0, declared = 0, overtaken = 0, unsettled = 0;
    int takeOvers = 0, selfPenalties = 0, takeBacks = 0, resignations = 0, penalties = 0, buleChanges = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SpectatedGame game(seed);
        ASSERT_TRUE(game.play()) << "seed " << seed << ": " << game.failure.toStdString();
        ASSERT_TRUE(game.failure.isEmpty()) << "seed " << seed << ": " << game.failure.toStdString();
        takeOvers += game.takeOvers;
        selfPenalties += game.selfPenalties;
        takeBacks += game.takeBacks;
        resignations += game.resignations;
        penalties += game.penalties;
        buleChanges += game.buleChanges;
        for (SpectatedGame::Entry& e : game.entries) {
            if (e.summaryAt < 0)
                continue;  // the game ended before a summary for him
            if (e.at < 0)
                e.at = e.w->joins.value(0, game.h.sent.size());
            // The hand after his summary's: its deal, its last move and the
            // next deal.
            const int H = e.summaryHand + 1;
            const qsizetype dealH = game.deals.value(H - 1, -1);
            const qsizetype dealNext = game.deals.value(H, game.h.sent.size());
            qsizetype lastMove = -1;
            for (qsizetype i = dealH + 1; dealH >= 0 && i < dealNext; ++i)
                if (isHandMove(game.h.sent[i]))
                    lastMove = i;
            // A take-over of the summary's hand the server sent before a
            // spectator's "E" never reaches him.
            QList<qsizetype> takeOversBeforeDeal;
            for (qsizetype i = e.summaryAt; dealH >= 0 && i < dealH; ++i)
                if (game.h.sent[i].startsWith(Chr(31)))
                    takeOversBeforeDeal << i;
            ++spectators;
            const Watcher& w = *e.w;
            SCOPED_TRACE(QStringLiteral("seed %1, hand %2, spectator %3 let in at %4 (deal %5, last move %6)")
                             .arg(seed)
                             .arg(H)
                             .arg(w.name)
                             .arg(e.at)
                             .arg(dealH)
                             .arg(lastMove)
                             .toStdString());
            EXPECT_FALSE(w.wentToClub);
            EXPECT_TRUE(w.sink.errors.isEmpty()) << w.sink.errors.join('|').toStdString();
            EXPECT_TRUE(w.sink.tableMessages.isEmpty());
            const bool beforeDeal = dealH < 0 || e.at <= dealH;
            // Let in after the hand's last move, he is told of the hand he
            // missed by the next hand's first call, or earlier by a take-over
            // that does not fit his summary's hand; the summary he then gets
            // holds the hand in which he asked again.
            const bool afterLastMove = lastMove >= 0 && e.at > lastMove;
            int agreesAfter = beforeDeal ? H - 1 : H;
            if (afterLastMove) {
                ++overtaken;
                EXPECT_EQ(w.leaves, 1);
                agreesAfter = w.joins.size() > 1 && w.joins.last() <= dealNext ? H : H + 1;
            } else if (beforeDeal) {
                ++followed;
                if (std::any_of(takeOversBeforeDeal.begin(), takeOversBeforeDeal.end(),
                                [&](qsizetype i) { return i < e.at; })) {
                    ++declared;
                    continue;
                }
                if (std::any_of(takeOversBeforeDeal.begin(), takeOversBeforeDeal.end(),
                                [&](qsizetype i) { return i >= e.at; }))
                    ++rebuilt;
                EXPECT_EQ(w.leaves, 0);
            } else {
                ++rewatched;
                EXPECT_EQ(w.leaves, 1);
            }
            EXPECT_TRUE(e.differs.isEmpty()) << e.differs.toStdString();
            if (!w.following() || e.agreedAfter.isEmpty()) {
                EXPECT_TRUE(game.gameOver()) << "he does not follow the table";
                ++unsettled;
                continue;
            }
            // He holds the players' sheet from the end of the hand he was let
            // in before, or the end of the hand in which he watched again.
            EXPECT_EQ(e.agreedAfter.first(), agreesAfter);
        }
    }
    std::cout << "spectators " << spectators << ", followed " << followed << " (take-over rebuilt " << rebuilt
              << ", declared " << declared << "), watched again " << rewatched << ", let in after the hand's moves " << overtaken
              << ", unsettled at the game's end " << unsettled << "; take-overs " << takeOvers
              << ", self-penalties " << selfPenalties << ", take-backs " << takeBacks << ", resignations "
              << resignations << ", pause penalties " << penalties << ", bule proposals " << buleChanges << "\n";
    EXPECT_GT(rebuilt, 0);
    EXPECT_GT(rewatched, 0);
    EXPECT_GT(overtaken, 0);
    EXPECT_GT(takeOvers, 0);
    EXPECT_GT(selfPenalties, 0);
    EXPECT_GT(takeBacks, 0);
    EXPECT_GT(penalties, 0);
    EXPECT_GT(buleChanges, 0);
}
