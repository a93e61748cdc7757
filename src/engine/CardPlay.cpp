// Card play: the suit of a card code, the legality of the user's card, the
// mouse on the hand cards (playing, lifting, choosing the discard), the start
// of play, the application of one card on every client and the completion of
// a trick.
#include "engine/TableEngine.h"

#include "engine/NumberText.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"

namespace kv {

namespace {
constexpr int kHeldLimit = 81;    // legality: a code below it is a card still held
constexpr int kNoSuit = 6;
constexpr int kBetl = 6;
constexpr int kSans = 7;

bool isHeld(QChar c) { return Asc(c) < kHeldLimit; }
}  // namespace

std::array<QString, 11> TableEngine::EmptyTrickRecords()
{
    std::array<QString, 11> r;
    for (int i = 1; i <= 10; ++i)
        r[i] = QStringLiteral("ccccc");
    return r;
}

int TableEngine::CardSuit(const QString& card)
{
    const int code = Asc(card);
    const int suit = SuitOfCode(code);
    if (suit != kNoSuit)
        return suit;
    sink_->SaljiGresku(QStringLiteral("1 ") + QString::number(g_.session.MySeat) + QLatin1Char(' ')
                       + g_.session.CurrentGameId + QLatin1Char(' ') + QString::number(code) + QLatin1Char(' ')
                       + QString::number(CardSuitCaller));
    return kNoSuit;
}

bool TableEngine::CardIsLegal(int index, int firstCaller, QChar& card)
{
    const int me = g_.session.MySeat;
    if (me < 1 || me > 3 || index < 1 || index > 10)
        return false;
    // The card is read as a character, not a text: the legality of every
    // card in the hand is asked whenever the hand is shown or clicked.
    const QString& hand = g_.table.Hands[me];
    card = index <= hand.size() ? hand[index - 1] : QChar();
    PlayedCardPos = index;
    // A played card's picture is hidden and takes no clicks; a model driven
    // without the window refuses it the same way.
    if (index > hand.size() || !isHeld(card))
        return false;
    if (HandStep() == 1)
        return true;

    // The suit of a card; only a code without one is made into a text, for
    // the report CardSuit sends.
    const auto suitOf = [this](QChar c) {
        const int suit = SuitOfCode(Asc(c));
        return suit != kNoSuit ? suit : CardSuit(QString(c));
    };
    const int step = qBound(1, HandStep(), 3);
    CardSuitCaller = firstCaller;
    int s = suitOf(card);
    if (s == kNoSuit)
        return false;
    TrickSuits[step] = s;
    if (s == TrickSuits[1])
        return true;

    const int n = qMin(10, int(hand.size()));
    for (int i = 0; i < n; ++i) {
        if (!isHeld(hand[i]))
            continue;
        CardSuitCaller = firstCaller + 1;
        const int t = suitOf(hand[i]);
        if (t == kNoSuit)
            return false;
        TrickSuits[step] = t;
        if (t == TrickSuits[1])
            return false;  // the led suit must be followed
    }
    if (ContractValue() >= kBetl)
        return true;

    CardSuitCaller = firstCaller + 2;
    s = suitOf(card);
    if (s == kNoSuit)
        return false;
    TrickSuits[step] = s;
    if (s == ContractValue())
        return true;

    for (int i = 0; i < n; ++i) {
        if (!isHeld(hand[i]))
            continue;
        CardSuitCaller = firstCaller + 3;
        const int t = suitOf(hand[i]);
        TrickSuits[step] = t;
        if (t == ContractValue())
            return false;  // void in the led suit: a trump is due
    }
    return true;
}

void TableEngine::TryPlayCard(int index)
{
    QChar card;
    if (CardIsLegal(index, 3, card))
        SendCardPlay(OneCharText(card));
    else
        CardSent = false;
}

bool TableEngine::IsCardPlayable(int index)
{
    QChar card;
    return CardIsLegal(index, 7, card);
}

void TableEngine::LiftCard(int index)
{
    if (index < 1 || index > 12)
        return;
    view_->AnimateCardLift(index);
    P[index].Top = HandCardTop - Twips(400);
}

void TableEngine::P_MouseDown(int index)
{
    if (index < 1 || index > 12)
        return;
    if (g_.session.MySeat != SeatToAct || Phase != 16 || timerOdbrojava.Enabled || UndoRequestSeat > 0
        || PKrajP.Visible)
        return;
    if (CardLifted == index)
        return;
    for (int i = 1; i <= 10; ++i) {
        if (P[i].Top < HandCardTop - Twips(200))
            P[i].Top += Twips(400);
    }
    if (IsCardPlayable(index)) {
        CardLifted = index;
        LiftCard(index);
    } else {
        CardLifted = 0;
    }
}

void TableEngine::P_MouseUp(int index)
{
    if (index < 1 || index > 12)
        return;
    const auto& s = g_.session;
    if (UndoRequestSeat > 0 || !s.IsAtTable || s.IsSpectating || timerOdbrojava.Enabled || PKrajP.Visible)
        return;
    if (Odneto.Visible) {
        Odneto.Visible = false;
        frmMenu.Meni1.Checked = false;
    }
    if (s.MySeat != SeatToAct)
        return;
    if (ActionMode() != 3)
        HideThinkTimers();

    if (Phase == 16) {
        if (!CardSent) {
            CardSent = true;
            TryPlayCard(index);
        }
        return;
    }
    if (Phase == 4 && ActionMode() == 3 && !CardSent) {
        view_->PlaySoundFile(QStringLiteral("s7.wav"));
        if (P[index].Top > HandCardTop - Twips(200)) {
            if (DiscardSelected() == 2)
                return;
            ++DiscardSelected();
            P[index].Top -= Twips(400);
            if (DiscardSelected() == 2) {
                L[0].Enabled = true;
                PicL[0].Enabled = true;
                view_->Repaint();
            }
        } else {
            --DiscardSelected();
            P[index].Top += Twips(400);
            L[0].Enabled = false;
            PicL[0].Enabled = false;
        }
    }
}

void TableEngine::StartCardPlay()
{
    const bool kontra = FollowState[1] == 3 || FollowState[2] == 3;
    // An undoubled game of value 2 is not played: it is scored as it stands.
    if (ContractValue() == 2 && !kontra && BestGameCall() == 0 && !UnderRefe) {
        Phase = 18;
        return;
    }

    const int declarer = DeclarerSeat();
    const QChar declarerDigit = QChar(u'0' + qBound(0, declarer, 9));
    const bool sans = ContractValue() == kSans;
    bool rebuilt = false;
    if (FollowState[1] >= 1 && FollowState[2] >= 1) {
        // In Sans the seat before the declarer leads and the declarer plays second.
        if (sans)
            PlayOrder = declarer == 1 ? QStringLiteral("312") : declarer == 2 ? QStringLiteral("123")
                                                                                : QStringLiteral("231");
    } else {
        rebuilt = true;
        const QChar first = DefenderOrder.isEmpty() ? QChar() : DefenderOrder.at(0);
        QString order;
        for (QChar c : PlayOrder) {
            if (c == declarerDigit)
                order += c;
            else if (c == first ? FollowState[1] > 0 : FollowState[2] > 0)
                order += c;
        }
        if (sans && order.size() == 2 && order[0] == declarerDigit)
            std::swap(order[0], order[1]);
        PlayOrder = order;
    }

    const int me = g_.session.MySeat;
    if (rebuilt && !PlayOrder.contains(QString::number(me)) && frmMenu.dm2.Checked && !g_.session.IsSpectating) {
        Grid2[2].Visible = true;
        Grid2[3].Visible = true;
        Picture1.Visible = false;
        for (int seat = 1; seat <= 3; ++seat) {
            const int grid = OpenHandGridOf(seat);
            if (grid)
                DrawHandCards(grid, seat);
        }
    }

    SeatToAct = GetSeatAtOrderPos(1);
    HandStep() = 1;
    Status.Caption = GetStatusText(24);
    if (!PlayOrder.isEmpty())
        TrickRecords[1][0] = PlayOrder.at(0);
    for (int seat = 1; seat <= 3; ++seat)
        SetCallCaption(seat, QStringLiteral("0"));
    ShowCallButtons(20, 0, false);

    if (kontra && DoublingStep() == 0 && me == declarer)
        frmMenu.mnPredajRuku.Enabled = true;
    if (me == SeatToAct)
        ShowTurnLight();
    EnableUndoControls(false);

    if (ContractValue() == kBetl && SeatToAct != declarer) {
        CheckClaimBetl();
        if (ClaimMade() == 1) {
            Phase = 18;
            ShowClaimEnd(declarer);
            return;  // scored as the callers of the phase machine go on
        }
    }
    TricksPlayed = 0;
    Phase = 16;
}

void TableEngine::PlayCardStep()
{
    const int me = g_.session.MySeat;
    const int seat = SeatToAct;
    if (me == seat)
        ShowWaitLight();
    QString& hand = g_.table.Hands[qBound(0, seat, 3)];
    const auto find = [&hand](const QString& card) {
        return card.size() == 1 ? hand.indexOf(card.front()) : hand.indexOf(card);
    };
    PlayedCardPos = (seat >= 1 && seat <= 3 && !PlayedCard.isEmpty()) ? int(find(PlayedCard)) + 1 : 0;
    if (PlayedCardPos == 0) {
        sink_->SaljiGresku(QStringLiteral("2 ") + QString::number(me) + QLatin1Char(' ') + g_.session.CurrentGameId
                           + QLatin1Char(' ') + PlayedCard);
        CardSent = false;
        return;
    }

    const int pos = PlayedCardPos;
    hand[pos - 1] = Chr(Asc(hand[pos - 1]) + kPlayedOffset);
    WriteDealRecordHand(seat, hand);
    if (me == seat && pos <= 12)
        P[pos].SecondDisplay = false;

    CardSuitCaller = 1;
    const int s = CardSuit(PlayedCard);
    if (s == kNoSuit) {
        CardSent = false;
        return;
    }
    const int step = qBound(1, HandStep(), 3);
    TrickCards[step] = PlayedCard;
    TrickSuits[step] = s;

    const int grid = OpenHandGridOf(seat);
    if (grid)
        DrawHandCards(grid, seat);
    const int trick = qBound(1, TricksPlayed + 1, 10);
    TrickRecords[trick][seat] = PlayedCard.at(0);  // read without a copy of the shared card text
    for (int i = 1; i <= 3; ++i) {
        if (DigitAtIs(SeatRotation, i, seat)) {
            MustRaise() = i;
            break;
        }
    }
    view_->PlaySoundFile(QStringLiteral("s7.wav"));
    TrickCardBySeat[seat] = PlayedCard;

    // The card goes to the trick: its picture rests at the place of the
    // seat's screen position (bottom 1, right 2, left 3 of the arrays).
    const int p = MustRaise();
    const int place = p == 1 ? 3 : p == 3 ? 2 : 1;
    int fromLeft = 0, fromTop = 0;
    if (p == 2 && pos <= 12) {
        fromLeft = P[pos].Left;
        fromTop = P[pos].Top;
        P[pos].Visible = false;
    }
    CardPictureState& pic = P1[seat];
    pic.Face = Asc(PlayedCard) - kFirstCard + g_.settings.CardSetOffset;
    pic.Visible = true;
    pic.Left = TrickCardLeft[place];
    pic.Top = TrickCardTop[place];
    view_->AnimateCardFlight(seat, p, fromLeft, fromTop);

    ++HandStep();
    const bool three = PlayOrder.size() >= 3;
    if (HandStep() == 2 || (HandStep() == 3 && three)) {
        SeatToAct = GetSeatAtOrderPos(HandStep());
        Status.Caption = GetStatusText(27);
        if (me == SeatToAct)
            ShowTurnLight();
        return;
    }
    // The line names the seat that played the trick's last card.
    Status.Caption = GetStatusText(27);
    Phase = 17;
    RunPhase();
}

void TableEngine::CompleteTrick()
{
    ++TricksPlayed;
    const int cardsInTrick = qMin(3, int(PlayOrder.size()));
    for (int i = 1; i <= cardsInTrick; ++i) {
        CardSuitCaller = 2;
        TrickSuits[i] = CardSuit(TrickCards[i]);
        if (TrickSuits[i] == kNoSuit) {
            CardSent = false;
            return;
        }
    }

    TrickWinnerPos = 1;
    for (int i = 2; i <= cardsInTrick; ++i) {
        // A card of the winning card's suit wins when higher; a card of
        // another suit wins only when it is a trump.
        const int w = TrickWinnerPos;
        if (TrickSuits[i] == TrickSuits[w]) {
            if (Asc(TrickCards[i]) > Asc(TrickCards[w]))
                TrickWinnerPos = i;
        } else if (ContractValue() <= 5 && TrickSuits[i] == ContractValue()) {
            TrickWinnerPos = i;
        }
    }
    TrickWinner() = GetSeatAtOrderPos(TrickWinnerPos);
    Status.Caption = GetStatusText(28);

    const int winner = TrickWinner();
    if (winner >= 1 && winner <= 3) {
        Igrac[winner].Caption = NumberText(TrickCount(winner) + 1);
        view_->Repaint();
    }

    const int me = g_.session.MySeat;
    if (ContractValue() != kBetl) {
        if (me == winner)
            ShowTrickCount();
        if (winner == DeclarerSeat() && winner >= 1 && Igrac[winner].Caption == QLatin1String("6")
            && frmMenu.mnPredajRuku.Enabled)
            frmMenu.mnPredajRuku.Enabled = false;
    } else if (me == DeclarerSeat()) {
        ShowTrickCount();
    }
    const int trick = qBound(1, TricksPlayed, 10);
    TrickRecords[trick][4] = QChar(u'0' + qBound(0, winner, 9));

    view_->Repaint();
    view_->Pause(TrickPauseMs);
    EndTrick();
}

void TableEngine::ShowTrickCount()
{
    const int row = TakenTricksRow();
    if (row >= 0 && row < 10) {
        const DecimalDigits number(row + 1);
        AssignJoined(Odneto.cell(row, 0).Text, {number.view(), u"."});
        for (int i = 1; i <= 3; ++i) {
            GridCell& cell = Odneto.cell(row, i);
            cell = GridCell{};
            if (i <= PlayOrder.size() && !TrickCards[i].isEmpty())
                cell.Picture = Asc(TrickCards[i]) - kFirstCard;
        }
    }
    ++TakenTricksRow();
    frmMenu.Meni1.Enabled = true;
    lblF[1].Enabled = true;
    lblF[1].FontBold = true;
    PicF[1].Enabled = true;
}

int TableEngine::TrickCount(int seat) const
{
    if (seat < 1 || seat > 3)
        return 0;
    return ValIntOfDigits(Igrac[seat].Caption);
}

void TableEngine::SendCardPlay(const QString& card)
{
    // The take-back step is the table before the card: saved first, so the
    // own client rewinds to what the other clients saved on the relay.
    SaveUndoSnapshot(QStringLiteral("1"));
    TrickCards[qBound(1, HandStep(), 3)] = card;
    ++MoveCounter;
    PlayedCard = card;
    const QChar code = Chr(relay::CardPlay);
    sink_->Salji(JoinedText({QStringView(&code, 1), PlayedCard}));
    RunPhase();
    RestartThinkTimers();
    if (Phase == 17)
        RunPhase();
    CardSent = false;
}

void TableEngine::HandleCardPlayRelay(const QString& payload)
{
    // A card outside card play is not applied: it would run another phase.
    if (Phase != 16 || SeatToAct < 1 || SeatToAct > 3) {
        RejectRelay(Chr(relay::CardPlay), "phase");
        return;
    }
    // Only this client plays the cards of its own seat.
    if (IsOwnSeat(SeatToAct)) {
        RejectRelay(Chr(relay::CardPlay), "seat");
        return;
    }
    SaveUndoSnapshot(QStringLiteral("1"));
    ++MoveCounter;
    RestartThinkTimers();
    PlayedCard = payload;
    // Only one card code can be in a hand: a longer payload, or a code that
    // is not a card (a played card's raised code among them), is not looked
    // up, so that it can never mark a second card or a played one.
    const bool oneCard = payload.size() == 1 && Asc(payload) >= kFirstCard && Asc(payload) <= kLastCard;
    const int seat = SeatToAct;
    PlayedCardPos = (oneCard && seat >= 1 && seat <= 3) ? int(g_.table.Hands[seat].indexOf(payload)) + 1 : 0;
    if (PlayedCardPos == 0) {
        sink_->SaljiGresku(QStringLiteral("3 ") + QString::number(g_.session.MySeat) + QLatin1Char(' ')
                           + g_.session.CurrentGameId + QLatin1Char(' ') + PlayedCard);
        return;
    }
    RunPhase();
}

}  // namespace kv
