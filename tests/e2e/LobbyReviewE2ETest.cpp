// The saved-games review from the lobby's club menu while connected: the
// table window takes the lobby's place with the list of saved games and the
// lobby becomes the narrow panel beside it; a game saved from seat 2 turns
// the table's seats; "Izlaz iz pregleda" gives the lobby back its full shape.
#include "TableE2E.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyMenus.h"
#include "records/Fixtures.h"
#include "records/ReplayShown.h"
#include "records/ui/ReplayFrame.h"
#include "records/ui/ReviewFrame.h"
#include "shell/Outlines.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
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
    // The table takes the lobby's place, moved into the screen's area (the
    // lobby stood partly off its left edge).
    const QRect area = table->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(table->pos())) << table->x() << "," << table->y();
    EXPECT_LE(table->y(), std::max(lobbyPlace.y(), area.top()));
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

// "Prethodne ruke" (F8) showed a hand of game A; game B, with other players,
// wrote their names over the view. The review from the club menu shows no
// cards, names or hand number until a game is chosen and "Pregled" pressed.
TEST_F(LobbyReviewE2E, TheReviewShowsNoHandOfAnEarlierGameUntilOneIsOpened)
{
    const QStringList first{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
    for (int s = 1; s <= 3; ++s)
        ASSERT_NO_FATAL_FAILURE(join(players[s], first[s - 1], 5210 + s));
    Member& ana = players[1];

    // Game A: its first hand is passed out, and Ana presses F8.
    ASSERT_GT(server->seatTable(first, 30, 0), 0);
    ASSERT_TRUE(kvtest::waitUntil([&] { return firstHandDealt(); }, 15000)) << trace();
    ASSERT_TRUE(passToTheHandsEnd()) << trace();
    kv::Form1* table = ana.table();
    auto* replay = table->findChild<kv::ReplayFrame*>();
    ASSERT_TRUE(replay);
    ASSERT_TRUE(kvtest::waitUntil([&] { return table->sideButton(2)->isEnabled(); })) << trace();
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QCoreApplication::sendEvent(table->chatInput(), &f8);
    ASSERT_TRUE(kvtest::waitUntil([&] { return replay->isVisible(); }));
    const QStringList shownInA = kvtest::ShownOfAHand(replay->model(), ana.engine());
    ASSERT_TRUE(shownInA.contains(QStringLiteral("Grid4")) && shownInA.contains(QStringLiteral("Igrac3(1) Ana")))
        << shownInA.join(QStringLiteral(" | ")).toStdString();
    // Ana proposes the end, Bora and Ceca accept.
    ASSERT_TRUE(chooseFromTableMenu(ana, QStringLiteral("Predloži ZAVRŠETAK partije"))) << trace();
    ASSERT_TRUE(answer(players[2], QStringLiteral("Prihvatate završetak:"), true)) << trace();
    ASSERT_TRUE(answer(players[3], QStringLiteral("Prihvatate završetak:"), true)) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return inLobby(ana) && server->tables().tableOf(ana.name) == 0; }, 10000))
        << trace();

    // Game B, with the practice partners, whose names its table writes into
    // the view; Ana leaves it by a deletion the partners accept.
    ASSERT_GT(server->seatWithPartners({QStringLiteral("Ana")}, 30, 0), 0);
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return ana.g().session.IsAtTable && ana.engine().Phase >= 2 && !ana.g().table.PlayerNames[3].isEmpty();
    }, 20000)) << trace();
    QString partner;
    for (int s = 1; s <= 3; ++s)
        if (!first.contains(ana.g().table.PlayerNames[s]))
            partner = ana.g().table.PlayerNames[s];
    ASSERT_FALSE(partner.isEmpty());
    ASSERT_TRUE(chooseFromTableMenu(ana, QStringLiteral("Predloži BRISANJE partije"))) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return inLobby(ana); }, 10000)) << trace();

    // " Alati ", then "Pregled partija...": nothing of a hand shows.
    kv::F9* lobby = lobbyOf(ana);
    kvtest::click(lobby->menuLabel(4));
    ASSERT_TRUE(kvtest::choose(lobby->menus().menu(kv::LobbyMenu::Zevak1), QStringLiteral("Pregled partija...")));
    ASSERT_TRUE(kvtest::waitUntil([&] { return table->isVisible(); }));
    ASSERT_EQ(ana.g().session.ReviewMode, 2);
    EXPECT_TRUE(replay->isVisible());
    EXPECT_EQ(kvtest::ShownOfAHand(replay->model(), ana.engine()).join(QStringLiteral(" | ")).toStdString(), "");
    // ">" steps nothing before a game is open.
    kvtest::click(replay->stepButton(1));
    EXPECT_EQ(kvtest::ShownOfAHand(replay->model(), ana.engine()).join(QStringLiteral(" | ")).toStdString(), "");

    // Game A chosen and "Pregled" pressed: its last hand under its players.
    auto* list = table->findChild<kv::ReviewFrame*>();
    ASSERT_TRUE(list && list->isVisible());
    QTableWidget* grid = list->grid();
    int row = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 1)->text().trimmed() == QStringLiteral("Ana") && grid->item(r, 2)->text().trimmed() == QStringLiteral("Bora"))
            row = r;
    ASSERT_GE(row, 0);
    kvtest::clickAt(grid->viewport(), grid->visualItemRect(grid->item(row, 0)).center());
    kvtest::click(list->cmdPregled());
    const QStringList opened = kvtest::ShownOfAHand(replay->model(), ana.engine());
    EXPECT_TRUE(opened.contains(QStringLiteral("Grid4")) && opened.contains(QStringLiteral("hand number"))
                && opened.contains(QStringLiteral("Igrac3(1) Ana")) && opened.contains(QStringLiteral("Igrac3(3) Ceca")))
        << opened.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(opened.join(QLatin1Char('|')).contains(partner)) << opened.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace
