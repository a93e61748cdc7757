#pragma once
// The lobby's chat input on any QLineEdit: 250 characters, the typing
// shortcuts, the character filter, the typing notice to a private partner
// (at most one per 2 seconds), the history keys, and Enter handing the line
// to the lobby line dispatcher. The window fills the context and carries out
// the outcome (pane lines, requests, the input's text is handled here).
#include "chat/ChatInput.h"
#include "chat/LobbyCommands.h"

#include <QObject>

#include <functional>

class QLineEdit;

namespace kv {

class LobbyChatInput final : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // The chat target, names, MyStatus and the time, read at each key.
        std::function<LobbyChatContext()> context;
        // Lines into the panes and requests to the server.
        std::function<void(const ChatOutcome&)> apply;
        // One request sent with SaljiS (the typing notice "R" + name).
        std::function<void(const QString&)> saljiS;
        // The system timer, seconds since midnight.
        std::function<double()> timer;
        // A line was entered (IdleTicks := 0).
        std::function<void()> activity;
    };

    LobbyChatInput(QLineEdit& input, Hooks hooks);

    bool eventFilter(QObject* watched, QEvent* event) override;
    const ChatInputHistory& history() const { return history_; }

private:
    void enter();

    QLineEdit& input_;
    Hooks hooks_;
    ChatInputHistory history_;
    double lastNotice_ = 0;  // LastLobbyChatTime
};

}  // namespace kv
