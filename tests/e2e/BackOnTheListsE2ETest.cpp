// Players back on the members lists after a game formed at an open table:
// Lela proposes a game to Zoran alone, Zoran accepts, and the open table
// with its free seat takes both off every "Igrači u Klubu" list, their own
// rows too; Vesna joins it and the three play. However the game ends (played
// to its end, ended or deleted by agreement, broken off, or broken off by
// the countdown after Zoran's client was gone and he came back), every
// member's list holds Lela and Zoran exactly once afterwards, and Lela's own
// row opens its menu. A game proposed to two members, whose players no list
// dropped, leaves no second row.
#include "TableE2E.h"
#include "app/client/ClientLobby.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyListPopups.h"
#include "lobby/ui/LobbyMenus.h"
#include "table/TableEvents.h"

#include <QMenu>
#include <QScrollBar>

namespace {

using namespace kvtest::e2e;
using kvtest::cell;
using kvtest::rightClickRow;
using kvtest::rowOf;

enum class Ending { PlayedToTheEnd, EndAgreed, Deleted, BrokenOff, Countdown };

const char* nameOf(Ending e)
{
    switch (e) {
    case Ending::PlayedToTheEnd:
        return "PlayedToTheEnd";
    case Ending::EndAgreed:
        return "EndAgreed";
    case Ending::Deleted:
        return "Deleted";
    case Ending::BrokenOff:
        return "BrokenOff";
    case Ending::Countdown:
        return "Countdown";
    }
    return "";
}

class BackOnTheListsE2E : public TableE2EBase {
public:
    Member& lela() { return players[1]; }
    Member& zoran() { return players[2]; }
    Member& vesna() { return players[3]; }

    // How many rows of the member's players list hold `name`.
    static int rowsOf(const Member& m, const QString& name)
    {
        QTableView* list = lobbyOf(m)->playersGrid();
        int n = 0;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            n += cell(list, r, 0) == name ? 1 : 0;
        return n;
    }

    void joinAll(std::uint64_t seed)
    {
        const QStringList names{QStringLiteral("Lela"), QStringLiteral("Zoran"), QStringLiteral("Vesna")};
        for (int s = 1; s <= 3; ++s)
            ASSERT_NO_FATAL_FAILURE(join(players[s], names[s - 1], seed + s));
        for (int s = 1; s <= 3; ++s)
            ASSERT_TRUE(kvtest::waitUntil([&] {
                for (const QString& n : names)
                    if (rowsOf(players[s], n) != 1)
                        return false;
                return true;
            })) << s << "\n" << trace();
    }

    // Lela sets 40 bule and no refe on her sliders and, from her players
    // list's menu, chooses Zoran as second player and proposes the game to
    // him alone; Zoran says yes on his lobby's panel.
    void openTable()
    {
        kv::F9* lobby = lobbyOf(lela());
        lobby->buleSlider()->setValue(40);
        lobby->refeSlider()->setValue(0);
        QAction* propose = lobby->listPopups().MPredPart();
        ASSERT_NO_FATAL_FAILURE(chooseOnRow(lela(), QStringLiteral("Zoran"), propose, QStringLiteral("Izbor 2. igrača")));
        ASSERT_NO_FATAL_FAILURE(chooseOnRow(lela(), QStringLiteral("Zoran"), propose, QStringLiteral("Predloži partiju")));
        kv::F9* his = lobbyOf(zoran());
        ASSERT_TRUE(kvtest::waitUntil([&] { return his->yesNoPanel()->isVisible(); })) << trace();
        kvtest::click(his->yesButton());
    }

    // Vesna right-clicks the open table's free seat in her tables list and
    // chooses "Uključi se u partiju"; the first hand is dealt.
    void joinTheOpenTable()
    {
        kv::F9* lobby = lobbyOf(vesna());
        QTableView* tables = lobby->tablesGrid();
        ASSERT_TRUE(kvtest::waitUntil([&] { return rowOf(tables, QStringLiteral("SLOBODNO")) >= 0; })) << trace();
        const int free = rowOf(tables, QStringLiteral("SLOBODNO"));
        EXPECT_EQ(cell(tables, free - free % 4, 0), QStringLiteral("40(0)"));
        rightClickRow(tables, free);
        QAction* join = lobby->listPopups().mnUkljuciSeUPartiju();
        ASSERT_EQ(join->text(), QStringLiteral("Uključi se u partiju"));
        ASSERT_TRUE(kvtest::chooseItem(join));
        ASSERT_TRUE(kvtest::waitUntil([&] { return firstHandDealt(); }, 20000)) << trace();
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(players[s].g().session.MySeat, s) << s;
    }

    // Lela proposes to take 38 bule off each, which the others accept, and
    // the two left are played off; all three confirm the last hand.
    void playToTheEnd()
    {
        sayAtTable(lela(), QStringLiteral("SB/38/"));
        for (Member* m : {&zoran(), &vesna()})
            ASSERT_TRUE(answer(*m, QStringLiteral("Slažem se:   "), true)) << trace();
        ASSERT_TRUE(kvtest::waitUntil([&] {
            for (int s = 1; s <= 3; ++s)
                for (int seat = 1; seat <= 3; ++seat)
                    if (players[s].g().table.SeatBule[seat] != -2)
                        return false;
            return true;
        })) << trace();
        std::mt19937 rng(5);
        ASSERT_TRUE(playUntil(*this, players, rng, [&] {
            for (int s = 1; s <= 3; ++s)
                if (players[s].engine().LastHandOfGame() != 1 || !offersHandEnd(players[s]))
                    return false;
            return true;
        })) << trace();
        for (int s = 1; s <= 3; ++s)
            players[s].press(players[s].table()->callButton(0));
    }

    void end(Ending ending)
    {
        switch (ending) {
        case Ending::PlayedToTheEnd:
            ASSERT_NO_FATAL_FAILURE(playToTheEnd());
            break;
        case Ending::EndAgreed: {
            // After the first hand, before its "OK": Zoran proposes the end.
            std::mt19937 rng(3);
            ASSERT_TRUE(playUntil(*this, players, rng, [&] { return allOfferHandEnd(); })) << trace();
            ASSERT_TRUE(chooseFromTableMenu(zoran(), QStringLiteral("Predloži ZAVRŠETAK partije"))) << trace();
            ASSERT_TRUE(answer(vesna(), QStringLiteral("Prihvatate završetak:"), true)) << trace();
            ASSERT_TRUE(answer(lela(), QStringLiteral("Prihvatate završetak:"), true)) << trace();
            break;
        }
        case Ending::Deleted:
            ASSERT_TRUE(chooseFromTableMenu(vesna(), QStringLiteral("Predloži BRISANJE partije"))) << trace();
            ASSERT_TRUE(answer(lela(), QStringLiteral("Prihvatate brisanje:"), true)) << trace();
            ASSERT_TRUE(answer(zoran(), QStringLiteral("Prihvatate brisanje:"), true)) << trace();
            break;
        case Ending::BrokenOff:
            ASSERT_TRUE(chooseFromTableMenu(zoran(), QStringLiteral("Prekid partije"))) << trace();
            ASSERT_TRUE(answer(zoran(), QStringLiteral("Prekid partije: "), true)) << trace();
            break;
        case Ending::Countdown:
            // Zoran's client is gone; the others' short countdown runs out
            // and the game is broken off; then he starts his client again.
            for (int s : {1, 3})
                players[s].client->tableEvents().CountdownStart = 3;
            zoran().client.reset();
            ASSERT_TRUE(kvtest::waitUntil([&] { return inLobby(lela()) && inLobby(vesna()); }, 30000)) << trace();
            ASSERT_NO_FATAL_FAILURE(launch(zoran(), 7002));
            ASSERT_TRUE(kvtest::waitUntil([&] {
                return zoran().lobbyText().contains(QStringLiteral("Dobrodošli"))
                       || zoran().client->accountView.loginDialog() != nullptr;
            })) << trace();
            if (kv::Form8* dialog = zoran().client->accountView.loginDialog(); dialog && dialog->isVisible()) {
                kvtest::type(dialog->Text1(0), zoran().name);
                kvtest::type(dialog->Text1(1), kPassword);
                kvtest::click(dialog->okButton());
            }
            ASSERT_TRUE(kvtest::waitUntil([&] { return zoran().lobbyText().contains(QStringLiteral("Dobrodošli")); }))
                << trace();
            break;
        }
    }

    // Every member is in the lobby and shows all the server sent him until
    // now: a notice to all, sent once the three have left the game, has
    // reached each, and his lobby has drawn its lists since.
    void settle(const QString& notice)
    {
        for (int s = 1; s <= 3; ++s)
            ASSERT_TRUE(kvtest::waitUntil([&] { return inLobby(players[s]); }, 20000)) << s << "\n" << trace();
        ASSERT_TRUE(kvtest::waitUntil([&] {
            for (int s = 1; s <= 3; ++s)
                if (server->tables().tableOf(players[s].name) != 0)
                    return false;
            return true;
        })) << trace();
        server->sendServerNotice(QStringLiteral("0"), notice);
        for (int s = 1; s <= 3; ++s) {
            ASSERT_TRUE(kvtest::waitUntil([&] { return players[s].lobbyText().contains(notice); })) << s;
            // The lists show what came before it on the lobby's next frame.
            ASSERT_TRUE(kvtest::waitUntil([&] { return !players[s].client->lobby().frame().pending(); })) << s;
        }
    }

    // Every member's list holds each of the three once, and Lela's own row
    // opens her menu.
    void expectEveryoneListedOnce()
    {
        for (int s = 1; s <= 3; ++s)
            for (const Member* named : {&lela(), &zoran(), &vesna()})
                EXPECT_EQ(rowsOf(players[s], named->name), 1)
                    << players[s].name.toStdString() << "'s list, " << named->name.toStdString();
        kv::F9* lobby = lobbyOf(lela());
        QTableView* list = lobby->playersGrid();
        ASSERT_GE(rowOf(list, QStringLiteral("Lela")), 0);
        rightClickRow(list, rowOf(list, QStringLiteral("Lela")));
        QMenu* own = lobby->listPopups().menu(kv::LobbyPopup::Grid1_Ja);
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(own->isVisible());
        own->hide();
    }
};

class GameEndings : public BackOnTheListsE2E, public ::testing::WithParamInterface<Ending> {};

TEST_P(GameEndings, BothWhoSatAtTheOpenTableAreOnEveryListOnceAfterTheGame)
{
    ASSERT_NO_FATAL_FAILURE(joinAll(7000));
    ASSERT_NO_FATAL_FAILURE(openTable());
    // The open table takes both off every list, their own rows too.
    for (int s = 1; s <= 3; ++s)
        ASSERT_TRUE(kvtest::waitUntil([&] {
            return rowsOf(players[s], QStringLiteral("Lela")) == 0 && rowsOf(players[s], QStringLiteral("Zoran")) == 0;
        })) << s << "\n" << trace();
    ASSERT_NO_FATAL_FAILURE(joinTheOpenTable());
    ASSERT_NO_FATAL_FAILURE(end(GetParam()));
    ASSERT_NO_FATAL_FAILURE(settle(QStringLiteral("Provera lista.")));
    expectEveryoneListedOnce();
}

INSTANTIATE_TEST_SUITE_P(, GameEndings,
                         ::testing::Values(Ending::PlayedToTheEnd, Ending::EndAgreed, Ending::Deleted, Ending::BrokenOff,
                                           Ending::Countdown),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

// Lela proposes a game to Zoran and Vesna; both accept from their lobbies'
// panels, and the game is deleted by agreement: nobody's list dropped the
// three, and none gets a second row.
TEST_F(BackOnTheListsE2E, AGameProposedToTwoMembersLeavesNoSecondRow)
{
    ASSERT_NO_FATAL_FAILURE(joinAll(7100));
    QAction* propose = lobbyOf(lela())->listPopups().MPredPart();
    ASSERT_NO_FATAL_FAILURE(chooseOnRow(lela(), QStringLiteral("Zoran"), propose, QStringLiteral("Izbor 2. igrača")));
    ASSERT_NO_FATAL_FAILURE(chooseOnRow(lela(), QStringLiteral("Vesna"), propose, QStringLiteral("Predloži partiju")));
    for (int s : {2, 3}) {
        kv::F9* his = lobbyOf(players[s]);
        ASSERT_TRUE(kvtest::waitUntil([&] { return his->yesNoPanel()->isVisible(); })) << trace();
        kvtest::click(his->yesButton());
    }
    ASSERT_TRUE(kvtest::waitUntil([&] { return firstHandDealt(); }, 20000)) << trace();
    ASSERT_NO_FATAL_FAILURE(end(Ending::Deleted));
    ASSERT_NO_FATAL_FAILURE(settle(QStringLiteral("Provera lista.")));
    expectEveryoneListedOnce();
}

}  // namespace
