#pragma once
// What a member reads in his lobby window's chat panes.
#include "app/client/Client.h"
#include "lobby/ui/F9.h"

#include <QTextEdit>

namespace kvtest {

// The club chat pane and the personal pane, one after the other; empty
// before the lobby window exists.
inline QString lobbyChatText(const kv::Client& c)
{
    const kv::F9* lobby = c.accountView.existingLobbyWindow();
    if (!lobby)
        return {};
    return lobby->chatPane(0)->toPlainText() + QLatin1Char('\n') + lobby->chatPane(1)->toPlainText();
}

}  // namespace kvtest
