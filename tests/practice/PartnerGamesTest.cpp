// Whole bule-12 games on the hand engine, three table models wired through
// the relay stand-in, played by the partners' policy: three players who all
// follow it, and a member who passes every call beside two partners. The
// first kind must end within a stated number of hands, so that a member
// playing with the partners sees his game's natural end.
#include "engine/SeededGame.h"
#include "practice-server/lib/PartnerPolicy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kvtest;
using kv::practice::PartnerMove;
using kv::practice::PartnerPolicy;

namespace {

constexpr int kBule = 12;
constexpr int kRefe = 3;
constexpr int kSeeds = 100;
// Hands within which every game of these seeds ends: three players following
// the policy (median 26 hands, at most 203), and a member who passes beside
// two partners (median 20, at most 83).
constexpr int kPolicyGameHands = 250;
constexpr int kPassingGameHands = 120;

struct GameRun {
    int hands = 0;
    bool ended = false;
    QString error;
};

// The first difference between the tables after a hand, or an empty text.
QString sheetsDiffer(const RelayHarness& h)
{
    for (int s = 2; s <= 3; ++s) {
        if (h.clients[s].g.table.ScoreSheet != h.clients[1].g.table.ScoreSheet)
            return QStringLiteral("seat %1's score sheet differs").arg(s);
        if (h.clients[s].g.table.SeatBule != h.clients[1].g.table.SeatBule)
            return QStringLiteral("seat %1's bule differ").arg(s);
    }
    for (int s = 1; s <= 3; ++s)
        if (!h.clients[s].link->errors.isEmpty())
            return QStringLiteral("seat %1 reported %2").arg(s).arg(h.clients[s].link->errors.first());
    return {};
}

// Plays one game from its first deal to the end (" Kraj partije !") or to
// `handLimit` hands. `passingSeat` (0: none) answers every call with the
// first button ("Dalje", "Ne pratim") and plays its cards by the policy.
GameRun playGame(std::uint32_t seed, int passingSeat, int handLimit)
{
    RelayHarness h(seed, 1 + int(seed % 3), kv::Chr(1 + int(seed % 20)));
    SeededGameOptions o;
    o.seed = seed;
    o.bule = kBule;
    o.refe = kRefe;
    StartSeededGame(h, o);
    h.startFirstHand();
    h.pump();
    GameRun run;
    for (int moves = 0; moves < handLimit * 200 && run.hands < handLimit; ++moves) {
        if (h.clients[1].engine->Kraj.Visible) {
            ++run.hands;
            run.ended = true;
            run.error = sheetsDiffer(h);
            return run;
        }
        bool moved = false;
        for (int s = 1; s <= 3 && !moved; ++s) {
            kv::TableEngine& e = *h.clients[s].engine;
            PartnerMove m = PartnerPolicy::Decide(e);
            if (m.kind == PartnerMove::Kind::None)
                continue;
            const bool ok = e.L[0].Caption == QLatin1String("OK");
            if (s == passingSeat && m.kind == PartnerMove::Kind::Button && !ok)
                m.index = 0;
            const bool handDone = m.kind == PartnerMove::Kind::Button && ok && e.ActionMode() == 4;
            if (handDone && s == 1) {
                ++run.hands;
                run.error = sheetsDiffer(h);
                if (!run.error.isEmpty())
                    return run;
            }
            PartnerPolicy::Apply(e, m, h.clock);
            h.pump();
            moved = true;
        }
        if (!moved) {
            run.error = QStringLiteral("nobody acts in phase %1").arg(h.clients[1].engine->Phase);
            return run;
        }
    }
    return run;
}

struct Figures {
    int median = 0;
    int max = 0;
    int ended = 0;
};

Figures figures(std::vector<GameRun>& runs)
{
    Figures f;
    std::vector<int> hands;
    for (const GameRun& r : runs) {
        hands.push_back(r.hands);
        f.ended += r.ended ? 1 : 0;
    }
    std::sort(hands.begin(), hands.end());
    f.median = hands[hands.size() / 2];
    f.max = hands.back();
    return f;
}

TEST(PartnerGames, ThreePlayersFollowingThePolicyEndEveryBule12Game)
{
    std::vector<GameRun> runs;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        runs.push_back(playGame(seed, 0, kPolicyGameHands));
        const GameRun& r = runs.back();
        EXPECT_TRUE(r.error.isEmpty()) << "seed " << seed << ": " << r.error.toStdString();
        EXPECT_TRUE(r.ended) << "seed " << seed << " did not end in " << kPolicyGameHands << " hands";
    }
    const Figures f = figures(runs);
    std::printf("policy games: %d of %d ended, hands per game median %d, max %d\n", f.ended, kSeeds, f.median, f.max);
}

TEST(PartnerGames, AMemberWhoPassesEveryHandBesideTwoPartnersSeesHisGamesEnd)
{
    std::vector<GameRun> runs;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        runs.push_back(playGame(seed, 1 + int(seed % 3), kPassingGameHands));
        const GameRun& r = runs.back();
        EXPECT_TRUE(r.error.isEmpty()) << "seed " << seed << ": " << r.error.toStdString();
        EXPECT_TRUE(r.ended) << "seed " << seed << " did not end in " << kPassingGameHands << " hands";
    }
    const Figures f = figures(runs);
    std::printf("passing member's games: %d of %d ended, hands per game median %d, max %d\n", f.ended, kSeeds,
                f.median, f.max);
}

}  // namespace
