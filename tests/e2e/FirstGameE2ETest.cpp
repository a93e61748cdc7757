// A new member's first game and the table's place on the screen, as a member
// meets them: a real client registers against the practice server, which
// seats new members with its partners at once and deals while the
// registration message is still open; the table and the lobby panel beside
// it stand inside the screen the test runs on (the screenshots run it on a
// 1024 × 768 and a 1600 × 1000 screen), and the panel goes along when the
// member drags the table.
#include "TableE2E.h"
#include "app/client/ClientAccountView.h"
#include "lobby/ui/F9.h"

#include <QGuiApplication>
#include <QScreen>

namespace kvtest::e2e {
namespace {

class FirstGameE2E : public TableE2EBase {
protected:
    // The relayed calls ("}" Chr(4)) the member has sent at his table.
    int callsOf(const Member& m) const
    {
        int calls = 0;
        const int game = server->tables().tableOf(m.name);
        for (const kv::practice::RelayEntry& e : server->relayLog(game))
            if (e.from == m.name && e.text.startsWith(kv::Chr(4)))
                ++calls;
        return calls;
    }
    // Seated at a running game whose first hand is dealt, the table in view.
    static bool playing(const Member& m)
    {
        const kv::Globals& g = m.g();
        return g.session.IsAtTable && m.engine().Phase >= 2 && !g.table.PlayerNames[1].isEmpty()
               && !g.table.PlayerNames[2].isEmpty() && !g.table.PlayerNames[3].isEmpty() && m.table()->isVisible();
    }
};

TEST_F(FirstGameE2E, TheRegistrationMessageLeavesTheFirstGameAtTheTable)
{
    server->options().partners = true;
    Member& m = players[1];
    m.name = QStringLiteral("Ana");
    launch(m, 41);
    ASSERT_TRUE(kvtest::waitUntil([&] { return m.client->accountView.loginDialog() != nullptr; })) << trace();
    kv::Form8* dialog = m.client->accountView.loginDialog();
    type(dialog->Text1(0), m.name);
    type(dialog->Text1(1), kPassword);
    click(dialog->okButton());
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return dialog->statusBox()->toPlainText().startsWith(QStringLiteral("Uspešno ste se registrovali!"));
    })) << trace();
    // The partners take their seats and the first hand is dealt while the
    // message is still open.
    ASSERT_TRUE(kvtest::waitUntil([&] { return playing(m); }, 20000)) << trace();
    ASSERT_NE(m.client->accountView.loginDialog(), nullptr);

    click(dialog->okButton());
    EXPECT_EQ(m.client->accountView.loginDialog(), nullptr);
    EXPECT_TRUE(playing(m)) << "the OK took the member away from his running game";
    EXPECT_EQ(m.g().session.UserName, m.name);
    EXPECT_TRUE(m.table()->isEnabled());
    screenshotOfScreen(QStringLiteral("first-game-after-registration"));

    // The member makes his first call with the mouse, and it reaches the
    // table: the game goes on.
    ASSERT_TRUE(kvtest::waitUntil([&] {
        for (int i = 0; i <= 5; ++i)
            if (m.table()->callButton(i)->isVisible() && m.table()->callButton(i)->isEnabled())
                return true;
        return false;
    }, 20000)) << trace();
    int live = 0;
    while (!(m.table()->callButton(live)->isVisible() && m.table()->callButton(live)->isEnabled()))
        ++live;
    const int before = callsOf(m);
    m.press(m.table()->callButton(live));
    EXPECT_TRUE(kvtest::waitUntil([&] { return callsOf(m) > before; })) << trace();
    EXPECT_TRUE(playing(m));
}

TEST_F(FirstGameE2E, TheTableAndItsLobbyPanelStandInsideTheScreen)
{
    Member& m = players[1];
    m.name = QStringLiteral("Bora");
    // The lobby was last placed far to the right (on a wider screen, say):
    // the table takes its place on entering a game.
    const QString folder = m.dir.file(QStringLiteral("Kvirol"));
    kv::prepareDataFolder(folder, kvtest::assetsDir());
    kv::Settings(folder).WriteIniValue(QStringLiteral("PrefC"), QStringLiteral("Top2"), QStringLiteral(" 1500"));
    kv::Settings(folder).WriteIniValue(QStringLiteral("PrefC"), QStringLiteral("Left2"), QStringLiteral(" 9000"));
    join(m, m.name, 42);
    ASSERT_GT(server->seatWithPartners({m.name}, 100, 3), 0);
    QWidget* lobby = m.client->accountView.existingLobbyWindow();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(kvtest::waitUntil([&] { return playing(m) && lobby->isVisible(); }, 20000)) << trace();
    kvtest::spinEventsFor(200);

    QWidget* table = m.table();
    const QRect area = table->screen()->availableGeometry();
    const QRect tableAt = table->frameGeometry();
    const QRect lobbyAt = lobby->frameGeometry();
    // The panel stands 2950 twips (197 pixels) right of the table's left edge.
    EXPECT_EQ(lobbyAt.topLeft(), tableAt.topLeft() + QPoint(197, 0));
    const int pairRight = lobbyAt.x() + lobbyAt.width();
    if (pairRight - tableAt.x() <= area.width()) {
        EXPECT_TRUE(area.contains(tableAt)) << "table outside the screen";
        EXPECT_TRUE(area.contains(lobbyAt)) << "lobby panel outside the screen";
    } else {
        // Too narrow for both: the table stands at the area's left, the
        // panel runs off the right edge.
        EXPECT_EQ(tableAt.x(), area.x());
        EXPECT_GE(tableAt.y(), area.y());
    }
    screenshotOfScreen(QStringLiteral("table-beside-lobby-%1x%2").arg(area.width()).arg(area.height()));

    // The member drags the table by its top band: the panel goes along.
    const QPoint band(450, 30);
    ASSERT_EQ(table->childAt(band), nullptr);
    kvtest::dragBy(table, band, QPoint(-20, 30));
    kvtest::spinEventsFor(100);
    EXPECT_EQ(table->frameGeometry().topLeft(), tableAt.topLeft() + QPoint(-20, 30));
    EXPECT_EQ(lobby->frameGeometry().topLeft(), table->frameGeometry().topLeft() + QPoint(197, 0));
}

}  // namespace
}  // namespace kvtest::e2e
