// Chat runs drawn into a chat pane: text and formats, smiley pictures,
// anchors, the mouse over a link, the pane's bound and the cost of an append
// at the bound.
#include "chat/ui/ChatPaneRenderer.h"
#include "chat/ui/ChatPaneView.h"
#include "shell/ChatLines.h"
#include "shell/ui/OpaqueViewport.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QBackingStore>
#include <QGuiApplication>
#include <QPainter>
#include <QContextMenuEvent>
#include <QTextEdit>
#include <QImage>
#include <QScrollBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

QTextCharFormat formatAt(kv::ChatPaneView& pane, int position)
{
    QTextCursor c(pane.document());
    c.setPosition(position + 1);
    return c.charFormat();
}

// The viewport point of a document position.
QPoint pointOf(kv::ChatPaneView& pane, int position)
{
    QTextCursor c(pane.document());
    c.setPosition(position);
    return pane.cursorRect(c).center() + QPoint(2, 0);
}

void mouse(QWidget* w, QEvent::Type type, QPoint at)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The processor time of this thread, in microseconds: a busy machine delays
// the test's thread but does not make its work cost more.
double threadMicros()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A table line of a length that changes from line to line, so that some
// lines wrap in a narrow pane and others do not.
QString varied(int i)
{
    return QStringLiteral("red %1 :) ").arg(i) + QString((i * 37) % 90, QLatin1Char('a' + i % 26))
           + QStringLiteral(" www.klub.rs/%1").arg(i);
}

// The pane's viewport in a picture of the pane, less the corners it leaves
// to the pane's border.
QImage viewportPixels(const kv::ChatPaneView& pane, const QPixmap& picture)
{
    return kvtest::withoutCorners(picture.toImage().copy(pane.viewport()->geometry()), kv::OpaqueViewport::kCorner);
}

// The pane shown at `size` and drawn.
void showDrawn(kv::ChatPaneView& pane, QSize size)
{
    pane.resize(size);
    pane.show();
    QApplication::processEvents();
}

}  // namespace

TEST(ChatPaneRenderer, LobbyLinesWithColoursSmileysAndLinks)
{
    kv::SmileyPictures pictures(kvtest::assetsDir());
    kv::ChatPaneView pane;
    kv::AddLobbyChatLineTo(pane, kv::MakeLobbyChatLine(QStringLiteral("Server: dobro došli"), 3, false, false, 10, 0, 1.0),
                           pictures);
    kv::AddLobbyChatLineTo(pane, kv::MakeLobbyChatLine(QStringLiteral("Pera: vidi :) www.klub.rs"), 1, false, false, 10, 0, 1.0),
                           pictures);
    QTextDocument* doc = pane.document();
    ASSERT_EQ(doc->blockCount(), 2);
    EXPECT_EQ(doc->firstBlock().text(), "Server: dobro došli");
    // The picture stands as one object character.
    EXPECT_EQ(doc->lastBlock().text(), QStringLiteral("Pera: vidi  ") + QChar(QChar::ObjectReplacementCharacter)
                                           + QStringLiteral("   www.klub.rs  "));
    EXPECT_FALSE(doc->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("kv-smiley:0"))).isNull());

    const QTextCharFormat server = formatAt(pane, 0);
    EXPECT_EQ(server.foreground().color(), QColor(0x00, 0x30, 0x58));
    EXPECT_EQ(server.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(server.fontPointSize(), 12);

    const int linkAt = doc->lastBlock().position() + doc->lastBlock().text().indexOf(QStringLiteral("www"));
    const QTextCharFormat link = formatAt(pane, linkAt);
    EXPECT_TRUE(link.isAnchor());
    EXPECT_EQ(link.anchorHref(), "http://www.klub.rs");
    EXPECT_TRUE(link.fontUnderline());
    EXPECT_EQ(link.foreground().color(), QColor(0x00, 0x00, 0x80));
    const QTextCharFormat green = formatAt(pane, doc->lastBlock().position() + 6);
    EXPECT_EQ(green.foreground().color(), QColor(0x00, 0x80, 0x00));
    EXPECT_FALSE(green.isAnchor());
}

TEST(ChatPaneRenderer, HoverShowsTheAddressAndAClickOpensTheLinkUnderTheMouse)
{
    kv::SmileyPictures pictures(kvtest::assetsDir());
    kv::ChatPaneView pane;
    pane.resize(500, 200);
    // Records the links the pane asks to open.
    struct Opened final : kv::ChatPaneMouse {
        QStringList links;
        void OpenLink(const QWidget&, const QString& address) override { links << address; }
        void PaneTouched(const QWidget&) override {}
        void PaneRightClicked(const QWidget&, QPoint) override {}
        bool PaneDoubleClicked(const QWidget&) override { return false; }
    } mouseOn;
    QStringList& opened = mouseOn.links;
    new kv::ChatPaneLinks(pane, mouseOn);
    const std::array<QString, 4> players;
    kv::AddTableChatLineTo(pane, QStringLiteral("Pera: (ovde)http://a.rs/1 i (ovde)https://b.rs/2"), false,
                           QStringLiteral("Pera"), players, 1.0, pictures);
    pane.show();
    QApplication::processEvents();
    const QString text = pane.document()->firstBlock().text();
    const int first = text.indexOf(QStringLiteral("ovde"));
    const int second = text.indexOf(QStringLiteral("ovde"), first + 1);
    QWidget* view = pane.viewport();

    mouse(view, QEvent::MouseMove, pointOf(pane, second + 1));
    EXPECT_EQ(view->toolTip(), "https://b.rs/2");
    EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
    mouse(view, QEvent::MouseMove, pointOf(pane, 1));
    EXPECT_EQ(view->toolTip(), QString());
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);

    // Two links with the same caption: each click opens its own address.
    for (int at : {second, first}) {
        mouse(view, QEvent::MouseButtonPress, pointOf(pane, at + 1));
        mouse(view, QEvent::MouseButtonRelease, pointOf(pane, at + 1));
    }
    EXPECT_EQ(opened, (QStringList{"https://b.rs/2", "http://a.rs/1"}));

    // Beside the end of the line (which ends with a link) and below the
    // last line there is no link.
    const QPoint end = pointOf(pane, text.size());
    for (QPoint off : {QPoint(end.x() + 40, end.y()), QPoint(pointOf(pane, second + 1).x(), end.y() + 60)}) {
        mouse(view, QEvent::MouseMove, pointOf(pane, second + 1));
        mouse(view, QEvent::MouseMove, off);
        EXPECT_EQ(view->toolTip(), QString()) << off.x() << "," << off.y();
        mouse(view, QEvent::MouseButtonPress, off);
        mouse(view, QEvent::MouseButtonRelease, off);
    }
    EXPECT_EQ(opened.size(), 2);
}

// The right button on a pane (a chat pane or the lobby's info pane) opens
// the window's menu alone: the context-menu event the window system sends
// after the press must not open the pane's stock menu over it, which would
// take the member's next click.
TEST(ChatPaneRenderer, TheRightButtonOpensTheWindowsMenuAlone)
{
    struct RightClicks final : kv::ChatPaneMouse {
        int count = 0;
        void OpenLink(const QWidget&, const QString&) override {}
        void PaneTouched(const QWidget&) override {}
        void PaneRightClicked(const QWidget&, QPoint) override { ++count; }
        bool PaneDoubleClicked(const QWidget&) override { return false; }
    };
    kv::ChatPaneView chat;
    QTextEdit info;
    for (QAbstractScrollArea* pane : {static_cast<QAbstractScrollArea*>(&chat), static_cast<QAbstractScrollArea*>(&info)}) {
        RightClicks clicks;
        if (pane == &chat)
            new kv::ChatPaneLinks(chat, clicks);
        else
            new kv::ChatPaneLinks(info, clicks);
        pane->resize(300, 120);
        pane->show();
        QApplication::processEvents();
        QWidget* view = pane->viewport();
        const QPoint at(20, 20);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(view->mapToGlobal(at)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &press);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
        QCoreApplication::sendEvent(view, &menu);
        QApplication::processEvents();
        QWidget* stock = QApplication::activePopupWidget();
        if (stock)
            stock->close();
        EXPECT_EQ(clicks.count, 1) << pane->metaObject()->className();
        EXPECT_EQ(stock, nullptr) << pane->metaObject()->className() << " opened its stock menu";
        pane->hide();
        qDeleteAll(pane->findChildren<kv::ChatPaneLinks*>(Qt::FindDirectChildrenOnly));
    }
}

TEST(ChatPaneRenderer, SmileyPicturesAreDrawnInTheLine)
{
    kv::SmileyPictures pictures(kvtest::assetsDir());
    const QImage smiley = pictures.picture(0).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(smiley.isNull());
    kv::ChatPaneView pane;
    pane.resize(400, 120);
    const std::array<QString, 4> players{};
    kv::AddTableChatLineTo(pane, QStringLiteral("Mika: :) zdravo"), false, QStringLiteral("Pera"), players, 1.0,
                           pictures);
    pane.show();
    QApplication::processEvents();
    // The picture takes its width in the line, and the pane shows its
    // pixels where the picture's character stands.
    const QTextBlock block = pane.document()->firstBlock();
    const int at = int(block.text().indexOf(QChar(QChar::ObjectReplacementCharacter)));
    ASSERT_GE(at, 0);
    const QTextLine line = block.layout()->lineAt(0);
    const qreal left = line.cursorToX(at), right = line.cursorToX(at + 1);
    EXPECT_NEAR(right - left, smiley.width(), 0.5);
    QTextCursor c(pane.document());
    c.setPosition(block.position() + at);
    const QPointF origin = pane.cursorRect(c).topLeft();
    const QImage shown = pane.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Look for the picture's opaque pixels anywhere within the line's height.
    int best = 0, opaque = 0;
    for (int y = 0; y < smiley.height(); ++y)
        for (int x = 0; x < smiley.width(); ++x)
            opaque += qAlpha(smiley.pixel(x, y)) == 255;
    for (int dy = 0; dy <= int(line.height()) - smiley.height() + 1; ++dy) {
        int same = 0;
        for (int y = 0; y < smiley.height(); ++y)
            for (int x = 0; x < smiley.width(); ++x) {
                const QPoint p = (origin + QPointF(x, y + dy)).toPoint();
                if (qAlpha(smiley.pixel(x, y)) == 255 && shown.rect().contains(p) && shown.pixel(p) == smiley.pixel(x, y))
                    ++same;
            }
        best = std::max(best, same);
    }
    ASSERT_GT(opaque, 0);
    EXPECT_GE(best, opaque * 9 / 10) << best << " of " << opaque;
}

TEST(ChatPaneRenderer, TableLinesColouredByWhoWroteThem)
{
    kv::SmileyPictures pictures(QStringLiteral("/nonexistent"));
    kv::ChatPaneView pane;
    const std::array<QString, 4> players = {QString(), QStringLiteral("Mika"), QString(), QString()};
    kv::AddTableChatLineTo(pane, QStringLiteral("Mika: :) zdravo"), false, QStringLiteral("Pera"), players, 1.0, pictures);
    kv::AddTableChatLineTo(pane, QStringLiteral("Pera: :("), true, QStringLiteral("Pera"), players, 1.0, pictures);
    // Missing pictures show nothing; the rest of the line is written.
    EXPECT_EQ(pane.toPlainText().toStdString(), "Mika:   zdravo\nJa:  ");
    EXPECT_EQ(formatAt(pane, 0).foreground().color(), QColor(0xC0, 0x00, 0x00));
    const int own = pane.document()->lastBlock().position();
    EXPECT_EQ(formatAt(pane, own).foreground().color(), QColor(0x80, 0x40, 0x40));
    EXPECT_EQ(formatAt(pane, own).fontWeight(), QFont::Bold);
}

TEST(ChatPaneRenderer, PanesKeepTheirLatestLinesAndBreakLongWords)
{
    kv::SmileyPictures pictures(kvtest::assetsDir());
    kv::ChatPaneView pane;
    const std::array<QString, 4> players{};
    for (int i = 0; i < kv::kChatPaneMaxLines + 100; ++i)
        kv::AddTableChatLineTo(pane, QStringLiteral("red %1 :)").arg(i), false, QStringLiteral("Pera"), players, 1.0,
                               pictures);
    EXPECT_EQ(pane.document()->blockCount(), kv::kChatPaneMaxLines);
    EXPECT_TRUE(pane.document()->firstBlock().text().startsWith(QStringLiteral("red 100 ")));
    EXPECT_TRUE(pane.document()->lastBlock().text().startsWith(QStringLiteral("red 599")));

    // A long word and a long link caption get break chances in the pane, and
    // lose them again in the pane's plain text; the address stays whole.
    kv::ChatPaneView other;
    const QString word(60, QLatin1Char('x'));
    const QString address = QStringLiteral("http://klub.rs/") + QString(40, QLatin1Char('a'));
    kv::AddTableChatLineTo(other, word + QLatin1Char(' ') + address, false, QStringLiteral("Pera"), players, 1.0,
                           pictures);
    EXPECT_TRUE(other.toPlainText().contains(kv::kZeroWidthSpace));
    EXPECT_EQ(kv::ChatPanePlainText(other), word + QStringLiteral("   ") + address + QStringLiteral("  "));
    QTextCursor c(other.document());
    c.setPosition(word.size() + 8);
    EXPECT_EQ(c.charFormat().anchorHref(), address);
}

// Every append shows the last line at the pane's bottom, also at the bound,
// where each line in drops the oldest one, and with lines that wrap.
TEST(ChatPaneRenderer, TheLastLineStaysInViewAtTheBound)
{
    kv::SmileyPictures pictures(kvtest::assetsDir());
    kv::ChatPaneView pane;
    pane.resize(304, 64);
    pane.show();
    const std::array<QString, 4> players{};
    for (int i = 0; i < kv::kChatPaneMaxLines + 60; ++i) {
        kv::AddTableChatLineTo(pane, varied(i), false, QStringLiteral("Pera"), players, 1.0, pictures);
        QApplication::processEvents();
        if (i < kv::kChatPaneMaxLines - 40)
            continue;
        // The end of the last line stands inside the pane.
        QTextCursor c(pane.document());
        c.movePosition(QTextCursor::End);
        const QRect end = pane.cursorRect(c);
        EXPECT_LE(end.bottom(), pane.viewport()->height()) << "line " << i;
        EXPECT_GE(end.top(), 0) << "line " << i;
        ASSERT_EQ(pane.verticalScrollBar()->value(), pane.verticalScrollBar()->maximum()) << i;
    }
    EXPECT_EQ(pane.document()->blockCount(), kv::kChatPaneMaxLines);
    EXPECT_TRUE(pane.document()->firstBlock().text().startsWith(QStringLiteral("red 60 ")));
}

// At the bound a line in moves the lines shown up, as the window copies
// them, and draws what comes into view: what the window then holds is what
// the pane drawn whole shows, with lines of every height (smileys, wrapped
// lines), and most lines in draw far less than the whole pane.
TEST(ChatPaneRenderer, AtTheBoundTheWindowHoldsWhatTheWholePaneShows)
{
    kv::SmileyPictures pictures(kvtest::assetsDir());
    kv::ChatPaneView pane;
    showDrawn(pane, QSize(304, 160));
    struct DrawnArea : QObject {
        qint64 area = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                    area += qint64(r.width()) * r.height();
            return false;
        }
    } drawn;
    pane.viewport()->installEventFilter(&drawn);
    const std::array<QString, 4> players{};
    const qint64 whole = qint64(pane.viewport()->width()) * pane.viewport()->height();
    int drawnLess = 0;
    for (int i = 0; i < kv::kChatPaneMaxLines + 40; ++i) {
        drawn.area = 0;
        // Lines of one row, with and without a smiley, and long ones.
        const QString line = i % 5 == 4 ? varied(i) : QStringLiteral("red %1").arg(i) + (i % 2 ? " :)" : "");
        kv::AddTableChatLineTo(pane, line, false, QStringLiteral("Pera"), players, 1.0, pictures);
        QApplication::processEvents();
        if (i < kv::kChatPaneMaxLines)
            continue;
        drawnLess += drawn.area < whole / 2;
        ASSERT_EQ(viewportPixels(pane, pane.screen()->grabWindow(pane.winId())), viewportPixels(pane, pane.grab()))
            << "line " << i;
    }
    EXPECT_EQ(pane.document()->blockCount(), kv::kChatPaneMaxLines);
    EXPECT_GT(drawnLess, 10);
}

// The pane stands in a window that another window covered: as the window
// comes up again, what shows of the pane is the pane's own drawing, also
// where the pixels the window stored are not the pane's (here a fill in the
// colour of the panel that covered it). Under X only: offscreen, the screen
// is the stored pixels.
TEST(ChatPaneRenderer, AnUncoveredPaneShowsItsLinesWhateverTheWindowStored)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the screen's pixels are the window system's";
    kv::SmileyPictures pictures(kvtest::assetsDir());
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(40, 40, 360, 120);
    kv::ChatPaneView pane(&window);
    pane.setGeometry(20, 20, 304, 64);
    const std::array<QString, 4> players{};
    for (int i = 0; i < 12; ++i)
        kv::AddTableChatLineTo(pane, varied(i), false, QStringLiteral("Pera"), players, 1.0, pictures);
    window.show();
    QWidget* view = pane.viewport();
    const QRect onScreen(pane.mapToGlobal(QPoint(0, 0)), pane.size());
    // The pane as the screen shows it, and as it draws itself.
    const auto shown = [&] {
        QApplication::processEvents();
        return viewportPixels(pane, QGuiApplication::primaryScreen()->grabWindow(
                                        0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height()));
    };
    const auto drawn = [&] { return viewportPixels(pane, pane.grab()); };
    ASSERT_TRUE(kvtest::waitUntil([&] { return shown() == drawn(); })) << "the pane never showed";

    const QColor list(140, 194, 144);
    QWidget cover(nullptr, Qt::FramelessWindowHint);
    cover.setGeometry(onScreen.adjusted(-10, -10, 10, 10));
    QPalette p = cover.palette();
    p.setColor(QPalette::Window, list);
    cover.setPalette(p);
    cover.setAutoFillBackground(true);
    cover.show();
    cover.raise();
    ASSERT_TRUE(kvtest::waitUntil([&] { return shown().pixelColor(view->width() / 2, 10) == list; }));
    // Lines come while the pane is covered.
    for (int i = 12; i < 16; ++i) {
        kv::AddTableChatLineTo(pane, varied(i), false, QStringLiteral("Pera"), players, 1.0, pictures);
        QApplication::processEvents();
    }
    QBackingStore* store = window.backingStore();
    ASSERT_NE(store, nullptr);
    const QRect stored(view->mapTo(&window, QPoint(0, 0)), view->size());
    store->beginPaint(stored);
    {
        QPainter painter(store->paintDevice());
        painter.fillRect(stored, list);
    }
    store->endPaint();

    window.raise();
    kvtest::waitUntil([&] { return shown() == drawn(); }, 2000);
    EXPECT_EQ(shown(), drawn());
}

// An append to a full pane (which drops the oldest line) costs what an
// append to a nearly empty pane costs: dropping a line does not lay out the
// rest again. The pane is shown and drawn after each line, as in the client;
// the times are the pane's alone (the line's runs are made before, and the
// drawing, the same for any pane, comes after).
TEST(ChatPaneRenderer, AnAppendAtTheBoundCostsWhatOneNearEmptyCosts)
{
    kv::SmileyPictures pictures(kvtest::assetsDir());
    kv::ChatPaneView pane;
    showDrawn(pane, QSize(724, 386));
    int n = 0;
    auto append = [&] {
        const QList<kv::ChatRun> runs = kv::TokenizeLobbyLine(varied(n), n % 7, false, false, 10, n == 0);
        const double start = threadMicros();
        kv::AppendChatRuns(pane, runs, pictures);
        const double cost = threadMicros() - start;
        ++n;
        QApplication::processEvents();
        return cost;
    };
    auto timed = [&](int lines) {
        std::vector<double> costs;
        for (int i = 0; i < lines; ++i)
            costs.push_back(append());
        return median(costs);
    };
    const double nearEmpty = timed(60);
    while (n < kv::kChatPaneMaxLines + 20)
        append();
    const double atBound = timed(200);
    EXPECT_EQ(pane.document()->blockCount(), kv::kChatPaneMaxLines);
    EXPECT_LT(atBound, 3 * nearEmpty) << "per line: " << nearEmpty << " us near empty, " << atBound
                                      << " us at the bound";
}
