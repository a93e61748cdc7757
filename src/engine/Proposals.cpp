// Proposals to end or delete the game, their answers, and the end-of-game
// confirmations (the bule changes are BuleChange.cpp). Every client counts the
// agreements itself; each seat counts once per count.
#include "engine/TableEngine.h"

#include "platform/Text.h"
#include "protocol/MessageSink.h"

namespace kv {

namespace {
// For seats 1 to 3 this is a single digit, the form the relay handlers read back with SeatOf.
QString seatDigit(int seat) { return QString::number(seat); }
}  // namespace

// Does nothing while PKrajP is shown. The accept count is zeroed before the proposal goes out, so
// the answers count from zero.
void TableEngine::mnZavPart_Click()
{
    if (PKrajP.Visible)
        return;
    g_.table.EndGameAccepts = 0;
    view_->AddTableChatLine(QStringLiteral("Predložili ste igračima završetak partije! Sačekajte odgovor..."), true);
    sink_->Salji(QString(Chr(relay::EndProposal)) + seatDigit(g_.session.MySeat));
    g_.table.EndGameProposed = true;
    // The menu stays off until a refusal turns it back on.
    frmMenu.mnZavPart.Enabled = false;
}

// Same steps as the end proposal, but with the delete count, flag and menu, and the "a" code.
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

// Spectators and an unreadable seat are ignored. The proposal's own menu is turned off so this
// client cannot cross it with one of its own.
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
    // The own seat's echo is never counted here. Nothing more happens when CountAgreement reports
    // no new count.
    if (IsOwnSeat(seat) || !CountAgreement(g_.table.EndGameAccepts, EndAcceptSeats, seat))
        return;
    // Two accepts from other seats end the game on this client.
    if (g_.table.EndGameAccepts == 2)
        ReportGameEnd();
}

void TableEngine::HandleEndRefuseRelay(const QString& payload)
{
    const int seat = SeatOf(payload);
    if (seat == 0)
        return;
    view_->AddTableChatLine(g_.table.PlayerNames[seat] + QStringLiteral(" NE prihvata završetak partije!"), false);
    // A single refusal clears the proposal and its count and removes the question from the panel.
    // Turning the menu back on lets any seat propose again.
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
    // Yellow marks a seat that has confirmed.
    Igrac1[seat].ForeColor = kYellow;
    // The own seat is skipped because ConfirmGameEnd counts it locally. All three seats are
    // needed.
    if (IsOwnSeat(seat) || !CountAgreement(EndGameAgreements, EndConfirmSeats, seat))
        return;
    if (EndGameAgreements == 3)
        KrajPartije1();
}

void TableEngine::ConfirmGameEnd()
{
    // Disabling L[0] below makes a second call return here, so the own seat is sent and counted
    // once.
    if (!L[0].Enabled)
        return;
    const int me = g_.session.MySeat;
    L[0].Enabled = false;
    if (me >= 1 && me <= 3)
        Igrac1[me].ForeColor = kYellow;
    Status.Caption = GetStatusText(8);
    sink_->Salji(QString(Chr(relay::EndConfirm)) + seatDigit(me));
    // If the own confirmation is the third, the game ends here and not in the relay handler.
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

// Same rule as the end accepts: two counted accepts from other seats call EndDeletedGame.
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
    // As with the end proposal, re-enabling the menu lets any seat propose deletion again.
    frmMenu.mnBrisanjePartije.Enabled = true;
}

}  // namespace kv
