// A complaint from the table to its outcome, over loopback: three members
// play a hand at a practice-server table; one of them opens the previous
// hands, presses the complaint key and complains about a player in the
// complaint dialog; a judge drops his judging menu from the lobby's menu
// bar, loads the hand from it, rules on it in the judge panel and leaves; the
// three read the outcome in the lobby.
// Every step presses the real widgets.
#include "TableE2E.h"
#include "records/JudgePanelModel.h"
#include "records/ui/Form4.h"
#include "records/ui/JudgePanel.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyMenus.h"
#include "records/ui/RecordsWindowParts.h"
#include "protocol/Codecs.h"
#include "session/Settings.h"
#include "support/TestSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace kvtest::e2e;

// A press and release near the left edge (a check or option's mark).
void clickMark(QWidget* w)
{
    const QPointF at(7, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// Ctrl+A, then the text: what the member types replaces the box's "0".
void typeOver(QWidget* field, const QString& text)
{
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::sendEvent(field, &selectAll);
    type(field, text);
}

class JudgingE2E : public TableE2EBase {
protected:
    // A judge of the chief level, remembered by his client, logs in by himself.
    void startJudge()
    {
        server->accounts().add({QStringLiteral("Sudija"), kPassword, QStringLiteral("5"), QString()});
        judge.name = QStringLiteral("Sudija");
        const QString folder = judge.dir.file(QStringLiteral("Kvirol"));
        QDir().mkpath(folder);
        kvtest::TestSettings s(folder);
        s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("KorIme"), judge.name);
        s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("Lozinka"), kv::ScramblePassword(kPassword));
        ASSERT_NO_FATAL_FAILURE(launch(judge, 2005));
        ASSERT_TRUE(kvtest::waitUntil([&] { return judge.lobbyText().contains(QStringLiteral("Dobrodošli")); }))
            << trace();
        EXPECT_EQ(judge.g().session.JudgeLevel, "5");
    }
    Member judge;
};

}  // namespace

TEST_F(JudgingE2E, AMemberComplainsAJudgeRulesAndThePlayersReadTheOutcome)
{
    const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
    for (int s = 1; s <= 3; ++s)
        ASSERT_NO_FATAL_FAILURE(join(players[s], names[s - 1], 2000 + s));
    ASSERT_NO_FATAL_FAILURE(startJudge());
    ASSERT_GT(server->seatTable(names, 100, 3), 0);
    ASSERT_TRUE(kvtest::waitUntil([&] { return firstHandDealt(); }, 15000)) << trace();

    // One hand, played until the three are offered its "OK".
    std::mt19937 rng(11);
    HandLog h;
    QElapsedTimer clock;
    clock.start();
    while (!(offersHandEnd(players[1]) && offersHandEnd(players[2]) && offersHandEnd(players[3]))) {
        ASSERT_LT(clock.elapsed(), playLimitMs()) << "the hand did not end\n" << trace();
        if (!act(rng, h))
            kvtest::spinEventsFor(20);
    }

    // Bora looks at the hand just played and complains about Ana's card play.
    Member& bora = players[2];
    kv::Form4* dialog = openComplaintDialog(bora);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->option(0)->text(), "Ceca");
    EXPECT_EQ(dialog->option(1)->text(), "Ana");
    clickMark(dialog->option(1));
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    clickMark(dialog->option(3));
    ASSERT_TRUE(dialog->okButton()->isEnabled());
    screenshot(dialog, QStringLiteral("complaint-dialog"));
    click(dialog->okButton());
    ASSERT_TRUE(kvtest::waitUntil([&] { return !sentBy(QStringLiteral("b")).isEmpty(); })) << trace();
    EXPECT_TRUE(sentBy(QStringLiteral("b")).first().startsWith(QStringLiteral("b211")));
    EXPECT_EQ(bora.client->complaintDialog(), nullptr);
    const QString notice = QStringLiteral("Bora je reklamirao ruku br. 1. Žali se na igrača: Ana. Razlog: nekorektno vučena karta.");
    for (int s = 1; s <= 3; ++s)
        ASSERT_TRUE(kvtest::waitUntil([&] { return players[s].table()->chatPane()->toPlainText().contains(notice); }))
            << s << trace();

    // The judge's lobby shows him the judging label "S" on its menu bar; a
    // click on it drops the judging menu, and he loads the hand from it.
    kv::F9* lobby = judge.client->accountView.existingLobbyWindow();
    ASSERT_NE(lobby, nullptr);
    QLabel* judgingLabel = lobby->menuLabel(2);
    ASSERT_TRUE(kvtest::waitUntil([&] { return judgingLabel->isVisible(); })) << trace();
    EXPECT_EQ(judgingLabel->text(), QStringLiteral("S"));
    click(judgingLabel);
    QMenu* menu = lobby->menus().menu(kv::LobbyMenu::mnSudjenje);
    ASSERT_TRUE(kvtest::waitUntil([&] { return menu->isVisible(); }));
    bool reviews = false;
    for (QAction* a : menu->actions())
        reviews = reviews || (a->text() == QStringLiteral("Pregled") && a->isVisible());
    EXPECT_TRUE(reviews) << "the chief judge reviews judged hands";
    ASSERT_TRUE(kvtest::choose(menu, QStringLiteral("Učitaj ruku")));
    kv::JudgePanel* panel = nullptr;
    ASSERT_TRUE(kvtest::waitUntil([&] {
        panel = judge.table() ? judge.table()->findChild<kv::JudgePanel*>() : nullptr;
        return panel && panel->isVisible();
    })) << trace();
    EXPECT_TRUE(judge.table()->isVisible());
    EXPECT_EQ(panel->caseLabel(0)->text(), "B");
    EXPECT_EQ(panel->caseLabel(1)->text(), "A");
    EXPECT_EQ(panel->caseLabel(2)->text(), "Nekorektno vučena karta");
    EXPECT_EQ(judge.g().table.PlayerNames[1], "A");
    // Ana is penalised 5 supe, Bora receives them.
    clickMark(panel->option(0));
    typeOver(panel->amount(1), QStringLiteral("-5x"));
    clickMark(panel->option(4));
    typeOver(panel->amount(2), QStringLiteral("5"));
    EXPECT_EQ(panel->amount(1)->text(), "-5") << "the amount boxes take digits and the sign only";
    EXPECT_FALSE(panel->okButton()->isEnabled());
    click(panel->nameKey(0));
    type(panel->description(), QStringLiteral("je vukla pogrešnu kartu"));
    ASSERT_TRUE(panel->okButton()->isEnabled());
    screenshot(judge.table(), QStringLiteral("judge-panel"));
    click(panel->okButton());
    EXPECT_EQ(panel->status()->text(), "OK");
    ASSERT_TRUE(kvtest::waitUntil([&] { return !sentBy(QStringLiteral("X")).isEmpty(); })) << trace();

    // The three read the outcome in the lobby, with the names put in.
    for (int s = 1; s <= 3; ++s) {
        const kv::ReportPanes& panes = players[s].client->reportPanes;
        ASSERT_TRUE(kvtest::waitUntil([&] {
            return panes.InfoText().contains(QStringLiteral("Reklamacija usvojena! Opis: Ana je vukla pogrešnu kartu"));
        })) << s << trace();
        EXPECT_TRUE(panes.info().Visible);
        const QString text = panes.InfoText();
        EXPECT_TRUE(text.contains(QStringLiteral("Ana se kažnjava sa 5 supa"))) << s;
        EXPECT_TRUE(text.contains(QStringLiteral("Bora dobija 5 supa"))) << s;
        EXPECT_TRUE(text.contains(QStringLiteral("Ana - Bora - Ceca"))) << s;
    }

    // Leaving the panel after storing sends nothing more and shows the lobby.
    click(panel->exitButton());
    EXPECT_TRUE(kvtest::waitUntil([&] { return !panel->isVisible() && !judge.table()->isVisible(); }));
    kvtest::spinEventsFor(200);  // a short look: nothing more may follow
    EXPECT_EQ(sentBy(QStringLiteral("X")).size(), 1);
    // The judged hands of a game: the number box is cleaned as every other
    // typed text is, so a pasted message end or list separator goes out as
    // "?" and cannot cut the request.
    click(judgingLabel);
    ASSERT_TRUE(kvtest::waitUntil([&] { return menu->isVisible(); }));
    ASSERT_TRUE(kvtest::choose(menu, QStringLiteral("Pregled")));
    ASSERT_TRUE(kvtest::waitUntil([&] { return panel->isVisible() && panel->gameNumberBox()->isVisible(); })) << trace();
    type(panel->gameNumberBox(), QStringLiteral("12") + kv::Chr(255) + kv::Chr(254) + QStringLiteral("3"));
    click(panel->listButton());
    const QString asked = QString(kv::Chr(220)) + QStringLiteral("012??3");
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->received().contains(asked); }))
        << server->received().join(QLatin1Char('|')).toStdString();
}
