// The records' parts of the real table window: the F8 key and its side key
// open the previous-hands frame, its buttons step, the complaint key shows
// when the model offers it, and neither key acts while the table counts down
// for a lost player; all four side keys look and act alike under the
// pointer; and (not a check) the pictures of the review and the replay for
// scripts/screenshots.sh.
#include "RecordsRig.h"

#include "records/ui/RecordsWindowParts.h"
#include "records/ui/ReplayFrame.h"
#include "records/ui/ReviewFrame.h"
#include "shell/ui/PictureButton.h"
#include "table/TableWindowRig.h"
#include "table/ui/Form1.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <array>
#include <gtest/gtest.h>

using kvtest::RecordsRig;

namespace {


void key(QWidget* w, int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, k, modifiers);
    QCoreApplication::sendEvent(w, &press);
}

// The table window of seat 1 at the end of fixture game 125 (16 hands).
struct WindowRig : RecordsRig {
    explicit WindowRig(int reviewMode = 0)
    {
        g.session.ReviewMode = reviewMode;
        copyFixtures();
        session = std::make_unique<kv::TableSession>(g, *engine, *settings, kvtest::assetsDir(), *this);
        review = std::make_unique<kv::ReviewModel>(g, *engine, *session, *replay, reviewPort);
        models = std::make_unique<kvtest::WindowModels>(*this);
        // The table's F8 reaches the previous hands through the end of the
        // game's handler of the keys, as in the client.
        models->endPort.onPrethodneRuke = [this] {
            if (engine->frmMenu.mnPrethodneRuke.Enabled)
                replay->mnPrethodneRuke_Click();
        };
        window = models->window(kvtest::assetsDir());
        parts = kv::AttachRecordsWindowParts(*window, g, *engine, *session, *replay, *review, kvtest::assetsDir(),
                                             windowPort);
        window->load();
        engine->setView(view);
        if (reviewMode == 1) {
            review->OpenFromStartWindow();
        } else {
            engine->ReviewFileName = gameFile("000125", 1, "Ana", "Boris", "Ceca", "006");
            g.session.CurrentGameId = "000125";
            g.table.HandNumber = 16;
            engine->HandState[6] = 4;
            engine->frmMenu.mnPrethodneRuke.Enabled = true;
        }
        window->move(0, 0);
        window->render();
    }
    kv::ReplayFrame* replayFrame() const { return parts->replayFrame(); }

    // Counts the complaint key's presses.
    struct WindowPort final : kv::RecordsWindowPort {
        int complaintDialogs = 0;
        void OpenComplaintDialog() override { ++complaintDialogs; }
    } windowPort;
    std::unique_ptr<kvtest::WindowModels> models;
    std::unique_ptr<kv::Form1> window;
    kv::RecordsWindowParts* parts = nullptr;
};

void save(QWidget& w, const QString& file)
{
    kvtest::spinEventsFor(200);
    QPixmap shot;
    if (QGuiApplication::platformName() == QLatin1String("xcb") && w.screen())
        shot = w.screen()->grabWindow(0, w.x(), w.y(), w.width(), w.height());
    else
        shot = w.grab();
    ASSERT_TRUE(shot.save(file));
}

}  // namespace

TEST(RecordsWindow, F8AndItsToolKeyShowTheLastHandAndTheButtonsStep)
{
    WindowRig r;
    r.window->show();
    EXPECT_FALSE(r.replayFrame()->isVisible());
    key(r.window.get(), Qt::Key_F8);
    ASSERT_TRUE(r.replayFrame()->isVisible());
    EXPECT_EQ(r.replay->lblRuka[0].Caption, "16");
    // The last hand at the live table after it ended: the complaint key,
    // which opens the complaint dialog.
    EXPECT_TRUE(r.parts->complaintKey()->isVisible());
    kvtest::clickWidget(r.parts->complaintKey());
    EXPECT_EQ(r.windowPort.complaintDialogs, 1);
    kvtest::clickWidget(r.replayFrame()->stepButton(0));
    EXPECT_EQ(r.replay->lblRuka[0].Caption, "15");
    EXPECT_FALSE(r.parts->complaintKey()->isVisible());
    kvtest::clickWidget(r.parts->previousHandsKey());
    EXPECT_FALSE(r.replayFrame()->isVisible());

    // Without the menu item (no hand recorded yet) F8 does nothing.
    r.engine->frmMenu.mnPrethodneRuke.Enabled = false;
    r.window->render();
    key(r.window.get(), Qt::Key_F8);
    EXPECT_FALSE(r.replayFrame()->isVisible());
    EXPECT_FALSE(r.parts->previousHandsKey()->isEnabled());
}

// While the table counts down for a lost player the key F8, plain or with
// Shift, and the tool keys "F8" and "R" open nothing; a disabled "R" opens
// nothing either.
TEST(RecordsWindow, F8AndRActOnlyWhileNoCountdownRuns)
{
    WindowRig r;
    r.window->show();
    // The last hand was looked at (the complaint key is on offer) and the
    // view closed again.
    key(r.window.get(), Qt::Key_F8);
    ASSERT_TRUE(r.replayFrame()->isVisible());
    key(r.window.get(), Qt::Key_F8);
    ASSERT_FALSE(r.replayFrame()->isVisible());
    ASSERT_TRUE(r.parts->complaintKey()->isVisible());

    // Ceca's line is lost: the countdown runs.
    r.models->events.HandlePlayerDisconnectedAtTable(QStringLiteral("3Ceca"));
    ASSERT_TRUE(r.engine->timerOdbrojava.Enabled);
    r.window->render();
    for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        key(r.window.get(), Qt::Key_F8, modifiers);
        EXPECT_FALSE(r.replayFrame()->isVisible()) << modifiers.toInt();
    }
    kvtest::clickWidget(r.parts->previousHandsKey());
    EXPECT_FALSE(r.replayFrame()->isVisible());
    EXPECT_FALSE(r.engine->frmMenu.mnPrethodneRuke.Checked);
    kvtest::clickWidget(r.parts->complaintKey());
    EXPECT_EQ(r.windowPort.complaintDialogs, 0);

    // With the countdown over, a disabled "R" still opens nothing.
    r.engine->timerOdbrojava.Enabled = false;
    r.engine->PicF[3].Enabled = false;
    r.window->render();
    ASSERT_FALSE(r.parts->complaintKey()->isEnabled());
    kvtest::clickWidget(r.parts->complaintKey());
    EXPECT_EQ(r.windowPort.complaintDialogs, 0);
    r.engine->PicF[3].Enabled = true;
    r.window->render();
    kvtest::clickWidget(r.parts->complaintKey());
    EXPECT_EQ(r.windowPort.complaintDialogs, 1);
}

// The four side keys under a member's pointer, each the same picture
// button: the pointer over it shows the hover face (once per visit, until a
// move over the table's background takes it back), a left press the pressed
// face with the caption lowered, the release the normal face with the
// caption back up, then the key's own command and the chat input's focus.
// Another mouse button, or any button while the table counts down for a lost
// player, changes no face and runs nothing; the hover face still shows.
TEST(RecordsWindow, EverySideKeyIsAPictureButtonThatActsOnALeftClick)
{
    WindowRig r;
    kv::TableEngine& t = *r.engine;
    for (std::size_t i = 0; i <= 3; ++i)
        t.PicF[i].Visible = t.PicF[i].Enabled = t.lblF[i].Visible = t.lblF[i].Enabled = true;
    t.Odneto.cell(0, 0).Text = QStringLiteral("1.");  // a trick taken: "Moji štihovi" has something to show
    t.Text1.Enabled = true;
    r.window->render();
    r.window->show();
    const kv::SkinPictures& skin = r.window->skin();
    const auto shows = [&skin](const kv::PictureButton* b, int face) {
        return b->face().toImage() == skin.Slika(face).toImage();
    };
    ASSERT_NE(skin.Slika(0).toImage(), skin.Slika(1).toImage());
    ASSERT_NE(skin.Slika(1).toImage(), skin.Slika(2).toImage());

    // What each key's command changes: F4 "Podsetnik", F5 "Moji štihovi",
    // F8 the previous hands, R the complaint dialogs opened.
    const auto commands = [&] {
        return std::array<int, 4>{t.Frame2.Visible, t.Odneto.Visible, t.Frame3.Visible, r.windowPort.complaintDialogs};
    };
    struct Key {
        const char* caption;
        QWidget* widget;
        std::size_t command;  // what its command changes
    };
    const Key keys[] = {{"F4", r.window->sideButton(0), 0},
                        {"F5", r.window->sideButton(1), 1},
                        {"R", r.parts->complaintKey(), 3},
                        {"F8", r.parts->previousHandsKey(), 2}};
    const QPoint felt(610, 500);  // the background, clear of every panel the keys and the countdown open
    QWidget* elsewhere = r.window->chatPane();
    const auto mouse = [](QWidget* w, QEvent::Type type, Qt::MouseButton button) {
        const QPointF at(w->width() / 2, w->height() / 2);
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    const auto background = [&] {
        ASSERT_EQ(r.window->childAt(felt), nullptr);
        QMouseEvent e(QEvent::MouseMove, QPointF(felt), r.window->mapToGlobal(QPointF(felt)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(r.window.get(), &e);
    };

    // The countdown runs: every key shows its hover face, and nothing more.
    r.models->events.HandlePlayerDisconnectedAtTable(QStringLiteral("3Ceca"));
    ASSERT_TRUE(t.timerOdbrojava.Enabled);
    r.window->render();
    for (const Key& key : keys) {
        SCOPED_TRACE(key.caption);
        auto* b = qobject_cast<kv::PictureButton*>(key.widget);
        if (!b) {
            ADD_FAILURE() << "not a picture button";
            continue;
        }
        ASSERT_TRUE(b->isVisible() && b->isEnabled());
        EXPECT_EQ(b->caption()->text(), QLatin1String(key.caption));
        EXPECT_TRUE(shows(b, 0));
        EXPECT_EQ(b->captionTop(), 90);
        mouse(b, QEvent::MouseMove, Qt::NoButton);
        EXPECT_TRUE(shows(b, 1));
        const auto before = commands();
        mouse(b, QEvent::MouseButtonPress, Qt::LeftButton);
        EXPECT_TRUE(shows(b, 1));
        EXPECT_EQ(b->captionTop(), 90);
        mouse(b, QEvent::MouseButtonRelease, Qt::LeftButton);
        EXPECT_TRUE(shows(b, 1));
        EXPECT_EQ(commands(), before);
        background();
        EXPECT_TRUE(shows(b, 0));
    }
    // Ceca is back.
    t.timerOdbrojava.Enabled = false;
    r.window->render();

    for (const Key& key : keys) {
        SCOPED_TRACE(key.caption);
        auto* b = qobject_cast<kv::PictureButton*>(key.widget);
        if (!b)
            continue;
        // The hover face once per visit: a second move over the key does not
        // bring it back after a press, the background's move does.
        mouse(b, QEvent::MouseMove, Qt::NoButton);
        EXPECT_TRUE(shows(b, 1));
        background();
        EXPECT_TRUE(shows(b, 0));
        mouse(b, QEvent::MouseMove, Qt::NoButton);
        EXPECT_TRUE(shows(b, 1));

        const auto before = commands();
        for (Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton}) {
            mouse(b, QEvent::MouseButtonPress, other);
            EXPECT_TRUE(shows(b, 1)) << other;
            EXPECT_EQ(b->captionTop(), 90) << other;
            mouse(b, QEvent::MouseButtonRelease, other);
            EXPECT_TRUE(shows(b, 1)) << other;
            EXPECT_EQ(commands(), before) << other;
        }

        elsewhere->setFocus();
        ASSERT_NE(r.window->focusWidget(), static_cast<QWidget*>(r.window->chatInput()));
        mouse(b, QEvent::MouseButtonPress, Qt::LeftButton);
        EXPECT_TRUE(shows(b, 2));
        EXPECT_EQ(b->captionTop(), 120);
        EXPECT_EQ(commands(), before) << "acted on the press";
        mouse(b, QEvent::MouseButtonRelease, Qt::LeftButton);
        EXPECT_TRUE(shows(b, 0));
        EXPECT_EQ(b->captionTop(), 90);
        const auto after = commands();
        for (std::size_t k = 0; k < after.size(); ++k) {
            if (k == key.command)
                EXPECT_NE(after[k], before[k]) << "its command did not run";
            else
                EXPECT_EQ(after[k], before[k]) << "another key's command ran: " << k;
        }
        EXPECT_EQ(r.window->focusWidget(), static_cast<QWidget*>(r.window->chatInput()));
        // The pointer still over the key: the face stays normal until the
        // background has been seen.
        mouse(b, QEvent::MouseMove, Qt::NoButton);
        EXPECT_TRUE(shows(b, 0));
        background();
    }
}

// The keys F8 and R share the bottom row with the call buttons, the side keys
// and the chat's palette keys: a key drawn over another hides it and takes its
// clicks.
TEST(RecordsWindow, ToolKeysCoverNoOtherKeyOfTheTable)
{
    WindowRig r;
    r.window->show();
    QList<QWidget*> others;
    others << r.window->takeBackButton() << r.window->sideButton(0) << r.window->sideButton(1)
           << r.window->smileyButton() << r.window->soundButton();
    for (int i = 0; i < 6; ++i)
        others << r.window->callButton(i);
    const auto place = [&r](QWidget* w) { return QRect(w->mapTo(r.window.get(), QPoint(0, 0)), w->size()); };
    const QList<QWidget*> keys{r.parts->previousHandsKey(), r.parts->complaintKey()};
    for (QWidget* key : keys)
        for (QWidget* other : others)
            EXPECT_FALSE(place(key).intersects(place(other)))
                << key->toolTip().toStdString() << " covers a key at " << place(other).x() << "," << place(other).y();
}

TEST(RecordsWindow, ReviewRowsShowTheirColoursAndBrisiEmptiesTheList)
{
    WindowRig r(1);
    r.window->show();
    kv::ReviewFrame* list = r.parts->reviewFrame();
    ASSERT_TRUE(list->isVisible());
    QTableWidget* grid = list->grid();
    ASSERT_EQ(grid->rowCount(), 6);
    EXPECT_FALSE(list->CmdBrisi()->isEnabled());
    kvtest::clickWidget(grid->viewport(), grid->visualItemRect(grid->item(2, 0)).center());
    EXPECT_EQ(grid->item(2, 0)->background().color(), list->palette().color(QPalette::Highlight));
    EXPECT_EQ(grid->item(1, 0)->background().color(), QColor(28, 131, 81));
    while (grid->rowCount() > 0) {
        kvtest::clickWidget(grid->viewport(), grid->visualItemRect(grid->item(0, 0)).center());
        ASSERT_TRUE(list->CmdBrisi()->isEnabled());
        kvtest::clickWidget(list->CmdBrisi());
    }
    EXPECT_FALSE(list->CmdBrisi()->isEnabled());
    EXPECT_EQ(r.session->lblUkPartija1.Caption, "0");
}

// Not a check: the review's list, a hand of a saved game, and the replay at
// the live table with the complaint key and with a hand not kept, saved as PNG files into the folder
// named by KV_RECORDS_SCREENSHOTS. scripts/screenshots.sh runs it under Xvfb.
TEST(RecordsWindow, Screenshots)
{
    const QString out = qEnvironmentVariable("KV_RECORDS_SCREENSHOTS");
    if (out.isEmpty())
        GTEST_SKIP() << "set KV_RECORDS_SCREENSHOTS to a folder";
    {
        WindowRig r(1);
        r.window->show();
        kv::ReviewFrame* list = r.parts->reviewFrame();
        kvtest::clickWidget(list->grid()->viewport(), list->grid()->visualItemRect(list->grid()->item(0, 1)).center());
        save(*r.window, out + "/review-list.png");
        kvtest::clickWidget(list->cmdPregled());
        for (int i = 0; i < 5; ++i)
            kvtest::clickWidget(r.replayFrame()->stepButton(1));  // round to hand 5: ten tricks
        save(*r.window, out + "/review-replay.png");
    }
    {
        WindowRig r;
        r.window->show();
        key(r.window.get(), Qt::Key_F8);
        save(*r.window, out + "/table-replay.png");
    }
    {
        // A game resumed after the program ended with its last hand kept:
        // the server counts a hand the file lacks.
        WindowRig r;
        r.window->show();
        r.g.table.HandNumber = 17;
        key(r.window.get(), Qt::Key_F8);
        save(*r.window, out + "/table-replay-not-kept.png");
    }
    {
        // From the club menu after "Prethodne ruke" showed a hand at the
        // table: the table blanked, its menu bar down to " Pomoć ", and no
        // hand in the previous-hands view until a game is opened.
        WindowRig r;
        r.window->show();
        key(r.window.get(), Qt::Key_F8);
        r.g.session.IsAtTable = false;
        r.review->PregledPartijaIzIgre();
        r.window->render();
        r.window->show();
        save(*r.window, out + "/review-from-club.png");
    }
}
