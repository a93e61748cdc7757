// A new member who ticks "nevidljiv" on the start window and registers
// through the login dialog, over loopback with a real client: he enters the
// club invisibly, as a login with the box ticked does (his own entry says
// so, nobody lists him, and the partners do not seat him), until he chooses
// "Postani vidljiv".
#include "TableE2E.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyMenus.h"

#include <QCheckBox>
#include <QMenu>

namespace {

using namespace kvtest::e2e;

class InvisibleRegistrationE2E : public TableE2EBase {
protected:
    // A client on an empty data folder whose member ticks "nevidljiv" and
    // presses the start window's OK, then registers `name` in the login
    // dialog and presses its OK again after the answer.
    void registerInvisibly(Member& m, const QString& name, std::uint64_t seed)
    {
        m.name = name;
        const QString folder = m.dir.file(QStringLiteral("Kvirol"));
        kv::prepareDataFolder(folder, kvtest::assetsDir());
        kv::ClientOptions o;
        o.dataFolder = folder;
        o.programFolder = kvtest::assetsDir();
        o.arguments = QStringList{QStringLiteral("kvirol"), QStringLiteral("--server=127.0.0.1:%1").arg(server->port())};
        o.tray = [&m](kv::TrayIconClicks& clicks) { return std::make_unique<NoTray>(clicks, m.balloons); };
        o.urlOpener = std::make_unique<NoBrowser>();
        o.random = std::make_unique<kv::SeededRandom>(seed);
        o.endProgram = [] {};
        o.pauseScale = 0;
        m.client = std::make_unique<kv::Client>(std::move(o));
        m.client->server.connection().setMachineIdProvider([seed] { return QString::number(3000000000ull + seed); });
        kv::Form2* start = m.client->showStartWindow(QString());
        auto* invisible = start->findChild<QCheckBox*>();
        ASSERT_NE(invisible, nullptr);
        ASSERT_EQ(invisible->text(), QStringLiteral("nevidljiv"));
        kvtest::clickAt(invisible, QPointF(8, invisible->height() / 2.0));
        ASSERT_TRUE(invisible->isChecked());
        kv::PictureButton* ok = nullptr;
        for (auto* b : start->findChildren<kv::PictureButton*>())
            if (b->caption()->text() == QStringLiteral("OK"))
                ok = b;
        ASSERT_NE(ok, nullptr);
        kvtest::click(ok);
        ASSERT_TRUE(kvtest::waitUntil([&] { return m.client->accountView.loginDialog() != nullptr; })) << trace();
        kv::Form8* dialog = m.client->accountView.loginDialog();
        type(dialog->Text1(0), name);
        type(dialog->Text1(1), kPassword);
        click(dialog->okButton());
        ASSERT_TRUE(kvtest::waitUntil([&] {
            return dialog->statusBox()->toPlainText().startsWith(QStringLiteral("Uspešno ste se registrovali!"));
        })) << trace();
        click(dialog->okButton());
        ASSERT_TRUE(kvtest::waitUntil([&] { return m.lobbyText().contains(QStringLiteral("Dobrodošli")); })) << trace();
    }
};

TEST_F(InvisibleRegistrationE2E, AMemberWhoRegistersWithNevidljivTickedEntersInvisibly)
{
    Member& ana = players[1];
    ASSERT_NO_FATAL_FAILURE(join(ana, QStringLiteral("Ana"), 5301));
    // Every member who shows himself is seated with partners.
    server->options().partners = true;
    Member nevena;
    ASSERT_NO_FATAL_FAILURE(registerInvisibly(nevena, QStringLiteral("Nevena"), 5302));

    // Her own entry says she is invisible: the busy item offers to become
    // visible.
    ASSERT_TRUE(kvtest::waitUntil([&] { return nevena.g().session.MyStatus == 7; })) << trace();
    kv::F9* lobby = nevena.client->accountView.existingLobbyWindow();
    EXPECT_TRUE(kvtest::waitUntil([&] {
        return lobby->menus().mnZauzetost()->text() == QStringLiteral("Postani vidljiv");
    })) << trace();
    // Nobody lists her and no game starts for her.
    kvtest::spinEventsFor(500);
    EXPECT_LT(kvtest::rowOf(ana.client->accountView.existingLobbyWindow()->playersGrid(), nevena.name), 0);
    EXPECT_EQ(server->tables().tableOf(nevena.name), 0);
    EXPECT_FALSE(nevena.g().session.IsAtTable);
    EXPECT_FALSE(nevena.table()->isVisible());

    // "Postani vidljiv": Ana lists her, and the partners seat her.
    kvtest::click(lobby->menuLabel(4));
    QMenu* tools = lobby->menus().menu(kv::LobbyMenu::Zevak1);
    ASSERT_TRUE(kvtest::waitUntil([&] { return tools->isVisible(); }, 3000));
    ASSERT_TRUE(kvtest::choose(tools, QStringLiteral("Postani vidljiv")));
    ASSERT_TRUE(kvtest::waitUntil([&] { return nevena.g().session.MyStatus == 3; })) << trace();
    EXPECT_TRUE(kvtest::waitUntil([&] {
        return kvtest::rowOf(ana.client->accountView.existingLobbyWindow()->playersGrid(), nevena.name) >= 0;
    })) << trace();
    EXPECT_TRUE(kvtest::waitUntil([&] { return nevena.g().session.IsAtTable && nevena.table()->isVisible(); }, 20000))
        << trace();
}

}  // namespace
