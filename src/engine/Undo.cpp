// Taking back a move: every client keeps, per seat, a copy of the table as
// it was before that seat's last move; once the other playing seats allow
// it, every client rewinds to the requester's copy.
#include "engine/TableEngine.h"

#include "engine/NumberText.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"

#include <algorithm>

namespace kv {

namespace {
constexpr int kTalonPauseMs = 400;
// Places of the take-back store's numbers that no field of the hand uses.
constexpr int kStatusCode = 21;
constexpr int kDisabledButtons = 22;

QString undoKindText(int kind)
{
    // Only a button and a card have steps of their own; any other kind is
    // the discard, as the question shown for it says.
    return kind == 0 ? QStringLiteral("0") : kind == 1 ? QStringLiteral("1") : QStringLiteral("2");
}

// Copies `from` unless `to` already holds the same text: a step mostly
// keeps the texts of the one before, and comparing a few characters is
// cheaper than the two reference counts of a copy, on every move. Inline,
// since it runs some thirty times a move.
inline void keep(QString& to, const QString& from)
{
    const qsizetype n = from.size();
    if (to.size() != n) {
        to = from;
        return;
    }
    if (to.constData() == from.constData())
        return;
    if (to.isNull() != from.isNull() || !std::equal(from.constData(), from.constData() + n, to.constData()))
        to = from;
}

// Copies `from` into `to`'s own buffer, for the texts the table changes in
// place on every move (the hands): sharing one buffer would cost the table a
// new buffer when it next changes that text, and the copy here the reference
// counts and the free of the old one.
inline void keepCopy(QString& to, const QString& from)
{
    const qsizetype n = from.size();
    if (n == 0 || from.isNull()) {
        to = from;
        return;
    }
    // The usual case, a text of the same length held alone, is written
    // straight into its buffer.
    if (to.size() != n || !to.isDetached())
        to.resize(n);
    std::copy_n(from.constData(), n, to.data());
}
}  // namespace

void TableEngine::SaveUndoSnapshot(const QString& kind)
{
    const int s = SeatToAct;
    if (s < 1 || s > 3)
        return;
    auto& texts = UndoTexts[s];
    auto& numbers = UndoNumbers[s];

    // The buttons' disabled flags (bit i: L(i) disabled) and the status
    // code are kept as numbers: they are read back as numbers, and a text
    // made of them would be built on every move.
    int disabled = 0;
    for (int i = 0; i <= 5; ++i) {
        keep(texts[i], L[i].Caption);
        if (!L[i].Enabled)
            disabled |= 1 << i;
    }
    numbers[kDisabledButtons] = disabled;
    for (int j = 1; j <= 3; ++j) {
        keep(texts[5 + j], Igrac[j].Caption);
        keep(texts[8 + j], SeatCallText[j]);
        keep(texts[21 + j], FinalCalls[j]);
        keep(texts[24 + j], SeatHandResults[j]);
        numbers[16 + j] = SeatBidLevel[j];
    }
    numbers[kStatusCode] = LastStatusCode;
    keep(texts[14], PlayOrder);
    for (int i = 0; i <= 4; ++i)
        keep(texts[16 + i], Izvestaj[i].Caption);
    keep(texts[21], DefenderOrder);

    numbers[0] = Phase;
    std::copy(HandState.begin() + 1, HandState.begin() + 17, numbers.begin() + 1);  // 1..16
    numbers[20] = BiddingLap;
    numbers[24] = TricksPlayed;
    numbers[25] = FollowState[1];
    numbers[26] = FollowState[2];
    numbers[27] = CallButtonState[1];
    numbers[28] = CallButtonState[2];
    numbers[29] = CallButtonFlags[1] ? 1 : 0;
    UndoMoveCounter[s] = MoveCounter;
    UndoRequestData = kind;

    if (IsOneChar(kind, u'1')) {
        for (int i = 1; i <= 3; ++i) {
            keepCopy(UndoSeatTexts[s][i], g_.table.Hands[i]);
            // The trick's texts are replaced, never changed in place:
            // sharing them costs nothing later.
            keep(UndoStrings1[s][i], TrickCards[i]);
            keep(UndoStrings2[s][i], TrickCardBySeat[i]);
            UndoIntegers[s][i] = TrickSuits[i];
            UndoBooleans[s][i] = P1[i].Visible;
        }
    }
    if (g_.session.MySeat == s)
        EnableUndoControls(true);
}

void TableEngine::DropUndoRequest()
{
    // A take-back asked for while the last card was on its way is void: no
    // client rewinds a scored hand, and a pending request must not keep the
    // buttons after the hand (the "OK" for the next one) blocked.
    if (UndoRequestSeat == 0 && UndoAgreements == 0)
        return;
    UndoRequestSeat = 0;
    UndoAgreements = 0;
    WithdrawQuestion(QStringLiteral("Dozvoljavate:"));
}

bool TableEngine::PlayIsOver() const
{
    return Phase == 18;  // scoring, and the hand stays there until the next deal
}

void TableEngine::VratiPotez()
{
    const int me = g_.session.MySeat;
    if (me < 1 || me > 3 || PlayIsOver())
        return;
    UndoWasEnabled = Image4.Enabled;
    EnableUndoControls(false);
    view_->AddTableChatLine(QStringLiteral("Zatražili ste od igrača vraćanje poteza..."), true);
    const int kind = ValInt(UndoRequestData);
    sink_->Salji(QString(Chr(relay::UndoRequest)) + Chr(10 * qBound(0, kind, 9) + me));
    UndoAgreements = 0;
    UndoRequestSeat = me;
}

void TableEngine::HandleUndoRequestRelay(const QString& payload)
{
    if (payload.isEmpty() || PlayIsOver())
        return;
    const int packed = Asc(payload[0]);
    const int kind = packed / 10;
    const int seat = packed % 10;
    if (packed > 99 || seat < 1 || seat > 3)
        return;

    UndoWasEnabled = Image4.Enabled;
    EnableUndoControls(false);
    UndoAgreements = 0;
    UndoRequestSeat = seat;
    UndoRequestData = undoKindText(kind);
    const QString name = Igrac1[seat].Caption;
    const QString asked = name + QStringLiteral(" traži vraćanje poteza!");

    const int me = g_.session.MySeat;
    if (!g_.session.IsSpectating && me >= 1 && me <= 3 && PlayOrder.contains(QChar(u'0' + me))) {
        const QString what = kind == 0 ? QStringLiteral(" - pogrešno dugme. Da li dozvoljavate da vrati potez?")
            : kind == 1 ? QStringLiteral(" - pogrešna karta. Da li dozvoljavate da vrati potez?")
                        : QStringLiteral(" - izbačene pogrešne karte. Da li dozvoljavate da vrati potez?");
        view_->AddTableChatLine(name + what, true);
        AskQuestion(QStringLiteral("Dozvoljavate:"));
        view_->PlaySoundFile(QStringLiteral("s3.wav"));
    }
    if (g_.session.IsSpectating)
        view_->AddTableChatLine(asked, true);
    if (Grid2[2].Visible)
        view_->AddTableChatLine(asked, true);
}

void TableEngine::HandleUndoAllowRelay(const QString& payload)
{
    const int seat = SeatOf(payload);
    if (seat == 0)
        return;
    view_->AddTableChatLine(g_.table.PlayerNames[seat] + QStringLiteral(" dozvoljava vraćanje poteza!"), false);
    if (!IsOwnSeat(seat))
        CountUndoAllowance(seat);
}

void TableEngine::CountUndoAllowance(int seat)
{
    // Nothing to rewind without a request; the requester cannot allow himself.
    if (UndoRequestSeat < 1 || UndoRequestSeat > 3 || seat == UndoRequestSeat)
        return;
    // A request that raced the last card: the hand is scored on some clients
    // already, and a rewind would never be scored again. Every client drops
    // the allowances from the end of play on, so none rewinds.
    if (PlayIsOver())
        return;
    if (!CountAgreement(UndoAgreements, UndoAllowSeats, seat))
        return;
    if (UndoAgreements == PlayOrder.size() - 1) {
        RestoreUndoSnapshot();
        CardSent = false;
        UndoAgreements = 0;
    }
}

void TableEngine::HandleUndoRefuseRelay(const QString& payload)
{
    const int seat = SeatOf(payload);
    if (seat == 0)
        return;
    view_->AddTableChatLine(g_.table.PlayerNames[seat] + QStringLiteral(" NE dozvoljava vraćanje poteza!"), false);
    WithdrawQuestion(QStringLiteral("Dozvoljavate:"));
    if (UndoWasEnabled)
        EnableUndoControls(true);
    UndoAgreements = 0;
    UndoRequestSeat = 0;
}

void TableEngine::RestoreUndoSnapshot()
{
    const int s = UndoRequestSeat;
    if (s < 1 || s > 3)
        return;
    CardSent = true;
    EnableUndoControls(false);
    SeatToAct = s;
    UndoRequestSeat = 0;
    const int me = g_.session.MySeat;

    if (UndoRequestData == QLatin1String("2")) {
        RestoreDiscard();
        return;
    }

    const auto& texts = UndoTexts[s];
    const auto& numbers = UndoNumbers[s];
    for (int i = 0; i <= 5; ++i) {
        L[i].Caption = texts[i];
        if (me == s && !L[i].Caption.isEmpty()) {
            L[i].Enabled = true;
            PicL[i].Enabled = true;
        }
        if (numbers[kDisabledButtons] & (1 << i)) {
            L[i].Enabled = false;
            PicL[i].Enabled = false;
        }
    }
    for (int i = 0; i <= 4; ++i)
        Izvestaj[i].Caption = texts[16 + i];
    DefenderOrder = texts[21];
    for (int j = 1; j <= 3; ++j) {
        Igrac[j].Caption = texts[5 + j];
        SeatCallText[j] = texts[8 + j];
        FinalCalls[j] = texts[21 + j];
        SeatHandResults[j] = texts[24 + j];
        SeatBidLevel[j] = numbers[16 + j];
    }
    Phase = numbers[0];
    BiddingLap = numbers[20];
    EnableUndoControls(false);
    TricksPlayed = numbers[24];
    FollowState[1] = numbers[25];
    FollowState[2] = numbers[26];
    CallButtonState[1] = numbers[27];
    CallButtonState[2] = numbers[28];
    CallButtonFlags[1] = numbers[29] != 0;

    // A trick taken by the move goes out of the taken-tricks grid again.
    const int savedRow = numbers[14];
    const int row = TakenTricksRow();
    if (row != savedRow) {
        if (row - 1 >= 0 && row - 1 < TricksGridState::kRows) {
            for (int col = 0; col < TricksGridState::kCols; ++col)
                Odneto.cell(row - 1, col) = GridCell{};
        }
        if (row == 1) {
            frmMenu.Meni1.Enabled = false;
            lblF[1].Enabled = false;
            lblF[1].FontBold = false;
            PicF[1].Enabled = false;
        }
    }
    for (int i = 1; i <= 16; ++i)
        HandState[i] = numbers[i];
    Status.Caption = GetStatusText(numbers[kStatusCode]);
    PlayOrder = texts[14];
    MoveCounter = UndoMoveCounter[s];
    if (me == s)
        ShowTurnLight();
    else
        ShowWaitLight();

    if (UndoRequestData == QLatin1String("1")) {
        const int followed = ValInt(g_.lobby.SpectatorViewSeat);
        for (int i = 1; i <= 3; ++i) {
            QString& hand = g_.table.Hands[i];
            if (UndoSeatTexts[s][i] != hand) {
                P1[i].Visible = false;
                hand = UndoSeatTexts[s][i];
                if (i == me || (g_.session.IsSpectating && i == followed))
                    Prikazi(hand, 10);
            }
            TrickCards[i] = UndoStrings1[s][i];
            TrickCardBySeat[i] = UndoStrings2[s][i];
            if (!TrickCardBySeat[i].isEmpty())
                P1[i].Face = Asc(TrickCardBySeat[i]) - kFirstCard + g_.settings.CardSetOffset;
            TrickSuits[i] = UndoIntegers[s][i];
            P1[i].Visible = UndoBooleans[s][i];
        }
        DealRecord = g_.table.Hands[1] + g_.table.Hands[2] + g_.table.Hands[3] + Talon;
        if (Phase == 16 && me >= 1 && me <= 3 && !PlayOrder.contains(QChar(u'0' + me)) && Grid2[2].Visible) {
            const int first = me == 1 ? 2 : 1;
            const int second = me == 3 ? 2 : 3;
            DrawHandCards(2, first);
            DrawHandCards(3, second);
        }
    }
    if (me == s)
        EnableUndoControls(false);
}

void TableEngine::RestoreDiscard()
{
    auto& hands = g_.table.Hands;
    for (int j = 1; j <= 3; ++j) {
        hands[j] = Mid(DealtDeck, 10 * (j - 1) + 1, 10);
        SortHand(hands[j], 10);
    }
    Talon = Right(DealtDeck, 2);
    DiscardedCards.clear();
    bool raised = false;
    for (int j = 1; j <= 3; ++j)
        raised = raised || Igrac[j].Caption.endsWith(QLatin1Char('7'));
    const int mode = raised ? 1 : 2;
    const int declarer = DeclarerSeat();
    if (g_.session.MySeat == declarer && declarer >= 1 && declarer <= 3) {
        Prikazi(hands[declarer], 10);
        view_->Pause(kTalonPauseMs);
        TakeTalon();
        ShowTurnLight();
        UpdateCallControls(mode);
    } else {
        ActionMode() = mode;
    }
    Phase = 4;
    Status.Caption = GetStatusText(3);
}

}  // namespace kv
