// Every control of the options and payment dialogs, the server-messages
// window and the tray icon's menu reaches the member: each is made by a real
// client as a member makes it, then each field of each control its model
// lists as drawn is changed, and the widgets it is shown on must follow it
// and come back with it.
#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "app/client/ClientMenus.h"
#include "app/client/ClientTrayMenu.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyMenus.h"
#include "shell/ui/ServerMessagesWindow.h"
#include "support/ClientFakes.h"
#include "support/ControlBindingCheck.h"
#include "support/TestSupport.h"
#include "table/ui/Form1.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>

using namespace kv;

namespace {

struct LobbyClient {
    kvtest::ScratchDir home;
    std::unique_ptr<Client> client;
    F9* lobby = nullptr;
    LobbyClient()
    {
        ClientOptions o;
        o.dataFolder = home.path();
        o.programFolder = kvtest::assetsDir();
        o.endProgram = [] {};
        o.socket = std::make_unique<kvtest::OfflineSocket>();
        o.tray = kvtest::recordingTray(nullptr);
        client = std::make_unique<Client>(std::move(o));
        client->g.session.UserName = QStringLiteral("Ana");
        lobby = client->lobby().window();
        client->lobby().show();
    }
};

// Returns the first action in the menu whose text matches the caption exactly, or null if none
// does; callers assert on null before triggering it.
QAction* itemOf(QMenu* menu, const QString& caption)
{
    for (QAction* a : menu->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

// Collects, in entry order, the names of the binding's controls whose entries are not drawn; an
// empty list means every listed control is drawn.
QStringList stateOnly(const ControlBinding& binding)
{
    QStringList names;
    for (const ControlRef& e : binding.controls().entries())
        if (!e.drawn())
            names << e.name;
    return names;
}

}  // namespace

TEST(DialogsBinding, EveryControlOfTheOptionsDialogIsDrawn)
{
    LobbyClient c;
    // Opens the options dialog the way a member does, by triggering the "Opcije..." item of the
    // Zevak1 lobby menu, so the dialog exists only after this trigger.
    QAction* options = itemOf(c.lobby->menus().menu(LobbyMenu::Zevak1), QStringLiteral("Opcije..."));
    ASSERT_NE(options, nullptr);
    options->trigger();
    OptionsDialog* dialog = c.client->lobby().clientMenus().optionsDialog();
    ASSERT_NE(dialog, nullptr);
    const ControlBinding& binding = dialog->binding();
    EXPECT_EQ(binding.unbound(), QStringList());
    EXPECT_EQ(stateOnly(binding), QStringList());
    // The render lambda lets the check redraw the dialog after each field change; each failure
    // becomes one line of the assertion message.
    const QStringList failures = kvtest::CheckEveryControlDrawn(binding, [dialog] { dialog->render(); });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

TEST(DialogsBinding, EveryControlOfThePaymentDialogIsDrawn)
{
    LobbyClient c;
    // Unlike the options dialog, the payment dialog is opened through the client menus' call, not
    // through a menu item.
    c.client->lobby().clientMenus().showPayment();
    PaymentDialog* dialog = c.client->lobby().clientMenus().paymentDialog();
    ASSERT_NE(dialog, nullptr);
    const ControlBinding& binding = dialog->binding();
    EXPECT_EQ(binding.unbound(), QStringList());
    // "Closed" is the only entry allowed to be state only; any other undrawn control, or a missing
    // "Closed", fails here.
    EXPECT_EQ(stateOnly(binding), QStringList{"Closed"});
    const QStringList failures = kvtest::CheckEveryControlDrawn(binding, [dialog] { dialog->render(); });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

TEST(DialogsBinding, EveryControlOfTheServerMessagesWindowIsDrawn)
{
    LobbyClient c;
    auto* table = qobject_cast<Form1*>(c.client->tableWindow());
    ASSERT_NE(table, nullptr);
    // "Odvoj poruke Servera" on the table's menu.
    auto* item = table->findChild<QAction*>(QStringLiteral("mnPorServer"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    ServerMessagesWindow* window = nullptr;
    // Every top-level widget is scanned; if more than one messages window exists, the last one in
    // the list is the one checked.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<ServerMessagesWindow*>(w))
            window = found;
    ASSERT_NE(window, nullptr);
    // A server line, selected as the last one written.
    window->append(QStringLiteral("Server: proba"));
    // Read after the append, so the binding reflects a window holding at least one line.
    const ControlBinding& binding = window->binding();
    EXPECT_EQ(binding.unbound(), QStringList());
    EXPECT_EQ(stateOnly(binding), QStringList());
    const QStringList failures = kvtest::CheckEveryControlDrawn(binding, [window] { window->render(); });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

TEST(DialogsBinding, EveryItemOfTheTrayMenuIsDrawn)
{
    LobbyClient c;
    ClientTrayMenu& tray = c.client->lobby().trayMenu();
    const ControlBinding& binding = tray.binding();
    EXPECT_EQ(binding.unbound(), QStringList());
    // The tray menu's binding must list exactly three controls, so adding or removing a tray item
    // means updating this count.
    EXPECT_EQ(binding.controls().entries().size(), 3u);
    const QStringList failures = kvtest::CheckEveryControlDrawn(binding, [&tray] { tray.render(); });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}
