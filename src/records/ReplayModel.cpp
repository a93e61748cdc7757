/*
 * Draws one recorded hand of the table's game into the previous-hands frame and saves each
 * finished hand through kept_, a KeptHands store keyed by the game file path. SaveHandRecord
 * advances HandNumber (unless rewriting), enables the F8 controls, saves the record and refreshes
 * the notice lines. PrikaziPrethodneRuke reads hand n back, clears the frame, draws the calls,
 * report, fall mark, cards and totals in that order, then refreshes the complaint key.
 * updateComplaintKey compares lblRuka[0] with HandNumber, so the click handlers set that caption
 * before drawing. The frame's state lives in the public fields, which controls() lists by widget
 * name.
 */
#include "records/ReplayModel.h"

#include "engine/GameFileName.h"
#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "protocol/CallCodes.h"
#include "protocol/Codecs.h"
#include "protocol/ReportCompression.h"
#include "records/HandRecordFile.h"
#include "records/ReplayCells.h"
#include "state/ControlList.h"
#include "state/Globals.h"

#include <QDir>
#include <QFileInfo>

namespace kv {

ReplayModel::ReplayModel(Globals& g, TableEngine& table) : g_(g), t_(table)
{
    // Column 0 of Grid5 holds the trick numbers " 1." to " 10."; clearHandContents empties only
    // columns 1 to 4, so these are written once here.
    for (int j = 1; j <= 10; ++j)
        Grid5.cell(j, 0).Text = QStringLiteral(" %1.").arg(j);
    // lblIzvestaj[6] carries the fall mark for markFallMove and is never shown.
    lblIzvestaj[6].Visible = false;
    // The complaint key shows only when a drawn hand offers it.
    t_.PicF[3].Visible = false;
}

QString ReplayModel::GameFilePath() const
{
    // Saving, reading and counting kept hands all use this path as their key, so a hand saved and
    // a hand read for the same game meet only if the path is built the same way.
    return QDir(HandRecordFolder(g_.window.DataFolder)).filePath(FileSafeName(t_.ReviewFileName));
}

void ReplayModel::SaveHandRecord(bool rewrite)
{
    // Returning before the counter moves means spectators and empty deals never advance
    // HandNumber.
    if (g_.session.IsSpectating || t_.DealRecord.isEmpty())
        return;
    int& hands = g_.table.HandNumber;
    // A rewrite saves under the current number again instead of taking a new one.
    if (!rewrite)
        ++hands;
    lblRuka[1].Caption = QStringLiteral("(%1)").arg(hands);
    // Only the first saved hand enters this block; after that the menu item is already enabled.
    if (!t_.frmMenu.mnPrethodneRuke.Enabled) {
        t_.frmMenu.mnPrethodneRuke.Enabled = true;
        t_.lblF[2].Enabled = true;
        t_.lblF[2].FontBold = true;
        t_.PicF[2].Enabled = true;
    }
    // The counter and caption have already advanced, so a table without a file name or data folder
    // still counts the hand.
    if (t_.ReviewFileName.isEmpty() || g_.window.DataFolder.isEmpty())
        return;
    // The hand counts whatever the disk does: the number goes to the server
    // in the game's record and comes back on a resume.
    kept_.Save(GameFilePath(), hands, BuildHandRecord(t_, g_));
    tellKeptHands();
}

void ReplayModel::tellKeptHands()
{
    const QString path = GameFilePath();
    t_.Notice.SetLine(RecordNotice::KeptHands, KeptHandsText(kept_.Kept(path), QString(), true));
    // The lost-hands line is set only when this list is non-empty; otherwise the notice keeps
    // whatever it showed.
    const QList<int> lost = kept_.TakeNewlyLost(path);
    if (!lost.isEmpty())
        t_.Notice.SetLine(RecordNotice::LostHands, LostHandsText(lost));
}

void ReplayModel::GameLeft()
{
    // Writing runs before the early return, so kept hands are tried even when the table names no
    // file.
    kept_.WriteAll();
    if (t_.ReviewFileName.isEmpty() || g_.window.DataFolder.isEmpty())
        return;
    const QList<int> kept = kept_.Kept(GameFilePath());
    if (!kept.isEmpty())
        t_.view().AddLobbyChatLine(KeptHandsText(kept, GameNumberOf(t_.ReviewFileName), true), 2, false, true, 10, 1);
}

QStringList ReplayModel::KeptHandsLines() const
{
    QStringList lines;
    // Each game that still has kept hands yields one line, numbered from the file name part of its
    // path.
    for (const QString& path : kept_.GamesWithKeptHands())
        lines.append(KeptHandsText(kept_.Kept(path), GameNumberOf(QFileInfo(path).fileName()), false));
    return lines;
}

void ReplayModel::WriteKeptHands() { kept_.WriteAll(); }

// Empties the hand's cells but keeps the trick numbers in Grid5 column 0 and the seat names. It
// also clears lblIzvestaj[6], so one hand's fall mark cannot carry into the next.
void ReplayModel::clearHandContents()
{
    Grid6.Clear();
    for (int row = 1; row <= 10; ++row) {
        for (int c = 1; c <= 4; ++c)
            Grid5.cell(row, c) = ReplayCell{};
    }
    for (int c = 1; c <= 4; ++c)
        Grid5.cell(0, c).Text.clear();
    for (LabelState& l : lblIzvestaj)
        l.Caption.clear();
    for (int s = 1; s <= 3; ++s) {
        t_.Igrac3[s].FontUnderline = false;
        LicDo[s].Caption.clear();
        OdnRuke[s].Caption.clear();
        Grid4[s].Clear();
        GridR1[s].Clear();
    }
}

void ReplayModel::PrikaziPrethodneRuke(int n)
{
    // 1
    if (t_.ReviewFileName.isEmpty() || g_.session.IsSpectating)
        return;
    // 2
    const QString path = GameFilePath();
    // An empty result means the hand could not be read; it decides the complaint data, the
    // lost-hand notice and whether anything is drawn.
    const std::optional<HandRecord> read = kept_.Read(path, n);
    const int hands = g_.table.HandNumber;
    // 3
    if (read && n == hands) {
        ComplaintHandNumber = hands;
        ComplaintHandRecord = ComplaintHandText(*read, g_.session.CurrentGameId, hands);
    } else {
        ComplaintHandNumber = 0;
    }
    // 4, 7: a hand that cannot be read leaves the view empty.
    clearHandContents();
    const auto& names = g_.table.PlayerNames;
    const QString& rotation = t_.SeatRotation;
    // 5, 6
    for (int c = 1; c <= 3; ++c) {
        // Character c-1 of SeatRotation is the seat shown in view column c. With "312", column 1
        // shows seat 3, column 2 seat 1 and column 3 seat 2. A short or non-digit rotation leaves
        // that header empty.
        const int s = c <= rotation.size() ? seatDigit(rotation[c - 1]) : 0;
        if (s)
            Grid5.cell(0, c).Text = names[s];
        // Resetting the names on every draw keeps markFallMove's appended text from piling up over
        // repeated draws.
        t_.Igrac3[c].Caption = names[c];
    }
    Grid5.cell(0, 4).Text = QStringLiteral("Nosi");
    // The "not saved" lines appear only for an unread hand within the game's count that the store
    // reports as not kept.
    if (!read && n <= hands && kept_.NotKept(path, n)) {
        // A hand lost with an earlier run: its place says so.
        lblIzvestaj[0].Caption = QStringLiteral("Ova ruka nije sačuvana.");
        lblIzvestaj[1].Caption = QStringLiteral("Program je zatvoren pre");
        lblIzvestaj[2].Caption = QStringLiteral("nego što je upisana.");
    }
    if (read) {
        const HandRecord& r = *read;
        // 8, 9
        drawCallsAndResults(r.Dealer, UnpackDigitPairs(r.CallCodes), UnpackDigitPairs(r.Results));
        // 10
        drawReport(r.Report);
        // 11
        markFallMove(ValInt(lblIzvestaj[6].Caption));
        // 12 to 14
        drawCards(r.Deal, r.Discard, r.Tricks, g_.settings.CardSortOrder == 0);
        // 15: the totals of seats 3, 1, 2, three each.
        const int seatOfGroup[3] = {3, 1, 2};
        // Scores holds nine three-character fields. Fields 1 to 3 go to seat 3, 4 to 6 to seat 1
        // and 7 to 9 to seat 2. For example, j=5 reads characters 12 to 14 into seat 1's column 1.
        for (int j = 1; j <= 9; ++j)
            GridR1[seatOfGroup[(j - 1) / 3]].cell(0, (j - 1) % 3).Text = DecodeInt16(r.Scores.mid(3 * j - 3, 3));
    }
    // 16
    t_.Frame3.Visible = true;
    // 17
    updateComplaintKey();
}

void ReplayModel::markFallMove(int mark)
{
    // The mark is the seat that took the fall over, or the seat plus 2 that
    // penalised himself. "3" is both seat 3's take-over and seat 1's
    // self-penalty: a seat penalises himself only in a hand nobody fell in,
    // and a fall is taken over only in a hand somebody fell in, so the
    // hand's outcome line tells them apart.
    int seat = 0;
    // Mark 1 or 2 is a take-over by seat 1 or 2, mark 4 or 5 a self-penalty by seat 2 or 3, and
    // mark 3 depends on the outcome line. Any other value appends nothing.
    bool penalty = false;
    if (mark == 3) {
        penalty = lblIzvestaj[5].Caption == QStringLiteral("Svi su prošli");
        seat = penalty ? 1 : 3;
    } else if (mark >= 1 && mark <= 5) {
        penalty = mark > 3;
        seat = penalty ? mark - 2 : mark;
    }
    if (seat)
        t_.Igrac3[seat].Caption += penalty ? QStringLiteral(" je kaznio sebe") : QStringLiteral(" preuzima pad");
}

void ReplayModel::drawCallsAndResults(const QString& dealer, const QString& callDigits, const QString& resultDigits)
{
    const CallCodeContext ctx{&t_.sink(), g_.session.MySeat, g_.session.CurrentGameId, g_.settings.CardSetOffset};
    // An empty or non-digit dealer leaves every name without an underline.
    const int dealerSeat = dealer.isEmpty() ? 0 : seatDigit(dealer[0]);
    for (int s = 1; s <= 3; ++s) {
        t_.Igrac3[s].FontUnderline = s == dealerSeat;
        // Each seat takes its own two-character slice: seat 2 reads characters 2 and 3 of both the
        // calls and the results.
        LicDo[s].Caption = DecodeBidDigits(callDigits.mid(2 * s - 2, 2), ctx);
        OdnRuke[s].Caption = QString::number(ValInt(resultDigits.mid(2 * s - 2, 2)));
    }
}

void ReplayModel::drawReport(const QString& compressed)
{
    const auto& names = g_.table.PlayerNames;
    const QStringList pieces =
        ExpandReportText(compressed, SeatNames{names[1], names[2], names[3]}, g_.settings.CardSetOffset)
            .split(ListSeparator());
    // Pieces beyond the seventh are ignored, and labels with no piece stay as clearHandContents
    // left them. Piece 6 lands in the hidden fall mark.
    for (int i = 0; i <= 6 && i < pieces.size(); ++i)
        lblIzvestaj[i].Caption = pieces[i];
}

void ReplayModel::drawCards(const QString& dealText, const QString& discardText, const QString& tricksText,
                            bool dealtOrder)
{
    // Read within the fields' widths: what is missing is no card.
    const QString deal = padRight(dealText, HandRecord::kDeal);
    // The fixed indexes below, up to deal[31], discard[1] and rec[4], stay in range only because
    // of this padding.
    const QString discard = padRight(discardText, HandRecord::kDiscard);
    const QString tricks = padRight(tricksText, HandRecord::kTricks);
    const auto& names = g_.table.PlayerNames;
    const QString& rotation = t_.SeatRotation;
    // The talon, and the discard unless there was none.
    Grid6.cell(0, 0).Picture = cardCell(deal[30]);
    Grid6.cell(0, 1).Picture = cardCell(deal[31]);
    if (discard[0] != QLatin1Char('c')) {
        Grid6.cell(1, 0).Picture = cardCell(discard[0]);
        Grid6.cell(1, 1).Picture = cardCell(discard[1]);
    }
    // The hands: played cards (code + 40) look as they did in the hand.
    for (int i = 1; i <= 10; ++i) {
        // In dealt order, card i goes to column i-1; otherwise the order is reversed, so card 1
        // lands in column 9.
        const int col = dealtOrder ? i - 1 : 10 - i;
        for (int s = 1; s <= 3; ++s) {
            const int code = Asc(deal[10 * (s - 1) + i - 1]);
            // Any code above 83 is treated as played, and the offset is removed to draw the card
            // itself.
            Grid4[s].cell(0, col).Picture = cardCell(Chr(code > 83 ? code - kPlayedOffset : code));
        }
    }
    // The tricks, seats in view order.
    for (int t = 1; t <= 10; ++t) {
        // Each trick takes five characters: the leader's seat, then the cards of seats 1, 2 and 3,
        // then the winner's seat. Trick 3 reads characters 10 to 14.
        const QString rec = tricks.mid(5 * t - 5, 5);
        for (int c = 1; c <= 3; ++c) {
            const int s = c <= rotation.size() ? seatDigit(rotation[c - 1]) : 0;
            if (!s)
                continue;
            ReplayCell& cell = Grid5.cell(t, c);
            const QChar card = rec[s];
            if (card != QLatin1Char('c')) {
                // The leader's card is drawn on white and the others on green. A 'c' leaves the
                // cell as cleared.
                cell.BackColor = seatDigit(rec[0]) == s ? kReplayWhite : kReplayGreen;
                cell.Picture = cardCell(card);
            }
        }
        const int winner = seatDigit(rec[4]);
        Grid5.cell(t, 4).Text = winner ? names[winner] : QString();
    }
}

void ReplayModel::updateComplaintKey()
{
    // A last hand lost with an earlier run has no record to complain of.
    t_.PicF[3].Visible = lblRuka[0].Caption == QString::number(g_.table.HandNumber) && ComplaintHandNumber > 0
                         && g_.session.ReviewMode == 0
                         && g_.table.FriendsGame == QLatin1String("0") && t_.HandState[6] == 4
                         && t_.FallTakenOver == QLatin1String("0");
}

void ReplayModel::ClearReplayView()
{
    // Unlike clearHandContents, this also empties the names and lblRuka[0]. With that caption
    // empty, cmdRuka_Click steps nowhere until a hand is shown.
    Frame3Caption.clear();
    clearHandContents();
    for (int s = 1; s <= 3; ++s)
        t_.Igrac3[s].Caption.clear();
    lblRuka[0].Caption.clear();
    lblRuka[1].Caption.clear();
}

void ReplayModel::mnPrethodneRuke_Click()
{
    // The click toggles the frame: hiding it needs no redraw.
    if (t_.Frame3.Visible) {
        t_.Frame3.Visible = false;
        t_.frmMenu.mnPrethodneRuke.Checked = false;
        return;
    }
    t_.frmMenu.mnPrethodneRuke.Checked = true;
    const int hands = g_.table.HandNumber;
    Frame3Caption = QStringLiteral("Ruka broj: %1").arg(hands);
    // This is set before drawing, because the complaint key check inside PrikaziPrethodneRuke
    // compares it with HandNumber.
    lblRuka[0].Caption = QString::number(hands);
    lblRuka[1].Caption = QStringLiteral("(%1)").arg(hands);
    PrikaziPrethodneRuke(hands);
}

void ReplayModel::cmdRuka_Click(int index, bool reviewGameOpen)
{
    const bool live = g_.session.ReviewMode == 0;
    const auto focusChat = [&] {
        if (live && t_.Text1.Enabled)
            t_.view().FocusChatInput();
    };
    if (lblRuka[0].Caption.isEmpty() || (!live && !reviewGameOpen)) {
        focusChat();
        return;
    }
    const int hands = g_.table.HandNumber;
    int n = ValInt(lblRuka[0].Caption);
    // Stepping wraps around. With 8 hands, "<" from hand 1 goes to 8 and ">" from hand 8 goes to
    // 1.
    if (index == 0)
        n = n > 1 ? n - 1 : hands;
    else
        n = n < hands ? n + 1 : 1;
    lblRuka[0].Caption = QString::number(n);
    PrikaziPrethodneRuke(n);
    updateComplaintKey();
    Frame3Caption = QStringLiteral("Ruka broj: ") + lblRuka[0].Caption;
    focusChat();
}

ControlList ReplayModel::controls()
{
    ControlList l;
    // lblIzvestaj is bound only for 0 to 5; entry 6 is listed as state with no widget.
    l.drawn(QStringLiteral("Frame3.Caption"), Frame3Caption)
        .drawn(QStringLiteral("Grid5"), Grid5)
        .drawn(QStringLiteral("Grid6"), Grid6)
        .drawn(QStringLiteral("Grid4"), Grid4, 1, 3)
        .drawn(QStringLiteral("GridR1"), GridR1, 1, 3)
        .drawn(QStringLiteral("LicDo"), LicDo, 1, 3)
        .drawn(QStringLiteral("OdnRuke"), OdnRuke, 1, 3)
        .drawn(QStringLiteral("lblIzvestaj"), lblIzvestaj, 0, 5)
        .stateOnly(QStringLiteral("lblIzvestaj(6)"), lblIzvestaj[6],
                   QStringLiteral("the hidden fall mark: the seat that took over the fall or punished itself, "
                                  "which the names already tell"))
        .drawn(QStringLiteral("lblRuka"), lblRuka, 0, 1);
    return l;
}

}  // namespace kv
