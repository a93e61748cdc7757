// Every hand after a game's first: the dealer's client deals it once all
// three players have confirmed the last one, and every client clears the
// table for it first.
#include "engine/TableEngine.h"

#include "engine/NumberText.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "protocol/MessageSink.h"

#include <cstdlib>

namespace kv {

namespace {
// The tips shown at the start of hands 2 to 9.
const char* const kTips[10] = {
    nullptr,
    nullptr,
    "dugme 'F4' podsetnik (ko je dokle stigao kod licitacije, ko igra...)",
    "dugme 'F5' vaši odneti štihovi",
    "dugme 'F8' prikaz odigranih igri",
    "dugme '<-' vraćanje poteza kada pritisnete pogrešno dugme ili kartu",
    "probajte desni klik na svoje ime i imena druga 2 igrača...",
    "probajte desni klik na  prozor za čat",
    "probajte desni klik na  prozor za kucanje poruka",
    "pogledajte menije 'Preferans' i 'Opcije'",
};

QString fourDigits(int v) { return QString::number(v).rightJustified(4, QLatin1Char('0')); }
}  // namespace

// Clears the table first because the reset also moves DealerSeat on by one, and the play order and
// the underlined name must follow the new dealer. If ShuffleDeck fails, nothing is sent and no
// phase runs, but the table is already cleared and Phase is already 1.
void TableEngine::DealNextHand()
{
    ResetTableForNewHand();
    PlayOrder = PlayOrderFor(DealerSeat);
    Phase = 1;
    Status.Caption = GetStatusText(7);
    for (int seat = 1; seat <= 3; ++seat)
        Igrac1[seat].FontUnderline = seat == DealerSeat;
    if (!ShuffleDeck())
        return;
    // The deck goes to the other clients, scrambled and prefixed with the NextDeal code, before
    // this client runs its own phase.
    sink_->Salji(QString(Chr(relay::NextDeal)) + ScrambleText(DealtDeck));
    RunPhase();
}

void TableEngine::ResetTableForNewHand()
{
    frmMenu.mnPreuzmiPad.Enabled = false;
    DiscardedCards.clear();
    // Rotates 1→2→3→1; any other value, such as 0, becomes 1.
    DealerSeat = DealerSeat == 1 ? 2 : DealerSeat == 2 ? 3 : 1;
    for (int i = 1; i <= 15; ++i)
        HandState[i] = 0;
    HandScored = false;
    TalonShowMode = 0;
    // The twelve P controls are reset. The first three indices also clear the two per-seat trick
    // stores, which are indexed 1 to 3.
    for (int i = 1; i <= 12; ++i) {
        P[i].Top = HandCardTop;
        P[i].Visible = false;
        P[i].Face = -1;
        P[i].Active = true;
        if (i <= 3) {
            TrickCards[i].clear();
            TrickCardBySeat[i].clear();
        }
    }
    if (Frame2.Visible)
        Frame2.Visible = false;
    imgTalon[0].Picture = -1;
    imgTalon[1].Picture = -1;
    frmMenu.mnIstorija.Enabled = false;
    frmMenu.mnPredajRuku.Enabled = false;
    lblF[0].Enabled = false;
    lblF[0].FontBold = false;
    PicF[0].Enabled = false;
    frmMenu.Meni1.Enabled = false;
    lblF[1].Enabled = false;
    lblF[1].FontBold = false;
    PicF[1].Enabled = false;
    ClearHandCardGrids();

    for (int i = 0; i <= 5; ++i)
        Izvestaj[i].Caption.clear();
    Izvestaj[6].Caption = QStringLiteral("0");
    const auto& s = g_.session;
    // DigitAt gives 0 for a seat outside RefeMarks, so such a seat never sees the refe note.
    if (!s.IsSpectating && DigitAt(g_.table.RefeMarks, s.MySeat) > 0)
        Izvestaj[0].Caption = QStringLiteral("Na refi ste!");
    if (Odneto.Visible) {
        Odneto.Visible = false;
        frmMenu.Meni1.Checked = false;
    }
    // Odneto row r pairs with TrickRecords[r + 1], so records 1 to 10 are reset.
    for (int row = 0; row <= 9; ++row) {
        Odneto.cell(row, 0).Text.clear();
        for (int col = 1; col <= 3; ++col)
            Odneto.cell(row, col).Picture = -1;
        AssignJoined(TrickRecords[row + 1], {u"ccccc"});  // in its own buffer: written on every trick
    }
    FallTakenOver = QStringLiteral("0");
    SelfPenaltyProposed = false;  // an unanswered proposal ends with its hand
    for (int i = 1; i <= 3; ++i) {
        FinalCalls[i].clear();
        SeatHandResults[i].clear();
    }
    if (!Picture1.Visible && !s.IsSpectating)
        Picture1.Visible = true;

    // Only a playing seat 1 reports the score. SendScoreReport then drops a report that has not
    // changed.
    if (s.MySeat == 1 && !s.IsSpectating)
        SendScoreReport();
    const int hand = g_.table.HandNumber;
    // Entries 0 and 1 of kTips are null, so this 2 to 9 range check is what keeps a null out of
    // fromUtf8.
    if (TipsEnabled && hand >= 2 && hand <= 9)
        view_->AddTableChatLine(QStringLiteral("Server: ") + QString::fromUtf8(kTips[hand]), false);
}

// The report is the absolute bule sum as four digits, then the three seat results, then HandValue
// as four digits. For bule 12, -30 and 5, the sum is -13, which becomes "0013" before
// PackDigitPairs.
void TableEngine::SendScoreReport()
{
    const auto& bule = g_.table.SeatBule;
    const QString report = PackDigitPairs(fourDigits(std::abs(bule[1] + bule[2] + bule[3])))
        + EncodeInt16(SeatResults[1]) + EncodeInt16(SeatResults[2]) + EncodeInt16(SeatResults[3])
        + PackDigitPairs(fourDigits(HandValue));
    // An unchanged score is not reported again.
    if (report == LastScoreReport)
        return;
    sink_->SaljiS(QStringLiteral("B") + report);
    // The stored text changes only after a send, so the next identical report is skipped.
    LastScoreReport = report;
}

}  // namespace kv
