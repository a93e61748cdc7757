// The user's hand row: sorting with alternating colours, and the layout and
// reveal of the card pictures P(1..12).
#include "engine/TableEngine.h"

#include "platform/Text.h"

#include <algorithm>
#include <utility>

namespace kv {

namespace {
enum Suit { Tref = 0, Karo = 1, Pik = 2, Herc = 3 };
// Suit of a card code by range: tref 48..55, karo 56..63, pik 64..71, herc 72..79.
int suitOf(int code) { return (code - kFirstCard) / 8; }
// Codes from kFirstCard up to below this limit are shown. Played cards at or above it stay hidden.
constexpr int kPlayedLimit = 83;  // codes from "S" up are played cards
}  // namespace

// Scales a design measure by the window's DPI factor, with banker's rounding.
int TableEngine::Twips(double designTwips) const
{
    return int(bankersRound(designTwips * g_.window.DpiScale));
}

void TableEngine::SortHand(QString& hand, int n)
{
    // With twelve cards, P11 and P12 are lowered by 250 design twips unless they already sit level
    // with P10.
    if (n == 12 && P[11].Top != P[10].Top) {
        P[11].Top += Twips(250);
        P[12].Top += Twips(250);
    }
    n = qBound(0, n, int(hand.size()));

    if (n > 1) {
        QChar* cards = hand.data();
        std::sort(cards, cards + n);
    }

    int count[4] = {};
    int first[4] = {-1, -1, -1, -1};
    for (int i = 0; i < n; ++i) {
        const int code = Asc(hand.at(i));
        if (code < kFirstCard || code > kLastCard)
            return;  // a played card: plain ascending order
        const int s = suitOf(code);
        if (first[s] < 0)
            first[s] = i;
        ++count[s];
    }
    const bool tref = count[Tref] > 0, karo = count[Karo] > 0, pik = count[Pik] > 0, herc = count[Herc] > 0;
    // Sorted suit order tref, karo, pik, herc already alternates colours when three or four suits
    // are present. A reorder is needed only when tref and herc are both present with exactly one
    // of karo or pik. With karo the order becomes karo, tref, herc. With pik it becomes tref,
    // herc, pik.
    if (!(tref && herc && (karo != pik)))
        return;
    auto run = [&](int s) { return hand.mid(first[s], count[s]); };
    const QString rebuilt = karo ? run(Karo) + run(Tref) + run(Herc) : run(Tref) + run(Herc) + run(Pik);
    hand.replace(0, n, rebuilt);
}

void TableEngine::Prikazi(const QString& hand, int n)
{
    n = qBound(0, n, 12);
    P[1].Top = HandCardTop;
    const int spreadLeft = Twips(300);
    // The wide layout is detected from a picture already at 300. Unspread, ten cards sit at 1470,
    // 1910 … 5430 design twips.
    const bool spread = P[1].Left == spreadLeft || P[10].Left == spreadLeft || P[12].Left == spreadLeft;
    const int first = spread ? 300 : 1470;
    const int step = spread ? (n == 10 ? 670 : 555) : (n == 10 ? 440 : 340);
    for (int i = 1; i <= n; ++i) {
        P[i].Top = P[1].Top;
        P[i].Left = Twips(first + (i - 1) * step);
    }
    // Mirrored order swaps left positions so the row reads reversed.
    if (g_.settings.CardSortOrder == 1) {
        if (!P[11].Visible || n == 10) {
            for (int i = 1; i <= 5; ++i)
                std::swap(P[i].Left, P[11 - i].Left);
        } else {
            for (int i = 1; i <= 6; ++i)
                std::swap(P[i].Left, P[13 - i].Left);
            P[11].ZOrder = 1;
            P[12].ZOrder = 1;
        }
    }
    view_->PlaySoundFile(QStringLiteral("s6.wav"));

    const bool mirrored = g_.settings.CardSortOrder == 1;
    for (int k = 1; k <= n; ++k) {
        // When mirrored, cards are revealed from the highest index, so they appear left to right
        // on screen.
        const int i = mirrored ? n + 1 - k : k;
        if (i <= hand.size()) {
            const int code = Asc(hand[i - 1]);
            if (code >= kFirstCard && code < kPlayedLimit) {
                P[i].Face = code - kFirstCard + g_.settings.CardSetOffset;
                P[i].Visible = true;
                P[i].SecondDisplay = true;
                view_->Repaint();
                view_->Pause(5);
            }
        }
        if (i == 5 && Phase < 3) {
            TalonShowMode = 0;
            ShowTalon(0, 0);
            view_->Pause(400);
            view_->PlaySoundFile(QStringLiteral("s6.wav"));
        }
    }
}

}  // namespace kv
