#include "app/client/Client.h"
#include "lobby/ui/F9.h"
#include "session/ui/Form2.h"
#include "session/ui/Form8.h"
#include "session/ui/PasswordDialogWindow.h"
#include "shell/ui/PictureButton.h"
#include "support/ClientFakes.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kv;

namespace {

class NoUrls : public UrlOpener {
public:
    bool openUrl(const QString&) override { return true; }
};

std::unique_ptr<Client> makeClient(const kvtest::ScratchDir& home, int* ended)
{
    ClientOptions o;
    o.dataFolder = home.file("Kvirol");
    o.programFolder = kvtest::assetsDir();
    o.urlOpener = std::make_unique<NoUrls>();
    o.endProgram = [ended] { ++*ended; };
    // The table window's start-up connects, to no server; the connect
    // loop's further ticks wait for the test.
    o.socket = std::make_unique<kvtest::OfflineSocket>();
    auto client = std::make_unique<Client>(std::move(o));
    client->server.connection().setManualTimers(true);
    return client;
}

}  // namespace

TEST(ClientWindows, StartWindowIsShapedAndRunsItsMarquee)
{
    kvtest::ScratchDir home;
    int ended = 0;
    auto client = makeClient(home, &ended);
    const QFont applicationFont = QApplication::font();
    Form2* w = client->showStartWindow({});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The name field is in the window's font; the application's is as it was.
    const auto* name = w->findChild<QLineEdit*>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->font(), w->font());
    EXPECT_EQ(QApplication::font(), applicationFont);
    EXPECT_EQ(w->size(), QSize(480, 350));
    EXPECT_EQ(w->mask().rectCount(), 15);
    EXPECT_EQ(client->g.window.RegionDataSize, 272);
    EXPECT_EQ(w->model().Label1.Caption, "verzija: 59");
    // The template came along from the program folder.
    EXPECT_TRUE(QFile::exists(home.file("Kvirol/Pref.ini")));
    // The marquee moves on by itself (a character every few 20 ms ticks).
    const int before = w->model().MarqueeIndex;
    EXPECT_TRUE(kvtest::waitUntil([&] { return w->model().MarqueeIndex != before; }, 5000));
    EXPECT_EQ(client->startWindow(), w);
}

TEST(ClientWindows, OkShowsTheTableWindowInPlaceOfTheStartWindow)
{
    kvtest::ScratchDir home;
    int ended = 0;
    auto client = makeClient(home, &ended);
    Form2* start = client->showStartWindow(QStringLiteral("!Pera"));
    QWidget* table = client->tableWindow();
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->size(), QSize(944, 735));
    EXPECT_FALSE(start->isVisible());
    EXPECT_EQ(client->g.session.CommandLineText, "!Pera");
    EXPECT_EQ(client->tableWindow(), table);  // made once
    EXPECT_EQ(ended, 0);
}

TEST(ClientWindows, SoundFailureSwitchesTheMenuItemsOff)
{
    class FailingOutput : public SoundOutput {
    public:
        void play(const QString&, SoundFailures& failures) override { failures.SoundFailed(); }
    };
    kvtest::ScratchDir home;
    ClientOptions o;
    o.dataFolder = home.path();
    o.programFolder = kvtest::assetsDir();
    o.sound = std::make_unique<FailingOutput>();
    Client client(std::move(o));
    client.PlaySoundFile("s1.wav");
    EXPECT_TRUE(client.menus.frmMenu.Zvuk1.Enabled);  // sound off: nothing played
    client.g.settings.SoundSetting = "1";
    client.PlaySoundFile("s1.wav");
    EXPECT_FALSE(client.menus.frmMenu.Zvuk1.Enabled);
    EXPECT_FALSE(client.menus.frmMenu.mnZvuk.Enabled);
}

namespace {

// A client whose table window is up, its connection not answered.
std::unique_ptr<Client> tableOnlyClient(const kvtest::ScratchDir& home, int* ended)
{
    auto client = makeClient(home, ended);
    client->tableWindow();
    return client;
}

}  // namespace

// "Zapamti lozinku" of the login dialog, ticked by the member, shows its
// tick on the gold fill.
TEST(ClientWindows, TheRememberPasswordBoxShowsItsTick)
{
    kvtest::ScratchDir home;
    int ended = 0;
    auto client = tableOnlyClient(home, &ended);
    Form8* login = client->accountView.showLoginDialog();
    QCheckBox* remember = login->Check1();
    ASSERT_EQ(remember->text(), QStringLiteral("Zapamti lozinku"));
    const QPoint box(7, remember->height() / 2);
    if (remember->isChecked())
        kvtest::clickWidget(remember, box);
    ASSERT_FALSE(remember->isChecked());
    EXPECT_EQ(kvtest::indicatorPixels(remember).gold, 0);
    kvtest::clickWidget(remember, box);
    ASSERT_TRUE(remember->isChecked());
    const kvtest::IndicatorPixels ticked = kvtest::indicatorPixels(remember);
    EXPECT_GE(ticked.gold, 20);
    EXPECT_GE(ticked.tick, 6);
}

TEST(ClientWindows, DialogsOpenCentredOnTheirOwnerInTheSkinsLook)
{
    kvtest::ScratchDir home;
    int ended = 0;
    auto client = tableOnlyClient(home, &ended);
    QWidget* table = client->existingTableWindow();
    table->setEnabled(false);  // as the server's login request leaves it
    Form8* login = client->accountView.showLoginDialog();
    EXPECT_EQ(login->owner(), table);
    EXPECT_LE((login->geometry().center() - table->frameGeometry().center()).manhattanLength(), 2);
    ASSERT_NE(login->windowHandle(), nullptr);
    EXPECT_EQ(login->windowHandle()->transientParent(), table->windowHandle());
    EXPECT_TRUE(login->isEnabled());  // usable although its owner is disabled
    // The buttons keep their design size, so the caption sits where the
    // design puts it (60 twips, 4 pixels, below the top).
    EXPECT_EQ(login->okButton()->size(), QSize(73, 27));
    EXPECT_EQ(login->exitButton()->size(), QSize(73, 27));
    EXPECT_EQ(login->okButton()->caption()->y(), 4);
    // Drawn on the dialog picture P1.
    const QImage shot = login->grab().toImage();
    const QImage p1(kvtest::assetsDir() + QStringLiteral("/P1.png"));
    ASSERT_EQ(p1.size(), QSize(600, 440));
    for (const QPoint at : {QPoint(30, 30), QPoint(300, 180), QPoint(580, 420)})
        EXPECT_EQ(shot.pixel(at), p1.pixel(at)) << at.x() << "," << at.y();

    // From the lobby, the password change belongs to the lobby window.
    client->serverHandlers.Form1uF9();
    client->account().passwords.PromenaSifre_Click();
    PasswordDialogWindow* change = client->accountView.passwordDialog(PasswordDialogKind::Form10);
    ASSERT_NE(change, nullptr);
    QWidget* lobby = client->accountView.existingLobbyWindow();
    EXPECT_EQ(change->owner(), lobby);
    EXPECT_LE((change->geometry().center() - lobby->frameGeometry().center()).manhattanLength(), 2);
}
