#pragma once
// A chat line as runs: text in one style, smiley pictures and links. The
// windows only draw the runs (chat/ui/ChatPaneRenderer.h).
#include <QList>
#include <QString>

#include <array>

namespace kv {

struct ChatRun {
    enum class Kind { Text, Smiley, Link };
    Kind kind = Kind::Text;
    // The text, or the caption of a link.
    QString text;
    // A link's address as it is opened (a "www." address gets "http://").
    QString url;
    // A smiley's number, 0 to 27.
    int smiley = -1;
    // 0xRRGGBB, kKeepColour or kSystemColour (chat/ChatColours.h).
    int rgb = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double pointSize = 10;

    bool operator==(const ChatRun&) const = default;
};

struct ChatRunStyle {
    int rgb = -1;
    bool bold = false;
    bool italic = false;
    double pointSize = 10;
};

// The lobby's font size: size x scale x 1.22, to whole points (halves to even).
int ScaledLobbySize(int size, double dpiScale);

// One lobby line. A line that is not the first of its pane begins with "\n".
// "Server" as sender makes the line bold in colour 2; any other sender part
// ("name:") is a bold run in the line's colour.
QList<ChatRun> TokenizeLobbyLine(const QString& text, int colourCode, bool italic, bool bold, int scaledSize,
                                 bool paneEmpty);

// One table line: the colour comes from the sender ("Ja" for the user's own
// name); `playerNames` 1 to 3 are the seated players.
QList<ChatRun> TokenizeTableLine(const QString& text, bool bold, const QString& userName,
                                 const std::array<QString, 4>& playerNames, double dpiScale, bool paneEmpty);

// The smiley markup and the links of `text` (already through
// EncodeSmileyCodes), appended to `out` in `style`. Only the text after the
// last smiley is searched for links; an address before a smiley stays text.
void AppendSmileysAndLinks(QList<ChatRun>& out, const QString& text, const ChatRunStyle& style);

// The links of `text` (no smiley markup), appended to `out` in `style`.
void AppendChatLinks(QList<ChatRun>& out, QString text, const ChatRunStyle& style);

// The address a link opens, or an empty text when `written` is not a link:
// "http://" and "https://" addresses with a host, and "www." addresses (opened
// as "http://...").
QString ChatLinkAddress(const QString& written);

}  // namespace kv
