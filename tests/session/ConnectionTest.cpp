// The connect loop, the login request, the send primitives, the receive
// buffer and the connection-lost handling, driven through a fake socket and
// hand-ticked timers.
#include "SessionFakes.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "state/Globals.h"
#include "session/LoginDialogState.h"
#include "session/ServerConnection.h"
#include "session/ServerSession.h"
#include "session/SessionState.h"
#include "session/Settings.h"
#include "support/TestSupport.h"
#include "support/TestSettings.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using kv::Chr;
using kv::MsgEnd;

namespace {
// The message end as text.
QString E() { return QString(kv::MsgEnd()); }
}  // namespace

namespace {

class ConnectionTest : public ::testing::Test {
protected:
    ConnectionTest()
    {
        auto s = std::make_unique<kvtest::FakeSocket>();
        socket = s.get();
        conn = std::make_unique<kv::ServerConnection>(
            g, state, settings, view, handlers, std::move(s));
        conn->setManualTimers(true);
        conn->setMachineIdProvider([] { return QStringLiteral("1234567890"); });
        conn->setBatchHandler([this](const QString& b) { batches << b; });
        state.ServerAddress = QStringLiteral("server.example");
        state.ServerPort = 10551;
    }

    void pref(const char* key, const QString& value)
    {
        settings.WriteIniValue(QStringLiteral("Pref"), QLatin1String(key), value);
    }
    void storeCredentials(const QString& name, const QString& password)
    {
        pref("KorIme", name);
        pref("Lozinka", kv::ScramblePassword(password));
    }
    // Start, let the socket connect, run the tick that sends the request.
    void connectAndLogin()
    {
        conn->StartServerConnection();
        socket->onConnect();
        conn->TimerServer_Timer();
    }
    void receive(const QString& text) { socket->onData(kv::encodeCp1250(text)); }

    kvtest::ScratchDir dir;
    kvtest::TestSettings settings{dir.path()};
    kv::Globals g;
    kv::SessionState state;
    kvtest::RecordingSessionView view;
    kvtest::RecordingHandlers handlers;
    kvtest::FakeSocket* socket = nullptr;
    std::unique_ptr<kv::ServerConnection> conn;
    QStringList batches;
};

TEST_F(ConnectionTest, LoginRequestIsLaidOutField_by_field)
{
    storeCredentials(QStringLiteral("Pera"), QStringLiteral("tajna12"));
    pref("IgramSa", QStringLiteral("2"));
    pref("IzborKredit1", QStringLiteral("3"));
    pref("Pol", QStringLiteral("1"));
    g.session.InvisibleLogin = QStringLiteral("1");

    connectAndLogin();
    EXPECT_EQ(socket->connects, QStringList{"server.example:10551"});
    ASSERT_EQ(socket->requests().size(), 1);
    const QString r = socket->requests().at(0);
    ASSERT_EQ(r.size(), 35);

    // 1234567890 59 1 3 00000000 packed in pairs.
    const QString packed = QString(Chr(12)) + Chr(34) + Chr(56) + Chr(78) + Chr(90) + Chr(59) + Chr(13) + Chr(0) + Chr(0)
                           + Chr(0) + Chr(0);
    const QString body = QStringLiteral("Pera      ") + "2" + QStringLiteral("tajna12   ") + packed + "1";
    EXPECT_EQ(r, "~" + body + kv::CheckCharOf(body));
    EXPECT_NE(r.back(), MsgEnd());
    EXPECT_TRUE(socket->written.at(0).endsWith(char(255)));

    EXPECT_FALSE(conn->timerServerEnabled());
    EXPECT_FALSE(view.dotsVisible);
    EXPECT_EQ(view.statusCodes, QList<int>{38});
    EXPECT_EQ(g.session.UserPassword, "tajna12");
    EXPECT_EQ(g.session.MachineId, "1234567890");
}

TEST_F(ConnectionTest, FirstContactWithoutUsableCredentials)
{
    struct Case {
        const char* name;
        const char* password;
    };
    for (const Case c : {Case{"", ""}, Case{"Pera", "ab"}, Case{"Pe", "tajna12"}}) {
        kvtest::ScratchDir fresh;
        kvtest::TestSettings freshSettings(fresh.path());
        auto s = std::make_unique<kvtest::FakeSocket>();
        kvtest::FakeSocket* sock = s.get();
        kv::Globals g2;
        kv::ServerConnection c2(g2, state, freshSettings, view, handlers, std::move(s));
        c2.setManualTimers(true);
        c2.setMachineIdProvider([] { return QStringLiteral("1234567890"); });
        freshSettings.WriteIniValue("Pref", "KorIme", QLatin1String(c.name));
        if (*c.password)
            freshSettings.WriteIniValue("Pref", "Lozinka", kv::ScramblePassword(QLatin1String(c.password)));
        c2.StartServerConnection();
        sock->onConnect();
        c2.TimerServer_Timer();
        EXPECT_EQ(sock->requests(), QStringList{"O"}) << c.name << "/" << c.password;
    }
}

TEST_F(ConnectionTest, StoredNameWithoutPasswordOpensThePromptAndDoesNotConnect)
{
    pref("KorIme", QStringLiteral("  Pera "));
    conn->StartServerConnection();
    EXPECT_EQ(g.session.UserName, "Pera");
    EXPECT_EQ(view.passwordPrompts, 1);
    EXPECT_EQ(view.tableEnabled, 0);
    EXPECT_FALSE(conn->timerServerEnabled());
    EXPECT_TRUE(socket->connects.isEmpty());
    EXPECT_EQ(view.status, "Povezivanje na Server");

    // The prompt's OK: the password typed, the loop started.
    g.session.UserPassword = QStringLiteral("tajna12");
    conn->StartConnectLoop();
    EXPECT_EQ(socket->connects.size(), 1);
    socket->onConnect();
    conn->TimerServer_Timer();
    EXPECT_EQ(kv::Mid(socket->requests().value(0), 13, 10), "tajna12   ");
}

TEST_F(ConnectionTest, BangArgumentGoesToThisMachineWithTheNameFromIt)
{
    storeCredentials(QStringLiteral("Pera"), QStringLiteral("tajna12"));
    g.session.CommandLineText = QStringLiteral("!Marko Mark123");
    connectAndLogin();
    EXPECT_EQ(socket->connects, QStringList{"127.0.0.1:10000"});
    EXPECT_EQ(g.session.UserName, "Marko Mark");
    EXPECT_EQ(kv::Mid(socket->requests().value(0), 2, 10), "Marko Mark");

    g.session.IsConnected = false;
    g.session.CommandLineText = QStringLiteral("!Ana");
    socket->written.clear();
    connectAndLogin();
    EXPECT_EQ(g.session.UserName, "Ana");
    EXPECT_EQ(kv::Mid(socket->requests().value(0), 2, 10), "Ana       ");
}

TEST_F(ConnectionTest, DotsAndTheTwelfthTickEndTheProgram)
{
    conn->StartServerConnection();  // tick 1
    EXPECT_EQ(view.dots, "..");
    EXPECT_EQ(socket->connects.size(), 1);
    conn->TimerServer_Timer();
    conn->TimerServer_Timer();
    conn->TimerServer_Timer();  // tick 4
    EXPECT_EQ(view.dots, ".....");
    conn->TimerServer_Timer();  // tick 5
    EXPECT_EQ(view.dots, ".");
    for (int tick = 6; tick <= 11; ++tick)
        conn->TimerServer_Timer();
    EXPECT_TRUE(view.messageBoxes.isEmpty());
    EXPECT_TRUE(conn->timerServerEnabled());

    conn->TimerServer_Timer();  // tick 12
    EXPECT_EQ(view.messageBoxes,
              QStringList{QStringLiteral("Ne može se uspostaviti konekcija sa Serverom. Pokušajte kasnije...")});
    EXPECT_EQ(view.quits, 1);
    EXPECT_FALSE(conn->timerServerEnabled());
    EXPECT_FALSE(view.dotsVisible);
    EXPECT_TRUE(socket->closed);
    EXPECT_EQ(socket->connects.size(), 1);  // one attempt per start of the loop
}

TEST_F(ConnectionTest, ErrorWhileConnectingOnlyClosesTheSocket)
{
    conn->StartServerConnection();
    const int closes = socket->closes;
    socket->onError();
    EXPECT_EQ(socket->closes, closes + 1);
    EXPECT_TRUE(conn->timerServerEnabled());
    EXPECT_FALSE(g.session.AwaitingReconnect);
}

TEST_F(ConnectionTest, StoredChoicesOutsideTheirRangesAreSentAsZero)
{
    struct Case {
        const char* credit;
        const char* gender;
        const char* categories;
        const char* sentCredit;
        const char* sentGender;
        const char* sentCategories;
    };
    const Case cases[] = {
        {"7", "2", "", "0", "0", "0"},    {"12", "1", "3", "0", "1", "3"}, {"5", "0", "10", "5", "0", "0"},
        {"", "", "1", "0", "0", "1"},     {"0", "x", "2", "0", "0", "2"},
    };
    storeCredentials(QStringLiteral("Pera"), QStringLiteral("tajna12"));
    for (const Case& c : cases) {
        pref("IzborKredit1", QLatin1String(c.credit));
        pref("Pol", QLatin1String(c.gender));
        pref("IgramSa", QLatin1String(c.categories));
        g.session.IsConnected = false;
        socket->written.clear();
        connectAndLogin();
        const QString r = socket->requests().value(0);
        ASSERT_EQ(r.size(), 35) << c.credit;
        EXPECT_EQ(kv::Mid(kv::UnpackDigitPairs(kv::Mid(r, 23, 11)), 14, 1), c.sentCredit) << c.credit;
        EXPECT_EQ(kv::Mid(r, 34, 1), c.sentGender) << c.gender;
        EXPECT_EQ(kv::Mid(r, 12, 1), c.sentCategories) << c.categories;
        EXPECT_EQ(g.session.CreditChoice, c.sentCredit);
    }
}

// A name or password that does not fit the request's ten characters is not
// sent: the member is told why and, as one without usable credentials, asks
// the server for the login dialog, which will show the reason.
TEST_F(ConnectionTest, NameOrPasswordLongerThanTenIsToldAndTheLoginDialogAskedFor)
{
    const QString message = QStringLiteral("Korisničko ime i lozinka mogu imati najviše 10 karaktera!");
    kv::LoginDialogState dialog;
    conn->setLoginDialog(&dialog);
    struct Case {
        const char* password;
        const char* argument;
    };
    for (const Case c : {Case{"tajna123456", ""}, Case{"tajna12", "Aleksandar12"}}) {
        SCOPED_TRACE(c.argument);
        storeCredentials(QStringLiteral("Pera"), QLatin1String(c.password));
        g.session.CommandLineText = QLatin1String(c.argument);  // a whole argument is the name
        g.session.IsConnected = false;
        socket->written.clear();
        dialog = kv::LoginDialogState{};
        connectAndLogin();
        EXPECT_EQ(socket->requests(), QStringList{"O"});
        EXPECT_FALSE(socket->closed);
        EXPECT_TRUE(g.session.IsConnected);
        EXPECT_EQ(view.status, message);
        // The dialog the server's answer opens shows why, and the stored name.
        EXPECT_TRUE(dialog.Status.startsWith(message + QStringLiteral("\r\n\r\n")));
        EXPECT_TRUE(dialog.Status.endsWith(kv::LoginDialogState::initialStatus()));
        EXPECT_FALSE(dialog.Shown);
        EXPECT_EQ(g.session.UserName, "Pera");
        EXPECT_TRUE(g.session.CommandLineText.isEmpty());  // an argument that cannot be sent is not kept
    }
}

TEST_F(ConnectionTest, SendPrimitives)
{
    conn->SaljiS(QStringLiteral("X"));  // not connected: dropped silently
    EXPECT_TRUE(socket->written.isEmpty());

    g.session.IsConnected = true;
    conn->Salji(QStringLiteral("a1"));  // not at a table: not sent
    EXPECT_TRUE(socket->written.isEmpty());
    g.session.IsAtTable = true;
    conn->Salji(QString(Chr(7)) + QStringLiteral("5"));
    conn->SaljiGresku(QStringLiteral("1 2"));
    EXPECT_EQ(socket->requests(), (QStringList{QStringLiteral("}") + Chr(7) + "5", "t1 2"}));
    EXPECT_EQ(socket->written.at(0), QByteArray("}\x07" "5\xff"));
}

TEST_F(ConnectionTest, FailedWriteStartsTheConnectionLostHandling)
{
    storeCredentials(QStringLiteral("Pera"), QStringLiteral("tajna12"));
    connectAndLogin();
    socket->failWrites = true;
    conn->SaljiS(QStringLiteral("K"));
    EXPECT_FALSE(g.session.IsConnected);
    EXPECT_TRUE(g.session.AwaitingReconnect);
    EXPECT_EQ(socket->connects.size(), 2);
}

TEST_F(ConnectionTest, FramingHandsOverEveryCompleteMessageAndKeepsTheTail)
{
    g.session.IsConnected = true;
    receive("G1" + E() + "G2" + E());
    EXPECT_EQ(batches, QStringList{"G1" + E() + "G2" + E()});

    batches.clear();
    receive("Fab");
    receive("cd");
    EXPECT_TRUE(batches.isEmpty());
    receive("e" + E());
    EXPECT_EQ(batches, QStringList{"Fabcde" + E()});

    // A steady stream never ends on a message end: what is complete goes on.
    batches.clear();
    receive("G3" + E() + "G4");
    EXPECT_EQ(batches, QStringList{"G3" + E()});
    receive(E() + "G5");
    EXPECT_EQ(batches.last(), "G4" + E());
    EXPECT_EQ(conn->receiveBuffer().buffer(), "G5");
}

TEST_F(ConnectionTest, HeldBatchesWaitForTheTalonFlipAndKeepTheirOrder)
{
    g.session.IsConnected = true;
    state.HoldIncoming = true;
    receive("G1" + E() + "G2");
    EXPECT_TRUE(batches.isEmpty());
    EXPECT_TRUE(conn->timerSaljiPodEnabled());
    conn->TimerSaljiPod_Timer();
    EXPECT_TRUE(batches.isEmpty());
    EXPECT_TRUE(conn->timerSaljiPodEnabled());

    receive(E() + "G3");
    state.HoldIncoming = false;
    conn->TimerSaljiPod_Timer();
    EXPECT_EQ(batches, QStringList{"G1" + E() + "G2" + E()});
    EXPECT_FALSE(conn->timerSaljiPodEnabled());
    receive(E());
    EXPECT_EQ(batches.last(), "G3" + E());
}

TEST_F(ConnectionTest, TheTableModelsFlagCanBeTheOneThatHolds)
{
    bool tableFlag = true;
    conn->setHoldIncomingFlag(&tableFlag);
    g.session.IsConnected = true;
    receive("G1" + E());
    EXPECT_TRUE(batches.isEmpty());
    tableFlag = false;
    conn->TimerSaljiPod_Timer();
    EXPECT_EQ(batches, QStringList{"G1" + E()});
}

TEST_F(ConnectionTest, HeldMessageIsHandedOverWithinThirtyMillisecondsAfterTheFlip)
{
    conn->setManualTimers(false);
    g.session.IsConnected = true;
    state.HoldIncoming = true;
    receive("G1" + E() + "G2");
    receive("b" + E());
    kvtest::spinEventsFor(60);
    EXPECT_TRUE(batches.isEmpty());

    QElapsedTimer t;
    t.start();
    state.HoldIncoming = false;
    ASSERT_TRUE(kvtest::waitUntil([&] { return !batches.isEmpty(); }, 2000));
    EXPECT_EQ(batches, QStringList{"G1" + E() + "G2b" + E()});
    EXPECT_LT(t.elapsed(), 250);  // one 30 ms tick, with room for a busy machine
    kvtest::spinEventsFor(50);
    EXPECT_FALSE(conn->timerSaljiPodEnabled());
}

TEST_F(ConnectionTest, NewConnectionStartsWithAnEmptyReceiveBuffer)
{
    storeCredentials(QStringLiteral("Pera"), QStringLiteral("tajna12"));
    connectAndLogin();
    receive("Gpart of a message");
    socket->onClose();  // lost, and the loop connects again
    socket->onConnect();
    receive("F1" + E());
    EXPECT_EQ(batches, QStringList{"F1" + E()});
}

TEST_F(ConnectionTest, LossWithReconnectionInTheLobbyAndAtTheTable)
{
    storeCredentials(QStringLiteral("Pera"), QStringLiteral("tajna12"));
    connectAndLogin();
    g.lobby.ProposalFrom = QStringLiteral("Ana");
    g.lobby.InvitedPlayers = {QStringLiteral("Bob"), QStringLiteral("Cica")};
    g.lobby.ServerSilenceTicks = 6;
    g.session.IsAtTable = true;
    g.table.ScrambleKey = QString(Chr(7));
    g.table.PlayerNames = {QString(), QStringLiteral("Ana"), QStringLiteral("Bob"), QStringLiteral("Cica")};

    socket->onClose();
    EXPECT_FALSE(g.session.IsConnected);
    EXPECT_TRUE(g.session.AwaitingReconnect);
    EXPECT_FALSE(g.session.IsAtTable);
    EXPECT_TRUE(g.lobby.ProposalFrom.isEmpty());
    EXPECT_TRUE(g.lobby.InvitedPlayers[1].isEmpty());
    EXPECT_EQ(g.lobby.ServerSilenceTicks, 0);
    EXPECT_EQ(view.lobbyLines, QStringList{QStringLiteral("Prekinuta je veza sa Serverom, povezivanje u toku...|2|0|0|10|0")});
    EXPECT_EQ(handlers.calls, (QStringList{"ClearLobbyLists()", "ResetLobbyCounters()", "StopLobbySessionTimer()"}));
    EXPECT_TRUE(g.table.ScrambleKey.isEmpty());
    EXPECT_EQ(g.table.PlayerNames, (std::array<QString, 4>{}));
    EXPECT_EQ(socket->connects.size(), 2);  // the loop ran its first tick at once
    EXPECT_TRUE(conn->timerServerEnabled());
    EXPECT_EQ(state.ConnectTicks, 1);

    // A second loss while the reconnect is under way is ignored.
    socket->onError();
    EXPECT_EQ(socket->connects.size(), 2);

    // At the table, during a game: recorded, line in the table chat. (The
    // reconnect's welcome came first.)
    g.session.AwaitingReconnect = false;
    state.ReconnectUnderWay = false;
    g.session.IsConnected = true;
    g.session.CurrentGameId = QStringLiteral("123");
    view.tableShown = true;
    handlers.calls.clear();
    socket->onClose();
    EXPECT_EQ(handlers.calls.value(0), "SaveP1(0)");
    EXPECT_EQ(view.tableLines, QStringList{QStringLiteral("Prekinuta je veza sa Serverom, povezivanje u toku...|0")});
    EXPECT_FALSE(handlers.calls.contains("Form1uF9Igrac()"));  // the table window stays
    EXPECT_EQ(socket->connects.size(), 3);
}

// While the table waits for another player to come back, the member's own
// loss is handled at once: the countdown this client can no longer report is
// stopped, the game recorded, the reconnection started.
TEST_F(ConnectionTest, OwnLossWhileTheTableWaitsForAnotherPlayerIsHandledAtOnce)
{
    storeCredentials(QStringLiteral("Pera"), QStringLiteral("tajna12"));
    connectAndLogin();
    g.session.AwaitingReconnect = true;  // a player of the table lost his connection
    g.session.IsAtTable = true;
    g.session.CurrentGameId = QStringLiteral("123");
    view.tableShown = true;
    socket->onClose();
    EXPECT_FALSE(g.session.IsConnected);
    EXPECT_EQ(handlers.calls.value(0), "StopInterruptionCountdown()");
    EXPECT_TRUE(handlers.calls.contains("SaveP1(0)"));
    EXPECT_EQ(view.tableLines, QStringList{QStringLiteral("Prekinuta je veza sa Serverom, povezivanje u toku...|0")});
    EXPECT_TRUE(state.ReconnectUnderWay);
    EXPECT_EQ(socket->connects.size(), 2);
    EXPECT_TRUE(view.messageBoxes.isEmpty());
}

// A reconnect that fails ends as a failed connection ends, the member told:
// while it still connects the loop runs out; once its connection is made, a
// loss before the login is answered ends it at once; after the answer a loss
// is a new loss.
TEST_F(ConnectionTest, AReconnectThatFailsEndsAsAFailedConnection)
{
    const QStringList noConnection{QStringLiteral("Ne može se uspostaviti konekcija sa Serverom. Pokušajte kasnije...")};
    enum class Loss { WhileConnecting, ClosedBeforeTheAnswer, WriteFailsBeforeTheAnswer, ClosedAfterTheWelcome };
    for (const Loss loss : {Loss::WhileConnecting, Loss::ClosedBeforeTheAnswer, Loss::WriteFailsBeforeTheAnswer,
                            Loss::ClosedAfterTheWelcome}) {
        SCOPED_TRACE(int(loss));
        kvtest::ScratchDir fresh;
        kvtest::TestSettings freshSettings(fresh.path());
        auto owned = std::make_unique<kvtest::FakeSocket>();
        kvtest::FakeSocket* sock = owned.get();
        kv::Globals g2;
        kv::SessionState state2;
        kvtest::RecordingSessionView view2;
        kv::ServerConnection c2(g2, state2, freshSettings, view2, handlers, std::move(owned));
        c2.setManualTimers(true);
        c2.setMachineIdProvider([] { return QStringLiteral("1234567890"); });
        freshSettings.WriteIniValue("Pref", "KorIme", QStringLiteral("Pera"));
        freshSettings.WriteIniValue("Pref", "Lozinka", kv::ScramblePassword(QStringLiteral("tajna12")));
        c2.StartServerConnection();
        sock->onConnect();
        c2.TimerServer_Timer();
        sock->onClose();  // the first loss: the reconnect starts
        ASSERT_TRUE(state2.ReconnectUnderWay);
        ASSERT_EQ(sock->connects.size(), 2);

        switch (loss) {
        case Loss::WhileConnecting:
            sock->onError();
            EXPECT_TRUE(view2.messageBoxes.isEmpty());
            for (int tick = 2; tick <= 12; ++tick)
                c2.TimerServer_Timer();
            break;
        case Loss::ClosedBeforeTheAnswer:
            sock->onConnect();
            c2.TimerServer_Timer();  // the login is sent
            ASSERT_EQ(sock->requests().size(), 2);
            sock->onClose();
            break;
        case Loss::WriteFailsBeforeTheAnswer:
            sock->onConnect();
            sock->failWrites = true;
            c2.TimerServer_Timer();
            break;
        case Loss::ClosedAfterTheWelcome:
            sock->onConnect();
            c2.TimerServer_Timer();
            state2.ReconnectUnderWay = false;  // as the welcome leaves it
            sock->onClose();
            break;
        }
        if (loss == Loss::ClosedAfterTheWelcome) {
            EXPECT_TRUE(view2.messageBoxes.isEmpty());
            EXPECT_EQ(view2.quits, 0);
            EXPECT_EQ(sock->connects.size(), 3);
            continue;
        }
        EXPECT_EQ(view2.messageBoxes, noConnection);
        EXPECT_EQ(view2.quits, 1);
        EXPECT_FALSE(g2.session.IsConnected);
        EXPECT_FALSE(c2.timerServerEnabled());
        EXPECT_FALSE(view2.dotsVisible);
        EXPECT_TRUE(sock->closed);
        EXPECT_EQ(sock->connects.size(), 2);
    }
}

TEST_F(ConnectionTest, LossAfterARefusalDoesNotReconnect)
{
    storeCredentials(QStringLiteral("Pera"), QStringLiteral("tajna12"));
    connectAndLogin();
    state.NoReconnect = true;
    view.tableShown = true;
    g.session.CurrentGameId = QStringLiteral("77");
    socket->onClose();
    EXPECT_FALSE(g.session.IsConnected);
    EXPECT_FALSE(g.session.AwaitingReconnect);
    EXPECT_EQ(handlers.calls, (QStringList{"SaveP1(0)", "Form1uF9Igrac()", "ClearLobbyLists()"}));
    EXPECT_EQ(view.lobbyLines, QStringList{QStringLiteral("Prekinuta je veza sa Serverom!|2|0|1|14|0")});
    EXPECT_EQ(socket->connects.size(), 1);
    EXPECT_FALSE(conn->timerServerEnabled());

    // A spectator goes back to the lobby first; no game of his is recorded.
    g.session.IsConnected = true;
    g.session.IsSpectating = true;
    view.tableShown = false;
    handlers.calls.clear();
    socket->onClose();
    EXPECT_EQ(handlers.calls, (QStringList{"Form1uF9Kibic()", "ClearLobbyLists()"}));
}

// The watch of the login, with the real dispatcher: from the connection on,
// ten ticks without a received batch end the attempt as a failed connection
// does; a batch starts the count again; the login's answer ends the watch;
// the connection of a reconnect is watched again.
TEST(LoginWatch, TenSilentTicksEndTheAttemptUntilTheLoginIsAnswered)
{
    kvtest::ScratchDir dir;
    kvtest::TestSettings settings{dir.path()};
    kv::Globals g;
    kvtest::RecordingSessionView view;
    kvtest::RecordingHandlers handlers;
    auto s = std::make_unique<kvtest::FakeSocket>();
    kvtest::FakeSocket* socket = s.get();
    kv::ServerSession session(g, settings, view, handlers, std::move(s));
    kv::ServerConnection& conn = session.connection();
    conn.setManualTimers(true);
    conn.setMachineIdProvider([] { return QStringLiteral("1234567890"); });
    session.state.ServerAddress = QStringLiteral("server.example");
    const auto receive = [&](const QString& text) { socket->onData(kv::encodeCp1250(text + E())); };
    const auto ticks = [&](int n) {
        for (int i = 0; i < n; ++i)
            conn.TimerLoginWatch_Timer();
    };
    const QStringList failed{QStringLiteral("Ne može se uspostaviti konekcija sa Serverom. Pokušajte kasnije...")};

    conn.StartServerConnection();
    EXPECT_FALSE(conn.timerLoginWatchEnabled());  // not before the connection
    socket->onConnect();
    EXPECT_TRUE(conn.timerLoginWatchEnabled());
    conn.TimerServer_Timer();  // "O": no credentials stored
    ticks(9);
    receive(QStringLiteral("M"));  // a keep-alive: the server is there
    ticks(9);
    EXPECT_TRUE(view.messageBoxes.isEmpty());
    EXPECT_TRUE(g.session.IsConnected);
    // The login dialog's request answers the first contact: the watch ends.
    receive(QStringLiteral("R"));
    ticks(1);
    EXPECT_FALSE(conn.timerLoginWatchEnabled());
    ticks(20);
    EXPECT_TRUE(view.messageBoxes.isEmpty());
    EXPECT_EQ(view.quits, 0);

    // The connection is lost and made again: the new login is watched, and
    // its tenth silent tick gives up.
    socket->onClose();
    ASSERT_EQ(socket->connects.size(), 2);
    socket->onConnect();
    EXPECT_TRUE(conn.timerLoginWatchEnabled());
    ticks(9);
    EXPECT_TRUE(view.messageBoxes.isEmpty());
    ticks(1);
    EXPECT_EQ(view.messageBoxes, failed);
    EXPECT_EQ(view.quits, 1);
    EXPECT_FALSE(g.session.IsConnected);
    EXPECT_TRUE(socket->closed);
    EXPECT_FALSE(conn.timerLoginWatchEnabled());
}

}  // namespace

// The keep-alive changes no state, so it is answered as it arrives: ahead of
// a long message that came with it, while a handler writes a long report
// (which reads the socket now and then), and while the talon flip holds the
// other messages. The other messages keep their order and their turn.
TEST_F(ConnectionTest, KeepAlivesAreAnsweredAsTheyArrive)
{
    g.session.IsConnected = true;
    const QString report = QStringLiteral("q4") + QStringLiteral("2612011234").repeated(500) + E();
    QStringList answeredBefore;
    conn->setBatchHandler([&](const QString& b) {
        batches << b;
        answeredBefore << QString::number(socket->requests().count(QStringLiteral("K")));
        // A report's rows are written: the panes read what came meanwhile.
        if (b.startsWith(QLatin1String("q4")))
            conn->AnswerKeepAlivesNow();
    });

    // In one read behind the report.
    receive(report + "M" + E() + "G1" + E());
    EXPECT_EQ(batches, QStringList{report + "G1" + E()});
    EXPECT_EQ(answeredBefore, QStringList{"1"});

    // Arriving while the report is applied.
    batches.clear();
    answeredBefore.clear();
    socket->arriving << kv::encodeCp1250("M" + E() + "G2" + E());
    receive(report);
    EXPECT_EQ(socket->requests().count(QStringLiteral("K")), 2);
    EXPECT_EQ(batches, (QStringList{report, "G2" + E()}));
    EXPECT_EQ(answeredBefore, (QStringList{"1", "2"}));

    // Held by the talon flip: the keep-alive is answered, the rest waits.
    batches.clear();
    state.HoldIncoming = true;
    receive("G3" + E() + "M" + E());
    EXPECT_TRUE(batches.isEmpty());
    EXPECT_EQ(socket->requests().count(QStringLiteral("K")), 3);
    state.HoldIncoming = false;
    conn->TimerSaljiPod_Timer();
    EXPECT_EQ(batches, QStringList{"G3" + E()});

    // No connection: nothing is read or answered.
    g.session.IsConnected = false;
    socket->arriving << kv::encodeCp1250("M" + E());
    conn->AnswerKeepAlivesNow();
    EXPECT_EQ(socket->arriving.size(), 1);
    EXPECT_EQ(socket->requests().count(QStringLiteral("K")), 3);
}
