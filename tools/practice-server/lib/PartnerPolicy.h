#pragma once
// How a practice partner plays: a simple, legal and deterministic policy on
// the hand engine, meant to let a game reach its end rather than to win it.
// - Bidding: the lowest level on offer (a bid or "Moje"), and only with six
//   sure tricks for a suit game of at least that value; never "Igra", "Betl"
//   or "Sans"; "Dalje" otherwise.
// - After the talon: the two lowest cards outside the chosen trump suit go
//   away, and the game declared is that suit (the one with the most sure
//   tricks among those the won bid allows).
// - Defending: "Pratim" only with two sure tricks against the contract;
//   never "Zovem", "Kontra" (nor "Rekontra" or "Mortkont.").
// - Play: lead the highest card of the longest suit; follow with the lowest
//   card that wins the trick, else the lowest legal card.
// - Every "OK" is confirmed.
// Sure tricks are counted plainly: each ace, each king with another card of
// its suit, and in the trump suit five or more cards holding two of the top
// three honours (ace, king, queen) count a trick each.
#include <QString>

#include <utility>

namespace kv {
class ManualClock;
class TableEngine;
}  // namespace kv

namespace kv::practice {

struct PartnerMove {
    enum class Kind {
        None,     // nothing to do now
        Button,   // press and release the action button L(index)
        Card,     // release on the hand picture P(index) to play it
        Discard,  // lift the hand pictures P(index) and P(second) to put them away
    };
    Kind kind = Kind::None;
    int index = 0;
    int second = 0;
};

class PartnerPolicy {
public:
    // The move of the seat the engine belongs to, by the policy above; None
    // while it is not this seat's turn or an animation runs.
    static PartnerMove Decide(TableEngine& e);
    // Carries a move out through the engine's mouse handlers, as a member's
    // clicks would; a button press comes a second after the last one on
    // `clock`, past the buttons' debounce.
    static void Apply(TableEngine& e, const PartnerMove& move, ManualClock& clock);

    // The sure tricks of the held cards of `hand` (card codes; played cards
    // are ignored) with `trump` (suit code 2..5) as trumps, 0 for none.
    static int SureTricks(const QString& hand, int trump);
    // The suit (code 2..5, its game value) of at least `minValue` with the
    // most sure tricks, the cheaper of equals; 0 when none reaches six.
    static int SuitWithSixTricks(const QString& hand, int minValue);
    // The two cards (1-based positions in the twelve-card `hand`) to put
    // away when `trump` is declared.
    static std::pair<int, int> Discards(const QString& hand, int trump);
    // The position 1..10 of the card the seat plays now; 0 when none is legal.
    static int CardToPlay(TableEngine& e);

private:
    static int ChooseButton(TableEngine& e);
};

}  // namespace kv::practice
