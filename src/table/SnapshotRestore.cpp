// The three branches of the table restore: new game, spectator, resume.
#include "table/SnapshotRestore.h"

#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"
#include "protocol/CallCodes.h"
#include "protocol/Codecs.h"
#include "table/GameRecord.h"
#include "table/SnapshotRestoreSteps.h"

namespace kv {

namespace {

int num(const QString& s) { return ValInt(s); }

// The name is "Part", the game id, a dash, 32 spaces, a dash, the three-digit bule, a dash, and
// the last digit of the seat.
QString ReviewName(TableEngine& t, const QString& bule3)
{
    const Globals& g = t.globals();
    return QStringLiteral("Part") + g.session.CurrentGameId + QLatin1Char('-') + QString(32, QLatin1Char(' '))
           + QLatin1Char('-') + bule3 + QLatin1Char('-') + QString::number(g.session.MySeat % 10);
}

// A score sheet is whole 36-character rows, at least the heading row.
bool ValidScoreSheet(const QString& sheet) { return !sheet.isEmpty() && sheet.size() % 36 == 0; }

bool IsDigitIn(const QString& s, int pos, int lo, int hi)
{
    const QString c = Mid(s, pos, 1);
    // isDigit also accepts non-ASCII digits, so the > '9' test keeps only '0' to '9'.
    if (c.size() != 1 || !c[0].isDigit() || c[0].unicode() > u'9')
        return false;
    const int v = c[0].unicode() - u'0';
    return v >= lo && v <= hi;
}

bool IsNumberIn(const QString& s, int pos, int width, int lo, int hi)
{
    const QString f = Mid(s, pos, width);
    // A field cut short by the end of the text fails, and every one of the width characters must
    // be an ASCII digit. For example, "07" passes the check for 0 to 10.
    if (f.size() != width)
        return false;
    for (QChar c : f)
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    const int v = f.toInt();
    return v >= lo && v <= hi;
}

bool ValidSeatDigits(const QString& field, bool zeroAllowed)
{
    // An empty field passes. '0' passes only when zeroAllowed is set.
    for (QChar c : field) {
        if (c == u'0' && zeroAllowed)
            continue;
        if (c < u'1' || c > u'3')
            return false;
    }
    return true;
}

// The hand section's fixed fields that steer the engine: seats, phase,
// counts and the play order. Cards and codes are the engine's to check.
bool ValidHandSection(const QString& h)
{
    // The length is checked first, so every Mid below reads inside the section.
    if (h.size() < kHandSectionFixedLength)
        return false;
    // Positions 18 to 20 hold the play order and 21 to 22 the defenders. Status must be at most
    // 50, tricks at most 10, phase at most 22, and the seat to act (33), call state (161) and
    // dealer (173) at most 3.
    return ValidSeatDigits(Mid(h, 18, 3), true) && ValidSeatDigits(Mid(h, 21, 2), true)
           && IsNumberIn(h, 27, 2, 0, 50) && IsNumberIn(h, 29, 2, 0, 10) && IsNumberIn(h, 31, 2, 0, 22)
           && IsDigitIn(h, 33, 0, 3) && IsDigitIn(h, 161, 0, 3) && IsDigitIn(h, 173, 0, 3);
}

void Reject(TableEngine& t, const char* shape, const QString& text)
{
    const Globals& g = t.globals();
    // The report carries only the shape letter and the text's length, never the text itself.
    t.sink().SaljiGresku(QStringLiteral("8 ") + QString::number(g.session.MySeat) + QLatin1Char(' ')
                         + g.session.CurrentGameId + QLatin1Char(' ') + QLatin1String(shape) + QLatin1Char(' ')
                         + QString::number(text.size()));
}

RestoreResult RestoreNewGame(TableEngine& t)
{
    TableGlobals& tg = t.globals().table;
    t.SnapshotMark.clear();
    // Seat 1's bule are negated and copied to the other two seats. For example, 100 becomes -100
    // at every seat.
    tg.SeatBule[1] = -tg.SeatBule[1];
    tg.SeatBule[2] = tg.SeatBule[1];
    tg.SeatBule[3] = tg.SeatBule[1];
    // The refe digit is clamped to 0 to 9, so RefeMarks is always seven characters.
    tg.RefeMarks = QStringLiteral("000000") + QString::number(qBound(0, t.RefeLeft, 9));
    // For example, bule of -50 give "050"; values above 999 are clamped.
    const QString bule3 = QString::number(qBound(0, qAbs(tg.SeatBule[1]), 999)).rightJustified(3, QLatin1Char('0'));
    QString row(36, QLatin1Char('0'));
    // The four-character groups at 5, 17 and 29 become "1" plus the bule. The row is doubled, and
    // BuleFromLastRow reads the "1" as a minus sign.
    for (int at : {5, 17, 29})
        row.replace(at - 1, 4, QStringLiteral("1") + bule3);
    tg.ScoreSheet = row + row;
    t.ReviewFileName = ReviewName(t, bule3);
    t.DrawScoreSheet();
    return RestoreResult::NewGame;
}

RestoreResult RestoreSpectator(TableEngine& t, const QString& s)
{
    // The summary is checked before anything on the table changes.
    if (!IsValidSummary(s)) {
        Reject(t, "f", s);
        return RestoreResult::Rejected;
    }
    Globals& g = t.globals();
    t.Text2.Text.clear();
    t.frmMenu.dm2.Visible = false;
    // A spectator's seat of 4 to 6 gives a followed seat of 1 to 3. Seat 4 gives "312", seat 5
    // gives "123", and any other seat gives "231".
    const int followed = g.session.MySeat - 3;
    t.SeatRotation = followed == 1 ? QStringLiteral("312") : followed == 2 ? QStringLiteral("123")
                                                                           : QStringLiteral("231");
    t.DealerSeat = num(Mid(s, 2, 1));
    for (int seat = 1; seat <= 3; ++seat) {
        // The three names are ten characters each, starting at positions 3, 13 and 23, with
        // trailing spaces removed.
        QString name = Mid(s, 3 + 10 * (seat - 1), 10);
        while (name.endsWith(QLatin1Char(' ')))
            name.chop(1);
        g.table.PlayerNames[seat] = name;
    }
    g.table.ScrambleKey = Mid(s, 33, 1);
    t.CompetitionKind = Mid(s, 34, 1);
    t.CreditGame = Mid(s, 35, 1);
    for (int seat = 1; seat <= 3; ++seat) {
        t.Igrac1[seat].ForeColor = kYellow;
        t.Igrac1[seat].Caption = g.table.PlayerNames[seat];
        t.port().SetScoreHeading(seat, g.table.PlayerNames[seat]);
        t.Igrac1[seat].Visible = true;
        t.Igrac[seat].Visible = true;
    }
    // The names may hold Chr(238) ("î"): the separator is looked for after them.
    const int p = int(s.indexOf(RecordScoreSeparator(), kSummaryFixedLength)) + 1;
    // The refe marks lie between the fixed part and the separator, and the score sheet follows the
    // separator. Both are unpacked from zero runs.
    g.table.RefeMarks = UnpackZeroRuns(Mid(s, kSummaryFixedLength + 1, p - kSummaryFixedLength - 1));
    g.table.ScoreSheet = UnpackZeroRuns(Mid(s, p + 1));
    BuleFromLastRow(t);
    t.DrawScoreSheet();
    t.Text1.Enabled = true;
    t.Text2.Enabled = true;
    return RestoreResult::Spectator;
}

}  // namespace

// Each seat's bule from the last score row (signs at 17, 29, 5), and the
// refe left from the last character of the refe marks.
void BuleFromLastRow(TableEngine& t)
{
    TableGlobals& tg = t.globals().table;
    // The last 36 characters form the last row. Each seat's value is the three digits after its
    // sign position; for example, "1" at 17 and "050" at 18 give seat 1 a value of -50.
    const QString row = Right(tg.ScoreSheet, 36);
    auto bule = [&](int sign, int at) {
        const int v = num(Mid(row, at, 3));
        return Mid(row, sign, 1) == QLatin1String("1") ? -v : v;
    };
    tg.SeatBule[1] = bule(17, 18);
    tg.SeatBule[2] = bule(29, 30);
    tg.SeatBule[3] = bule(5, 6);
    t.RefeLeft = num(Right(tg.RefeMarks, 1));
}

bool IsValidSummary(const QString& s)
{
    if (s.size() <= kSummaryFixedLength || !IsDigitIn(s, 2, 0, 3))
        return false;
    const int p = int(s.indexOf(RecordScoreSeparator(), kSummaryFixedLength)) + 1;
    // p is 1-based, so 0 means no separator was found. kSummaryFixedLength + 1 means the separator
    // comes right after the fixed part, with no refe marks.
    if (p <= kSummaryFixedLength + 1)
        return false;  // no separator, or no refe marks before it
    return ValidScoreSheet(UnpackZeroRuns(Mid(s, p + 1)))
           && !UnpackZeroRuns(Mid(s, kSummaryFixedLength + 1, p - kSummaryFixedLength - 1)).isEmpty();
}

bool IsValidResumeRecord(const QString& s)
{
    // The first 13 characters are the packed counters, and the rest is the body.
    constexpr int kCounters = 13;
    if (s.size() <= kCounters)
        return false;
    const QString body = s.mid(kCounters);
    const int p = int(body.indexOf(RecordScoreSeparator()));
    // p below 1 means either no score separator or one at the very start, with no refe marks.
    if (p < 1)
        return false;
    const int q = int(body.indexOf(RecordHandSeparator(), p + 1));
    // Without a hand separator, the sheet runs to the end of the body, and the record carries only
    // counters.
    const QString sheet = q < 0 ? body.mid(p + 1) : body.mid(p + 1, q - p - 1);
    if (!ValidScoreSheet(UnpackZeroRuns(sheet)))
        return false;
    return q < 0 || ValidHandSection(body.mid(q + 1));
}

RestoreResult RestoreTableSnapshot(TableEngine& t)
{
    const Globals& g = t.globals();
    const QString s = t.SnapshotText;
    // The order of the checks matters: an empty text is a new game even for a spectator, and only
    // a resume record is checked as one.
    if (s.isEmpty())
        return RestoreNewGame(t);
    if (g.session.IsSpectating)
        return RestoreSpectator(t, s);
    if (!IsValidResumeRecord(s)) {
        Reject(t, "Y", s);
        return RestoreResult::Rejected;
    }
    return RestoreResumed(t);
}

}  // namespace kv
