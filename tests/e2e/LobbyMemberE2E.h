#pragma once
// Members who enter the club through the start window, with "nevidljiv"
// ticked or not, by registering in the login dialog or with remembered
// credentials, and then act in their lobby as a member would: " Alati " of
// the menu bar, and the gifts of credits from the players list's menu.
// Shared by the end-to-end tests of the lobby's member controls.
#include "TableE2E.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyListPopups.h"
#include "lobby/ui/LobbyMenus.h"
#include "protocol/Codecs.h"
#include "session/ui/Form2.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>

namespace kvtest::e2e {

class LobbyMemberE2E : public TableE2EBase {
protected:
    // A client on an empty data folder whose member ticks "nevidljiv" and
    // presses the start window's OK, then registers `name` in the login
    // dialog and presses its OK again after the answer.
    void registerInvisibly(Member& m, const QString& name, std::uint64_t seed)
    {
        m.name = name;
        kv::ClientOptions o = clientOptions(m, seed);
        o.pauseScale = 0;
        makeClient(m, std::move(o), seed);
        ASSERT_NO_FATAL_FAILURE(pressStartOk(m, /*invisible=*/true));
        ASSERT_NO_FATAL_FAILURE(registerInLoginDialog(m));
    }

    // A member with remembered credentials who ticks "nevidljiv" on the
    // start window and presses its OK; he ends in the lobby. Without a
    // `notificationArea` his desktop has no tray.
    void startInvisibly(Member& m, const QString& name, std::uint64_t seed, bool notificationArea = true)
    {
        startWithSavedLogin(m, name, seed, /*invisible=*/true, notificationArea);
    }

    // A member with remembered credentials who presses the start window's
    // OK, "nevidljiv" ticked or not; he ends in the lobby, his own entry in.
    void startWithSavedLogin(Member& m, const QString& name, std::uint64_t seed, bool invisible,
                             bool notificationArea = true)
    {
        m.name = name;
        server->accounts().add({m.name, kPassword, QStringLiteral("0"), QString()});
        kv::ClientOptions o = clientOptions(m, seed, notificationArea);
        kvtest::TestSettings settings(o.dataFolder);
        settings.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("KorIme"), m.name);
        settings.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("Lozinka"), kv::ScramblePassword(kPassword));
        o.messageBoxes = std::make_unique<kvtest::MessageBoxRecorder>();
        o.pauseScale = 0;
        makeClient(m, std::move(o), seed);
        ASSERT_NO_FATAL_FAILURE(pressStartOk(m, invisible));
        ASSERT_TRUE(kvtest::waitUntil([&] { return m.lobbyText().contains(QStringLiteral("Dobrodošli")); })) << trace();
        ASSERT_TRUE(kvtest::waitUntil([&] { return m.g().session.MyStatus == (invisible ? 7 : 3); })) << trace();
    }

    // The member's start window: "nevidljiv" ticked with the mouse when
    // `invisible`, then its OK pressed.
    static void pressStartOk(Member& m, bool invisible)
    {
        kv::Form2* start = m.client->showStartWindow(QString());
        auto* invisibleBox = start->findChild<QCheckBox*>();
        ASSERT_NE(invisibleBox, nullptr);
        ASSERT_EQ(invisibleBox->text(), QStringLiteral("nevidljiv"));
        if (invisible)
            kvtest::clickAt(invisibleBox, QPointF(8, invisibleBox->height() / 2.0));
        ASSERT_EQ(invisibleBox->isChecked(), invisible);
        kv::PictureButton* ok = nullptr;
        for (auto* b : start->findChildren<kv::PictureButton*>())
            if (b->caption()->text() == QStringLiteral("OK"))
                ok = b;
        ASSERT_NE(ok, nullptr);
        kvtest::click(ok);
    }

    // " Alati " of the lobby's menu bar, then the item `caption`.
    static bool chooseTool(const Member& m, const QString& caption)
    {
        kv::F9* lobby = lobbyOf(m);
        kvtest::click(lobby->menuLabel(4));
        QMenu* tools = lobby->menus().menu(kv::LobbyMenu::Zevak1);
        return kvtest::waitUntil([&] { return tools->isVisible(); }, 3000) && kvtest::choose(tools, caption);
    }

    // " Alati ", then "Postani vidljiv"; true once the member's own entry
    // says he is visible.
    static bool becomeVisible(const Member& m)
    {
        return chooseTool(m, QStringLiteral("Postani vidljiv"))
               && kvtest::waitUntil([&] { return m.g().session.MyStatus == 3; });
    }

    // A gift of `amount` credits from the member menu on `to`'s row, once
    // the giver's players list shows it: "Pokloni kredite", the amount, and
    // "Da" on the lobby's panel.
    void giveCredits(Member& from, const QString& to, int amount)
    {
        kv::F9* lobby = lobbyOf(from);
        QTableView* list = lobby->playersGrid();
        ASSERT_TRUE(kvtest::waitUntil([&] { return kvtest::rowOf(list, to) >= 0; })) << trace();
        kvtest::rightClickRow(list, kvtest::rowOf(list, to));
        QAction* gifts = lobby->listPopups().action(from.client->menus.frmMenu.mnPokloniKredite);
        ASSERT_NE(gifts, nullptr);
        ASSERT_TRUE(gifts->isEnabled()) << "the gifts are not on offer";
        QMenu* popup = lobby->listPopups().menu(kv::LobbyPopup::Grid1_On);
        ASSERT_TRUE(popup && popup->isVisible());
        kvtest::clickAt(popup, popup->actionGeometry(gifts).center());
        ASSERT_TRUE(kvtest::waitUntil([&] { return gifts->menu()->isVisible(); }, 3000));
        ASSERT_TRUE(kvtest::choose(gifts->menu(), QString::number(amount)));
        popup->hide();
        ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->yesNoPanel()->isVisible(); })) << trace();
        EXPECT_EQ(lobby->questionKey()->text(), QStringLiteral("Poklanjate:"));
        kvtest::click(lobby->yesButton());
    }
};

}  // namespace kvtest::e2e
