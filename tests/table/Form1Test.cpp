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
    EXPECT_EQ(m.port.lobbyMinimised, 1);
    // With a notification area "_" hides the table into it at once, counted
    // minimised until it is shown again; without one the window system
    // minimises it where its task bar shows it.
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(r.g.window.TableInTray);
    w.showNormal();
    EXPECT_FALSE(r.g.window.TableInTray);
    m.port.tray = false;
    mouse(w.minimiseButton(), QEvent::MouseButtonPress, QPoint(7, 9), Qt::LeftButton);
    mouse(w.minimiseButton(), QEvent::MouseButtonRelease, QPoint(7, 9), Qt::LeftButton);
    EXPECT_TRUE(w.isMinimized());
    EXPECT_FALSE(r.g.window.TableInTray);
    EXPECT_EQ(m.port.lobbyMinimised, 2);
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

TEST(Form1, AnswersWhetherItIsInViewAndPassesLobbyLinesOn)
{
    TableRig r;
    WindowModels m(r);
    auto window = m.window(kvtest::assetsDir());
    kv::Form1& w = *window;
    const kv::TableView& view = w;
    EXPECT_FALSE(view.IsTableWindowInView());  // not shown yet
    w.load();
    EXPECT_TRUE(view.IsTableWindowInView());
    w.showMinimized();
    EXPECT_TRUE(view.IsTableWindowInView());
    w.showNormal();
    w.hide();  // the member went to the lobby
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
    kvtest::spinEventsFor(100);
    ASSERT_TRUE(w.handCard(1)->isVisible());
    const QStringList painted = kvtest::widgetsPaintedBy(w, [&] {
        for (int i = 0; i < 3; ++i) {
            w.render();
            kvtest::spinEventsFor(30);
        }
    });
    EXPECT_EQ(painted.join(QStringLiteral(", ")).toStdString(), "");
}
