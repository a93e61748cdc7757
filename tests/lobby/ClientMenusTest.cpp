// The lobby's club and help menus open their dialogs in a real client.
#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "app/client/ClientMenus.h"
#include "e2e/E2EInput.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyMenus.h"
#include "shell/ui/PictureButton.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <gtest/gtest.h>

using namespace kv;

namespace {
// Searches only the menu's own actions, not its submenus, and returns the first whose caption
// matches exactly, or null when none does.
QAction* itemOf(QMenu* menu, const QString& caption)
{
    for (QAction* a : menu->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}
}  // namespace

TEST(ClientMenus, OptionsDisableTheLobbyUntilIzlazAndAboutShowsTheVersion)
{
    kvtest::ScratchDir data;
    ClientOptions o;
    o.dataFolder = data.path();
    o.programFolder = kvtest::assetsDir();
    // The end-program callback does nothing, so any path that would end the program leaves the
    // test running.
    o.endProgram = [] {};
    auto client = std::make_unique<Client>(std::move(o));
    F9* lobby = client->lobby().window();
    client->lobby().show();

    QAction* options = itemOf(lobby->menus().menu(LobbyMenu::Zevak1), QStringLiteral("Opcije..."));
    ASSERT_NE(options, nullptr);
    options->trigger();
    OptionsDialog* dialog = client->lobby().clientMenus().optionsDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // The options dialog holds the lobby disabled while it is open; only its exit button enables
    // it again.
    EXPECT_FALSE(lobby->isEnabled());
    kvtest::click(dialog->exitButton());
    EXPECT_TRUE(lobby->isEnabled());

    QAction* about = itemOf(lobby->menus().menu(LobbyMenu::Meni10), QStringLiteral("O programu..."));
    ASSERT_NE(about, nullptr);
    about->trigger();
    AboutBox* box = client->lobby().clientMenus().aboutBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->lblVer()->text(), QLatin1String("ver. 59"));

    // The busy item toggles the check the lobby menu shows.
    lobby->menus().mnZauzetost()->trigger();
    // The check is read from the client's menu model rather than the widget, so one trigger after
    // the options dialog closed must leave it checked.
    EXPECT_TRUE(client->menus.frmMenu.mnZauzetost.Checked);
}
