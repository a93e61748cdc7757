/*
 * Splits a lobby or table chat line into runs of styled text, smiley pictures and links.
 * TokenizeLobbyLine and TokenizeTableLine choose the style from the sender part and pass the line
 * through EncodeSmileyCodes to AppendSmileysAndLinks. That function cuts out the "{NN" markup and
 * leaves the tail after the last smiley to AppendChatLinks. All text goes through appendText,
 * which extends the previous run when its style matches, so neighbouring pieces of one style
 * become one run.
 */
#include "chat/ChatTokenizer.h"

#include "chat/ChatColours.h"
#include "chat/ChatText.h"
#include "platform/Text.h"

#include <QUrl>

namespace kv {

namespace {

// Empty text adds nothing. Only a Text run is ever extended, so a link or smiley run never takes
// merged text.
void appendText(QList<ChatRun>& out, const QString& text, const ChatRunStyle& style)
{
    if (text.isEmpty())
        return;
    if (!out.isEmpty()) {
        ChatRun& last = out.back();
        if (last.kind == ChatRun::Kind::Text && last.rgb == style.rgb && last.bold == style.bold
            && last.italic == style.italic && last.pointSize == style.pointSize) {
            last.text += text;
            return;
        }
    }
    ChatRun run;
    run.text = text;
    run.rgb = style.rgb;
    run.bold = style.bold;
    run.italic = style.italic;
    run.pointSize = style.pointSize;
    out << run;
}

// Two blanks, the caption underlined in navy, then two black blanks.
void appendLink(QList<ChatRun>& out, const QString& caption, const QString& url, const ChatRunStyle& style)
{
    appendText(out, QStringLiteral("  "), style);
    ChatRun link;
    link.kind = ChatRun::Kind::Link;
    link.text = caption;
    link.url = url;
    link.rgb = BgrToRgb(kLinkBgr);
    link.bold = style.bold;
    link.italic = style.italic;
    link.underline = true;
    link.pointSize = style.pointSize;
    out << link;
    ChatRunStyle after = style;
    after.rgb = BgrToRgb(kAfterLinkBgr);
    appendText(out, QStringLiteral("  "), after);
}

}  // namespace

// The links of a text without smiley markup.
void AppendChatLinks(QList<ChatRun>& out, QString rest, const ChatRunStyle& style)
{
    QString plain;  // text waiting to be written as one run
    for (;;) {
        const qsizetype http = rest.indexOf(QStringLiteral("http"));
        const qsizetype www = rest.indexOf(QStringLiteral("www."));
        qsizetype start = http < 0 ? www : (www < 0 ? http : std::min(http, www));
        if (start < 0)
            break;
        qsizetype end = start;
        while (end < rest.size() && rest[end].unicode() >= 33)
            ++end;
        const QString written = rest.mid(start, end - start);
        const QString url = ChatLinkAddress(written);
        if (url.isEmpty()) {
            // Not an address: stays text, and the search goes on after it.
            plain += rest.left(end);
            rest = rest.mid(end);
            continue;
        }
        QString before = rest.left(start);
        QString caption = written;
        // "(caption)" right before the address; a ")" with no "(" before it
        // ends the search and stays text.
        if (start >= 2 && rest[start - 1] == QLatin1Char(')')) {
            const qsizetype open = rest.lastIndexOf(QLatin1Char('('), start - 2);
            if (open >= 0) {
                before = rest.left(open);
                caption = rest.mid(open + 1, start - 1 - (open + 1));
            }
        }
        // An empty "()" falls back to the address as written.
        if (caption.isEmpty())
            caption = written;
        appendText(out, plain + before, style);
        plain.clear();
        appendLink(out, caption, url, style);
        // The character that ended the address gives way to the link's blanks.
        rest = rest.mid(end + 1);
    }
    appendText(out, plain + rest, style);
}

// Example: size 10 at scale 1.25 gives 15.25, which becomes 15.
int ScaledLobbySize(int size, double dpiScale)
{
    return int(bankersRound(size * dpiScale * 1.22));
}

QString ChatLinkAddress(const QString& written)
{
    QString url;
    if (written.startsWith(QStringLiteral("www.")))
        url = QStringLiteral("http://") + written;
    else if (written.startsWith(QStringLiteral("http://")) || written.startsWith(QStringLiteral("https://")))
        url = written;
    else
        return {};
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return {};
    return url;
}

void AppendSmileysAndLinks(QList<ChatRun>& out, const QString& text, const ChatRunStyle& style)
{
    QString rest = text;
    qsizetype i = 0;
    // Markup needs three characters ('{' and two more), so i stops while i + 2 is still inside the
    // text. After each markup, the text before it is written out and the scan restarts at 0 on
    // what remains.
    while (i < rest.size() - 2) {
        const QChar first = rest[i + 1];
        if (rest[i] == QLatin1Char('{') && (first == QLatin1Char('0') || first == QLatin1Char('1') || first == QLatin1Char('2'))) {
            // The text before a smiley is written as it is: links are
            // looked for only after the line's last smiley.
            if (i > 0)
                appendText(out, rest.left(i) + QLatin1Char(' '), style);
            // A number without a picture (28, 2x) shows nothing.
            const QChar second = rest[i + 2];
            // Only ASCII digits count, and n is ten times the first digit plus the second: "{13"
            // gives 13. The three characters are consumed whether or not a picture is added.
            if (second.isDigit() && second.unicode() < 128) {
                const int n = (first.unicode() - '0') * 10 + (second.unicode() - '0');
                if (n < SmileyCodes().size()) {
                    ChatRun smiley;
                    smiley.kind = ChatRun::Kind::Smiley;
                    smiley.smiley = n;
                    out << smiley;
                }
            }
            rest = rest.mid(i + 3);
            i = 0;
            continue;
        }
        ++i;
    }
    AppendChatLinks(out, rest, style);
}

QList<ChatRun> TokenizeLobbyLine(const QString& text, int colourCode, bool italic, bool bold, int scaledSize,
                                 bool paneEmpty)
{
    QList<ChatRun> out;
    // The style starts from the code's colour, and a "Server" sender can override it below.
    ChatRunStyle style{ChatColourRgb(colourCode, false), bold, italic, double(scaledSize)};
    const QString lineBreak = paneEmpty ? QString() : QStringLiteral("\n");
    // A line after the first begins with a newline. When there is a sender part, the newline goes
    // into the sender run instead, because rest is then replaced.
    QString rest = lineBreak + text;
    // A line starting with '!' or '*' is never split at ": ", so it gets no bold sender run.
    const bool notice = text.startsWith(QLatin1Char('!')) || text.startsWith(QLatin1Char('*'));
    const qsizetype colon = notice ? -1 : text.indexOf(QStringLiteral(": "));
    if (colon >= 0) {
        // The change is made to style itself, so with "Server" as sender both the sender run and
        // the message become bold in colour 2.
        if (text.left(colon) == QStringLiteral("Server")) {
            style.bold = true;
            style.rgb = ChatColourRgb(2, false);
        }
        ChatRunStyle sender = style;
        sender.bold = true;
        // Example: "Ana: hi :)" in an empty pane gives the bold run "Ana:", then " hi " plus one
        // blank as text, then smiley 0.
        appendText(out, lineBreak + text.left(colon + 1), sender);
        rest = text.mid(colon + 1);
    }
    AppendSmileysAndLinks(out, EncodeSmileyCodes(rest), style);
    return out;
}

QList<ChatRun> TokenizeTableLine(const QString& text, bool bold, const QString& userName,
                                 const std::array<QString, 4>& playerNames, double dpiScale, bool paneEmpty)
{
    QString line = text;
    int code = 3;
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    // A colon at positions 0 to 10 marks a sender. Example: "Marko: ok" with userName "Marko"
    // becomes "Ja: ok" in code 7.
    if (colon >= 0 && colon <= 10) {
        const QString sender = line.left(colon);
        if (sender == userName) {
            code = 7;
            line = QStringLiteral("Ja") + line.mid(colon);
        } else if (sender == QStringLiteral("Server") || sender == QStringLiteral("Admin")) {
            code = 2;
        } else if (sender == playerNames[1] || sender == playerNames[2] || sender == playerNames[3]) {
            code = 0;
        } else {
            code = 5;
        }
    }
    // Table lines are never italic, and their size is 11 points times the scale.
    const ChatRunStyle style{ChatColourRgb(code, true), bold, false, 11 * dpiScale};
    QList<ChatRun> out;
    // Unlike the lobby, the newline goes into the encoded text, and the sender part is not a
    // separate bold run.
    AppendSmileysAndLinks(out, EncodeSmileyCodes((paneEmpty ? QString() : QStringLiteral("\n")) + line), style);
    return out;
}

}  // namespace kv
