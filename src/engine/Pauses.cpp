// Pause permission, the pause penalties relayed by the penalised player's
// own clock, and the penalty entered into the score sheet.
#include "engine/TableEngine.h"

#include "engine/NumberText.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"

namespace kv {

namespace {
constexpr int kTimeoutWaitMs = 3000;
// The lobby's server colour, bold, size 11, the personal pane.
constexpr int kServerColour = 2;
constexpr int kServerLineSize = 11;
constexpr int kPersonalPane = 1;
}  // namespace

void TableEngine::HandlePausePermissionRelay(const QString& payload)
{
    const int granter = SeatOf(Left(payload, 1));
    const int target = SeatOf(Right(payload, 1));
    if (granter == 0 || target == 0)
        return;
    bool& permitted = g_.table.PausePermitted[target];
    if (!permitted) {
        permitted = true;
        view_->AddTableChatLine(Igrac1[granter].Caption + QStringLiteral(" je dozvolio pauziranje igraču ")
                                    + Igrac1[target].Caption,
                                false);
        g_.table.PauseCurrent[target] = 0;
        Vreme[target].Visible = false;
    } else {
        permitted = false;
        view_->AddTableChatLine(Igrac1[granter].Caption + QStringLiteral(" je ukinuo dozvolu pauziranja igraču ")
                                    + Igrac1[target].Caption,
                                false);
    }
}

void TableEngine::HandlePauseTimeoutRelay(const QString& payload)
{
    const int seat = SeatOf(Left(payload, 1));
    if (seat == 0)
        return;
    const QString line = Igrac1[seat].Caption
        + QStringLiteral(" je pauzirao duže od 3 minuta, pa Server prekida partiju!!");
    view_->AddLobbyChatLine(QStringLiteral("Server: ") + line, kServerColour, false, true, kServerLineSize,
                            kPersonalPane);
    view_->AddTableChatLine(line, true);
    view_->Repaint();
    view_->PlaySoundFile(QStringLiteral("s3.wav"));
    CallButtonState[0] = seat;
    view_->Repaint();
    view_->Pause(kTimeoutWaitMs);
    if (!view_->IsTableWindowInView())
        return;
    if (!g_.session.IsSpectating) {
        sink_->SaljiS(QStringLiteral("A"));
        Form1uF9Igrac();
    } else {
        LeaveSpectatedTable();
    }
}

void TableEngine::HandlePausePenaltyRelay(const QString& payload)
{
    const int seat = SeatOf(Left(payload, 1));
    if (seat == 0)
        return;
    // The allowance in minutes is a tenth of the game's bule, not rounded.
    const double minutes = Val(Mid(g_.table.ScoreSheet, 18, 3)) / 10.0;
    view_->AddTableChatLine(QStringLiteral("Ukupno vreme pauziranja igrača ") + Igrac1[seat].Caption
                                + QStringLiteral(" je veće od") + SignedText(minutes)
                                + QStringLiteral(" minuta, pa ga je Server kaznio sa 10 bula!"),
                            true);
    view_->Repaint();
    view_->PlaySoundFile(QStringLiteral("s3.wav"));
    ApplyBulePenalty(seat, kPauseFirstPenalty);
    ++MoveCounter;
}

void TableEngine::HandlePauseMinutePenaltyRelay(const QString& payload)
{
    const int seat = SeatOf(Left(payload, 1));
    if (seat == 0)
        return;
    view_->AddTableChatLine(QStringLiteral("Novi minut prekoračenja ukupnog vremena igrača ") + Igrac1[seat].Caption
                                + QStringLiteral(" Server je kaznio sa 4 bule!"),
                            true);
    view_->Repaint();
    view_->PlaySoundFile(QStringLiteral("s3.wav"));
    ApplyBulePenalty(seat, kPauseMinutePenalty);
    ++MoveCounter;
}

void TableEngine::ApplyBulePenalty(int seat, int amount)
{
    if (seat < 1 || seat > 3)
        return;
    // The penalty is written as a hand the seat lost as declarer, with both
    // defenders passing and no supe. The scored hand's row values are kept
    // aside too, so that a fall taken over after a penalty still reads them.
    const int keptValue = HandValue;
    const bool keptRefe = UnderRefe;
    const int keptDeclarer = DeclarerSeat();
    const auto keptDefenderValues = ScoreRowDefenderValues;
    const auto keptFlags = ScoreRowSeatFlags;
    const int keptRowCount = ScoreRowCount;
    const int keptRowsWritten = ScoreRowsWritten;

    DeclarerSeat() = seat;
    UnderRefe = false;
    g_.table.SeatBule[seat] -= amount;
    ScoreRowDefenderValues[1] = 0;
    ScoreRowDefenderValues[2] = 0;
    ScoreRowSeatFlags[1] = true;
    ScoreRowSeatFlags[2] = true;
    ScoreRowSeatFlags[3] = false;
    HandValue = amount;
    WriteScoreRecord(0);
    DrawScoreSheet();

    HandValue = keptValue;
    UnderRefe = keptRefe;
    DeclarerSeat() = keptDeclarer;
    ScoreRowDefenderValues = keptDefenderValues;
    ScoreRowSeatFlags = keptFlags;
    ScoreRowCount = keptRowCount;
    ScoreRowsWritten = keptRowsWritten;
}

}  // namespace kv
