#include "PartnerPolicy.h"

#include "engine/TableEngine.h"
#include "platform/Clock.h"
#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kv::practice {

namespace {

constexpr int kAce = 7;   // rank of the ace: 0 is the seven
constexpr int kKing = 6;
constexpr int kQueen = 5;
constexpr int kTricksToBid = 6;
constexpr int kTricksToFollow = 2;
constexpr int kLongTrumps = 5;
constexpr int kHighestSuitGame = 5;  // tref; 6 and 7 are Betl and Sans
constexpr double kSecondsPerDay = 86400.0;

// A card still in the hand (played cards are kept, their code raised by 40).
bool held(QChar c)
{
    const int code = Asc(c);
    return code >= kFirstCard && code <= kLastCard;
}
int suitOf(QChar c) { return TableEngine::SuitOfCode(Asc(c)); }
int rankOf(QChar c) { return (Asc(c) - kFirstCard) % 8; }

// Per suit code 2..5: the ranks held, highest first.
std::array<std::vector<int>, 6> ranksBySuit(const QString& hand)
{
    std::array<std::vector<int>, 6> out;
    for (const QChar c : hand)
        if (held(c))
            out[suitOf(c)].push_back(rankOf(c));
    for (auto& ranks : out)
        std::sort(ranks.rbegin(), ranks.rend());
    return out;
}

// The level of the bid button: its caption's last digit ("3", "Moje 3").
int levelOf(const QString& caption)
{
    if (caption.isEmpty() || !caption.back().isDigit())
        return 0;
    return caption.back().digitValue();
}

int firstEnabled(const TableEngine& e)
{
    for (int i = 0; i <= 5; ++i)
        if (e.L[i].Enabled)
            return i;
    return -1;
}

// The code of the card winning the trick so far; trump 0 in Betl and Sans.
QChar winningCard(const TableEngine& e, int cards, int trump)
{
    QChar best = e.TrickCards[1].isEmpty() ? QChar() : e.TrickCards[1].at(0);
    for (int i = 2; i <= cards; ++i) {
        if (e.TrickCards[i].isEmpty())
            continue;
        const QChar c = e.TrickCards[i].at(0);
        if (suitOf(c) == suitOf(best) ? c > best : suitOf(c) == trump)
            best = c;
    }
    return best;
}

// The lower card: by rank, then by code, so that equal ranks of two suits
// are chosen alike every time.
bool lower(QChar a, QChar b) { return rankOf(a) != rankOf(b) ? rankOf(a) < rankOf(b) : a < b; }

}  // namespace

int PartnerPolicy::SureTricks(const QString& hand, int trump)
{
    const auto suits = ranksBySuit(hand);
    int tricks = 0;
    for (int s = 2; s <= 5; ++s) {
        const std::vector<int>& r = suits[s];
        const auto has = [&](int rank) { return std::find(r.begin(), r.end(), rank) != r.end(); };
        const bool ace = has(kAce);
        const bool king = has(kKing);
        const int topHonours = int(ace) + int(king) + int(has(kQueen));
        if (s == trump && int(r.size()) >= kLongTrumps && topHonours >= 2) {
            tricks += int(r.size());
            continue;
        }
        tricks += ace ? 1 : 0;
        tricks += king && r.size() >= 2 ? 1 : 0;
    }
    return tricks;
}

int PartnerPolicy::SuitWithSixTricks(const QString& hand, int minValue)
{
    int best = 0;
    int bestTricks = kTricksToBid - 1;
    for (int s = std::max(2, minValue); s <= kHighestSuitGame; ++s) {
        const int tricks = SureTricks(hand, s);
        if (tricks > bestTricks) {
            best = s;
            bestTricks = tricks;
        }
    }
    return best;
}

std::pair<int, int> PartnerPolicy::Discards(const QString& hand, int trump)
{
    const auto suits = ranksBySuit(hand);
    std::vector<int> positions;
    for (int i = 1; i <= hand.size(); ++i)
        if (held(hand[i - 1]))
            positions.push_back(i);
    // Outside the trumps first, the lowest first, from the shorter suit.
    std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
        const QChar x = hand[a - 1];
        const QChar y = hand[b - 1];
        const bool xTrump = suitOf(x) == trump;
        const bool yTrump = suitOf(y) == trump;
        if (xTrump != yTrump)
            return yTrump;
        if (rankOf(x) != rankOf(y))
            return rankOf(x) < rankOf(y);
        if (suits[suitOf(x)].size() != suits[suitOf(y)].size())
            return suits[suitOf(x)].size() < suits[suitOf(y)].size();
        return x < y;
    });
    if (positions.size() < 2)
        return {0, 0};
    return {positions[0], positions[1]};
}

int PartnerPolicy::CardToPlay(TableEngine& e)
{
    const int me = e.globals().session.MySeat;
    if (me < 1 || me > 3)
        return 0;
    const QString hand = e.globals().table.Hands[me];
    std::vector<int> legal;
    for (int i = 1; i <= std::min<int>(10, int(hand.size())); ++i)
        if (held(hand[i - 1]) && e.IsCardPlayable(i))
            legal.push_back(i);
    if (legal.empty())
        return 0;

    const int step = e.HandState[1];
    if (step <= 1) {
        // The lead: the highest card of the longest suit (of equals, the one
        // with the higher top card).
        const auto suits = ranksBySuit(hand);
        int suit = 0;
        for (int s = 2; s <= 5; ++s) {
            if (suits[s].empty())
                continue;
            if (suit == 0 || suits[s].size() > suits[suit].size()
                || (suits[s].size() == suits[suit].size() && suits[s][0] > suits[suit][0]))
                suit = s;
        }
        int best = 0;
        for (int i : legal)
            if (suitOf(hand[i - 1]) == suit && (best == 0 || hand[i - 1] > hand[best - 1]))
                best = i;
        return best ? best : legal.front();
    }

    const int trump = e.ContractValue() <= kHighestSuitGame ? e.ContractValue() : 0;
    const QChar winner = winningCard(e, std::min(step - 1, 3), trump);
    const auto beats = [&](QChar c) {
        if (winner.isNull())
            return false;
        return suitOf(c) == suitOf(winner) ? c > winner : suitOf(c) == trump;
    };
    int winning = 0;
    int lowest = 0;
    for (int i : legal) {
        const QChar c = hand[i - 1];
        if (beats(c) && (winning == 0 || lower(c, hand[winning - 1])))
            winning = i;
        if (lowest == 0 || lower(c, hand[lowest - 1]))
            lowest = i;
    }
    return winning ? winning : lowest;
}

int PartnerPolicy::ChooseButton(TableEngine& e)
{
    const int first = firstEnabled(e);
    if (first < 0)
        return -1;
    // Every "OK": after the talon, after the discard, after the hand.
    if (e.L[0].Caption == QLatin1String("OK"))
        return e.L[0].Enabled ? 0 : -1;
    const int me = e.globals().session.MySeat;
    const QString& hand = e.globals().table.Hands[me];
    const auto pass = [&] { return e.L[0].Enabled ? 0 : first; };
    switch (e.CallButtonState[1]) {
    case 0:
    case 4:
        // The level on offer, a bid or a hold: only with six sure tricks for
        // a suit game of at least that value.
        if (e.L[1].Enabled && SuitWithSixTricks(hand, levelOf(e.L[1].Caption)) != 0)
            return 1;
        return pass();
    case 6: {
        // The game after the discard: the suit of the sure tricks.
        int suit = SuitWithSixTricks(hand, e.ContractValue());
        if (suit == 0)
            suit = std::clamp(e.ContractValue(), 2, kHighestSuitGame);
        const int index = suit - 2;
        return e.L[index].Enabled ? index : first;
    }
    case 7: {
        const int trump = e.ContractValue() <= kHighestSuitGame ? e.ContractValue() : 0;
        if (e.L[1].Enabled && SureTricks(hand, trump) >= kTricksToFollow)
            return 1;
        return pass();
    }
    default:
        // After another seat's "Igra", "Betl" or "Sans", the naming, the
        // call of the other defender and every doubling: pass.
        return pass();
    }
}

PartnerMove PartnerPolicy::Decide(TableEngine& e)
{
    const int me = e.globals().session.MySeat;
    if (me < 1 || me > 3 || e.TimerFlip.Enabled || e.IsHoldingIncoming() || e.PKrajP.Visible)
        return {};
    if (e.Phase == 16) {
        if (e.SeatToAct != me || e.CardSent)
            return {};
        const int card = CardToPlay(e);
        return card ? PartnerMove{PartnerMove::Kind::Card, card, 0} : PartnerMove{};
    }
    // The discard: "OK" waits for two lifted cards. (The choice of game that
    // follows keeps the same mode, with the suits on the buttons.)
    if (e.Phase == 4 && e.ActionMode() == 3 && e.SeatToAct == me && e.L[0].Caption == QLatin1String("OK")
        && !e.L[0].Enabled) {
        const QString& hand = e.globals().table.Hands[me];
        int trump = SuitWithSixTricks(hand, e.ContractValue());
        if (trump == 0)
            trump = std::clamp(e.ContractValue(), 2, kHighestSuitGame);
        const auto [a, b] = Discards(hand, trump);
        return a ? PartnerMove{PartnerMove::Kind::Discard, a, b} : PartnerMove{};
    }
    const int button = ChooseButton(e);
    return button >= 0 ? PartnerMove{PartnerMove::Kind::Button, button, 0} : PartnerMove{};
}

void PartnerPolicy::Apply(TableEngine& e, const PartnerMove& move, ManualClock& clock)
{
    switch (move.kind) {
    case PartnerMove::Kind::Button:
        clock.setTimer(std::fmod(clock.Timer() + 1.0, kSecondsPerDay));
        e.L_MouseDown(move.index);
        e.L_MouseUp(move.index);
        break;
    case PartnerMove::Kind::Card:
        e.P_MouseUp(move.index);
        break;
    case PartnerMove::Kind::Discard:
        for (int i : {move.index, move.second}) {
            const int before = e.DiscardSelected();
            e.P_MouseUp(i);
            if (e.DiscardSelected() < before)
                e.P_MouseUp(i);  // it was lifted already: lift it again
        }
        break;
    case PartnerMove::Kind::None:
        break;
    }
}

}  // namespace kv::practice
