// A spectator follows the same players from game to game, over loopback with
// four real clients: Dule watches Bora's game until the three end it by
// agreement, is back in the club with no watching mark left in any list,
// then watches the next game of the same three from his tables list and
// holds its sheet after its first hand.
#include "TableE2E.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyListPopups.h"
#include "table/ui/QuestionPanel.h"

#include <QMenu>
#include <QTableView>

namespace {

using namespace kvtest::e2e;

class SpectatorGameAfterGameE2E : public TableE2EBase {
protected:
    const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
    Member dule;

    // The three are seated at a new game and its first hand is dealt.
    int seatTheThree()
    {
        const int game = server->seatTable(names, 30, 0);
        EXPECT_GT(game, 0);
        const bool dealt = kvtest::waitUntil([&] {
            for (int s = 1; s <= 3; ++s)
                if (!players[s].g().session.IsAtTable || players[s].g().session.CurrentGameId.toInt() != game
                    || players[s].engine().Phase < 2 || players[s].g().table.PlayerNames[3].isEmpty())
                    return false;
            return true;
        }, 20000);
        EXPECT_TRUE(dealt) << trace();
        return game;
    }

    // Dule asks to watch Bora from the game's block in his tables list, and
    // waits for the table until the hand in play ends; he then follows the
    // next deal.
    void watchBora(int game, std::mt19937& rng)
    {
        ASSERT_NO_FATAL_FAILURE(watchFromTablesList(dule, game, 2, QStringLiteral("Bora")));
        ASSERT_TRUE(kvtest::waitUntil([&] {
            return dule.engine().TimerKibic1.Enabled && awaitsSpectator(players[2], QStringLiteral("Dule"));
        })) << trace();
        ASSERT_TRUE(playUntil(*this, players, rng, [&] {
            return server->tables().tableState(game).watching.contains(QStringLiteral("Dule"))
                   && !dule.engine().TimerKibic1.Enabled;
        })) << trace();
        EXPECT_TRUE(dule.g().session.IsSpectating);
        EXPECT_TRUE(dule.table()->isVisible());
    }

    // The mark of `name` in the member's list of players ("k" while watching).
    static QString markOf(const Member& m, const QString& name)
    {
        QTableView* list = m.client->accountView.existingLobbyWindow()->playersGrid();
        const int row = kvtest::rowOf(list, name);
        return row < 0 ? QStringLiteral("<not listed>") : kvtest::cell(list, row, 4);
    }
    bool markedEverywhere(const QString& mark)
    {
        for (const Member* m : {&players[1], &players[2], &players[3], &dule})
            if (markOf(*m, QStringLiteral("Dule")) != mark)
                return false;
        return true;
    }

    // The member proposes the end from the table menu "Preferans".
    bool proposeTheEnd(Member& m)
    {
        kv::Form1* w = m.table();
        kvtest::click(w->menuBarLabel(0));
        if (!kvtest::waitUntil([&] { return w->menuBarMenu(0) && w->menuBarMenu(0)->isVisible(); }, 3000))
            return false;
        return kvtest::choose(w->menuBarMenu(0), QStringLiteral("Predloži ZAVRŠETAK partije"));
    }
    bool acceptTheEnd(Member& m)
    {
        kv::QuestionPanel* panel = m.table()->questionPanel();
        if (!kvtest::waitUntil([&] {
                return panel->isVisible() && panel->question()->text() == QStringLiteral("Prihvatate završetak:");
            }))
            return false;
        kvtest::click(panel->yesButton());
        return true;
    }
    static bool inLobby(const Member& m)
    {
        const QWidget* lobby = m.client->accountView.existingLobbyWindow();
        return !m.g().session.IsAtTable && !m.table()->isVisible() && lobby && lobby->isVisible();
    }
};

TEST_F(SpectatorGameAfterGameE2E, ASpectatorWatchesTheNextGameOfTheSamePlayersAfterAnAgreedEnd)
{
    for (int s = 1; s <= 3; ++s)
        ASSERT_NO_FATAL_FAILURE(join(players[s], names[s - 1], 5100 + s));
    ASSERT_NO_FATAL_FAILURE(join(dule, QStringLiteral("Dule"), 5104));
    std::mt19937 rng(41);

    const int first = seatTheThree();
    ASSERT_GT(first, 0);
    ASSERT_NO_FATAL_FAILURE(watchBora(first, rng));
    ASSERT_TRUE(kvtest::waitUntil([&] { return markedEverywhere(QStringLiteral("k")); })) << trace();

    // Bora proposes the end once his table offers it (not between his "OK"
    // and the next hand), Ceca and Ana accept: the three and Dule are back in
    // the club, and no list marks Dule as watching.
    ASSERT_TRUE(playUntil(*this, players, rng, [&] { return players[2].engine().frmMenu.mnZavPart.Enabled; }))
        << trace();
    ASSERT_TRUE(proposeTheEnd(players[2])) << trace();
    ASSERT_TRUE(acceptTheEnd(players[3])) << trace();
    ASSERT_TRUE(acceptTheEnd(players[1])) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return inLobby(players[1]) && inLobby(players[2]) && inLobby(players[3]) && inLobby(dule);
    }, 15000)) << trace();
    EXPECT_TRUE(kvtest::waitUntil([&] { return markedEverywhere(QString()); }))
        << markOf(players[1], QStringLiteral("Dule")).toStdString() << "\n" << trace();
    EXPECT_TRUE(server->tables().tableState(first).spectators.isEmpty());
    EXPECT_EQ(server->tables().tableOf(QStringLiteral("Dule")), 0);

    // The three sit down again; Dule watches Bora once more and is let in
    // after the first hand of the new game, with its sheet.
    const int second = seatTheThree();
    ASSERT_GT(second, 0);
    ASSERT_NE(second, first);
    ASSERT_NO_FATAL_FAILURE(watchBora(second, rng));
    EXPECT_EQ(dule.g().session.CurrentGameId.toInt(), second);
    EXPECT_EQ(dule.g().table.PlayerNames, players[2].g().table.PlayerNames);
    const QString d = settledDifference(players[2], dule, false);
    EXPECT_TRUE(d.isEmpty()) << d.toStdString();
    EXPECT_TRUE(kvtest::waitUntil([&] { return markedEverywhere(QStringLiteral("k")); })) << trace();
}

}  // namespace
