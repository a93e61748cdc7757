#pragma once
// A new member who ticks "nevidljiv" on the start window, presses its OK and
// registers through the login dialog, as a member would; shared by the
// end-to-end tests of invisible members.
#include "TableE2E.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyMenus.h"

#include <QCheckBox>
#include <QMenu>

namespace kvtest::e2e {

class InvisibleMemberE2E : public TableE2EBase {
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

    // " Alati " of the lobby's menu bar, then "Postani vidljiv"; true once the
    // member's own entry says he is visible.
    bool becomeVisible(Member& m)
    {
        kv::F9* lobby = m.client->accountView.existingLobbyWindow();
        kvtest::click(lobby->menuLabel(4));
        QMenu* tools = lobby->menus().menu(kv::LobbyMenu::Zevak1);
        return kvtest::waitUntil([&] { return tools->isVisible(); }, 3000)
               && kvtest::choose(tools, QStringLiteral("Postani vidljiv"))
               && kvtest::waitUntil([&] { return m.g().session.MyStatus == 3; });
    }
};

}  // namespace kvtest::e2e
