/*
 * Turns a line entered at the table chat into an outcome made of an echo in the table pane,
 * requests on out.salji or out.saljiS, and error or hint lines. DispatchTableLine tries DB/, SB/
 * and BR/ first, then hands KI/ and the "!" and "/" lines to the lobby's KomentarisiIgraca and
 * ObradiOffLine, and finally sends plain text by seat or as a spectator. DB/ and SB/ share
 * validateNumber and the even-number gate. SB/'s upper bound comes from MaxRemovableBule, which
 * TableInputChanged also uses for its hint while the user types.
 */
#include "chat/TableCommands.h"

#include "chat/ChatInput.h"
#include "chat/ChatText.h"
#include "platform/Text.h"

#include <cstdlib>

namespace kv {

namespace {

const QString kFormatError = QStringLiteral("Pogrešan format komande! Komanda nije izvršna...");
const QString kCompetition =
    QStringLiteral("Kod takmičarskih partija broj bula se ne može povećavati ili smanjivati!");
const QString kCannotRemove = QStringLiteral("Broj bula se ne može smanjiti!");

// A number as Str writes it: a leading blank, or the minus sign.
QString strNumber(int n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }

// Only seats 1 to 3 count, so a non-spectator with seat 0 is not seated.
bool seated(const TableChatContext& c) { return !c.isSpectating && c.mySeat >= 1 && c.mySeat <= 3; }

// This first-row count caps DB/ (count plus n at most 400) and bounds MaxRemovableBule.
int firstRowBule(const TableChatContext& c) { return ValInt(Mid(c.scoreSheet, 6, 3)); }

// The number of "XX/n/" without leading zeros, or an error line.
std::optional<QString> validateNumber(const QString& line, bool mustBeEven, ChatOutcome& out)
{
    QString rest = line.mid(3);
    // "DB/" alone leaves an empty rest without a closing "/", and "DB//" leaves just "/"; both are
    // format errors.
    if (!rest.endsWith(QLatin1Char('/')) || rest == QStringLiteral("/")) {
        out.tableLine(kFormatError, true);
        return std::nullopt;
    }
    rest.chop(1);
    // Only ASCII digits pass, so "DB/-2/" and "DB/1 2/" both give the format error.
    for (QChar ch : rest) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) {
            out.tableLine(kFormatError, true);
            return std::nullopt;
        }
    }
    // Parity is read from the last digit, so "DB/0012/" passes as even; the rest cannot be empty
    // here because a lone "/" was rejected above.
    if (mustBeEven && (rest.back().unicode() - '0') % 2 != 0) {
        out.tableLine(QStringLiteral("Broj nije paran! Komanda nije izvršna..."), true);
        return std::nullopt;
    }
    // Leading zeros go but one digit stays, so "0012" becomes "12" and "000" becomes "0"; the
    // stripped text is what the request carries.
    while (rest.size() > 1 && rest.front() == QLatin1Char('0'))
        rest.remove(0, 1);
    return rest;
}

// The value of a number without leading zeros; anything over 999 counts as 1000.
int smallValue(const QString& digits) { return digits.size() > 3 ? 1000 : digits.toInt(); }

// Unlike the checks in validateNumber, a blocked command adds no line, so the user sees only the
// echo.
bool commandBlocked(const TableChatContext& c) { return c.isSpectating || c.countdownRunning; }

// The even number of DB/ and SB/; nothing (and no line) for a spectator or
// while the interruption countdown runs.
std::optional<QString> evenNumber(const QString& line, const TableChatContext& c, ChatOutcome& out)
{
    if (commandBlocked(c))
        return std::nullopt;
    return validateNumber(line, true, out);
}

void addBule(const QString& line, const TableChatContext& c, ChatOutcome& out)
{
    const auto number = evenNumber(line, c, out);
    if (!number)
        return;
    // The 1000 from smallValue only means too big: "DB/1234/" fails the range check.
    const int n = smallValue(*number);
    if (n < 2 || n > 20) {
        out.tableLine(QStringLiteral("Broj mora biti u opsegu 2 do 20! Komanda nije izvršna..."), true);
        return;
    }
    // With 390 first-row bule, DB/12/ gives 402 and is refused, while DB/10/ gives 400 and passes.
    if (firstRowBule(c) + n > 400) {
        out.tableLine(QStringLiteral("Broj bula se više NE MOŽE povećavati!"), true);
        return;
    }
    // The seat follows as decimal text and then the stripped number, so seat 2 with "DB/08/" ends
    // in "28".
    out.salji << QStringLiteral("#") + Chr(1) + QString::number(c.mySeat) + *number;
    out.proposedBuleChange = n;
}

void removeBule(const QString& line, const TableChatContext& c, ChatOutcome& out)
{
    const auto number = evenNumber(line, c, out);
    if (!number)
        return;
    // The limit is tested before the range, so when nothing can be removed every number gets the
    // same line.
    const int most = MaxRemovableBule(c);
    if (most == 0) {
        out.tableLine(kCannotRemove, true);
        return;
    }
    const int n = smallValue(*number);
    if (n < 2 || n > most) {
        // strNumber supplies the blank, so a limit of 8 reads "...do 8!".
        out.tableLine(QStringLiteral("Broj mora biti u opsegu 2 do") + strNumber(most)
                          + QStringLiteral("! Komanda nije izvršna..."),
                      true);
        return;
    }
    out.salji << QStringLiteral("#") + Chr(10) + QString::number(c.mySeat) + *number;
    out.proposedBuleChange = n;
    out.proposedBuleAdding = false;
}

void deleteComplaintHand(const QString& line, const TableChatContext& c, ChatOutcome& out)
{
    // BR/ takes any digits, odd or even, with no range check; the game id and seat go in front.
    if (commandBlocked(c))
        return;
    if (const auto number = validateNumber(line, false, out))
        out.saljiS << Chr(9) + c.currentGameId + QString::number(c.mySeat) + *number;
}

}  // namespace

int MaxRemovableBule(const TableChatContext& c)
{
    // Seats 1 to 3 are averaged in absolute value with bankersRound, so 20, 21 and 21 sum to 62,
    // and 62 / 3 = 20.67 gives 21.
    const int m = int(bankersRound(std::abs(c.seatBule[1] + c.seatBule[2] + c.seatBule[3]) / 3.0));
    // Both branches give an even number below m: 21 gives 20, and 30 gives 28.
    int most = m % 2 != 0 ? m - 1 : m - 2;
    // The first row caps the limit at two below its own count, so a limit of 28 with a first row
    // of 20 gives 18.
    if (firstRowBule(c) <= most)
        most = firstRowBule(c) - 2;
    return most;
}

ChatOutcome DispatchTableLine(const QString& typed, const TableChatContext& c)
{
    ChatOutcome out;
    // A blank line leaves the input uncleared and echoes nothing.
    if (typed.trimmed().isEmpty())
        return out;
    // The echo shows what the others will read.
    const QString text = AsSent(typed);
    // Every non-blank line from a seated player resets the pause, commands included.
    out.resetOwnPause = seated(c);
    out.clearInput = true;
    // The prefix match ignores case, so "db/4/" is DB/.
    const QString prefix = text.left(3).toUpper();
    const QString echo = c.lobby.userName + QStringLiteral(": ") + text;
    // DB/ and SB/ echo in bold and read the text as sent, not cleaned; during commandBlocked the
    // pending rule is lifted, and addBule or removeBule then end silently.
    if (prefix == QStringLiteral("DB/") || prefix == QStringLiteral("SB/")) {
        out.tableLine(echo, true);
        // A second proposal of the user's own waits until his first is settled.
        if (c.endShown || (c.ownBuleProposalPending && !commandBlocked(c)))
            out.tableLine(QStringLiteral("Komanda nije izvršna u ovom trenutku..."), true);
        else if (prefix == QStringLiteral("DB/"))
            addBule(text, c, out);
        else
            removeBule(text, c, out);
        return out;
    }
    // KI/ is cleaned before KomentarisiIgraca parses it, and its outcome follows the echo.
    if (prefix == QStringLiteral("KI/")) {
        out.tableLine(echo, true);
        out.append(KomentarisiIgraca(CleanTypedText(text)));
        return out;
    }
    if (prefix == QStringLiteral("BR/")) {
        out.tableLine(echo, true);
        deleteComplaintHand(text, c, out);
        return out;
    }
    // From here on the line is cleaned, for both the "!"/"/" test and the plain line.
    const QString line = CleanTypedText(text);
    if (line.startsWith(QLatin1Char('!')) || line.startsWith(QLatin1Char('/'))) {
        out.tableLine(echo, false);
        // The copy lets tableInputText carry the sent text without touching the caller's context.
        LobbyChatContext lobby = c.lobby;
        lobby.tableInputText = text;
        out.append(ObradiOffLine(line, lobby));
        return out;
    }
    const QString trimmed = line.trimmed();
    // A non-spectator outside seats 1 to 3 sends nothing, though the input is still cleared.
    if (!c.isSpectating) {
        if (seated(c)) {
            out.tableLine(c.playerNames[c.mySeat] + QStringLiteral(": ") + trimmed, false);
            // The second character depends on the seat, 10 * seat + 2, which gives Chr(12),
            // Chr(22) or Chr(32).
            out.salji << QString(Chr(15)) + Chr(10 * c.mySeat + 2) + trimmed;
        }
    } else {
        // A spectator's line gets no local echo here.
        out.saljiS << QStringLiteral("f") + c.lobby.userName + QStringLiteral(": ") + trimmed;
    }
    return out;
}

ChatOutcome TableInputChanged(QString& text, const TableChatContext& c)
{
    ChatOutcome out;
    // Spectators get neither the shortcuts nor the hints.
    if (c.isSpectating)
        return out;
    // Once a shortcut has rewritten the text, no hint is checked.
    if (ApplyTypingShortcuts(text, true))
        return out;
    // Hints appear only when the whole input is "DB/" or "SB/" in any case, so "DB/4" shows none.
    const QString whole = text.toUpper();
    if (whole == QStringLiteral("DB/")) {
        out.tableLine(c.competitionKind != QStringLiteral("0")
                          ? kCompetition
                          : QStringLiteral("Upišite paran broj od 2 do 20, dodajte '/' i pritisnite 'Enter'"),
                      true);
    } else if (whole == QStringLiteral("SB/")) {
        if (c.competitionKind != QStringLiteral("0")) {
            out.tableLine(kCompetition, true);
        } else if (std::abs(c.seatBule[1] + c.seatBule[2] + c.seatBule[3]) < 10) {
            out.tableLine(QStringLiteral("Igra se za manje od 10 bula, ne možete skinuti bule!"), false);
            out.clearInput = true;
        } else if (const int most = MaxRemovableBule(c); most != 0) {
            out.tableLine(QStringLiteral("Upišite paran broj od 2 do") + strNumber(most)
                              + QStringLiteral(", dodajte '/' i pritisnite 'Enter'"),
                          true);
        } else {
            out.tableLine(kCannotRemove, true);
        }
    }
    return out;
}

}  // namespace kv
