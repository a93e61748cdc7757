// The table's yes/no panel as the model sees it: the question in Frame1 is
// the only record of what is asked, and the answers recognise it by its
// ending, trailing blanks included.
#include "engine/TableEngine.h"

#include "platform/Text.h"
#include "protocol/MessageSink.h"

namespace kv {

namespace {
QString seatDigit(int seat) { return QString::number(seat); }
}  // namespace

void TableEngine::AskQuestion(const QString& caption)
{
    Frame1.Caption = caption;  // a new question replaces an open one
    PKrajP.Visible = true;
    view_->ShowQuestion(caption);
}

void TableEngine::HideQuestionPanel()
{
    if (!PKrajP.Visible)
        return;
    PKrajP.Visible = false;
    view_->HideQuestion();
}

void TableEngine::cmdDa_MouseUp()
{
    HideQuestionPanel();
    view_->Repaint();
    const QString q = Frame1.Caption;
    const int me = g_.session.MySeat;
    auto ends = [&](const char* tail) { return q.endsWith(QString::fromUtf8(tail)); };

    if (ends("je: ")) {
        BreakOffGame();
    } else if (ends("ak:")) {
        sink_->Salji(QString(Chr(relay::EndAccept)) + seatDigit(me));
        if (CountAgreement(g_.table.EndGameAccepts, EndAcceptSeats, me) && g_.table.EndGameAccepts == 2)
            ReportGameEnd();
    } else if (ends("ja:")) {
        CmdIzlaz_Click();
    } else if (ends("je:")) {
        // The acceptances of a deletion are counted where they arrive.
        sink_->Salji(QStringLiteral("b") + seatDigit(me));
    } else if (ends("vate:")) {
        sink_->Salji(QString(Chr(relay::UndoAllow)) + seatDigit(me));
        CountUndoAllowance(me);
    } else if (ends(" ste:")) {
        sink_->Salji(QString(Chr(relay::SelfPenaltyProposal)) + seatDigit(me));
        SelfPenaltyProposed = true;
    } else if (ends(" se: ")) {
        sink_->Salji(QString(Chr(relay::SelfPenaltyAgree)));
    } else if (ends(" se:  ")) {
        sink_->Salji(QString(Chr(relay::BuleChange)) + Chr(2) + seatDigit(me));
        CountBuleAgreement(me, true);
    } else if (ends(" se:   ")) {
        sink_->Salji(QString(Chr(relay::BuleChange)) + Chr(12) + seatDigit(me));
        CountBuleAgreement(me, false);
    } else if (q.startsWith(QLatin1String("Pr"))) {
        OdgNaPredlog(true);
    }
}

void TableEngine::cmdNe_MouseUp()
{
    HideQuestionPanel();
    view_->Repaint();
    const QString q = Frame1.Caption;
    const int me = g_.session.MySeat;
    auto ends = [&](const char* tail) { return q.endsWith(QString::fromUtf8(tail)); };

    if (ends("ak:")) {
        g_.table.EndGameAccepts = 0;
        sink_->Salji(QString(Chr(relay::EndRefuse)) + seatDigit(me));
        frmMenu.mnZavPart.Enabled = true;
    } else if (ends("je:")) {
        g_.table.DeleteGameAccepts = 0;
        sink_->Salji(QStringLiteral("c") + seatDigit(me));
        frmMenu.mnBrisanjePartije.Enabled = true;
    } else if (ends("vate:")) {
        sink_->Salji(QString(Chr(relay::UndoRefuse)) + seatDigit(me));
        UndoAgreements = 0;
        UndoRequestSeat = 0;
        if (UndoWasEnabled)
            EnableUndoControls(true);
    } else if (ends(" ste:")) {
        view_->AddTableChatLine(QStringLiteral("Odustali ste od preuzimanja pada!"), true);
        frmMenu.mnPreuzmiPad.Enabled = true;
    } else if (ends(" se: ")) {
        sink_->Salji(QString(Chr(relay::SelfPenaltyRefuse)) + seatDigit(me));
    } else if (ends(" se:  ")) {
        sink_->Salji(QString(Chr(relay::BuleChange)) + Chr(3) + seatDigit(me));
        BuleProposalAgreements = 0;
    } else if (ends(" se:   ")) {
        sink_->Salji(QString(Chr(relay::BuleChange)) + Chr(13) + seatDigit(me));
        BuleProposalAgreements = 0;
    } else if (q == QLatin1String("Prekid partije: ") || q == QString::fromUtf8("Prekid suđenja:")) {
        // only closes the panel
    } else if (q.startsWith(QLatin1String("Pr"))) {
        OdgNaPredlog(false);
    }
}

void TableEngine::BreakOffGame()
{
    timerOdbrojava.Enabled = false;
    Frame22.Visible = false;
    Text11.Text.clear();
    ListKon.clear();
    g_.session.AwaitingReconnect = false;
    const int me = g_.session.MySeat;
    sink_->Salji(QString(Chr(relay::SeatEvent)) + Chr(10 * qBound(0, me, 9) + 3));
    GameRecordFlag = me;
    if (!g_.session.CurrentGameId.isEmpty() && !g_.session.IsSpectating)
        SaveP1(0);
    if (!g_.session.IsSpectating) {
        sink_->SaljiS(QStringLiteral("A"));
        Form1uF9Igrac();
    } else {
        sink_->SaljiS(QStringLiteral("F"));
    }
}

}  // namespace kv
