// The shuffle on the dealer's client and the cut of the deal on every client.
#include "engine/TableEngine.h"

#include "engine/TextParts.h"
#include "platform/RandomSource.h"
#include "platform/Text.h"

namespace kv {

namespace {
// A sound source draws each of the 32 cards in about 130 draws; a source that
// keeps repeating itself must not keep the dealer's client busy for ever.
constexpr int kMaxShuffleDraws = 100000;
}  // namespace

bool TableEngine::ShuffleDeck()
{
    DealtDeck.clear();
    bool used[32] = {};
    QString s;
    s.reserve(32);
    int n = 0;
    for (int draws = 0; n < 32; ++draws) {
        if (draws >= kMaxShuffleDraws)
            break;
        const std::optional<std::uint32_t> r = random_->below(32);
        if (!r)
            break;
        const int k = int(*r);
        if (k < 0 || k > 31 || used[k])
            continue;  // a card already drawn is drawn again
        used[k] = true;
        s.append(Chr(kFirstCard + k));
        ++n;
    }
    if (n < 32) {
        view_->AddTableChatLine(QStringLiteral("Greška pri mešanju karata!"), true);
        return false;
    }
    // Packets of five: seat 1, seat 2, seat 3, two to the talon, five again.
    const QStringView v(s);
    DealtDeck = JoinedText({v.mid(0, 5), v.mid(17, 5), v.mid(5, 5), v.mid(22, 5), v.mid(10, 5), v.mid(27, 5), v.mid(15, 2)});
    return true;
}

void TableEngine::DealHands()
{
    HandScored = false;  // a new hand is scored once
    if (g_.session.IsSpectating) {
        Grid2[2].Visible = false;
        Grid2[3].Visible = false;
    }
    picFilm.Visible = false;
    ReadyReportsReceived = 0;
    if (g_.table.PendingSortOrder < 2) {
        g_.settings.CardSortOrder = g_.table.PendingSortOrder;
        g_.table.PendingSortOrder = 2;
    }
    for (int seat = 1; seat <= 3; ++seat) {
        QString& hand = g_.table.Hands[seat];
        hand = Mid(DealtDeck, (seat - 1) * 10 + 1, 10);
        SortHand(hand, 10);
    }
    Talon = Right(DealtDeck, 2);
    DealRecord = JoinedText({g_.table.Hands[1], g_.table.Hands[2], g_.table.Hands[3], Talon});

    const int shown = g_.session.IsSpectating ? ValInt(g_.lobby.SpectatorViewSeat) : g_.session.MySeat;
    if (shown >= 1 && shown <= 3)
        Prikazi(g_.table.Hands[shown], 10);

    SeatToAct = GetSeatAtOrderPos(1);
    Status.Caption = GetStatusText(9);
    view_->Repaint();
    CardSent = false;
    if (g_.session.MySeat == SeatToAct)
        ShowTurnLight();
    else
        ShowWaitLight();

    for (int seat = 1; seat <= 3; ++seat) {
        SetCallCaption(seat, QStringLiteral("_"));
        SeatCallText[seat] = QStringLiteral("_");
        SeatBidLevel[seat] = 0;
    }
    frmMenu.Meni3.Enabled = true;
    BiddingLap = 1;
    HandStep() = 0;
    MustRaise() = 1;
    ShowCallButtons(0, 2, false);
    Phase = 2;
}

void TableEngine::WriteDealRecordHand(int seat, const QString& hand)
{
    if (seat >= 1 && seat <= 3)
        OverwriteField(DealRecord, (seat - 1) * 10, hand, 10);
}

}  // namespace kv
