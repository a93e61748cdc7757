/*
 * Keeps members' finished games, ratings, credits, supa balances and gifts in memory. The
 * constructor ties gameReported to the tables' score reports. Seat 1's final report becomes one
 * record stored for all three players, and tellAfterGame updates each player's rating and, in
 * games for credit, his credits and balance. handle answers the last-ten-games request and gift
 * requests. Members with nothing kept get defaults: their card rating, kStartCredits credits and a
 * zero balance.
 */
#include "PracticeHistory.h"

#include "PracticeStatistics.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"

#include <algorithm>
#include <cstdlib>

namespace kv::practice {

namespace {

constexpr int kGamesShown = 10;

QString digits(int value, int width)
{
    // Clamped to 0..999999 and zero-padded, then right() keeps the last width digits: 1234 at
    // width 2 gives "34", and -5 gives "00".
    return QStringLiteral("%1").arg(std::clamp(value, 0, 999999), width, 10, QLatin1Char('0')).right(width);
}

// One "X" record: the three players, their results and the bule played for.
QString record(const QStringList& names, const int results[3], int bule)
{
    // Each name is padded or cut to 10 characters, followed by the three encoded results and the
    // packed four-digit bule.
    QString r;
    for (int i = 0; i < 3; ++i)
        r += padRight(names.value(i), 10).left(10);
    for (int i = 0; i < 3; ++i)
        r += EncodeInt16(results[i]);
    return r + PackDigitPairs(digits(bule, 4));
}

// The made-up club's games of a member, the latest first: the same for the
// same name, each with two members of the made-up club.
QStringList madeUpGames(const QString& member, int count)
{
    static const char* const kClub[] = {"Ana", "Boris", "Ceca", "Dragan", "Jelena", "Marko", "Milica", "Nenad"};
    static const int kBule[] = {60, 80, 100, 120, 150};
    // The seed depends only on the name, so the same member always gets the same made-up games.
    int seed = 11;
    for (const QChar c : member)
        seed = (seed * 31 + c.unicode()) % 9973;
    QStringList out;
    // k only grows, and pairs that repeat a name or include the member are skipped. A count of 0
    // or less gives no records.
    for (int k = 0; out.size() < count; ++k) {
        const QString a = QString::fromLatin1(kClub[(seed + k) % 8]);
        const QString b = QString::fromLatin1(kClub[(seed + 3 * k + 5) % 8]);
        if (a == b || a == member || b == member)
            continue;
        QStringList names{a, b};
        // The member's seat rotates with k.
        names.insert(k % 3, member);
        // Since the seed is never negative, first falls in -120..120 and second in -80..80; the
        // third result makes the three sum to zero.
        const int first = (seed * (k + 3)) % 241 - 120;
        const int second = (seed + 17 * k) % 161 - 80;
        const int results[3] = {first, second, -first - second};
        out << record(names, results, kBule[(seed + k) % 5]);
    }
    return out;
}

}  // namespace

PracticeHistory::PracticeHistory(PracticeTables& tables, Hooks hooks) : tables_(tables), hooks_(std::move(hooks))
{
    QObject::connect(&tables_, &PracticeTables::scoreReported, &tables_,
                     [this](int n, int seat, const QString& r) { gameReported(n, seat, r); });
}

void PracticeHistory::send(const QString& to, const QString& message)
{
    if (hooks_.sendTo)
        hooks_.sendTo(to, message);
}

void PracticeHistory::log(const QString& line) const
{
    if (hooks_.log)
        hooks_.log(line);
}

bool PracticeHistory::handle(const QString& from, const QString& message)
{
    if (message == Chr(1) + QStringLiteral("a")) {
        send(from, Chr(204) + QStringLiteral("X") + lastTenGames(from));
        return true;
    }
    if (message.startsWith(Chr(1) + QStringLiteral("B"))) {
        gift(from, message.mid(2));
        return true;
    }
    return false;
}

void PracticeHistory::gift(const QString& from, const QString& body)
{
    // name10 + two digits; anything else names no gift.
    const QString target = body.left(10).trimmed();
    const QString amountText = body.mid(10);
    // Both amount characters must be ASCII digits; isDigit alone also accepts digits of other
    // scripts.
    const bool digits = amountText.size() == 2 && amountText.at(0).isDigit() && amountText.at(1).isDigit()
                        && amountText.at(0).unicode() < 128 && amountText.at(1).unicode() < 128;
    const int amount = digits ? amountText.toInt() : 0;
    // A body of length 12 is the 10-character name field plus the two digits, e.g. "Marko     05"
    // gives target Marko and 5 credits.
    if (body.size() != 12 || amount <= 0 || target.isEmpty() || target == from || !hooks_.accountExists
        || !hooks_.accountExists(target)) {
        log(QStringLiteral("    malformed gift from %1, ignored").arg(from));
        return;
    }
    // A member with no credits record starts from kStartCredits.
    if (credits(from) < amount) {
        log(QStringLiteral("    %1 has %2 credits, cannot give %3").arg(from).arg(credits(from)).arg(amount));
        send(from, Chr(204) + QStringLiteral("0"));
        return;
    }
    credits_[from] = credits(from) - amount;
    credits_[target] = credits(target) + amount;
    // Gifts are appended, so the reports list them in the order made.
    gifts_.append({from, target, amount});
    log(QStringLiteral("    %1 gives %2 credits to %3").arg(from).arg(amount).arg(target));
    send(from, Chr(204) + QStringLiteral("1"));
}

QString PracticeHistory::giftsMade(const QString& member) const { return giftRecords(member, true); }

QString PracticeHistory::giftsReceived(const QString& member) const { return giftRecords(member, false); }

QString PracticeHistory::giftRecords(const QString& member, bool made) const
{
    QString records;
    for (const Gift& g : gifts_)
        if ((made ? g.from : g.to) == member)
            records += padRight(made ? g.to : g.from, 10).left(10) + digits(g.amount, 2);
    return records;
}

QString PracticeHistory::lastTenGames(const QString& member) const
{
    QStringList shown;
    const QStringList own = games_.value(member);
    // Own games newest first, at most ten.
    for (qsizetype i = own.size() - 1; i >= 0 && shown.size() < kGamesShown; --i)
        shown << own.at(i);
    // Made-up games fill the rest; with ten own games none are added.
    shown << madeUpGames(member, kGamesShown - int(shown.size()));
    return shown.join(QString());
}

int PracticeHistory::rating(const QString& member) const
{
    return rating_.value(member, PracticeStatistics::cardRating(member));
}

void PracticeHistory::gameReported(int gameNumber, int seat, const QString& report)
{
    // Only seat 1's final report (the interim ones have 13 characters) ends a game.
    if (seat != 1 || report.size() != 21)
        return;
    const QStringList players = tables_.tableState(gameNumber).players;
    // A seat emptied before the report would leave the record without a name.
    if (players.size() != 3 || players.contains(QString())) {
        log(QStringLiteral("game %1 ended without its three players, not kept").arg(gameNumber));
        return;
    }
    int results[3];
    for (int i = 0; i < 3; ++i)
        results[i] = int(Val(DecodeInt16(Mid(report, 3 + 3 * i, 3))));
    // The game's bule: the last four of the sixteen digits after the hand value.
    const int bule = int(Val(UnpackDigitPairs(Mid(report, 14, 8)).mid(12, 4)));
    const QString kept = record(players, results, bule);
    // Terms with credit "1" mark a game for credit.
    const bool credit = tables_.terms(gameNumber).credit == QLatin1String("1");
    for (int i = 0; i < 3; ++i) {
        games_[players.at(i)] << kept;
        tellAfterGame(players.at(i), results[i], credit);
    }
}

void PracticeHistory::tellAfterGame(const QString& player, int result, bool credit)
{
    // A tenth of the result moves the rating.
    const int before = rating(player);
    // Integer division truncates toward zero, so +59 moves the rating by +5 and -59 by -5; the
    // rating stays within 0..99999.
    const int after = std::clamp(before + result / 10, 0, 99999);
    rating_[player] = after;
    send(player, Chr(19) + QStringLiteral("4") + digits(before, 5) + digits(after, 5));
    if (!credit)
        return;
    int balance = supe(player) + result;
    int credits = this->credits(player);
    // Whole hundreds of the balance, at most 99: a balance of 250 gives whole 2, credits +2, a
    // balance of 50 and sub-code "1".
    const int whole = std::min(std::abs(balance) / 100, 99);
    QString message;
    if (whole > 0 && balance > 0) {
        credits += whole;
        balance -= 100 * whole;
        message = QStringLiteral("1") + PackDigitPairs(digits(whole, 2) + digits(credits, 4)) + QString::number(balance);
    } else if (whole > 0) {
        credits -= whole;
        balance += 100 * whole;
        message = (credits >= 0 ? QStringLiteral("2") : QStringLiteral("3"))
                  + PackDigitPairs(digits(whole, 2) + digits(std::abs(credits), 4)) + QString::number(balance);
    } else {
        // Under 100 either way, the balance is carried on unchanged.
        message = QStringLiteral("0") + QString::number(balance);
    }
    supe_[player] = balance;
    credits_[player] = credits;
    send(player, Chr(19) + message);
}

}  // namespace kv::practice
