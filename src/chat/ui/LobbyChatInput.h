#pragma once
// The lobby's chat input on any QLineEdit: 250 characters, the typing
// shortcuts, the character filter, the typing notice to a private partner
// (at most one per 2 seconds), the history keys, and Enter handing the line
// to the lobby line dispatcher. The client gives the context and carries out
// the outcome (pane lines, requests); the input's text is handled here.
#include "chat/ChatInput.h"
#include "chat/LobbyCommands.h"

#include <QObject>

class QLineEdit;

namespace kv {

// What the lobby chat input asks of the client.
class LobbyChatInputPort {
public:
    virtual ~LobbyChatInputPort() = default;
    // The user, his status, the table window and the time, read at each key.
    virtual LobbyChatContext Context() const = 0;
    // The chat target where the lists' clicks and the presence messages keep it.
    virtual LobbyChatTarget Target() const = 0;
    // Lines into the panes and requests to the server.
    virtual void Apply(const ChatOutcome& outcome) = 0;
    // One request sent with SaljiS (the typing notice "R" + name).
    virtual void SaljiS(const QString& request) = 0;
    // The system timer, seconds since midnight.
    virtual double Timer() const = 0;
    // A line was entered (IdleTicks := 0).
    virtual void Activity() = 0;
};

class LobbyChatInput final : public QObject {
    Q_OBJECT
public:
    LobbyChatInput(QLineEdit& input, LobbyChatInputPort& port);

    bool eventFilter(QObject* watched, QEvent* event) override;
    const ChatInputHistory& history() const { return history_; }

private:
    void enter();

    QLineEdit& input_;
    LobbyChatInputPort& port_;
    ChatInputHistory history_;
    double lastNotice_ = 0;  // LastLobbyChatTime
};

}  // namespace kv
