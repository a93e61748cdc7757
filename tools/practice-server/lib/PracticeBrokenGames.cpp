#include "PracticeBrokenGames.h"

#include "PracticeResume.h"
#include "PracticeTables.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"

#include <algorithm>

namespace kv::practice {

namespace {

QString digits(int value, int width)
{
    return QStringLiteral("%1").arg(std::clamp(value, 0, 999999), width, 10, QLatin1Char('0')).right(width);
}

// A one-digit field of the game's terms, "0" when it is none.
QString digitOf(const QString& field)
{
    return field.size() == 1 && field.at(0) >= u'0' && field.at(0) <= u'9' ? field : QStringLiteral("0");
}

}  // namespace

PracticeBrokenGames::PracticeBrokenGames(PracticeTables& tables, PracticeResume& resume, QObject* parent)
    : QObject(parent), tables_(tables)
{
    connect(&resume, &PracticeResume::gameBroken, this,
            [this](int number, const QStringList& players, const QString& results, const QString&) {
                gameBroken(number, players, results);
            });
}

void PracticeBrokenGames::gameBroken(int gameNumber, const QStringList& players, const QString& results)
{
    // A game is broken off once, whoever else breaks it after the first.
    if (std::any_of(broken_.begin(), broken_.end(), [&](const Broken& b) { return b.gameNumber == gameNumber; }))
        return;
    const GameTerms terms = tables_.terms(gameNumber);
    // The number, the three players, the day (ddmmyy), the game's bule, the
    // three results, then the marks of the game's kind: played for credit
    // ("1"), the competition and a game among friends ("1").
    QString record = PackDigitPairs(digits(gameNumber, 6));
    for (int i = 0; i < 3; ++i)
        record += padRight(players.value(i), 10).left(10);
    record += today().toString(QStringLiteral("ddMMyy")) + PackDigitPairs(digits(terms.bule, 4));
    record += results.size() == 9 ? results : EncodeInt16(0).repeated(3);
    record += digitOf(terms.credit) + digitOf(terms.competition) + digitOf(terms.friends);
    broken_.append({gameNumber, players, record});
}

QString PracticeBrokenGames::recordsOf(const QString& member) const
{
    QString records;
    for (auto it = broken_.crbegin(); it != broken_.crend(); ++it)
        if (!member.isEmpty() && it->players.contains(member))
            records += it->record;
    return records;
}

QList<int> PracticeBrokenGames::games() const
{
    QList<int> numbers;
    for (const Broken& b : broken_)
        numbers << b.gameNumber;
    return numbers;
}

}  // namespace kv::practice
