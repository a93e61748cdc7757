// Not checks: draws the window states a member meets while signing in, one
// picture each, into the folder named by KV_SCREENSHOT_DIR (the whole screen
// under a real X server, so that placement shows too).
// scripts/screenshots.sh runs it under Xvfb.
#include "app/client/Client.h"
#include "lobby/ui/F9.h"
#include "protocol/Codecs.h"
#include "session/Settings.h"
#include "platform/Text.h"
#include "session/ui/FilteredLineEdit.h"
#include "session/ui/Form2.h"
#include "session/ui/Form8.h"
#include "session/ui/PasswordDialogWindow.h"
#include "shell/ui/TitleButton.h"
#include "support/ClientFakes.h"
#include "support/TestSupport.h"
#include "table/ui/Form1.h"
#include "support/TestSettings.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QDir>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace kv;

namespace {

void shoot(QWidget* window, const QString& name)
{
    kvtest::spinEventsFor(400);
    const QString path = qEnvironmentVariable("KV_SCREENSHOT_DIR") + QLatin1Char('/') + name;
    QPixmap shot;
    if (QGuiApplication::platformName() == QLatin1String("xcb") && QGuiApplication::primaryScreen())
        shot = QGuiApplication::primaryScreen()->grabWindow(0);
    else
        shot = window->grab();
    ASSERT_TRUE(shot.save(path)) << path.toStdString();
}

void hover(QWidget* w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

}  // namespace

TEST(Screenshots, SigningIn)
{
    if (qEnvironmentVariable("KV_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "set KV_SCREENSHOT_DIR to a folder";
    kvtest::ScratchDir home;
    ClientOptions o;
    o.dataFolder = home.file("Kvirol");
    o.programFolder = kvtest::assetsDir();
    o.endProgram = [] {};
    // The table connects to no server, and its connect loop waits.
    o.socket = std::make_unique<kvtest::OfflineSocket>();
    Client client(std::move(o));
    client.server.connection().setManualTimers(true);

    // The start window of a first run: "Klub" chosen, "Pregled partija"
    // not offered without saved games, the welcome line running.
    Form2* start = client.showStartWindow(QString());
    shoot(start, QStringLiteral("start-window.png"));
    start->hide();

    auto* table = qobject_cast<Form1*>(client.tableWindow());
    ASSERT_NE(table, nullptr);

    // The table on a first start: centred, connecting, the chat on the sheet.
    client.sessionView.SetStatusCaption(QStringLiteral("Povezivanje na Server"));
    client.sessionView.SetConnectDots(true, QStringLiteral("..."));
    client.sessionView.AddTableChatLine(QStringLiteral("Prekinuta je veza sa Serverom, povezivanje u toku..."), false);
    client.sessionView.AddTableChatLine(QStringLiteral("Server: uspešno povezivanje u klub!"), true);
    hover(table->closeButton());
    shoot(table, QStringLiteral("table-connecting.png"));
    table->closeButton()->resetHover();

    // The login dialog over the disabled table.
    client.sessionView.SetTableWindowEnabled(false);
    Form8* login = client.accountView.showLoginDialog();
    login->Text1(0)->setText(QStringLiteral("Ana"));
    shoot(login, QStringLiteral("login-dialog.png"));
    // Registered: the name and the password are settled, their fields
    // locked; OK takes the member into the club.
    login->Text1(1)->setText(QStringLiteral("tajna12"));
    client.server.dispatcher().DispatchServerMessages(QStringLiteral("01") + MsgEnd());
    shoot(login, QStringLiteral("login-dialog-registered.png"));
    client.accountView.UnloadLoginDialog();

    // The password prompt of a stored name.
    client.g.session.UserName = QStringLiteral("Pera");
    client.account().passwords.ShowPasswordPrompt();
    shoot(client.accountView.passwordDialog(PasswordDialogKind::Form19), QStringLiteral("password-prompt.png"));
    client.accountView.UnloadPasswordDialog(PasswordDialogKind::Form19);
    client.sessionView.SetTableWindowEnabled(true);

    // The password change, from the lobby.
    client.serverHandlers.Form1uF9();
    client.account().passwords.PromenaSifre_Click();
    PasswordDialogWindow* change = client.accountView.passwordDialog(PasswordDialogKind::Form10);
    ASSERT_NE(change, nullptr);
    change->Text1(0)->setText(QStringLiteral("tajna12"));
    shoot(change, QStringLiteral("password-change.png"));
}

TEST(Screenshots, AStartArgumentTooLongToLogInWith)
{
    if (qEnvironmentVariable("KV_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "set KV_SCREENSHOT_DIR to a folder";
    // Takes the connection and answers the client's first contact, as the
    // club's server does, with the login dialog's request.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        QTcpSocket* s = server.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
            if (s->readAll().startsWith('O'))
                s->write("R\xff");
        });
    });
    kvtest::ScratchDir home;
    const QString folder = home.file("Kvirol");
    QDir().mkpath(folder);
    kvtest::TestSettings(folder).WriteIniValue(QStringLiteral("Pref"), QStringLiteral("KorIme"), QStringLiteral("Pera"));
    kvtest::TestSettings(folder).WriteIniValue(QStringLiteral("Pref"), QStringLiteral("Lozinka"),
                                   ScramblePassword(QStringLiteral("tajna12")));
    ClientOptions o;
    o.dataFolder = folder;
    o.programFolder = kvtest::assetsDir();
    o.arguments = QStringList{QStringLiteral("kvirol"), QStringLiteral("--server=127.0.0.1:%1").arg(server.serverPort())};
    o.endProgram = [] {};
    Client client(std::move(o));
    client.showStartWindow(QStringLiteral("Peraperaper"));
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return client.accountView.loginDialog() != nullptr && client.accountView.loginDialog()->isVisible();
    }));
    shoot(client.accountView.loginDialog(), QStringLiteral("long-start-argument.png"));
}
