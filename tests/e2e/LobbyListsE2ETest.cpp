// From the lobby to a table over loopback: four members register and see
// each other in their players lists; Ana picks Bora as second player and
// proposes a game to him and Ceca with the right-click menu, both accept on
// their lobby's yes/no panel, and the three play their first hands. Dule
// sees the game in his tables list, watches it through that list's menu,
// and sees its bule figure change after a hand.
#include "TableE2E.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyListModel.h"
#include "lobby/ui/LobbyListPopups.h"

#include <QAbstractItemModel>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <cstdlib>

namespace {

using kv::Chr;
using namespace kvtest::e2e;
using kvtest::cell;
using kvtest::chooseItem;
using kvtest::rightClickRow;
using kvtest::rowOf;

// With KV_SCREENSHOT_DIR set, the lobby as the member sees it goes to a PNG.
void screenshot(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (dir.isEmpty() || !w)
        return;
    kvtest::spinEventsFor(300);
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

class LobbyListsE2E : public TableE2EBase {
protected:
    Member dule;
};

TEST_F(LobbyListsE2E, ThreeAgreeOnAGameInTheLobbyAndAFourthWatchesIt)
{
    const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
    for (int s = 1; s <= 3; ++s)
        ASSERT_NO_FATAL_FAILURE(join(players[s], names[s - 1], 2000 + s));
    ASSERT_NO_FATAL_FAILURE(join(dule, QStringLiteral("Dule"), 2004));

    // Everybody sees the four in his players list, keyed by name.
    for (Member* m : {&players[1], &players[2], &players[3], &dule})
        ASSERT_TRUE(kvtest::waitUntil([&] {
            QTableView* list = lobbyOf(*m)->playersGrid();
            for (const char* n : {"Ana", "Bora", "Ceca", "Dule"})
                if (rowOf(list, QString::fromLatin1(n)) < 0)
                    return false;
            return list->model()->rowCount() == 4;
        })) << m->name.toStdString() << "\n" << trace();

    // Ana: 40 bule, 2 refe on the sliders; Bora as second player; then the
    // proposal to him and Ceca.
    kv::F9* ana = lobbyOf(players[1]);
    ana->buleSlider()->setValue(40);
    ana->refeSlider()->setValue(2);
    rightClickRow(ana->playersGrid(), rowOf(ana->playersGrid(), QStringLiteral("Bora")));
    EXPECT_EQ(ana->listPopups().MPredPart()->text(), QStringLiteral("Izbor 2. igrača"));
    ASSERT_TRUE(kvtest::chooseItem(ana->listPopups().MPredPart()));
    EXPECT_TRUE(ana->partnerName()->isVisible());
    EXPECT_EQ(ana->partnerName()->text(), QStringLiteral("Bora"));
    // A left click on Ceca: the two-member chat target.
    kvtest::clickAt(ana->playersGrid()->viewport(),
                    ana->playersGrid()->visualRect(ana->playersGrid()->model()->index(
                        rowOf(ana->playersGrid(), QStringLiteral("Ceca")), 0)).center());
    EXPECT_EQ(ana->chatTargetCaption()->text(), QStringLiteral("Slanje poruke igračima:   Ceca, Bora"));
    screenshot(ana, QStringLiteral("lobby-lists-partner"));
    rightClickRow(ana->playersGrid(), rowOf(ana->playersGrid(), QStringLiteral("Ceca")));
    EXPECT_EQ(ana->listPopups().MPredPart()->text(), QStringLiteral("Predloži partiju"));
    ASSERT_TRUE(kvtest::chooseItem(ana->listPopups().MPredPart()));
    ASSERT_TRUE(kvtest::waitUntil([&] { return !players[1].g().lobby.InvitedPlayers[1].isEmpty(); })) << trace();
    EXPECT_TRUE(players[1].lobbyText().contains(QStringLiteral("! Predložili ste partiju igračima: Bora, Ceca")));

    // Both answer "Da" on their lobby's yes/no panel.
    for (int s : {2, 3}) {
        kv::F9* lobby = lobbyOf(players[s]);
        ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->yesNoPanel()->isVisible(); })) << trace();
        kvtest::click(lobby->yesButton());
        EXPECT_TRUE(kvtest::waitUntil([&] { return players[s].lobbyText().contains(QStringLiteral("! Pristajete na igru!")); }));
    }

    // The three sit down at the game of the proposal and the first hand is dealt.
    ASSERT_TRUE(kvtest::waitUntil([&] { return firstHandDealt(); }, 20000)) << trace();
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(players[s].g().session.MySeat, s);
        EXPECT_EQ(players[s].g().table.PlayerNames[2], QStringLiteral("Bora"));
        EXPECT_EQ(players[s].g().table.PlayerNames[3], QStringLiteral("Ceca"));
        EXPECT_EQ(players[s].g().table.SeatBule[1], -40);
    }
    const int game = server->tables().tableOf(QStringLiteral("Ana"));
    ASSERT_GT(game, 0);

    // Dule sees the game's block in his tables list and watches Bora.
    kv::F9* lobby = lobbyOf(dule);
    QTableView* tables = lobby->tablesGrid();
    ASSERT_TRUE(kvtest::waitUntil([&] { return rowOf(tables, game) >= 0; })) << trace();
    const int header = rowOf(tables, game);
    EXPECT_EQ(cell(tables, header + 1, 0), QStringLiteral("Ana"));
    EXPECT_EQ(cell(tables, header + 2, 0), QStringLiteral("Bora"));
    EXPECT_TRUE(dule.lobbyText().contains(QStringLiteral("! Počinje partija: Ana - Bora - Ceca")));
    ASSERT_TRUE(kvtest::waitUntil([&] { return cell(tables, header, 0).startsWith(QString::number(game) + "-"); }));
    const QString figure = cell(tables, header, 0);
    screenshot(lobby, QStringLiteral("lobby-lists-game"));
    ASSERT_NO_FATAL_FAILURE(watchFromTablesList(dule, game, 2, QStringLiteral("Bora")));
    ASSERT_TRUE(kvtest::waitUntil([&] { return awaitsSpectator(players[2], QStringLiteral("Dule")); })) << trace();
    EXPECT_TRUE(dule.g().session.IsSpectating);
    EXPECT_EQ(dule.g().lobby.SpectatorViewSeat, QStringLiteral("2"));

    // Hands are played until the score moves the bule figure (a hand that
    // all pass leaves it); the spectator follows from the next deal on.
    std::mt19937 rng(11);
    const auto openBule = [&] {
        const auto& b = players[1].g().table.SeatBule;
        return std::abs(b[1] + b[2] + b[3]);
    };
    const int buleAtStart = openBule();
    bool changed = false;
    for (int hand = 1; hand <= 4 && !changed; ++hand) {
        SCOPED_TRACE(hand);
        HandLog h;
        QElapsedTimer clock;
        clock.start();
        while (!(offersHandEnd(players[1]) && offersHandEnd(players[2]) && offersHandEnd(players[3]))) {
            ASSERT_LT(clock.elapsed(), playLimitMs()) << "the hand did not end\n" << trace();
            if (!act(rng, h))
                kvtest::spinEventsFor(10);
            kvtest::spinEventsFor(2);
        }
        ASSERT_TRUE(confirmAndAwaitTheNextDeal()) << trace();
        // The first seat reports a score that moved the open bule; the
        // list's figure follows it.
        if (openBule() != buleAtStart)
            changed = kvtest::waitUntil([&] { return cell(tables, rowOf(tables, game), 0) != figure; });
    }
    EXPECT_TRUE(changed) << figure.toStdString();
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->tables().tableState(game).watching.contains(QStringLiteral("Dule")); }))
        << trace();
    // The spectator count of the block counts him.
    EXPECT_TRUE(kvtest::waitUntil([&] { return cell(tables, rowOf(tables, game), 1) == QStringLiteral("1"); }));
}

}  // namespace
