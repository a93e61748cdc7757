// The practice server's registration (ignored on a connection logged in),
// password change, notices and the welcome after a registration, as a raw
// client sees them; the members file that keeps the members registered there
// across restarts, its lines it cannot read, and the member told when it
// cannot be written.
#include "PracticeSupport.h"
#include "platform/Text.h"
#include "practice-server/lib/PracticeProtocol.h"
#include "practice-server/lib/PracticeServer.h"
#include "session/AccountRequests.h"
#include "protocol/Codecs.h"
#include "support/FullDisk.h"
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

// A registration on a connection logged in already is ignored as a second
// login is: no answer, no account, and the member stays as he logged in,
// visible (the request's invisible flag changes nothing), so a member who
// logs in next finds him in the welcome's list.
TEST(PracticeRegistrationAfterLoginTest, IsIgnoredAndTheMemberStaysAsHeLoggedIn)
{
    const struct {
        const char* what;
        const char* name;
        const char* password;
    } cases[] = {
        {"his own name and password", "Ana", "tajna12"},
        {"a new name", "Nova", "tajna90"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        auto server = kvtest::startPracticeServer({}, {"Ana", "Bora"});
        ASSERT_TRUE(server);
        kvtest::RawMember ana(server->port(), QStringLiteral("Ana"));
        ASSERT_TRUE(ana.loggedIn());
        const int from = int(ana.all().size());
        ana.send(kv::BuildRegistrationRequest(QString::fromLatin1(k.name), QString::fromLatin1(k.password),
                                              QStringLiteral("0123456789"), QStringLiteral("1")));
        // His own response time comes back after whatever the request brought.
        ana.send(kv::Chr(3) + QStringLiteral("0"));
        const int settled = ana.waitFor([](const QString& m) { return m == "A3"; }, from);
        ASSERT_GE(settled, 0);
        EXPECT_EQ(ana.all().mid(from, settled - from), QStringList()) << k.name;
        EXPECT_EQ(server->accounts().find(QStringLiteral("Nova")), nullptr);
        EXPECT_EQ(server->accounts().size(), 2);

        kvtest::RawMember bora(server->port(), QStringLiteral("Bora"));
        const int welcome = bora.waitForKind(QStringLiteral("3"));
        ASSERT_GE(welcome, 0);
        const QString listed = bora.all().at(welcome).split(kv::ListSeparator()).value(2);
        EXPECT_TRUE(listed.contains(kv::padRight(QStringLiteral("Ana"), 10)))
            << kv::practice::Readable(listed).toStdString();
    }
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
// accounts file, as the program starts one. What it cannot read of the file
// goes into `problems` when given, else there must be nothing.
std::unique_ptr<PracticeServer> keepingServer(const QString& file, QStringList* log, PracticeOptions o = {},
                                              QStringList* problems = nullptr)
{
    o.port = 0;
    o.club = false;
    o.pingIntervalMs = 0;
    auto server = std::make_unique<PracticeServer>(o);
    server->setLog([log](const QString& line) { *log << line; });
    server->accounts().add({QStringLiteral("Pera"), QStringLiteral("tajna12"), QStringLiteral("0"), QString()});
    QStringList found;
    EXPECT_TRUE(server->keepMembersIn(file, &found));
    if (problems)
        *problems = found;
    else
        EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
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

// A member whose line in the members file would not be read back the same
// at the next start is not made: a name beginning with "#" (a comment
// there), a tab or a line end in his name, his password or his computer
// (taken from the request as it came). Nor is one whose name every member's
// lists would garble while he is on line: their separator Chr(254), or
// another control character, in it. A raw client's registration of one is
// answered as a name in use is, a change to such a password as one not made,
// and the file is not written.
TEST(PracticeMembersFileTest, WhatItsLinesCannotHoldIsNeitherRegisteredNorMadeAPassword)
{
    kvtest::ScratchDir dir;
    const QString file = dir.file(QStringLiteral("members.txt"));
    QStringList log;
    auto server = keepingServer(file, &log);
    struct Registration {
        std::string what;
        QString name, password, computer;
    };
    std::vector<Registration> registrations = {
        {"a name beginning with #", QStringLiteral("#Ana"), QStringLiteral("tajna34"), QStringLiteral("1000000000")}};
    const std::pair<const char*, QChar> breaks[] = {
        {"a tab", QLatin1Char('\t')}, {"a line feed", QLatin1Char('\n')}, {"a carriage return", QLatin1Char('\r')}};
    for (const auto& [what, c] : breaks) {
        const QString n = QString::number(registrations.size());
        const std::string in = std::string(what) + " in the ";
        registrations.push_back({in + "name", QStringLiteral("An") + c + n, QStringLiteral("tajna34"),
                                 QStringLiteral("200000000") + n});
        registrations.push_back({in + "password", QStringLiteral("Bora") + n,
                                 QStringLiteral("taj") + c + QStringLiteral("na34"), QStringLiteral("300000000") + n});
        registrations.push_back({in + "computer", QStringLiteral("Ceca") + n, QStringLiteral("tajna34"),
                                 QStringLiteral("4000") + c + QStringLiteral("0000") + n});
    }
    const std::pair<const char*, int> unlisted[] = {
        {"the lists' separator Chr(254)", 254}, {"Chr(0)", 0}, {"Chr(1)", 1}, {"Chr(27)", 27}, {"Chr(31)", 31}};
    for (const auto& [what, code] : unlisted) {
        const QString n = QString::number(registrations.size());
        registrations.push_back({std::string(what) + " in the name", QStringLiteral("Eva") + kv::Chr(code) + n,
                                 QStringLiteral("tajna34"), QStringLiteral("500000000") + n.right(1)});
    }
    for (const Registration& r : registrations) {
        SCOPED_TRACE(r.what);
        Raw c(server->port());
        c.send(reg(r.name, r.password, r.computer));
        EXPECT_EQ(c.next(), "00");
        EXPECT_EQ(server->accounts().find(r.name), nullptr);
    }
    for (const auto& [what, c] : breaks) {
        SCOPED_TRACE(std::string(what) + " in the new password");
        const QString name = QStringLiteral("Dule") + QString::number(c.unicode());
        server->accounts().add({name, QStringLiteral("tajna12"), QStringLiteral("0"), QString()});
        Raw member(server->port());
        member.send(kv::BuildDialogLoginRequest(name, QStringLiteral("tajna12"), QStringLiteral("5555555555"),
                                                QStringLiteral("0")));
        ASSERT_TRUE(member.next().startsWith(QStringLiteral("x01") + name));
        member.next();
        member.send(kv::BuildPasswordChangeRequest(name, QStringLiteral("tajna12"),
                                                   QStringLiteral("nova") + c + QStringLiteral("12")));
        EXPECT_EQ(member.next(), "c1");
        EXPECT_EQ(server->accounts().find(name)->password, "tajna12");
    }
    EXPECT_FALSE(QFile::exists(file));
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

// Where the members file cannot be written, an account registered (or a
// password or a self-rating changed) is kept for this run only, and the
// member is told so in a personal server notice: with his welcome after a
// registration, in the lobby it opens; after the answer to a change. Where it
// can be written, no notice.
TEST(PracticeMembersFileTest, AMemberWhoseAccountCannotBeWrittenIsToldItLastsOnlyUntilTheServerStops)
{
    kvtest::ScratchDir dir;
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "a members file that can be written" : "one in a folder that does not exist");
        QStringList log;
        const QString file = writable ? QStringLiteral("members.txt") : QStringLiteral("no/such/folder/members.txt");
        auto server = keepingServer(dir.file(file), &log);
        const auto notice = [&](const char* what) {
            return writable ? QString()
                            : QStringLiteral("81Server za vežbu ne može da upiše datoteku svojih članova: ")
                                  + QString::fromUtf8(what) + QStringLiteral(" važi samo dok se server ne zaustavi.");
        };
        Raw ana(server->port());
        ana.send(reg(QStringLiteral("Ana"), QStringLiteral("tajna34")));
        EXPECT_EQ(ana.next(), "01");
        EXPECT_TRUE(ana.next().startsWith(QStringLiteral("x01Ana")));
        EXPECT_TRUE(ana.next().startsWith(QLatin1Char('3')));
        EXPECT_EQ(ana.next(writable ? 300 : 3000), notice("Vaš nalog"));

        // A change, its answer, and the notice after it.
        const struct {
            QString request;
            const char* answer;
            const char* what;
        } changes[] = {
            {kv::BuildPasswordChangeRequest(QStringLiteral("Ana"), QStringLiteral("tajna34"),
                                            QStringLiteral("novaaa1")),
             "c0", "Vaša nova lozinka"},
            {QStringLiteral("p0030"), "Aq", "Vaša ocena sebe kao igrača"},
        };
        for (const auto& change : changes) {
            ana.send(change.request);
            QStringList got = {ana.next()};
            for (QString more; !(more = ana.next(300)).isEmpty();)
                got << more;
            QStringList expected = {QString::fromLatin1(change.answer), notice(change.what)};
            expected.removeAll(QString());
            // The self-rating is kept before its confirmation goes out.
            got.sort();
            expected.sort();
            EXPECT_EQ(got, expected) << change.what;
        }
        // Kept for this run either way.
        ASSERT_NE(server->accounts().find(QStringLiteral("Ana")), nullptr);
        EXPECT_EQ(server->accounts().find(QStringLiteral("Ana"))->password, "novaaa1");
        EXPECT_EQ(server->accounts().find(QStringLiteral("Ana"))->selfRating, "3");
    }
}

// The partners seat a member as he arrives, in the second his welcome tells
// him that his account is not kept: the table then stands before the lobby's
// chat. So his first table has the notice too, as a line of its chat after
// its start ("Y" clears it); no later table, and no member whose account is
// kept.
TEST(PracticeMembersFileTest, AMemberWhoseAccountIsNotKeptReadsItAtHisFirstTableToo)
{
    kvtest::ScratchDir dir;
    const QString line = QStringLiteral("iServer: Server za vežbu ne može da upiše datoteku svojih članova: Vaš nalog "
                                        "važi samo dok se server ne zaustavi.");
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "a members file that can be written" : "one in a folder that does not exist");
        QStringList log;
        PracticeOptions o;
        o.partners = true;
        auto server = keepingServer(dir.file(writable ? "members.txt" : "no/such/folder/members.txt"), &log, o);
        Raw ana(server->port());
        // Every message up to the start of a game, and all that follows it
        // while nothing is asked.
        const auto untilAGameStartsAndAfter = [&](QStringList* before, QStringList* after) {
            for (QString m; !(m = ana.next(20000)).isEmpty() && !m.startsWith(QLatin1Char('Y'));)
                *before << m;
            for (QString m; !(m = ana.next(500)).isEmpty();)
                *after << m;
        };
        ana.send(reg(QStringLiteral("Ana"), QStringLiteral("tajna34")));
        QStringList before, after;
        untilAGameStartsAndAfter(&before, &after);
        ASSERT_EQ(before.value(0), "01") << log.join('\n').toStdString();
        EXPECT_EQ(before.count(line), 0);
        EXPECT_EQ(after.count(line), writable ? 0 : 1) << after.join('\n').toStdString();
        const int first = server->tables().tableOf(QStringLiteral("Ana"));
        ASSERT_GT(first, 0);

        // Her next game, with the same partners.
        const QStringList players = server->tables().tableState(first).players;
        ana.send(QStringLiteral("A"));
        ASSERT_TRUE(kvtest::waitUntil(
            [&] { return server->tables().tableState(first).players == QStringList{"", "", ""}; }));
        ASSERT_GT(server->seatTable(players, 100, 3), 0);
        before.clear();
        after.clear();
        untilAGameStartsAndAfter(&before, &after);
        EXPECT_EQ(before.count(line) + after.count(line), 0);
    }
}

// A registration on a full disk: the new member is kept for this run and
// told so, and the members file keeps every member it held, byte for byte.
TEST(PracticeMembersFileTest, ARegistrationOnAFullDiskIsToldAndTheFileKeepsItsMembers)
{
    kvtest::ScratchDir dir;
    const QString file = dir.file(QStringLiteral("members.txt"));
    const QByteArray members = "Ana\ttajna34\t0\t1111111111\t0\nBojan\ttajna56\t0\t2222222222\t3\n";
    ASSERT_TRUE(kvtest::writeFileBytes(file, members));
    QStringList log;
    auto server = keepingServer(file, &log);
    Raw ceca(server->port());
    {
        kvtest::FullDisk disk;
        ASSERT_TRUE(disk.full());
        ceca.send(reg(QStringLiteral("Ceca"), QStringLiteral("tajna78"), QStringLiteral("3333333333")));
        ASSERT_EQ(ceca.next(), "01");
    }
    EXPECT_TRUE(ceca.next().startsWith(QStringLiteral("x01Ceca")));
    EXPECT_TRUE(ceca.next().startsWith(QLatin1Char('3')));
    EXPECT_EQ(ceca.next().toStdString(),
              "81Server za vežbu ne može da upiše datoteku svojih članova: Vaš nalog važi samo dok se server ne "
              "zaustavi.");
    EXPECT_TRUE(log.join('\n').contains(QStringLiteral("cannot write the members file ") + file))
        << log.join('\n').toStdString();
    EXPECT_NE(server->accounts().find(QStringLiteral("Ceca")), nullptr);
    EXPECT_EQ(kvtest::fileBytes(file).toStdString(), members.toStdString());
}

// A line of the members file the server cannot read (no tabs, a name too long
// to log in with, a hand edit, a name typed in an editor of another
// encoding, a member's line with a later line of the same name) is named,
// and written back byte for byte as it was at every write, between the
// header and the members: the member who mends it finds it again. So are the
// member's own comments, not named; the server's own header, in any form it
// has had, is written once at the top, without the byte-order mark an
// editor's "UTF-8 with BOM" put before it.
TEST(PracticeMembersFileTest, ALineThatCannotBeReadSurvivesTheNextWriteAsItWas)
{
    kvtest::ScratchDir dir;
    const QString file = dir.file(QStringLiteral("members.txt"));
    const QByteArray header[] = {
        "# Members registered with the practice server, or changed there:",
        "# name<TAB>password<TAB>judge level<TAB>computer that registered the member<TAB>self-rating"};
    // An earlier server's header, and the member's comments.
    const QByteArray olderHeader[] = {
        "# Members registered with the practice server, or whose password changed there:",
        "# name<TAB>password<TAB>judge level<TAB>computer that registered the member"};
    const QByteArray comments[] = {"# Ceca je Bojanova sestra", "# Mil\xe8o \xe8" "eka nalog\r"};
    const QByteArray unreadable[] = {"Bezlozinke", "Predugackoime\ttajna", "Ana tajna34 0\r", "Eva\ttajna\t0\t\t7",
                                     "Bojan\tstara12\t0\t1111111111\t0", "Mil\xe8o\ttajna\t0\t\t0"};
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF");
        for (const QByteArray& line : olderHeader)
            f.write(line + '\n');
        for (const QByteArray& line : comments)
            f.write(line + '\n');
        for (const QByteArray& line : unreadable)
            f.write(line + '\n');
        f.write("Bojan\ttajna56\t0\t1111111111\t0\n");
    }
    const struct {
        const char* name;
        const char* computer;
    } registered[] = {{"Ceca", "2222222222"}, {"Dule", "3333333333"}};
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run == 1 ? "the run that writes the file of an earlier server"
                              : "the next run, which writes it again");
        QStringList log, problems;
        auto server = keepingServer(file, &log, {}, &problems);
        ASSERT_EQ(problems.size(), qsizetype(std::size(unreadable))) << problems.join('\n').toStdString();
        for (int i = 0; i < int(std::size(unreadable)); ++i)
            EXPECT_TRUE(problems.at(i).startsWith(file + QStringLiteral(": line %1 cannot be read").arg(i + 5)))
                << problems.at(i).toStdString();
        EXPECT_TRUE(problems.first().endsWith(QStringLiteral(": it stays in the file as it is")));
        EXPECT_EQ(problems.at(4).toStdString(),
                  (file + QStringLiteral(": line 9 cannot be read (line 11 has the same name and is read instead): "
                                         "it stays in the file as it is"))
                      .toStdString());
        EXPECT_EQ(problems.last().toStdString(),
                  (file + QStringLiteral(": line 10 cannot be read (not UTF-8 text): it stays in the file as it is"))
                      .toStdString());
        ASSERT_NE(server->accounts().find(QStringLiteral("Bojan")), nullptr);
        EXPECT_EQ(server->accounts().find(QStringLiteral("Bojan"))->password, "tajna56");
        EXPECT_EQ(server->accounts().find(QStringLiteral("Mil\uFFFDo")), nullptr);
        EXPECT_EQ(server->accounts().size(), 1 + run);  // Pera of the accounts, Bojan and those registered before
        Raw c(server->port());
        c.send(reg(QString::fromLatin1(registered[run - 1].name), QStringLiteral("tajna78"),
                   QString::fromLatin1(registered[run - 1].computer)));
        ASSERT_EQ(c.next(), "01");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        const QList<QByteArray> lines = written.split('\n');
        EXPECT_EQ(lines.mid(0, 2), QList<QByteArray>(std::begin(header), std::end(header)));
        for (const QByteArray& line : header)
            EXPECT_EQ(lines.count(line), 1) << line.toStdString();
        EXPECT_EQ(written.count("# Members registered with the practice server"), 1);
        for (const QByteArray& line : olderHeader)
            EXPECT_EQ(lines.count(line), 0) << line.toStdString();
        for (const QByteArray& line : comments)
            EXPECT_EQ(lines.count(line), 1) << line.toStdString();
        for (const QByteArray& line : unreadable)
            EXPECT_EQ(lines.count(line), 1) << line.toStdString();
        EXPECT_FALSE(written.contains("\xef\xbf\xbd"));  // U+FFFD: nothing was decoded and written anew
        EXPECT_EQ(lines.count("Bojan\ttajna56\t0\t1111111111\t0"), 1);
        EXPECT_EQ(lines.count("Ceca\ttajna78\t0\t2222222222\t0"), 1);
        EXPECT_EQ(lines.count("Dule\ttajna78\t0\t3333333333\t0"), run == 2 ? 1 : 0);
    }
}
