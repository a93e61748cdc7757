// What the practice server reports of this run, read by members in their
// lobbies over loopback with real clients: a member who breaks off his game
// with the practice partners sees them leave the table and stay in the club
// for his next game, and finds the game in his "Prekinute partije"; a gift of credits is in the
// giver's and the receiver's "Poklonjeni krediti", with no made-up rows for
// members of their own.
#include "LobbyMemberE2E.h"
#include "app/client/ClientReports.h"
#include "lobby/ui/F9.h"
#include "practice-server/lib/PracticePartner.h"
#include "lobby/ui/LobbyListPopups.h"
#include "lobby/ui/LobbyMenus.h"
#include "reports/ui/ReportPanesView.h"
#include "table/ui/QuestionPanel.h"

#include <QRegularExpression>
#include <QMenu>
#include <QTableView>
#include <QTextEdit>

namespace {

using namespace kvtest::e2e;
using kvtest::rowOf;

class PracticeReportsE2E : public LobbyMemberE2E {
protected:
    // The member's own row in his players list, right-clicked, and the item
    // `item` of its menu chosen; the info pane's text once it shows a line
    // with `awaited`.
    QString ownRowReport(const Member& m, const kv::MenuItemState& item, const QString& awaited)
    {
        kv::F9* lobby = lobbyOf(m);
        QTableView* list = lobby->playersGrid();
        if (!kvtest::waitUntil([&] { return rowOf(list, m.name) >= 0; }))
            return QStringLiteral("<not listed>");
        kvtest::rightClickRow(list, rowOf(list, m.name));
        QAction* action = lobby->listPopups().action(item);
        if (!action || !kvtest::chooseItem(action))
            return QStringLiteral("<not on offer>");
        QTextEdit* pane = m.client->reports().panesView()->infoPane();
        if (!kvtest::waitUntil([&] { return pane->isVisible() && pane->toPlainText().contains(awaited); }))
            return QStringLiteral("<no report>\n") + pane->toPlainText();
        return pane->toPlainText();
    }
};

TEST_F(PracticeReportsE2E, AGameBrokenOffWithThePartnersIsListedAndThePartnersStayInTheClub)
{
    server->options().partners = true;
    server->partners().options().seed = 7;
    Member& mira = players[1];
    ASSERT_NO_FATAL_FAILURE(join(mira, QStringLiteral("Mira"), 5401));
    ASSERT_TRUE(kvtest::waitUntil([&] { return mira.g().session.IsAtTable && mira.engine().Phase >= 2; }, 20000))
        << trace();
    const int game = server->tables().tableOf(mira.name);
    ASSERT_GT(game, 0);
    const QStringList partners = {mira.g().table.PlayerNames[2], mira.g().table.PlayerNames[3]};

    // Mira closes her table and says yes to breaking the game off.
    mira.press(mira.table()->closeButton());
    kv::QuestionPanel* panel = mira.table()->questionPanel();
    ASSERT_TRUE(kvtest::waitUntil([&] { return panel->isVisible(); })) << trace();
    EXPECT_EQ(panel->question()->text(), QStringLiteral("Prekid partije: "));
    mira.press(panel->yesButton());
    ASSERT_TRUE(kvtest::waitUntil([&] { return !mira.g().session.IsAtTable && lobbyOf(mira)->isVisible(); }, 20000))
        << trace();

    // The partners leave the table and stay in the club: the game leaves her
    // tables list, they stay in her members list, and no connection of
    // theirs was closed or lost.
    EXPECT_TRUE(kvtest::waitUntil([&] { return rowOf(lobbyOf(mira)->tablesGrid(), game) < 0; })) << trace();
    EXPECT_TRUE(kvtest::waitUntil([&] { return server->tables().tableState(game).players == QStringList{"", "", ""}; }))
        << trace();
    for (const QString& p : partners)
        EXPECT_GE(rowOf(lobbyOf(mira)->playersGrid(), p), 0) << p.toStdString();
    EXPECT_FALSE(mira.lobbyText().contains(QStringLiteral("<< "))) << mira.lobbyText().toStdString();
    EXPECT_FALSE(mira.lobbyText().contains(QStringLiteral("* Konekcija:"))) << mira.lobbyText().toStdString();
    EXPECT_FALSE(server->resume().waitsForPlayer(game));
    for (const QString& line : log)
        EXPECT_FALSE(line.contains(QStringLiteral(" -> s") + partners[0]) || line.contains(QStringLiteral(" -> s") + partners[1]))
            << line.toStdString();

    // Her "Prekinute partije" lists the game, with the partners.
    const QString report = ownRowReport(mira, mira.client->menus.frmMenu.MPrekPart, QStringLiteral("Prekinute partije"));
    const QStringList lines = report.split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.value(0).endsWith(QStringLiteral("Prekinute partije igrača: Mira"))) << report.toStdString();
    const QString row = lines.filter(QRegularExpression(QStringLiteral("^%1 ").arg(game))).value(0);
    EXPECT_TRUE(row.contains(QStringLiteral("Mira       ") + kv::padRight(partners[0], 10) + QLatin1Char(' ')))
        << report.toStdString();
    // Only this game: a member of her own has no made-up games.
    EXPECT_EQ(lines.size(), 5) << report.toStdString();
}

// Nevena, who registered invisibly and showed herself, gives Vuk credits
// twice; each reads the gifts in his "Poklonjeni krediti", and nothing made
// up, as neither is a member of the made-up club.
TEST_F(PracticeReportsE2E, TheGiftsReportListsTheGiftsMadeInThisRun)
{
    Member& vuk = players[1];
    ASSERT_NO_FATAL_FAILURE(join(vuk, QStringLiteral("Vuk"), 5411));
    Member nevena;
    ASSERT_NO_FATAL_FAILURE(registerInvisibly(nevena, QStringLiteral("Nevena"), 5412));
    ASSERT_TRUE(becomeVisible(nevena)) << trace();
    ASSERT_NO_FATAL_FAILURE(giveCredits(nevena, QStringLiteral("Vuk"), 5));
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return nevena.lobbyText().contains(QStringLiteral("Server: Igraču Vuk ste uspešno poklonili  5 kredit(a)!"));
    })) << trace();
    ASSERT_NO_FATAL_FAILURE(giveCredits(nevena, QStringLiteral("Vuk"), 1));
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return nevena.lobbyText().contains(QStringLiteral("Server: Igraču Vuk ste uspešno poklonili  1 kredit(a)!"));
    })) << trace();

    const auto& frmMenu = nevena.client->menus.frmMenu;
    const QString given = ownRowReport(nevena, frmMenu.mnPoklonjeniKrediti, QStringLiteral("niko Vam nije"));
    EXPECT_EQ(given.split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("Server: poklonili ste kredite sledećim igračima:"),
                           QStringLiteral("Vuk       \t5"), QStringLiteral("Vuk       \t1"), QStringLiteral(" "),
                           QStringLiteral("Server: niko Vam nije pokanjao kredite!")}))
        << given.toStdString();
    const QString received = ownRowReport(vuk, vuk.client->menus.frmMenu.mnPoklonjeniKrediti, QStringLiteral("dobile ste"));
    EXPECT_EQ(received.split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("Server: niste poklanjali kredite!"), QStringLiteral(" "),
                           QStringLiteral("Server: dobile ste kredite na poklon od sledećih igrača:"),
                           QStringLiteral("Nevena    \t5"), QStringLiteral("Nevena    \t1")}))
        << received.toStdString();
}

}  // namespace
