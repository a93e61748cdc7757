#pragma once
// What a typed line or a command comes to: lines for the chat panes, requests
// for the server, and what happens to the input. The windows carry it out.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv {

struct ChatEchoLine {
    QString text;
    int colour = 3;
    bool italic = false;
    bool bold = false;
    int size = 10;
    int pane = 1;
    // Into the table chat (AddTableChatLine with `bold`) instead of a lobby pane.
    bool toTable = false;

    bool operator==(const ChatEchoLine&) const = default;
};

struct ChatOutcome {
    QList<ChatEchoLine> lines;
    // Requests for SaljiS (without the closing Chr(255)).
    QStringList saljiS;
    // Table messages for Salji (without the leading "}").
    QStringList salji;
    bool clearInput = false;
    // The info pane is opened and cleared before the lines are written.
    bool openInfoPanel = false;
    // SP/: NextGameStatusName := this, NextGameStatusKind := "0".
    std::optional<QString> nextGameStatusName;
    // DB/ and SB/: the bule change the line proposed (this amount, added or
    // removed), which then waits for the other players' answers.
    std::optional<int> proposedBuleChange;
    bool proposedBuleAdding = true;
    // A seated player's Enter: PauseCurrent(MySeat) := 0 and the own time
    // label hidden.
    bool resetOwnPause = false;

    void line(const QString& text, int pane = 1, int colour = 3) { lines << ChatEchoLine{text, colour, false, false, 10, pane}; }
    void tableLine(const QString& text, bool bold)
    {
        ChatEchoLine l;
        l.text = text;
        l.bold = bold;
        l.toTable = true;
        lines << l;
    }
    void append(const ChatOutcome& other);
};

}  // namespace kv
