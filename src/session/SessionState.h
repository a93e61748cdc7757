#pragma once
// The table window's own state that the connection and the dispatcher share:
// what the refusals set, what the talon flip holds back, where the server is.
#include <QString>

namespace kv {

struct SessionState {
    // Set by the refusals and some account answers; a lost connection is then
    // not re-established.
    bool NoReconnect = false;
    // Set before the restricted welcome is shown (the welcome reads it).
    bool RestrictedWelcome = false;
    // Whether the table shows its playing tips, from the account information.
    bool TipsEnabled = false;
    // True while the talon flip runs: complete batches wait in the buffer.
    bool HoldIncoming = false;
    // A reconnect of the member's own connection is under way: set when a
    // lost connection starts the connect loop again, cleared by the server's
    // answer to the new login (a welcome, a refusal, the login dialog's
    // request). While it is set a further loss starts no second reconnect:
    // one while the loop still connects is left to the loop, one during the
    // login ends the client as a failed connection does. AwaitingReconnect,
    // the table's wait for a player to come back, never holds a loss back.
    bool ReconnectUnderWay = false;
    // From the connection until the server answers the login (a welcome, a
    // refusal, the login dialog's request): the connection watches the
    // server's silence meanwhile.
    bool LoginAnswerAwaited = false;
    // The server has answered the login: no reconnect is under way any more
    // and the silence watch of the login ends.
    void LoginAnswered()
    {
        ReconnectUnderWay = false;
        LoginAnswerAwaited = false;
    }
    // Ticks of the connect loop since it was (re)started.
    int ConnectTicks = 0;
    // Where the game server listens (configuration; the start argument "!"
    // overrides both with the local machine and port 10000).
    QString ServerAddress;
    int ServerPort = 10551;
    // The club web site's address (configuration), used in the no-credit line.
    QString WebSiteAddress;
};

}  // namespace kv
