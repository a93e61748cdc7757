#pragma once
// Where the models send what goes to the game server. The connection
// implements it; tests replace it with a recorder or an in-memory relay.
#include <QString>

namespace kv {

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Any request (the Chr(255) end is added by the sender).
    virtual void SaljiS(const QString& text) = 0;
    // A table message: sent as "}" + text, only while seated at a table.
    virtual void Salji(const QString& text) = 0;
    // A silent diagnostic report to the server: "t" + reason.
    virtual void SaljiGresku(const QString& reason) = 0;
};

}  // namespace kv
