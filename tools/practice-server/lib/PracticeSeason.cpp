/*
 * Answers the competitions menu of the practice server from a fixed table of six players, building
 * every reply as fixed-width text (zero-padded numbers, names padded to ten) behind the "d" prefix
 * that send adds. handle compares the request against each known code in turn and hands the
 * table-building helpers the requesting member's name. The only state kept between requests is the
 * per-member sign-ups and league bans, held as "code|name" keys in the two sets.
 */
#include "PracticeSeason.h"

#include "platform/Text.h"
#include "protocol/Codecs.h"

namespace kv::practice {

namespace {

// The season's players, with games, averages (times 1000) and bonus.
struct Player {
    const char* name;
    int games;
    int average;
    int bonus;
};
// cupTable's kResults and points' kPoints are indexed in step with this array and hold six entries
// each, so a player added here needs an entry in both.
constexpr Player kPlayers[] = {
    {"Milan", 14, 1875, 6}, {"Jelena", 12, 1420, 4}, {"Dragan", 11, 980, 3},
    {"Vesna", 9, 655, 2},   {"Bora", 6, -120, 0},   {"Sneza", 4, -310, 0},
};

// Left-pads with zeros to width, e.g. digits(7, 4) gives "0007"; a value wider than width is not
// cut.
QString digits(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }
QString name10(const QString& name) { return padRight(name, 10); }

}  // namespace

QString PracticeSeason::periodsMessage() const
{
    return QStringLiteral("Ah0") + PackDigitPairs(leagueCupPeriods) + PackDigitPairs(cupRound)
           + PackDigitPairs(weeklyLeagueNumber) + menuFlag;
}

void PracticeSeason::memberArrived(const QString& name) { send_(name, periodsMessage()); }

// Each name is followed by the separator; with withSelf the member is appended once unless the
// list already holds him.
QString PracticeSeason::names(const QStringList& list, const QString& self, bool withSelf) const
{
    QString out;
    for (const QString& n : list)
        out += n + ListSeparator();
    if (withSelf && !list.contains(self))
        out += self + ListSeparator();
    return out;
}

// One 19-character row per player, e.g. Milan gives "014", then "Milan" padded to ten, then
// "01875" and "1" (14 games reach the 12 needed); a negative average such as Bora's -120 is sent
// as "00000".
QString PracticeSeason::playerTable() const
{
    QString out;
    for (const Player& p : kPlayers)
        out += digits(p.games, 3) + name10(QString::fromLatin1(p.name)) + digits(qMax(0, p.average), 5)
               + (p.games >= 12 ? QStringLiteral("1") : QStringLiteral("0"));
    return out;
}

// Per player: games, name, "1" from 10 games on, the average clamped at zero, "1" from a bonus of
// 5 on, then the bonus in two digits; Milan's row ends "1" "01875" "1" "06".
QString PracticeSeason::mainTable() const
{
    QString out;
    for (const Player& p : kPlayers)
        out += digits(p.games, 3) + name10(QString::fromLatin1(p.name)) + (p.games >= 10 ? QStringLiteral("1") : QStringLiteral("0"))
               + digits(qMax(0, p.average), 5) + (p.bonus >= 5 ? QStringLiteral("1") : QStringLiteral("0")) + digits(p.bonus, 2);
    return out;
}

QString PracticeSeason::cupTable() const
{
    // Fixed seven-character results, one per player in kPlayers order; the first two players get 3
    // in the column before it, the rest 2.
    static const char* const kResults[] = {"    245", "    130", "  -2000", "     15", "  -1000", "    -40"};
    QString out;
    int i = 0;
    for (const Player& p : kPlayers) {
        out += name10(QString::fromLatin1(p.name)) + QString::number(i < 2 ? 3 : 2) + QString::fromLatin1(kResults[i]);
        ++i;
    }
    return out;
}

// The flag after the name is "0" for the monthly league and "1" otherwise.
QString PracticeSeason::leagueResults(const QString& name, bool monthly) const
{
    QString out = QStringLiteral("5") + name10(name) + (monthly ? QStringLiteral("0") : QStringLiteral("1"));
    // Each row is one game's three scores; the leading "1" marks a positive first score, the round
    // numbers are 30, 40 and 50, and game i names kPlayers[i] and kPlayers[i + 3], so i stays
    // within the six players.
    const int games[][3] = {{120, -60, -60}, {-120, 200, -80}, {45, 15, -60}};
    for (int i = 0; i < 3; ++i) {
        out += (games[i][0] > 0 ? QStringLiteral("1") : QStringLiteral("0")) + EncodeInt16(games[i][0])
               + EncodeInt16(games[i][1]) + EncodeInt16(games[i][2]) + QStringLiteral("  ") + digits(30 + 10 * i, 2)
               + name10(QString::fromLatin1(kPlayers[i].name)) + QString::fromLatin1(kPlayers[i + 3].name)
               + ListSeparator();
    }
    return out;
}

// Two cup games, the first between Jelena and Bora, the second between Dragan and Sneza.
QString PracticeSeason::cupResults(const QString& name) const
{
    QString out = QStringLiteral("D") + name10(name);
    const int games[][3] = {{80, -40, -40}, {-150, 90, 60}};
    for (int i = 0; i < 2; ++i)
        out += (games[i][0] > 0 ? QStringLiteral("1") : QStringLiteral("0")) + EncodeInt16(games[i][0])
               + EncodeInt16(games[i][1]) + EncodeInt16(games[i][2]) + name10(QString::fromLatin1(kPlayers[i + 1].name))
               + QString::fromLatin1(kPlayers[i + 4].name) + ListSeparator();
    return out;
}

QString PracticeSeason::points(const QString& name) const
{
    static const int kPoints[] = {50, 40, 40, 30, 12, 5};
    QString out = QStringLiteral("N");
    int i = 0;
    for (const Player& p : kPlayers)
        out += name10(QString::fromLatin1(p.name)) + digits(kPoints[i++], 5);
    // After a line end, the requester's own entry with the fixed values 3 and 7.
    return out + Chr(10) + name10(name) + digits(3, 5) + digits(7, 4);
}

bool PracticeSeason::handle(const QString& name, const QString& message)
{
    // The four names every list answer below draws on; Bora and Sneza are never listed.
    const QStringList season{QStringLiteral("Milan"), QStringLiteral("Jelena"), QStringLiteral("Dragan"),
                             QStringLiteral("Vesna")};
    // Sign-ups: the code's answer selectors.
    static const struct {
        const char* code;
        const char* selectors;
    } kSignUps[] = {{"L00", "00"}, {"L01", "01"}, {"LA", "10"}, {"L60", "60"}, {"L65", "65"}};
    for (const auto& s : kSignUps) {
        if (message != QLatin1String(s.code))
            continue;
        // The first request of a code by a member answers "1", any repeat "2", followed by the
        // code's two selectors.
        const QString key = message + QLatin1Char('|') + name;
        const bool again = signedUp_.contains(key);
        signedUp_.insert(key);
        return send(name, (again ? QStringLiteral("2") : QStringLiteral("1")) + QLatin1String(s.selectors));
    }
    const auto signedUp = [&](const char* code) { return signedUp_.contains(QLatin1String(code) + QLatin1Char('|') + name); };
    const auto lists = [&](const QString& head, const char* code, bool empty) {
        return send(name, head + (empty ? QString() : names(season, name, signedUp(code))));
    };
    // "300" alone, or followed by the member's own name once he has signed up with "L00".
    if (message == QLatin1String("L10"))
        return send(name, signedUp("L00") ? QStringLiteral("300") + names({}, name, true) : QStringLiteral("300"));
    // Sent with no names until the member has signed up with "L01", then with the four and
    // himself.
    if (message == QLatin1String("L11"))
        return lists(QStringLiteral("301"), "L01", !signedUp("L01"));
    if (message == QLatin1String("L50"))
        return lists(QStringLiteral("310"), "L60", false);
    if (message == QLatin1String("L51"))
        return lists(QStringLiteral("311"), "L65", false);
    if (message == QLatin1String("LB"))
        return lists(QStringLiteral("A0"), "LA", false);
    if (message == QLatin1String("LH"))
        return lists(QStringLiteral("A1"), "", false);
    if (message == QLatin1String("LC"))
        return send(name, QStringLiteral("B0") + names(season.mid(0, 2), name, false));
    if (message == QLatin1String("LD"))
        return send(name, QStringLiteral("B1"));
    if (message == QLatin1String("u"))
        return send(name, QStringLiteral("J1") + season.first() + Chr(10));
    // Each request toggles the member's ban for that league: "0" after it is set, "1" after it is
    // lifted.
    if (message == QLatin1String("LI") || message == QLatin1String("LK")) {
        const QString key = message + QLatin1Char('|') + name;
        const bool nowForbidden = !forbidden_.contains(key);
        if (nowForbidden)
            forbidden_.insert(key);
        else
            forbidden_.remove(key);
        return send(name, (message == QLatin1String("LI") ? QStringLiteral("H") : QStringLiteral("K"))
                              + (nowForbidden ? QStringLiteral("0") : QStringLiteral("1")));
    }
    if (message == QLatin1String("L20"))
        return send(name, QStringLiteral("80") + playerTable());
    if (message == QLatin1String("L21"))
        return send(name, QStringLiteral("81"));
    if (message == QLatin1String("L70"))
        return send(name, QStringLiteral("400") + mainTable());
    if (message == QLatin1String("L71"))
        return send(name, QStringLiteral("401"));
    // The request's last digit is echoed, e.g. "L41" answers "411" and then the main table.
    if (message == QLatin1String("L40") || message == QLatin1String("L41"))
        return send(name, QStringLiteral("41") + message.right(1) + mainTable());
    if (message == QLatin1String("LF"))
        return send(name, QStringLiteral("E00") + cupTable());
    if (message == QLatin1String("LG"))
        return send(name, QStringLiteral("E10") + cupTable());
    if (message == QLatin1String("L30") || message == QLatin1String("L31"))
        return send(name, leagueResults(name, message == QLatin1String("L30")));
    if (message == QLatin1String("LE"))
        return send(name, cupResults(name));
    if (message == QLatin1String("LR"))
        return send(name, points(name));
    // The chat commands ML/, NL/ and KU/ name the member whose games they ask for.
    const QString named = message.mid(message.startsWith(QLatin1String("LE")) ? 2 : 3).trimmed();
    // Only longer messages reach here, as the bare codes returned above; "L30 Vesna" trims to
    // "Vesna" and gets the monthly results, a name over ten characters is not answered.
    if (named.size() <= 10 && (message.startsWith(QLatin1String("L30")) || message.startsWith(QLatin1String("L31"))))
        return send(name, leagueResults(named, message.startsWith(QLatin1String("L30"))));
    if (named.size() <= 10 && message.startsWith(QLatin1String("LE")))
        return send(name, cupResults(named));
    // Chr(1), "K", a kind digit and a four-character period, seven characters in all.
    if (message.size() == 7 && message.startsWith(Chr(1) + QStringLiteral("K")))
        return chosenPeriodTable(name, message.mid(2, 1), message.mid(3));
    return false;
}

bool PracticeSeason::chosenPeriodTable(const QString& name, const QString& kind, const QString& period) const
{
    // The season has tables for its previous and current periods only; any
    // other period had no games.
    const bool monthly = kind == QLatin1String("1"), weekly = kind == QLatin1String("2"), cup = kind == QLatin1String("3");
    // A request of any other kind is left unhandled.
    if (!monthly && !weekly && !cup)
        return false;
    const QString& periods = weekly ? weeklyLeagueNumber : leagueCupPeriods;
    // The previous and current periods sit at characters 4 to 11; with the defaults that is "1126"
    // or "1226" for the monthly league and cup, "0010" or "0011" for the weekly league.
    const bool known = period == periods.mid(4, 4) || period == periods.mid(8, 4);
    // An unknown period is still answered, with its kind and period and no table; the monthly and
    // weekly leagues both get the main table.
    return send(name, QStringLiteral("S") + kind + period + (!known ? QString() : cup ? cupTable() : mainTable()));
}

}  // namespace kv::practice
