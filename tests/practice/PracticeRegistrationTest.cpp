// The practice server's registration, password change, notices and the
// welcome after a registration, as a raw client sees them; the members file
// that keeps the members registered there across restarts.
#include "platform/Text.h"
#include "practice-server/lib/PracticeProtocol.h"
#include "practice-server/lib/PracticeServer.h"
#include "session/AccountRequests.h"
#include "protocol/Codecs.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <utility>

using namespace kv::practice;

namespace {

class Raw {
public:
    explicit Raw(quint16 port) { socket.connectToHost(QStringLiteral("127.0.0.1"), port); }
    void send(const QString& message) { socket.write(kv::encodeCp1250(message + kv::MsgEnd())); }
    // The next message, without its end; empty after `ms` without one.
    QString next(int ms = 3000)
    {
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
        buffer.remove(0, end + 1);
        return m;
    }
    QTcpSocket socket;
    QString buffer;
};

QString reg(const QString& name, const QString& password, const QString& machine = QStringLiteral("1111111111"))
{
    return kv::BuildRegistrationRequest(name, password, machine, QStringLiteral("0"));
}

class PracticeRegistrationTest : public ::testing::Test {
protected:
    void start(PracticeOptions o = {})
    {
        o.port = 0;
        o.club = false;  // only the answers these tests read
        o.pingIntervalMs = 0;
        server = std::make_unique<PracticeServer>(o);
        server->setLog([](const QString&) {});
        server->accounts().add({QStringLiteral("Pera"), QStringLiteral("tajna12"), QStringLiteral("0"), QString()});
        ASSERT_TRUE(server->listen());
    }
    std::unique_ptr<PracticeServer> server;
};

}  // namespace

QString alreadyRegistered(const QString& name, const QString& password)
{
    return QStringLiteral("04") + kv::padRight(name, 10) + kv::padRight(password, 10);
}

TEST_F(PracticeRegistrationTest, AnswersDoneTakenAndTheComputersSecondMember)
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
    c.send(kv::Chr(1) + QStringLiteral("0"));
    EXPECT_EQ(c.next(300), "");

    Raw d(server->port());
    d.send(reg(QStringLiteral("Bojan"), QStringLiteral("tajna34")));
    EXPECT_EQ(d.next(), "0H");  // the computer's second member
    d.send(reg(QStringLiteral("Bojan"), QStringLiteral("tajna34")));
    EXPECT_EQ(d.next(), "01");  // sent again after "0H": done
    EXPECT_TRUE(d.next().startsWith(QStringLiteral("x01Bojan")));
    EXPECT_TRUE(d.next().startsWith(QLatin1Char('3')));

    // Members of a trial share one computer: by default a third and a
    // fourth are registered as the first was.
    for (const QString& name : {QStringLiteral("Ceca"), QStringLiteral("Dule")}) {
        Raw e(server->port());
        e.send(reg(name, QStringLiteral("tajna56")));
        EXPECT_EQ(e.next(), "01") << name.toStdString();
        EXPECT_TRUE(e.next().startsWith(QStringLiteral("x01") + name));
    }
    EXPECT_EQ(server->accounts().registeredFrom(QStringLiteral("1111111111")).size(), 4);
}

TEST_F(PracticeRegistrationTest, WithTwoMembersPerComputerTheThirdIsAnsweredWithTheFirst)
{
    PracticeOptions o;
    o.membersPerComputer = 2;
    start(o);
    Raw c(server->port());
    c.send(reg(QStringLiteral("Ana"), QStringLiteral("tajna12")));
    EXPECT_EQ(c.next(), "01");
    Raw d(server->port());
    d.send(reg(QStringLiteral("Bojan"), QStringLiteral("tajna34")));
    EXPECT_EQ(d.next(), "0H");
    Raw e(server->port());
    e.send(reg(QStringLiteral("Ceca"), QStringLiteral("tajna56")));
    EXPECT_EQ(e.next(), alreadyRegistered(QStringLiteral("Ana"), QStringLiteral("tajna12")));
    EXPECT_EQ(server->accounts().find(QStringLiteral("Ceca")), nullptr);
    // Another computer still registers.
    e.send(reg(QStringLiteral("Ceca"), QStringLiteral("tajna56"), QStringLiteral("2222222222")));
    EXPECT_EQ(e.next(), "01");
}

// A registration that names an existing member: the member's own password
// lets him in with his own name from any computer, even one that has used
// up its registrations; anything else is a taken name.
TEST_F(PracticeRegistrationTest, AMembersOwnNameAndPasswordAreAnsweredAlreadyRegistered)
{
    PracticeOptions o;
    o.membersPerComputer = 1;
    start(o);
    {
        Raw full(server->port());
        full.send(reg(QStringLiteral("Ana"), QStringLiteral("tajna34"), QStringLiteral("3333333333")));
        ASSERT_EQ(full.next(), "01");
    }
    struct Case {
        const char* name;
        const char* password;
        const char* machine;
        QString answer;
    };
    const Case cases[] = {
        {"Pera", "tajna12", "1111111111", alreadyRegistered(QStringLiteral("Pera"), QStringLiteral("tajna12"))},
        {"Pera", "tajna12", "3333333333", alreadyRegistered(QStringLiteral("Pera"), QStringLiteral("tajna12"))},
        {"Ana", "tajna34", "1111111111", alreadyRegistered(QStringLiteral("Ana"), QStringLiteral("tajna34"))},
        {"Pera", "tajna99", "1111111111", QStringLiteral("00")},
        {"Ana", "tajna12", "3333333333", QStringLiteral("00")},
    };
    for (const Case& k : cases) {
        Raw c(server->port());
        c.send(reg(QString::fromLatin1(k.name), QString::fromLatin1(k.password), QString::fromLatin1(k.machine)));
        EXPECT_EQ(c.next(), k.answer) << k.name << " " << k.password << " " << k.machine;
        // Nothing more: the member logs in with the answer's name and password.
        EXPECT_EQ(c.next(200), "");
    }
    EXPECT_EQ(server->accounts().size(), 2);
    EXPECT_EQ(server->loginCount(), 1);  // Ana's registration alone
}

TEST_F(PracticeRegistrationTest, ForcedAnswersOldClientsAndMalformedRequests)
{
    PracticeOptions o;
    o.registrationAnswer = QStringLiteral("C");
    start(o);
    Raw c(server->port());
    c.send(reg(QStringLiteral("Ana"), QStringLiteral("tajna12")));
    EXPECT_EQ(c.next(), "0C");
    EXPECT_NE(server->accounts().find(QStringLiteral("Ana")), nullptr);

    QString old = reg(QStringLiteral("Old"), QStringLiteral("tajna12"));
    old.replace(32, 2, QStringLiteral("58"));  // the version, check character then recomputed
    old = QStringLiteral("{") + kv::AppendCheckChar(old.mid(1, 42));
    c.send(old);
    EXPECT_EQ(c.next(), "02");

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
    c.next();
    c.next();
    c.send(kv::BuildPasswordChangeRequest(QStringLiteral("Pera"), QStringLiteral("pogresn"), QStringLiteral("novaaa1")));
    EXPECT_EQ(c.next(), "c1");
    c.send(kv::BuildPasswordChangeRequest(QStringLiteral("Pera"), QStringLiteral("tajna12"), QStringLiteral("novaaa1")));
    EXPECT_EQ(c.next(), "c0");
    EXPECT_EQ(server->accounts().find(QStringLiteral("Pera"))->password, "novaaa1");
}

TEST_F(PracticeRegistrationTest, NoticesGoToAllOrToOneMember)
{
    start();
    server->accounts().add({QStringLiteral("Ana"), QStringLiteral("tajna34"), QStringLiteral("0"), QString()});
    Raw pera(server->port()), ana(server->port());
    pera.send(kv::BuildDialogLoginRequest(QStringLiteral("Pera"), QStringLiteral("tajna12"), QStringLiteral("1111111111"), QStringLiteral("0")));
    ana.send(kv::BuildDialogLoginRequest(QStringLiteral("Ana"), QStringLiteral("tajna34"), QStringLiteral("2222222222"), QStringLiteral("0")));
    for (Raw* r : {&pera, &ana}) {
        r->next();
        r->next();
    }
    server->sendServerNotice(QStringLiteral("2"), QStringLiteral("Svima"));
    server->sendServerNotice(QStringLiteral("3"), QStringLiteral("Ani"), QStringLiteral("Ana"));
    EXPECT_EQ(pera.next(), "82Svima");
    EXPECT_EQ(ana.next(), "82Svima");
    EXPECT_EQ(ana.next(), "83Ani");
    EXPECT_EQ(pera.next(300), "");
    WelcomeParts noCredit;
    noCredit.text = QStringLiteral("Bez kredita");
    EXPECT_TRUE(server->sendTo(QStringLiteral("Ana"), WelcomeMessage(QStringLiteral("9"), noCredit)));
    EXPECT_TRUE(ana.next().startsWith(QStringLiteral("9Bez kredita")));
    EXPECT_FALSE(server->sendTo(QStringLiteral("Niko"), QStringLiteral("80x")));
}

namespace {

// A practice server that keeps its members in `file`, with "Pera" of the
// accounts file, as the program starts one.
std::unique_ptr<PracticeServer> keepingServer(const QString& file, QStringList* log, PracticeOptions o = {})
{
    o.port = 0;
    o.club = false;
    o.pingIntervalMs = 0;
    auto server = std::make_unique<PracticeServer>(o);
    server->setLog([log](const QString& line) { *log << line; });
    server->accounts().add({QStringLiteral("Pera"), QStringLiteral("tajna12"), QStringLiteral("0"), QString()});
    QStringList problems;
    EXPECT_TRUE(server->keepMembersIn(file, &problems));
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    EXPECT_TRUE(server->listen());
    return server;
}

}  // namespace

TEST(PracticeMembersFileTest, RegisteredMembersAndChangedPasswordsOutliveARestart)
{
    kvtest::ScratchDir dir;
    const QString file = dir.file(QStringLiteral("members.txt"));
    QStringList log;
    PracticeOptions two;
    two.membersPerComputer = 2;
    {
        auto server = keepingServer(file, &log, two);
        Raw ana(server->port());
        ana.send(reg(QStringLiteral("Ana"), QStringLiteral("tajna34")));
        ASSERT_EQ(ana.next(), "01");
        Raw bojan(server->port());
        bojan.send(reg(QStringLiteral("Bojan"), QStringLiteral("tajna56")));
        ASSERT_EQ(bojan.next(), "0H");
        Raw pera(server->port());
        pera.send(kv::BuildDialogLoginRequest(QStringLiteral("Pera"), QStringLiteral("tajna12"),
                                              QStringLiteral("2222222222"), QStringLiteral("0")));
        pera.next();
        pera.next();
        pera.send(kv::BuildPasswordChangeRequest(QStringLiteral("Pera"), QStringLiteral("tajna12"),
                                                 QStringLiteral("novaaa1")));
        ASSERT_EQ(pera.next(), "c0");
    }
    // Passwords in it: readable by its owner alone.
    EXPECT_EQ(QFile::permissions(file) & 0x0077, 0);

    auto again = keepingServer(file, &log, two);
    EXPECT_EQ(again->accounts().find(QStringLiteral("Ana"))->password, "tajna34");
    EXPECT_EQ(again->accounts().find(QStringLiteral("Pera"))->password, "novaaa1");  // over the accounts file's
    for (const auto& [name, password] : {std::pair{QStringLiteral("Ana"), QStringLiteral("tajna34")},
                                         std::pair{QStringLiteral("Bojan"), QStringLiteral("tajna56")},
                                         std::pair{QStringLiteral("Pera"), QStringLiteral("novaaa1")}}) {
        Raw c(again->port());
        c.send(kv::BuildDialogLoginRequest(name, password, QStringLiteral("4444444444"), QStringLiteral("0")));
        EXPECT_TRUE(c.next().startsWith(QStringLiteral("x01") + name)) << name.toStdString() << "\n"
                                                                       << log.join('\n').toStdString();
    }
    // The computer's two members are known again: a third is refused.
    Raw third(again->port());
    third.send(reg(QStringLiteral("Ceca"), QStringLiteral("tajna78")));
    EXPECT_EQ(third.next(), alreadyRegistered(QStringLiteral("Ana"), QStringLiteral("tajna34")));
}

TEST(PracticeMembersFileTest, AMembersFileThatCannotBeReadOrWrittenIsToldAndMalformedLinesSkipped)
{
    kvtest::ScratchDir dir;
    kv::practice::PracticeAccounts accounts;
    EXPECT_FALSE(accounts.keepIn(dir.path()));  // a folder, not a file

    const QString file = dir.file(QStringLiteral("members.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("# a comment\nAna\ttajna34\t0\t1111111111\nBezlozinke\nPredugackoime\tx\nBojan\ttajna56\t0\t12345678901\n"
                "Dule\ttajna\t0\t\t3\nCeca\ttajna\t0\t\t7\nEva\ttajna\t0\t\t1\tx\n");
    }
    kv::practice::PracticeAccounts read;
    QStringList problems;
    EXPECT_TRUE(read.keepIn(file, &problems));
    EXPECT_EQ(problems.size(), 5) << problems.join('\n').toStdString();
    ASSERT_NE(read.find(QStringLiteral("Ana")), nullptr);
    EXPECT_EQ(read.find(QStringLiteral("Ana"))->machineId, "1111111111");
    EXPECT_EQ(read.find(QStringLiteral("Ana"))->selfRating, "0");
    // The self-rating column: a digit 0 to 4.
    ASSERT_NE(read.find(QStringLiteral("Dule")), nullptr);
    EXPECT_EQ(read.find(QStringLiteral("Dule"))->selfRating, "3");
    EXPECT_EQ(read.size(), 2);

    // Where nothing can be written the member is kept in memory and the log says so.
    QStringList log;
    auto server = keepingServer(dir.file(QStringLiteral("no/such/folder/members.txt")), &log);
    Raw c(server->port());
    c.send(reg(QStringLiteral("Ana"), QStringLiteral("tajna34")));
    EXPECT_EQ(c.next(), "01");
    EXPECT_NE(server->accounts().find(QStringLiteral("Ana")), nullptr);
    EXPECT_TRUE(log.join('\n').contains(QStringLiteral("cannot write the members file"))) << log.join('\n').toStdString();
}
