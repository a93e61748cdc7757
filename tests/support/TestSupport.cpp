/*
 * Implements the shared test helpers: whole-file reads and writes, the time factor read once from
 * the environment, event-loop spinning and settling, and pictures and paint records of widgets.
 * Paint records come from event filters that note Paint events and always return false, so every
 * widget still draws as usual. widgetsPaintedBy filters the whole application, but only while its
 * action and spin run. PaintedRegion stays on its widget as that widget's child. Pictures are
 * converted to 32-bit RGB, so that a read from the screen and a fresh grab compare pixel for
 * pixel.
 */
#include "support/TestSupport.h"

#include "platform/Text.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kvtest {

QString chars(std::initializer_list<int> codes)
{
    // Each code becomes one character through kv::Chr, in the order given; an empty list gives an
    // empty text.
    QString s;
    for (int c : codes)
        s += kv::Chr(c);
    return s;
}

QString assetsDir()
{
    // A non-empty KV_ASSETS_DIR wins; otherwise the folder the build named in
    // KV_DEFAULT_ASSETS_DIR is used.
    const QByteArray env = qgetenv("KV_ASSETS_DIR");
    return env.isEmpty() ? QStringLiteral(KV_DEFAULT_ASSETS_DIR) : QString::fromLocal8Bit(env);
}

int timeFactor()
{
    // The static is set on the first call only, so a later change of the variable has no effect. A
    // missing or non-numeric value gives 1, and values are clamped: 0 becomes 1 and 250 becomes
    // 100.
    static const int factor = [] {
        bool ok = false;
        const int f = qEnvironmentVariableIntValue("KV_TEST_TIME_FACTOR", &ok);
        return ok ? std::clamp(f, 1, 100) : 1;
    }();
    return factor;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFileBytes(const QString& path, const QByteArray& bytes)
{
    // The result of mkpath is not checked; a folder that could not be made shows up as a failed
    // open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A short write also gives false: 10 bytes asked for and 8 written is a failure.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

ScratchDir::ScratchDir() = default;

namespace {
// Records the paints of one window's widgets.
class WindowPaints final : public QObject {
public:
    // Only a reference is held, so the filter must not outlive the window.
    explicit WindowPaints(QWidget& window) : window_(window) {}
    QStringList widgets;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The comparison is with the widget's top-level window, so paints of widgets in other
        // windows are not recorded.
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == &window_)
            widgets << QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') + o->objectName();
        return false;
    }

private:
    QWidget& window_;
};
}  // namespace

QImage shownOnScreen(QWidget& widget)
{
    QWidget* window = widget.window();
    const QPoint at = widget.mapTo(window, QPoint(0, 0));
    // The pixels are read back from the screen at the widget's offset in its window. A widget at
    // (10, 20) of size 100 × 50 reads that rectangle of the window.
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage drawnAfresh(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The filter is installed before the action, so paints sent synchronously during the action are
// recorded too. It is removed before the local filter object goes out of scope.
QStringList widgetsPaintedBy(QWidget& window, const std::function<void()>& action, int spinMs)
{
    WindowPaints paints(window);
    qApp->installEventFilter(&paints);
    action();
    spinEventsFor(spinMs);
    qApp->removeEventFilter(&paints);
    return paints.widgets;
}

// As the widget's child, the recorder is deleted with the widget; its region is the union of all
// paint regions seen.
PaintedRegion::PaintedRegion(QWidget& widget) : QObject(&widget) { widget.installEventFilter(this); }

bool PaintedRegion::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        region += static_cast<QPaintEvent*>(event)->region();
    return false;
}

bool spinEventsFor(int ms)
{
    QElapsedTimer t;
    t.start();
    // At least once, also when the machine gave the thread no time for `ms`.
    do {
        // Each pass handles events for up to 5 ms and then sleeps 1 ms; the function returns true
        // in every case.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    } while (t.elapsed() < ms);
    return true;
}

void settleEvents()
{
    // Timers that fall due together fire in the order they were started. (A
    // timer object: the static zero-time single shot is a posted call.)
    bool fired = false;
    QTimer last;
    last.setSingleShot(true);
    QObject::connect(&last, &QTimer::timeout, [&fired] { fired = true; });
    last.start(0);
    // WaitForMoreEvents blocks until something arrives instead of spinning. sendPostedEvents then
    // delivers what the timers that fired have posted.
    while (!fired)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents();
}

QImage withoutCorners(const QImage& picture, int side)
{
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    const int w = out.width();
    const int h = out.height();
    // For a 10 × 8 picture and a side of 3, the corners start at (0,0), (7,0), (0,5) and (7,5).
    // The contains check skips points outside the picture when the side is larger than the
    // picture.
    for (const QPoint corner : {QPoint(0, 0), QPoint(w - side, 0), QPoint(0, h - side), QPoint(w - side, h - side)})
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (out.rect().contains(corner + QPoint(x, y)))
                    out.setPixel(corner + QPoint(x, y), 0);
    return out;
}

void clickWidget(QWidget* w, QPoint at)
{
    // Only x is tested, so any negative x, as in the default (-1, -1), picks the centre. Both
    // events are sent straight to the widget, without the event loop.
    const QPointF p = at.x() < 0 ? QPointF(w->rect().center()) : QPointF(at);
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

IndicatorPixels indicatorPixels(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    // The indicator's rectangle is in the box's coordinates, so each point is mapped into the
    // window, whose whole picture is taken.
    const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QWidget* window = box->window();
    const QImage picture = window->grab().toImage();
    const auto near = [](QColor a, QColor b) {
        // Colours are near when their channel differences add up to under 60: (0xe0, 0xc0, 0x60)
        // against the gold is 9 + 4 + 10 = 23, so it counts.
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 60;
    };
    const QColor gold(0xe9, 0xc4, 0x6a), ink(0x10, 0x28, 0x1b);
    IndicatorPixels found;
    // Inside the indicator's border.
    for (int y = mark.top() + 2; y <= mark.bottom() - 2; ++y)
        for (int x = mark.left() + 2; x <= mark.right() - 2; ++x) {
            const QColor c = picture.pixelColor(box->mapTo(window, QPoint(x, y)));
            found.gold += near(c, gold);
            found.tick += near(c, ink);
        }
    return found;
}

}  // namespace kvtest
