// A table hidden in the notification area is minimised: when another player
// breaks the game off, its member goes back to the club ("A") and sees the
// lobby, as from a table in view or in the task bar; the table left the
// notification area, and its icon brings no table back. The member's client
// is real, on a desktop with openbox and a notification area of the test's
// own; the two other players are connections the test drives message by
// message. Under X only (ctest runs it under xvfb-run,
// TableInTrayE2E.xcb_with_openbox_and_a_tray); elsewhere it skips.
#include "TableE2E.h"
#include "X11Member.h"
#include "X11NotificationArea.h"
#include "lobby/ui/F9.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "session/AccountRequests.h"

#include <QSystemTrayIcon>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace kvtest::e2e {
namespace {

using kv::Chr;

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

private:
    QTcpSocket socket_;
    QString buffer_;
};

// Counts the presses a widget takes.
class Presses final : public QObject {
public:
    explicit Presses(QWidget* w) { w->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            ++count;
        return false;
    }
};

class TableInTrayE2E : public TableE2EBase {
protected:
    // The member clicks the client's icon in the notification area; the
    // client has handled the click, and the window manager what the client
    // asked of it then.
    static ::testing::AssertionResult iconClicked(TestNotificationArea& area, WindowManager& wm)
    {
        QWidget* icon = QWidget::find(WId(area.icon()));
        if (!icon)
            return ::testing::AssertionFailure() << "the area shows no icon of the client";
        Presses presses(icon);
        if (!area.clickIcon())
            return ::testing::AssertionFailure() << "the X server took no click on the icon";
        if (!waitUntil([&] { return presses.count > 0; }))
            return ::testing::AssertionFailure() << "the icon took no press";
        settleEvents();
        if (!wm.sync())
            return ::testing::AssertionFailure() << "the window manager did not answer";
        return ::testing::AssertionSuccess();
    }
};

// Ana sits at a table with Bora and Ceca and hides it with its "_" (her own
// mouse's click) into the notification area; its icon brings it back, and
// she hides it again. Bora breaks the game off ("X", "Da"): Ana's client
// leaves the table for the club, which lists her again, and shows her the
// whole lobby; the table stays hidden, and a click on the icon brings it no
// more: the lobby is where she is.
TEST_F(TableInTrayE2E, ABreakOffTakesTheMemberFromTheNotificationAreaToTheLobby)
{
    WindowManager wm;
    if (!wm.running())
        GTEST_SKIP() << wm.why();
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "this desktop has a notification area of its own";
    TestNotificationArea area;
    ASSERT_TRUE(waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); })) << "the area was not seen";

    desktopTray = true;
    const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
    for (const QString& name : names.mid(1))
        server->accounts().add({name, kPassword, QStringLiteral("0"), {}});
    Member& ana = players[1];
    ASSERT_NO_FATAL_FAILURE(join(ana, names[0], 4701));
    ProtocolPlayer bora(server->port(), names[1], QStringLiteral("3000004702"));
    ProtocolPlayer ceca(server->port(), names[2], QStringLiteral("3000004703"));
    // The club's welcome.
    ASSERT_TRUE(waitUntil([&] { return bora.received(QLatin1Char('3')); })) << trace();
    ASSERT_TRUE(waitUntil([&] { return ceca.received(QLatin1Char('3')); })) << trace();
    const int game = server->seatTable(names, 100, 3);
    ASSERT_GT(game, 0) << trace();
    // Their clients, told their seats, have made their tables.
    ASSERT_TRUE(waitUntil([&] { return bora.received(QLatin1Char('Y')); })) << trace();
    bora.send(QStringLiteral("T2"));
    ASSERT_TRUE(waitUntil([&] { return ceca.received(QLatin1Char('Y')); })) << trace();
    ceca.send(QStringLiteral("T3"));
    kv::F9* lobby = lobbyOf(ana);
    ASSERT_TRUE(waitUntil([&] {
        return ana.g().session.IsAtTable && ana.table()->isVisible() && lobby->isVisible();
    }, 20000)) << "at the table " << ana.g().session.IsAtTable << ", table shown " << ana.table()->isVisible()
               << ", panel shown " << lobby->isVisible() << "\n"
               << trace();
    kv::Form1* table = ana.table();
    ASSERT_TRUE(shownNormal(table));
    ASSERT_TRUE(ana.client->trayIcon().available()) << "the client's icon is not in the area";
    ASSERT_TRUE(waitUntil([&] { return area.iconShown(); })) << "the area shows no icon";

    const auto hideIntoTheArea = [&] {
        ASSERT_TRUE(wm.sync());
        ASSERT_TRUE(x11Click(table->minimiseButton()));
        ASSERT_TRUE(waitUntil([&] { return !viewable(table) && !inTaskBar(table) && !viewable(lobby); }))
            << "table " << wmStateName(wmState(table)) << ", panel " << wmStateName(wmState(lobby));
    };
    ASSERT_NO_FATAL_FAILURE(hideIntoTheArea());
    ASSERT_TRUE(iconClicked(area, wm));
    ASSERT_TRUE(shownNormal(table)) << "the icon did not bring the table back";
    ASSERT_TRUE(shownNormal(lobby));
    ASSERT_NO_FATAL_FAILURE(hideIntoTheArea());

    // Bora's client, on "X" and "Da": his seat's break-off (seat 2, event 3)
    // to the table, then back to the club.
    bora.sendToTable(Chr(15) + kv::PackDigitPairs(QStringLiteral("23")));
    bora.send(QStringLiteral("A"));
    const QString left = QStringLiteral(": Ana left seat 1 (sent A)");
    EXPECT_TRUE(waitUntil([&] { return log.filter(left).size() == 1; })) << "Ana did not leave the table\n"
                                                                         << trace();
    EXPECT_TRUE(waitUntil([&] { return inLobby(ana); })) << trace();
    EXPECT_TRUE(shownNormal(lobby));
    // Leaving the table takes it out of the notification area before it
    // hides it for the lobby: the X server may show it a moment longer.
    EXPECT_TRUE(waitUntil([&] { return !viewable(table) && !inTaskBar(table); }))
        << "table " << wmStateName(wmState(table)) << (viewable(table) ? ", on the screen" : "");

    ASSERT_TRUE(iconClicked(area, wm));
    EXPECT_FALSE(table->isVisible()) << "the icon brought the table back";
    EXPECT_TRUE(!viewable(table) && !inTaskBar(table))
        << "table " << wmStateName(wmState(table)) << (viewable(table) ? ", on the screen" : "");
    EXPECT_TRUE(shownNormal(lobby));
}

}  // namespace
}  // namespace kvtest::e2e
