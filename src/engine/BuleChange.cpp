// Proposals to add bule to every player or to remove bule from every player
// ("#"), their answers, and the panel's questions for them.
//
// Each proposal is settled by the answers of the two seats that did not make
// it: two agreements apply it, one refusal drops it. The answers name the
// proposal by its proposer's seat, after the answering seat, so two proposals
// that cross (two seats proposing at the same moment) are told apart: every
// client asks and settles them one by one and ends alike whatever order their
// messages take, and every question asked is answered or withdrawn. Bule
// changes only rewrite the sheet's heading and totals, so the order in which
// two agreed changes are applied leaves the same sheet.
#include "engine/TableEngine.h"

#include "engine/NumberText.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"

namespace kv {

namespace {

enum BuleStep { Propose = 1, Agree = 2, Refuse = 3, ProposeRemove = 10, AgreeRemove = 12, RefuseRemove = 13 };

QString questionFor(bool adding) { return adding ? QStringLiteral("Slažem se:  ") : QStringLiteral("Slažem se:   "); }

QString seatDigit(int seat) { return QString::number(seat); }

}  // namespace

void TableEngine::HandleBuleChangeRelay(const QString& payload)
{
    const int step = Asc(Mid(payload, 1, 1));
    if (step != Propose && step != Agree && step != Refuse && step != ProposeRemove && step != AgreeRemove
        && step != RefuseRemove)
        return;  // not even the sound
    const int seat = SeatOf(Mid(payload, 2, 1));
    if (seat == 0)
        return;
    view_->PlaySoundFile(QStringLiteral("s3.wav"));
    const bool adding = step < ProposeRemove;
    const QString& name = g_.table.PlayerNames[seat];

    switch (step) {
    case Propose:
    case ProposeRemove: {
        const QString amount = payload.mid(2);
        view_->AddTableChatLine(QStringLiteral("Igrač ") + Igrac1[seat].Caption
                                    + (adding ? QStringLiteral(" želi da se igračima DODA po ")
                                              : QStringLiteral(" želi da se igračima ODUZME po "))
                                    + amount + QStringLiteral(" bula!"),
                                true);
        // The user's own proposal never comes back from the server.
        if (!IsOwnSeat(seat))
            TakeBuleProposal(seat, adding, ValInt(amount));
        break;
    }
    case Agree:
    case AgreeRemove: {
        view_->AddTableChatLine(name
                                    + (adding ? QStringLiteral(" se slaže sa dodavanjem bula!")
                                              : QStringLiteral(" se slaže sa skidanjem bula!")),
                                false);
        const int proposer = BuleProposalAnswered(payload, seat, adding);
        if (proposer != 0 && !IsOwnSeat(seat))
            CountBuleAgreement(proposer, seat);
        break;
    }
    default: {
        view_->AddTableChatLine(name
                                    + (adding ? QStringLiteral(" se NE slaže sa dodavanjem bula!")
                                              : QStringLiteral(" se NE slaže sa skidanjem bula!")),
                                false);
        const int proposer = BuleProposalAnswered(payload, seat, adding);
        if (proposer != 0 && !IsOwnSeat(seat))
            SettleBuleProposal(proposer);
        break;
    }
    }
}

void TableEngine::ProposeBuleChange(bool adding, int amount)
{
    const int me = g_.session.MySeat;
    if (me >= 1 && me <= 3 && !g_.session.IsSpectating)
        TakeBuleProposal(me, adding, amount);
}

bool TableEngine::OwnBuleProposalPending() const
{
    const int me = g_.session.MySeat;
    return me >= 1 && me <= 3 && BuleProposals[me].pending;
}

void TableEngine::ForgetBuleProposals()
{
    for (BuleProposal& p : BuleProposals)
        p = BuleProposal{};
    for (bool adding : {true, false})
        WithdrawQuestion(questionFor(adding));
    BuleQuestions.clear();
}

void TableEngine::TakeBuleProposal(int proposer, bool adding, int amount)
{
    // A seat has one proposal at a time; a second one from it replaces the
    // first.
    if (BuleProposals[proposer].pending)
        SettleBuleProposal(proposer);
    BuleProposal& p = BuleProposals[proposer];
    p = BuleProposal{};
    p.pending = true;
    p.adding = adding;
    p.ProposedBuleChange = amount;
    p.arrival = ++BuleProposalsSeen;
    if (g_.session.IsSpectating || proposer == g_.session.MySeat)
        return;  // a spectator sees the line only; the proposer is not asked
    BuleQuestions.append(proposer);
    AskBuleQuestions();
}

int TableEngine::BuleProposalAnswered(const QString& payload, int answerer, bool adding) const
{
    auto answers = [&](int proposer) {
        const BuleProposal& p = BuleProposals[proposer];
        return proposer != answerer && p.pending && p.adding == adding;
    };
    // The answer names its proposal's seat after its own.
    if (payload.size() >= 3) {
        const int named = SeatOf(Mid(payload, 3, 1));
        return named != 0 && answers(named) ? named : 0;
    }
    // An answer without it is taken for the oldest proposal it can answer.
    int found = 0;
    for (int s = 1; s <= 3; ++s)
        if (answers(s) && (found == 0 || BuleProposals[s].arrival < BuleProposals[found].arrival))
            found = s;
    return found;
}

void TableEngine::CountBuleAgreement(int proposer, int seat)
{
    BuleProposal& p = BuleProposals[proposer];
    if (!p.pending || seat == proposer)
        return;
    if (!CountAgreement(p.BuleProposalAgreements, p.agreeSeats, seat))
        return;
    if (p.BuleProposalAgreements == 2)
        ApplyBuleChange(proposer);
}

void TableEngine::ApplyBuleChange(int proposer)
{
    const BuleProposal p = BuleProposals[proposer];
    SettleBuleProposal(proposer);
    AdjustAllBule(p.adding ? p.ProposedBuleChange : -p.ProposedBuleChange);
    DrawScoreSheet();
    view_->AddTableChatLine((p.adding ? QStringLiteral("Broj bula je povećan za ")
                                      : QStringLiteral("Broj bula je smanjen za "))
                                + SignedText(qint64(p.ProposedBuleChange)),
                            true);
    if (g_.session.MySeat == 1) {
        const int game = ValInt(g_.session.CurrentGameId);
        sink_->SaljiS(QString(Chr(1)) + QStringLiteral("S") + QStringLiteral("%1").arg(game, 6, 10, QLatin1Char('0'))
                      + (p.adding ? QStringLiteral("0") : QStringLiteral("1")) + QString::number(p.ProposedBuleChange));
    }
}

void TableEngine::SettleBuleProposal(int proposer)
{
    BuleProposal& p = BuleProposals[proposer];
    p.pending = false;
    p.BuleProposalAgreements = 0;
    p.agreeSeats = 0;
    if (BuleQuestions.removeAll(proposer) == 0)
        return;
    // Its question goes; one for another proposal of the same kind comes
    // back as a question of its own.
    WithdrawQuestion(questionFor(p.adding));
    AskBuleQuestions();
}

int TableEngine::BuleQuestionFor(bool adding) const
{
    for (int proposer : BuleQuestions)
        if (BuleProposals[proposer].adding == adding)
            return proposer;
    return 0;
}

void TableEngine::AskBuleQuestions()
{
    for (bool adding : {true, false}) {
        if (BuleQuestionFor(adding) == 0)
            continue;
        const QString q = questionFor(adding);
        if (!(PKrajP.Visible && Frame1.Caption == q))
            AskQuestion(q);
    }
}

void TableEngine::AnswerBuleQuestion(bool adding, bool yes)
{
    const int proposer = BuleQuestionFor(adding);
    if (proposer == 0)
        return;  // the proposal was settled meanwhile
    BuleQuestions.removeOne(proposer);
    const int me = g_.session.MySeat;
    const int step = yes ? (adding ? Agree : AgreeRemove) : (adding ? Refuse : RefuseRemove);
    sink_->Salji(QString(Chr(relay::BuleChange)) + Chr(step) + seatDigit(me) + seatDigit(proposer));
    if (yes)
        CountBuleAgreement(proposer, me);
    else
        SettleBuleProposal(proposer);
}

}  // namespace kv
