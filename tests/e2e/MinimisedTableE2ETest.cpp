// The table minimised with its title's "_" and brought back by the window
// manager (a task bar's click), not by the client: the windows the client
// shows later come up as the member left them, not minimised. Under X with a
// window manager only (ctest runs it under xvfb-run with openbox,
// MinimisedTableE2E.xcb_with_openbox); offscreen there is none, and the test
// skips, as it does where openbox is not installed.
#include "TableE2E.h"
#include "X11Desktop.h"
#include "lobby/ui/F9.h"
#include "practice-server/lib/PracticePartner.h"
#include "records/Fixtures.h"
#include "lobby/ui/LobbyMenus.h"
#include "records/ui/ReviewFrame.h"

#include <QPushButton>

namespace kvtest::e2e {
namespace {

class MinimisedTableE2E : public TableE2EBase {
protected:
    // The window the client showed stands on the screen, not minimised: the
    // window manager put it there, and the client knows it so.
    static ::testing::AssertionResult shownNormal(const QWidget* w)
    {
        const char* name = w->metaObject()->className();
        const auto normal = [w] { return wmState(w) == WmState::Normal && viewable(w) && !w->isMinimized(); };
        const auto minimised = [w] { return wmState(w) == WmState::Iconic || w->isMinimized(); };
        if (!kvtest::waitUntil([&] { return normal() || minimised(); }))
            return ::testing::AssertionFailure() << name << " never came onto the screen (window state "
                                                 << wmStateName(wmState(w)) << ")";
        if (minimised())
            return ::testing::AssertionFailure() << name << " came up " << wmStateName(wmState(w))
                                                 << (w->isMinimized() ? ", minimised for the client" : "");
        return ::testing::AssertionSuccess();
    }

    // The member clicks the window's entry in his task bar, and the window
    // manager brings the minimised window back.
    static ::testing::AssertionResult restoredFromTheTaskBar(const QWidget* w)
    {
        activateFromTaskBar(w);
        if (kvtest::waitUntil([&] { return wmState(w) == WmState::Normal && viewable(w) && !w->isMinimized(); }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << w->metaObject()->className() << " stayed "
                                             << wmStateName(wmState(w));
    }
};

// On a desktop without a notification area the member minimises his table
// with its "_" (the lobby's panel goes with it), and brings the table back
// from the task bar; at the hand's end he proposes the end of the game and
// the partners agree. Back in the club, the lobby stays minimised as he left
// it; he brings it back from the task bar too. The saved-games review
// (" Alati " → "Pregled partija...") and then the next game, proposed to the
// partners in the members list's pop-up, show the table and the lobby
// normal.
TEST_F(MinimisedTableE2E, WindowsTheMemberBroughtBackFromTheTaskBarComeUpNormalAtTheNextTable)
{
    WindowManager wm;
    if (!wm.running())
        GTEST_SKIP() << wm.why();
    Member& m = players[1];
    server->options().partners = true;
    server->options().partnerBule = 100;
    server->partners().options().seed = 31;
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Nada"), 4401, /*notificationArea=*/false));
    ASSERT_TRUE(kvtest::copyRecordFixture(m.g().window.DataFolder, QStringLiteral("000125"), 2));
    kv::F9* lobby = lobbyOf(m);
    kv::Form1* table = m.table();
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return m.g().session.IsAtTable && m.engine().Phase >= 2 && table->isVisible() && lobby->isVisible();
    }, 20000)) << trace();
    const int first = server->tables().tableOf(m.name);
    const QString third = m.g().table.PlayerNames[3];
    ASSERT_TRUE(shownNormal(table));
    ASSERT_TRUE(shownNormal(lobby));

    m.press(table->minimiseButton());
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return wmState(table) == WmState::Iconic && wmState(lobby) == WmState::Iconic && table->isMinimized()
               && lobby->isMinimized();
    })) << "table " << wmStateName(wmState(table)) << ", lobby " << wmStateName(wmState(lobby));
    ASSERT_TRUE(restoredFromTheTaskBar(table));

    ASSERT_TRUE(passToTheHandsEnd({&m})) << trace();
    ASSERT_TRUE(chooseFromTableMenu(m, QStringLiteral("Predloži ZAVRŠETAK partije"))) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return inLobby(m); }, 20000)) << trace();
    EXPECT_TRUE(lobby->isMinimized()) << "a lobby minimised at the table's end stays minimised";
    ASSERT_TRUE(restoredFromTheTaskBar(lobby));

    // The saved-games review, and back to the club.
    kvtest::click(lobby->menuLabel(4));
    ASSERT_TRUE(kvtest::choose(lobby->menus().menu(kv::LobbyMenu::Zevak1), QStringLiteral("Pregled partija...")));
    ASSERT_TRUE(kvtest::waitUntil([&] { return table->isVisible() && lobby->isVisible(); }));
    EXPECT_TRUE(shownNormal(table)) << "the review";
    EXPECT_TRUE(shownNormal(lobby)) << "the review";
    auto* review = table->findChild<kv::ReviewFrame*>();
    ASSERT_NE(review, nullptr);
    kvtest::click(review->cmdIzlazPregled());
    ASSERT_TRUE(kvtest::waitUntil([&] { return !table->isVisible() && lobby->isVisible(); }));
    EXPECT_TRUE(shownNormal(lobby)) << "back from the review";

    // The next game, proposed to the partners as they sat.
    ASSERT_NO_FATAL_FAILURE(
        chooseOnRow(m, third, lobby->listPopups().MPredPart(), QStringLiteral("Predloži partiju")));
    ASSERT_TRUE(kvtest::waitUntil([&] {
        const int game = server->tables().tableOf(m.name);
        return game != 0 && game != first && m.g().session.IsAtTable && m.engine().Phase >= 2 && table->isVisible()
               && lobby->isVisible();
    }, 20000)) << trace();
    EXPECT_TRUE(shownNormal(table)) << "the next game";
    EXPECT_TRUE(shownNormal(lobby)) << "the next game";
}

}  // namespace
}  // namespace kvtest::e2e
