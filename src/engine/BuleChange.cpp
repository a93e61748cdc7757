// Proposals to add bule to every player or to remove bule from every player
// ("#"), their answers, and the panel's questions for them.
//
// Each proposal is settled by the answers of the two seats that did not make
// it: two agreements apply it, one refusal ends it. An answer names its
// proposal after the answering seat: by the proposer's seat and by the
// proposer's ordinal, the count of that seat's proposals since the game began
// (mod 10). Every client counts each seat's proposals alike, because each
// seat's messages reach every client in the order sent; so two proposals that
// cross, or a seat's new proposal after a refusal while an answer to its old
// one is still on its way, are told apart the same way everywhere, and every
// client applies the same changes. Bule changes only rewrite the sheet's
// heading and totals, so the order in which two agreed changes are applied
// leaves the same sheet.
//
// A peer that answers without the ordinal (with the answering seat only, or
// with the proposer's seat too) is understood only where it cannot be taken
// for another proposal; such an answer otherwise settles nothing and is
// reported as a relay that does not fit.
//
// A spectator sees the proposals made after he was let in. An answer to one
// made before never showed him its amount, and the players may apply it: he
// watches the table again and takes their bule from the next summary.
#include "engine/TableEngine.h"

#include "engine/NumberText.h"
#include "engine/Questions.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"

namespace kv {

namespace {

enum BuleStep { Propose = 1, Agree = 2, Refuse = 3, ProposeRemove = 10, AgreeRemove = 12, RefuseRemove = 13 };

QString questionFor(bool adding) { return adding ? QStringLiteral("Slažem se:  ") : QStringLiteral("Slažem se:   "); }

QString seatDigit(int seat) { return QString::number(seat); }

// The ordinal digit of an answer's fourth character; -1 when there is none.
int ordinalOf(const QString& payload)
{
    const QString c = Mid(payload, 4, 1);
    return c.size() == 1 && c[0] >= QLatin1Char('0') && c[0] <= QLatin1Char('9') ? c[0].unicode() - '0' : -1;
}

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
    const bool adding = step < ProposeRemove;

    if (step == Propose || step == ProposeRemove) {
        view_->PlaySoundFile(QStringLiteral("s3.wav"));
        // The user's own proposal never comes back from the server.
        if (IsOwnSeat(seat))
            return;
        TakeBuleProposal(seat, adding, payload.mid(2));
        return;
    }

    // An answer says something only about the open proposal it names: one
    // to a proposal settled meanwhile, or made before a spectator came, is
    // left out, line and all, so that it is not read as an answer to another.
    const int proposer = BuleProposalAnswered(payload, seat, adding);
    if (proposer == kBuleAnswerMissed) {
        // The players may apply it by an amount he never saw: the summary
        // after the hand holds their bule.
        WaitForTheMissedHand();
        return;
    }
    if (proposer == kBuleAnswerRejected) {
        RejectRelay(Chr(relay::BuleChange), "proposal");
        return;
    }
    if (proposer == kBuleAnswerIgnored)
        return;
    view_->PlaySoundFile(QStringLiteral("s3.wav"));
    const QString& name = g_.table.PlayerNames[seat];
    const bool yes = step == Agree || step == AgreeRemove;
    if (yes)
        view_->AddTableChatLine(name
                                    + (adding ? QStringLiteral(" se slaže sa dodavanjem bula!")
                                              : QStringLiteral(" se slaže sa skidanjem bula!")),
                                false);
    else
        view_->AddTableChatLine(name
                                    + (adding ? QStringLiteral(" se NE slaže sa dodavanjem bula!")
                                              : QStringLiteral(" se NE slaže sa skidanjem bula!")),
                                false);
    // The own answer is counted where it is given.
    if (IsOwnSeat(seat))
        return;
    if (yes)
        CountBuleAgreement(proposer, seat);
    else
        SettleBuleProposal(proposer);
}

void TableEngine::ProposeBuleChange(bool adding, int amount)
{
    const int me = g_.session.MySeat;
    if (me >= 1 && me <= 3 && !g_.session.IsSpectating)
        TakeBuleProposal(me, adding, QString::number(amount));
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
    // The counts begin again with the game's start (a spectator's with its
    // entry, not knowing how many came before).
    BuleProposalOrdinal.fill(0);
    BuleOrdinalKnown.fill(false);
}

void TableEngine::WriteBuleProposalLine(int proposer)
{
    const BuleProposal& p = BuleProposals[proposer];
    view_->AddTableChatLine(QStringLiteral("Igrač ") + Igrac1[proposer].Caption
                                + (p.adding ? QStringLiteral(" želi da se igračima DODA po ")
                                            : QStringLiteral(" želi da se igračima ODUZME po "))
                                + p.amountText + QStringLiteral(" bula!"),
                            true);
}

void TableEngine::TakeBuleProposal(int proposer, bool adding, const QString& amount)
{
    // A seat has one proposal at a time; a second one from it replaces the
    // first.
    if (BuleProposals[proposer].pending)
        SettleBuleProposal(proposer);
    BuleProposal& p = BuleProposals[proposer];
    p = BuleProposal{};
    p.pending = true;
    p.adding = adding;
    p.ProposedBuleChange = ValInt(amount);
    p.amountText = amount;
    // A spectator numbers a seat's proposals once an answer has told it
    // where that seat's count stands; until then this one is unnumbered.
    BuleProposalOrdinal[proposer] = (BuleProposalOrdinal[proposer] + 1) % 10;
    const bool known = !g_.session.IsSpectating || BuleOrdinalKnown[proposer];
    p.ordinal = known ? BuleProposalOrdinal[proposer] : -1;
    if (proposer == g_.session.MySeat && !g_.session.IsSpectating)
        return;  // the proposer is not asked, and writes no line of his own
    WriteBuleProposalLine(proposer);
    if (g_.session.IsSpectating)
        return;  // a spectator sees the line only
    BuleQuestions.append(proposer);
    BuleLineJustWritten = proposer;
    AskBuleQuestions();
    BuleLineJustWritten = 0;
}

int TableEngine::BuleProposalAnswered(const QString& payload, int answerer, bool adding)
{
    auto answers = [&](int proposer) {
        const BuleProposal& p = BuleProposals[proposer];
        return proposer != answerer && p.pending && p.adding == adding;
    };
    // A peer that answers with its own seat only: understood while exactly
    // one proposal of another seat is open.
    if (payload.size() < 3) {
        int open = 0, found = 0;
        for (int s = 1; s <= 3; ++s)
            if (s != answerer && BuleProposals[s].pending) {
                ++open;
                found = s;
            }
        return open == 1 && answers(found) ? found : kBuleAnswerRejected;
    }
    const int named = SeatOf(Mid(payload, 3, 1));
    if (named == 0)
        return kBuleAnswerRejected;
    // A spectator sees every proposal made after he was let in. With none of
    // the named seat's open and its count not learnt, the answer is to one
    // made before: he never saw its amount.
    if (g_.session.IsSpectating && named != answerer && !BuleProposals[named].pending && !BuleOrdinalKnown[named])
        return kBuleAnswerMissed;
    const int ordinal = ordinalOf(payload);
    // Without the ordinal: understood while the named seat's proposal is open.
    if (ordinal < 0)
        return answers(named) ? named : kBuleAnswerRejected;
    if (!answers(named))
        return kBuleAnswerIgnored;
    BuleProposal& p = BuleProposals[named];
    if (p.ordinal < 0) {
        // A spectator's proposal made before it knew the seat's count: the
        // first answer to it tells the count, and the spectator counts on.
        p.ordinal = ordinal;
        BuleProposalOrdinal[named] = ordinal;
        BuleOrdinalKnown[named] = true;
    }
    return p.ordinal == ordinal ? named : kBuleAnswerIgnored;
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

void TableEngine::RepeatBuleProposalLine(const QString& caption)
{
    // Two open proposals can ask alike ("Slažem se:" differs by its trailing
    // blanks only); the line tells the member which one he answers.
    const Question q = RecogniseQuestion(caption, true);
    if (q != Question::AddBule && q != Question::RemoveBule)
        return;
    const int proposer = BuleQuestionFor(q == Question::AddBule);
    if (proposer != 0 && proposer != BuleLineJustWritten)
        WriteBuleProposalLine(proposer);
}

void TableEngine::AnswerBuleQuestion(bool adding, bool yes)
{
    const int proposer = BuleQuestionFor(adding);
    if (proposer == 0)
        return;  // the proposal was settled meanwhile
    BuleQuestions.removeOne(proposer);
    const int me = g_.session.MySeat;
    const int step = yes ? (adding ? Agree : AgreeRemove) : (adding ? Refuse : RefuseRemove);
    const int ordinal = BuleProposals[proposer].ordinal;
    sink_->Salji(QString(Chr(relay::BuleChange)) + Chr(step) + seatDigit(me) + seatDigit(proposer)
                 + (ordinal >= 0 ? QString::number(ordinal) : QString()));
    if (yes)
        CountBuleAgreement(proposer, me);
    else
        SettleBuleProposal(proposer);
}

}  // namespace kv
