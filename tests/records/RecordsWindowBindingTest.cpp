// Every control of the records' windows reaches the member: through the
// windows a real client makes (the complaint dialog, the judge panel, the
// previous-hands and saved-games frames of the table window), each field of
// each control their models list as drawn is changed, and the widgets it
// shows on must follow it and come back with it. The controls that only
// keep state are named with the list.
#include "Fixtures.h"
#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "engine/TableEngine.h"
#include "lobby/ui/F9.h"
#include "platform/Text.h"
#include "records/ui/Form4.h"
#include "records/ui/JudgePanel.h"
#include "records/ui/JudgingMenu.h"
#include "records/ui/ReplayFrame.h"
#include "records/ui/ReviewFrame.h"
#include "session/ui/Form2.h"
#include "shell/ui/PictureButton.h"
#include "table/ui/Form1.h"
#include "support/ClientFakes.h"
#include "support/ControlBindingCheck.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace kv;

namespace {

struct ClientRig {
    ClientRig()
    {
        ClientOptions o;
        o.dataFolder = home.path();
        o.programFolder = kvtest::assetsDir();
        o.endProgram = [] {};
        // No server: the table's connect loop waits on timers that never fire.
        o.socket = std::make_unique<kvtest::OfflineSocket>();
        client = std::make_unique<Client>(std::move(o));
        client->server.connection().setManualTimers(true);
        client->tableWindow();
    }
    kvtest::ScratchDir home;
    std::unique_ptr<Client> client;
};

QStringList StateOnly(const ControlBinding& binding)
{
    QStringList names;
    for (const ControlRef& e : binding.controls().entries())
        if (!e.drawn())
            names << e.name;
    return names;
}

void ExpectEveryControlDrawn(const ControlBinding& binding, const std::function<void()>& render)
{
    EXPECT_EQ(binding.unbound(), QStringList());
    const QStringList failures = kvtest::CheckEveryControlDrawn(binding, render);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

// The complaint dialog of the table's complaint key, for the player in seat 2.
TEST(RecordsWindowBinding, EveryControlOfTheComplaintDialogIsDrawn)
{
    ClientRig r;
    Client& c = *r.client;
    c.g.session.MySeat = 2;
    const QString names[4] = {QString(), QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")};
    for (int s = 1; s <= 3; ++s)
        c.tableEngine().Igrac1[s].Caption = names[s];
    c.openComplaintDialog();
    Form4* dialog = c.complaintDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->option(0)->text(), "Ceca");
    ExpectEveryControlDrawn(dialog->binding(), [dialog] { dialog->render(); });
    EXPECT_EQ(StateOnly(dialog->binding()), QStringList{"Closed"});
}

// The judging menu of the lobby, and the judge panel as a chief judge opens
// it from there ("Pregled", the judged-hands review), with a list of judged
// hands come in.
TEST(RecordsWindowBinding, EveryControlOfTheJudgingMenuAndTheJudgePanelIsDrawn)
{
    ClientRig r;
    Client& c = *r.client;
    ASSERT_NE(c.lobby().window(), nullptr);
    JudgingMenu* menu = c.judgingMenu();
    ASSERT_NE(menu, nullptr);
    // The judging menu's items are the lobby window's controls, each drawn
    // onto its action.
    const ControlBinding& lobby = c.lobby().window()->binding();
    const ControlList menuItems = menu->controls();
    for (const ControlRef& e : menuItems.entries())
        EXPECT_NE(lobby.shownBy(e.name), nullptr) << e.name.toStdString();
    ControlBinding items;
    menu->bind(items);
    ExpectEveryControlDrawn(items, [&items] { items.render(); });

    menu->mnPregled()->trigger();
    c.server.dispatcher().DispatchServerMessages(QString(Chr(220)) + QStringLiteral("012\n34\n") + MsgEnd());
    auto* panel = c.existingTableWindow()->findChild<JudgePanel*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisibleTo(c.existingTableWindow()));
    ASSERT_EQ(panel->list()->count(), 2);
    ExpectEveryControlDrawn(panel->binding(), [panel] { panel->render(); });
    EXPECT_EQ(StateOnly(panel->binding()),
              (QStringList{"VerdictChoices(1)", "VerdictChoices(2)", "VerdictChoices(3)", "JudgedComplaintId"}));
}

// The saved-games review as the start window opens it, with a game opened:
// its list frame, and the previous-hands frame showing the game's last hand.
// (The club menu's review asks for a frame taller than the window has room
// for, so its height could not be seen to grow there.)
TEST(RecordsWindowBinding, EveryControlOfTheSavedGamesAndPreviousHandsFramesIsDrawn)
{
    kvtest::ScratchDir home;
    kvtest::copyRecordFixtures(home.path());
    ClientOptions o;
    o.dataFolder = home.path();
    o.programFolder = kvtest::assetsDir();
    o.endProgram = [] {};
    Client c(std::move(o));
    Form2* start = c.showStartWindow(QString());
    QList<QRadioButton*> options = start->findChildren<QRadioButton*>();
    ASSERT_EQ(options.size(), 2);
    kvtest::clickWidget(options[1]);  // "Pregled partija"
    for (PictureButton* b : start->findChildren<PictureButton*>())
        if (b->caption()->text() == QStringLiteral("OK"))
            kvtest::clickWidget(b);
    ASSERT_EQ(c.g.session.ReviewMode, 1);
    QWidget* table = c.existingTableWindow();
    ASSERT_NE(table, nullptr);
    auto* list = table->findChild<ReviewFrame*>();
    auto* hands = table->findChild<ReplayFrame*>();
    ASSERT_TRUE(list && hands);
    ASSERT_TRUE(list->isVisibleTo(table));
    ASSERT_GE(list->grid()->rowCount(), 2);
    kvtest::clickWidget(list->grid()->viewport(), list->grid()->visualItemRect(list->grid()->item(1, 0)).center());
    kvtest::clickWidget(list->cmdPregled());
    ASSERT_TRUE(hands->isVisibleTo(table));
    ASSERT_FALSE(hands->model().lblRuka[0].Caption.isEmpty());

    ExpectEveryControlDrawn(list->binding(), [list] { list->render(); });
    EXPECT_EQ(StateOnly(list->binding()), QStringList{"ReviewGridRow"});
    ExpectEveryControlDrawn(hands->binding(), [hands] { hands->render(); });
    EXPECT_EQ(StateOnly(hands->binding()), QStringList{"lblIzvestaj(6)"});
}
