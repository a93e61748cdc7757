// The end of a game over loopback, with three real clients pressing their
// table windows' widgets: a game played to its last hand, a game ended early
// by agreement and a deleted game. In each case every client is back in the
// lobby, and the server received the reports that end the game once.
#include "TableE2E.h"
#include "app/client/ClientReports.h"
#include "lobby/ui/F9.h"
#include "reports/ui/ReportPanesView.h"
#include "shell/ui/PictureButton.h"
#include "table/ui/QuestionPanel.h"

#include <QMenu>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextEdit>

namespace {

using namespace kvtest::e2e;

class GameEndE2E : public TableE2EBase {
public:
    // The three join and are seated at a game of `bule`; the first hand is dealt.
    int startGame(int bule, kv::practice::GameTerms terms = {})
    {
        const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
        for (int s = 1; s <= 3; ++s) {
            join(players[s], names[s - 1], 4000 + s);
            if (HasFatalFailure())
                return 0;
        }
        const int game = server->seatTable(names, bule, 0, terms);
        EXPECT_GT(game, 0);
        const bool dealt = kvtest::waitUntil([&] { return firstHandDealt(); }, 15000);
        EXPECT_TRUE(dealt) << trace();
        return game;
    }

    // The member is back in the lobby: the switch has left the table, the
    // lobby shows and the table window does not.
    static bool inLobby(const Member& m)
    {
        QWidget* lobby = m.client->accountView.existingLobbyWindow();
        return !m.g().session.IsAtTable && lobby && lobby->isVisible() && !m.table()->isVisible();
    }
    bool allInLobby() const
    {
        for (int s = 1; s <= 3; ++s)
            if (!inLobby(players[s]))
                return false;
        return true;
    }
};

TEST_F(GameEndE2E, AGamePlayedToItsLastHandEndsWithOneReportAndAllGoBack)
{
    const int game = startGame(2);
    ASSERT_GT(game, 0);
    std::mt19937 rng(11);
    // Play until the last hand is scored and every table asks for the "OK".
    const auto lastHandDone = [&] {
        for (int s = 1; s <= 3; ++s)
            if (players[s].engine().LastHandOfGame() != 1 || !offersHandEnd(players[s]))
                return false;
        return true;
    };
    QElapsedTimer clock;
    clock.start();
    TableE2EBase::HandLog h;
    bool sidePanelShown = false;
    while (!lastHandDone()) {
        ASSERT_LT(clock.elapsed(), playLimitMs()) << trace();
        // Once Ana has taken a trick she looks at her tricks ("Moji štihovi").
        const kv::TableEngine& ana = players[1].engine();
        if (!sidePanelShown && ana.Phase == 16 && !ana.Odneto.cell(0, 0).empty() && !ana.TimerFlip.Enabled) {
            sidePanelShown = true;
            kvtest::click(players[1].table()->sideButton(1));
            EXPECT_TRUE(players[1].table()->tricksPanel()->isVisible());
            screenshot(players[1].table(), QStringLiteral("table-play-my-tricks"));
            kvtest::click(players[1].table()->sideButton(1));
            EXPECT_FALSE(players[1].table()->tricksPanel()->isVisible());
        }
        bool all = true;
        for (int s = 1; s <= 3; ++s)
            all = all && offersHandEnd(players[s]);
        if (all) {
            for (int s = 1; s <= 3; ++s)
                players[s].press(players[s].table()->callButton(0));
            kvtest::spinEventsFor(100);
            continue;
        }
        if (!actNow(rng, h))
            kvtest::spinEventsFor(10);
        kvtest::spinEventsFor(2);
    }
    EXPECT_TRUE(server->resume().endReports(game).isEmpty());
    screenshot(players[1].table(), QStringLiteral("table-game-end"));

    // Three ways to confirm the end: the "OK", the close button and the
    // minimise button (a minimised table confirms as "OK" does). The third
    // player's table went into the notification area with its panel: back in
    // the club his lobby comes back whole, as the others' do, and nobody is
    // reported away (Chr(1) "0").
    players[2].press(players[2].table()->closeButton());
    kvtest::spinEventsFor(50);
    players[3].press(players[3].table()->minimiseButton());
    kvtest::spinEventsFor(50);
    EXPECT_FALSE(inLobby(players[2]));
    EXPECT_FALSE(lobbyOf(players[3])->isVisible());
    players[1].press(players[1].table()->callButton(0));

    ASSERT_TRUE(kvtest::waitUntil([&] { return allInLobby(); }, 10000)) << trace();
    EXPECT_TRUE(log.filter(QRegularExpression(QStringLiteral(" <- <1>0$"))).isEmpty()) << trace();
    const QStringList reports = server->resume().endReports(game);
    ASSERT_EQ(reports.size(), 1) << reports.join('\n').toStdString();
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("Ana: B<0><0>"))) << reports[0].toStdString();
    for (int s = 1; s <= 3; ++s)
        EXPECT_TRUE(kvtest::waitUntil([&] {
            return players[s].lobbyText().contains(QStringLiteral("Završena je partija"));
        }, 5000)) << s;
    EXPECT_EQ(server->tables().tableOf(QStringLiteral("Ana")), 0);
}

TEST_F(GameEndE2E, AGameEndedEarlyByAgreement)
{
    const int game = startGame(30);
    ASSERT_GT(game, 0);
    // Once the first hand has ended (the three pass), seat 2 proposes;
    // seats 3 and 1 accept.
    ASSERT_TRUE(passToTheHandsEnd()) << trace();
    ASSERT_TRUE(chooseFromTableMenu(players[2], QStringLiteral("Predloži ZAVRŠETAK partije"))) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return players[3].table()->questionPanel()->isVisible(); }, 5000));
    screenshot(players[3].table(), QStringLiteral("table-question"));
    ASSERT_TRUE(answer(players[3], QStringLiteral("Prihvatate završetak:"), true)) << trace();
    ASSERT_TRUE(answer(players[1], QStringLiteral("Prihvatate završetak:"), true)) << trace();

    ASSERT_TRUE(kvtest::waitUntil([&] { return allInLobby(); }, 10000)) << trace();
    const QStringList reports = server->resume().endReports(game);
    ASSERT_EQ(reports.size(), 2) << reports.join('\n').toStdString();
    EXPECT_TRUE(reports.contains(QStringLiteral("Bora: /Bora")));
    // The 90 bule still open: Chr(0) Chr(90).
    const QString final = reports.filter(QStringLiteral("Ana: B")).value(0);
    EXPECT_TRUE(final.startsWith(QStringLiteral("Ana: B<0>Z"))) << final.toStdString();
}

// After a game for credit each player reads in the lobby's info pane what
// the game changed on the server: his rating, and his supa balance.
TEST_F(GameEndE2E, AfterAGameEachPlayerReadsWhatItChangedOnTheServer)
{
    kv::practice::GameTerms credit;
    credit.credit = QStringLiteral("1");
    ASSERT_GT(startGame(30, credit), 0);
    ASSERT_TRUE(passToTheHandsEnd()) << trace();
    ASSERT_TRUE(chooseFromTableMenu(players[1], QStringLiteral("Predloži ZAVRŠETAK partije"))) << trace();
    ASSERT_TRUE(answer(players[2], QStringLiteral("Prihvatate završetak:"), true)) << trace();
    ASSERT_TRUE(answer(players[3], QStringLiteral("Prihvatate završetak:"), true)) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return allInLobby(); }, 10000)) << trace();
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        QTextEdit* pane = players[s].client->reports().panesView()->infoPane();
        ASSERT_TRUE(kvtest::waitUntil([&] {
            return pane->isVisible() && pane->toPlainText().contains(QStringLiteral("Kod Servera ste"));
        }, 5000)) << trace();
        const QStringList lines = pane->toPlainText().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.value(0), QStringLiteral("Informacije Servera posle završene partije:"));
        EXPECT_TRUE(lines.value(2).startsWith(QStringLiteral("Stari rejting:\t "))) << lines.value(2).toStdString();
        EXPECT_TRUE(lines.value(3).startsWith(QStringLiteral("Novi rejting:\t "))) << lines.value(3).toStdString();
        EXPECT_TRUE(lines.value(5).startsWith(QStringLiteral("Kod Servera ste "))) << lines.value(5).toStdString();
    }
    screenshot(players[1].client->accountView.existingLobbyWindow(), QStringLiteral("lobby-after-game"));
}

TEST_F(GameEndE2E, ADeletedGame)
{
    const int game = startGame(30);
    ASSERT_GT(game, 0);
    ASSERT_TRUE(chooseFromTableMenu(players[3], QStringLiteral("Predloži BRISANJE partije"))) << trace();
    ASSERT_TRUE(answer(players[1], QStringLiteral("Prihvatate brisanje:"), true)) << trace();
    ASSERT_TRUE(answer(players[2], QStringLiteral("Prihvatate brisanje:"), true)) << trace();

    // The proposer deletes and leaves; the others follow his break-off.
    ASSERT_TRUE(kvtest::waitUntil([&] { return allInLobby(); }, 10000)) << trace();
    const QStringList reports = server->resume().endReports(game);
    ASSERT_EQ(reports.size(), 1) << reports.join('\n').toStdString();
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("Ceca: 1"))) << reports[0].toStdString();
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(players[s].g().session.IsAtTable, false) << s;
}

}  // namespace
