// What a member meets of the practice server's members, through real
// clients and their dialogs: a member registered before the server
// restarted is still known, and so is the self-rating he chose in his
// options; a member who types his own name and password into the
// first-start dialog is let in, and three members register from three
// clients on one computer, as the README's lobby recipe has them.
#include "ClientE2EFixture.h"
#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "app/client/ClientMenus.h"
#include "lobby/ui/LobbyMenus.h"
#include "lobby/ui/OptionsDialog.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyListModel.h"
#include "session/Settings.h"
#include "session/ui/FilteredLineEdit.h"
#include "session/ui/Form8.h"
#include "shell/ui/PictureButton.h"
#include "E2EInput.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QAbstractItemModel>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

using kvtest::click;
using kvtest::type;

class PracticeMembersE2ETest : public kvtest::ClientE2ETest {
protected:
    // The server as the run command starts it: its members kept in a file.
    void restartServer()
    {
        server.reset();
        kvtest::PracticeOptions o;
        o.port = 0;
        o.pingIntervalMs = 0;
        server = std::make_unique<kvtest::PracticeServer>(o);
        server->setLog([this](const QString& line) { log << line; });
        server->accounts().add({QStringLiteral("Pera"), QStringLiteral("tajna12"), QStringLiteral("0"), QString()});
        ASSERT_TRUE(server->accounts().keepIn(membersFile));
        ASSERT_TRUE(server->listen());
    }

    kv::Form8* loginDialog(kv::Client& c)
    {
        return kvtest::waitUntil([&] { return c.accountView.loginDialog() != nullptr; }) ? c.accountView.loginDialog()
                                                                                         : nullptr;
    }
    static QString status(kv::Form8* dialog) { return dialog->statusBox()->toPlainText(); }
    bool statusStarts(kv::Form8* dialog, const QString& text)
    {
        return kvtest::waitUntil([&] { return status(dialog).startsWith(text); });
    }

    // Registers `name` through the first-start dialog; the computer's second
    // member is confirmed once more, as the dialog asks.
    void registerThroughTheDialog(kv::Client& c, const QString& name, const QString& password)
    {
        kv::Form8* dialog = loginDialog(c);
        ASSERT_NE(dialog, nullptr) << trace();
        type(dialog->Text1(0), name);
        type(dialog->Text1(1), password);
        click(dialog->okButton());
        ASSERT_TRUE(kvtest::waitUntil([&] {
            return status(dialog).startsWith(QStringLiteral("Uspešno ste se registrovali!"))
                   || status(dialog).startsWith(QStringLiteral("Prijavili ste 2. igrača!"));
        })) << trace();
        if (status(dialog).startsWith(QStringLiteral("Prijavili ste 2. igrača!"))) {
            click(dialog->okButton());
            ASSERT_TRUE(statusStarts(dialog, QStringLiteral("Uspešno ste se registrovali!"))) << trace();
        }
        click(dialog->okButton());
        ASSERT_TRUE(kvtest::waitUntil([&] { return welcomed(c); })) << trace();
    }

    QString membersFile = scratch.file(QStringLiteral("practice-members.txt"));
};

// Whether the lobby's members list shows `name`.
bool listsMember(const kv::Client& c, const QString& name)
{
    const kv::F9* lobby = c.accountView.existingLobbyWindow();
    if (!lobby)
        return false;
    const QAbstractItemModel* model = lobby->playersGrid()->model();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data(kv::LobbyListModel::kKeyRole) == name)
            return true;
    return false;
}

void erase(QWidget* field, int keys)
{
    for (int i = 0; i < keys; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &press);
    }
}

TEST_F(PracticeMembersE2ETest, AMemberRegisteredBeforeTheServerRestartedLogsInWithTheRememberedPassword)
{
    ASSERT_NO_FATAL_FAILURE(restartServer());
    {
        auto client = startClient();
        ASSERT_NO_FATAL_FAILURE(registerThroughTheDialog(*client, QStringLiteral("Ana"), QStringLiteral("tajna34")));
        client->SaveAndQuit();
    }
    ASSERT_NO_FATAL_FAILURE(restartServer());

    auto again = startClient();
    ASSERT_TRUE(kvtest::waitUntil([&] { return welcomed(*again); })) << trace();
    EXPECT_EQ(again->accountView.loginDialog(), nullptr);
    EXPECT_EQ(again->g.session.UserName, "Ana");
    EXPECT_FALSE(lobbyText(*again).contains(QStringLiteral("Pogrešno")));
}

// " Alati ", then "Opcije...": the options dialog of the member's lobby.
kv::OptionsDialog* openOptions(kv::Client& c)
{
    kv::F9* lobby = c.accountView.existingLobbyWindow();
    kvtest::click(lobby->menuLabel(4));
    QMenu* tools = lobby->menus().menu(kv::LobbyMenu::Zevak1);
    if (!kvtest::waitUntil([&] { return tools->isVisible(); }, 3000) || !kvtest::choose(tools, QStringLiteral("Opcije...")))
        return nullptr;
    kv::OptionsDialog* dialog = nullptr;
    kvtest::waitUntil([&] { return (dialog = c.lobby().clientMenus().optionsDialog()) && dialog->isVisible(); });
    return dialog;
}

TEST_F(PracticeMembersE2ETest, TheSelfRatingChosenInTheOptionsComesBackAfterTheServerRestarted)
{
    ASSERT_NO_FATAL_FAILURE(restartServer());
    {
        auto client = startClient();
        ASSERT_NO_FATAL_FAILURE(registerThroughTheDialog(*client, QStringLiteral("Ana"), QStringLiteral("tajna34")));
        kv::OptionsDialog* options = openOptions(*client);
        ASSERT_NE(options, nullptr) << trace();
        EXPECT_TRUE(options->Ocena(0)->isChecked());  // "Želim da ostanem neocenjen"
        kvtest::clickAt(options->Ocena(3), QPointF(8, options->Ocena(3)->height() / 2.0));
        ASSERT_TRUE(options->Ocena(3)->isChecked());
        click(options->okButton());
        ASSERT_TRUE(kvtest::waitUntil([&] {
            return options->Status()->text() == QStringLiteral("Vaš izbor je zapamćen! Pritisnite 'Izlaz'");
        })) << trace();
        click(options->exitButton());
        client->SaveAndQuit();
    }
    // The members file keeps it beside the member.
    QFile file(membersFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("\t3\n"))) << membersFile.toStdString();
    ASSERT_NO_FATAL_FAILURE(restartServer());

    // His own entry brings it back, and the options show it.
    auto again = startClient();
    ASSERT_TRUE(kvtest::waitUntil([&] { return welcomed(*again); })) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return again->clubView.club().s.SelfRating == QStringLiteral("3"); })) << trace();
    kv::OptionsDialog* options = openOptions(*again);
    ASSERT_NE(options, nullptr) << trace();
    EXPECT_TRUE(options->Ocena(3)->isChecked());
    EXPECT_FALSE(options->okButton()->isEnabled());
}

TEST_F(PracticeMembersE2ETest, AMemberNewToThisComputerEntersWithHisOwnNameAndPassword)
{
    auto client = startClient();
    kv::Form8* dialog = loginDialog(*client);
    ASSERT_NE(dialog, nullptr) << trace();
    EXPECT_TRUE(status(dialog).contains(QStringLiteral("Ako ste već član Kluba, unesite Vaše Korisničko ime i Lozinku.")));

    // A mistyped password: the name is taken, as far as the club can tell.
    type(dialog->Text1(0), QStringLiteral("Pera"));
    type(dialog->Text1(1), QStringLiteral("tajna13"));
    click(dialog->okButton());
    ASSERT_TRUE(statusStarts(dialog, QStringLiteral("Korisnik sa imenom 'Pera' već postoji!"))) << trace();

    erase(dialog->Text1(1), 7);
    type(dialog->Text1(1), QStringLiteral("tajna12"));
    click(dialog->Check1());
    ASSERT_TRUE(dialog->Check1()->isChecked());
    click(dialog->okButton());
    ASSERT_TRUE(statusStarts(dialog, QStringLiteral("Vi ste već registovan korisnik! Pritisnite 'OK' za ulazak u Klub!")))
        << trace();
    EXPECT_EQ(pref("KorIme"), "Pera");
    EXPECT_EQ(pref("Lozinka"), kv::ScramblePassword(QStringLiteral("tajna12")));

    click(dialog->okButton());
    ASSERT_TRUE(kvtest::waitUntil([&] { return welcomed(*client); })) << trace();
    EXPECT_EQ(client->g.session.UserName, "Pera");
    EXPECT_EQ(server->accounts().size(), 1);  // nobody new
}

TEST_F(PracticeMembersE2ETest, ThreeMembersRegisterFromThreeClientsOnOneComputer)
{
    const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
    std::vector<std::unique_ptr<kv::Client>> clients;
    for (const QString& name : names) {
        folder = scratch.file(name);  // each client its own data folder
        clients.push_back(startClient());
        ASSERT_NO_FATAL_FAILURE(registerThroughTheDialog(*clients.back(), name, QStringLiteral("tajna12")));
        EXPECT_EQ(clients.back()->g.session.UserName, name);
        EXPECT_EQ(pref("KorIme"), name);
    }
    // Each sees the other two among the members in the lobby.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (i != j) {
                EXPECT_TRUE(kvtest::waitUntil([&] { return listsMember(*clients[i], names[j]); }))
                    << names[i].toStdString() << " misses " << names[j].toStdString();
            }
        }
    }
}

}  // namespace
