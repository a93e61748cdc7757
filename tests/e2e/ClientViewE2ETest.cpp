// What the connection shows on the real client's windows, and the session's
// answers that must count whatever window is open: the connecting status line
// with its dots, a start argument too long to log in with, a lobby line that a
// table message writes while the member is in the lobby, the lobby's place at
// the exit, a password change answered after its dialog was closed, and a
// login refused after a reconnect.
#include "ClientE2EFixture.h"
#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "session/ui/FilteredLineEdit.h"
#include "session/ui/Form8.h"
#include "session/ui/PasswordDialogWindow.h"
#include "lobby/ui/LobbyMenus.h"
#include "table/ui/Form1.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSet>
#include <QTcpServer>

namespace {

using kvtest::click;
using kvtest::type;

class ClientViewE2ETest : public kvtest::ClientE2ETest {
protected:
    // The texts of the table window's visible labels.
    static QStringList tableLabels(kv::Client& c)
    {
        QStringList texts;
        if (QWidget* w = c.existingTableWindow())
            for (const QLabel* l : w->findChildren<QLabel*>())
                if (l->isVisible() && !l->text().isEmpty())
                    texts << l->text();
        return texts;
    }
    static const QString& noConnection()
    {
        static const QString text = QStringLiteral("Ne može se uspostaviti konekcija sa Serverom. Pokušajte kasnije...");
        return text;
    }
};

TEST_F(ClientViewE2ETest, WhileConnectingTheTableShowsTheStatusLineAndCountingDots)
{
    QTcpServer closed;  // a port where nothing listens
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    port = closed.serverPort();
    closed.close();
    auto client = startClient();
    EXPECT_TRUE(tableLabels(*client).contains(QStringLiteral("Povezivanje na Server")));
    QSet<QString> dots;
    ASSERT_TRUE(kvtest::waitUntil([&] {
        for (const QString& t : tableLabels(*client))
            if (!t.isEmpty() && t.count(QLatin1Char('.')) == t.size())
                dots.insert(t);
        return dots.size() >= 3;
    }));
    EXPECT_TRUE(boxes.isEmpty());
    // The attempt runs out: the member is told and the program ends.
    ASSERT_TRUE(kvtest::waitUntil([&] { return ends == 1; }, 8000));
    EXPECT_EQ(boxes, QStringList{noConnection()});
    EXPECT_FALSE(tableLabels(*client).contains(QStringLiteral("Povezivanje na Server")));
}

TEST_F(ClientViewE2ETest, AStartArgumentLongerThanTenCharactersIsToldAndNothingIsSent)
{
    storeCredentials(QStringLiteral("Pera"), QStringLiteral("tajna12"));
    const QString message = QStringLiteral("Korisničko ime i lozinka mogu imati najviše 10 karaktera!");
    auto client = startClient(QStringLiteral("Peraperaper"));
    ASSERT_TRUE(kvtest::waitUntil([&] { return tableLabels(*client).contains(message); })) << trace();
    // No retry follows: the login dialog says so too, and only lets the
    // member leave.
    kv::Form8* dialog = client->accountView.loginDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->statusBox()->toPlainText(), message);
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    EXPECT_TRUE(dialog->exitButton()->isEnabled());
    EXPECT_EQ(server->loginCount(), 0);
    EXPECT_FALSE(client->g.session.IsConnected);
    EXPECT_TRUE(boxes.isEmpty());
    click(dialog->exitButton());
    EXPECT_TRUE(client->existingTableWindow()->isEnabled());
    EXPECT_EQ(ends, 0);
}

TEST_F(ClientViewE2ETest, APauseTimeoutSeenFromTheLobbyWritesItsLineThereAndDoesNotLeaveAgain)
{
    storeCredentials(QStringLiteral("Pera"), QStringLiteral("tajna12"));
    auto client = startClient();
    ASSERT_TRUE(kvtest::waitUntil([&] { return welcomed(*client); })) << trace();
    EXPECT_FALSE(client->tableEngine().view().IsTableWindowInView());
    // Still seated at an interrupted game, as a member is who went back to
    // the lobby while the table waits.
    client->g.session.IsAtTable = true;
    client->tableEngine().Igrac1[2].Caption = QStringLiteral("Boško");
    server->sendTo(QStringLiteral("Pera"), kv::Chr(223) + QStringLiteral("K2"));
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return lobbyText(*client).contains(QStringLiteral("Server: Boško je pauzirao duže od 3 minuta"));
    }, 8000)) << trace();
    kvtest::spinEventsFor(200);
    // Already in the lobby: no second leave of the table.
    EXPECT_FALSE(server->received().contains(QStringLiteral("A"))) << trace();
}

TEST_F(ClientViewE2ETest, ClosingTheLobbyStoresItsRealPlace)
{
    storeCredentials(QStringLiteral("Pera"), QStringLiteral("tajna12"));
    auto client = startClient();
    ASSERT_TRUE(kvtest::waitUntil([&] { return welcomed(*client); })) << trace();
    kv::F9* lobby = client->accountView.existingLobbyWindow();
    lobby->move(200, 150);
    ASSERT_EQ(lobby->pos(), QPoint(200, 150));
    // The lobby's close button is the orderly exit.
    click(lobby->closeButton());
    EXPECT_EQ(ends, 1);
    kv::Settings s(folder);
    EXPECT_EQ(s.ReadIniValue(QStringLiteral("PrefC"), QStringLiteral("Top2")), "2250");
    EXPECT_EQ(s.ReadIniValue(QStringLiteral("PrefC"), QStringLiteral("Left2")), "3000");
}

TEST_F(ClientViewE2ETest, APasswordChangeAnsweredAfterItsDialogClosedIsStored)
{
    storeCredentials(QStringLiteral("Pera"), QStringLiteral("tajna12"));
    auto client = startClient();
    ASSERT_TRUE(kvtest::waitUntil([&] { return welcomed(*client); })) << trace();
    kv::F9* lobby = client->accountView.existingLobbyWindow();
    ASSERT_TRUE(lobby->menus().PromenaSifre()->isEnabled());
    lobby->menus().PromenaSifre()->trigger();
    kv::PasswordDialogWindow* form10 = client->accountView.passwordDialog(kv::PasswordDialogKind::Form10);
    ASSERT_NE(form10, nullptr);
    type(form10->Text1(0), QStringLiteral("tajna12"));
    type(form10->Text1(1), QStringLiteral("novaaa1"));
    click(form10->okButton());
    click(form10->exitButton());  // gone before the answer arrives
    EXPECT_EQ(client->accountView.passwordDialog(kv::PasswordDialogKind::Form10), nullptr);
    ASSERT_TRUE(kvtest::waitUntil([&] { return pref("Lozinka") == kv::ScramblePassword(QStringLiteral("novaaa1")); }))
        << trace();
    EXPECT_EQ(client->g.session.UserPassword, "novaaa1");
    EXPECT_EQ(server->accounts().find(QStringLiteral("Pera"))->password, "novaaa1");
}

TEST_F(ClientViewE2ETest, ALoginRefusedAfterAReconnectEndsAsAFailedConnection)
{
    storeCredentials(QStringLiteral("Pera"), QStringLiteral("tajna12"));
    auto client = startClient();
    ASSERT_TRUE(kvtest::waitUntil([&] { return welcomed(*client); })) << trace();
    // The password changed elsewhere; the server drops the connection.
    server->accounts().find(QStringLiteral("Pera"))->password = QStringLiteral("drugaaa");
    server->closeAllConnections();
    ASSERT_TRUE(kvtest::waitUntil([&] { return ends == 1; })) << trace();
    EXPECT_EQ(boxes, QStringList{noConnection()});
    EXPECT_FALSE(client->g.session.IsConnected);
    EXPECT_EQ(client->accountView.loginDialog(), nullptr);
    EXPECT_EQ(server->loginCount(), 1);
}

}  // namespace
