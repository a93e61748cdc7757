// Proposals to end or delete the game and to add or remove bule, their
// answers, and the end-of-game confirmations. Every client counts the
// agreements itself; each seat counts once per count.
#include "engine/TableEngine.h"

#include "engine/NumberText.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"

namespace kv {

namespace {
QString seatDigit(int seat) { return QString::number(seat); }
}  // namespace

void TableEngine::mnZavPart_Click()
{
    if (PKrajP.Visible)
        return;
    g_.table.EndGameAccepts = 0;
    view_->AddTableChatLine(QStringLiteral("Predložili ste igračima završetak partije! Sačekajte odgovor..."), true);
    sink_->Salji(QString(Chr(relay::EndProposal)) + seatDigit(g_.session.MySeat));
    g_.table.EndGameProposed = true;
    frmMenu.mnZavPart.Enabled = false;
}

void TableEngine::mnBrisanjePartije_Click()
{
    if (PKrajP.Visible)
        return;
    g_.table.DeleteGameAccepts = 0;
    view_->AddTableChatLine(QStringLiteral("Predložili ste igračima BRISANJE partije! Sačekajte odgovor..."), true);
    sink_->Salji(QStringLiteral("a") + seatDigit(g_.session.MySeat));
    g_.table.DeleteGameProposed = true;
    frmMenu.mnBrisanjePartije.Enabled = false;
}

void TableEngine::HandleEndProposalRelay(const QString& payload)
{
    const int seat = SeatOf(payload);
    if (g_.session.IsSpectating || seat == 0)
        return;
    view_->PlaySoundFile(QStringLiteral("s3.wav"));
    view_->AddTableChatLine(
        g_.table.PlayerNames[seat]
            + QStringLiteral(" predlaže završetak partije! Partija se završava sa trenutnim rezultatom!"),
        true);
    AskQuestion(QStringLiteral("Prihvatate završetak:"));
    frmMenu.mnZavPart.Enabled = false;
}

void TableEngine::HandleEndAcceptRelay(const QString& payload)
{
    const int seat = SeatOf(payload);
    if (seat == 0)
        return;
    view_->AddTableChatLine(g_.table.PlayerNames[seat] + QStringLiteral(" prihvata završetak partije!"), false);
    if (IsOwnSeat(seat) || !CountAgreement(g_.table.EndGameAccepts, EndAcceptSeats, seat))
        return;
    if (g_.table.EndGameAccepts == 2)
        ReportGameEnd();
}

void TableEngine::HandleEndRefuseRelay(const QString& payload)
{
    const int seat = SeatOf(payload);
    if (seat == 0)
        return;
    view_->AddTableChatLine(g_.table.PlayerNames[seat] + QStringLiteral(" NE prihvata završetak partije!"), false);
    g_.table.EndGameProposed = false;
    g_.table.EndGameAccepts = 0;
    WithdrawQuestion(QStringLiteral("Prihvatate završetak:"));
    frmMenu.mnZavPart.Enabled = true;
}

void TableEngine::HandleEndConfirmRelay(const QString& payload)
{
    // Only the first character names the seat.
    const int seat = SeatOf(Mid(payload, 1, 1));
    if (seat == 0)
        return;
    Igrac1[seat].ForeColor = kYellow;
    if (IsOwnSeat(seat) || !CountAgreement(EndGameAgreements, EndConfirmSeats, seat))
        return;
    if (EndGameAgreements == 3)
        KrajPartije1();
}

void TableEngine::ConfirmGameEnd()
{
    if (!L[0].Enabled)
        return;
    const int me = g_.session.MySeat;
    L[0].Enabled = false;
    if (me >= 1 && me <= 3)
        Igrac1[me].ForeColor = kYellow;
    Status.Caption = GetStatusText(8);
    sink_->Salji(QString(Chr(relay::EndConfirm)) + seatDigit(me));
    if (CountAgreement(EndGameAgreements, EndConfirmSeats, me) && EndGameAgreements == 3)
        KrajPartije1();
}

void TableEngine::HandleDeleteProposalRelay(const QString& payload)
{
    const int seat = SeatOf(payload);
    if (g_.session.IsSpectating || seat == 0)
        return;
    view_->PlaySoundFile(QStringLiteral("s3.wav"));
    view_->AddTableChatLine(
        QStringLiteral("PAŽNJA!!! ") + g_.table.PlayerNames[seat] + QStringLiteral(" predlaže BRISANJE partije!"),
        true);
    AskQuestion(QStringLiteral("Prihvatate brisanje:"));
    frmMenu.mnBrisanjePartije.Enabled = false;
}

void TableEngine::HandleDeleteAcceptRelay(const QString& payload)
{
    const int seat = SeatOf(payload);
    if (seat == 0)
        return;
    view_->AddTableChatLine(g_.table.PlayerNames[seat] + QStringLiteral(" prihvata BRISANJE partije!"), false);
    if (IsOwnSeat(seat) || !CountAgreement(g_.table.DeleteGameAccepts, DeleteAcceptSeats, seat))
        return;
    if (g_.table.DeleteGameAccepts == 2)
        EndDeletedGame();
}

void TableEngine::HandleDeleteRefuseRelay(const QString& payload)
{
    const int seat = SeatOf(payload);
    if (seat == 0)
        return;
    view_->AddTableChatLine(g_.table.PlayerNames[seat] + QStringLiteral(" NE prihvata BRISANJE partije!"), false);
    g_.table.DeleteGameProposed = false;
    g_.table.DeleteGameAccepts = 0;
    WithdrawQuestion(QStringLiteral("Prihvatate brisanje:"));
    frmMenu.mnBrisanjePartije.Enabled = true;
}

void TableEngine::HandleBuleChangeRelay(const QString& payload)
{
    const int step = Asc(Mid(payload, 1, 1));
    if (step != 1 && step != 2 && step != 3 && step != 10 && step != 12 && step != 13)
        return;  // not even the sound
    const int seat = SeatOf(Mid(payload, 2, 1));
    if (seat == 0)
        return;
    view_->PlaySoundFile(QStringLiteral("s3.wav"));
    const bool adding = step < 10;
    const QString& name = g_.table.PlayerNames[seat];

    switch (step) {
    case 1:
    case 10: {
        const QString amount = payload.mid(2);
        view_->AddTableChatLine(QStringLiteral("Igrač ") + Igrac1[seat].Caption
                                    + (adding ? QStringLiteral(" želi da se igračima DODA po ")
                                              : QStringLiteral(" želi da se igračima ODUZME po "))
                                    + amount + QStringLiteral(" bula!"),
                                true);
        if (!g_.session.IsSpectating)
            AskQuestion(adding ? QStringLiteral("Slažem se:  ") : QStringLiteral("Slažem se:   "));
        BuleProposalAgreements = 0;
        ProposedBuleChange = int(Val(amount));
        break;
    }
    case 2:
    case 12:
        view_->AddTableChatLine(name
                                    + (adding ? QStringLiteral(" se slaže sa dodavanjem bula!")
                                              : QStringLiteral(" se slaže sa skidanjem bula!")),
                                false);
        if (!IsOwnSeat(seat))
            CountBuleAgreement(seat, adding);
        break;
    default:
        view_->AddTableChatLine(name
                                    + (adding ? QStringLiteral(" se NE slaže sa dodavanjem bula!")
                                              : QStringLiteral(" se NE slaže sa skidanjem bula!")),
                                false);
        WithdrawQuestion(adding ? QStringLiteral("Slažem se:  ") : QStringLiteral("Slažem se:   "));
        BuleProposalAgreements = 0;
        break;
    }
}

void TableEngine::CountBuleAgreement(int seat, bool adding)
{
    if (!CountAgreement(BuleProposalAgreements, BuleAgreeSeats, seat))
        return;
    if (BuleProposalAgreements == 2)
        ApplyBuleChange(adding);
}

void TableEngine::ApplyBuleChange(bool adding)
{
    AdjustAllBule(adding ? ProposedBuleChange : -ProposedBuleChange);
    DrawScoreSheet();
    BuleProposalAgreements = 0;
    view_->AddTableChatLine((adding ? QStringLiteral("Broj bula je povećan za ")
                                    : QStringLiteral("Broj bula je smanjen za "))
                                + SignedText(qint64(ProposedBuleChange)),
                            true);
    if (g_.session.MySeat == 1) {
        const int game = int(Val(g_.session.CurrentGameId));
        sink_->SaljiS(QString(Chr(1)) + QStringLiteral("S") + QStringLiteral("%1").arg(game, 6, 10, QLatin1Char('0'))
                      + (adding ? QStringLiteral("0") : QStringLiteral("1")) + QString::number(ProposedBuleChange));
    }
}

}  // namespace kv
