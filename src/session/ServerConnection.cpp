#include "session/ServerConnection.h"

#include "platform/DiskIdentity.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "state/Globals.h"
#include "session/LoginDialogState.h"
#include "session/LoginRequest.h"
#include "session/MachineId.h"
#include "protocol/ProtocolConstants.h"
#include "session/ProtocolSettings.h"
#include "session/ServerMessageHandlers.h"
#include "session/LazyServerSocket.h"
#include "platform/ServerSocket.h"
#include "session/SessionState.h"
#include "session/SessionView.h"
#include "session/Settings.h"

#include <utility>


namespace kv {

namespace {
const QString& connectionLostLine()
{
    static const QString line = QStringLiteral("Prekinuta je veza sa Serverom, povezivanje u toku...");
    return line;
}
}  // namespace

ServerConnection::ServerConnection(Globals& g, SessionState& state, const Settings& settings, SessionView& view,
                                   ServerMessageHandlers& handlers, std::unique_ptr<ServerSocket> socket,
                                   QObject* parent)
    : QObject(parent), g_(g), state_(state), settings_(settings), view_(view), handlers_(handlers),
      socket_(socket ? std::move(socket) : std::make_unique<LazyServerSocket>()), hold_(&state_.HoldIncoming)
{
    socket_->onConnect = [this] { WsServer_Connect(); };
    socket_->onClose = [this] { WsServer_Close(); };
    socket_->onError = [this] { WsServer_Error(); };
    socket_->onData = [this](const QByteArray& bytes) { WsServer_DataArrival(bytes); };
    machineId_ = [this] { return BuildMachineId(SystemDiskIdentity(), LoadProtocolKeys(settings_)); };

    timerServer_.setInterval(kConnectTickMs);
    timerSaljiPod_.setInterval(kHoldTickMs);
    timerLoginWatch_.setInterval(kLoginWatchTickMs);
    connect(&timerServer_, &QTimer::timeout, this, [this] { TimerServer_Timer(); });
    connect(&timerSaljiPod_, &QTimer::timeout, this, [this] { TimerSaljiPod_Timer(); });
    connect(&timerLoginWatch_, &QTimer::timeout, this, [this] { TimerLoginWatch_Timer(); });
}

ServerConnection::~ServerConnection()
{
    socket_->onConnect = nullptr;
    socket_->onClose = nullptr;
    socket_->onError = nullptr;
    socket_->onData = nullptr;
}

const bool& ServerConnection::holdDefault() const { return state_.HoldIncoming; }

void ServerConnection::setManualTimers(bool manual)
{
    manualTimers_ = manual;
    enableTimerServer(timerServerEnabled_);
    enableTimerSaljiPod(timerSaljiPodEnabled_);
    enableTimerLoginWatch(timerLoginWatchEnabled_);
}

void ServerConnection::enableTimerServer(bool on)
{
    timerServerEnabled_ = on;
    if (on && !manualTimers_) {
        if (!timerServer_.isActive())
            timerServer_.start();
    } else {
        timerServer_.stop();
    }
}

void ServerConnection::enableTimerSaljiPod(bool on)
{
    timerSaljiPodEnabled_ = on;
    if (on && !manualTimers_) {
        if (!timerSaljiPod_.isActive())
            timerSaljiPod_.start();
    } else {
        timerSaljiPod_.stop();
    }
}

void ServerConnection::enableTimerLoginWatch(bool on)
{
    timerLoginWatchEnabled_ = on;
    if (on && !manualTimers_)
        timerLoginWatch_.start();  // a new connection counts from its start
    else
        timerLoginWatch_.stop();
}

QString ServerConnection::readPref(const SettingKey& key) const { return settings().ReadIniValue(key); }

// --- sending ---------------------------------------------------------------

void ServerConnection::SaljiS(const QString& text)
{
    if (!g_.session.IsConnected)
        return;  // dropped without a report
    if (!socket_->write(encodeCp1250(text + MsgEnd())))
        HandleConnectionLost();  // the failed request is not repeated
}

void ServerConnection::Salji(const QString& text)
{
    if (g_.session.IsAtTable)
        SaljiS(QStringLiteral("}") + text);
}

void ServerConnection::SaljiGresku(const QString& reason) { SaljiS(QStringLiteral("t") + reason); }

// --- connect loop ----------------------------------------------------------

void ServerConnection::CloseServerSocket()
{
    if (!socket_->isClosed())
        socket_->close();
}

void ServerConnection::StopConnectLoop() { enableTimerServer(false); }

void ServerConnection::EndConnectionAttempt()
{
    CloseServerSocket();
    g_.session.IsConnected = false;
    view_.ShowStatusCode(38);
    view_.SetConnectDots(false, QString());
    enableTimerServer(false);
    enableTimerLoginWatch(false);
}

void ServerConnection::EndFailedConnection()
{
    EndConnectionAttempt();
    // What the disk refused is lost with the program unless the member
    // makes room before he closes the box: the exit names it under the
    // box's text and tries it once more as the box closes.
    view_.SaveAndQuitWithBox(QStringLiteral("Ne može se uspostaviti konekcija sa Serverom. Pokušajte kasnije..."));
}

void ServerConnection::CloseAtExit()
{
    closedAtExit_ = true;
    enableTimerServer(false);
    enableTimerLoginWatch(false);
    CloseServerSocket();
    g_.session.IsConnected = false;
}

void ServerConnection::StartServerConnection()
{
    view_.SetStatusCaption(QStringLiteral("Povezivanje na Server"));
    state_.ConnectTicks = 0;
    view_.SetConnectDots(true, QString());

    g_.session.UserName = readPref(keys::KorIme).trimmed();
    QString password;
    if (!g_.session.UserName.isEmpty()) {
        const QString stored = readPref(keys::Lozinka);
        if (!stored.isEmpty())
            password = UnscramblePassword(stored, LoadProtocolKeys(settings()));
        if (password.isEmpty()) {
            // The prompt starts the loop itself once the user confirms.
            view_.SetTableWindowEnabled(false);
            view_.ShowPasswordPrompt();
            return;
        }
    }
    g_.session.UserPassword = password;
    StartConnectLoop();
}

void ServerConnection::StartConnectLoop()
{
    enableTimerServer(true);
    TimerServer_Timer();
}

void ServerConnection::TimerServer_Timer()
{
    if (g_.session.IsConnected) {
        connectedTick();
        return;
    }
    state_.ConnectTicks += 1;
    view_.SetConnectDots(true, QString(state_.ConnectTicks % 5 + 1, QLatin1Char('.')));

    if (state_.ConnectTicks >= kConnectTicksMax) {
        EndFailedConnection();
        return;
    }
    if (state_.ConnectTicks == 1) {
        if (g_.session.CommandLineText.startsWith(QLatin1Char('!'))) {
            remoteHost_ = QStringLiteral("127.0.0.1");  // the local host
            remotePort_ = kLocalPort;
        } else {
            remoteHost_ = state_.ServerAddress;
            remotePort_ = quint16(state_.ServerPort);
        }
        socket_->connectToHost(remoteHost_, remotePort_);
    }
    // Ticks 2 to 11 only show the dots: one attempt per start of the loop.
}

void ServerConnection::connectedTick()
{
    SessionGlobals& s = g_.session;
    enableTimerServer(false);
    view_.ShowStatusCode(38);
    view_.SetConnectDots(false, QString());

    g_.session.FinishedGamesFilter = ValInt(readPref(keys::RezultatiPartija));
    s.MachineId = machineId_ ? machineId_() : QString();
    s.MessageGender = s.CreditChoice = s.PlayWithCategories = QStringLiteral("0");

    if (s.UserName.isEmpty() || s.UserPassword.size() < 3 || s.UserName.size() < 3) {
        SaljiS(FirstContactRequest());
        return;
    }
    const QString storedName = s.UserName;
    if (!s.CommandLineText.isEmpty()) {
        if (s.CommandLineText.startsWith(QLatin1Char('!'))) {
            QString name = Mid(s.CommandLineText, 2, 10);
            while (name.endsWith(QLatin1Char(' ')))
                name.chop(1);
            s.UserName = name;
        } else {
            s.UserName = s.CommandLineText;
        }
    }
    const auto orZero = [](const QString& v) { return v.isEmpty() ? QStringLiteral("0") : v; };
    s.CreditChoice = orZero(readPref(keys::IzborKredit1));
    s.MessageGender = orZero(readPref(keys::Pol));
    s.PlayWithCategories = orZero(readPref(keys::IgramSa));

    if (!(s.CreditChoice.size() == 1 && s.CreditChoice <= QLatin1String("5")))
        s.CreditChoice = QStringLiteral("0");
    // The request has one character for the categories; any other stored
    // form would shift every later field.
    if (s.PlayWithCategories.size() != 1)
        s.PlayWithCategories = QStringLiteral("0");

    if (s.UserPassword.size() > 10 || s.UserName.size() > 10) {
        // No login is sent with these: the request's fields hold ten
        // characters. The member is told why and, as a member without usable
        // credentials, is asked for a name and password by the login dialog
        // (the server answers the first contact with its request), so the
        // client does not stay connected with nothing to do.
        const QString message = QStringLiteral("Korisničko ime i lozinka mogu imati najviše 10 karaktera!");
        view_.SetStatusCaption(message);
        s.UserName = storedName.size() <= 10 ? storedName : QString();
        // A start argument that is the whole name can never be sent: it is
        // dropped, so that a reconnect logs in with the name the member gives
        // the dialog instead of asking for the dialog again.
        if (s.CommandLineText.size() > 10 && !s.CommandLineText.startsWith(QLatin1Char('!')))
            s.CommandLineText.clear();
        if (loginDialog_) {
            LoginDialogState& d = *loginDialog_;
            d.Loaded = true;
            d.Status = message + QStringLiteral("\r\n\r\n") + LoginDialogState::initialStatus();
        }
        SaljiS(FirstContactRequest());
        return;
    }
    if (s.MessageGender != QLatin1String("0") && s.MessageGender != QLatin1String("1"))
        s.MessageGender = QStringLiteral("0");
    QString& three = g_.lobby.ThreeStateOption;
    if (three != QLatin1String("1") && three != QLatin1String("2"))
        three = QStringLiteral("0");

    LoginRequestFields f;
    f.UserName = s.UserName;
    f.PlayWithCategories = s.PlayWithCategories;
    f.UserPassword = s.UserPassword;
    f.MachineId = s.MachineId;
    f.InvisibleLogin = s.InvisibleLogin;
    f.CreditChoice = s.CreditChoice;
    f.MessageGender = s.MessageGender;
    SaljiS(BuildLoginRequest(f, LoadProtocolKeys(settings())));
}

// --- socket events -----------------------------------------------------------

void ServerConnection::WsServer_Connect()
{
    // Nothing of an earlier connection may run into the first message of
    // this one.
    framer_.clear();
    g_.session.IsConnected = true;
    // The login's answer is owed from now on, also to a "!" start: a server
    // that stays silent must not keep the member waiting for ever.
    state_.LoginAnswerAwaited = true;
    g_.lobby.ServerSilenceTicks = 0;
    enableTimerLoginWatch(true);
}

void ServerConnection::TimerLoginWatch_Timer()
{
    if (!state_.LoginAnswerAwaited || !g_.session.IsConnected) {
        enableTimerLoginWatch(false);
        return;
    }
    if (++g_.lobby.ServerSilenceTicks > kLoginWatchSilentTicks)
        EndFailedConnection();
}

void ServerConnection::WsServer_Close()
{
    if (g_.session.IsConnected)
        HandleConnectionLost();
}

void ServerConnection::WsServer_Error()
{
    if (g_.session.IsConnected) {
        HandleConnectionLost();
    } else if (timerServerEnabled_) {
        CloseServerSocket();  // the loop runs out and tells the user
    } else {
        HandleConnectionLost();
    }
}

void ServerConnection::HandleConnectionLost()
{
    // A loss reported after the program's end closed the connection (an
    // error held back by a pause) is no loss: nothing is told, and no loop
    // connects again and runs out into a second end.
    if (closedAtExit_)
        return;
    SessionGlobals& s = g_.session;
    if (state_.ReconnectUnderWay) {
        // No second reconnect. A loss while the loop still connects is the
        // loop's to tell when it runs out; a loss once the reconnect's own
        // connection was made ends the attempt as a failed connection ends.
        if (s.IsConnected)
            EndFailedConnection();
        return;
    }
    // The table may be counting down for another player who lost the
    // connection: with the member's own connection gone this client leaves
    // that table (the game is recorded below), so the countdown does not
    // run on and report a break it can no longer send.
    if (s.AwaitingReconnect)
        handlers_.StopInterruptionCountdown();
    s.IsConnected = false;
    CloseServerSocket();
    g_.lobby.ProposalFrom.clear();
    g_.lobby.ProposalPartner.clear();
    g_.lobby.InvitedPlayers = {};

    if (state_.NoReconnect) {
        if (s.IsSpectating)
            handlers_.Form1uF9Kibic();
        if (view_.IsTableWindowShown()) {
            if (!s.CurrentGameId.isEmpty() && !s.IsSpectating)
                handlers_.SaveP1(0);
            handlers_.Form1uF9Igrac();
        }
        view_.AddLobbyChatLine(QStringLiteral("Prekinuta je veza sa Serverom!"), 2, false, true, 14, 0);
        handlers_.ClearLobbyLists();
        return;
    }

    if (s.IsSpectating) {
        handlers_.Form1uF9Kibic();
        view_.AddLobbyChatLine(connectionLostLine(), 2, false, false, 10, 0);
    } else if (view_.IsTableWindowShown()) {
        if (!s.CurrentGameId.isEmpty())
            handlers_.SaveP1(0);
        view_.AddTableChatLine(connectionLostLine(), false);
    } else {
        view_.AddLobbyChatLine(connectionLostLine(), 2, false, false, 10, 0);
    }
    s.IsAtTable = false;
    g_.table.ScrambleKey.clear();
    handlers_.ClearLobbyLists();
    handlers_.ResetLobbyCounters();

    s.AwaitingReconnect = true;
    state_.ReconnectUnderWay = true;
    state_.ConnectTicks = 0;
    g_.lobby.ServerSilenceTicks = 0;
    handlers_.StopLobbySessionTimer();
    view_.SetConnectDots(true, QString());
    for (int seat = 1; seat <= 3; ++seat)
        g_.table.PlayerNames[seat].clear();

    StartConnectLoop();
}

// --- receiving ---------------------------------------------------------------

void ServerConnection::WsServer_DataArrival(const QByteArray& bytes)
{
    framer_.append(decodeCp1250(bytes));
    if (const MessageFramer::Dropped d = framer_.takeDropped(); d.count > 0)
        qWarning("Dropped %d message(s) from the server over %lld characters (the longest %lld)", d.count,
                 static_cast<long long>(kMaxIncomingMessage), static_cast<long long>(d.longest));
    // The keep-alives are answered as they arrive, as during a pause: a long
    // message ahead of them, a running handler or the talon flip's hold must
    // not hold the answer, which changes no state.
    answerTakenKeepAlives();
    if (!framer_.hasComplete())
        return;  // the rest of the message is still on its way
    // Received during a pause: handed over by the loop of the handler that
    // paused, or as soon as the event loop runs again.
    if (waiting_) {
        if (!dispatching_)
            QMetaObject::invokeMethod(this, [this] {
                if (waiting_ || !framer_.hasComplete())
                    return;
                if (*hold_)
                    enableTimerSaljiPod(true);
                else
                    handOver();
            }, Qt::QueuedConnection);
        return;
    }
    if (*hold_)
        enableTimerSaljiPod(true);
    else
        handOver();
}

void ServerConnection::WaitForData(int ms)
{
    const bool outer = std::exchange(waiting_, true);
    socket_->waitForData(ms);
    waiting_ = outer;
}

int ServerConnection::TakeWaitingKeepAlives()
{
    const int n = framer_.takeCompleteOfKind(QChar(ServerDispatcher::kKeepAliveKind));
    if (n > 0)
        g_.lobby.ServerSilenceTicks = 0;
    return n;
}

void ServerConnection::answerTakenKeepAlives()
{
    for (int n = TakeWaitingKeepAlives(); n > 0; --n)
        SaljiS(QString(QChar(ServerDispatcher::kKeepAliveAnswer)));
}

void ServerConnection::AnswerKeepAlivesNow()
{
    if (!g_.session.IsConnected)
        return;
    WaitForData(0);
    answerTakenKeepAlives();
}

void ServerConnection::TimerSaljiPod_Timer()
{
    if (*hold_)
        return;
    enableTimerSaljiPod(false);
    handOver();
}

void ServerConnection::handOver()
{
    // Data that arrives while a handler runs (a modal box, a pause) is taken
    // by the loop below once that handler returns.
    if (dispatching_)
        return;
    dispatching_ = true;
    while (!*hold_ && framer_.hasComplete()) {
        const QString batch = framer_.takeComplete();
        if (batchHandler_)
            batchHandler_(batch);
    }
    dispatching_ = false;
    if (*hold_ && framer_.hasComplete())
        enableTimerSaljiPod(true);
}

}  // namespace kv
