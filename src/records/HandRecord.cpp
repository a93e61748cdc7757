/*
 * Lays out a hand's record as fixed-width text and as cp1250 bytes, using the field order and
 * widths of kFields, which both text() and fromText walk. BuildHandRecord fills a record from the
 * table engine and the session globals. ComplaintHandText re-packs a record for a complaint, and
 * NotKept builds the placeholder record that IsNotKept compares against.
 */
#include "records/HandRecord.h"

#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "protocol/CallCodes.h"
#include "protocol/Codecs.h"
#include "protocol/ReportCompression.h"
#include "state/Globals.h"

namespace kv {

namespace {

// A field is a pointer to a QString member of HandRecord, with its width in characters.
struct Field {
    QString HandRecord::*member;
    int width;
};

constexpr Field kFields[] = {
    {&HandRecord::Dealer, HandRecord::kDealer},     {&HandRecord::Deal, HandRecord::kDeal},
    {&HandRecord::Discard, HandRecord::kDiscard},   {&HandRecord::CallCodes, HandRecord::kCallCodes},
    {&HandRecord::Results, HandRecord::kResults},   {&HandRecord::Tricks, HandRecord::kTricks},
    {&HandRecord::Value, HandRecord::kValue},       {&HandRecord::Scores, HandRecord::kScores},
    {&HandRecord::Report, HandRecord::kReport},
};

// Format(value, "000"), cut to three characters when it is longer.
QString threeDigits(int value)
{
    const QString digits = QString::number(value < 0 ? -qint64(value) : qint64(value)).rightJustified(3, QLatin1Char('0'));
    // 7 gives "007", 1234 gives "123", and -7 gives "-007" cut to "-00".
    return Left((value < 0 ? QStringLiteral("-") : QString()) + digits, 3);
}

}  // namespace

QString HandRecord::text() const
{
    QString out;
    out.reserve(kSize);
    for (const Field& f : kFields)
        out += padRight(this->*f.member, f.width);
    return out;
}

QByteArray HandRecord::toBytes() const { return encodeCp1250(text()); }

HandRecord HandRecord::fromText(const QString& text)
{
    HandRecord r;
    // Positions count from 1, as Mid takes them; each field starts where the one before ended, so
    // a short text leaves its later fields padded.
    int at = 1;
    for (const Field& f : kFields) {
        r.*f.member = padRight(Mid(text, at, f.width), f.width);
        at += f.width;
    }
    return r;
}

// Only the first kSize bytes are decoded; anything after them is ignored.
HandRecord HandRecord::fromBytes(const QByteArray& bytes) { return fromText(decodeCp1250(bytes.left(kSize))); }

HandRecord HandRecord::NotKept()
{
    HandRecord r;
    r.Dealer = QStringLiteral("0");
    r.Deal = QString(kDeal, QLatin1Char(' '));
    r.Discard = QStringLiteral("cc");
    // Three packed "99": no call.
    r.CallCodes = QString(kCallCodes, QLatin1Char('c'));
    r.Results = QString(kResults, Chr(0));
    r.Tricks = QString(kTricks, QLatin1Char('c'));
    r.Value = QString(kValue, QLatin1Char(' '));
    r.Scores = QString(kScores, Chr(0));
    r.Report = QStringLiteral("Ruka nije sačuvana.") + ListSeparator();
    // Passing through fromText gives the same widths a record read back would have, so IsNotKept
    // can compare whole texts.
    return fromText(r.text());
}

bool HandRecord::IsNotKept() const { return text() == NotKept().text(); }

HandRecord BuildHandRecord(const TableEngine& t, const Globals& g)
{
    HandRecord r;
    r.Dealer = QString::number(t.DealerSeat);
    r.Deal = t.DealRecord;
    // A discard of any length other than two is stored as "cc".
    r.Discard = t.DiscardedCards.size() == 2 ? t.DiscardedCards : QStringLiteral("cc");
    r.CallCodes = PackDigitPairs(EncodeBidDigits(t.FinalCalls[1]) + EncodeBidDigits(t.FinalCalls[2])
                                 + EncodeBidDigits(t.FinalCalls[3]));
    // When seat 1 has no result, the field is three Chr(0) characters; otherwise it holds the
    // three seats' results, packed.
    r.Results = t.SeatHandResults[1].isEmpty()
                    ? QString(3, Chr(0))
                    : PackDigitPairs(t.SeatHandResults[1] + t.SeatHandResults[2] + t.SeatHandResults[3]);
    for (int i = 1; i <= 10; ++i)
        r.Tricks += t.TrickRecords[i];
    r.Value = threeDigits(t.HandValue);
    r.Scores = t.PackedSeatResults;
    QString report;
    for (int i = 0; i <= 6; ++i)
        report += t.Izvestaj[i].Caption + ListSeparator();
    const auto& names = g.table.PlayerNames;
    // The seven report captions, each ended by the list separator, are compressed using the names
    // of seats 1..3 and the chosen card set.
    r.Report = CompressReportText(report, SeatNames{names[1], names[2], names[3]}, g.settings.CardSetOffset);
    return HandRecord::fromText(r.text());
}

QString ComplaintHandText(const HandRecord& record, const QString& gameId, int handNumber)
{
    // Hand 7 becomes "0007" and is appended to the game id before packing into the five-character
    // key.
    const QString key = PackDigitPairs(gameId + QString::number(handNumber).rightJustified(4, QLatin1Char('0')));
    // Unlike text(), this layout starts with the key, unpacks the call codes and the results into
    // six digits each, and leaves out the scores.
    return padRight(key, 5) + padRight(record.Dealer, HandRecord::kDealer) + padRight(record.Deal, HandRecord::kDeal)
           + padRight(record.Discard, HandRecord::kDiscard)
           + padRight(UnpackDigitPairs(Left(record.CallCodes, 3)), 6)
           + padRight(UnpackDigitPairs(Left(record.Results, 3)), 6) + padRight(record.Tricks, HandRecord::kTricks)
           + padRight(record.Value, HandRecord::kValue) + padRight(record.Report, HandRecord::kReport);
}

}  // namespace kv
