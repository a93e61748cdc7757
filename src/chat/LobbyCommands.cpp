/*
 * Turns a line typed into the lobby's chat input into a ChatOutcome: echo lines for the panes,
 * requests queued in saljiS, and flags such as clearInput. DispatchLobbyLine tries, in order, an
 * off-line message starting with '/', the command keys of commands(), and then the target chosen
 * by the input's caption. Each command handler checks the argument's form and either queues one
 * request or adds an error line. ChatOutcome::append merges a helper's outcome into the caller's.
 */
#include "chat/LobbyCommands.h"

#include "chat/ChatText.h"
#include "platform/Text.h"

#include <functional>
#include <utility>

namespace kv {

namespace {

const QString kFormatError = QStringLiteral("Pogrešan format komande! Komanda nije poslata...");
const QString kNameError = QStringLiteral("Korisničko ime je duže od 10 karaktera! Komanda nije poslata...");
const QString kNotSent = QStringLiteral("Poruka nije poslata!");

QString name10(const QString& name) { return padRight(name, 10); }

// The name of "XX/name/" (`prefix` characters before it), or an error line.
// The argument of "XX/argument/" (`prefix` characters before it) without
// its closing "/", or the format error line.
std::optional<QString> argument(const QString& line, int prefix, ChatOutcome& out)
{
    // Example: "ST/Ana/" with prefix 3 gives "Ana". "ST/Ana" lacks the closing '/' and only adds
    // the format error line.
    QString rest = line.mid(prefix);
    if (!rest.endsWith(QLatin1Char('/'))) {
        out.line(kFormatError);
        return std::nullopt;
    }
    rest.chop(1);
    return rest;
}

std::optional<QString> validateName(const QString& line, int prefix, ChatOutcome& out)
{
    auto rest = argument(line, prefix, out);
    if (!rest)
        return std::nullopt;
    // An empty name, as in "ST//", or one over ten characters gives the name error.
    if (rest->isEmpty() || rest->size() > 10) {
        out.line(kNameError);
        return std::nullopt;
    }
    return rest;
}

// "name/comment" of "KI/name/comment", or an error line.
std::optional<QString> validateComment(const QString& line, ChatOutcome& out)
{
    const QString rest = line.mid(3);
    // The text after "KI/" must hold a '/' and must not end with one.
    if (rest.endsWith(QLatin1Char('/')) || !rest.contains(QLatin1Char('/'))) {
        out.line(kFormatError);
        return std::nullopt;
    }
    // The first '/' may sit at index 10 at most, which keeps the name before it to ten characters.
    // In "Ana/hello" it sits at 3. The whole "name/comment" is returned.
    if (rest.indexOf(QLatin1Char('/')) + 1 > 11) {
        out.line(kNameError);
        return std::nullopt;
    }
    return rest;
}

void nameCommand(const QString& line, const QString& request, ChatOutcome& out)
{
    if (auto name = validateName(line, 3, out))
        out.saljiS << request + *name;
}

void nextGameStatus(const QString& line, const LobbyChatContext& c, ChatOutcome& out)
{
    const auto arg = argument(line, 3, out);
    if (!arg)
        return;
    const QString& rest = *arg;
    // A name equal to the user's own, ignoring case, ends the command with no request and no error
    // line.
    if (rest.toUpper() == c.userName.toUpper())
        return;
    // A longer name adds the name error plus the not-sent line in pane 0, and nextGameStatusName
    // stays unset.
    if (rest.size() <= 10) {
        out.nextGameStatusName = rest;
        out.saljiS << QStringLiteral("m") + rest;
    } else {
        out.line(kNameError);
        out.line(kNotSent, 0);
    }
}

void duel(const QString& line, ChatOutcome& out)
{
    const auto arg = argument(line, 3, out);
    if (!arg)
        return;
    const QString& rest = *arg;
    // The two names are split at the first '/', whose position (0 to 10) bounds the first name.
    // Example: "MD/Ana/Ivo/" gives "Ana" and "Ivo".
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash >= 0 && slash <= 10) {
        out.saljiS << MedjusobniDueli(rest.left(slash), rest.mid(slash + 1));
    } else {
        out.line(kNameError);
        out.line(kNotSent);
    }
}

// An empty text counts as all digits, which is why both callers test for empty first.
bool allDigits(const QString& s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

void finalTable(int kind, const QString& line, ChatOutcome& out)
{
    QString rest = line.mid(3);
    // With the '/', the text after the command may be at most five characters long, so the value
    // has at most four.
    if (!rest.endsWith(QLatin1Char('/')) || rest.size() >= 6) {
        out.line(kFormatError);
        return;
    }
    rest.chop(1);
    // For "TN/" a shorter number is padded with zeros, so "TN/50/" gives "0050". The other kinds
    // must already be four characters.
    if (kind == 2 && !rest.isEmpty() && allDigits(rest))
        rest = rest.rightJustified(4, QLatin1Char('0'));
    const double value = Val(rest);
    // The value must be four characters long, and as read by Val it must be above 0 and at most
    // 9950.
    if (rest.size() == 4 && value > 0 && value <= 9950)
        out.saljiS << Chr(1) + QStringLiteral("K") + QString::number(kind) + rest;
    else
        out.line(kFormatError);
}

void interruptedGames(const QString& line, ChatOutcome& out)
{
    // Works like the name commands, except that the name starts after four characters ("PRP/").
    if (auto name = validateName(line, 4, out))
        out.saljiS << QStringLiteral("H") + *name;
}

void interruptedGameComplaint(const QString& line, ChatOutcome& out)
{
    const auto arg = argument(line, 4, out);
    if (!arg)
        return;
    const QString& rest = *arg;
    // The game number must be 1 to 6 characters, all ASCII digits. "RPR/123/" sends "a123".
    if (rest.isEmpty() || rest.size() > 6)
        out.line(QStringLiteral("Broj partije duži od 6 karaktera! Komanda nije poslata..."));
    else if (!allDigits(rest))
        out.line(QStringLiteral("Broj partije je numerik! Komanda nije poslata..."));
    else
        out.saljiS << QStringLiteral("a") + rest;
}

using Handler = std::function<void(const QString&, const LobbyChatContext&, ChatOutcome&)>;

const QList<std::pair<QString, Handler>>& commands()
{
    // simple makes a handler that runs nameCommand with a fixed request prefix. For example,
    // "ST/Ana/" queues "G1" followed by "Ana".
    auto simple = [](const char* request) {
        const QString r = QString::fromLatin1(request);
        return Handler([r](const QString& l, const LobbyChatContext&, ChatOutcome& o) { nameCommand(l, r, o); });
    };
    // Each key is compared in this order with the uppercased start of the line, so "st/ana/"
    // matches "ST/". The first match wins.
    static const QList<std::pair<QString, Handler>> table = {
        {QStringLiteral("ST/"), simple("G1")},
        {QStringLiteral("SP/"), [](const QString& l, const LobbyChatContext& c, ChatOutcome& o) { nextGameStatus(l, c, o); }},
        {QStringLiteral("MD/"), [](const QString& l, const LobbyChatContext&, ChatOutcome& o) { duel(l, o); }},
        {QStringLiteral("PP/"), simple("h")},
        {QStringLiteral("DN/"), simple("r")},
        {QStringLiteral("ML/"), simple("L30")},
        {QStringLiteral("NL/"), simple("L31")},
        {QStringLiteral("KU/"), simple("LE")},
        {QStringLiteral("KI/"), [](const QString& l, const LobbyChatContext&, ChatOutcome& o) { o.append(KomentarisiIgraca(l)); }},
        {QStringLiteral("PI/"), Handler([](const QString& l, const LobbyChatContext&, ChatOutcome& o) { nameCommand(l, Chr(1) + QStringLiteral("F"), o); })},
        {QStringLiteral("SI/"), Handler([](const QString& l, const LobbyChatContext&, ChatOutcome& o) { nameCommand(l, Chr(1) + QStringLiteral("G"), o); })},
        {QStringLiteral("VI/"), [](const QString&, const LobbyChatContext&, ChatOutcome& o) { o.saljiS << Chr(1) + QStringLiteral("H"); }},
        {QStringLiteral("BP/"), Handler([](const QString& l, const LobbyChatContext&, ChatOutcome& o) { nameCommand(l, Chr(1) + QStringLiteral("M4"), o); })},
        {QStringLiteral("VP/"), Handler([](const QString& l, const LobbyChatContext&, ChatOutcome& o) { nameCommand(l, Chr(1) + QStringLiteral("M5"), o); })},
        {QStringLiteral("TM/"), [](const QString& l, const LobbyChatContext&, ChatOutcome& o) { finalTable(1, l, o); }},
        {QStringLiteral("TN/"), [](const QString& l, const LobbyChatContext&, ChatOutcome& o) { finalTable(2, l, o); }},
        {QStringLiteral("TK/"), [](const QString& l, const LobbyChatContext&, ChatOutcome& o) { finalTable(3, l, o); }},
        {QStringLiteral("PRP/"), [](const QString& l, const LobbyChatContext&, ChatOutcome& o) { interruptedGames(l, o); }},
        {QStringLiteral("RPR/"), [](const QString& l, const LobbyChatContext&, ChatOutcome& o) { interruptedGameComplaint(l, o); }},
    };
    return table;
}

}  // namespace

// The lists are concatenated and the flags combined with OR. An optional set in other replaces the
// caller's, and one that is unset keeps it.
void ChatOutcome::append(const ChatOutcome& other)
{
    lines += other.lines;
    saljiS += other.saljiS;
    salji += other.salji;
    clearInput = clearInput || other.clearInput;
    openInfoPanel = openInfoPanel || other.openInfoPanel;
    if (other.nextGameStatusName)
        nextGameStatusName = other.nextGameStatusName;
    if (other.proposedBuleChange)
        proposedBuleChange = other.proposedBuleChange;
    resetOwnPause = resetOwnPause || other.resetOwnPause;
}

QString MedjusobniDueli(const QString& name1, const QString& name2)
{
    // A second name longer than 10 characters is cut to 10, as name10 does.
    return QStringLiteral("I") + name10(name1) + name10(name2);
}

// A bad form leaves only the error line in the outcome.
ChatOutcome KomentarisiIgraca(const QString& line)
{
    ChatOutcome out;
    if (auto comment = validateComment(line, out))
        out.saljiS << Chr(1) + QStringLiteral("Q") + *comment;
    return out;
}

ChatOutcome ObradiOffLine(const QString& line, const LobbyChatContext& c)
{
    ChatOutcome out;
    // p is one past the first '/' after position 0, or 0 when there is none; with the table window
    // shown, a missing '/' makes the search look for '!' instead. Example: "/Ana/hi" gives p 5.
    qsizetype p = line.indexOf(QLatin1Char('/'), 1) + 1;
    if (c.tableWindowVisible && p == 0)
        p = line.indexOf(QLatin1Char('!'), 1) + 1;
    // Error lines go to the table pane when its window is shown, otherwise to the lobby panes. The
    // not-sent line always follows the first line.
    auto report = [&](const QString& first, int firstPane) {
        if (c.tableWindowVisible) {
            out.tableLine(first, false);
            out.tableLine(kNotSent, false);
        } else {
            out.line(first, firstPane);
            out.line(kNotSent);
        }
    };
    if (p == 0) {
        report(QStringLiteral("Format poruke je: /KorisničkoIme/tekst..."), 1);
    } else if (p > 12) {
        report(kNameError, 0);
    } else if (line.startsWith(QLatin1Char('/'))) {
        out.saljiS << Chr(127) + QStringLiteral(" ") + line;
    } else if (line.startsWith(QLatin1Char('!'))) {
        // A '!' line takes its name and text from the table's input, not from line. The name is
        // the p - 2 characters Mid takes from position 2, and the message is the typed text from
        // index p on.
        const QString typed = CleanTypedText(c.tableInputText);
        out.saljiS << QString(Chr(127)) + Chr(34) + name10(Mid(typed, 2, int(p) - 2)) + typed.mid(p);
    }
    return out;
}

ChatOutcome DispatchLobbyLine(const QString& inputText, const QString& line, const LobbyChatContext& c,
                              const LobbyChatTarget& target)
{
    ChatOutcome out;
    // An empty line gives an empty outcome, with no echo and clearInput left false.
    if (line.isEmpty())
        return out;
    const QString ownEcho = c.userName + QStringLiteral(": ") + inputText;
    auto echo = [&](const QString& text, int pane) { out.line(text, pane, c.myStatus); };
    // An off-line message is echoed in pane 1 in the user's status and clears the input, even when
    // ObradiOffLine only adds error lines.
    if (line.startsWith(QLatin1Char('/'))) {
        echo(ownEcho, 1);
        out.append(ObradiOffLine(line, c));
        out.clearInput = true;
        return out;
    }
    for (const auto& [command, handler] : commands()) {
        if (line.left(command.size()).toUpper() == command) {
            echo(ownEcho, 1);
            handler(line, c, out);
            out.clearInput = true;
            return out;
        }
    }
    const QString& caption = target.caption;
    auto colonAt = [&caption](int position) { return Mid(caption, position, 1) == QStringLiteral(":"); };
    // The caption's colon position picks the target: at 21 one named player, at 23 two, at 30 a
    // table's player. Mid reads the single character at that position.
    if (colonAt(21)) {
        // With chatTarget empty, the message goes to chatTarget2.
        const QString& to = target.chatTarget.isEmpty() ? target.chatTarget2 : target.chatTarget;
        echo(c.userName + QStringLiteral("->") + to + QStringLiteral(": ") + inputText, 1);
        out.saljiS << QString(Chr(127)) + Chr(34) + name10(to) + line;
    } else if (colonAt(23)) {
        echo(c.userName + QStringLiteral("->") + target.chatTarget + QStringLiteral(", ") + target.chatTarget2
                 + QStringLiteral(": ") + inputText,
             1);
        out.saljiS << Chr(127) + QStringLiteral("#") + name10(target.chatTarget) + name10(target.chatTarget2) + line;
    } else if (colonAt(30)) {
        echo(c.userName + QStringLiteral("->") + target.selectedTablePlayer + QStringLiteral(": (")
                 + c.now.toString(QStringLiteral("HH:mm")) + QStringLiteral(") ") + inputText,
             1);
        // The name sent is the caption from index 30 on, trimmed. The echo shows
        // selectedTablePlayer and the time as HH:mm.
        out.saljiS << Chr(127) + QStringLiteral("*") + name10(caption.mid(30).trimmed()) + line;
    } else if (caption.isEmpty()) {
        return out;
    } else {
        // Anything else is echoed in pane 0 and sent only when under 272 characters. A longer line
        // is still echoed and the input cleared.
        echo(ownEcho, 0);
        if (line.size() < 272)
            out.saljiS << Chr(127) + QStringLiteral("!") + line;
    }
    out.clearInput = true;
    return out;
}

}  // namespace kv
