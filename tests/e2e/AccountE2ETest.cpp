// End to end through the dialogs: a new user registers against the practice
// server, is welcomed into the lobby, quits and on the next start is logged
// in with the remembered password; a wrong password is refused and the
// dialog says so; notices and password changes reach the client.
#include "ClientE2EFixture.h"
#include "app/client/Client.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyMenus.h"
#include "platform/Text.h"
#include "platform/TrayIcon.h"
#include "platform/UrlOpener.h"
#include "practice-server/lib/PracticeProtocol.h"
#include "practice-server/lib/PracticeServer.h"
#include "protocol/Codecs.h"
#include "session/Settings.h"
#include "session/ui/FilteredLineEdit.h"
#include "session/ui/Form2.h"
#include "session/ui/Form8.h"
#include "session/ui/PasswordDialogWindow.h"
#include "shell/ui/PictureButton.h"
#include "E2EInput.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"
#include "support/TestSettings.h"

#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <optional>

namespace {

using kvtest::click;
using kvtest::PracticeOptions;
using kvtest::PracticeServer;
using kvtest::type;

// Adds a start with a refused stored password to the shared end-to-end client fixture.
class AccountE2ETest : public kvtest::ClientE2ETest {
protected:
    // Pera remembered with a password the server refuses: the client starts
    // and the server asks for its login dialog, which is returned.
    kv::Form8* startWithAWrongStoredPassword(std::unique_ptr<kv::Client>& client)
    {
        // Creates the settings folder before writing the stored name and password into it.
        QDir().mkpath(folder);
        kvtest::TestSettings s(folder);
        s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("KorIme"), QStringLiteral("Pera"));
        // The password is stored scrambled, the same form the registration test expects the client
        // to write.
        s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("Lozinka"), kv::ScramblePassword(QStringLiteral("krivaaa")));
        client = startClient();
        // Uses EXPECT rather than ASSERT because a fatal assertion can only return from a void
        // function. Callers check the returned pointer instead.
        EXPECT_TRUE(kvtest::waitUntil([&] { return client->accountView.loginDialog() != nullptr; })) << trace();
        return client->accountView.loginDialog();
    }
};

TEST_F(AccountE2ETest, RegisterThroughTheDialogQuitAndComeBackWithTheRememberedPassword)
{
    {
        // The first client lives only inside this block, so it is destroyed before the server's
        // connections are counted and a second client starts.
        auto client = startClient();
        ASSERT_TRUE(kvtest::waitUntil([&] { return client->accountView.loginDialog() != nullptr; })) << trace();
        kv::Form8* dialog = client->accountView.loginDialog();
        EXPECT_TRUE(dialog->isVisible());
        // The password field hides its text.
        EXPECT_EQ(dialog->Text1(1)->echoMode(), QLineEdit::Password);

        type(dialog->Text1(0), QStringLiteral("1Ana"));  // the digit is dropped
        type(dialog->Text1(1), QStringLiteral("tajna@12"));  // so is "@"
        EXPECT_EQ(dialog->Text1(0)->text(), "Ana");
        EXPECT_EQ(dialog->Text1(1)->text(), "tajna12");
        ASSERT_TRUE(dialog->okButton()->isEnabled());
        click(dialog->okButton());
        // The sending message appears right after the click, before any answer arrives.
        EXPECT_EQ(dialog->statusBox()->toPlainText(), "Slanje podataka Serveru...");

        ASSERT_TRUE(kvtest::waitUntil([&] {
            return dialog->statusBox()->toPlainText().startsWith(QStringLiteral("Uspešno ste se registrovali!"));
        })) << trace();
        // Once registration succeeds, the remember box is ticked and the name field is locked. A
        // second OK then logs in.
        EXPECT_TRUE(dialog->Check1()->isChecked());
        EXPECT_TRUE(dialog->Text1(0)->isReadOnly());
        click(dialog->okButton());

        ASSERT_TRUE(kvtest::waitUntil([&] { return welcomed(*client); })) << trace();
        EXPECT_TRUE(client->accountView.existingLobbyWindow()->isVisible());
        // The table window exists, but it stays hidden while the lobby is shown.
        EXPECT_FALSE(client->existingTableWindow()->isVisible());
        EXPECT_EQ(client->g.session.UserName, "Ana");
        EXPECT_TRUE(client->F9().Timer1Enabled);
        EXPECT_EQ(pref("KorIme"), "Ana");
        // Pref.ini holds the scrambled password, and the plain text appears nowhere in it.
        EXPECT_EQ(pref("Lozinka"), kv::ScramblePassword(QStringLiteral("tajna12")));
        EXPECT_FALSE(pref("Lozinka").contains(QStringLiteral("tajna")));
        // The remembered password sits in a file of the user's alone.
        EXPECT_EQ(QFile::permissions(folder + QStringLiteral("/Pref.ini")) & 0x0077, 0);
        EXPECT_EQ(QFile::permissions(folder) & 0x0077, 0);

        // The club menu " Alati " offers what a remembered password allows:
        // to forget it and to change it.
        kv::F9* lobby = client->accountView.existingLobbyWindow();
        // Label 4 must be the tools label before it is clicked.
        QLabel* tools = lobby->menuLabel(4);
        ASSERT_EQ(tools->text(), QStringLiteral(" Alati "));
        click(tools);
        QMenu* menu = lobby->menus().menu(kv::LobbyMenu::Zevak1);
        // The test waits until the menu is shown before reading its items.
        ASSERT_TRUE(kvtest::waitUntil([&] { return menu->isVisible(); }));
        EXPECT_EQ(lobby->menus().BrisiSifru()->text(), QStringLiteral("Obriši lozinku..."));
        EXPECT_TRUE(lobby->menus().BrisiSifru()->isEnabled());
        EXPECT_TRUE(lobby->menus().PromenaSifre()->isEnabled());
        menu->close();

        // Saving and quitting calls the end callback exactly once, which the fixture counts in
        // ends.
        client->SaveAndQuit();
        EXPECT_EQ(ends, 1);
    }
    // The second start must not begin until the server has dropped the first client's connection.
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->connectionCount() == 0; })) << trace();

    auto again = startClient();
    ASSERT_TRUE(kvtest::waitUntil([&] { return welcomed(*again); })) << trace();
    // The remembered name and password log in with no dialog.
    EXPECT_EQ(again->accountView.loginDialog(), nullptr);  // no dialog this time
    EXPECT_EQ(again->g.session.UserName, "Ana");
    EXPECT_EQ(again->g.session.UserPassword, "tajna12");
    // There are two logins, one for each start.
    EXPECT_EQ(server->loginCount(), 2);
}

TEST_F(AccountE2ETest, AWrongPasswordIsRefusedAndTheDialogLogsInWithTheRightOne)
{
    std::unique_ptr<kv::Client> client;
    kv::Form8* dialog = startWithAWrongStoredPassword(client);
    ASSERT_NE(dialog, nullptr);
    // The refusal is reported without repeating the stored password, and the stored name is filled
    // in.
    EXPECT_EQ(dialog->statusBox()->toPlainText(), "Pogrešna Lozinka! Ukucajte Vašu ispravnu lozinku!");
    EXPECT_FALSE(dialog->statusBox()->toPlainText().contains(QStringLiteral("krivaaa")));
    EXPECT_EQ(dialog->Text1(0)->text(), "Pera");

    type(dialog->Text1(1), QStringLiteral("tajna12"));
    click(dialog->okButton());  // "Po": a login from the dialog, nothing remembered
    ASSERT_TRUE(kvtest::waitUntil([&] { return welcomed(*client); })) << trace();
    EXPECT_EQ(client->g.session.UserPassword, "tajna12");
    // The refused password is no longer in Pref.ini, while the session keeps the one just typed.
    EXPECT_EQ(pref("Lozinka"), "");

    // The server closes; the reconnection logs in with the password typed.
    server->closeAllConnections();
    // Waits for both the second login and AwaitingReconnect being cleared before checking the
    // lobby message.
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->loginCount() == 2 && !client->g.session.AwaitingReconnect; }))
        << trace();
    EXPECT_TRUE(lobbyText(*client).contains(QStringLiteral("Server: uspešno povezivanje u klub!")));
}

TEST_F(AccountE2ETest, NoticesWelcomeVariantsAndAPasswordChange)
{
    // The right password is stored, so the client logs in without a dialog.
    QDir().mkpath(folder);
    kvtest::TestSettings s(folder);
    s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("KorIme"), QStringLiteral("Pera"));
    s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("Lozinka"), kv::ScramblePassword(QStringLiteral("tajna12")));
    auto client = startClient();
    ASSERT_TRUE(kvtest::waitUntil([&] { return welcomed(*client); })) << trace();

    // Kind 0 goes to everyone. Kind 1 with a name goes only to that member, and the two are shown
    // with different prefixes.
    server->sendServerNotice(QStringLiteral("0"), QStringLiteral("Restart u ponoć."));
    server->sendServerNotice(QStringLiteral("1"), QStringLiteral("Samo za Peru."), QStringLiteral("Pera"));
    // The test waits for the later notice and then checks for both.
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobbyText(*client).contains(QStringLiteral("Samo za Peru.")); }))
        << trace();
    EXPECT_TRUE(lobbyText(*client).contains(QStringLiteral("Server za sve: Restart u ponoć.")));
    EXPECT_TRUE(lobbyText(*client).contains(QStringLiteral("Server za Vas: Samo za Peru.")));
    // Neither notice raises a tray balloon.
    EXPECT_TRUE(balloons.isEmpty());  // the lobby is shown normally

    // The limited welcome keeps its menu-bar label 3 and forbids reconnecting.
    kv::practice::WelcomeParts limited;
    limited.text = QStringLiteral("Ograničen pristup.");
    // Only the text of the welcome is set, and it is sent to Pera alone with the first argument
    // "e".
    server->sendTo(QStringLiteral("Pera"), kv::practice::WelcomeMessage(QStringLiteral("e"), limited));
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobbyText(*client).contains(QStringLiteral("Ograničen pristup.")); }));
    kv::F9* lobby = client->accountView.existingLobbyWindow();
    // Of the five menu-bar labels, only label 3 stays enabled.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lobby->menuLabel(i)->isEnabled(), i == 3) << i;
    EXPECT_TRUE(client->server.state.NoReconnect);
    // MyStatus 4 is the status in which the chat input test shows Enter neither sending nor
    // clearing.
    EXPECT_EQ(client->g.session.MyStatus, 4);

    // Change the password: Form10 from the lobby's menu.
    client->account().passwords.PromenaSifre_Click();
    kv::PasswordDialogWindow* form10 = client->accountView.passwordDialog(kv::PasswordDialogKind::Form10);
    ASSERT_NE(form10, nullptr);
    // Field 0 takes the current password and hides it; field 1 takes the new one.
    EXPECT_EQ(form10->Text1(0)->echoMode(), QLineEdit::Password);
    type(form10->Text1(0), QStringLiteral("tajna12"));
    type(form10->Text1(1), QStringLiteral("novaaa1"));
    click(form10->okButton());
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return form10->statusBox()->toPlainText().startsWith(QStringLiteral("Uspešna promena lozinke!"));
    })) << trace();
    // The new password reaches Pref.ini, the session and the server's account record.
    EXPECT_EQ(pref("Lozinka"), kv::ScramblePassword(QStringLiteral("novaaa1")));
    EXPECT_EQ(client->g.session.UserPassword, "novaaa1");
    EXPECT_EQ(server->accounts().find(QStringLiteral("Pera"))->password, "novaaa1");
}

// A member whose disk is full: the login that remembers his new password,
// and then forgetting and remembering it from the club menu. The lobby says
// once that the settings are not kept, and again after a write that
// succeeded; the password dialog answers every time.
TEST_F(AccountE2ETest, SettingsThatCouldNotBeWrittenAreToldInTheLobbyAndThePasswordDialog)
{
    std::unique_ptr<kv::Client> client;
    kv::Form8* dialog = startWithAWrongStoredPassword(client);
    ASSERT_NE(dialog, nullptr);
    type(dialog->Text1(1), QStringLiteral("tajna12"));
    // Clicks the remember box only if it is not already ticked, so the click cannot untick it.
    if (!dialog->Check1()->isChecked())
        click(dialog->Check1());
    ASSERT_TRUE(dialog->Check1()->isChecked());
    {
        // The full disk lasts only for the OK click, so the login's write of the password fails.
        kvtest::FullDisk disk;
        ASSERT_TRUE(disk.full());
        click(dialog->okButton());
    }
    ASSERT_TRUE(kvtest::waitUntil([&] { return welcomed(*client); })) << trace();
    const QString notice = kv::SettingsNotSavedText();
    // The not-saved notice appears once in the lobby.
    EXPECT_EQ(lobbyText(*client).count(notice), 1);
    // The next start would find the old password; this run keeps the new one.
    EXPECT_EQ(pref("Lozinka"), kv::ScramblePassword(QStringLiteral("krivaaa")));
    // Reading back through the client's settings returns the new scrambled value, even though the
    // file still holds the old one.
    EXPECT_EQ(client->settings().ReadIniValue(kv::keys::Lozinka), kv::ScramblePassword(QStringLiteral("tajna12")));

    kv::F9* lobby = client->accountView.existingLobbyWindow();
    // Edits field 0 so that OK is enabled again, then clicks OK with or without a full disk. The
    // optional ends the full disk when the lambda returns.
    const auto passwordOk = [&](kv::PasswordDialogWindow* form16, bool fullDisk) {
        // An edit of the field gives OK back after an answer.
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        // Backspace then "2" turns "tajna12" into "tajna1" and back into "tajna12", so the
        // password is unchanged.
        QCoreApplication::sendEvent(form16->Text1(0), &backspace);
        type(form16->Text1(0), QStringLiteral("2"));
        ASSERT_TRUE(form16->okButton()->isEnabled());
        std::optional<kvtest::FullDisk> disk;
        if (fullDisk) {
            disk.emplace();
            ASSERT_TRUE(disk->full());
        }
        click(form16->okButton());
    };
    // Every answer of this dialog ends with this text.
    const QString back = QStringLiteral(" Pritisnite 'Izlaz' za povratak u Klub...");

    // While a password is remembered, the item reads as forgetting it; once it is forgotten, the
    // same item reads as remembering it.
    ASSERT_EQ(lobby->menus().BrisiSifru()->text(), QStringLiteral("Obriši lozinku..."));
    lobby->menus().BrisiSifru()->trigger();
    kv::PasswordDialogWindow* form16 = client->accountView.passwordDialog(kv::PasswordDialogKind::Form16);
    ASSERT_NE(form16, nullptr);
    type(form16->Text1(0), QStringLiteral("tajna12"));
    passwordOk(form16, true);
    // With the disk full the password is not deleted, and the dialog says Pref.ini cannot be
    // written.
    EXPECT_EQ(form16->statusBox()->toPlainText(),
              QStringLiteral("Lozinka nije obrisana i ostaje zapamćena na ovom računaru: datoteka Pref.ini ne može da "
                             "se upiše!")
                  + back);
    EXPECT_EQ(lobbyText(*client).count(notice), 1);  // told once already

    // On a writable disk the same request succeeds and clears the stored password.
    passwordOk(form16, false);
    EXPECT_EQ(form16->statusBox()->toPlainText(), QStringLiteral("Lozinka je obrisana!") + back);
    EXPECT_EQ(pref("Lozinka"), "");
    click(form16->exitButton());

    ASSERT_EQ(lobby->menus().BrisiSifru()->text(), QStringLiteral("Zapamti lozinku..."));
    lobby->menus().BrisiSifru()->trigger();
    // The dialog is looked up again after the exit button was clicked.
    form16 = client->accountView.passwordDialog(kv::PasswordDialogKind::Form16);
    ASSERT_NE(form16, nullptr);
    type(form16->Text1(0), QStringLiteral("tajna12"));
    passwordOk(form16, true);
    EXPECT_EQ(form16->statusBox()->toPlainText(),
              QStringLiteral("Lozinka nije zapamćena: datoteka Pref.ini ne može da se upiše!") + back);
    EXPECT_EQ(lobbyText(*client).count(notice), 2);  // a write succeeded in between
    EXPECT_EQ(pref("Lozinka"), "");
}

}  // namespace

namespace {

TEST_F(AccountE2ETest, AStoredNameWithoutPasswordAsksForItAndThenLogsIn)
{
    // Only the name is stored, with no password.
    QDir().mkpath(folder);
    kvtest::TestSettings(folder).WriteIniValue(QStringLiteral("Pref"), QStringLiteral("KorIme"), QStringLiteral("Pera"));
    auto client = startClient();
    // The prompt is there right after the start with no wait, shows the stored name, and leaves
    // the table window disabled.
    kv::PasswordDialogWindow* prompt = client->accountView.passwordDialog(kv::PasswordDialogKind::Form19);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->Label5()->text(), "Pera");
    EXPECT_FALSE(client->existingTableWindow()->isEnabled());
    // Runs events for 200 ms to show that no connection is made while the prompt is waiting.
    kvtest::spinEventsFor(200);
    EXPECT_EQ(server->connectionCount(), 0);  // nothing before the password

    type(prompt->Text1(0), QStringLiteral("tajna12"));
    click(prompt->okButton());
    ASSERT_TRUE(kvtest::waitUntil([&] { return welcomed(*client); })) << trace();
    EXPECT_EQ(client->accountView.passwordDialog(kv::PasswordDialogKind::Form19), nullptr);
    EXPECT_EQ(pref("Lozinka"), "");  // the prompt stores nothing
}

TEST_F(AccountE2ETest, TooOldClientIsSentToTheDownloadPageAndEnds)
{
    // Replaces the fixture's server with one that answers registration with "2".
    PracticeOptions o;
    o.port = 0;
    o.pingIntervalMs = 0;
    o.registrationAnswer = QStringLiteral("2");
    server = std::make_unique<PracticeServer>(o);
    // The empty callback discards the server's log.
    server->setLog([](const QString&) {});
    ASSERT_TRUE(server->listen());
    auto client = startClient();
    ASSERT_TRUE(kvtest::waitUntil([&] { return client->accountView.loginDialog() != nullptr; }));
    kv::Form8* dialog = client->accountView.loginDialog();
    type(dialog->Text1(0), QStringLiteral("Ana"));
    type(dialog->Text1(1), QStringLiteral("tajna12"));
    click(dialog->okButton());
    // Waits for the answer about the client's version in the status box.
    ASSERT_TRUE(kvtest::waitUntil([&] { return dialog->statusBox()->toPlainText().startsWith(QStringLiteral("Vaša verzija")); }));
    // The second OK stores the download address and ends the client once.
    click(dialog->okButton());
    EXPECT_EQ(client->g.session.DownloadUrl, "https://www.kvirol.example/download/");
    EXPECT_EQ(ends, 1);
}

}  // namespace
