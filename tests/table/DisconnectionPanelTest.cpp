// The disconnection panel drawn over the table window, and the window timers
// that run the countdown, the pause clock and the leave timer.
#include "TableWindowRig.h"
#include "e2e/E2EInput.h"
#include "support/TestSupport.h"
#include "table/TableEvents.h"
#include "table/ui/DisconnectionPanel.h"
#include "table/ui/Form1.h"
#include "table/ui/TableTimerDriver.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTextEdit>
#include <gtest/gtest.h>

using kvtest::TableRig;

namespace {

TEST(TableTimerDriver, RunsTheCountdownToItsReportAndStops)
{
    TableRig r;
    r.g.session.CurrentGameId = QStringLiteral("123456");
    r.g.table.PlayerNames = {QString(), QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")};
    kvtest::RecordingEventsPort evPort;
    kv::TableEvents ev(*r.engine, evPort);
    kv::TableTimerDriver driver(*r.engine, ev);
    int ticks = 0;
    // Counts each tick the driver runs, so the test can check that the driver stops after the last
    // tick.
    driver.afterTick = [&] { ++ticks; };
    ev.CountdownStart = 3;
    r.engine->timerOdbrojava.Interval = 10;
    ev.HandlePlayerDisconnectedAtTable(QStringLiteral("3Ceca"));
    // sync is called after the handler has enabled the model's timer, so the driver starts from
    // that state.
    driver.sync();
    // The 2000 ms limit is multiplied by the time factor.
    ASSERT_TRUE(kvtest::waitUntil([&] { return !r.engine->timerOdbrojava.Enabled; }, 2000));
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(r.sink.requests.last(), QString(kv::Chr(8)) + QString(kv::Chr(12)) + kv::Chr(34) + kv::Chr(56)
                                          + QStringLiteral("Ceca"));
    // 50 ms is five intervals of 10 ms, so a driver left running would have ticked again.
    kvtest::spinEventsFor(50);
    EXPECT_EQ(ticks, 3);  // stopped with the model's timer
}

TEST(DisconnectionPanel, ShowsTheLogTheCountdownAndTheAwaitedPlayers)
{
    TableRig r;
    // The session is made before the window models, which take the rig as it stands.
    r.session = std::make_unique<kv::TableSession>(r.g, *r.engine, *r.settings, kvtest::assetsDir(), r);
    kvtest::WindowModels m(r);
    auto window = m.window(kvtest::assetsDir());
    kv::Form1& w = *window;
    r.engine->setView(r.view);
    w.load();
    // At (0, 0) the window's area is the one the xcb branch below reads from the whole screen.
    w.move(0, 0);
    kv::TableEvents& ev = m.events;
    kv::DisconnectionPanel* panel = w.disconnectionPanel();
    // Rendered before any disconnection, so the hidden panel shows the starting state.
    w.render();
    EXPECT_FALSE(panel->isVisible());

    r.g.session.CurrentGameId = QStringLiteral("123456");
    r.g.table.PlayerNames = {QString(), QStringLiteral("Ana"), QStringLiteral("Boško"), QStringLiteral("Ćira")};
    for (int s = 1; s <= 3; ++s)
        r.engine->Igrac1[s].Caption = r.g.table.PlayerNames[s];
    ev.HandlePlayerDisconnectedAtTable(QStringLiteral("3Ćira"));
    // The tick handler is called directly, with no driver; each call lowers the countdown by one,
    // which brings it to the 63 checked below.
    for (int i = 0; i < 27; ++i)
        ev.timerOdbrojava_Timer();
    // A second disconnection adds to the awaited list, which then holds both players.
    ev.HandlePlayerDisconnectedAtTable(QStringLiteral("2Boško"));
    w.show();
    w.render();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->countdown()->text(), QStringLiteral("63"));
    EXPECT_EQ(panel->awaited()->count(), 2);
    EXPECT_EQ(panel->awaited()->item(1)->text(), QStringLiteral("01Boško"));
    EXPECT_TRUE(panel->log()->toPlainText().contains(QStringLiteral("Ćira. Sačekajte da se vrati u partiju...")));

    // A screenshot is saved only when KV_SCREENSHOT_DIR is set; otherwise the test ends here.
    const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    // The 300 ms spin lets the shown window paint before it is captured.
    kvtest::spinEventsFor(300);
    QPixmap shot;
    // On xcb the real screen is read from (0, 0) at the window's size. Elsewhere the window draws
    // itself afresh.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && w.screen())
        shot = w.screen()->grabWindow(0, 0, 0, w.width(), w.height());
    else
        shot = w.grab();
    ASSERT_TRUE(shot.save(QDir(dir).filePath(QStringLiteral("table-disconnection-panel.png"))));
}

// The log box: a click hands the focus to the table chat input only while
// the input is enabled; a double click empties the box, and the lines that
// come later start a new log.
TEST(DisconnectionPanel, LogBoxClickFocusesTheEnabledInputAndDoubleClickEmptiesIt)
{
    TableRig r;
    r.session = std::make_unique<kv::TableSession>(r.g, *r.engine, *r.settings, kvtest::assetsDir(), r);
    kvtest::WindowModels m(r);
    auto window = m.window(kvtest::assetsDir());
    kv::Form1& w = *window;
    // This test gives the engine the window itself as its view, so the model's Enabled flags reach
    // the widgets when the window renders.
    r.engine->setView(w);
    w.load();
    kv::TableEvents& ev = m.events;
    kv::DisconnectionPanel* panel = w.disconnectionPanel();
    r.g.session.CurrentGameId = QStringLiteral("123456");
    r.g.table.PlayerNames = {QString(), QStringLiteral("Ana"), QStringLiteral("Boško"), QStringLiteral("Ćira")};
    ev.HandlePlayerDisconnectedAtTable(QStringLiteral("3Ćira"));
    w.show();
    w.render();
    ASSERT_TRUE(panel->isVisible());
    QWidget* box = panel->log()->viewport();

    // With the input disabled, a click leaves the focus where it was, and a single click does not
    // empty the log.
    r.engine->Text1.Enabled = false;
    w.render();
    box->setFocus();
    kvtest::click(box);
    EXPECT_NE(w.focusWidget(), w.chatInput());
    EXPECT_FALSE(panel->log()->toPlainText().isEmpty());

    // Once the enabled state is rendered, the same click hands the focus to the chat input.
    r.engine->Text1.Enabled = true;
    w.render();
    kvtest::click(box);
    EXPECT_EQ(w.focusWidget(), w.chatInput());

    const QPointF at(box->width() / 2.0, box->height() / 2.0);
    // The double click goes straight to the viewport at its centre. It empties both the model's
    // text and the box.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &dbl);
    EXPECT_TRUE(r.engine->Text11.Text.isEmpty());
    EXPECT_TRUE(panel->log()->toPlainText().isEmpty());

    // The first line after the emptying is the whole log; nothing from before comes back.
    ev.HandlePlayerDisconnectedAtTable(QStringLiteral("2Boško"));
    w.render();
    EXPECT_EQ(panel->log()->toPlainText(), QStringLiteral("Boško. Sačekajte da se vrati u partiju..."));
}

}  // namespace
