// Giving up the hand, and a defender taking the fall of the scored hand on
// himself ("Preuzmi pad") or punishing himself ("Kazni sebe") once the other
// defender agrees.
#include "engine/TableEngine.h"

#include "engine/NumberText.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"

namespace kv {

namespace {
bool inCardPlay(int phase) { return phase == 14 || phase == 16 || phase == 17; }
}  // namespace

void TableEngine::SetResignTricks()
{
    const int declarer = DeclarerSeat();
    if (ContractValue() == 6) {
        SetCallCaption(declarer, QStringLiteral("1"));  // a Betl declarer who takes a trick has lost
        return;
    }
    const int d1 = DigitAt(DefenderOrder, 1);
    const int d2 = DigitAt(DefenderOrder, 2);
    const bool firstSaidKontra = FollowState[1] == 3;
    SetCallCaption(d1, firstSaidKontra ? QStringLiteral("5") : QStringLiteral("0"));
    SetCallCaption(d2, firstSaidKontra ? QStringLiteral("0") : QStringLiteral("5"));
    SetCallCaption(declarer, QStringLiteral("0"));
}

void TableEngine::PredajRuku()
{
    view_->AddTableChatLine(QStringLiteral("Server: ") + QStringLiteral("predali ste ruku..."), true);
    view_->PlaySoundFile(QStringLiteral("s3.wav"));
    sink_->Salji(QStringLiteral("l"));
    SetResignTricks();
    Phase = 18;
    RunPhase();
}

void TableEngine::HandleResignRelay(const QString&)
{
    // Only the declarer gives up, and only where his client offers it: in
    // card play against a kontra that nobody answered. The message names no
    // sender, so a declarer's own client never takes one.
    const int declarer = DeclarerSeat();
    const bool kontra = FollowState[1] == 3 || FollowState[2] == 3;
    if (declarer < 1 || declarer > 3 || !inCardPlay(Phase) || !kontra || DoublingStep() != 0
        || IsOwnSeat(declarer))
        return;
    view_->AddTableChatLine(QStringLiteral("Server: ") + QStringLiteral("igrač ") + Igrac1[declarer].Caption
                                + QStringLiteral(" je predao ruku..."),
                            true);
    view_->PlaySoundFile(QStringLiteral("s3.wav"));
    SetResignTricks();
    Phase = 18;
    RunPhase();
}

bool TableEngine::TakeFallForm() const
{
    return frmMenu.mnPreuzmiPad.Caption.startsWith(QLatin1Char('P'));
}

void TableEngine::mnPreuzmiPad_Click()
{
    if (PKrajP.Visible)
        return;
    frmMenu.mnPreuzmiPad.Enabled = false;
    view_->AddTableChatLine(TakeFallForm() ? QStringLiteral("Želite da preuzmete pad na sebe?")
                                           : QStringLiteral("Želite da kaznite sebe sa") + SignedText(qint64(HandValue))
                                                 + QStringLiteral(" bula?"),
                            true);
    AskQuestion(QStringLiteral("Sigurni ste:"));
}

void TableEngine::HandleSelfPenaltyProposalRelay(const QString& payload)
{
    const int proposer = SeatOf(payload);
    if (!IsDefender(g_.session.MySeat) || g_.session.IsSpectating || !IsDefender(proposer) || IsOwnSeat(proposer))
        return;
    view_->PlaySoundFile(QStringLiteral("s3.wav"));
    const QString name = Igrac1[proposer].Caption;
    view_->AddTableChatLine(TakeFallForm() ? QStringLiteral("Igrač ") + name + QStringLiteral(" želi da preuzme pad na sebe!")
                                           : QStringLiteral("Igrač ") + name + QStringLiteral(" želi da kazni sebe sa")
                                                 + SignedText(qint64(HandValue)) + QStringLiteral(" bula!"),
                            true);
    AskQuestion(QStringLiteral("Slažem se: "));
}

void TableEngine::HandleSelfPenaltyAgreeRelay(const QString&)
{
    // Only the answer to this client's own proposal moves the fall.
    if (!IsDefender(g_.session.MySeat) || g_.session.IsSpectating || !SelfPenaltyProposed)
        return;
    SelfPenaltyProposed = false;
    TakeFall();
}

void TableEngine::HandleSelfPenaltyRefuseRelay(const QString& payload)
{
    const int seat = SeatOf(payload);
    if (!IsDefender(g_.session.MySeat) || g_.session.IsSpectating || seat == 0)
        return;
    SelfPenaltyProposed = false;
    view_->PlaySoundFile(QStringLiteral("s3.wav"));
    const QString name = Igrac1[seat].Caption;
    view_->AddTableChatLine(TakeFallForm() ? QStringLiteral("Igrač ") + name + QStringLiteral(" NE želi da preuzmete pad na sebe!")
                                           : QStringLiteral("Igrač ") + name + QStringLiteral(" NE želi da kaznite sebe!"),
                            true);
    frmMenu.mnPreuzmiPad.Enabled = true;
}

bool TableEngine::MoveFallOnto(int seat, int position)
{
    // The fall of a hand moves once: a second message must not charge it again.
    if (FallTakenOver == QLatin1String("1"))
        return false;
    const int k = position;
    const int o = 3 - k;
    auto& bule = g_.table.SeatBule;
    const int defenders[3] = {0, DigitAt(DefenderOrder, 1), DigitAt(DefenderOrder, 2)};
    // Both defenders get back what the scoring charged for their falls. The
    // change is relative to the scoring, so whatever the accounts took since
    // (a pause penalty) stays, and every client ends alike in whichever
    // order the penalty and this change reach it.
    for (int j = 1; j <= 2; ++j) {
        const int d = defenders[j];
        if (d >= 1 && d <= 3 && !ScoreRowSeatFlags[j])
            bule[d] += HandValue;
    }

    ScoreRowDefenderValues[k] += ScoreRowDefenderValues[o];
    ScoreRowDefenderValues[o] = 0;
    if (TakeFallForm()) {
        if (!ScoreRowSeatFlags[k]) {
            bule[seat] -= 2 * HandValue;  // his own fall and the partner's
            SeatHandMark[seat] = 2;
        } else {
            bule[seat] -= HandValue;
            SeatHandMark[seat] = 1;
        }
        ScoreRowSeatFlags[k] = false;
        ScoreRowSeatFlags[o] = true;
    } else {
        ScoreRowSeatFlags[k] = false;
        bule[seat] -= HandValue;
        SeatHandMark[seat] = 1;
    }
    FallTakenOver = QStringLiteral("1");
    if (PicF[3].Visible)
        PicF[3].Visible = false;
    frmMenu.mnPreuzmiPad.Enabled = false;
    WriteScoreRecord(3);
    DrawScoreSheet();
    return true;
}

void TableEngine::TakeFall()
{
    const int me = g_.session.MySeat;
    if (!IsDefender(me))
        return;
    const bool takeFall = TakeFallForm();
    const int p = (QString::number(me) == Left(DefenderOrder, 1)) ? 1 : 2;
    if (!MoveFallOnto(me, p))
        return;
    if (takeFall) {
        view_->AddTableChatLine(QStringLiteral("Pad ste preuzeli na sebe!"), true);
        Izvestaj[6].Caption = QString::number(me);
    } else {
        view_->AddTableChatLine(QStringLiteral("Kaznili ste sebe sa") + SignedText(qint64(HandValue))
                                    + QStringLiteral(" bula!"),
                                true);
        Izvestaj[6].Caption = QString::number(me + 2);
    }
    sink_->Salji(QString(Chr(relay::TakeFallDone)) + QString::number(me));
    SaveHandRecord(true);
    if (Frame3.Visible)
        Frame3.Visible = false;
}

void TableEngine::HandleTakeFallRelay(const QString& payload)
{
    const int seat = SeatOf(payload);
    if (!IsDefender(seat) || IsOwnSeat(seat) || FallTakenOver == QLatin1String("1"))
        return;
    const int k = payload == Left(DefenderOrder, 1) ? 1 : 2;
    WithdrawQuestion(QStringLiteral("Slažem se: "));
    WithdrawQuestion(QStringLiteral("Sigurni ste:"));
    view_->PlaySoundFile(QStringLiteral("s3.wav"));
    const QString& name = g_.table.PlayerNames[seat];
    if (TakeFallForm()) {
        view_->AddTableChatLine(name + QStringLiteral(" je preuzeo pad na sebe!"), true);
        Izvestaj[6].Caption = payload;
    } else {
        view_->AddTableChatLine(name + QStringLiteral(" je kaznio sebe sa") + SignedText(qint64(HandValue))
                                    + QStringLiteral(" bula!"),
                                true);
        Izvestaj[6].Caption = QString::number(seat + 2);
    }
    if (Frame3.Visible)
        Frame3.Visible = false;
    MoveFallOnto(seat, k);
    SaveHandRecord(true);
}

}  // namespace kv
