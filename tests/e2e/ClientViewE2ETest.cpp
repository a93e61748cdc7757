// What the connection shows on the real client's windows, and the session's
// answers that must count whatever window is open: the connecting status line
// with its dots, a start argument too long to log in with, a lobby line that a
// table message writes while the member is in the lobby, the lobby's place at
// the exit, a password change answered after its dialog was closed, and the
// reconnect that fails or whose login is refused.
#include "ClientE2EFixture.h"
#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "protocol/ProtocolConstants.h"
#include "session/ui/FilteredLineEdit.h"
#include "session/ui/Form8.h"
#include "session/ui/PasswordDialogWindow.h"
#include "lobby/ui/LobbyMenus.h"
#include "table/ui/Form1.h"
#include "support/TestSettings.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSet>
#include <QTcpServer>

#include <algorithm>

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
    // The login requests the server has received.
    qsizetype loginRequests() const
    {
        const QStringList& r = server->received();
        return std::count_if(r.begin(), r.end(), [](const QString& m) { return m.startsWith(QLatin1Char('~')); });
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

// A start argument is the name to log in with; one longer than the request's
// ten characters cannot be sent. The member is told, and the login dialog
// lets him go on with a name and password that fit.
TEST_F(ClientViewE2ETest, AStartArgumentLongerThanTenCharactersIsToldAndTheDialogLetsTheMemberOn)
{
    storeCredentials(QStringLiteral("Pera"), QStringLiteral("tajna12"));
    const QString message = QStringLiteral("Korisničko ime i lozinka mogu imati najviše 10 karaktera!");
    auto client = startClient(QStringLiteral("Peraperaper"));
    ASSERT_TRUE(kvtest::waitUntil([&] {
        kv::Form8* d = client->accountView.loginDialog();
        return d && d->isVisible();
    })) << trace();
    EXPECT_TRUE(tableLabels(*client).contains(message));
    kv::Form8* dialog = client->accountView.loginDialog();
    EXPECT_TRUE(dialog->statusBox()->toPlainText().startsWith(message));
    EXPECT_TRUE(dialog->statusBox()->toPlainText().contains(
        QStringLiteral("Ako ste već član Kluba, unesite Vaše Korisničko ime i Lozinku.")));
    EXPECT_EQ(dialog->Text1(0)->text(), "Pera");  // the stored name, not the argument
    EXPECT_EQ(server->loginCount(), 0);
    EXPECT_TRUE(server->received().contains(QStringLiteral("O")));
    EXPECT_TRUE(client->g.session.IsConnected);

    // A new member: registered, then in the club.
    for (int i = 0; i < 4; ++i) {  // backspaces over the name
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        QCoreApplication::sendEvent(dialog->Text1(0), &back);
    }
    ASSERT_TRUE(dialog->Text1(0)->text().isEmpty());
    type(dialog->Text1(0), QStringLiteral("Mika"));
    type(dialog->Text1(1), QStringLiteral("mikina1"));
    ASSERT_TRUE(dialog->okButton()->isEnabled());
    click(dialog->okButton());
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return dialog->statusBox()->toPlainText().startsWith(QStringLiteral("Uspešno ste se registrovali!"));
    })) << trace();
    click(dialog->okButton());
    ASSERT_TRUE(kvtest::waitUntil([&] { return welcomed(*client); })) << trace();
    EXPECT_EQ(client->g.session.UserName, "Mika");
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(ends, 0);

    // A later loss logs in again by itself, with the name given the dialog.
    const int logins = server->loginCount();
    server->closeAllConnections();
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->loginCount() == logins + 1; })) << trace();
    EXPECT_EQ(client->g.session.UserName, "Mika");
    EXPECT_FALSE(client->accountView.loginDialog() && client->accountView.loginDialog()->isVisible());
    EXPECT_TRUE(boxes.isEmpty());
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
    kvtest::TestSettings s(folder);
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

// Each way the reconnect after a lost connection can fail leaves the member
// told and the program ended, as a failed connection ends: the server closing
// during the new login, and the refusals that allow no further login, each
// with its own reason.
TEST_F(ClientViewE2ETest, EveryWayAReconnectCanFailEndsWithTheMemberTold)
{
    struct Case {
        const char* name;
        QString refuseKind;  // the server's answer to the new login; empty: it closes
        QString told;
    };
    const Case cases[] = {
        {"closed during the login", QString(), noConnection()},
        {"client too old", QStringLiteral("02"),
         QStringLiteral("Vaša verzija programa je: Kvirol, ver.59. Trenutno aktuelna verzija programa je veća od vaše.  "
                        "Pritisnite 'OK' za download instalacije nove verzije programa!")},
        {"computer taken", QStringLiteral("2"),
         QStringLiteral("Sa Vašeg računara već postoji registrovan korisnik 'Pera'. Ne možete pristupiti Serveru...")},
        {"two logins", QStringLiteral("a"), QStringLiteral("Već imate dve prijave sa vašeg računara. Ne može nova prijava!")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder = scratch.file(QStringLiteral("Kvirol%1").arg(++n));
        boxes.clear();
        ends = 0;
        server->options().refuseKind.clear();
        storeCredentials(QStringLiteral("Pera"), QStringLiteral("tajna12"));
        auto client = startClient();
        ASSERT_TRUE(kvtest::waitUntil([&] { return welcomed(*client); })) << trace();
        const int logins = server->loginCount();
        if (c.refuseKind.isEmpty()) {
            // The next login carries a check character the server cannot
            // accept: it drops the connection without an answer.
            kvtest::TestSettings(folder).WriteIniValue(QStringLiteral("Pref"), QLatin1String(kv::kKeyCheckCharAddend),
                                               QString::number(kv::kDefaultCheckCharAddend + 1));
        } else {
            server->options().refuseKind = c.refuseKind;
        }
        const qsizetype requests = loginRequests();
        server->closeAllConnections();
        ASSERT_TRUE(kvtest::waitUntil([&] { return ends == 1; })) << trace();
        EXPECT_EQ(boxes, QStringList{c.told});
        EXPECT_FALSE(client->g.session.IsConnected);
        EXPECT_EQ(server->loginCount(), logins);
        // The new login reached the server: it was its answer that failed.
        EXPECT_EQ(loginRequests(), requests + 1);
        if (c.refuseKind == QLatin1String("02")) {
            EXPECT_EQ(client->g.session.DownloadUrl, "https://www.kvirol.example/download/");
        }
        EXPECT_EQ(client->accountView.loginDialog(), nullptr);
        kvtest::spinEventsFor(50);
        EXPECT_EQ(ends, 1);
    }
}

// A password changed elsewhere, or a name the server no longer knows: after
// the reconnect the login dialog says so, as after a first login, and the
// member types the right ones and is back in the club.
TEST_F(ClientViewE2ETest, AWrongPasswordOrNameAfterAReconnectLetsTheMemberTypeThemAgain)
{
    struct Case {
        const char* name;
        QString told;
        QString typedName;  // empty: the dialog keeps the name it shows
        QString password;
    };
    const Case cases[] = {
        {"password changed", QStringLiteral("Pogrešna Lozinka! Ukucajte Vašu ispravnu lozinku!"), QString(),
         QStringLiteral("drugaaa")},
        {"name refused", QStringLiteral("Pogrešno korisničko ime! Ukucajte Vaše Korisničko ime i Lozinku!"),
         QStringLiteral("Pera"), QStringLiteral("tajna12")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder = scratch.file(QStringLiteral("Kvirol%1").arg(++n));
        boxes.clear();
        ends = 0;
        server->accounts().find(QStringLiteral("Pera"))->password = QStringLiteral("tajna12");
        storeCredentials(QStringLiteral("Pera"), QStringLiteral("tajna12"));
        auto client = startClient();
        ASSERT_TRUE(kvtest::waitUntil([&] { return welcomed(*client); })) << trace();
        const int logins = server->loginCount();
        if (c.typedName.isEmpty())
            server->accounts().find(QStringLiteral("Pera"))->password = c.password;
        else
            server->options().refuseKind = QStringLiteral("5");
        server->closeAllConnections();

        ASSERT_TRUE(kvtest::waitUntil([&] {
            kv::Form8* d = client->accountView.loginDialog();
            return d && d->isVisible() && d->statusBox()->toPlainText() == c.told;
        })) << trace();
        server->options().refuseKind.clear();
        kv::Form8* dialog = client->accountView.loginDialog();
        EXPECT_TRUE(dialog->okButton()->isEnabled());
        if (c.typedName.isEmpty()) {
            EXPECT_EQ(dialog->Text1(0)->text(), "Pera");
        } else {
            type(dialog->Text1(0), c.typedName);
        }
        type(dialog->Text1(1), c.password);
        click(dialog->okButton());
        ASSERT_TRUE(kvtest::waitUntil([&] {
            return lobbyText(*client).contains(QStringLiteral("Server: uspešno povezivanje u klub!"));
        })) << trace();
        EXPECT_EQ(server->loginCount(), logins + 1);
        EXPECT_TRUE(client->g.session.IsConnected);
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_EQ(ends, 0);

        // A later loss logs in again by itself, with the password typed.
        server->closeAllConnections();
        ASSERT_TRUE(kvtest::waitUntil([&] { return server->loginCount() == logins + 2; })) << trace();
        EXPECT_EQ(ends, 0);
        client->SaveAndQuit();
        ASSERT_TRUE(kvtest::waitUntil([&] { return server->connectionCount() == 0; })) << trace();
    }
}

}  // namespace
