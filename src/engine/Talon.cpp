// The talon: shown face down during the bidding, turned face up with a short
// flip when the bidding ends, and taken by the declarer. The flip is a state
// machine stepped by the window's 25 ms timer; the window paints the two
// talon places through FlipPointsA while it runs and holds back received
// batches while HoldIncoming is set, so that no other player's move lands
// before the talon step.
#include "engine/TableEngine.h"
#include "engine/NumberText.h"
#include "engine/TextParts.h"

#include "platform/Text.h"

#include <cmath>

namespace kv {

namespace {
constexpr int kFlipStepDegrees = 20;
constexpr int kFlipEndDegrees = 180;
constexpr int kTalonTakePauseMs = 400;
// The slide of a talon card into the hand, twips per step.
constexpr int kSlideStep = 50;
// The raised talon cards in the hand stand this much above the row.
constexpr int kRaise = 250;

int cardBack(int cardSetOffset) { return cardSetOffset + 32; }
}  // namespace

TableEngine::TalonPlaces TableEngine::TalonPlacesForViewer() const
{
    const int me = g_.session.MySeat;
    const int row = (me >= 1 && me <= 6) ? (me - 1) % 3 + 1 : 1;
    switch (row) {
    case 2: return {3, 1, 2};
    case 3: return {1, 2, 3};
    default: return {2, 3, 1};
    }
}

int TableEngine::FlipPictureFor(int index) const
{
    const TalonPlaces p = TalonPlacesForViewer();
    if (index != p.first && index != p.second)
        return -1;
    if (Val(TimerFlip.Tag) <= 90)
        return cardBack(g_.settings.CardSetOffset);
    const QString card = Mid(Talon, index == p.first ? 1 : 2, 1);
    if (card.isEmpty())
        return cardBack(g_.settings.CardSetOffset);
    return Asc(card[0]) - kFirstCard + g_.settings.CardSetOffset;
}

void TableEngine::ShowTalon(bool animate, bool reveal)
{
    const int offset = g_.settings.CardSetOffset;
    if (reveal) {
        EnableUndoControls(false);
        view_->PlaySoundFile(QStringLiteral("s7.wav"));
    }
    if (animate)
        HoldIncoming = true;

    const TalonPlaces p = TalonPlacesForViewer();
    P1[p.hidden].Visible = false;
    P1[p.first].ZOrder = 0;
    P1[p.first].Visible = true;
    P1[p.second].Visible = true;

    auto face = [&](int pos) {
        const QString card = Mid(Talon, pos, 1);
        return card.isEmpty() ? cardBack(offset) : Asc(card[0]) - kFirstCard + offset;
    };
    if (!reveal) {
        P1[p.first].Face = cardBack(offset);
        P1[p.second].Face = cardBack(offset);
    } else if (!animate) {
        P1[p.first].Face = face(1);
        P1[p.second].Face = face(2);
    } else if (!TimerFlip.Enabled) {
        TimerFlip.Tag = QStringLiteral("0");
        P1[p.first].OwnerDraw = true;
        P1[p.second].OwnerDraw = true;
        TimerFlip.Enabled = true;
    }
    if (reveal) {
        for (int i = 0; i <= 1; ++i) {
            const QString card = Mid(Talon, i + 1, 1);
            imgTalon[i].Picture = card.isEmpty() ? -1 : Asc(card[0]) - kFirstCard;
        }
    }
    // Only the flip's last step releases held batches: without a running
    // flip nothing would, and the table would stop taking messages.
    if (HoldIncoming && !TimerFlip.Enabled)
        HoldIncoming = false;
}

void TableEngine::TimerFlip_Timer()
{
    TimerFlip.Enabled = false;
    const double w = FlipPictureWidth, h = FlipPictureHeight;
    const int base[3][2] = {{int(bankersRound(-w / 2)), int(bankersRound(-h / 2))},
                            {int(bankersRound(w / 2)), int(bankersRound(-h / 2))},
                            {int(bankersRound(-w / 2)), int(bankersRound(h / 2))}};
    const int angle = ValIntOfDigits(TimerFlip.Tag) + kFlipStepDegrees;
    const DecimalDigits angleDigits(angle);
    AssignJoined(TimerFlip.Tag, {angleDigits.view()});  // in place: it ticks many times a deal

    // The card narrows about its vertical centre line and widens again.
    int a = angle;
    if (a > 90)
        a = 180 - a;
    const double pi = std::acos(-1.0);
    const double f = std::sin((a + 90) * pi / 180.0) * std::tan(pi / 4);
    for (int i = 0; i < 3; ++i) {
        const double x = double(bankersRound(base[i][0] * f));
        const double y = base[i][1];
        FlipPointsA[i] = QPoint(int(bankersRound(w / 2 + x)), int(bankersRound(h / 2 + y)));
    }

    if (angle >= kFlipEndDegrees) {
        const TalonPlaces p = TalonPlacesForViewer();
        P1[p.first].OwnerDraw = false;
        P1[p.second].OwnerDraw = false;
        const int offset = g_.settings.CardSetOffset;
        for (int k = 0; k <= 1; ++k) {
            const QString card = Mid(Talon, k + 1, 1);
            P1[k == 0 ? p.first : p.second].Face = card.isEmpty() ? cardBack(offset) : Asc(card[0]) - kFirstCard + offset;
        }
        TalonStep();
        return;
    }
    view_->Repaint();
    TimerFlip.Enabled = true;
}

void TableEngine::TalonStep()
{
    if (TalonShowMode == 1 || TalonShowMode == 2) {
        const int decl = DeclarerSeat();
        ContractValue() = ValInt(Right(CallOf(decl), 1));
        SeatToAct = decl;
        if (g_.session.MySeat == decl) {
            view_->Pause(kTalonTakePauseMs);
            TakeTalon();
            ShowTurnLight();
            UpdateCallControls(TalonShowMode);
        }
        TalonShowMode = 0;
        Phase = 4;
    }
    HoldIncoming = false;
}

void TableEngine::TakeTalon()
{
    const int me = g_.session.MySeat;
    if (me < 1 || me > 3)
        return;  // a spectator never takes the talon
    QString& hand = g_.table.Hands[me];
    Prikazi(hand, 12);
    hand += Talon;

    P[11].Top -= Twips(kRaise);
    P[12].Top -= Twips(kRaise);
    P[11].ZOrder = 0;
    P[12].ZOrder = 0;

    const TalonPlaces p = TalonPlacesForViewer();
    SlideTalonToHand(p.first, p.second);

    const int offset = g_.settings.CardSetOffset;
    for (int k = 0; k <= 1; ++k) {
        const QString card = Mid(Talon, k + 1, 1);
        CardPictureState& pic = P[11 + k];
        pic.Face = card.isEmpty() ? -1 : Asc(card[0]) - kFirstCard + offset;
        pic.Visible = true;
    }
}

void TableEngine::SlideTalonToHand(int firstPlace, int secondPlace)
{
    CardPictureState* card[2] = {&P1[firstPlace], &P1[secondPlace]};
    const CardPictureState* target[2] = {&P[11], &P[12]};
    const int savedLeft[2] = {card[0]->Left, card[1]->Left};
    const int savedTop[2] = {card[0]->Top, card[1]->Top};
    card[0]->ZOrder = 0;
    card[1]->ZOrder = 0;

    // Each card follows the straight line from its place to its target, 50
    // twips down (or up) per step. A card level with its target, or below it,
    // is put there at once: the line has no slope to follow.
    double left[2], step[2], dx[2];
    bool arrived[2];
    for (int k = 0; k < 2; ++k) {
        const int dy = target[k]->Top - card[k]->Top;
        left[k] = card[k]->Left;
        step[k] = dy > 0 ? kSlideStep : -kSlideStep;
        dx[k] = dy != 0 ? double(kSlideStep) * (target[k]->Left - card[k]->Left) / std::abs(dy) : 0;
        arrived[k] = dy <= 0;
        if (arrived[k]) {
            card[k]->Left = target[k]->Left;
            card[k]->Top = target[k]->Top;
        }
    }
    while (!arrived[0] || !arrived[1]) {
        for (int k = 0; k < 2; ++k) {
            if (arrived[k])
                continue;
            if (card[k]->Top <= target[k]->Top) {
                left[k] += dx[k];
                card[k]->Left = int(bankersRound(left[k]));
                view_->Repaint();
                card[k]->Top += int(step[k]);
            } else {
                arrived[k] = true;
            }
        }
    }

    for (int k = 0; k < 2; ++k) {
        card[k]->Visible = false;
        card[k]->Left = savedLeft[k];
        card[k]->Top = savedTop[k];
    }
}

}  // namespace kv
