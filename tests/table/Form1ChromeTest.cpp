// The table window's own events: closing is refused, a minimised window
// leaves the screen only where the notification area can bring it back, the
// top band drags while the held button moves, the function keys reach the
// table from any of its widgets, and the yes/no panel shows the model's
// question and answers it.
#include "TableWindowRig.h"
#include "shell/ui/PictureButton.h"
#include "table/GameEnd.h"
#include "table/ui/Form1.h"
#include "table/ui/QuestionPanel.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace kvtest;

namespace {

struct ChromeRig {
    ChromeRig() : m(r), window(m.window(kvtest::assetsDir())), end(m.end), w(*window)
    {
        w.load();
        w.show();
    }
    void key(QWidget* to, int code, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, code, mods);
        QCoreApplication::sendEvent(to, &press);
    }
    TableRig r;
    WindowModels m;
    std::unique_ptr<kv::Form1> window;
    kv::GameEnd& end;
    kv::Form1& w;
};

void press(QWidget* w, QPoint at, Qt::MouseButton button)
{
    QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
    QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &up);
}

void move(QWidget* w, QPoint to, Qt::MouseButtons held)
{
    QMouseEvent e(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A press at `at`, the pointer moved by `by` in small steps with the button
// held, and the release there. The window may move under the pointer, so
// the points are taken on the screen, as the pointer's are.
void drag(QWidget* w, QPoint at, QPoint by, Qt::MouseButton button)
{
    const QPoint start = w->mapToGlobal(at);
    QMouseEvent e(QEvent::MouseButtonPress, at, start, button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
    for (int step = 1; step <= 3; ++step) {
        const QPoint global = start + by * step / 3;
        QMouseEvent m(QEvent::MouseMove, w->mapFromGlobal(global), global, Qt::NoButton, button, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &m);
    }
    const QPoint end = start + by;
    QMouseEvent up(QEvent::MouseButtonRelease, w->mapFromGlobal(end), end, button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &up);
}

}  // namespace

TEST(Form1Chrome, ClosingIsRefused)
{
    ChromeRig c;
    QCloseEvent close;
    QCoreApplication::sendEvent(&c.w, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(c.w.isVisible());
}

TEST(Form1Chrome, AMinimisedTableHidesOnlyWithANotificationArea)
{
    for (bool tray : {true, false}) {
        ChromeRig c;
        c.r.g.session.IsAtTable = true;
        c.r.g.session.MySeat = 2;
        c.m.port.tray = tray;
        c.w.showMinimized();
        QCoreApplication::processEvents();
        EXPECT_EQ(c.w.isHidden(), tray) << tray;
        EXPECT_EQ(c.r.sink.table, QStringList{QString(kv::Chr(15)) + kv::Chr(20)});
        c.w.showNormal();
        EXPECT_EQ(c.r.sink.table.last(), QString(kv::Chr(15)) + kv::Chr(21));
    }
}

// A click on the top band leaves the window where it is: only a move of the
// held left button drags it, however short, the window follows the pointer
// (the offscreen platform has no system move) and the companion windows
// follow its moves; nothing follows the pointer after the release.
TEST(Form1Chrome, TheTopBandDragsOnlyWhileTheLeftButtonMoves)
{
    ChromeRig c;
    c.w.move(100, 80);
    const QPoint home = c.w.pos();
    const int placed = c.m.port.moved;
    press(&c.w, QPoint(400, 36), Qt::LeftButton);  // 540 twips: the band's last row
    EXPECT_FALSE(c.w.dragStarted());
    EXPECT_EQ(c.w.pos(), home);
    EXPECT_EQ(c.m.port.moved, placed);

    drag(&c.w, QPoint(400, 37), QPoint(30, 12), Qt::LeftButton);  // below the band
    EXPECT_FALSE(c.w.dragStarted());
    EXPECT_EQ(c.w.pos(), home);
    drag(&c.w, QPoint(400, 10), QPoint(30, 12), Qt::RightButton);
    EXPECT_FALSE(c.w.dragStarted());
    EXPECT_EQ(c.w.pos(), home);

    drag(&c.w, QPoint(400, 10), QPoint(30, 12), Qt::LeftButton);
    EXPECT_TRUE(c.w.dragStarted());
    EXPECT_EQ(c.w.pos(), home + QPoint(30, 12));
    const int followed = c.m.port.moved;
    EXPECT_GT(followed, placed);
    // The button is up: the pointer moves on alone.
    move(&c.w, QPoint(500, 300), Qt::NoButton);
    move(&c.w, QPoint(520, 320), Qt::NoButton);
    EXPECT_EQ(c.w.pos(), home + QPoint(30, 12));
    EXPECT_EQ(c.m.port.moved, followed);
    // A drag of a few pixels moves the window as far.
    drag(&c.w, QPoint(400, 10), QPoint(3, 2), Qt::LeftButton);
    EXPECT_EQ(c.w.pos(), home + QPoint(33, 14));
}

TEST(Form1Chrome, FunctionKeysFromTheChatInput)
{
    ChromeRig c;
    QLineEdit* input = c.w.chatInput();
    input->setEnabled(true);
    input->setText(QStringLiteral("zdravo"));
    c.key(input, Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_EQ(input->text(), "zdravo");
    c.key(input, Qt::Key_F7);
    EXPECT_EQ(input->text(), "/Admin/");
    EXPECT_EQ(input->cursorPosition(), 7);

    c.r.engine->frmMenu.mnIstorija.Enabled = true;
    c.key(input, Qt::Key_F4);
    EXPECT_TRUE(c.r.engine->Frame2.Visible);
    EXPECT_TRUE(c.w.reminderPanel()->isVisible());
    c.key(&c.w, Qt::Key_F4);
    EXPECT_FALSE(c.w.reminderPanel()->isVisible());
}

TEST(Form1Chrome, TheQuestionPanelShowsAndAnswers)
{
    ChromeRig c;
    c.r.g.session.MySeat = 2;
    c.r.g.session.IsAtTable = true;
    c.r.engine->AskQuestion(QStringLiteral("Slažem se: "));
    c.w.render();
    kv::QuestionPanel* panel = c.w.questionPanel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->question()->text(), QStringLiteral("Slažem se: "));
    // Any mouse button answers.
    press(panel->noButton(), QPoint(5, 5), Qt::RightButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(c.r.sink.table, QStringList{QString(kv::Chr(34)) + "2"});
}
