#pragma once
// Small helpers shared by the tests of every subsystem.
#include <QImage>
#include <QPoint>
#include <QObject>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <functional>
#include <QTemporaryDir>
#include <initializer_list>

class QCheckBox;
class QWidget;

namespace kvtest {

// A text of the given Windows-1250 character codes.
QString chars(std::initializer_list<int> codes);

// The folder of the committed assets (pictures, sounds, Pref.ini template).
QString assetsDir();

// The whole content of a file; empty when it cannot be read.
QByteArray fileBytes(const QString& path);
// Writes `bytes` as the whole content of a file, its folder made where it is
// missing; false when the file could not be written.
bool writeFileBytes(const QString& path, const QByteArray& bytes);

// A fresh, empty folder for one test; removed when the object goes.
class ScratchDir {
public:
    ScratchDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// How many times longer than on a quiet machine a test gives the system to
// do what it waits for: KV_TEST_TIME_FACTOR (a whole number, 1 when not set,
// at most 100). Every limit of waitUntil() is multiplied by it, and so are
// the practice server's allowances the tests set (a keep-alive reply, say).
// A passing test takes no longer for it: the tests wait for events.
int timeFactor();
inline int scaledMs(int ms) { return ms * timeFactor(); }

// Runs the event loop until `done` returns true or `ms` (times the time
// factor) pass; returns done(). The default limit is generous: it covers a
// client's start and login in the sanitizer build on a busy machine, and a
// passing test takes no longer for it.
template <typename F>
bool waitUntil(F done, int ms = 15000);

bool spinEventsFor(int ms);

// Handles what the event loop has due at the call, however busy the machine:
// the zero-time timers started before it (an item view's pending layout,
// say) and then the posted events (the paints that asked for). For a check
// that something was not drawn, or of exactly what was, once the frame that
// draws it has come.
void settleEvents();

// The widgets of `window` painted while `action` runs and the event loop
// turns after it (`spinMs`), as "class objectName" in the order painted.
QStringList widgetsPaintedBy(QWidget& window, const std::function<void()>& action, int spinMs = 30);

// The part of `widget` painted while it is installed.
class PaintedRegion final : public QObject {
public:
    explicit PaintedRegion(QWidget& widget);
    QRegion region;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The picture (made 32-bit RGB) with a square of `side` blanked at each
// corner: a pane's viewport leaves them to the pane's border.
QImage withoutCorners(const QImage& picture, int side);

// The pixels of `widget` as its window last put them on the screen (read
// back, not drawn again: a part its window did not paint anew shows what
// was drawn before), and the widget drawn afresh, in one format.
QImage shownOnScreen(QWidget& widget);
QImage drawnAfresh(QWidget& widget);

// A left click as the user makes it: press and release at `at` (default:
// the centre of the widget).
void clickWidget(QWidget* widget, QPoint at = QPoint(-1, -1));

// A check box's indicator as its window draws it: how many of its pixels
// are the gold fill of a ticked box, and how many the dark ink of the tick
// drawn on that fill.
struct IndicatorPixels {
    int gold = 0;
    int tick = 0;
};
IndicatorPixels indicatorPixels(QCheckBox* box);

}  // namespace kvtest

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

template <typename F>
bool kvtest::waitUntil(F done, int ms)
{
    const qint64 limit = qint64(ms) * timeFactor();
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limit)
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}
