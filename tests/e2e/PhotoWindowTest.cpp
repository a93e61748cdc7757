// The photo windows against the practice club's photo site.
#include "practice-server/lib/PracticePhotos.h"
#include "session/LazyWebFetcher.h"
#include "shell/PhotoAddress.h"
#include "table/ui/PhotoWindow.h"

#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kv;

namespace {
// Waits for the window's arrival or failure; true for the one expected.
bool waitFor(PhotoWindow& w, bool arrival)
{
    // Runs a private event loop until the window reports arrival or failure, or until 10 seconds
    // pass; a timeout leaves `arrived` false, so `waitFor(w, false)` also returns true when no
    // signal came at all.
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
    LazyWebFetcher network;
    // Both windows share one fetcher, so the second load below goes through the same `network`
    // object as the first.
    PhotoWindow w(1, network);
    w.move(300, 200);
    w.load(PhotoAddress::url(site.siteAddress(), QStringLiteral("Ana"), false));
    ASSERT_TRUE(waitFor(w, true));
    EXPECT_TRUE(w.isVisible());
    // The window takes the picture's size; with the last argument of `PhotoAddress::url` false the
    // expected photo is 60x80, and with it true (the `w2` case below) it is 120x160.
    EXPECT_EQ(w.size(), QSize(60, 80));
    // With the window moved to (300, 200), this call is expected to put it at (350, 0); `w2`,
    // moved to (10, 200), is expected at (140, 200) after `place(100, 40)`.
    w.place(100, 250);
    EXPECT_EQ(w.pos(), QPoint(350, 0));
    // A screenshot is written only when KV_MENU_SCREENSHOTS names a folder; if the save fails, the
    // test fails.
    const QString out = qEnvironmentVariable("KV_MENU_SCREENSHOTS");
    if (!out.isEmpty()) {
        EXPECT_TRUE(w.grab().save(out + QStringLiteral("/photo-window.png")));
    }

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
    // From here on the site does not serve Ceca's photo, which makes the first address below fail.
    site.setMissing({QStringLiteral("Ceca")});
    LazyWebFetcher network;
    // Three ways to fail: a photo the site lacks, a name that climbs out of the photo folder, and
    // a `file:` address outside the site; each must end in `failed` with the window hidden.
    const QString urls[] = {PhotoAddress::url(site.siteAddress(), QStringLiteral("Ceca"), false),
                            PhotoAddress::url(site.siteAddress(), QStringLiteral("../x"), false),
                            QStringLiteral("file:///etc/passwd")};
    for (const QString& url : urls) {
        // Each address gets a fresh window, so an earlier result cannot show through.
        PhotoWindow w(3, network);
        w.load(url);
        ASSERT_TRUE(waitFor(w, false)) << url.toStdString();
        EXPECT_FALSE(w.isVisible());
    }
    // The site serves JPEG bytes for the `_m` path and nothing for the plain one.
    EXPECT_TRUE(site.photoFor(QStringLiteral("/mslikep/ana_m.jpg")).startsWith("\xFF\xD8"));
    EXPECT_TRUE(site.photoFor(QStringLiteral("/mslikep/ana.jpg")).isEmpty());
}

namespace {
// Fetches answered by the test: each keeps its callback until answered; an
// ended fetch is marked as such.
class HeldFetcher final : public WebFetcher {
public:
    // One held fetch; each is kept behind a `unique_ptr`, so its address stays fixed when
    // `pending` grows and the `Ticket` reference to it stays valid.
    struct Pending {
        QString url;
        Done done;
        bool ended = false;
    };
    // Handed to the window as its fetch; the window destroying it is the only thing that sets
    // `ended`.
    class Ticket final : public WebFetch {
    public:
        explicit Ticket(Pending& p) : p_(p) {}
        ~Ticket() override { p_.ended = true; }

    private:
        Pending& p_;
    };
    std::unique_ptr<WebFetch> fetch(const QString& url, qint64, Done done) override
    {
        // The callback is kept here rather than called, so the test decides when, and with what,
        // each fetch is answered.
        pending.push_back(std::make_unique<Pending>(Pending{url, std::move(done)}));
        return std::make_unique<Ticket>(*pending.back());
    }
    std::vector<std::unique_ptr<Pending>> pending;
};

// Encodes a solid picture of `size` as PNG bytes, giving a real, decodable download.
QByteArray png(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
}  // namespace

// The downloaded bytes are untrusted: whatever does not decode to a picture
// of a sane size hides the window, also one that showed a photo before; a
// new address ends the fetch of the old one.
TEST(PhotoWindow, UntrustedBytesThatAreNoSanePictureHideTheWindow)
{
    // Declared before the window so it is destroyed after it; tickets the window still holds then
    // write `ended` into live `Pending` records.
    HeldFetcher fetcher;
    PhotoWindow w(2, fetcher);
    int arrivals = 0, failures = 0;
    QObject::connect(&w, &PhotoWindow::arrived, [&] { ++arrivals; });
    QObject::connect(&w, &PhotoWindow::failed, [&] { ++failures; });

    w.load(QStringLiteral("http://site/a.jpg"));
    // Loading a second address destroys the first ticket, so `a.jpg` ends unanswered and never
    // raises a signal.
    w.load(QStringLiteral("http://site/b.jpg"));
    ASSERT_EQ(fetcher.pending.size(), 2u);
    EXPECT_TRUE(fetcher.pending[0]->ended);
    EXPECT_FALSE(fetcher.pending[1]->ended);
    // Calling `done` runs synchronously, so the window is already shown and sized on the next
    // line, without an event loop.
    fetcher.pending[1]->done(true, png(QSize(60, 80)));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.size(), QSize(60, 80));

    const struct {
        const char* what;
        bool ok;
        QByteArray bytes;
    } bad[] = {
        {"a failed fetch", false, png(QSize(60, 80))},
        {"no picture", true, QByteArray("<html>not found</html>")},
        {"a cut-off picture", true, png(QSize(60, 80)).left(40)},
        {"a picture too large", true, png(QSize(2001, 10))},
        {"more bytes than allowed", true, QByteArray(PhotoWindow::kMaxBytes + 1, '\0')},
    };
    // Each case starts a new load; the window is hidden as soon as that load begins, even in the
    // first case, when `b.jpg` was on show.
    for (const auto& c : bad) {
        w.load(QStringLiteral("http://site/c.jpg"));
        EXPECT_FALSE(w.isVisible()) << c.what;
        // `back()` is the fetch started by this iteration's `load`; the one before it was ended by
        // that load.
        fetcher.pending.back()->done(c.ok, c.bytes);
        EXPECT_FALSE(w.isVisible()) << c.what;
    }
    // Only `b.jpg` arrives; each of the five bad answers counts one failure, and the abandoned
    // `a.jpg` counts nothing.
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(failures, int(std::size(bad)));
}
