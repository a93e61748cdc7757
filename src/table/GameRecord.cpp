// The game record writer and the outbox file Part.dat.
#include "table/GameRecord.h"

#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "platform/WholeFile.h"
#include "protocol/MessageSink.h"
#include "protocol/CallCodes.h"
#include "protocol/Codecs.h"
#include "protocol/ReportCompression.h"

#include <QDir>
#include <QFile>

namespace kv {

QChar RecordScoreSeparator() { return Chr(238); }
QChar RecordHandSeparator() { return Chr(239); }

namespace {

// A number as exactly `width` digits: below 0 as 0, above the field's
// largest value as that value.
QString digits(qint64 value, int width)
{
    qint64 max = 1;
    for (int i = 0; i < width; ++i)
        max *= 10;
    return QString::number(qBound<qint64>(0, value, max - 1)).rightJustified(width, QLatin1Char('0'));
}

// A text as exactly `width` characters: cut, or padded with `fill`.
QString fixed(const QString& text, int width, QChar fill)
{
    return text.leftJustified(width, fill, true);
}

QString cardOrC(const QString& card) { return card.isEmpty() ? QStringLiteral("c") : fixed(card, 1, u'c'); }

// A seat's two-digit code packed to one character; Chr(0) when it does not
// pack to exactly one.
QString packedPair(const QString& twoDigits)
{
    const QString p = PackDigitPairs(twoDigits);
    return p.size() == 1 ? p : QString(Chr(0));
}

QString playOrderField(const QString& order)
{
    if (order.isEmpty())
        return QStringLiteral("000");
    return fixed(order, 3, u'0');
}

QString gameIdDigits(const QString& id)
{
    // The game number is six digits; keep the field six digits whatever it holds.
    return fixed(id.right(6).rightJustified(6, QLatin1Char('0')), 6, u'0');
}

QString header(TableEngine& t)
{
    const Globals& g = t.globals();
    QString d = gameIdDigits(g.session.CurrentGameId) + digits(t.MoveCounter, 6) + digits(g.table.HandNumber, 4);
    for (int s = 1; s <= 3; ++s)
        d += digits(g.table.PauseTotal[s], 4);
    d += digits(t.ScoreRowCount, 3) + fixed(t.FallTakenOver.isEmpty() ? QStringLiteral("0") : t.FallTakenOver, 1, u'0');
    return digits(t.GameRecordFlag, 1) + PackDigitPairs(d);
}

QString summaryHead(TableEngine& t)
{
    const Globals& g = t.globals();
    QString s = QStringLiteral("1") + digits(t.DealerSeat, 1);
    for (int i = 1; i <= 3; ++i)
        s += padRight(g.table.PlayerNames[i], 10);
    s += fixed(g.table.ScrambleKey, 1, Chr(1));
    s += fixed(t.CompetitionKind.isEmpty() ? QStringLiteral("0") : t.CompetitionKind, 1, u'0');
    s += fixed(t.CreditGame.isEmpty() ? QStringLiteral("0") : t.CreditGame, 1, u'0');
    return s;
}

QString callCode(TableEngine& t, const QString& caption)
{
    // A caption the call table does not know is reported by EncodeCall; the
    // field still takes one character, the code of an empty caption.
    const QString c = t.EncodeCall(caption);
    return c.size() == 1 ? c : QStringLiteral("r");
}

QString handSection(TableEngine& t)
{
    const Globals& g = t.globals();
    QString s;
    QString slotDigits;
    for (int i = 1; i <= 16; ++i)
        slotDigits += digits(t.HandState[i], 1);
    s += PackDigitPairs(slotDigits);
    for (int i = 1; i <= 3; ++i)
        s += callCode(t, t.Igrac[i].Caption);
    for (int i = 1; i <= 3; ++i)
        s += callCode(t, t.SeatCallText[i]);
    for (int i = 1; i <= 3; ++i)
        s += digits(t.SeatBidLevel[i], 1);
    s += playOrderField(t.PlayOrder);
    s += t.DefenderOrder.size() == 2 ? t.DefenderOrder : QStringLiteral("00");
    s += digits(t.BiddingLap, 1);
    s += digits(t.FollowState[1], 1) + digits(t.FollowState[2], 1);
    s += t.frmMenu.mnVratiPotez.Enabled ? QStringLiteral("1") : QStringLiteral("0");
    s += digits(t.LastStatusCode, 2) + digits(t.TricksPlayed, 2) + digits(t.Phase, 2);
    s += digits(t.SeatToAct, 1) + QStringLiteral("0");
    s += fixed(t.DealRecord, 32, u'c');
    s += t.DiscardedCards.isEmpty() ? QStringLiteral("cc") : fixed(t.DiscardedCards, 2, u'c');
    s += fixed(t.DealtDeck, 32, u'c');
    for (int i = 1; i <= 3; ++i)
        s += packedPair(EncodeBidDigits(t.FinalCalls[i].isEmpty() ? QStringLiteral("Dalje") : t.FinalCalls[i]));
    const QString& first = t.SeatHandResults[1];
    if (first.isEmpty() || first.size() > 2) {
        s += QString(3, Chr(0));
    } else {
        for (int i = 1; i <= 3; ++i)
            s += packedPair(t.SeatHandResults[i]);
    }
    for (int i = 1; i <= 10; ++i)
        s += fixed(t.TrickRecords[i], 5, u'c');
    s += digits(t.CallButtonState[1], 2) + digits(t.CallButtonState[2], 1);
    s += t.CallButtonFlags[1] ? QStringLiteral("1") : QStringLiteral("0");
    s += digits(t.CallButtonState[0], 1);
    for (int i = 1; i <= 3; ++i)
        s += cardOrC(t.TrickCards[i]);
    for (int i = 1; i <= 3; ++i)
        s += cardOrC(t.TrickCardBySeat[i]);
    s += cardOrC(t.ConfirmCode);
    for (int i = 1; i <= 3; ++i)
        s += digits(t.TrickSuits[i], 1);
    s += t.UnderRefe ? QStringLiteral("1") : QStringLiteral("0");
    s += digits(t.DealerSeat, 1);

    QString report;
    for (int i = 0; i <= 6; ++i)
        report += t.Izvestaj[i].Caption + ListSeparator();
    const SeatNames names{g.table.PlayerNames[1], g.table.PlayerNames[2], g.table.PlayerNames[3]};
    s += CompressReportText(report, names, g.settings.CardSetOffset);
    return s;
}

}  // namespace

QString BuildGameRecord(TableEngine& t, int mode)
{
    if (t.DealRecord.isEmpty())
        return {};
    const Globals& g = t.globals();
    QString text = mode >= 2 ? summaryHead(t) : header(t);
    text += PackZeroRuns(g.table.RefeMarks) + RecordScoreSeparator() + PackZeroRuns(g.table.ScoreSheet);
    if (mode >= 2)
        return text;
    text += RecordHandSeparator() + handSection(t);
    // A record never holds the message end: a report caption that did would
    // cut the message on the way.
    text.replace(MsgEnd(), QLatin1Char('?'));
    return text;
}

QString PendingRecordWriteFailedText()
{
    return QStringLiteral("Partija nije sačuvana: datoteka Part.dat ne može da se upiše!");
}

QString PendingRecordNotWrittenText()
{
    return QStringLiteral("Zapis partije za Server nije upisan: disk ga ne prima. Oslobodite mesto na disku.");
}

QString PendingRecordNotWrittenBoxLine()
{
    return QStringLiteral("Zapis partije za Server nije upisan: disk ga ne prima.");
}

namespace {

// The record the disk refused, kept by the client (`fileText`), or none
// (empty): the table's notice names it while it is kept.
void keepPendingRecord(TableEngine& t, const QString& fileText)
{
    t.globals().session.UnwrittenPendingRecord = fileText;
    t.Notice.SetLine(RecordNotice::PendingRecord, fileText.isEmpty() ? QString() : PendingRecordNotWrittenText());
}

}  // namespace

void SaveP1(TableEngine& t, int mode, const GameRecordOptions& options)
{
    const QString text = BuildGameRecord(t, mode);
    if (text.isEmpty())
        return;
    if (mode >= 2) {
        t.SavedGameRecord = text;
        return;
    }
    Globals& g = t.globals();
    if (g.session.IsConnected) {
        t.sink().SaljiS(QStringLiteral("w") + QString::number(qBound(0, mode, 1)) + text);
        // The record went to the server; a record kept for the next login
        // stays the outbox's, as the file would.
        if (g.session.IsConnected)
            return;
        // The send failed and the connection is gone: the record is kept as
        // one made without a connection is, whatever the loss handling kept.
    }
    QString error;
    const bool written = WritePendingRecordFile(g.window.DataFolder, text, options.sumAddend, &error);
    // The later record replaces the earlier one: written, nothing else is
    // kept; refused, the client keeps it in the file's place.
    keepPendingRecord(t, written ? QString() : PendingRecordFileText(text, options.sumAddend));
    if (!written)
        t.view().AddLobbyChatLine(PendingRecordWriteFailedText(), 2, false, true, 10, 1);
}

void WriteUnwrittenPendingRecord(TableEngine& t)
{
    const QString fileText = t.globals().session.UnwrittenPendingRecord;
    const QString folder = t.globals().window.DataFolder;
    if (fileText.isEmpty() || folder.isEmpty())
        return;
    if (WriteWholeFile(PendingRecordPath(folder), encodeCp1250(fileText), WholeFileRights::Private, nullptr))
        keepPendingRecord(t, QString());
}

std::optional<QString> PendingRecordToSend(const Globals& g)
{
    if (!g.session.UnwrittenPendingRecord.isEmpty())
        return g.session.UnwrittenPendingRecord;
    return ReadPendingRecordFile(g.window.DataFolder);
}

void PendingRecordConfirmed(TableEngine& t)
{
    if (!t.globals().session.UnwrittenPendingRecord.isEmpty())
        keepPendingRecord(t, QString());
}

QString PendingRecordPath(const QString& dataFolder) { return QDir(dataFolder).filePath(QStringLiteral("Part.dat")); }

QString PendingRecordFileText(const QString& record, int sumAddend)
{
    qint64 sum = sumAddend;
    for (QChar c : record)
        sum += Asc(c);
    return record + digits(sum, 9);
}

bool WritePendingRecordFile(const QString& dataFolder, const QString& record, int sumAddend, QString* error)
{
    if (dataFolder.isEmpty()) {
        if (error)
            *error = QStringLiteral("no data folder");
        return false;
    }
    return WriteWholeFile(PendingRecordPath(dataFolder), encodeCp1250(PendingRecordFileText(record, sumAddend)),
                          WholeFileRights::Private, error);
}

std::optional<QString> ReadPendingRecordFile(const QString& dataFolder)
{
    if (dataFolder.isEmpty())
        return std::nullopt;
    QFile file(PendingRecordPath(dataFolder));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decodeCp1250(file.readAll());
}

void DeletePendingRecordFile(const QString& dataFolder)
{
    if (!dataFolder.isEmpty())
        QFile::remove(PendingRecordPath(dataFolder));
}

}  // namespace kv
