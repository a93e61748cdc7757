// A member in the practice club's season: from the lobby's " Takmičenja "
// menu he signs up for the current weekly league (answering the question on
// the yes/no panel), sees who signed up, a league table and his results.
#include "app/client/Client.h"
#include "app/client/ClientReports.h"
#include "E2EInput.h"
#include "LobbyE2E.h"
#include "PracticeClubFixture.h"
#include "lobby/ui/F9.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "reports/ui/LeagueCupMenuView.h"
#include "reports/ui/ReportPanesView.h"
#include "session/Settings.h"
#include "shell/ui/PictureButton.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

class LeaguesE2ETest : public kvtest::PracticeClubFixture {
protected:
    void SetUp() override
    {
        startServer({"Ana"});
        server->options().season = true;
    }

    std::unique_ptr<kv::Client> login(const QString& name, kvtest::ScratchDir& dir)
    {
        // The month names the table window's start-up reads; this member
        // goes to the lobby without it.
        return loginMember(name, dir, [] {}, [](kv::Client& client) {
            QFile months(kvtest::assetsDir() + QStringLiteral("/Meseci.txt"));
            if (!months.open(QIODevice::ReadOnly))
                return;
            const QStringList lines = kv::decodeCp1250(months.readAll()).split(QStringLiteral("\r\n"));
            for (int m = 1; m <= 12 && m <= lines.size(); ++m)
                client.g.window.MonthNames[size_t(m)] = lines[m - 1];
        });
    }

    // With KV_SCREENSHOT_DIR set, the lobby as the member sees it goes to a PNG.
    static void screenshot(QWidget* w, const QString& name)
    {
        const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        if (dir.isEmpty() || !w)
            return;
        kvtest::spinEventsFor(300);
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};

TEST_F(LeaguesE2ETest, MemberSignsUpAndSeesListTableAndResults)
{
    kvtest::ScratchDir dir;
    auto ana = login(QStringLiteral("Ana"), dir);
    // The season's periods name the menu's items once they arrive.
    ASSERT_TRUE(kvtest::waitUntil([&] { return ana->reports().items.mnVLPrijavaS1.Caption == QStringLiteral("Prijava za Ligu 11"); }))
        << trace();
    kv::F9* lobby = ana->accountView.existingLobbyWindow();
    ASSERT_NE(lobby, nullptr);
    kv::ClientReports& reports = ana->reports();
    ASSERT_NE(reports.menuView(), nullptr);
    ASSERT_NE(reports.panesView(), nullptr);

    // " Takmičenja " pops the competitions menu up.
    QLabel* takmicenja = lobby->menuLabel(1);
    ASSERT_EQ(takmicenja->text(), QStringLiteral(" Takmičenja "));
    kvtest::click(takmicenja);
    ASSERT_TRUE(kvtest::waitUntil([&] { return reports.menuView()->menu()->isVisible(); }));
    QAction* signUp = reports.menuView()->action("mnVLPrijavaS1");
    EXPECT_EQ(signUp->text(), QStringLiteral("Prijava za Ligu 11"));
    signUp->trigger();
    reports.menuView()->menu()->hide();

    // The question on the yes/no panel; "Da" sends the sign-up.
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->yesNoPanel()->isVisible(); }));
    EXPECT_EQ(lobby->questionText()->text(), QStringLiteral("Želite da se prijavite za tekuću Ligu: 11"));
    EXPECT_EQ(lobby->questionKey()->text(), QStringLiteral("Sigurni ste?"));
    kvtest::click(lobby->yesButton());
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return kvtest::lobbyChatText(*ana).contains(QStringLiteral("Server: uspešna prijava za Nedeljnu ligu 11!"));
    })) << trace();
    EXPECT_TRUE(ana->g.lobby.PendingConfirmRequest.isEmpty());

    // Who signed up: the list in the info pane, with the member in it.
    QTextEdit* info = reports.panesView()->infoPane();
    reports.menuView()->action("mnVLPrijavljeniS1")->trigger();
    ASSERT_TRUE(kvtest::waitUntil([&] { return info->isVisible() && info->toPlainText().contains(QStringLiteral("Ana")); }))
        << trace();
    EXPECT_TRUE(info->toPlainText().startsWith(QStringLiteral("Spisak prijavljenih igrača za Nedeljnu ligu 11 :")));
    EXPECT_TRUE(info->toPlainText().contains(QStringLiteral("Ukupno prijavljenih:  5")));

    // The monthly league's auxiliary table in the report grid.
    reports.menuView()->action("mnLTabelaS")->trigger();
    QTableWidget* grid = reports.panesView()->grid();
    ASSERT_TRUE(kvtest::waitUntil([&] { return reports.panesView()->gridPane()->isVisible() && grid->rowCount() == 6; }))
        << trace();
    EXPECT_EQ(reports.panesView()->gridTitle()->text(), QStringLiteral("PT M.lige 'Decembar 2026'"));
    EXPECT_EQ(grid->item(0, 1)->text().trimmed(), QStringLiteral("Milan"));
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("1.875"));
    screenshot(lobby, QStringLiteral("league-table"));
    // Its "Izlaz" closes it.
    kvtest::click(reports.panesView()->gridCloseButton());
    EXPECT_FALSE(reports.panesView()->gridPane()->isVisible());

    // The member's own games of the monthly league, in fixed columns.
    reports.menuView()->action("mnLMojePS")->trigger();
    ASSERT_TRUE(kvtest::waitUntil([&] { return info->toPlainText().contains(QStringLiteral("Rezultati igrača Ana u Ligi")); }))
        << trace();
    EXPECT_TRUE(info->toPlainText().contains(QStringLiteral(" 2. Ana        Jelena     Bora         40    -120     200     -80 -")));
    screenshot(lobby, QStringLiteral("league-results"));
    kvtest::click(reports.panesView()->infoCloseButton());
    EXPECT_FALSE(info->isVisible());
}

// The friends' table of this month from the friends submenu: the grid is
// drawn with its rows filled, not only its title and header.
TEST_F(LeaguesE2ETest, TheFriendsTableIsDrawnWithItsRowsFilled)
{
    kvtest::ScratchDir dir;
    auto ana = login(QStringLiteral("Ana"), dir);
    ASSERT_TRUE(kvtest::waitUntil([&] { return ana->accountView.existingLobbyWindow() && ana->accountView.existingLobbyWindow()->isVisible(); })) << trace();
    kv::F9* lobby = ana->accountView.existingLobbyWindow();
    kv::ClientReports& reports = ana->reports();
    ASSERT_NE(reports.menuView(), nullptr);
    kvtest::click(lobby->menuLabel(1));
    ASSERT_TRUE(kvtest::waitUntil([&] { return reports.menuView()->menu()->isVisible(); }));
    QAction* table = reports.menuView()->action("mnPrijateljiTabela(0)");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->text(), QStringLiteral("Tabela za tekući mesec"));
    table->trigger();
    reports.menuView()->menu()->hide();

    QTableWidget* grid = reports.panesView()->grid();
    ASSERT_TRUE(kvtest::waitUntil([&] { return reports.panesView()->gridPane()->isVisible() && grid->rowCount() == 3; }))
        << trace();
    EXPECT_EQ(reports.panesView()->gridTitle()->text(), QStringLiteral("Tabela prijatelja - tekući mesec"));
    const QStringList expected[] = {{"1.", "Boris", "7", "150"}, {"2.", "Ceca", "12", "-25"}, {"3.", "Dragan", "3", "0"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            ASSERT_NE(grid->item(r, c), nullptr) << r << "," << c;
            EXPECT_EQ(grid->item(r, c)->text().trimmed(), expected[r][c]) << r << "," << c;
        }
    screenshot(lobby, QStringLiteral("friends-table"));
}

// The club runs no competitions when the member arrives and switches them
// on later with the same periods: the competitions menu comes with its
// captions, not blank.
TEST_F(LeaguesE2ETest, CompetitionsSwitchedOnWithUnchangedPeriodsShowTheirCaptions)
{
    const QString on = server->season().menuFlag;
    server->season().menuFlag = QStringLiteral("0");
    kvtest::ScratchDir dir;
    auto ana = login(QStringLiteral("Ana"), dir);
    kv::ClientReports& reports = ana->reports();
    ASSERT_TRUE(kvtest::waitUntil([&] { return !reports.competition.LeagueCupPeriods.isEmpty(); })) << trace();
    kv::F9* lobby = ana->accountView.existingLobbyWindow();
    ASSERT_NE(lobby, nullptr);
    QLabel* takmicenja = lobby->menuLabel(1);
    EXPECT_FALSE(takmicenja->isVisible());

    server->season().menuFlag = on;
    ASSERT_TRUE(server->sendTo(QStringLiteral("Ana"), server->season().periodsMessage()));
    ASSERT_TRUE(kvtest::waitUntil([&] { return takmicenja->isVisible(); })) << trace();
    kvtest::click(takmicenja);
    ASSERT_TRUE(kvtest::waitUntil([&] { return reports.menuView()->menu()->isVisible(); }));
    for (const char* item : {"mnLPrijavaS", "mnLTabelaS", "mnKPrijavaS", "mnKTabelaS", "mnVLPrijavaS1", "mnVLTabelaS"}) {
        QAction* a = reports.menuView()->action(item);
        ASSERT_NE(a, nullptr) << item;
        EXPECT_FALSE(a->text().trimmed().isEmpty()) << item;
    }
    EXPECT_EQ(reports.menuView()->action("mnVLPrijavaS1")->text(), QStringLiteral("Prijava za Ligu 11"));
    reports.menuView()->menu()->hide();
}

}  // namespace
