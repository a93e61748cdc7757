// A player's league and cup results and the points table of the "d" family:
// fixed-width listings in the info pane.
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "reports/LeagueMessages.h"
#include "reports/ReportFormat.h"
#include "reports/ReportPanes.h"

#include <functional>

namespace kv {

namespace {

const QString kCourier = QStringLiteral("Courier New");
const QString kArial = QStringLiteral("Arial");

// The result records: the pieces before the last separator, up to the
// first empty one.
QStringList resultRecords(const QString& data)
{
    QStringList pieces = data.split(ListSeparator());
    pieces.removeLast();
    QStringList records;
    for (const QString& p : pieces) {
        if (p.isEmpty())
            break;
        records.append(p);
    }
    return records;
}

QString zColumn(const QString& rec) { return Mid(rec, 1, 1) == QLatin1String("1") ? QStringLiteral("+") : QStringLiteral("-"); }

// A player's results in the info pane: the heading and a blank line, then in
// Courier New the column header, a rule as wide, one line per record (its
// number counted from 1) and the rule again.
void resultsListing(ReportPanes& panes, const QString& heading, const QString& header, int size,
                    const QStringList& records, const std::function<QString(const QString& n, const QString& rec)>& lineOf)
{
    const QString rule(header.size(), QLatin1Char('-'));
    panes.OpenInfoPanel();
    panes.AddLobbyChatLine(heading, 2, false, true, 10, 2);
    panes.AddLobbyChatLine(QStringLiteral(" "), 2, false, true, 10, 2);
    panes.SetInfoFont(kCourier);
    panes.AddLobbyChatLine(header, 2, false, true, size, 2);
    panes.SetInfoFont(kCourier);
    panes.AddLobbyChatLine(rule, 2, false, false, size, 2);
    for (int i = 0; i < records.size(); ++i) {
        panes.SetInfoFont(kCourier);
        panes.AddLobbyChatLine(lineOf(PadLeft(QString::number(i + 1), 2), records[i]), 2, false, false, size, 2);
    }
    panes.SetInfoFont(kCourier);
    panes.AddLobbyChatLine(rule, 2, false, false, size, 2);
}

}  // namespace

void LeagueMessages::LeaguePlayerResults(const QString& m)
{
    const QString name = Mid(m, 3, 10);
    const QString period = Mid(m, 13, 1) == QLatin1String("0") ? P(9) : W(9);
    // A message that carries no more than the name and the league has no
    // games to list.
    if (m.size() <= 13) {
        notice(QStringLiteral("Igrač ") + name.trimmed() + QStringLiteral(" nema odigranih partija u Ligi ") + period
               + QLatin1Char('!'));
        return;
    }
    const QString first = padRight(name, 10);
    resultsListing(panes_, QStringLiteral("Server: Rezultati igrača ") + name.trimmed() + QStringLiteral(" u Ligi ") + period + QLatin1Char(':'),
                   QStringLiteral("rbr 1.Igrač    2.Igrač    3.Igrač    Bula    Rez1    Rez2    Rez3 Z"), 9,
                   resultRecords(Mid(m, 14)), [&first](const QString& n, const QString& rec) {
                       return n + QStringLiteral(". ") + first + QLatin1Char(' ') + padRight(Mid(rec, 15, 10), 10)
                              + QLatin1Char(' ') + padRight(Mid(rec, 25), 11) + padRight(Mid(rec, 11, 4), 4)
                              + QLatin1Char(' ') + PadLeft(DecodeInt16(Mid(rec, 2, 3)), 7) + QLatin1Char(' ')
                              + PadLeft(DecodeInt16(Mid(rec, 5, 3)), 7) + QLatin1Char(' ')
                              + PadLeft(DecodeInt16(Mid(rec, 8, 3)), 7) + QLatin1Char(' ') + zColumn(rec);
                   });
    panes_.SetInfoSelStart(0);
    panes_.SetInfoFont(kArial);
}

void LeagueMessages::CupPlayerResults(const QString& m)
{
    const QString name = Mid(m, 3, 10);
    if (m.size() <= 12) {
        notice(QStringLiteral("Igrač ") + name.trimmed() + QStringLiteral(" nema odigranih partija u Kupu ") + P(9)
               + QStringLiteral(" !!"));
        return;
    }
    const QString first = padRight(name, 10);
    resultsListing(panes_, QStringLiteral("Server: Rezultati igrača ") + name.trimmed() + QStringLiteral(" u Kupu ") + P(9) + QLatin1Char(':'),
                   QStringLiteral("rbr 1.Igrač    2.Igrač    3.Igrač       Rez1   Rez2   Rez3   Z"), 10,
                   resultRecords(Mid(m, 13)), [&first](const QString& n, const QString& rec) {
                       return n + QStringLiteral(". ") + first + QLatin1Char(' ') + padRight(Mid(rec, 11, 10), 10)
                              + QLatin1Char(' ') + padRight(Mid(rec, 21), 13) + PadLeft(DecodeInt16(Mid(rec, 2, 3)), 5)
                              + QStringLiteral("  ") + PadLeft(DecodeInt16(Mid(rec, 5, 3)), 5) + QStringLiteral("  ")
                              + PadLeft(DecodeInt16(Mid(rec, 8, 3)), 5) + QStringLiteral("   ") + zColumn(rec);
                   });
    panes_.SetInfoFont(kArial);
}

void LeagueMessages::PointsTable(const QString& m)
{
    const QStringList lines = Mid(m, 2).split(Chr(10));
    const QString rankings = lines.value(0).mid(1);
    const QString extra = lines.value(1);
    const QString six(6, QLatin1Char(' '));
    const QString rule = six + QString(26, QLatin1Char('-'));
    panes_.OpenInfoPanel();
    panes_.SetInfoFont(kCourier);
    line(QString(7, QLatin1Char(' ')) + QStringLiteral("Rbr   Igrač       Bodovi"), 2, true, 10);
    panes_.SetInfoFont(kCourier);
    line(rule, 2, false, 10);
    // Ties share a rank: a record whose points are not below the group's
    // keeps the rank of the line before.
    long long group = 0;
    int rank = 0;
    for (int k = 1, at = 0; at < rankings.size(); ++k, at += 15) {
        const QString rec = rankings.mid(at, 15);
        const double points = Val(Mid(rec, 11, 5));
        if (k == 1 || points < double(group)) {
            rank = k;
            group = bankersRound(points);
        }
        line(six + PadLeft(QString::number(rank), 3) + QStringLiteral(".   ") + padRight(Mid(rec, 1, 10), 10)
                 + QStringLiteral("   ") + PadLeft(QString::number(group), 5),
             2, k == 1, 10);
    }
    if (!extra.isEmpty()) {
        // The place stands in the rank column, as sent.
        line(six + PadLeft(FormatDigits(Right(Mid(extra, 16, 4), 4)), 3) + QStringLiteral(".   ")
                 + padRight(Mid(extra, 1, 10), 10) + QStringLiteral("   ")
                 + PadLeft(FormatDigits(Mid(extra, 11, 5).trimmed()), 5),
             2, false, 10);
    }
    line(rule, 2, false, 10);
    panes_.SetInfoSelStart(0);
}

}  // namespace kv
