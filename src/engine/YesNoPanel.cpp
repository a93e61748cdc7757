// The table's yes/no panel as the model sees it: the question in Frame1 is
// the one shown, the answers recognise it by its text, and questions asked
// while it is open wait in PendingQuestions until it is answered.
#include "engine/TableEngine.h"

#include "engine/Questions.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"

namespace kv {

namespace {
QString seatDigit(int seat) { return QString::number(seat); }
}  // namespace

void TableEngine::AskQuestion(const QString& caption)
{
    // A question asked while another is open waits its turn: replacing the
    // open one would leave its asker waiting for an answer that never comes
    // (a take-back request would keep the table blocked).
    if (PKrajP.Visible && Frame1.Caption != caption) {
        if (!PendingQuestions.contains(caption))
            PendingQuestions.append(caption);
        return;
    }
    RepeatBuleProposalLine(caption);
    Frame1.Caption = caption;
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

void TableEngine::WithdrawQuestion(const QString& caption)
{
    PendingQuestions.removeAll(caption);
    if (PKrajP.Visible && Frame1.Caption == caption) {
        HideQuestionPanel();
        ShowNextQuestion();
    }
}

void TableEngine::ClearQuestions()
{
    PendingQuestions.clear();
    BuleQuestions.clear();
    HideQuestionPanel();
}

void TableEngine::ShowNextQuestion()
{
    if (PKrajP.Visible || PendingQuestions.isEmpty())
        return;
    // Questions of a table the user has left are void.
    if (!g_.session.IsAtTable && !g_.session.IsSpectating) {
        PendingQuestions.clear();
        return;
    }
    AskQuestion(PendingQuestions.takeFirst());
}

void TableEngine::cmdDa_MouseUp()
{
    HideQuestionPanel();
    view_->Repaint();
    const QString q = Frame1.Caption;
    const int me = g_.session.MySeat;

    switch (RecogniseQuestion(q, true)) {
    case Question::BreakOff:
        BreakOffGame();
        break;
    case Question::End:
        sink_->Salji(QString(Chr(relay::EndAccept)) + seatDigit(me));
        if (CountAgreement(g_.table.EndGameAccepts, EndAcceptSeats, me) && g_.table.EndGameAccepts == 2)
            ReportGameEnd();
        break;
    case Question::Judging:
        CmdIzlaz_Click();
        break;
    case Question::Delete:
        // The acceptances of a deletion are counted where they arrive.
        sink_->Salji(QStringLiteral("b") + seatDigit(me));
        break;
    case Question::Undo:
        sink_->Salji(QString(Chr(relay::UndoAllow)) + seatDigit(me));
        CountUndoAllowance(me);
        break;
    case Question::TakeFall:
        sink_->Salji(QString(Chr(relay::SelfPenaltyProposal)) + seatDigit(me));
        SelfPenaltyProposed = true;
        break;
    case Question::AgreeFall:
        sink_->Salji(QString(Chr(relay::SelfPenaltyAgree)));
        break;
    case Question::AddBule:
    case Question::RemoveBule:
        AnswerBuleQuestion(RecogniseQuestion(q, true) == Question::AddBule, true);
        break;
    case Question::Invitation:
        OdgNaPredlog(true);
        break;
    case Question::None:
        break;
    }
    ShowNextQuestion();
    AskBuleQuestions();
}

void TableEngine::cmdNe_MouseUp()
{
    HideQuestionPanel();
    view_->Repaint();
    const QString q = Frame1.Caption;
    const int me = g_.session.MySeat;

    switch (RecogniseQuestion(q, false)) {
    case Question::End:
        g_.table.EndGameAccepts = 0;
        sink_->Salji(QString(Chr(relay::EndRefuse)) + seatDigit(me));
        frmMenu.mnZavPart.Enabled = true;
        break;
    case Question::Delete:
        g_.table.DeleteGameAccepts = 0;
        sink_->Salji(QStringLiteral("c") + seatDigit(me));
        frmMenu.mnBrisanjePartije.Enabled = true;
        break;
    case Question::Undo:
        sink_->Salji(QString(Chr(relay::UndoRefuse)) + seatDigit(me));
        UndoAgreements = 0;
        UndoRequestSeat = 0;
        if (UndoWasEnabled)
            EnableUndoControls(true);
        break;
    case Question::TakeFall:
        view_->AddTableChatLine(QStringLiteral("Odustali ste od preuzimanja pada!"), true);
        frmMenu.mnPreuzmiPad.Enabled = true;
        break;
    case Question::AgreeFall:
        sink_->Salji(QString(Chr(relay::SelfPenaltyRefuse)) + seatDigit(me));
        break;
    case Question::AddBule:
    case Question::RemoveBule:
        AnswerBuleQuestion(RecogniseQuestion(q, false) == Question::AddBule, false);
        break;
    case Question::Invitation:
        OdgNaPredlog(false);
        break;
    case Question::BreakOff:
    case Question::Judging:
    case Question::None:
        break;  // only closes the panel
    }
    ShowNextQuestion();
    AskBuleQuestions();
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
