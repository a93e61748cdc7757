// The practice server as a raw client sees it: its answers, its checks of
// the login request, its keep-alive, and its calm in the face of garbage.
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "session/LoginRequest.h"
#include "support/TestSupport.h"
#include "practice-server/lib/PracticeProtocol.h"
#include "practice-server/lib/PracticeServer.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace kv::practice;
using kv::Chr;

namespace {

// The message end as a string, to append to raw text.
QString E() { return QString(kv::MsgEnd()); }

// Each field has its own value, and none is the default, so a field read from the wrong place
// shows up in the parse test.
kv::LoginRequestFields fields(const QString& name, const QString& password)
{
    kv::LoginRequestFields f;
    f.UserName = name;
    f.UserPassword = password;
    f.MachineId = QStringLiteral("0123456789");
    f.InvisibleLogin = QStringLiteral("1");
    f.CreditChoice = QStringLiteral("4");
    f.MessageGender = QStringLiteral("1");
    f.PlayWithCategories = QStringLiteral("2");
    return f;
}

TEST(PracticeProtocolTest, LoginRequestIsReadBackAndCheckedFieldByField)
{
    const QString request = kv::BuildLoginRequest(fields(QStringLiteral("Pera"), QStringLiteral("tajna 12")));
    const ParsedLogin p = ParseLoginRequest(request);
    ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    EXPECT_EQ(p.fields.UserName, "Pera");
    EXPECT_EQ(p.fields.UserPassword, "tajna 12");
    EXPECT_EQ(p.fields.MachineId, "0123456789");
    // The version comes from the request builder, not from `fields`; the tests that send "58" in
    // its place are refused with "02".
    EXPECT_EQ(p.version, "59");
    EXPECT_EQ(p.fields.InvisibleLogin, "1");
    EXPECT_EQ(p.fields.CreditChoice, "4");
    EXPECT_EQ(p.fields.MessageGender, "1");
    EXPECT_EQ(p.fields.PlayWithCategories, "2");

    QString badCheck = request;
    // Character 34 is changed to a letter it cannot already be ('A', or 'B' if it was 'A'), so the
    // request differs for certain and its check fails.
    badCheck[34] = QChar(badCheck.at(34).unicode() == 'A' ? 'B' : 'A');
    EXPECT_FALSE(ParseLoginRequest(badCheck).error.isEmpty());
    // A request cut to 34 characters and a lone '~' are both too short and must give an error, not
    // an overrun.
    EXPECT_FALSE(ParseLoginRequest(request.left(34)).error.isEmpty());
    EXPECT_FALSE(ParseLoginRequest(QStringLiteral("~")).error.isEmpty());
    QString badName = request;
    badName[1] = QLatin1Char('Q');  // the check character no longer fits
    EXPECT_FALSE(ParseLoginRequest(badName).error.isEmpty());
}

TEST(PracticeProtocolTest, RecordsAndReadableLog)
{
    MemberRecord m;
    m.name = QStringLiteral("Pera");
    // The record is always 15 characters: "3-", the name padded to 11, then "00"; a 13-letter name
    // is cut so the width holds.
    EXPECT_EQ(OnlinePlayerRecord(m), QStringLiteral("3-Pera       00"));
    EXPECT_EQ(OnlinePlayerRecord(m).size(), 15);
    m.name = QStringLiteral("Predugackoime");
    EXPECT_EQ(OnlinePlayerRecord(m).size(), 15);

    WelcomeParts parts;
    parts.text = QStringLiteral("Zdravo");
    parts.members = OnlinePlayerRecord(MemberRecord{});
    // A welcome is its kind followed by five parts joined with the list separator.
    EXPECT_EQ(WelcomeMessage(QStringLiteral("3"), parts).split(kv::ListSeparator()).size(), 5);

    // Control and high bytes are shown as their number in angle brackets, while a letter such as
    // "č" stays as it is.
    EXPECT_EQ(Readable(QStringLiteral("x") + Chr(0) + Chr(254) + Chr(255) + QStringLiteral("č")), QStringLiteral("x<0><254><255>č"));
    EXPECT_EQ(AccountInfoMessage(QString(), true, QStringLiteral("Ana")), QStringLiteral("x01Ana"));
}

TEST(PracticeProtocolTest, LogHidesEveryPassword)
{
    const QString login = kv::BuildLoginRequest(fields(QStringLiteral("Pera"), QStringLiteral("tajna12")));
    const QString change = QStringLiteral("ZPera      staralozinnovalozin");
    // `login.mid(22)` is a login's tail after a 22-character head, which in the login built by
    // hand below is '~', the 10-character name, one character and the 10-character password.
    const QString registration = QStringLiteral("{0Pera      tajna12   ") + login.mid(22);
    for (const QString& m : {login, change, registration}) {
        const QString shown = MaskPasswords(m);
        // Masking keeps the length, so the log lines up with the real message.
        EXPECT_EQ(shown.size(), m.size());
        EXPECT_FALSE(shown.contains(QStringLiteral("tajna"))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("lozin"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("Pera")));
    }
    EXPECT_EQ(MaskPasswords(QStringLiteral("~ab")), QStringLiteral("~ab"));  // short: nothing to hide, no overrun
    EXPECT_EQ(MaskPasswords(QStringLiteral("K")), QStringLiteral("K"));
}

TEST(PracticeProtocolTest, AccountsFileSkipsWhatItCannotUse)
{
    PracticeAccounts a;
    QStringList problems;
    // Comments, blank lines and "\r\n" are taken in stride; the line with no tab and the last line
    // are reported, which leaves two accounts and two problems.
    a.parse(QStringLiteral("# members\nPera\ttajna12\n\nAna\tlozinka1\t2\r\nbez lozinke\nPredugackoime\tx\n"), &problems);
    EXPECT_EQ(a.size(), 2);
    ASSERT_NE(a.find(QStringLiteral("Ana")), nullptr);
    EXPECT_EQ(a.find(QStringLiteral("Ana"))->password, "lozinka1");
    EXPECT_EQ(a.find(QStringLiteral("Ana"))->judgeLevel, "2");
    // With no third column, the judge level defaults to "0".
    EXPECT_EQ(a.find(QStringLiteral("Pera"))->judgeLevel, "0");
    EXPECT_EQ(problems.size(), 2);
}

// A raw client of the practice server.
class RawClient {
public:
    // Connects without waiting; `connected()` waits for the connection.
    explicit RawClient(quint16 port) { socket.connectToHost(QStringLiteral("127.0.0.1"), port); }
    bool connected()
    {
        return kvtest::waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; });
    }
    void send(const QString& text) { socket.write(kv::encodeCp1250(text)); }
    void sendMessage(const QString& text) { send(text + E()); }
    // Waits for `count` complete messages; returns them without their ends.
    QStringList messages(int count, int ms = 3000)
    {
        kvtest::waitUntil(
            [&] {
                received += kv::decodeCp1250(socket.readAll());
                return received.count(kv::MsgEnd()) >= count;
            },
            ms);
        QStringList all = received.split(kv::MsgEnd());
        // Drops what follows the last end: an empty string or part of a message.
        all.removeLast();
        return all;
    }
    bool closedByServer(int ms = 3000)
    {
        return kvtest::waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, ms);
    }

    QTcpSocket socket;
    QString received;
};

class PracticeServerTest : public ::testing::Test {
protected:
    void start(PracticeOptions o = {})
    {
        o.port = 0;
        o.club = false;  // only the answers these tests read
        server = std::make_unique<PracticeServer>(o);
        server->setLog([this](const QString& line) { log << line; });
        // Pera is added before listening; the log is kept so tests can look for its lines.
        server->accounts().add({QStringLiteral("Pera"), QStringLiteral("tajna12"), QStringLiteral("1")});
        ASSERT_TRUE(server->listen());
    }
    std::unique_ptr<PracticeServer> server;
    QStringList log;
};

TEST_F(PracticeServerTest, FirstContactAndLoginAreAnsweredAsTheClubServerDoes)
{
    start();
    RawClient c(server->port());
    ASSERT_TRUE(c.connected());
    c.sendMessage(QStringLiteral("O"));
    EXPECT_EQ(c.messages(1), QStringList{"R"});

    c.received.clear();
    c.sendMessage(kv::BuildLoginRequest(fields(QStringLiteral("Pera"), QStringLiteral("tajna12"))));
    const QStringList answer = c.messages(2);
    ASSERT_EQ(answer.size(), 2);
    EXPECT_EQ(answer.at(0), QStringLiteral("x11Pera"));
    // The welcome's first character is its kind and the rest splits into five parts, the third
    // being Pera's online record.
    const QStringList parts = answer.at(1).mid(1).split(kv::ListSeparator());
    EXPECT_EQ(answer.at(1).left(1), "3");
    ASSERT_EQ(parts.size(), 5);
    EXPECT_FALSE(parts.at(0).isEmpty());
    EXPECT_EQ(parts.at(2), QStringLiteral("3-Pera       00"));
    EXPECT_EQ(server->loginCount(), 1);

    // The same name again from a second connection: a duplicate login.
    RawClient twin(server->port());
    ASSERT_TRUE(twin.connected());
    twin.sendMessage(kv::BuildLoginRequest(fields(QStringLiteral("Pera"), QStringLiteral("tajna12"))));
    // The first connection is still logged in as Pera, so the twin is refused.
    EXPECT_EQ(twin.messages(1), QStringList{"6"});
}

TEST_F(PracticeServerTest, WrongNameOrPasswordAndAnOldClientAreRefused)
{
    start();
    struct Case {
        QString request;
        QString answer;
    };
    QString oldClient = kv::BuildLoginRequest(fields(QStringLiteral("Pera"), QStringLiteral("tajna12")));
    {
        // Version "58" in the packed block, with a fitting check character.
        const QString digits = QStringLiteral("0123456789") + "58" + "1" + "4" + "00000000";
        const QString body = kv::padRight(QStringLiteral("Pera"), 10) + "2" + kv::padRight(QStringLiteral("tajna12"), 10)
                             + kv::PackDigitPairs(digits) + "1";
        // The same head as a real login, '~', name, "2" and password, closed with a check
        // character that fits, so only the version is refused.
        oldClient = QStringLiteral("~") + kv::AppendCheckChar(body);
    }
    const QList<Case> cases = {
        {kv::BuildLoginRequest(fields(QStringLiteral("Nepoznat"), QStringLiteral("tajna12"))), "5"},
        {kv::BuildLoginRequest(fields(QStringLiteral("Pera"), QStringLiteral("pogresna"))), "C"},
        {oldClient, "02"},
    };
    for (const Case& k : cases) {
        RawClient c(server->port());
        ASSERT_TRUE(c.connected());
        c.sendMessage(k.request);
        EXPECT_EQ(c.messages(1), QStringList{k.answer});
    }
    // None of the refused requests counts as a login.
    EXPECT_EQ(server->loginCount(), 0);
}

TEST_F(PracticeServerTest, ConfiguredRefusalsAndWelcomeVariants)
{
    // Each kind starts a new server, since `start` replaces the previous one.
    for (const char* kind : {"5", "C", "6", "a", "2", "02", "4", "e", "9", "7"}) {
        PracticeOptions o;
        o.refuseKind = QLatin1String(kind);
        start(o);
        RawClient c(server->port());
        ASSERT_TRUE(c.connected());
        c.sendMessage(kv::BuildLoginRequest(fields(QStringLiteral("Pera"), QStringLiteral("tajna12"))));
        // For a kind that is a welcome, the account info comes first, so two messages are awaited
        // and the last is checked.
        const QStringList answer = c.messages(IsWelcomeKind(o.refuseKind) ? 2 : 1);
        ASSERT_FALSE(answer.isEmpty()) << kind;
        EXPECT_EQ(answer.last().left(o.refuseKind.size()), QLatin1String(kind));
        if (o.refuseKind == QLatin1String("2")) {
            // Kind "2" carries the name padded to 10.
            EXPECT_EQ(answer.last(), QStringLiteral("2Pera      "));
        }
    }
}

TEST_F(PracticeServerTest, KeepAliveExpectsTheReplyAndDropsASilentClient)
{
    PracticeOptions o;
    o.pingIntervalMs = 150;
    // The allowance is scaled because the polite client must answer within it even on a slow
    // machine.
    o.replyAllowanceMs = kvtest::scaledMs(1000);  // the polite client answers in time on a busy machine too
    start(o);
    RawClient polite(server->port());
    RawClient silent(server->port());
    ASSERT_TRUE(polite.connected() && silent.connected());
    // Each round waits for the server's "M" and answers "K"; the silent client never answers and
    // must be closed, while the polite one stays connected.
    for (int i = 0; i < 3; ++i) {
        polite.received.clear();
        ASSERT_EQ(polite.messages(1).value(0), "M");
        polite.sendMessage(QStringLiteral("K"));
    }
    EXPECT_TRUE(silent.closedByServer());
    EXPECT_EQ(polite.socket.state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(log.join('\n').contains(QStringLiteral("no keep-alive reply")));
}

TEST_F(PracticeServerTest, GarbageIsLoggedReadablyAndNeverStopsTheServer)
{
    start();
    RawClient c(server->port());
    ASSERT_TRUE(c.connected());
    QByteArray junk;
    for (int i = 0; i < 4096; ++i)
        junk.append(char((i * 37 + 11) % 256));
    junk.append(char(255));
    c.socket.write(junk);
    c.sendMessage(QStringLiteral("~short"));  // a malformed login ends the connection
    EXPECT_TRUE(c.closedByServer());
    EXPECT_TRUE(log.join('\n').contains(QStringLiteral("malformed login")));
    // Either marker shows that the garbage was logged in readable form.
    EXPECT_TRUE(log.join('\n').contains(QStringLiteral("<255>")) || log.join('\n').contains(QStringLiteral("<0>")));

    // A fresh connection is still answered, so the garbage did not stop the server.
    RawClient next(server->port());
    ASSERT_TRUE(next.connected());
    next.sendMessage(QStringLiteral("O"));
    EXPECT_EQ(next.messages(1), QStringList{"R"});
}

}  // namespace
