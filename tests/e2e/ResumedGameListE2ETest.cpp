// A resumed game in the lobby's tables list, over loopback with four real
// clients: Ceca's client is gone in the middle of a game, and her name in the
// game's block turns grey in every tables list; when she is back and the game
// goes on, it has her state's colour again.
#include "TableE2E.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyListModel.h"

#include <QTableView>

namespace {

using namespace kvtest::e2e;

class ResumedGameListE2E : public TableE2EBase {
protected:
    // A new client on the member's data folder, started as the member would
    // (the start window's OK); it logs in with the stored name and password.
    void restart(Member& m, std::uint64_t seed)
    {
        launch(m, seed);
        ASSERT_TRUE(kvtest::waitUntil([&] { return m.lobbyText().contains(QStringLiteral("Dobrodošli")); })) << trace();
    }

    // The colour of `name` in the block of `game` in the member's tables list.
    static QColor colourIn(const Member& m, int game, const QString& name)
    {
        QTableView* tables = m.client->accountView.existingLobbyWindow()->tablesGrid();
        const int header = kvtest::rowOf(tables, game);
        if (header < 0)
            return {};
        for (int row = header + 1; row <= header + 3; ++row)
            if (kvtest::cell(tables, row, 0) == name)
                return tables->model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>();
        return {};
    }
};

TEST_F(ResumedGameListE2E, AfterAResumeTheReturningPlayersNameHasHisStatesColourAgain)
{
    const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
    for (int s = 1; s <= 3; ++s)
        ASSERT_NO_FATAL_FAILURE(join(players[s], names[s - 1], 5200 + s));
    Member dule;
    ASSERT_NO_FATAL_FAILURE(join(dule, QStringLiteral("Dule"), 5204));
    const int game = server->seatTable(names, 100, 3);
    ASSERT_GT(game, 0);
    ASSERT_TRUE(kvtest::waitUntil([&] { return firstHandDealt(); }, 15000)) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return colourIn(dule, game, QStringLiteral("Ceca")).isValid(); })) << trace();
    // Every member of the practice club has state 3.
    const QColor stateColour = kv::LobbyListModel::colour(0x000000);
    const QColor grey = kv::LobbyListModel::colour(0x808080);
    Member* watchers[] = {&dule, &players[1]};
    for (const Member* m : watchers)
        EXPECT_EQ(colourIn(*m, game, QStringLiteral("Ceca")), stateColour) << m->name.toStdString();

    // Ceca's client is gone without a word: her name is grey in the block.
    players[3].client.reset();
    for (const Member* m : watchers)
        ASSERT_TRUE(kvtest::waitUntil([&] { return colourIn(*m, game, QStringLiteral("Ceca")) == grey; }))
            << m->name.toStdString() << "\n" << trace();

    // She is back and the game goes on at the three tables: her name has her
    // state's colour again.
    ASSERT_NO_FATAL_FAILURE(restart(players[3], 5203));
    ASSERT_TRUE(kvtest::waitUntil([&] {
        for (int s = 1; s <= 3; ++s)
            if (players[s].engine().timerOdbrojava.Enabled || players[s].engine().Frame22.Visible
                || players[s].g().table.PlayerNames[3] != QStringLiteral("Ceca"))
                return false;
        return players[3].g().session.MySeat == 3;
    }, 20000)) << trace();
    for (const Member* m : watchers)
        EXPECT_TRUE(kvtest::waitUntil([&] { return colourIn(*m, game, QStringLiteral("Ceca")) == stateColour; }))
            << m->name.toStdString() << " " << colourIn(*m, game, QStringLiteral("Ceca")).name().toStdString() << "\n"
            << trace();
}

}  // namespace
