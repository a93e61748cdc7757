// The player's branch of the table restore: counters, refe and score sheet,
// then the hand section, down to the cards on the table.
#include "engine/GameFileName.h"
#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"
#include "protocol/CallCodes.h"
#include "protocol/Codecs.h"
#include "protocol/ReportCompression.h"
#include "table/GameRecord.h"
#include "table/SnapshotRestoreSteps.h"

namespace kv {

namespace {

int num(const QString& s) { return ValInt(s); }

// "c" marks an empty card slot and is returned as an empty string.
QString noC(const QString& s) { return s == QLatin1String("c") ? QString() : s; }

// The place a trick card of `seat` rests at, as card play puts it.
void PlaceTrickCard(TableEngine& t, int seat)
{
    // The seat's screen position is its place in SeatRotation, defaulting to 2. Screen 1 maps to
    // place 3, 3 to 2, and 2 to 1. For example, with "312", seat 1 is on screen 2 and goes to
    // place 1.
    int screen = 2;
    for (int i = 1; i <= 3; ++i)
        if (Mid(t.SeatRotation, i, 1) == QString::number(seat))
            screen = i;
    const int place = screen == 1 ? 3 : screen == 3 ? 2 : 1;
    t.P1[seat].Left = t.TrickCardLeft[place];
    t.P1[seat].Top = t.TrickCardTop[place];
}

void RestoreTakenTricks(TableEngine& t, const QString& h, int me)
{
    t.TakenTricksRow() = 0;
    t.Odneto.Clear();
    for (int trick = 1; trick <= 10; ++trick) {
        // Ten five-character trick records start at position 107: the first character is the
        // leader, the next three are the cards of seats 1 to 3, and the fifth is compared with the
        // user's seat. Only matching records go into the grid.
        const QString rec = Mid(h, 107 + 5 * (trick - 1), 5);
        t.TrickRecords[trick] = rec;
        if (me < 1 || me > 3 || Mid(rec, 5, 1) != QString::number(me))
            continue;
        const int row = t.TakenTricksRow();
        // The grid holds at most ten rows.
        if (row >= 10)
            continue;
        t.Odneto.cell(row, 0).Text = QString::number(row + 1) + QLatin1Char('.');
        const int leader = qBound(1, num(Mid(rec, 1, 1)), 3);
        int col = 1;
        for (int k = 0; k < 3; ++k) {
            // The cards are read in order from the leader. For example, leader 2 gives seats 2, 3,
            // 1, and a "c" slot is skipped.
            const int seat = (leader - 1 + k) % 3 + 1;
            const QString card = Mid(rec, seat + 1, 1);
            if (card.isEmpty() || card == QLatin1String("c"))
                continue;
            t.Odneto.cell(row, col++).Picture = Asc(card) - kFirstCard;
        }
        ++t.TakenTricksRow();
    }
    // The taken-tricks menu and button are enabled only when at least one row was filled.
    if (t.TakenTricksRow() > 0) {
        t.frmMenu.Meni1.Enabled = true;
        t.lblF[1].Enabled = true;
        t.lblF[1].FontBold = true;
        t.PicF[1].Enabled = true;
    }
}

// The cards on the table; returns how many there are.
int RestoreTrickOnTable(TableEngine& t, const QString& h)
{
    // Trick cards are restored only in phases 14 to 18.
    if (t.Phase < 14 || t.Phase > 18)
        return 0;
    int shown = 0;
    // Positions 162 to 164 fill TrickCards. Positions 165 to 167 hold each seat's card on the
    // table.
    for (int i = 1; i <= 3; ++i)
        t.TrickCards[i] = noC(Mid(h, 161 + i, 1));
    for (int seat = 1; seat <= 3; ++seat) {
        const QString card = noC(Mid(h, 164 + seat, 1));
        CardPictureState& pic = t.P1[seat];
        if (!card.isEmpty()) {
            t.TrickCardBySeat[seat] = card;
            // The face index adds the user's card set offset to the card's code.
            pic.Face = Asc(card) - kFirstCard + t.globals().settings.CardSetOffset;
            pic.Visible = true;
            pic.OwnerDraw = false;
            PlaceTrickCard(t, seat);
            ++shown;
        } else {
            pic.Visible = false;
            t.TrickCardBySeat[seat].clear();
        }
    }
    // Each card on the table is brought to the front in playing order.
    for (QChar c : t.PlayOrder) {
        const int seat = c.unicode() - u'0';
        if (seat >= 1 && seat <= 3 && t.P1[seat].Visible)
            t.P1[seat].ZOrder = 0;
    }
    return shown;
}

bool AnyCaptionEndsIn7(const TableEngine& t)
{
    for (int i = 1; i <= 3; ++i)
        if (t.Igrac[i].Caption.endsWith(QLatin1Char('7')))
            return true;
    return false;
}

// The talon being handled when the record was made (phase 4).
void RestoreTalonStep(TableEngine& t)
{
    t.Status.Caption = t.GetStatusText(11);
    HandsFromDealtDeck(t);
    const int me = t.globals().session.MySeat;
    const int declarer = t.DeclarerSeat();
    // For the declarer, the hand is shown and the talon taken. Call controls use mode 1 if any
    // label ends in '7', and mode 2 otherwise.
    if (me == declarer && declarer >= 1 && declarer <= 3) {
        t.Prikazi(t.globals().table.Hands[declarer], 10);
        t.ActionMode() = 2;
        t.ShowTalon(true, false);
        t.TakeTalon();
        t.UpdateCallControls(AnyCaptionEndsIn7(t) ? 1 : 2);
        t.ShowTurnLight();
    } else {
        t.ShowTalon(true, false);
        t.ActionMode() = AnyCaptionEndsIn7(t) ? 1 : 2;
        t.UpdateCallControls(2);
        t.L[0].Enabled = false;
        t.PicL[0].Enabled = false;
        t.ShowWaitLight();
    }
}

void Finish(TableEngine& t, int cardsOnTable)
{
    Globals& g = t.globals();
    const int me = g.session.MySeat;
    if (t.Phase == 16 && me == t.SeatToAct)
        t.ShowTurnLight();
    // In phase 16, when the user is not in the play order and dm2 is checked, the other two seats'
    // hands are drawn in grids 2 and 3.
    if (t.Phase == 16 && !t.PlayOrder.contains(QString::number(me)) && t.frmMenu.dm2.Checked) {
        t.Grid2[2].Visible = true;
        t.Grid2[3].Visible = true;
        t.Picture1.Visible = false;
        int grid = 2;
        for (int seat = 1; seat <= 3; ++seat)
            if (seat != me)
                t.DrawHandCards(grid++, seat);
    }
    // Phase 18 on the game's last hand shows the end of the game and locks the undo and game
    // menus.
    if (t.Phase == 18 && t.LastHandOfGame() == 1) {
        t.Kraj.Visible = true;
        t.EnableUndoControls(false);
        t.frmMenu.Meni3.Enabled = false;
        t.frmMenu.mnBrisanjePartije.Enabled = false;
        t.frmMenu.mnZavPart.Enabled = false;
        t.view().Repaint();
        for (int seat = 1; seat <= 3; ++seat)
            t.Igrac1[seat].ForeColor = kWhite;
        t.Status.Caption = t.GetStatusText(34);
        t.UpdateCallControls(4);
        t.EndGameAgreements = 0;
    } else if (t.Phase == 18) {
        if (t.BestGameCall() > 0)
            t.ShowTalon(true, false);
        t.UpdateCallControls(4);
    }
    // Status codes 29 to 32, 40 and 41 also set the call controls to mode 4.
    if ((t.LastStatusCode >= 29 && t.LastStatusCode <= 32) || t.LastStatusCode == 40 || t.LastStatusCode == 41)
        t.UpdateCallControls(4);
    t.ReadyReportsReceived = 0;
    t.DrawScoreSheet();
    // In phase 16, when every seat in PlayOrder already has a card down, phase 17 runs to close
    // the trick. EndTrick is called only if RunPhase left the phase at 17.
    if (cardsOnTable > 0 && cardsOnTable == t.PlayOrder.size() && t.Phase == 16) {
        t.Phase = 17;
        t.RunPhase();
        if (t.Phase == 17)
            t.EndTrick();
    }
}

// The hand's report lines come back into their captions, so that a record
// made after the resume still carries them.
void RestoreReportLines(TableEngine& t)
{
    const TableGlobals& tg = t.globals().table;
    const SeatNames names{tg.PlayerNames[1], tg.PlayerNames[2], tg.PlayerNames[3]};
    const QStringList lines
        = ExpandReportText(t.ReportText, names, t.globals().settings.CardSetOffset).split(ListSeparator());
    for (int i = 0; i <= 6; ++i)
        t.Izvestaj[i].Caption = i < lines.size() - 1 ? lines[i] : QString();
}

// The file the resumed game goes on writing. A game keeps the file it
// began with: the name this client already holds, or, after a restart, the
// one file of this game and seat among the saved games. The bule in a name
// built from the sheet's heading differs after a bule change (which rewrites
// the heading), so building it again would split the game into two files.
// Only a game with no file yet gets a new name.
QString ResumedGameFileName(TableEngine& t)
{
    const Globals& g = t.globals();
    const QString& game = g.session.CurrentGameId;
    const int me = g.session.MySeat;
    if (IsGameFileOf(t.ReviewFileName, game, me))
        return t.ReviewFileName;
    const QString existing = OnlyGameFileOf(g.window.DataFolder, game, me);
    if (!existing.isEmpty())
        return existing;
    return QStringLiteral("Part") + game + QLatin1Char('-') + QString(32, QLatin1Char(' ')) + QLatin1Char('-')
           + Mid(g.table.ScoreSheet, 18, 3) + QLatin1Char('-') + QString::number(me % 10);
}

}  // namespace

void HandsFromDealtDeck(TableEngine& t)
{
    TableGlobals& tg = t.globals().table;
    for (int seat = 1; seat <= 3; ++seat) {
        // The deal holds ten cards per seat at positions 1, 11 and 21, with the talon at 31 and
        // 32. Each hand is sorted here.
        tg.Hands[seat] = Mid(t.DealtDeck, 10 * (seat - 1) + 1, 10);
        t.SortHand(tg.Hands[seat], 10);
    }
    t.Talon = Mid(t.DealtDeck, 31, 2);
    t.DiscardedCards.clear();
}

RestoreResult RestoreResumed(TableEngine& t)
{
    Globals& g = t.globals();
    TableGlobals& tg = g.table;
    const QString s = t.SnapshotText;

    // Counters.
    const QString c = UnpackDigitPairs(Left(s, 13));
    t.MoveCounter = num(Mid(c, 1, 6));
    tg.HandNumber = num(Mid(c, 7, 4));
    for (int seat = 1; seat <= 3; ++seat)
        tg.PauseTotal[seat] = num(Mid(c, 11 + 4 * (seat - 1), 4));
    t.ScoreRowCount = num(Mid(c, 23, 3));
    t.FallTakenOver = Mid(c, 26, 1);
    if (t.FallTakenOver == QLatin1String("1"))
        t.frmMenu.mnPreuzmiPad.Enabled = false;

    // Refe and score sheet.
    const QString body = s.mid(13);
    // IsValidResumeRecord already guaranteed a score separator at an index of 1 or more.
    const int p = int(body.indexOf(RecordScoreSeparator()));
    const int q = int(body.indexOf(RecordHandSeparator(), p + 1));
    tg.RefeMarks = UnpackZeroRuns(body.left(p));
    if (q >= 0) {
        tg.ScoreSheet = UnpackZeroRuns(body.mid(p + 1, q - p - 1));
        t.SnapshotMark = body.mid(q + 1);
    } else {
        tg.ScoreSheet = UnpackZeroRuns(body.mid(p + 1));
        t.SnapshotMark.clear();
    }
    BuleFromLastRow(t);
    t.ReviewFileName = ResumedGameFileName(t);
    if (t.SnapshotMark.isEmpty())
        return RestoreResult::CountersOnly;

    // The hand section.
    const QString h = t.SnapshotMark;
    const QString slotDigits = UnpackDigitPairs(Mid(h, 1, 8));
    // Eight packed characters give the sixteen HandState digits.
    for (int i = 1; i <= 16; ++i)
        t.HandState[i] = num(Mid(slotDigits, i, 1));
    const int me = g.session.MySeat;
    for (int seat = 1; seat <= 3; ++seat) {
        // Positions 9 to 11 hold the seat labels, 12 to 14 the call texts, and 15 to 17 the bid
        // levels.
        t.Igrac[seat].Caption = t.DecodeCall(Mid(h, 8 + seat, 1));
        t.SeatCallText[seat] = t.DecodeCall(Mid(h, 11 + seat, 1));
        t.SeatBidLevel[seat] = num(Mid(h, 14 + seat, 1));
    }
    t.PlayOrder = Mid(h, 18, 3);
    // "000" means no play order, and a trailing '0' is dropped. For example, "310" becomes "31".
    if (t.PlayOrder == QLatin1String("000"))
        t.PlayOrder.clear();
    else if (t.PlayOrder.endsWith(QLatin1Char('0')))
        t.PlayOrder.chop(1);
    t.DefenderOrder = Mid(h, 21, 2);
    t.BiddingLap = num(Mid(h, 23, 1));
    t.FollowState[1] = num(Mid(h, 24, 1));
    t.FollowState[2] = num(Mid(h, 25, 1));
    t.frmMenu.mnVratiPotez.Enabled = false;
    t.LastStatusCode = num(Mid(h, 27, 2));
    t.TricksPlayed = num(Mid(h, 29, 2));
    t.Phase = num(Mid(h, 31, 2));
    t.SeatToAct = num(Mid(h, 33, 1));
    t.DealRecord = Mid(h, 35, 32);
    for (int seat = 1; seat <= 3; ++seat)
        tg.Hands[seat] = Mid(t.DealRecord, 10 * (seat - 1) + 1, 10);
    // Surrendering the hand is offered only from phase 14 on, to a declarer with doubling step 0
    // and one defender whose follow state is 3.
    t.frmMenu.mnPredajRuku.Enabled = t.Phase >= 14 && me == t.DeclarerSeat() && t.DoublingStep() == 0
                                     && (t.FollowState[1] == 3 || t.FollowState[2] == 3);
    t.Talon = Right(t.DealRecord, 2);
    t.DiscardedCards = Mid(h, 67, 2);
    // "cc" means nothing has been discarded yet.
    if (t.DiscardedCards == QLatin1String("cc"))
        t.DiscardedCards.clear();
    if (me >= 1 && me <= 3)
        t.Prikazi(tg.Hands[me], 10);
    t.DealtDeck = Mid(h, 69, 32);

    CallCodeContext ctx;
    ctx.sink = &t.sink();
    ctx.MySeat = me;
    ctx.CurrentGameId = g.session.CurrentGameId;
    ctx.CardSetOffset = g.settings.CardSetOffset;
    // Two digits per seat, unpacked from positions 101 to 103 for the final calls and 104 to 106
    // for the results.
    const QString finals = UnpackDigitPairs(Mid(h, 101, 3));
    const QString results = UnpackDigitPairs(Mid(h, 104, 3));
    for (int seat = 1; seat <= 3; ++seat) {
        t.FinalCalls[seat] = DecodeBidDigits(Mid(finals, 2 * seat - 1, 2), ctx);
        t.SeatHandResults[seat] = Mid(results, 2 * seat - 1, 2);
    }
    RestoreTakenTricks(t, h, me);

    t.CallButtonState[1] = num(Mid(h, 157, 2));
    t.CallButtonState[2] = num(Mid(h, 159, 1));
    t.CallButtonFlags[1] = Mid(h, 160, 1) != QLatin1String("0");
    // The call buttons are drawn only outside phases 14 to 17; their state is still kept in those
    // phases.
    if (t.Phase < 14 || t.Phase > 17)
        t.ShowCallButtons(t.CallButtonState[1], t.CallButtonState[2], t.CallButtonFlags[1]);
    t.CallButtonState[0] = num(Mid(h, 161, 1));
    const int cardsOnTable = RestoreTrickOnTable(t, h);

    // Position 168 is the confirm code, 169 to 171 the trick suits, 172 the under-refe flag, and
    // 173 the dealer, whose name is underlined.
    t.ConfirmCode = noC(Mid(h, 168, 1));
    for (int seat = 1; seat <= 3; ++seat)
        t.SeatHandMark[seat] = 1;
    for (int i = 1; i <= 3; ++i)
        t.TrickSuits[i] = num(Mid(h, 168 + i, 1));
    t.UnderRefe = Mid(h, 172, 1) == QLatin1String("1");
    t.DealerSeat = num(Mid(h, 173, 1));
    for (int seat = 1; seat <= 3; ++seat)
        t.Igrac1[seat].FontUnderline = seat == t.DealerSeat;

    // The talon step is rebuilt only in phase 4 with status 3, 4, 11 or 48.
    if (t.Phase == 4 && (t.LastStatusCode == 3 || t.LastStatusCode == 4 || t.LastStatusCode == 11
                         || t.LastStatusCode == 48))
        RestoreTalonStep(t);
    t.ReportText = h.mid(kHandSectionFixedLength);
    RestoreReportLines(t);
    // RestorePhase3 may move Phase to 4 and run it, so it must come before Finish, which checks
    // Phase.
    if (t.Phase == 3)
        RestorePhase3(t);
    Finish(t, cardsOnTable);
    return RestoreResult::Resumed;
}

}  // namespace kv
