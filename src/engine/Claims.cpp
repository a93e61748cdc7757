// Early claims: every client holds all three hands and checks, at the same
// moment, whether the seat to lead is sure to take every trick still to come
// (suit contracts and Sans) or whether a Betl declarer can no longer be made
// to take one. No message is exchanged.
#include "engine/TableEngine.h"

#include "platform/Text.h"

namespace kv {

namespace {
constexpr int kClaimHeldLimit = 83;  // claim checks: a code below it is a card still held

// Side 1 the leader's lowest card per suit, side 2 the opponents' highest;
// −1 where the side holds none. Indexed [side][suit code 2..5].
struct ClaimTable {
    int v[3][7];
    ClaimTable()
    {
        for (auto& side : v)
            for (int& x : side)
                x = -1;
    }
};
}  // namespace

// Fills the work table from the leader's and the opponents' hands, as the
// suit and Sans checks read them: the lowest held card of each suit in the
// leader's ten cards, the highest in the opponents' cards. In sorted order
// these are the first and the last card of each suit's run; they are read
// off directly, without sorting copies of the hands on every trick.
static void readClaimHands(TableEngine& e, const Globals& g, ClaimTable& t)
{
    const QString& order = e.PlayOrder;
    const int leader = e.GetSeatAtOrderPos(1);
    if (leader < 1 || leader > 3)
        return;

    const QString& own = g.table.Hands[leader];
    for (int i = 0; i < qMin(10, int(own.size())); ++i) {
        const int code = Asc(own[i]);
        if (code > kClaimHeldLimit)
            continue;  // played
        const int s = TableEngine::SuitOfCode(code);
        if (s != 6 && (t.v[1][s] == -1 || code < t.v[1][s]))
            t.v[1][s] = code;
    }

    // The opponents' hands one after the other, ten cards counted for each.
    const QString* hands[2] = {};
    int count = 0;
    for (int pos = 2; pos <= order.size() && pos <= 3; ++pos) {
        const int seat = e.GetSeatAtOrderPos(pos);
        if (seat >= 1 && seat <= 3)
            hands[count++] = &g.table.Hands[seat];
    }
    int left = 10 * count;
    for (int h = 0; h < count; ++h) {
        for (QChar c : *hands[h]) {
            if (left-- <= 0)
                break;
            const int code = Asc(c);
            if (code >= kClaimHeldLimit)
                continue;
            const int s = TableEngine::SuitOfCode(code);
            if (s != 6 && code > t.v[2][s])
                t.v[2][s] = code;
        }
    }
}

void TableEngine::CheckClaimSuit()
{
    ClaimTable t;
    readClaimHands(*this, g_, t);
    const int trump = ContractValue();
    if (trump < 2 || trump > 5)
        return;
    const auto& L = t.v[1];
    const auto& O = t.v[2];

    int k = L[trump] != -1 ? 5 : 0;
    for (int s = 2; s <= 5; ++s)
        if (s != trump && L[s] != -1)
            ++k;
    bool claim;
    if (k == 5) {
        // Nothing but trumps: each must beat every trump the opponents hold.
        claim = L[trump] > O[trump];
    } else {
        claim = O[trump] == -1;
        for (int s = 2; s <= 5 && claim; ++s)
            if (s != trump && L[s] != -1 && O[s] > L[s])
                claim = false;
    }
    if (claim)
        ClaimMade() = 1;
}

void TableEngine::CheckClaimSans()
{
    ClaimTable t;
    readClaimHands(*this, g_, t);
    for (int s = 2; s <= 5; ++s)
        if (t.v[1][s] != -1 && t.v[2][s] > t.v[1][s])
            return;
    ClaimMade() = 1;
}

void TableEngine::CheckClaimBetl()
{
    const int declarer = DeclarerSeat();
    if (declarer < 1 || declarer > 3)
        return;
    const auto& hands = g_.table.Hands;
    QString d;
    for (int s = 1; s <= 3; ++s)
        if (s != declarer)
            d += hands[s];
    SortHand(d, 20);
    ClaimHand = hands[declarer];
    SortHand(ClaimHand, 10);

    const int nd = qMin(20, int(d.size()));
    for (int i = 0; i < qMin(10, int(ClaimHand.size())); ++i) {
        const int a = Asc(ClaimHand[i]);
        if (a >= kClaimHeldLimit)
            continue;
        CardSuitCaller = 11;
        TrickSuits[1] = CardSuit(QString(ClaimHand[i]));
        for (int j = 0; j < nd; ++j) {
            const int b = Asc(d[j]);
            if (b >= kClaimHeldLimit)
                continue;
            CardSuitCaller = 12;
            TrickSuits[2] = CardSuit(QString(d[j]));
            if (TrickSuits[2] != TrickSuits[1])
                continue;
            // The defenders' lowest card left in the suit: the declarer must
            // be able to play under it.
            if (a > b)
                return;
            d[j] = Chr(b + kPlayedOffset);
            break;
        }
    }
    ClaimMade() = 1;
}

}  // namespace kv
