#include "app/client/Client.h"
#include "session/ui/Form2.h"
#include "support/TestSupport.h"

#include <QFile>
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
    return std::make_unique<Client>(std::move(o));
}

}  // namespace

TEST(ClientWindows, StartWindowIsShapedAndRunsItsMarquee)
{
    kvtest::ScratchDir home;
    int ended = 0;
    auto client = makeClient(home, &ended);
    Form2* w = client->showStartWindow({});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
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
        void play(const QString&) override { reportFailure(); }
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
