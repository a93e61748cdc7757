#pragma once
// Players whose clients the test plays, at a table with a member's real
// client: the test sends what their clients would send, message by message.
#include "TableE2E.h"
#include "X11Member.h"
#include "lobby/ui/F9.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "session/AccountRequests.h"

#include <QTcpSocket>

#include <memory>

namespace kvtest::e2e {

// A player whose client the test plays: he logs in and sends what his
// client would send; what comes to him is read and left unanswered.
class ProtocolPlayer {
public:
    ProtocolPlayer(quint16 port, const QString& name, const QString& machine)
    {
        socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
        send(kv::BuildDialogLoginRequest(name, kPassword, machine, QStringLiteral("0")));
    }
    void send(const QString& text) { socket_.write(kv::encodeCp1250(text + kv::MsgEnd())); }
    // A table message, as his client sends it through the club.
    void sendToTable(const QString& text) { send(QStringLiteral("}") + text); }
    // Whether a message of `kind` came since the last one found.
    bool received(QChar kind)
    {
        buffer_ += kv::decodeCp1250(socket_.readAll());
        for (;;) {
            const qsizetype end = buffer_.indexOf(kv::MsgEnd());
            if (end < 0)
                return false;
            const bool found = end > 0 && buffer_.at(0) == kind;
            buffer_.remove(0, end + 1);
            if (found)
                return true;
        }
    }
    // His client, on "X" and "Da": the break-off of his seat (event 3) to
    // the table, then back to the club.
    void breakOff(int seat)
    {
        sendToTable(kv::Chr(15) + kv::PackDigitPairs(QString::number(seat) + QStringLiteral("3")));
        send(QStringLiteral("A"));
    }

private:
    QTcpSocket socket_;
    QString buffer_;
};

// Ana's real client at a table with Bora and Ceca, whose clients the test
// plays; under a window manager (X11Desktop.h).
class DrivenTableE2EBase : public TableE2EBase {
protected:
    // Ana joins the club and sits at seat 1 with Bora and Ceca, who take
    // their seats; her table and its panel stand on the screen.
    void seatAna(std::uint64_t seed)
    {
        ASSERT_NO_FATAL_FAILURE(join(players[1], QStringLiteral("Ana"), seed));
        ASSERT_NO_FATAL_FAILURE(seatBesideBoraAndCeca(seed));
    }

    // Bora and Ceca come to the club, and the three sit at a table with Ana,
    // who is logged in (by her login dialog, which may still be open); her
    // table and its panel stand on the screen.
    void seatBesideBoraAndCeca(std::uint64_t seed)
    {
        const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
        for (const QString& name : names.mid(1))
            server->accounts().add({name, kPassword, QStringLiteral("0"), {}});
        Member& ana = players[1];
        bora = std::make_unique<ProtocolPlayer>(server->port(), names[1], QString::number(3000000001ull + seed));
        ceca = std::make_unique<ProtocolPlayer>(server->port(), names[2], QString::number(3000000002ull + seed));
        // The club's welcome.
        ASSERT_TRUE(waitUntil([&] { return bora->received(QLatin1Char('3')); })) << trace();
        ASSERT_TRUE(waitUntil([&] { return ceca->received(QLatin1Char('3')); })) << trace();
        ASSERT_NO_FATAL_FAILURE(seatTheThree());
        ASSERT_TRUE(shownNormal(ana.table()));
        ASSERT_TRUE(shownNormal(lobbyOf(ana)));
    }

    // The server seats Ana, Bora and Ceca at a table (as soon as all three
    // are in the lobby), and Bora's and Ceca's clients take their seats: Ana's
    // table and its panel show.
    void seatTheThree()
    {
        const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
        Member& ana = players[1];
        ASSERT_TRUE(waitUntil([&] { return server->seatTable(names, 100, 3) > 0; })) << trace();
        // Their clients, told their seats, have made their tables.
        ASSERT_TRUE(waitUntil([&] { return bora->received(QLatin1Char('Y')); })) << trace();
        bora->send(QStringLiteral("T2"));
        ASSERT_TRUE(waitUntil([&] { return ceca->received(QLatin1Char('Y')); })) << trace();
        ceca->send(QStringLiteral("T3"));
        ASSERT_TRUE(waitUntil([&] {
            return ana.g().session.IsAtTable && ana.table()->isVisible() && lobbyOf(ana) && lobbyOf(ana)->isVisible();
        }, 20000)) << "at the table " << ana.g().session.IsAtTable << ", table shown " << ana.table()->isVisible()
                   << ", panel shown " << (lobbyOf(ana) && lobbyOf(ana)->isVisible()) << "\n"
                   << trace();
    }

    std::unique_ptr<ProtocolPlayer> bora;
    std::unique_ptr<ProtocolPlayer> ceca;
};

}  // namespace kvtest::e2e
