// A new member's first game, as a member meets it: a real client registers
// against the practice server, which seats new members with its partners at
// once and deals while the registration message is still open.
#include "TableE2E.h"
#include "app/client/ClientAccountView.h"
#include "chat/ui/ChatPaneView.h"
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
    ASSERT_NO_FATAL_FAILURE(submitRegistration(m));
    kv::Form8* dialog = m.client->accountView.loginDialog();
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

// Where the server cannot keep his account, the partners seat him in the
// second the notice goes to his lobby's chat, behind the table: he reads it
// in the table's chat too.
TEST_F(FirstGameE2E, AMemberWhoseAccountIsNotKeptReadsItAtHisFirstTable)
{
    server->options().partners = true;
    Member& m = players[1];
    ASSERT_TRUE(server->accounts().keepIn(m.dir.file(QStringLiteral("no/such/folder/members.txt"))));
    m.name = QStringLiteral("Ana");
    launch(m, 43);
    ASSERT_NO_FATAL_FAILURE(submitRegistration(m));
    ASSERT_TRUE(kvtest::waitUntil([&] { return playing(m); }, 20000)) << trace();
    const QString notice = QStringLiteral("Server za vežbu ne može da upiše datoteku svojih članova: Vaš nalog važi "
                                          "samo dok se server ne zaustavi.");
    EXPECT_TRUE(kvtest::waitUntil([&] { return m.table()->chatPane()->toPlainText().contains(notice); }))
        << m.table()->chatPane()->toPlainText().toStdString() << "\n"
        << trace();
}

}  // namespace
}  // namespace kvtest::e2e
