// The notification-area icon: texts cut to the icon's fields, balloons only
// on an added icon, and nothing breaks where the desktop has no tray.
#include "platform/TrayIcon.h"
#include "platform/ui/QtTrayIcon.h"

#include <QStringList>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

namespace {

// The clicks go to the client, which these tests do not have.
struct NoClicks final : kv::TrayIconClicks {
    void TrayLeftClick() override {}
    void TrayRightClick() override {}
};

class RecordingTray final : public kv::TrayIcon {
public:
    using TrayIcon::TrayIcon;
    QStringList calls;

protected:
    void addIcon(const QString& file, const QString& tip) override { calls << "add:" + file + "|" + tip; }
    void removeIcon() override { calls << QStringLiteral("remove"); }
    void showBalloon(const QString& text, const QString& title, int flags) override
    {
        calls << QStringLiteral("balloon:%1|%2|%3").arg(text, title).arg(flags);
    }
};

}  // namespace

TEST(TrayIcon, BalloonsAreTitledKvirolAndCutTo255Characters)
{
    NoClicks clicks;
    RecordingTray tray(clicks);
    tray.ShowTrayBalloon(QStringLiteral("prerano"));  // no icon yet: nothing
    EXPECT_TRUE(tray.calls.isEmpty());

    tray.AddTrayIcon(QStringLiteral("/p/icon16.png"), QString(200, QLatin1Char('t')));
    tray.AddTrayIcon(QStringLiteral("/p/icon16.png"), QStringLiteral("Kvirol"));  // added once per run
    ASSERT_EQ(tray.calls.size(), 1);
    EXPECT_EQ(tray.calls.at(0), "add:/p/icon16.png|" + QString(127, QLatin1Char('t')));

    tray.ShowTrayBalloon(QString(300, QLatin1Char('x')));
    EXPECT_EQ(tray.calls.at(1), "balloon:" + QString(255, QLatin1Char('x')) + "|Kvirol|1");
    tray.ShowTrayIconBalloon(QStringLiteral("a"), QString(70, QLatin1Char('n')), 1);
    EXPECT_EQ(tray.calls.at(2), "balloon:a|" + QString(63, QLatin1Char('n')) + "|1");

    tray.RemoveTrayIcon();
    tray.ShowTrayBalloon(QStringLiteral("posle"));
    tray.RemoveTrayIcon();
    EXPECT_EQ(tray.calls.mid(3), QStringList{"remove"});
}

TEST(TrayIcon, WithoutANotificationAreaEverythingIsQuietlySkipped)
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "this desktop has a notification area";
    NoClicks clicks;
    kv::QtTrayIcon tray(clicks);
    tray.AddTrayIcon(QStringLiteral("/nowhere/icon16.png"), QStringLiteral("Kvirol"));
    EXPECT_TRUE(tray.isAdded());     // the program counts it as added...
    EXPECT_FALSE(tray.iconShown());  // ...though there is nowhere to show it
    tray.ShowTrayBalloon(QStringLiteral("Imate poruku od Servera!"));
    EXPECT_EQ(tray.balloonsShown(), 0);
    tray.RemoveTrayIcon();
    EXPECT_FALSE(tray.isAdded());
    EXPECT_FALSE(tray.iconShown());
    // Removed, a balloon still reaches nothing, and nothing breaks.
    tray.ShowTrayBalloon(QStringLiteral("posle"));
    tray.RemoveTrayIcon();
    EXPECT_EQ(tray.balloonsShown(), 0);
    EXPECT_FALSE(tray.isAdded());
}
