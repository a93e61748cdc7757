/*
 * Keeps complaints about hands and routes them to judges. Players file complaints, judges count
 * and take the waiting ones and hand them back or judge them, and a level-5 judge reviews judged
 * ones. A complaint waits while it is unjudged and has no judge. Taking it sets its judge, and
 * handing it back or memberLeft clears it. A verdict marks it judged and sends the outcome to the
 * game's players. Judge rights come from the judgeLevel hook.
 */
#include "PracticeJudging.h"

#include "platform/Text.h"
#include "protocol/Codecs.h"

namespace kv::practice {

namespace {

int seatDigitOf(const QString& s, int pos)
{
    const QString c = Mid(s, pos, 1);
    // Gives 1..3 for a seat digit and 0 for anything else, including a position past the end.
    return c.size() == 1 && c[0] >= QLatin1Char('1') && c[0] <= QLatin1Char('3') ? c[0].unicode() - '0' : 0;
}

// The length of a complaint's hand text.
constexpr int kHandTextLength = 129;

}  // namespace

void PracticeJudging::send(const QString& to, const QString& message)
{
    if (hooks_.sendTo)
        hooks_.sendTo(to, message);
}

void PracticeJudging::log(const QString& line) const
{
    if (hooks_.log)
        hooks_.log(line);
}

bool PracticeJudging::isJudge(const QString& name) const
{
    // Any positive level makes a judge; without the hook nobody is one.
    return hooks_.judgeLevel && Val(hooks_.judgeLevel(name)) > 0;
}

int PracticeJudging::waiting() const
{
    int n = 0;
    for (const Complaint& c : complaints_)
        if (!c.judged && c.judge.isEmpty())
            ++n;
    return n;
}

bool PracticeJudging::handle(const QString& from, const QString& message)
{
    if (message.isEmpty())
        return false;
    // The first character selects the request; the rest is its body.
    const int kind = Asc(message.at(0));
    const QString body = message.mid(1);
    if (kind == 'b') {
        fileComplaint(from, body);
    } else if (kind == '.' && body.size() == 1) {
        if (isJudge(from))
            send(from, QString(Chr(204)) + QStringLiteral("P") + QString::number(waiting()));
    } else if (kind == ',' && body.size() == 1) {
        // Requests from non-judges count as handled and get no answer.
        if (!isJudge(from))
            return true;
        // Complaints are handed out in the order filed: the first waiting one goes.
        for (Complaint& c : complaints_) {
            if (c.judged || !c.judge.isEmpty())
                continue;
            c.judge = from;
            log(QStringLiteral("judging: complaint %1 handed to %2").arg(c.id, from));
            send(from, QStringLiteral("j") + c.id + QString::number(c.seat) + QString::number(c.accused) + c.reason
                           + c.hand124);
            return true;
        }
        // A bare "j" tells the judge nothing is waiting.
        send(from, QStringLiteral("j"));
    } else if (kind == 'X') {
        verdict(from, body);
    } else if (kind == 2 && body.isEmpty()) {
        if (!isJudge(from))
            return true;
        int mine = 0;
        for (const Complaint& c : complaints_)
            if (c.judged && c.judge == from)
                ++mine;
        // The number of complaints this judge has judged, as five digits, then five zeros.
        send(from, QString(Chr(7)) + QString::number(mine).rightJustified(5, QLatin1Char('0')) + QStringLiteral("00000"));
    } else if (kind == 220) {
        review(from, body);
    } else {
        return false;
    }
    return true;
}

void PracticeJudging::fileComplaint(const QString& from, const QString& body)
{
    const int seat = seatDigitOf(body, 1);
    const int accused = seatDigitOf(body, 2);
    const QString reason = Mid(body, 3, 1);
    const QString text = body.mid(3);
    // The seats must be two different digits 1..3, the reason "0" or "1", and the hand text
    // exactly kHandTextLength long.
    if (!seat || !accused || seat == accused || (reason != QLatin1String("0") && reason != QLatin1String("1"))
        || text.size() != kHandTextLength) {
        log(QStringLiteral("judging: malformed complaint from %1").arg(from));
        return;
    }
    // The first five characters of the hand text are packed digits giving the game and hand
    // numbers.
    const QString key = UnpackDigitPairs(Left(text, 5));
    const int game = Left(key, 6).toInt();
    const int hand = Mid(key, 7, 4).toInt();
    const int own = hooks_.gameOf ? hooks_.gameOf(from) : 0;
    const QStringList players = hooks_.playersOf ? hooks_.playersOf(own) : QStringList();
    // The complainer must play the game he names, in the seat he names, and the hand number must
    // be positive.
    if (!own || own != game || players.size() != 3 || players.value(seat - 1) != from || hand <= 0) {
        log(QStringLiteral("judging: complaint from %1 about a game he does not play").arg(from));
        return;
    }
    // One complaint per hand of a game; a second one is answered with a bare "B".
    for (const Complaint& c : complaints_) {
        if (c.game == game && c.hand == hand) {
            send(from, QStringLiteral("B"));
            return;
        }
    }
    Complaint c;
    // Ids are six-digit counters, the first being 000001.
    c.id = QString::number(nextId_++).rightJustified(6, QLatin1Char('0'));
    c.game = game;
    c.hand = hand;
    c.players = players;
    c.seat = seat;
    c.accused = accused;
    c.reason = reason;
    // hand124 keeps the hand text after its five key characters.
    c.hand124 = text.mid(5);
    complaints_ << c;
    log(QStringLiteral("judging: complaint %1 filed by %2").arg(c.id, from));
    const QString notice = QStringLiteral("B") + PackDigitPairs(Mid(key, 7, 4)) + QString::number(seat)
                           + QString::number(accused) + reason;
    // Every player of the game is told of the filing, the complainer included.
    for (const QString& p : players)
        if (!p.isEmpty())
            send(p, notice);
}

void PracticeJudging::verdict(const QString& from, const QString& body)
{
    const QString id = Left(body, 6);
    const QString form = Mid(body, 7, 1);
    for (Complaint& c : complaints_) {
        // Only the judge holding an unjudged complaint may act on it.
        if (c.id != id || c.judged || c.judge != from)
            continue;
        if (form == QLatin1String("2")) {
            // Form 2 puts the complaint back among the waiting ones.
            c.judge.clear();
            log(QStringLiteral("judging: complaint %1 handed back").arg(id));
            return;
        }
        if (form == QLatin1String("0")) {
            // Three letters A..C or X, each with a three-character amount.
            for (int at : {8, 12, 16}) {
                const QString letter = Mid(body, at, 1);
                if (letter.size() != 1 || !QStringLiteral("ABCX").contains(letter) || Mid(body, at + 1, 3).size() != 3) {
                    log(QStringLiteral("judging: malformed verdict from %1").arg(from));
                    return;
                }
            }
        } else if (form != QLatin1String("1")) {
            log(QStringLiteral("judging: malformed verdict from %1").arg(from));
            return;
        }
        c.judged = true;
        // sendOutcome and review read a verdict starting with '0' as accepted, with its letters at
        // 1, 5 and 9, its amounts after each, and its description from 13.
        c.verdict = body.mid(6);
        log(QStringLiteral("judging: complaint %1 judged by %2").arg(id, from));
        sendOutcome(c);
        return;
    }
    log(QStringLiteral("judging: %1 holds no complaint %2").arg(from, id));
}

void PracticeJudging::sendOutcome(const Complaint& c)
{
    const QString prefix = QStringLiteral("A,");
    QStringList messages;
    // Chr(20), the time padded to 19, the six-digit game number, the three padded names and three
    // zero results.
    QString header = QString(Chr(20)) + padRight(hooks_.now ? hooks_.now() : QString(), 19)
                     + QString::number(c.game).rightJustified(6, QLatin1Char('0'));
    for (const QString& p : c.players)
        header += padRight(p, 10);
    header += EncodeInt16(0) + EncodeInt16(0) + EncodeInt16(0);
    messages << header;
    const bool accepted = c.verdict.startsWith(QLatin1Char('0'));
    const QString description = accepted ? c.verdict.mid(13) : c.verdict.mid(1);
    // Chr(22) when accepted, Chr(21) otherwise, then the three-digit hand, both seats, the reason
    // and the description.
    messages << QString(Chr(accepted ? 22 : 21)) + QString::number(c.hand).rightJustified(3, QLatin1Char('0'))
                    + QString::number(c.seat) + QString::number(c.accused) + c.reason + description;
    if (accepted) {
        for (int group = 0; group < 3; ++group) {
            const QChar letter = c.verdict.at(1 + 4 * group);
            // A zero amount or a letter outside A..C sends nothing for that group.
            const int amount = DecodeInt16(c.verdict.mid(2 + 4 * group, 3)).toInt();
            if (letter < QLatin1Char('A') || letter > QLatin1Char('C') || amount == 0)
                continue;
            // Groups 0..2 use Chr(23)..Chr(25), letters A..C become 1..3, and the amount is capped
            // at 999 in absolute value.
            messages << QString(Chr(23 + group)) + QString(QChar(u'1' + (letter.unicode() - u'A')))
                            + QString::number(qMin(999, qAbs(amount))).rightJustified(3, QLatin1Char('0'));
        }
    }
    for (const QString& p : c.players)
        if (!p.isEmpty())
            for (const QString& m : messages)
                send(p, prefix + m);
}

void PracticeJudging::review(const QString& from, const QString& body)
{
    // Only level "5" may review.
    if (!hooks_.judgeLevel || hooks_.judgeLevel(from) != QLatin1String("5"))
        return;
    const QString form = Left(body, 1);
    if (form == QLatin1String("0")) {
        const int game = body.mid(1).trimmed().toInt();
        // Form 0 lists the hand numbers of the game's judged complaints, each followed by a line
        // feed.
        QString list = QStringLiteral("0");
        for (const Complaint& c : complaints_)
            if (c.judged && c.game == game)
                list += QString::number(c.hand) + QChar(10);
        send(from, QString(Chr(220)) + list);
        return;
    }
    if (form != QLatin1String("1"))
        return;
    const int hand = Mid(body, 2, 3).toInt();
    const int game = body.mid(4).trimmed().toInt();
    for (const Complaint& c : complaints_) {
        if (!c.judged || c.game != game || c.hand != hand)
            continue;
        const bool accepted = c.verdict.startsWith(QLatin1Char('0'));
        QString reply = QStringLiteral("1") + c.id + QString::number(c.seat) + QString::number(c.accused) + c.reason;
        for (const QString& p : c.players)
            reply += padRight(p, 10);
        reply += padRight(c.judge, 10) + (accepted ? QStringLiteral("0") : QStringLiteral("1"));
        for (int group = 0; group < 3; ++group) {
            // A rejected complaint reports every group as "0" with a zero amount.
            const QChar letter = accepted ? c.verdict.at(1 + 4 * group) : QLatin1Char('X');
            const bool chosen = letter >= QLatin1Char('A') && letter <= QLatin1Char('C');
            reply += (chosen ? QString(QChar(u'1' + (letter.unicode() - u'A'))) : QStringLiteral("0"))
                     + (accepted ? c.verdict.mid(2 + 4 * group, 3) : EncodeInt16(0));
        }
        // The description, the list separator, then the stored hand text.
        reply += (accepted ? c.verdict.mid(13) : c.verdict.mid(1)) + ListSeparator() + c.hand124;
        send(from, QString(Chr(220)) + reply);
        return;
    }
    // With no judged complaint for that game and hand, the answer is a bare "0".
    send(from, QString(Chr(220)) + QStringLiteral("0"));
}

void PracticeJudging::memberLeft(const QString& name)
{
    // A judge who leaves hands his unjudged complaints back to the waiting ones.
    for (Complaint& c : complaints_)
        if (!c.judged && c.judge == name)
            c.judge.clear();
}

}  // namespace kv::practice
