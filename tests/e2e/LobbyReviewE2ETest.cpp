// The saved-games review from the lobby's club menu while connected: the
// table window takes the lobby's place with the list of saved games and the
// lobby becomes the narrow panel beside it; a game saved from seat 2 turns
// the table's seats; "Izlaz iz pregleda" gives the lobby back its full shape.
#include "TableE2E.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyMenus.h"
#include "records/Fixtures.h"
#include "records/ui/ReviewFrame.h"
#include "shell/Outlines.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

using namespace kvtest::e2e;

class LobbyReviewE2E : public TableE2EBase {
protected:
    Member ana;
};

TEST_F(LobbyReviewE2E, TheLobbyDocksBesideTheReviewAndComesBackWhole)
{
    ASSERT_NO_FATAL_FAILURE(join(ana, QStringLiteral("Ana"), 5201));
    ASSERT_TRUE(kvtest::copyRecordFixture(ana.g().window.DataFolder, QStringLiteral("000125"), 2));
    kv::F9* lobby = ana.client->accountView.existingLobbyWindow();
    ASSERT_TRUE(lobby && lobby->isVisible());
    const QRect full = lobby->mask().boundingRect();
    const QPoint lobbyPlace = lobby->pos();

    // " Alati ", then "Pregled partija...".
    kvtest::click(lobby->menuLabel(4));
    ASSERT_TRUE(kvtest::choose(lobby->menus().menu(kv::LobbyMenu::Zevak1), QStringLiteral("Pregled partija...")));
    kv::Form1* table = ana.table();
    ASSERT_TRUE(kvtest::waitUntil([&] { return table->isVisible(); }));
    EXPECT_EQ(ana.g().session.ReviewMode, 2);
    EXPECT_EQ(table->pos(), lobbyPlace);
    // The lobby is the panel beside the table, its chat input off.
    EXPECT_TRUE(lobby->isVisible());
    EXPECT_LT(lobby->mask().boundingRect().width(), full.width());
    EXPECT_FALSE(lobby->chatInput()->isEnabled());
    // The table's menu bar offers only " Pomoć ": no game to play or set up.
    EXPECT_FALSE(table->menuBarLabel(0)->isVisible());
    EXPECT_TRUE(table->menuBarLabel(1)->isVisible());
    EXPECT_FALSE(table->menuBarLabel(2)->isVisible());

    // The game saved from seat 2: the seats turn one step, the own at the bottom.
    auto* list = table->findChild<kv::ReviewFrame*>();
    ASSERT_TRUE(list && list->isVisible());
    const int ownLeft = ana.engine().Igrac3[1].Left;
    const int ownTop = ana.engine().Igrac3[1].Top;
    kvtest::clickAt(list->grid()->viewport(), list->grid()->visualItemRect(list->grid()->item(0, 0)).center());
    kvtest::click(list->cmdPregled());
    EXPECT_EQ(ana.g().session.MySeat, 2);
    EXPECT_EQ(ana.engine().Igrac3[2].Left, ownLeft);
    EXPECT_EQ(ana.engine().Igrac3[2].Top, ownTop);

    // Back to the lobby: whole again, its input on; the seats turned back.
    kvtest::click(list->cmdIzlazPregled());
    EXPECT_EQ(ana.g().session.ReviewMode, 0);
    EXPECT_FALSE(table->isVisible());
    EXPECT_TRUE(lobby->isVisible());
    EXPECT_EQ(lobby->mask().boundingRect(), full);
    EXPECT_TRUE(lobby->chatInput()->isEnabled());
    EXPECT_TRUE(table->menuBarLabel(0)->isVisibleTo(table));
    EXPECT_TRUE(table->menuBarLabel(2)->isVisibleTo(table));
    EXPECT_EQ(ana.engine().Igrac3[1].Left, ownLeft);
    EXPECT_EQ(ana.engine().Igrac3[1].Top, ownTop);
}

}  // namespace
