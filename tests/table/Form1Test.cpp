#include "TableWindowRig.h"
#include "table/DeckStyle.h"
#include "table/ui/Form1.h"
#include "table/ui/PicClip.h"
#include "shell/ui/TitleButton.h"
#include "records/ReplayModel.h"
#include "records/ReviewModel.h"
#include "records/ui/RecordsWindowParts.h"

#include "shell/ChatLines.h"

#include <QAbstractTextDocumentLayout>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTextEdit>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QSet>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <array>
#include <functional>

using kvtest::TableRig;
using kvtest::WindowModels;

namespace {

// A mouse event of `type` at `at` of `w`, with `button` changing.
void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

QByteArray hashOf(const QImage& img)
{
    const QImage i = img.convertToFormat(QImage::Format_ARGB32);
    return QCryptographicHash::hash(QByteArrayView(i.constBits(), i.sizeInBytes()), QCryptographicHash::Sha1);
}

QString asset(const QString& name)
{
    return QDir(kvtest::assetsDir()).filePath(name);
}

QStringList labelTexts(const QWidget& w)
{
    QStringList texts;
    for (const QLabel* l : w.findChildren<QLabel*>())
        if (l->isVisible())
            texts << l->text();
    return texts;
}

// A table window over the rig's table, with its session.
struct TableWindow {
    TableRig r;
    WindowModels m{withSession(r)};
    std::unique_ptr<kv::Form1> window = m.window(kvtest::assetsDir());

    static TableRig& withSession(TableRig& rig)
    {
        rig.session = std::make_unique<kv::TableSession>(rig.g, *rig.engine, *rig.settings, kvtest::assetsDir(), rig);
        return rig;
    }
};

}  // namespace

TEST(PicClip, CutsCellsRowByRowAndRefusesOutOfRange)
{
    QImage img(40, 20, QImage::Format_ARGB32);
    for (int n = 0; n < 8; ++n)
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                img.setPixelColor((n % 4) * 10 + x, (n / 4) * 10 + y, QColor(n * 30, 0, 0));
    const kv::PicClip clip(img, 4, 2);
    EXPECT_EQ(clip.cellCount(), 8);
    EXPECT_EQ(clip.cellSize(), QSize(10, 10));
    EXPECT_EQ(clip.cellImage(5).pixelColor(3, 3), QColor(150, 0, 0));
    EXPECT_EQ(clip.cellImage(7).pixelColor(9, 9), QColor(210, 0, 0));
    EXPECT_TRUE(clip.cell(8).isNull());
    EXPECT_TRUE(clip.cell(-1).isNull());
    EXPECT_TRUE(kv::PicClip(img, 0, 2).isNull());
    EXPECT_FALSE(kv::PicClip().load(asset("no-such-file.gif"), 2, 2));
}

TEST(TableAssets, BothDecksLoadByContentAndDiffer)
{
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(d);
        const kv::DeckStyle& style = kv::deckStyle(d);
        kv::PicClip deck;
        ASSERT_TRUE(deck.load(asset(style.stripFile), 33, 1));
        EXPECT_EQ(deck.cellSize(), QSize(style.pictureWidth, style.pictureHeight));
        EXPECT_EQ(style.pictureWidth * 15, style.cardWidth);  // 15 twips a pixel
        QSet<QByteArray> faces;
        for (int n = 0; n <= 32; ++n)
            faces.insert(hashOf(deck.cellImage(n)));
        EXPECT_EQ(faces.size(), 33);  // every face and the back differ

        kv::PicClip small, smaller;
        ASSERT_TRUE(small.load(asset(style.smallStripFile), 8, 4));
        EXPECT_EQ(small.cellSize(), QSize(44, 24));
        ASSERT_TRUE(smaller.load(asset(style.smallerStripFile), 8, 4));
        EXPECT_EQ(smaller.cellSize(), QSize(30, 15));
    }
    kv::PicClip a, b;
    a.load(asset("slike/karte.gif"), 33, 1);
    b.load(asset("slike/karte1.gif"), 33, 1);
    EXPECT_NE(hashOf(a.cellImage(0).scaled(74, 124)), hashOf(b.cellImage(0)));
}

TEST(TableAssets, SmileysAreDistinctAndPalettesLoad)
{
    QSet<QByteArray> faces;
    for (int n = 0; n <= 27; ++n) {
        const QImage img = kv::loadPicture(asset(QStringLiteral("smiley/s%1.gif").arg(n)));
        ASSERT_FALSE(img.isNull()) << n;
        faces.insert(hashOf(img));
    }
    EXPECT_EQ(faces.size(), 28);
    EXPECT_FALSE(kv::loadPicture(asset("smiley/s.gif")).isNull());
    EXPECT_FALSE(kv::loadPicture(asset("smiley/sn.gif")).isNull());
    EXPECT_EQ(kv::loadPicture(asset("slike/sto.png")).size(), QSize(944, 735));
}

namespace {

// Counting the pixels of a smiley picture (32 x 32) by their look.
struct SmileyPicture {
    QImage img;

    int count(QRect area, const std::function<bool(QColor)>& look) const
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                n += c.alpha() > 160 && look(c);
            }
        return n;
    }
    // The mean row of the ink in the columns of `columns`.
    double inkRow(QRect columns) const
    {
        double sum = 0;
        int n = 0;
        for (int y = columns.top(); y <= columns.bottom(); ++y)
            for (int x = columns.left(); x <= columns.right(); ++x)
                if (ink(img.pixelColor(x, y)))
                    sum += y, ++n;
        return n ? sum / n : -1;
    }
    // How many columns and rows of `area` hold ink.
    QSize inkExtent(QRect area) const
    {
        QSize extent;
        for (int x = area.left(); x <= area.right(); ++x)
            extent.rwidth() += count(QRect(x, area.top(), 1, area.height()), ink) > 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            extent.rheight() += count(QRect(area.left(), y, area.width(), 1), ink) > 0;
        return extent;
    }
    static bool ink(QColor c) { return c.alpha() > 160 && c.lightness() < 70; }
};

bool white(QColor c) { return c.red() > 225 && c.green() > 225 && c.blue() > 225; }
bool pink(QColor c) { return c.red() > 200 && c.green() < 130 && c.blue() > 80 && c.blue() < 160; }
bool red(QColor c) { return c.red() > 170 && c.green() < 80 && c.blue() < 90; }
bool blue(QColor c) { return c.blue() > 170 && c.red() < 120 && c.blue() > c.green(); }
bool green(QColor c) { return c.green() > c.red() + 30 && c.green() > c.blue() + 60; }
bool flushed(QColor c) { return c.red() > 200 && c.red() - c.green() > 90; }

// The eyes under the brows, left and right, the eyes' band and the mouth's
// band.
const QRect kLeftEye(6, 10, 10, 7), kRightEye(16, 10, 10, 7), kEyes(4, 8, 24, 9), kMouth(7, 17, 18, 10);

}  // namespace

// Each smiley shows what its code says: the smile curves up and the frown
// down, ";)" winks, ":D" shows its teeth, the tongues stick out, ":x" has
// heart eyes, ":8)" sunglasses, ":((" tears, ":s" is green and ":>O" red.
// Every look is checked against a smiley that lacks it.
TEST(TableAssets, EachSmileyShowsWhatItsCodeSays)
{
    std::array<SmileyPicture, 28> s;
    for (int n = 0; n <= 27; ++n) {
        s[size_t(n)].img = kv::loadPicture(asset(QStringLiteral("smiley/s%1.gif").arg(n)));
        ASSERT_EQ(s[size_t(n)].img.size(), QSize(32, 32)) << n;
    }
    const auto curvesUp = [](const SmileyPicture& p) {
        return p.inkRow(QRect(14, 17, 4, 10)) > p.inkRow(QRect(9, 17, 3, 10)) + 1.5;
    };
    const auto curvesDown = [](const SmileyPicture& p) {
        return p.inkRow(QRect(14, 17, 4, 10)) + 1.5 < p.inkRow(QRect(10, 17, 3, 10));
    };
    // An open eye is at least as tall as it is wide; a shut one is a line,
    // twice as wide as it is tall.
    const auto winks = [](const SmileyPicture& p) {
        const QSize open = p.inkExtent(kLeftEye), shut = p.inkExtent(kRightEye);
        return open.height() >= open.width() && shut.width() >= 2 * shut.height();
    };
    const auto look = [](QRect area, bool (*colour)(QColor), int atLeast) {
        return [=](const SmileyPicture& p) { return p.count(area, colour) >= atLeast; };
    };
    struct Case {
        int n;
        const char* code;
        std::function<bool(const SmileyPicture&)> shows;
        int lacking;  // a smiley without that look
    };
    const Case cases[] = {
        {0, ":) smiles", curvesUp, 1},
        {1, ":( frowns", curvesDown, 0},
        {2, ";) winks", winks, 0},
        {2, ";) smiles", curvesUp, 1},
        {13, ":D shows its teeth", look(kMouth, white, 12), 0},
        {3, ":P sticks out its tongue", look(QRect(8, 19, 17, 12), pink, 12), 0},
        {19, ":p sticks out its tongue", look(QRect(8, 19, 17, 12), pink, 12), 14},
        {19, ":p winks", winks, 3},
        {6, ":x has heart eyes", look(kEyes, red, 20), 0},
        {16, ":8) wears sunglasses", look(kEyes, SmileyPicture::ink, 60), 0},
        {5, ":(( cries", look(QRect(4, 13, 24, 9), blue, 6), 1},
        {27, ":s is green", look(QRect(8, 2, 16, 6), green, 40), 0},
        {12, ":>O is red with anger", look(QRect(8, 2, 16, 6), flushed, 40), 0},
        {21, ":L is a heart", look(QRect(4, 6, 24, 22), red, 250), 6},
        {18, ":Z sleeps (z z)", look(QRect(14, 0, 18, 10), blue, 8), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_TRUE(c.shows(s[size_t(c.n)]));
        EXPECT_FALSE(c.shows(s[size_t(c.lacking)]));
    }
}

TEST(Form1, ShowsTheShapedTableWithItsStatusLine)
{
    TableWindow tw;
    TableRig& r = tw.r;
    kv::Form1& w = *tw.window;
    r.engine->setView(w);
    EXPECT_EQ(w.load(), int(kv::TableSession::LoadResult::Connecting));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(r.connects, 1);
    EXPECT_TRUE(r.boxes.isEmpty());
    EXPECT_EQ(w.mask().boundingRect(), QRect(1, 1, 942, 732));
    EXPECT_TRUE(labelTexts(w).contains(QStringLiteral("Prijavljivanje igrača...")));

    // A card of the hand and one of the trick in the model appear in the window.
    r.engine->P[1].Face = 7;
    r.engine->P[1].Visible = true;
    r.engine->P1[2].Face = 32;
    r.engine->P1[2].Visible = true;
    r.engine->Igrac1[2].Caption = QStringLiteral("Boško");
    w.render();
    int cards = 0;
    for (const QLabel* l : w.findChildren<QLabel*>())
        if (l->isVisible() && !l->pixmap().isNull() && l->pixmap().width() == 90)
            ++cards;
    EXPECT_EQ(cards, 2);
    EXPECT_TRUE(labelTexts(w).contains(QStringLiteral("Boško")));
    EXPECT_EQ(w.karta(33).size(), QSize(74, 124));
    EXPECT_TRUE(w.karta(66).isNull());

    if (qEnvironmentVariableIsSet("KV_TABLE_SCREENSHOT"))
        w.grab().save(qEnvironmentVariable("KV_TABLE_SCREENSHOT"));
}

TEST(Form1, ReviewShowsTheSavedGames)
{
    TableRig r;
    r.g.session.ReviewMode = 1;
    QDir(r.data.path()).mkpath(QStringLiteral("Partije"));
    QFile(r.data.file(QStringLiteral("Partije/Part000123-Ana       -Boško     -Ćira      -030-1")))
        .open(QIODevice::WriteOnly);
    WindowModels m(r);
    auto window = m.window(kvtest::assetsDir());
    kv::Form1& w = *window;
    // The saved-games frame is the records subsystem's part of the window.
    struct Ports final : kv::ReviewPort, kv::RecordsWindowPort {
        void HideStartWindow() override {}
        void PrepareTableView() override {}
        void DockLobbyPanel() override {}
        void RotateSeatsForward() override {}
        void RotateSeatsBackward() override {}
        void ReturnToLobby() override {}
        void RemoveTrayIcon() override {}
        void StopLobbyTimer() override {}
        void EndProgram() override {}
        void OpenComplaintDialog() override {}
    } ports;
    kv::ReplayModel replay(r.g, *r.engine);
    kv::ReviewModel review(r.g, *r.engine, *r.session, replay, ports);
    kv::AttachRecordsWindowParts(w, r.g, *r.engine, *r.session, replay, review, kvtest::assetsDir(), ports);
    EXPECT_EQ(w.load(), int(kv::TableSession::LoadResult::Review));
    review.OpenFromStartWindow();
    w.render();
    QTableWidget* grid = nullptr;
    for (QTableWidget* t : w.findChildren<QTableWidget*>())
        if (t->columnCount() == 5 && t->isVisible() && t->horizontalHeaderItem(0) &&
            t->horizontalHeaderItem(0)->text() == QStringLiteral("Br.part."))
            grid = t;
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("000123"));
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("Boško     "));
    EXPECT_EQ(r.connects, 0);
}

TEST(Form1, TitleButtonsShowTheirFacesAndAct)
{
    TableRig r;
    WindowModels m(r);
    auto window = m.window(kvtest::assetsDir());
    kv::Form1& w = *window;
    w.load();
    const kv::SkinPictures skin(kvtest::assetsDir());
    struct Case {
        kv::TitleButton* button;
        int firstFace;
    };
    for (const Case& c : {Case{w.closeButton(), 6}, Case{w.minimiseButton(), 3}}) {
        kv::TitleButton* b = c.button;
        const auto shows = [&](int face) { return b->pixmap().toImage() == skin.Slika(face).toImage(); };
        ASSERT_FALSE(skin.Slika(c.firstFace).isNull());
        EXPECT_EQ(b->size(), QSize(15, 19));
        EXPECT_TRUE(shows(c.firstFace));
        mouse(b, QEvent::MouseMove, QPoint(7, 9));
        EXPECT_TRUE(shows(c.firstFace + 1));  // hover
        mouse(b, QEvent::MouseButtonPress, QPoint(7, 9), Qt::LeftButton);
        EXPECT_TRUE(shows(c.firstFace + 2));  // pressed
        mouse(b, QEvent::MouseButtonRelease, QPoint(7, 9), Qt::LeftButton);
        EXPECT_TRUE(shows(c.firstFace));
        mouse(b, QEvent::MouseMove, QPoint(7, 9));
        mouse(&w, QEvent::MouseMove, QPoint(400, 300));  // the background takes the hover back
        EXPECT_TRUE(shows(c.firstFace));
    }
    EXPECT_EQ(m.port.closes, 1);
    // With a notification area "_" hides the table into it at once, counted
    // minimised until it is shown again; without one the window system
    // minimises it where its task bar shows it. Each time the client hears
    // that the table went and came back, once.
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(r.g.window.TableInTray);
    EXPECT_EQ(m.port.minimised, 1);
    w.showNormal();
    EXPECT_FALSE(r.g.window.TableInTray);
    EXPECT_EQ(m.port.restored, 1);
    m.port.tray = false;
    mouse(w.minimiseButton(), QEvent::MouseButtonPress, QPoint(7, 9), Qt::LeftButton);
    mouse(w.minimiseButton(), QEvent::MouseButtonRelease, QPoint(7, 9), Qt::LeftButton);
    EXPECT_TRUE(w.isMinimized());
    EXPECT_FALSE(r.g.window.TableInTray);
    EXPECT_EQ(m.port.minimised, 2);
    w.showNormal();
    EXPECT_EQ(m.port.restored, 2);
    EXPECT_EQ(m.port.minimised, 2);
}

TEST(Form1, AFirstStartCentresTheWindowAndAStoredPlaceIsKept)
{
    {
        TableRig r;
        WindowModels m(r);
        auto window = m.window(kvtest::assetsDir());
        kv::Form1& w = *window;
        w.load();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE((w.geometry().center() - screen.center()).manhattanLength(), 2);
    }
    TableRig r;
    r.pref("PrefC", "Top2", "1200");
    r.pref("PrefC", "Left2", "3000");
    WindowModels m(r);
    auto window = m.window(kvtest::assetsDir());
    kv::Form1& w = *window;
    w.load();
    EXPECT_EQ(w.pos(), QPoint(200, 80));
}

// Whether the table is in view the window asks the client, whatever its own
// state (the client's answer, by the window's states: ClientSeenMinimised).
TEST(Form1, AnswersWhetherItIsInViewAndPassesLobbyLinesOn)
{
    TableRig r;
    WindowModels m(r);
    auto window = m.window(kvtest::assetsDir());
    kv::Form1& w = *window;
    const kv::TableView& view = w;
    m.port.inView = true;
    EXPECT_TRUE(view.IsTableWindowInView());  // not shown yet
    w.load();
    m.port.inView = false;
    EXPECT_FALSE(view.IsTableWindowInView());
    w.AddLobbyChatLine(QStringLiteral("Server: kraj"), 2, false, true, 10, 1);
    EXPECT_EQ(m.port.lobby, QStringList{"1|Server: kraj"});
}

// Not a check: draws a table with cards of both designs and saves a picture
// of the screen (or of the window, without a real screen) to the file named by
// KV_TABLE_SCREENSHOT. scripts/table-screenshot.sh runs it under Xvfb.
TEST(Form1, ScreenshotOfBothDecks)
{
    const QString out = qEnvironmentVariable("KV_TABLE_SCREENSHOT");
    if (out.isEmpty())
        GTEST_SKIP() << "set KV_TABLE_SCREENSHOT to a PNG path";
    TableWindow tw;
    TableRig& r = tw.r;
    kv::Form1& w = *tw.window;
    r.engine->setView(r.view);
    w.load();
    w.move(0, 0);
    kv::TableEngine& t = *r.engine;
    // The hand: the standard deck, one card of each rank and suit.
    r.g.table.Hands[1] = QStringLiteral("08?@GHOJLN");
    t.Prikazi(r.g.table.Hands[1], 10);
    // The trick: three cards of the Hungarian deck.
    const int trick[4] = {0, 33 + 7, 33 + 15, 33 + 26};
    for (int i = 1; i <= 3; ++i) {
        t.P1[i].Face = trick[i];
        t.P1[i].Visible = true;
    }
    t.P1[2].Left = 3930 + 900;
    t.P1[3].Left = 2790 - 900;
    for (int s = 1; s <= 3; ++s)
        t.Igrac1[s].Caption = QStringList{"", "Ana", "Boško", "Ćira"}[s];
    t.Grid2[3].Visible = true;
    for (int row = 0; row < 10; ++row)
        t.Grid2[3].cell(row, 0).Picture = row * 3;
    t.Status.Caption = QStringLiteral("Ana igra Žir...");
    const QStringList calls = {"Dalje", "Igra", "Pik", "Karo", "Herc", "Tref"};
    for (int i = 0; i <= 5; ++i)
        t.L[i].Caption = calls[i];
    w.render();
    kvtest::spinEventsFor(300);
    QPixmap shot;
    if (QGuiApplication::platformName() == QLatin1String("xcb") && w.screen())
        shot = w.screen()->grabWindow(0, 0, 0, w.width(), w.height());
    else
        shot = w.grab();
    ASSERT_TRUE(shot.save(out));
}

TEST(Form1, TheChatPaneWrapsAnywhereAndKeepsItsLatestLines)
{
    TableWindow tw;
    TableRig& r = tw.r;
    kv::Form1& w = *tw.window;
    r.engine->setView(w);
    w.load();
    auto* pane = w.chatPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    // One unbroken line far wider than the pane is laid out in many short
    // lines, at once.
    QElapsedTimer t;
    t.start();
    w.AddTableChatLine(QStringLiteral("Poruka Servera:") + QString(100000, QLatin1Char('x')), false);
    const QTextBlock line = pane->document()->lastBlock();
    pane->document()->documentLayout()->blockBoundingRect(line);  // lays the line out
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_GT(line.layout()->lineCount(), 100);

    for (int i = 0; i < kv::kChatPaneMaxLines + 20; ++i)
        w.AddTableChatLine(QStringLiteral("red %1").arg(i), false);
    EXPECT_EQ(pane->document()->blockCount(), kv::kChatPaneMaxLines);
    EXPECT_EQ(r.engine->Text2.Text.count(QLatin1Char('\n')) + 1, kv::kChatPaneMaxLines);
    EXPECT_TRUE(pane->toPlainText().endsWith(QStringLiteral("red %1").arg(kv::kChatPaneMaxLines + 19)));
}

// A render that changes nothing draws nothing: the hand's cards, restacked
// at every render, are moved only when their order changes.
TEST(Form1, ARenderThatChangesNothingDrawsNothing)
{
    TableWindow tw;
    TableRig& r = tw.r;
    kv::Form1& w = *tw.window;
    r.engine->setView(r.view);
    w.load();
    r.g.table.Hands[1] = QStringLiteral("08?@GHOJLN");
    r.engine->Prikazi(r.g.table.Hands[1], 10);
    r.engine->P[3].ZOrder = 1;  // one card held at the back
    w.show();
    w.render();
    kvtest::settleEvents();  // the first paint of the window shown
    ASSERT_TRUE(w.handCard(1)->isVisible());
    const QStringList painted = kvtest::widgetsPaintedBy(w, [&] {
        for (int i = 0; i < 3; ++i) {
            w.render();
            kvtest::spinEventsFor(30);
        }
    });
    EXPECT_EQ(painted.join(QStringLiteral(", ")).toStdString(), "");
}
