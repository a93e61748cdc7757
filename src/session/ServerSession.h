#pragma once
// The server session of one client: its state, the login dialog's control
// states, the connection and the dispatcher, wired to each other. The client
// supplies the handlers of the other subsystems and the view.
#include "session/LoginDialogState.h"
#include "session/ServerConnection.h"
#include "session/ServerDispatcher.h"
#include "session/SessionState.h"

#include <memory>

namespace kv {

struct Globals;
class ServerMessageHandlers;
class SessionView;

class ServerSession {
public:
    ServerSession(Globals& g, const Settings& settings, SessionView& view, ServerMessageHandlers& handlers,
                  std::unique_ptr<ServerSocket> socket = {});

    SessionState state;
    LoginDialogState loginDialog;

    ServerConnection& connection() { return connection_; }
    ServerDispatcher& dispatcher() { return dispatcher_; }

    // A pause of `ms` within the handling of messages: nothing else runs,
    // and no message is handled before it ends, but the connection keeps
    // reading and answers the server's keep-alives (the answer changes no
    // state), so that a long pause cannot make the server give up on us.
    void PauseAnsweringKeepAlives(int ms);

private:
    ServerConnection connection_;
    ServerDispatcher dispatcher_;
};

}  // namespace kv
