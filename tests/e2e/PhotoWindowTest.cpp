// The photo windows against the practice club's photo site.
#include "practice-server/lib/PracticePhotos.h"
#include "shell/PhotoAddress.h"
#include "table/ui/PhotoWindow.h"

#include <QNetworkAccessManager>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kv;

namespace {
// Waits for the window's arrival or failure; true for the one expected.
bool waitFor(PhotoWindow& w, bool arrival)
{
    QEventLoop loop;
    bool arrived = false;
    QObject::connect(&w, &PhotoWindow::arrived, &loop, [&] {
        arrived = true;
        loop.quit();
    });
    QObject::connect(&w, &PhotoWindow::failed, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return arrived == arrival;
}
}  // namespace

TEST(PhotoWindow, ArrivesInThePhotoSizeAboveTheSeatLabel)
{
    practice::PracticePhotos site;
    ASSERT_TRUE(site.listen());
    QNetworkAccessManager network;
    PhotoWindow w(1, network);
    w.move(300, 200);
    w.load(PhotoAddress::url(site.siteAddress(), QStringLiteral("Ana"), false));
    ASSERT_TRUE(waitFor(w, true));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.size(), QSize(60, 80));
    w.place(100, 250);
    EXPECT_EQ(w.pos(), QPoint(350, 0));
    const QString out = qEnvironmentVariable("KV_MENU_SCREENSHOTS");
    if (!out.isEmpty())
        EXPECT_TRUE(w.grab().save(out + QStringLiteral("/photo-window.png")));

    PhotoWindow w2(2, network);
    w2.move(10, 200);
    w2.load(PhotoAddress::url(site.siteAddress(), QStringLiteral("Bora"), true));
    ASSERT_TRUE(waitFor(w2, true));
    EXPECT_EQ(w2.size(), QSize(120, 160));
    w2.place(100, 40);
    EXPECT_EQ(w2.pos(), QPoint(140, 200));
}

TEST(PhotoWindow, AMissingOrMalformedPhotoFailsHidden)
{
    practice::PracticePhotos site;
    ASSERT_TRUE(site.listen());
    site.setMissing({QStringLiteral("Ceca")});
    QNetworkAccessManager network;
    const QString urls[] = {PhotoAddress::url(site.siteAddress(), QStringLiteral("Ceca"), false),
                            PhotoAddress::url(site.siteAddress(), QStringLiteral("../x"), false),
                            QStringLiteral("file:///etc/passwd")};
    for (const QString& url : urls) {
        PhotoWindow w(3, network);
        w.load(url);
        ASSERT_TRUE(waitFor(w, false)) << url.toStdString();
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_TRUE(site.photoFor(QStringLiteral("/mslikep/ana_m.jpg")).startsWith("\xFF\xD8"));
    EXPECT_TRUE(site.photoFor(QStringLiteral("/mslikep/ana.jpg")).isEmpty());
}
