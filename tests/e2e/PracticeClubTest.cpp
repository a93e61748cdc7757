// The practice server's club side as a raw client sees it: presence, chat,
// off-line messages, invitations and their answers, service answers and
// uploads.
#include "PracticeClubFixture.h"
#include "platform/Text.h"
#include "session/AccountRequests.h"
#include "support/TestSupport.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

using kv::Chr;

// One member's connection: sends requests, reads whole messages.
class Member {
public:
    // Logs in at once with the fixture's shared password, so every `next` call afterwards sees
    // what the server sends this member.
    Member(quint16 port, const QString& name) : name_(name)
    {
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        send(kv::BuildDialogLoginRequest(name, QStringLiteral("tajna12"), QStringLiteral("1111111111"), QStringLiteral("0")));
    }
    // Each request is encoded as CP1250 and closed with `MsgEnd()`, which is how the server splits
    // messages.
    void send(const QString& text) { socket.write(kv::encodeCp1250(text + kv::MsgEnd())); }
    // The next message whose kind is one of `kinds` (others are skipped);
    // empty after `ms` without one.
    QString next(const QString& kinds, int ms = 3000)
    {
        // Bytes collect in `buffer` across calls; complete messages whose first character is not
        // in `kinds` are dropped for good, so a later `next` cannot find them.
        QString found;
        kvtest::waitUntil(
            [&] {
                buffer += kv::decodeCp1250(socket.readAll());
                for (;;) {
                    const qsizetype end = buffer.indexOf(kv::MsgEnd());
                    if (end < 0)
                        return false;
                    const QString m = buffer.left(end);
                    // Removes the message and one character after it, so `MsgEnd()` is taken to be
                    // one character long.
                    buffer.remove(0, end + 1);
                    if (!m.isEmpty() && kinds.contains(m.at(0))) {
                        found = m;
                        return true;
                    }
                }
            },
            ms);
        // Empty when `ms` passed without a matching message.
        return found;
    }
    QTcpSocket socket;
    QString buffer;

private:
    QString name_;
};

class PracticeClubTest : public kvtest::PracticeClubFixture {
protected:
    // Four members exist; Daca never connects, which the invitation test relies on.
    void SetUp() override { startServer({"Ana", "Boris", "Ceca", "Daca"}); }
};

TEST_F(PracticeClubTest, PresenceChatAndDepartures)
{
    Member ana(server->port(), QStringLiteral("Ana"));
    // Field 2 of the member list is empty: Ana does not see herself listed.
    EXPECT_EQ(ana.next(QStringLiteral("3")).split(kv::ListSeparator()).value(2), QString());  // not listed herself
    EXPECT_EQ(ana.next(QStringLiteral("E")), QStringLiteral("E3-00Ana"));
    EXPECT_EQ(ana.next(QStringLiteral("o")), QStringLiteral("o") + kv::ListSeparator() + QStringLiteral("Server za vežbu ne vodi statistiku."));
    Member boris(server->port(), QStringLiteral("Boris"));
    // Names in the list are padded to 10 characters.
    EXPECT_TRUE(boris.next(QStringLiteral("3")).contains(QStringLiteral("Ana       ")));
    EXPECT_EQ(ana.next(QStringLiteral("E")), QStringLiteral("E3-00Boris"));

    // `!` sends to everyone, while `"` followed by a name padded to 10 characters sends to that
    // member only.
    ana.send(Chr(127) + QStringLiteral("!dobar dan"));
    EXPECT_EQ(boris.next(QStringLiteral("A")), QStringLiteral("A03Ana: dobar dan"));
    boris.send(Chr(127) + QStringLiteral("\"Ana       psst"));
    EXPECT_EQ(ana.next(QStringLiteral("A")), QStringLiteral("A03Boris->Ana: psst"));
    // No reply is checked; Boris is aborted next.
    boris.send(Chr(127) + QStringLiteral("\"Niko      psst"));  // nobody of that name: nothing

    boris.socket.abort();
    // "FA" accepts either kind; the departure of Boris arrives as `F31Boris`.
    EXPECT_EQ(ana.next(QStringLiteral("FA")), QStringLiteral("F31Boris"));
}

TEST_F(PracticeClubTest, OfflineMessagesAreStoredAndDeliveredAtLogin)
{
    Member ana(server->port(), QStringLiteral("Ana"));
    ana.next(QStringLiteral("o"));
    // `AK0` confirms storage; the unknown recipient below gets `AK1`, and slashes after the
    // recipient's name stay part of the text.
    ana.send(Chr(127) + QStringLiteral(" /Ceca/javi se/sutra"));
    EXPECT_EQ(ana.next(QStringLiteral("A")), QStringLiteral("AK0"));
    ana.send(Chr(127) + QStringLiteral(" /Nepostoji/x"));
    EXPECT_EQ(ana.next(QStringLiteral("A")), QStringLiteral("AK1"));
    Member ceca(server->port(), QStringLiteral("Ceca"));
    const QString mail = ceca.next(QStringLiteral("A"));
    EXPECT_TRUE(mail.startsWith(QStringLiteral("AL Ana       "))) << mail.toStdString();
    // The stored text starts at position 33, after the header that carries the sender's padded
    // name.
    EXPECT_EQ(mail.mid(33), QStringLiteral("javi se/sutra"));
}

TEST_F(PracticeClubTest, InvitationsAndTheirAnswersAreForwarded)
{
    Member ana(server->port(), QStringLiteral("Ana")), boris(server->port(), QStringLiteral("Boris")),
        ceca(server->port(), QStringLiteral("Ceca"));
    for (Member* m : {&ana, &boris, &ceca})
        m->next(QStringLiteral("o"));
    // Invitees follow `|001503`, each padded to 10 characters except the last.
    ana.send(QStringLiteral("|001503") + kv::padRight(QStringLiteral("Boris"), 10) + QStringLiteral("Ceca"));
    // The inviter sees the invitees joined by ", "; each invitee sees the inviter and the other
    // invitees, padded.
    EXPECT_EQ(ana.next(QStringLiteral("A")), QStringLiteral("Ay3001503Boris, Ceca"));
    EXPECT_EQ(boris.next(QStringLiteral("A")), QStringLiteral("A73001503Ana       Ceca"));
    EXPECT_EQ(ceca.next(QStringLiteral("A")), QStringLiteral("A73001503Ana       Boris"));
    // Boris's answer `0` reaches only Ana, as `Ar`; Ceca's `1` reaches both Ana and Boris, as
    // `A?`.
    boris.send(Chr(6) + QStringLiteral("0"));
    EXPECT_EQ(ana.next(QStringLiteral("A")), QStringLiteral("ArBoris"));
    ceca.send(Chr(6) + QStringLiteral("1"));
    EXPECT_EQ(ana.next(QStringLiteral("A")), QStringLiteral("A?Ceca"));
    EXPECT_EQ(boris.next(QStringLiteral("A")), QStringLiteral("A?Ceca"));
    // An invitation to a member who is not on line.
    ana.send(QStringLiteral("|001503") + kv::padRight(QStringLiteral("Daca"), 10) + QStringLiteral("Boris"));
    // Daca is not connected, so the whole invitation is answered with `Aa1`.
    EXPECT_EQ(ana.next(QStringLiteral("A")), QStringLiteral("Aa1"));
}

TEST_F(PracticeClubTest, ServiceAnswersAndUploads)
{
    Member ana(server->port(), QStringLiteral("Ana"));
    ana.next(QStringLiteral("o"));
    ana.send(QString(Chr(1)) + QStringLiteral("H"));
    EXPECT_EQ(ana.next(QString(Chr(204))), Chr(204) + QStringLiteral("71"));
    ana.send(QStringLiteral("hNiko"));
    EXPECT_EQ(ana.next(QStringLiteral("A")), QStringLiteral("AlG"));
    ana.send(QString(Chr(3)) + QStringLiteral("0"));
    EXPECT_EQ(ana.next(QStringLiteral("A")), QStringLiteral("A3"));
    ana.send(QStringLiteral("Szapis igre"));
    EXPECT_EQ(ana.next(QString(Chr(204))), Chr(204) + QStringLiteral("S"));
    ana.send(QString(Chr(1)) + QStringLiteral("6Part000042-x-1,ruke"));
    // The server sends no reply to this upload, so the test waits on the server's record instead;
    // uploads are kept in the order they arrived.
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->club().uploads.size() == 2; }));
    EXPECT_EQ(server->club().uploads, (QStringList{QStringLiteral("Szapis igre"), Chr(1) + QStringLiteral("6Part000042-x-1,ruke")}));
    // Garbage is ignored and the connection stays.
    ana.send(QString(Chr(127)));
    ana.send(QStringLiteral("|"));
    ana.send(QString(Chr(6)));
    ana.send(QString(Chr(3)));
    ana.send(QString(Chr(127)) + QStringLiteral("#"));
    ana.send(QString(Chr(3)) + QStringLiteral("0"));
    EXPECT_EQ(ana.next(QStringLiteral("A")), QStringLiteral("A3"));
}

}  // namespace
