/*
 * Answers the lobby's statistics and member-information requests with made-up figures that repeat
 * for the same request on the same day. handle() reads the message's first character and the rest,
 * picks one answer builder, and sends its text back through sendTo_ to the asking member only.
 * Club figures come from the day formulas gamesOn and bulaOn, counted from opening() to today(). A
 * member's figures come from seedOf of his name and from the fixed table of rated members. The
 * hooks brokenOffOf, giftsOf and friendsOf, when set, add what happened in this run.
 */
#include "PracticeStatistics.h"

#include "platform/Text.h"
#include "protocol/Codecs.h"

#include <algorithm>

namespace kv::practice {

namespace {

// The club's rated members: name, rating, games of the last month.
struct Member {
    const char* name;
    int rating;
    // The rating for the last month; topRating sorts by it and prints it when the request's
    // sub-kind is "A".
    int monthRating;
};
// Fifteen entries, all listed by topRating; isMadeUpMember tells whether a name is one of them,
// and only those names get the made-up games, gifts and friends.
constexpr Member kMembers[] = {
    {"Ana", 1623, 1588},   {"Boris", 1590, 1602}, {"Ceca", 1577, 1540}, {"Dragan", 1561, 1566}, {"Jelena", 1549, 1551},
    {"Marko", 1538, 1497}, {"Milica", 1530, 1534}, {"Nenad", 1522, 1530}, {"Olga", 1515, 1480},  {"Petar", 1507, 1512},
    {"Ranko", 1499, 1505}, {"Sanja", 1488, 1470}, {"Tanja", 1476, 1490}, {"Uroš", 1465, 1455},  {"Vesna", 1450, 1461}};

// Clamps to 0..999999999, zero-pads to at least `width`, then keeps the last `width` digits:
// digits(2024, 2) is "24", and digits(-5, 3) is "000".
QString digits(long long value, int width)
{
    return QStringLiteral("%1").arg(std::clamp<long long>(value, 0, 999999999), width, 10, QLatin1Char('0')).right(width);
}

QString name10(const QString& name) { return padRight(name, 10); }

// A small number from a name, the same for the same name.
int seedOf(const QString& name)
{
    // Each step reduces modulo 9973, so the seed stays in 0..9972 and never overflows an int. For
    // example, "A" gives 7 * 31 + 65 = 282.
    int seed = 7;
    for (const QChar c : name)
        seed = (seed * 31 + c.unicode()) % 9973;
    return seed;
}

// For example, 2 March 2016 gives "160302".
QString yymmdd(const QDate& d) { return d.toString(QStringLiteral("yyMMdd")); }

}  // namespace

// Zero for an invalid day or one before opening(). Example: a Saturday, 2 January 2016, on or
// after opening() gives 90 + 60 + 2 * 12 + (2 * 37) % 41 = 90 + 60 + 24 + 33 = 207.
int PracticeStatistics::gamesOn(const QDate& day)
{
    if (!day.isValid() || day < opening())
        return 0;
    // More on week-ends, a slow rise over the years, a little noise.
    const int weekend = day.dayOfWeek() >= 6 ? 60 : 0;
    const int growth = (day.year() - 2014) * 12;
    return 90 + weekend + growth + (day.dayOfYear() * 37) % 41;
}

// Zero wherever gamesOn is zero. On the 2nd with 207 games it gives 207 / 4 + 26 % 17 = 51 + 9 =
// 60.
int PracticeStatistics::bulaOn(const QDate& day)
{
    const int games = gamesOn(day);
    return games ? games / 4 + (day.day() * 13) % 17 : 0;
}

// False for an empty or unknown request, and nothing is sent then. True means exactly one answer
// went to `from`.
bool PracticeStatistics::handle(const QString& from, const QString& message)
{
    if (message.isEmpty())
        return false;
    const QChar kind = message.at(0);
    const QString rest = message.mid(1);
    auto answer = [&](const QString& text) { sendTo_(from, text); };
    // "s" asks for game counts and ":" for bula. The answer starts with "q" for the first and ":"
    // for the second.
    const bool games = kind == QLatin1Char('s');
    if (kind == QLatin1Char('s') || kind == QLatin1Char(':')) {
        const QString kindText(kind == QLatin1Char('s') ? QStringLiteral("q") : QStringLiteral(":"));
        // The sub-kind is the first character after the kind. "2" may be followed by a two-digit
        // year.
        const QString sub = rest.left(1);
        if (sub == QLatin1String("0"))
            answer(kindText + dayChart(games, 7));
        else if (sub == QLatin1String("1"))
            answer(kindText + dayChart(games, 30));
        else if (sub == QLatin1String("2"))
            answer(kindText + yearChart(games, rest.mid(1, 2)));
        else if (sub == QLatin1String("4"))
            answer(kindText + QStringLiteral("4") + topDays(games));
        else if (games && sub == QLatin1String("5"))
            answer(QStringLiteral("q5") + topDays(false));
        else if (games && (sub == QLatin1String("A") || sub == QLatin1String("B")))
            answer(QStringLiteral("q") + sub + topRating(sub == QLatin1String("A")));
        else
            answer(kindText);  // no such statistic: no data
    } else if (kind == QLatin1Char('J') && rest.isEmpty()) {
        answer(QStringLiteral("AP") + club());
    } else if (kind == QLatin1Char('G') && rest.size() >= 2) {
        // The character after "G" is skipped, and the name is the rest, trimmed and cut to ten
        // characters.
        answer(QStringLiteral("AM") + card(rest.mid(1).trimmed().left(10)));
    } else if (kind == QLatin1Char('H') && !rest.trimmed().isEmpty()) {
        answer(QStringLiteral("AN") + interrupted(rest.trimmed().left(10)));
    } else if (kind == QLatin1Char('I') && rest.size() >= 11) {
        answer(QStringLiteral("AO") + duel(Mid(rest, 1, 10).trimmed(), Mid(rest, 11, 10).trimmed()));
    } else if (kind == QLatin1Char('g') && rest.isEmpty()) {
        answer(QStringLiteral("k") + lastLoggedOut());
    } else if (kind == QLatin1Char('l') && rest.isEmpty()) {
        answer(QStringLiteral("l") + debts(from));
    } else if (kind == Chr(1) && rest == QLatin1String("A")) {
        // A request of Chr(1) followed by "A" is answered with Chr(204) and "2", then the gifts.
        answer(Chr(204) + QStringLiteral("2") + gifts(from));
    } else if (kind == QLatin1Char('C') && (rest == QLatin1String("0") || rest == QLatin1String("1"))) {
        answer(QStringLiteral("D") + friends(from, rest == QLatin1String("0")));
    } else if (kind == QLatin1Char('C') && rest == QLatin1String("2")) {
        answer(QStringLiteral("w") + friendsGames());
    } else {
        return false;
    }
    return true;
}

QString PracticeStatistics::dayChart(bool games, int days) const
{
    QString dates, values;
    const QDate last = today();
    // Oldest day first, ending with today. Each day adds a four-character MMdd date and a value
    // right-aligned to four places.
    for (int i = days - 1; i >= 0; --i) {
        const QDate d = last.addDays(-i);
        dates += d.toString(QStringLiteral("MMdd"));
        values += QStringLiteral("%1").arg(games ? gamesOn(d) : bulaOn(d), 4);
    }
    // Any length other than seven days is labelled "1".
    const QString sub = days == 7 ? QStringLiteral("0") : QStringLiteral("1");
    return sub + Chr(10) + dates + Chr(10) + values;
}

QString PracticeStatistics::yearChart(bool games, const QString& yy) const
{
    // Only two digits are taken as a year (2000 + yy). Anything else, including nothing, means the
    // current year.
    const bool given = yy.size() == 2 && yy.at(0).isDigit() && yy.at(1).isDigit();
    const int year = given ? 2000 + yy.toInt() : today().year();
    QString values;
    for (int month = 1; month <= 12; ++month) {
        long long sum = 0;
        // Stops at today(), so future months sum to zero. Months before opening() are zero too,
        // because gamesOn is zero there.
        for (QDate d(year, month, 1); d.isValid() && d.month() == month && d <= today(); d = d.addDays(1))
            sum += games ? gamesOn(d) : bulaOn(d);
        values += QStringLiteral("%1").arg(sum, 6);
    }
    return QStringLiteral("2") + Chr(10) + digits(year % 100, 2) + Chr(10) + values;
}

QString PracticeStatistics::topDays(bool games) const
{
    struct Day {
        QDate date;
        int value;
    };
    QList<Day> days;
    for (QDate d = opening(); d <= today(); d = d.addDays(1))
        days.append({d, games ? gamesOn(d) : bulaOn(d)});
    // Stable sort: among equal values the earlier date stays first.
    std::stable_sort(days.begin(), days.end(), [](const Day& a, const Day& b) { return a.value > b.value; });
    QString out;
    // At most fifteen days, each written as six date digits and four value digits.
    for (int i = 0; i < std::min<qsizetype>(15, days.size()); ++i)
        out += yymmdd(days[i].date) + digits(days[i].value, 4);
    return out;
}

QString PracticeStatistics::topRating(bool lastMonth) const
{
    QList<Member> members(std::begin(kMembers), std::end(kMembers));
    // Stable sort: ties keep their order in kMembers.
    std::stable_sort(members.begin(), members.end(), [lastMonth](const Member& a, const Member& b) {
        return (lastMonth ? a.monthRating : a.rating) > (lastMonth ? b.monthRating : b.rating);
    });
    QString out;
    for (const Member& m : members)
        out += name10(QString::fromUtf8(m.name)) + digits(lastMonth ? m.monthRating : m.rating, 4);
    return out;
}

// Always in 1400..1699. For example, seed 282 gives 1682.
int PracticeStatistics::cardRating(const QString& name) { return 1400 + seedOf(name) % 300; }

QString PracticeStatistics::card(const QString& name) const
{
    const int seed = seedOf(name);
    // With seed 282: first 40 + 42 = 82, second 35 + 32 = 67, third 30 + 12 = 42, played 191.
    const int first = 40 + seed % 60, second = 35 + seed % 50, third = 30 + seed % 45;
    const int played = first + second + third;
    // Seed 282 gives complained 282 % 9 + 3 = 6, favour 3, against 1. The remainder field below is
    // then 6 - 3 - 1 = 2.
    const int complained = seed % 9 + 3, favour = complained / 2, against = complained / 4;
    QString d;
    d += digits(20 + seed % 30, 4);                       // finished, two months
    d += digits(played / 12, 5);                          // unfinished, all time
    d += digits(seed % 4, 3) + digits(seed % 3, 3);       // interrupted by him / by another
    d += digits(8 + seed % 5, 3) + digits(7 + seed % 4, 3) + digits(6 + seed % 3, 3);
    d += QStringLiteral("150412");                        // joined 12.04.2015.
    d += digits(seed % 11, 4) + digits(seed % 3, 2);      // with friends, complained (two months)
    d += digits(first, 5) + digits(second, 5) + digits(third, 5) + digits(played / 5, 5);
    d += digits(complained, 6) + digits(favour, 6) + digits(against, 6) + digits(complained - favour - against, 4);
    // Category runs 1..10, and 10 is sent as "A". Seed 282 gives category 3.
    const int category = 1 + seed % 10;
    const QString categoryText = category == 10 ? QStringLiteral("A") : QString::number(category);
    return name10(name) + categoryText + EncodeInt16(cardRating(name)) + EncodeInt16(1400 + seed % 280) +
           EncodeInt16(-20 + seed % 60) + PackDigitPairs(d);
}

QString PracticeStatistics::interrupted(const QString& name) const
{
    const QString sep = ListSeparator();
    // The run's own broken-off games, when the hook is set, follow the name.
    const QString here = name10(name) + (brokenOffOf ? brokenOffOf(name) : QString());
    const int seed = seedOf(name);
    // Names outside kMembers, and one seed in five, get only this run's part and a separator.
    if (!isMadeUpMember(name) || seed % 5 == 0)
        return here + sep;
    // The three results, -40 + n % 50, 12 and 28 - n % 50, always sum to zero. The day is in March
    // 2016, chosen by number % 28.
    auto game = [&](int number, const QString& a, const QString& b, const QString& kind) {
        return PackDigitPairs(digits(number, 6)) + name10(name) + name10(a) + name10(b) +
               QDate(2016, 3, 1 + number % 28).toString(QStringLiteral("ddMMyy")) + PackDigitPairs(digits(60 + number % 90, 4)) +
               EncodeInt16(-40 + number % 50) + EncodeInt16(12) + EncodeInt16(28 - number % 50) + QStringLiteral("1") +
               kind + QStringLiteral("0");
    };
    const QString complaint = PackDigitPairs(digits(4000 + seed, 6)) + QStringLiteral("020316") + name10(name) +
                              QStringLiteral("0") + name10(QStringLiteral("Boris")) + name10(name) +
                              name10(QStringLiteral("Ceca")) + EncodeInt16(-6) + EncodeInt16(3) + EncodeInt16(3) +
                              QStringLiteral("Igrač je odugovlačio.");
    const QString open = PackDigitPairs(digits(4100 + seed, 6)) + QStringLiteral("050316") + name10(name);
    // Two games, one complaint and one open record follow the name. Each section ends with the
    // list separator.
    return here + game(1200 + seed, QStringLiteral("Boris"), QStringLiteral("Ceca"), QStringLiteral("0")) +
           game(1300 + seed, QStringLiteral("Dragan"), QStringLiteral("Jelena"), QStringLiteral("2")) + sep + complaint +
           sep + open + sep;
}

QString PracticeStatistics::duel(const QString& first, const QString& second) const
{
    // The two seeds come from the names in either order, so each side gets its own count in 0..39.
    return name10(first) + name10(second) +
           PackDigitPairs(digits(seedOf(first + second) % 40, 3) + digits(seedOf(second + first) % 40, 3));
}

QString PracticeStatistics::club() const
{
    const QDate now = today();
    long long total = 0, twoMonths = 0;
    for (QDate d = opening(); d <= now; d = d.addDays(1)) {
        total += gamesOn(d);
        // Only days after the day two months before today count toward the two-month total.
        if (d > now.addMonths(-2))
            twoMonths += gamesOn(d);
    }
    const QDate yesterday = now.addDays(-1);
    // The club's age in years, months and days.
    QDate from = opening();
    int years = 0, months = 0;
    // Whole years, then whole months, are stepped from opening(). What is left, from.daysTo(now),
    // is under a month and so fits the two-digit field.
    while (from.addYears(1) <= now) {
        from = from.addYears(1);
        ++years;
    }
    while (from.addMonths(1) <= now) {
        from = from.addMonths(1);
        ++months;
    }
    QString d;
    d += digits(opening().daysTo(now), 6) + digits(total, 7) + digits(gamesOn(yesterday), 4);
    d += digits(412, 6) + digits(57, 5) + digits(0, 4) + digits(twoMonths, 5) + digits(9, 5);
    d += digits(gamesOn(now), 4) + digits(bulaOn(now), 6) + digits(bulaOn(yesterday), 6) + digits(0, 8);
    d += digits(50, 4) + digits(35, 2) + digits(years, 2) + digits(months, 2) + digits(from.daysTo(now), 2);
    return PackDigitPairs(d) + QStringLiteral("Boris 1840") + Chr(10) + QStringLiteral("Ceca +64");
}

QString PracticeStatistics::debts(const QString& name) const
{
    // Odd seeds have no debts: three empty lines.
    if (seedOf(name) % 2)
        return QString(Chr(10)) + Chr(10) + Chr(10);
    return name10(QStringLiteral("Boris")) + name10(QStringLiteral("Ceca")) + Chr(10) + name10(QStringLiteral("Dragan")) +
           Chr(10) + QStringLiteral("1") + Chr(10) + QStringLiteral("-25");
}

QString PracticeStatistics::gifts(const QString& name) const
{
    const QStringList here = giftsOf ? giftsOf(name) : QStringList();
    // value() gives an empty string when the hook returned fewer than two entries.
    QString made = here.value(0), received = here.value(1);
    if (isMadeUpMember(name)) {
        made += name10(QStringLiteral("Jelena")) + QStringLiteral("05") + name10(QStringLiteral("Marko")) + QStringLiteral("10");
        received += name10(QStringLiteral("Olga")) + QStringLiteral("02");
    }
    return made + Chr(10) + received;
}

bool PracticeStatistics::isMadeUpMember(const QString& name)
{
    return std::any_of(std::begin(kMembers), std::end(kMembers),
                       [&](const Member& m) { return QString::fromUtf8(m.name) == name; });
}

QString PracticeStatistics::friends(const QString& member, bool current) const
{
    // A negative amount is written as a leading "1" and its absolute value: -25 becomes "100025"
    // before packing.
    auto row = [](int games, const QString& n, int supe) {
        return digits(games, 3) + name10(n) + PackDigitPairs((supe < 0 ? QStringLiteral("1") : QStringLiteral("0")) +
                                                             digits(std::abs(supe), 5));
    };
    // Friends made here are this month's, and have played nothing together yet.
    const QStringList group = friendsOf ? friendsOf(member) : QStringList();
    // A group made in this run replaces the made-up friends. Its current list names every member
    // but the asker, with zero games and zero amount; the past list is empty.
    if (!group.isEmpty()) {
        QString out = current ? QStringLiteral("0") : QStringLiteral("1");
        if (current)
            for (const QString& f : group)
                if (f != member)
                    out += row(0, f, 0);
        return out;
    }
    // Names outside kMembers get only the list marker.
    if (!isMadeUpMember(member))
        return current ? QStringLiteral("0") : QStringLiteral("1");
    if (current)
        return QStringLiteral("0") + row(7, QStringLiteral("Boris"), 150) + row(12, QStringLiteral("Ceca"), -25) +
               row(3, QStringLiteral("Dragan"), 0);
    return QStringLiteral("1") + row(21, QStringLiteral("Boris"), -310) + row(9, QStringLiteral("Ceca"), 95);
}

QString PracticeStatistics::friendsGames() const
{
    auto game = [](int number, const QString& a, const QString& b, const QString& c, int bule, int r1, int r2) {
        // As in the interrupted games, the third result is -r1 - r2, so each game's results sum to
        // zero.
        return PackDigitPairs(digits(number, 6)) + name10(a) + name10(b) + name10(c) + QStringLiteral("031216") +
               PackDigitPairs(digits(bule, 4)) + EncodeInt16(r1) + EncodeInt16(r2) + EncodeInt16(-r1 - r2);
    };
    return game(1501, QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca"), 150, -45, 120) +
           game(1502, QStringLiteral("Boris"), QStringLiteral("Ceca"), QStringLiteral("Dragan"), 90, 30, 12);
}

QString PracticeStatistics::lastLoggedOut() const
{
    // A fixed list of three names, each followed by four digits.
    return name10(QStringLiteral("Petar")) + QStringLiteral("2105") + name10(QStringLiteral("Sanja")) + QStringLiteral("2048") +
           name10(QStringLiteral("Uroš")) + QStringLiteral("1932");
}

}  // namespace kv::practice
