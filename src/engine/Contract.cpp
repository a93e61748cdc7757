// The contract: its announcement (phase 4), the defenders' follow answers
// (5, 6), the lone follower's call (7), kontra (10, 11), rekontra (12) and the
// further doublings subkontra and mortkontra (21, 22), which only a restored
// table state enters. The answers are the captions that the action buttons
// or the relay handler wrote into the seat call labels.
#include "engine/TableEngine.h"

#include "engine/NumberText.h"
#include "platform/Text.h"

namespace kv {

namespace {
// Before play starts the players see the last answer for this long.
constexpr int kAnswerPauseMs = 400;

// Gives the two defender seats as digits in answering order, starting after the declarer and
// wrapping round: declarer 2 gives "31" (seat 3, then seat 1). A seat outside 1..3 gives an empty
// order.
QString defenderOrderFor(int declarer)
{
    switch (declarer) {
    case 1: return QStringLiteral("23");
    case 2: return QStringLiteral("31");
    case 3: return QStringLiteral("12");
    default: return QString();
    }
}
}  // namespace

// Any seat outside 1..3 (such as 0) yields an empty name, so report lines built for it show only
// their fixed text.
QString TableEngine::SeatName(int seat) const
{
    return seat >= 1 && seat <= 3 ? Igrac1[seat].Caption : QString();
}

int TableEngine::Defender(int position) const { return DigitAt(DefenderOrder, position); }

// The counter advances whenever `advance` is set, even when the line was out of range and nothing
// was written.
void TableEngine::WriteReportLine(const QString& text, bool advance)
{
    const int line = ReportLine();
    if (line >= 0 && line < int(Izvestaj.size()))
        Izvestaj[line].Caption = text;
    if (advance)
        ++ReportLine();
}

void TableEngine::CheckUnderRefe()
{
    UnderRefe = DigitAt(g_.table.RefeMarks, DeclarerSeat()) > 0;
}

// Runs once the bidding has a declarer. It fixes ContractValue, writes the first two report lines,
// and asks the first defender whether he follows. In a Betl it skips that question.
void TableEngine::AnnounceContract()
{
    const int decl = DeclarerSeat();
    for (int s = 1; s <= 3; ++s) {
        P1[s].Visible = false;
        SeatHandMark[s] = 1;
        if (FinalCalls[s].isEmpty())
            FinalCalls[s] = QStringLiteral("Dalje");
    }

    // Captions may carry trailing blanks, and the comparisons below are exact.
    QString call = CallOf(decl);
    while (call.endsWith(QLatin1Char(' ')))
        call.chop(1);
    // Suit names of both decks map by suit index: suit 0 gives value 2 and suit 3 gives 5. Betl is
    // 6 and Sans is 7. A call that matches none leaves ContractValue as it was.
    for (int deck = 0; deck <= 1; ++deck)
        for (int suit = 0; suit <= 3; ++suit)
            if (call == SuitName(deck, suit))
                ContractValue() = suit + 2;
    if (call == QLatin1String("Betl"))
        ContractValue() = 6;
    else if (call == QLatin1String("Sans"))
        ContractValue() = 7;

    Izvestaj[0].Caption = QStringLiteral("Vodi: ") + SeatName(decl);
    Izvestaj[1].Caption = (BestGameCall() == 0 ? QStringLiteral("Igra se: ") : QStringLiteral("Igra se: igra "))
                          + CallOf(decl);
    ReportLine() = 2;
    CheckUnderRefe();
    if (UnderRefe)
        Izvestaj[1].Caption += QStringLiteral(" pod refeom!");
    for (int s = 1; s <= 3; ++s)
        LicDo1[s].Caption = FinalCalls[s];
    if (!g_.session.IsSpectating) {
        frmMenu.mnIstorija.Enabled = true;
        lblF[0].Enabled = true;
        lblF[0].FontBold = true;
        PicF[0].Enabled = true;
    }

    // The order must be set before the first Defender() call. The "_" captions mark both defenders
    // as not yet answered.
    DefenderOrder = defenderOrderFor(decl);
    SetCallCaption(Defender(1), QStringLiteral("_"));
    SetCallCaption(Defender(2), QStringLiteral("_"));
    SeatToAct = Defender(1);
    // For any contract but Betl, phase 5 (ProcessFirstFollow) takes the first defender's answer.
    if (ContractValue() != 6) {
        Status.Caption = GetStatusText(17);
        ShowCallButtons(7, 0, false);
        Phase = 5;
        return;
    }
    // In a Betl both defenders always follow.
    SetCallCaption(Defender(1), QStringLiteral("Pratim"));
    // Both captions now read "Pratim". The phase-6 step therefore finds both defenders following
    // and goes on to kontra without asking either.
    SetCallCaption(Defender(2), QStringLiteral("Pratim"));
    FollowState[1] = 1;
    Phase = 6;
}

void TableEngine::ProcessFirstFollow()
{
    // Stores 1 for "Pratim" and 0 for any other caption. The turn then passes to the second
    // defender.
    FollowState[1] = CallOf(SeatToAct) == QLatin1String("Pratim") ? 1 : 0;
    SeatToAct = Defender(2);
    Status.Caption = GetStatusText(17);
    ShowCallButtons(7, 0, false);
    for (int s = 1; s <= 3; ++s)
        SeatCallText[s] = Igrac[s].Caption;
    Phase = 6;
}

// Three outcomes. If neither defender follows, the hand ends at phase 18. If exactly one follows,
// that one is asked to call the other in (phase 7). If both follow, the first defender is asked
// about kontra (phase 10).
void TableEngine::ProcessSecondFollow()
{
    FollowState[2] = CallOf(SeatToAct) == QLatin1String("Pratim") ? 1 : 0;
    const bool first = FollowState[1] > 0, second = FollowState[2] > 0;
    if (!first && !second) {
        Phase = 18;  // the declarer wins without play
        return;
    }
    if (first != second) {
        // One follows alone and may call the other in.
        SeatToAct = Defender(second ? 2 : 1);
        Status.Caption = GetStatusText(18);
        ShowCallButtons(8, 0, false);
        Phase = 7;
        return;
    }
    WriteReportLine(QStringLiteral("Pošli: svi"));
    SeatToAct = Defender(1);
    Status.Caption = GetStatusText(19);
    ShowCallButtons(9, 0, false);
    Phase = 10;
}

// A "Zovem" from either defender sets the other's state to 2 (called in). Example: d1 follows with
// 1, d2 passed with 0, and d1 calls, so FollowState[2] becomes 2 and d1 is asked about kontra.
// Without a call the lone follower plays alone from phase 14.
void TableEngine::ProcessCallIn()
{
    const int d1 = Defender(1), d2 = Defender(2);
    if (CallOf(d1) == QLatin1String("Zovem")) {
        FollowState[2] = 2;
        WriteReportLine(SeatName(d1) + QStringLiteral(": zove"));
    } else if (CallOf(d2) == QLatin1String("Zovem")) {
        FollowState[1] = 2;
        WriteReportLine(SeatName(d2) + QStringLiteral(": zove"));
    }
    if (FollowState[1] > 0 && FollowState[2] > 0) {
        // The follower decides on kontra; the one called in is never asked.
        SeatToAct = FollowState[1] == 1 ? d1 : d2;
        Status.Caption = GetStatusText(19);
        ShowCallButtons(9, 0, false);
        Phase = 10;
        return;
    }
    WriteReportLine(QStringLiteral("Pošli: ") + SeatName(DeclarerSeat()) + QStringLiteral(", ")
                    + SeatName(FollowState[1] == 1 ? d1 : d2));
    Phase = 14;
    view_->Pause(kAnswerPauseMs);
}

// Whoever says kontra gets state 3 and the other defender gets 2. The declarer then answers at
// phase 12. If the second defender follows on his own and has not passed, he still gets his own
// kontra question (phase 11).
void TableEngine::ProcessKontra()
{
    const int d1 = Defender(1), d2 = Defender(2);
    auto kontraBy = [&](int seat, int position) {
        KontraSeat() = seat;
        WriteReportLine(SeatName(seat) + QStringLiteral(": kontra"));
        FollowState[position] = 3;
        FollowState[3 - position] = 2;
        SeatToAct = DeclarerSeat();
        Status.Caption = GetStatusText(20);
        ShowCallButtons(10, 0, false);
        Phase = 12;
    };
    if (CallOf(d1) == QLatin1String("Kontra")) {
        kontraBy(d1, 1);
    } else if (CallOf(d2) == QLatin1String("Kontra")) {
        kontraBy(d2, 2);
    } else if (CallOf(d2) != QLatin1String("Dalje") && FollowState[2] == 1) {
        // The second defender follows on his own and has not answered yet.
        SeatToAct = d2;
        Status.Caption = GetStatusText(19);
        ShowCallButtons(9, 0, false);
        Phase = 11;
    } else {
        Phase = 14;
        view_->Pause(kAnswerPauseMs);
    }
}

// Same transitions as kontraBy for the second defender, with status text 21 instead of 20.
void TableEngine::ProcessSecondKontra()
{
    const int d2 = Defender(2);
    if (CallOf(d2) == QLatin1String("Kontra")) {
        KontraSeat() = d2;
        WriteReportLine(SeatName(d2) + QStringLiteral(": kontra"));
        FollowState[2] = 3;
        FollowState[1] = 2;
        SeatToAct = DeclarerSeat();
        Status.Caption = GetStatusText(21);
        ShowCallButtons(10, 0, false);
        Phase = 12;
        return;
    }
    view_->Pause(kAnswerPauseMs);
    Phase = 14;
}

// A rekontra sets DoublingStep 1 and goes straight to play without the answer pause. Only a
// refusal pauses.
void TableEngine::ProcessRekontra()
{
    if (CallOf(DeclarerSeat()) == QLatin1String("Rekontra")) {
        DoublingStep() = 1;
        WriteReportLine(SeatName(DeclarerSeat()) + QStringLiteral(": rekontra"));
        Phase = 14;
        return;
    }
    view_->Pause(kAnswerPauseMs);
    Phase = 14;
}

// The seat that said kontra answers here. A subkontra (step 2) passes the mortkontra question to
// the declarer at phase 22.
void TableEngine::ProcessSubkontra()
{
    if (CallOf(KontraSeat()) == QLatin1String("Subkont.")) {
        DoublingStep() = 2;
        WriteReportLine(SeatName(KontraSeat()) + QStringLiteral(": subkontra"));
        SeatToAct = DeclarerSeat();
        Status.Caption = GetStatusText(23);
        ShowCallButtons(15, 0, false);
        Phase = 22;
        return;
    }
    view_->Pause(kAnswerPauseMs);
    Phase = 14;
}

void TableEngine::ProcessMortkontra()
{
    if (CallOf(DeclarerSeat()) == QLatin1String("Mortkont.")) {
        DoublingStep() = 4;
        // This is the last possible answer, so the report line is not advanced.
        WriteReportLine(SeatName(DeclarerSeat()) + QStringLiteral(": mortkontra"), false);
    }
    view_->Pause(kAnswerPauseMs);
    Phase = 14;
}

}  // namespace kv
