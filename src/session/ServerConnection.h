#pragma once
// The connection to the game server: the connect loop with its login request,
// the socket events, the connection-lost handling, the send primitives and
// the receive buffer with its deferred hand-over while the talon flip runs.
#include "protocol/MessageFramer.h"
#include "protocol/MessageSink.h"
#include "session/ServerDispatcher.h"
#include "platform/ServerSocket.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace kv {

struct Globals;
struct LoginDialogState;
struct SessionState;
class ServerMessageHandlers;
class SessionView;
class Settings;
struct SettingKey;

class ServerConnection final : public QObject, public MessageSink, public ConnectionControl {
    Q_OBJECT
public:
    static constexpr int kConnectTickMs = 300;
    static constexpr int kHoldTickMs = 30;
    static constexpr int kConnectTicksMax = 12;
    static constexpr quint16 kLocalPort = 10000;
    // The watch of the login: ticks of 5 s from the connection until the
    // login's answer; the tenth tick without a received batch gives up.
    static constexpr int kLoginWatchTickMs = 5000;
    static constexpr int kLoginWatchSilentTicks = 9;

    // Without a socket the real TCP socket is used.
    // `settings` is the client's settings store.
    ServerConnection(Globals& g, SessionState& state, const Settings& settings, SessionView& view,
                     ServerMessageHandlers& handlers, std::unique_ptr<ServerSocket> socket = {},
                     QObject* parent = nullptr);
    ~ServerConnection() override;

    // Where complete batches go (the dispatcher).
    void setBatchHandler(std::function<void(const QString&)> handler) { batchHandler_ = std::move(handler); }
    // Who computes MachineId; by default this computer's identity.
    void setMachineIdProvider(std::function<QString()> provider) { machineId_ = std::move(provider); }
    // The login dialog's state, where a login that cannot be sent is told.
    void setLoginDialog(LoginDialogState* dialog) { loginDialog_ = dialog; }
    // The flag that holds received batches back while the talon flip runs;
    // by default SessionState::HoldIncoming. The client points it at the
    // table model's flag, so that one flag serves both.
    void setHoldIncomingFlag(const bool* flag) { hold_ = flag ? flag : &holdDefault(); }
    // With manual timers the two timers only keep their enabled state and a
    // test calls TimerServer_Timer / TimerSaljiPod_Timer itself.
    void setManualTimers(bool manual);
    // The length of a tick of the login's watch (tests shorten it).
    void setLoginWatchInterval(int ms) { timerLoginWatch_.setInterval(ms); }

    // MessageSink.
    void SaljiS(const QString& text) override;
    void Salji(const QString& text) override;
    void SaljiGresku(const QString& reason) override;

    // ConnectionControl.
    void CloseServerSocket() override;
    void StopConnectLoop() override;
    void EndConnectionAttempt() override;
    // A connection attempt has failed: it is given up, the member is told
    // that no connection can be made, and the program saves and ends.
    void EndFailedConnection();
    // The program's end closes the connection for the rest of the run: the
    // connect loop and the login's watch stopped, the socket closed, not
    // connected, and a loss reported later handled no more. While the end's
    // boxes wait for the member no timer of the connection ends the program
    // a second time.
    void CloseAtExit();

    void StartServerConnection();
    // Enables TimerServer and runs its first tick at once (also what the
    // password prompt does once the user has typed the password).
    void StartConnectLoop();
    void TimerServer_Timer();
    void TimerSaljiPod_Timer();
    // One tick of the login's watch: a server that accepted the connection
    // and stays silent, without answering the login, for ten ticks ends the
    // attempt as a failed connection ends. Any received batch starts the
    // count again (ServerSilenceTicks, which the dispatcher zeroes).
    void TimerLoginWatch_Timer();
    void HandleConnectionLost();

    void WsServer_Connect();
    void WsServer_Close();
    void WsServer_Error();
    void WsServer_DataArrival(const QByteArray& bytes);

    // Waits up to `ms` for data (returning at the first), handling nothing
    // but the socket: what arrives is kept for after the running handler.
    void WaitForData(int ms);
    // Takes the complete keep-alives out of what was received and not yet
    // handed over; how many. A keep-alive shows the server alive.
    int TakeWaitingKeepAlives();
    // Reads what already waits on the socket, without waiting, and answers
    // at once every keep-alive complete in what was received: a window's
    // frame starts with it, so that a keep-alive that came while a long
    // message was handled is not held by that message's drawing. The other
    // messages stay for their turn.
    void AnswerKeepAlivesNow();

    bool timerServerEnabled() const { return timerServerEnabled_; }
    bool timerSaljiPodEnabled() const { return timerSaljiPodEnabled_; }
    bool timerLoginWatchEnabled() const { return timerLoginWatchEnabled_; }
    const MessageFramer& receiveBuffer() const { return framer_; }
    // Where the last first tick connected to.
    const QString& remoteHost() const { return remoteHost_; }
    quint16 remotePort() const { return remotePort_; }

private:
    void enableTimerServer(bool on);
    void enableTimerSaljiPod(bool on);
    void enableTimerLoginWatch(bool on);
    void connectedTick();
    void handOver();
    void answerTakenKeepAlives();
    QString readPref(const SettingKey& key) const;
    const Settings& settings() const { return settings_; }

    Globals& g_;
    SessionState& state_;
    const Settings& settings_;
    SessionView& view_;
    ServerMessageHandlers& handlers_;
    std::unique_ptr<ServerSocket> socket_;
    std::function<void(const QString&)> batchHandler_;
    std::function<QString()> machineId_;
    LoginDialogState* loginDialog_ = nullptr;
    MessageFramer framer_;
    QTimer timerServer_;
    QTimer timerSaljiPod_;
    QTimer timerLoginWatch_;
    bool manualTimers_ = false;
    bool timerServerEnabled_ = false;
    bool timerSaljiPodEnabled_ = false;
    bool timerLoginWatchEnabled_ = false;
    bool dispatching_ = false;
    bool waiting_ = false;
    // Set by CloseAtExit: no loss is handled any more.
    bool closedAtExit_ = false;
    const bool& holdDefault() const;
    const bool* hold_;
    QString remoteHost_;
    quint16 remotePort_ = 0;
};

}  // namespace kv
