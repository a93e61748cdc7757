// A game that began with an invitation to two members leaves nothing behind:
// Ana proposes a game to Bora and Ceca through her players list, both accept
// on their lobby's yes/no panel and the three are seated. When the game is
// over (the server breaks it off) Bora is back in the lobby with no proposal
// pending, so he can watch another game from his tables list: the invitation's
// partner was forgotten when the table was prepared. And his acceptance was
// forgotten with it: the invitation's quiet end, reaching him once the game
// has begun, tells him of no partner who did not answer.
#include "TableE2E.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyListPopups.h"

#include <QTableView>
#include <algorithm>

namespace {

using namespace kvtest::e2e;
using kvtest::chooseItem;
using kvtest::rightClickRow;
using kvtest::rowOf;

class InvitationE2E : public TableE2EBase {
public:
    // Ana, Bora and Ceca join; Ana proposes a game to Bora and Ceca through
    // her players list, both accept on their lobby's yes/no panel, and the
    // first hand of their game is dealt.
    void seatFromInvitation()
    {
        const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
        for (int s = 1; s <= 3; ++s)
            ASSERT_NO_FATAL_FAILURE(join(players[s], names[s - 1], 5100 + s));
        kv::F9* ana = lobbyOf(players[1]);
        ASSERT_TRUE(kvtest::waitUntil([&] {
            return rowOf(ana->playersGrid(), QStringLiteral("Bora")) >= 0
                   && rowOf(ana->playersGrid(), QStringLiteral("Ceca")) >= 0;
        })) << trace();

        // Ana: Bora as the second player, then the proposal to him and Ceca.
        rightClickRow(ana->playersGrid(), rowOf(ana->playersGrid(), QStringLiteral("Bora")));
        ASSERT_TRUE(chooseItem(ana->listPopups().MPredPart()));
        rightClickRow(ana->playersGrid(), rowOf(ana->playersGrid(), QStringLiteral("Ceca")));
        ASSERT_TRUE(chooseItem(ana->listPopups().MPredPart()));
        for (int s : {2, 3}) {
            kv::F9* lobby = lobbyOf(players[s]);
            ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->yesNoPanel()->isVisible(); })) << trace();
            kvtest::click(lobby->yesButton());
        }
        ASSERT_TRUE(kvtest::waitUntil([&] { return firstHandDealt(); }, 20000)) << trace();
    }
};

TEST_F(InvitationE2E, AfterAGameFromAnInvitationTheInvitedMemberCanWatchAnother)
{
    ASSERT_NO_FATAL_FAILURE(seatFromInvitation());
    const int first = server->tables().tableOf(QStringLiteral("Bora"));
    ASSERT_GT(first, 0);

    // The server breaks the game off at Bora; the others follow him out.
    server->sendTo(QStringLiteral("Bora"), QStringLiteral("09"));
    ASSERT_TRUE(kvtest::waitUntil([&] { return inLobby(players[1]) && inLobby(players[2]) && inLobby(players[3]); },
                                  10000))
        << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->tables().tableOf(QStringLiteral("Ana")) == 0; })) << trace();

    // Ana and Ceca sit down at a new game with a practice partner; Bora sees
    // it in his tables list and asks to watch Ceca.
    const int second = server->seatWithPartners({QStringLiteral("Ana"), QStringLiteral("Ceca")}, 100, 3);
    ASSERT_GT(second, 0);
    QTableView* tables = lobbyOf(players[2])->tablesGrid();
    ASSERT_TRUE(kvtest::waitUntil([&] { return rowOf(tables, second) >= 0; }, 15000)) << trace();
    ASSERT_NO_FATAL_FAILURE(watchFromTablesList(players[2], second, 2, QStringLiteral("Ceca")));

    const QString request = QStringLiteral("D%1").arg(second, 6, 10, QLatin1Char('0'));
    EXPECT_TRUE(kvtest::waitUntil([&] {
        const QStringList& got = server->received();
        return std::any_of(got.begin(), got.end(), [&](const QString& m) { return m.startsWith(request); });
    })) << trace();
    EXPECT_TRUE(players[2].g().session.IsSpectating);
    EXPECT_TRUE(kvtest::waitUntil([&] { return server->tables().tableState(second).spectators.contains(QStringLiteral("Bora")); }))
        << trace();
}

TEST_F(InvitationE2E, TheInvitationsQuietEndAfterItsGameBeganTellsOfNoSilentPartner)
{
    ASSERT_NO_FATAL_FAILURE(seatFromInvitation());
    Member& bora = players[2];

    // The invitation's quiet end ("the partner did not answer") reaches Bora
    // once the game it led to has begun; the answer to a stored message
    // follows it, so its line shows that both were handled.
    ASSERT_TRUE(server->sendTo(QStringLiteral("Bora"), QStringLiteral("A.")));
    ASSERT_TRUE(server->sendTo(QStringLiteral("Bora"), QStringLiteral("AK0")));
    ASSERT_TRUE(kvtest::waitUntil([&] { return bora.lobbyText().contains(QStringLiteral("poruka je zapamćena!")); }))
        << trace();
    EXPECT_FALSE(bora.lobbyText().contains(QStringLiteral("ne odgovara na poziv za igru!")))
        << bora.lobbyText().toStdString();
    EXPECT_FALSE(bora.table()->chatPane()->toPlainText().contains(QStringLiteral("ne odgovara na poziv za igru!")));
}

}  // namespace
