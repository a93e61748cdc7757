// The practice server's registration, password change, notices and the
// welcome after a registration, as a raw client sees them.
#include "platform/Text.h"
#include "practice-server/lib/PracticeProtocol.h"
#include "practice-server/lib/PracticeServer.h"
#include "session/AccountRequests.h"
#include "protocol/Codecs.h"
#include "support/TestSupport.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace kv::practice;

namespace {

// A loopback client that writes each message in CP1250 with the message end added, and reads
// answers back one message at a time; `buffer` holds what was read past the end of the last
// message returned, so no answer is lost between calls.
class Raw {
public:
    explicit Raw(quint16 port) { socket.connectToHost(QStringLiteral("127.0.0.1"), port); }
    void send(const QString& message) { socket.write(kv::encodeCp1250(message + kv::MsgEnd())); }
    // The next message, without its end; empty after `ms` without one.
    QString next(int ms = 3000)
    {
        // Each poll appends whatever has arrived, until an end is in the buffer or `ms` passes.
        kvtest::waitUntil(
            [&] {
                buffer += kv::decodeCp1250(socket.readAll());
                return buffer.contains(kv::MsgEnd());
            },
            ms);
        const qsizetype end = buffer.indexOf(kv::MsgEnd());
        if (end < 0)
            return QString();
        const QString m = buffer.left(end);
        // `end + 1` drops the message and the single end character after it, so the next call
        // starts at the following message.
        buffer.remove(0, end + 1);
        return m;
    }
    QTcpSocket socket;
    QString buffer;
};

// Every registration shares this machine id unless one is given, which is what makes a second name
// from the same machine a second member below.
QString reg(const QString& name, const QString& password, const QString& machine = QStringLiteral("1111111111"))
{
    return kv::BuildRegistrationRequest(name, password, machine, QStringLiteral("0"));
}

class PracticeRegistrationTest : public ::testing::Test {
protected:
    // Port 0 has the system pick a free port, read back through `server->port()`; with pings at 0
    // and the club off, the tests can expect silence where no answer is due.
    void start(PracticeOptions o = {})
    {
        o.port = 0;
        o.club = false;  // only the answers these tests read
        o.pingIntervalMs = 0;
        server = std::make_unique<PracticeServer>(o);
        server->setLog([](const QString&) {});
        // Pera exists before any test runs, so registering that name is refused as taken.
        server->accounts().add({QStringLiteral("Pera"), QStringLiteral("tajna12"), QStringLiteral("0")});
        ASSERT_TRUE(server->listen());
    }
    std::unique_ptr<PracticeServer> server;
};

}  // namespace

TEST_F(PracticeRegistrationTest, AnswersDoneTakenSecondMemberAndAlreadyRegistered)
{
    start();
    Raw c(server->port());
    c.send(reg(QStringLiteral("Pera"), QStringLiteral("bilosta")));
    EXPECT_EQ(c.next(), "00");  // the name is taken
    c.send(reg(QStringLiteral("Ana"), QStringLiteral("tajna12")));
    EXPECT_EQ(c.next(), "01");
    // The welcome follows the registration at once, and only once: the
    // client's way to a lobby in view sends nothing.
    EXPECT_TRUE(c.next().startsWith(QStringLiteral("x01Ana")));
    EXPECT_TRUE(c.next().startsWith(QLatin1Char('3')));
    // The test expects no further message within 300 ms after this request; `next(300)` returns an
    // empty string when none comes.
    c.send(kv::Chr(1) + QStringLiteral("0"));
    EXPECT_EQ(c.next(300), "");

    // A second connection with the same default machine id as Ana's registration.
    Raw d(server->port());
    d.send(reg(QStringLiteral("Bojan"), QStringLiteral("tajna34")));
    EXPECT_EQ(d.next(), "0H");  // the computer's second member
    d.send(reg(QStringLiteral("Bojan"), QStringLiteral("tajna34")));
    EXPECT_EQ(d.next(), "01");  // sent again after "0H": done
    EXPECT_TRUE(d.next().startsWith(QStringLiteral("x01Bojan")));
    EXPECT_TRUE(d.next().startsWith(QLatin1Char('3')));
    // A third name from that machine is not added; the answer carries Ana's name and password,
    // each padded to 10, for example "04" + "Ana       " + "tajna12   ".
    d.send(reg(QStringLiteral("Ceca"), QStringLiteral("tajna56")));
    EXPECT_EQ(d.next(), QStringLiteral("04") + kv::padRight(QStringLiteral("Ana"), 10) + kv::padRight(QStringLiteral("tajna12"), 10));
    EXPECT_EQ(server->accounts().find(QStringLiteral("Ceca")), nullptr);
}

TEST_F(PracticeRegistrationTest, ForcedAnswersOldClientsAndMalformedRequests)
{
    PracticeOptions o;
    // With a forced answer the server still creates the account, as the next check shows.
    o.registrationAnswer = QStringLiteral("C");
    start(o);
    Raw c(server->port());
    c.send(reg(QStringLiteral("Ana"), QStringLiteral("tajna12")));
    EXPECT_EQ(c.next(), "0C");
    EXPECT_NE(server->accounts().find(QStringLiteral("Ana")), nullptr);

    QString old = reg(QStringLiteral("Old"), QStringLiteral("tajna12"));
    old.replace(32, 2, QStringLiteral("58"));  // the version, check character then recomputed
    // The 42 characters after '{' are the body whose check character is recomputed, so the request
    // passes its check and only the version "58" is refused with "02".
    old = QStringLiteral("{") + kv::AppendCheckChar(old.mid(1, 42));
    c.send(old);
    EXPECT_EQ(c.next(), "02");

    // Too short to read as a registration; the server closes the connection.
    c.send(QStringLiteral("{0kratko"));
    EXPECT_TRUE(kvtest::waitUntil([&] { return c.socket.state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(PracticeRegistrationTest, PasswordChangeNeedsTheLoggedInMemberAndTheOldPassword)
{
    start();
    Raw c(server->port());
    c.send(kv::BuildPasswordChangeRequest(QStringLiteral("Pera"), QStringLiteral("tajna12"), QStringLiteral("novaaa1")));
    EXPECT_EQ(c.next(), "c1");  // nobody logged in on this connection
    c.send(kv::BuildDialogLoginRequest(QStringLiteral("Pera"), QStringLiteral("tajna12"), QStringLiteral("1111111111"),
                                       QStringLiteral("0")));
    // The login's two answers, the account info and the welcome, are read and dropped.
    c.next();
    c.next();
    // Logged in, but with a wrong old password: refused the same way, and the password stays.
    c.send(kv::BuildPasswordChangeRequest(QStringLiteral("Pera"), QStringLiteral("pogresn"), QStringLiteral("novaaa1")));
    EXPECT_EQ(c.next(), "c1");
    c.send(kv::BuildPasswordChangeRequest(QStringLiteral("Pera"), QStringLiteral("tajna12"), QStringLiteral("novaaa1")));
    EXPECT_EQ(c.next(), "c0");
    EXPECT_EQ(server->accounts().find(QStringLiteral("Pera"))->password, "novaaa1");
}

TEST_F(PracticeRegistrationTest, NoticesGoToAllOrToOneMember)
{
    start();
    server->accounts().add({QStringLiteral("Ana"), QStringLiteral("tajna34"), QStringLiteral("0")});
    Raw pera(server->port()), ana(server->port());
    pera.send(kv::BuildDialogLoginRequest(QStringLiteral("Pera"), QStringLiteral("tajna12"), QStringLiteral("1111111111"), QStringLiteral("0")));
    ana.send(kv::BuildDialogLoginRequest(QStringLiteral("Ana"), QStringLiteral("tajna34"), QStringLiteral("2222222222"), QStringLiteral("0")));
    for (Raw* r : {&pera, &ana}) {
        r->next();
        r->next();
    }
    // A notice goes to every logged-in member as "8", its kind, then its text; given a name, it
    // goes to that member only.
    server->sendServerNotice(QStringLiteral("2"), QStringLiteral("Svima"));
    server->sendServerNotice(QStringLiteral("3"), QStringLiteral("Ani"), QStringLiteral("Ana"));
    EXPECT_EQ(pera.next(), "82Svima");
    EXPECT_EQ(ana.next(), "82Svima");
    EXPECT_EQ(ana.next(), "83Ani");
    EXPECT_EQ(pera.next(300), "");
    // `sendTo` is true for a logged-in member and false for a name with no connection.
    EXPECT_TRUE(server->sendTo(QStringLiteral("Ana"), WelcomeMessage(QStringLiteral("9"), {QStringLiteral("Bez kredita")})));
    EXPECT_TRUE(ana.next().startsWith(QStringLiteral("9Bez kredita")));
    EXPECT_FALSE(server->sendTo(QStringLiteral("Niko"), QStringLiteral("80x")));
}
