#pragma once
// The lobby line dispatcher: a line entered in the lobby chat input is a
// chat line (to all, to one or two members, delayed) or a command ("ST/name/"
// and the rest); it becomes an echo, at most one request, or error lines.
#include "chat/ChatOutcome.h"

#include <QTime>

namespace kv {

struct LobbyChatContext {
    QString userName;
    int myStatus = 0;
    // Whether the table window is visible, and the text of its input (a "!"
    // line typed at the table is cut from it).
    bool tableWindowVisible = false;
    QString tableInputText;
    QTime now;
};

// Whom a plain lobby line goes to, read where the lists' clicks and the
// presence messages keep it: references to those owners, never copies.
struct LobbyChatTarget {
    // The chat-target caption (Label4): the position of its ":" tells one
    // member, two members or a delayed line.
    const QString& caption;
    const QString& chatTarget;
    const QString& chatTarget2;
    // The member clicked in a game's block, named in a delayed line's echo.
    const QString& selectedTablePlayer;
};

// `inputText` is the input as typed (for the echo); `line` is it trimmed and
// cleaned (CleanTypedText).
ChatOutcome DispatchLobbyLine(const QString& inputText, const QString& line, const LobbyChatContext& context,
                              const LobbyChatTarget& target);

// An off-line message ("/name/text") or a private line typed at the table
// ("!name!text").
ChatOutcome ObradiOffLine(const QString& line, const LobbyChatContext& context);
// KI/name/comment.
ChatOutcome KomentarisiIgraca(const QString& line);
QString MedjusobniDueli(const QString& name1, const QString& name2);
// The command help: ten lines into the table chat, or the full list into the
// info pane.
ChatOutcome PisiUputstvo(bool fromTableChat);

}  // namespace kv
