// "AO" the duel score, "AP" the club's statistics and Chr(19) what a
// finished game changed on the server.
#include "engine/NumberText.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "reports/ReportMasks.h"
#include "reports/StatisticsReports.h"

#include <cmath>

namespace kv {

using namespace report;

namespace {

const QString kTab = QStringLiteral("\t");
// tabs(n) is n tab characters, and tabs(0) is empty.
QString tabs(int n) { return kTab.repeated(n); }

}  // namespace

void StatisticsReports::ShowDuelScore(const QString& body)
{
    // The last three characters are unpacked; fields 1–3 and 4–6 of the result are the two
    // players' scores.
    const QString d = UnpackDigitPairs(Right(body, 3));
    // The two names are characters 1–10 and 11–20 of the body, trimmed.
    notice(kServerPrefix + Mid(body, 1, 10).trimmed() + QStringLiteral("  -  ") + Mid(body, 11, 10).trimmed() + tabs(2) +
           Digits(Field(d, 1, 3)) + QStringLiteral("  :  ") + Digits(Field(d, 4, 6)));
}

void StatisticsReports::ShowClubStatistics(const QString& body)
{
    // The two best members of the previous month follow the digits after a
    // line break; an answer without it is cut short and not shown.
    const QString texts = Mid(body, 40);
    if (!texts.contains(Chr(10)))
        return;
    // The first 39 characters hold the packed numbers, and every Field position below refers to
    // the unpacked text D.
    const QString D = UnpackDigitPairs(Mid(body, 1, 39));
    auto F = [&D](int from, int to) { return Digits(Field(D, from, to)); };
    auto N = [&D](int from, int to) { return Number(Field(D, from, to)); };
    auto value = [this](const QString& s) { line(s, 3, true, 10); };
    auto spacer = [this] { line(QStringLiteral(" "), 3, false, 8); };

    t_.OpenInfoPanel();
    line(tabs(2) + QStringLiteral("Statistika ") + QStringLiteral("Kvirol") + QStringLiteral("a:"), 2, true, 11);
    spacer();
    // A zero day count becomes 1, so the daily average below never divides by zero.
    long long days = N(1, 6);
    if (days == 0)
        days = 1;
    const QDate now = clock_.now().date();
    // This counts the days from the same date two months back up to today, at least 1. For
    // example, 15 January to 15 March of a common year gives 59.
    const long long twoMonths = std::max<long long>(1, now.addMonths(-2).daysTo(now));
    value(QStringLiteral("Početak rada kluba:") + tabs(3) + QStringLiteral("05.04.2014.") + kTab + QLatin1Char('(') +
          F(73, 74) + QStringLiteral("g, ") + F(75, 76) + QStringLiteral("m, ") + F(77, 78) + QStringLiteral("d)"));
    // The daily average is the game count over the days, so 1200 games over 400 days gives 3.
    value(QStringLiteral("Odigranih partija ukupno:") + tabs(2) + F(7, 13) + tabs(2) + QLatin1Char('(') +
          QString::number(bankersRound(static_cast<double>(N(7, 13)) / days)) + QStringLiteral(" dnevno)"));
    value(QStringLiteral("Odig. partija zadnja 2 meseca:") + kTab + F(33, 37) + tabs(2) + QLatin1Char('(') +
          QString::number(bankersRound(static_cast<double>(N(33, 37)) / twoMonths)) + QStringLiteral(" dnevno)"));
    value(QStringLiteral("Odig. partija/bula danas:") + tabs(2) + F(43, 46) + QStringLiteral(" / ") + F(47, 52));
    value(QStringLiteral("Odig. partija/bula juče:") + tabs(2) + F(14, 17) + QStringLiteral(" / ") + F(53, 58));
    spacer();
    value(QStringLiteral("Broj članova Kluba:") + tabs(3) + F(18, 23));
    // The line for deleted members appears only when there are any.
    if (N(38, 42) > 0)
        value(QStringLiteral("Broj obrisanih članova Kluba:") + tabs(2) + F(38, 42));
    value(QStringLiteral("Broj članova sa kreditom:") + tabs(2) + F(24, 28));
    spacer();
    value(QStringLiteral("Vrednost kredita:") + kTab + QLatin1Char(' ') + QString::number(N(67, 70)) +
          QStringLiteral(" supa"));
    const long long android = N(71, 72);
    // Only the Android share is sent, and Windows is the rest of 100: 35 gives 35% / 65%.
    value(QStringLiteral("Android/Windows:") + kTab + QString::number(android) + QStringLiteral("%  / ") +
          QString::number(100 - android) + QLatin1Char('%'));
    spacer();
    // Because texts holds a line feed, the split has at least two parts: the most active member
    // and the most successful one.
    const QStringList best = texts.split(Chr(10));
    // An empty first part leaves out both lines.
    if (!best.at(0).isEmpty()) {
        value(QStringLiteral("Najaktivniji") + QStringLiteral(" prethodnog meseca: ") + kTab + best.at(0) +
              QStringLiteral(" bula"));
        value(QStringLiteral("Najuspešniji") + QStringLiteral(" prethodnog meseca: ") + kTab + best.value(1) +
              QStringLiteral(" povećan rejting"));
    }
    // After all lines are written, the panel's selection goes back to its start.
    t_.SetInfoSelStart(0);
}

void StatisticsReports::ShowServerInfoAfterGame(const QString& subType, const QString& data)
{
    // The heading is written only when the panel is not open yet, so later messages go under the
    // heading already shown.
    if (!t_.InfoPanelVisible()) {
        t_.OpenInfoPanel();
        line(QStringLiteral("Informacije Servera posle završene partije:"), 2, true, 12);
    }
    auto spacer = [this] { line(QStringLiteral(" "), 2, false, 10); };
    auto text = [this](const QString& s) { line(s, 2, true, 10); };
    const QString good = QStringLiteral("Kod Servera ste dobri ");
    const QString bad = QStringLiteral("Kod Servera ste loši ");
    const QString supe = QStringLiteral(" supa(e)!");
    auto plain = [](double v) { return SignedText(v).trimmed(); };
    // The first three characters are unpacked: fields 1–2 are the credits given or taken, and 3–6
    // the credits held now. Both are computed for every subtype, but only 1, 2 and 3 show them.
    const QString d = UnpackDigitPairs(Mid(data, 1, 3));
    const QString given = SignedText(static_cast<long long>(Number(Field(d, 1, 2))));
    const QString now = SignedText(static_cast<long long>(Number(Field(d, 3, 6))));
    // For subtype 0, the whole data is the balance in soups. A negative balance shows its absolute
    // value with the bad text; any other shows the data text unchanged with the good text.
    if (subType == QLatin1String("0")) {
        spacer();
        const double v = Val(data);
        text(v < 0 ? bad + plain(std::fabs(v)) + supe : good + data + supe);
    } else if (subType == QLatin1String("1")) {
        spacer();
        text(QStringLiteral("Od Servera ste dobili") + given + QStringLiteral(" kredit(a). Sada imate") + now +
             QStringLiteral(" kredit(a)!"));
        text(good + Mid(data, 4) + supe);
    } else if (subType == QLatin1String("2") || subType == QLatin1String("3")) {
        spacer();
        text(QStringLiteral("Server Vam je uzeo") + given +
             (subType == QLatin1String("2") ? QStringLiteral(" kredit(a). Sada imate")
                                            : QStringLiteral(" kredit(a). Sada ste u minusu")) +
             now + QStringLiteral(" kredit(a)!"));
        text(bad + plain(std::fabs(Val(Mid(data, 4)))) + supe);
    } else if (subType == QLatin1String("4")) {
        spacer();
        text(QStringLiteral("Stari rejting:") + kTab + SignedText(static_cast<long long>(Number(Left(data, 5)))));
        text(QStringLiteral("Novi rejting:") + kTab + SignedText(static_cast<long long>(Number(Right(data, 5)))));
    }
}

}  // namespace kv
