// The member's keyboard on a desktop with a window manager, where he works
// in another program beside the club: a window the client shows or brings
// forward by itself (a break-off, his turn) leaves the keys there, though it
// comes to the front; a window his own click leads to takes them (the lobby
// after his "OK" at the game's end, with its chat input; the table the
// notification area's icon brings back). The other program is a plain
// window of a client of its own (X11OtherProgram.h); the member's clicks
// are the X server's own (XTEST). Under X with openbox only (ctest runs them
// under xvfb-run, KeyboardE2E.xcb_with_openbox_and_a_tray); elsewhere they
// skip.
#include "DrivenPlayers.h"
#include "KeyboardDesktopE2E.h"
#include "TableE2E.h"
#include "X11Member.h"
#include "X11NotificationArea.h"
#include "X11OtherProgram.h"
#include "lobby/ui/F9.h"
#include "practice-server/lib/PracticePartner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kvtest::e2e {
namespace {

// Counts the times the client raises a window (brings it to the front).
class Raises final : public QObject {
public:
    explicit Raises(QWidget* w) : w_(w) { w->installEventFilter(this); }
    ~Raises() override { w_->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::ZOrderChange)
            ++count;
        return false;
    }

private:
    QWidget* w_;
};

// The client's top-level window of the X window `id` by its class and
// title, or the id itself.
std::string windowName(xcb_window_t id)
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->internalWinId() == id)
            return std::string(w->metaObject()->className()) + " \"" + w->windowTitle().toStdString() + "\"";
    return std::to_string(id);
}

class KeyboardE2E : public KeyboardDesktopE2EBase {
protected:
    // Ana at her table with Bora and Ceca, beside a notification area of
    // the test's own.
    bool seatAnaBesideANotificationArea(std::uint64_t seed) { return seatAnaOnTheDesktop(true, seed); }

    // Ana at her table with the practice partners; false where there is no
    // window manager.
    bool seatWithPartners(Member& m, std::uint64_t seed, int bule)
    {
        if (!wm.running()) {
            skipped = wm.why();
            return false;
        }
        server->options().partners = true;
        server->options().partnerBule = bule;
        server->options().partnerRefe = 0;
        server->partners().options().seed = seed;
        join(m, QStringLiteral("Ana"), seed, /*notificationArea=*/false);
        if (HasFatalFailure())
            return false;
        EXPECT_TRUE(waitUntil([&] {
            return m.g().session.IsAtTable && m.engine().Phase >= 2 && m.table()->isVisible() && lobbyOf(m)->isVisible();
        }, 20000)) << trace();
        EXPECT_TRUE(shownNormal(m.table()));
        return !HasFatalFailure() && !HasNonfatalFailure();
    }

    // Bora breaks the game off while Ana works in another program, her table
    // in the notification area or on the screen: she is taken back to the
    // lobby, which comes up in front, and the other program keeps the keys.
    void breakOffWhileAnaWorksElsewhere(bool tableInTray)
    {
        if (!seatAnaBesideANotificationArea(tableInTray ? 4811 : 4812))
            return;
        Member& ana = players[1];
        kv::F9* lobby = lobbyOf(ana);
        kv::Form1* table = ana.table();
        if (tableInTray) {
            ASSERT_TRUE(wm.sync());
            ASSERT_TRUE(x11Click(table->minimiseButton()));
            ASSERT_TRUE(waitUntil([&] { return !viewable(table) && !inTaskBar(table) && !viewable(lobby); }))
                << "table " << wmStateName(wmState(table)) << ", panel " << wmStateName(wmState(lobby));
        }
        OtherProgram other;
        ASSERT_TRUE(other.takeKeyboard());

        breakOffAndExpectTheKeysStay(ana, other);
    }

    // Bora breaks the game off `ms` after Ana switched to the other program,
    // her table on the screen: within the moment in which her client's Qt
    // still counts one of its windows active, which it learns only a while
    // after the X server gave the keyboard away. The lobby comes up in
    // front, and the other program keeps the keys.
    void breakOffJustAfterTheSwitch(int ms, std::uint64_t seed)
    {
        if (!wm.running()) {
            skipped = wm.why();
            return;
        }
        ASSERT_NO_FATAL_FAILURE(seatAna(seed));
        Member& ana = players[1];
        kv::Form1* table = ana.table();
        OtherProgram other;
        // She works in her table, as she does before she switches. On a busy
        // machine the other program's new window may take the focus after
        // her table had it (a window manager focuses a window it maps): she
        // goes back to her table until it holds the keys.
        QElapsedTimer asked;
        asked.start();
        activateFromTaskBar(table);
        ASSERT_TRUE(waitUntil([&] {
            if (holdsTheKeys(table))
                return true;
            if (asked.elapsed() > 1000) {
                activateFromTaskBar(table);
                asked.restart();
            }
            return false;
        })) << "the X focus " << windowName(inputFocus());
        ASSERT_TRUE(other.switchTo());
        spinEventsFor(ms);

        breakOffAndExpectTheKeysStay(ana, other);
    }

    // Bora breaks the game off while Ana works in the other program: her
    // lobby comes up normal, in front of the other program, which keeps the
    // keys.
    void breakOffAndExpectTheKeysStay(Member& ana, const OtherProgram& other)
    {
        kv::F9* lobby = lobbyOf(ana);
        kv::Form1* table = ana.table();
        bora->breakOff(2);
        ASSERT_TRUE(waitUntil([&] { return inLobby(ana) && !viewable(table); })) << trace();
        ASSERT_TRUE(shownNormal(lobby));
        // Whatever the client asked of the window manager on the way, it has
        // had its answer.
        ASSERT_TRUE(wm.sync());
        kvtest::settleEvents();
        ASSERT_TRUE(wm.sync());
        EXPECT_TRUE(other.hasKeyboard()) << other.describe();
        EXPECT_TRUE(qtSeesNoActiveWindow()) << other.describe();
        EXPECT_TRUE(waitUntil([&] { return stacksAbove(xcb_window_t(lobby->winId()), other.window()); }))
            << "the lobby stands under the other program";
    }
};

// Ana's table is in the notification area when Bora breaks the game off:
// the client shows the table a moment and then the lobby, both mapped anew,
// and neither takes the keys she types into the other program.
TEST_F(KeyboardE2E, ABreakOffWithTheTableInTheNotificationAreaLeavesTheKeysWithTheOtherProgram)
{
    breakOffWhileAnaWorksElsewhere(/*tableInTray=*/true);
    if (skipped)
        GTEST_SKIP() << skipped;
}

// The same with her table on the screen, where the lobby only changes its
// shape and place.
TEST_F(KeyboardE2E, ABreakOffWithTheTableOnTheScreenLeavesTheKeysWithTheOtherProgram)
{
    breakOffWhileAnaWorksElsewhere(/*tableInTray=*/false);
    if (skipped)
        GTEST_SKIP() << skipped;
}

// Bora breaks the game off a moment after Ana switched from her table to the
// other program: 20 ms, and 50 ms after the X server gave it the keys.
TEST_F(KeyboardE2E, ABreakOffAMomentAfterTheSwitchLeavesTheKeysWithTheOtherProgram)
{
    breakOffJustAfterTheSwitch(20, 4816);
    if (skipped)
        GTEST_SKIP() << skipped;
}

TEST_F(KeyboardE2E, ABreakOffALittleLaterAfterTheSwitchLeavesTheKeysWithTheOtherProgram)
{
    breakOffJustAfterTheSwitch(50, 4817);
    if (skipped)
        GTEST_SKIP() << skipped;
}

// Ana plays with the practice partners; after a move of hers she switches to
// the other program. When her turn comes back the table comes to the front,
// over the other program, and the other program keeps the keys. The
// partners take their time over each move, so that she has switched before
// her turn comes; a turn that came sooner is tried again at the next one.
TEST_F(KeyboardE2E, HisTurnBringsTheTableToTheFrontAndLeavesTheKeysWithTheOtherProgram)
{
    server->partners().options().moveDelayMs = scaledMs(1000);
    Member& m = players[1];
    if (!seatWithPartners(m, 4813, 100)) {
        if (skipped)
            GTEST_SKIP() << skipped;
        return;
    }
    kv::Form1* table = m.table();
    const int seat = m.g().session.MySeat;
    OtherProgram other;
    std::mt19937 rng(7);
    TableE2EBase::HandLog hand;
    bool seen = false;
    for (int tries = 0; tries < 12 && !seen; ++tries) {
        SCOPED_TRACE(tries);
        // Her move, or her "OK" after a finished hand.
        ASSERT_TRUE(waitUntil([&] {
            if (!offersHandEnd(m))
                return actAs(m, seat, rng, hand);
            m.press(table->callButton(0));
            return true;
        }, playLimitMs())) << trace();
        Raises raises(table);
        ASSERT_TRUE(other.takeKeyboard());
        if (raises.count > 0)
            continue;  // her turn came before she switched
        ASSERT_TRUE(waitUntil([&] { return raises.count > 0 || offersHandEnd(m); }, playLimitMs())) << trace();
        if (raises.count == 0)
            continue;  // the hand ended without her turn
        seen = true;
        EXPECT_TRUE(waitUntil([&] { return stacksAbove(xcb_window_t(table->winId()), other.window()); }))
            << "the table stayed under the other program";
        ASSERT_TRUE(wm.sync());
        kvtest::settleEvents();
        ASSERT_TRUE(wm.sync());
        EXPECT_TRUE(other.hasKeyboard()) << other.describe();
        EXPECT_TRUE(qtSeesNoActiveWindow()) << other.describe();
    }
    EXPECT_TRUE(seen) << "her turn never came after she switched";
}

// At the game's end Ana switches to the other program and back to her table
// (a click on its background), and presses "OK" under " Kraj partije !": the
// table goes, and the lobby it leaves her in is the active window, its chat
// input with the keys (the window manager would have given them back to the
// other program).
TEST_F(KeyboardE2E, HisOkAtTheGamesEndGivesTheKeysToTheLobbysChatInput)
{
    Member& m = players[1];
    if (!seatWithPartners(m, 4814, 1)) {
        if (skipped)
            GTEST_SKIP() << skipped;
        return;
    }
    kv::Form1* table = m.table();
    kv::F9* lobby = lobbyOf(m);
    const int seat = m.g().session.MySeat;
    ASSERT_EQ(seat, 1) << "the first seat ends the game at once";
    std::mt19937 rng(9);
    TableE2EBase::HandLog hand;
    // Played until the last hand is scored and her table asks for the "OK".
    ASSERT_TRUE(waitUntil([&] {
        if (offersHandEnd(m)) {
            if (m.engine().LastHandOfGame() == 1)
                return true;
            m.press(table->callButton(0));
        } else {
            actAs(m, seat, rng, hand);
        }
        return false;
    }, playLimitMs())) << trace();

    OtherProgram other;
    ASSERT_TRUE(other.takeKeyboard());
    const QPoint free = backgroundPoint(table, table->rect());
    ASSERT_GE(free.x(), 0) << "no free point on the table";
    ASSERT_TRUE(x11PointerTo(x11Place(table) + free) && x11LeftButton(true) && x11LeftButton(false));
    ASSERT_TRUE(waitUntil([&] { return table->isActiveWindow() && activeWindow() == xcb_window_t(table->winId()); }))
        << other.describe();

    ASSERT_TRUE(x11Click(table->callButton(0)));
    ASSERT_TRUE(waitUntil([&] { return inLobby(m); })) << trace();
    EXPECT_TRUE(waitUntil([&] {
        return activeWindow() == xcb_window_t(lobby->winId()) && inputFocus() == xcb_window_t(lobby->winId())
               && lobby->isActiveWindow() && lobby->chatInput()->hasFocus();
    })) << other.describe() << ", the lobby " << lobby->winId() << ", its chat input "
        << (lobby->chatInput()->hasFocus() ? "focused" : "not focused");
}

// Ana's table is in the notification area and she works in the other
// program; a click on the area's icon brings the table back, the active
// window with the keys, its panel beside it.
TEST_F(KeyboardE2E, TheNotificationAreasIconBringsTheTableBackWithTheKeys)
{
    if (!seatAnaBesideANotificationArea(4815)) {
        if (skipped)
            GTEST_SKIP() << skipped;
        return;
    }
    Member& ana = players[1];
    kv::F9* lobby = lobbyOf(ana);
    kv::Form1* table = ana.table();
    ASSERT_TRUE(wm.sync());
    ASSERT_TRUE(x11Click(table->minimiseButton()));
    ASSERT_TRUE(waitUntil([&] { return !viewable(table) && !inTaskBar(table) && !viewable(lobby); }));
    ASSERT_TRUE(waitUntil([&] { return area->iconShown(); })) << "the area shows no icon";
    OtherProgram other;
    ASSERT_TRUE(other.takeKeyboard());

    ASSERT_TRUE(iconClicked(*area, wm));
    EXPECT_TRUE(shownNormal(table));
    EXPECT_TRUE(shownNormal(lobby));
    EXPECT_TRUE(waitUntil([&] { return holdsTheKeys(table); })) << other.describe();
}

// Ana registers, and switches to the other program while the dialog says
// she is registered (the club's lobby behind it); Bora and Ceca seat her
// meanwhile, and her table comes up behind the dialog without the keys. She
// comes back and presses the dialog's "OK": the table she is seated at is
// the active window, with the keys (the window manager would have given
// them back to the other program).
//
// The table's activation is asked of the window manager, after the one Qt
// asks of it for the dialog at the press, which it handles first. Were the
// client to set the focus on the table itself, past the window manager, the
// X server would keep the focus on the dialog (and with the dialog gone the
// window manager would give it to the other program) only where the window
// manager's activation of the dialog bore a later time than the client had
// read by then: that turns on when the client reads back its own changes of
// the press, and on the server's clock, so the keys show such a fault in
// some runs only. The requests show it in every run.
TEST_F(KeyboardE2E, HisOkToTheRegistrationGivesTheKeysToTheTableHeWasSeatedAt)
{
    if (!wm.running())
        GTEST_SKIP() << wm.why();
    Member& ana = players[1];
    ana.name = QStringLiteral("Ana");
    ASSERT_NO_FATAL_FAILURE(launch(ana, 4818));
    ASSERT_NO_FATAL_FAILURE(submitRegistration(ana));
    kv::Form8* dialog = ana.client->accountView.loginDialog();
    // The club's welcome brings the lobby up behind the dialog, with the
    // keys she has there.
    ASSERT_TRUE(waitUntil([&] { return lobbyOf(ana) && lobbyOf(ana)->isVisible(); })) << trace();
    ASSERT_TRUE(shownNormal(lobbyOf(ana)));
    ASSERT_TRUE(waitUntil([&] { return holdsTheKeys(lobbyOf(ana)); })) << "the X focus " << windowName(inputFocus());
    OtherProgram other;
    ASSERT_TRUE(other.takeKeyboard());
    ASSERT_NO_FATAL_FAILURE(seatBesideBoraAndCeca(4818));
    kv::Form1* table = ana.table();
    ASSERT_TRUE(dialog->isVisible());
    ASSERT_TRUE(wm.sync());
    kvtest::settleEvents();
    ASSERT_TRUE(other.hasKeyboard()) << "the seating took the keys" << other.describe();

    ActivationRequests asked;
    const auto dialogId = xcb_window_t(dialog->winId());
    ASSERT_TRUE(x11Click(dialog->okButton()));
    ASSERT_TRUE(waitUntil([&] { return ana.client->accountView.loginDialog() == nullptr; })) << "the dialog stayed";
    ASSERT_TRUE(ana.g().session.IsAtTable);
    // Whatever the click asked of the window manager, it has handled.
    ASSERT_TRUE(wm.sync());
    kvtest::settleEvents();
    ASSERT_TRUE(wm.sync());
    const std::vector<xcb_window_t>& windows = asked.windows();
    EXPECT_TRUE(!windows.empty() && windows.back() == xcb_window_t(table->winId())) << [&] {
        std::string named;
        for (const xcb_window_t w : windows)
            named += " " + (w == dialogId ? std::string("the dialog") : windowName(w));
        return "the activations asked of the window manager:" + (named.empty() ? std::string(" none") : named);
    }();
    EXPECT_TRUE(waitUntil([&] { return holdsTheKeys(table); })) << other.describe();
}

// Ana plays with Bora and Ceca; Dara, in her lobby, asks to watch Ana's
// game from her tables list ("Kibicovanje partije"): the table she chose
// comes up beside its panel, and it is the active window, with the keys,
// not the panel.
TEST_F(KeyboardE2E, HisRequestToWatchGivesTheKeysToTheTableHeWatches)
{
    if (!wm.running())
        GTEST_SKIP() << wm.why();
    ASSERT_NO_FATAL_FAILURE(seatAna(4819));
    Member& dara = players[2];
    ASSERT_NO_FATAL_FAILURE(join(dara, QStringLiteral("Dara"), 4820));
    kv::F9* lobby = lobbyOf(dara);
    ASSERT_TRUE(shownNormal(lobby));
    activateFromTaskBar(lobby);
    ASSERT_TRUE(waitUntil([&] { return holdsTheKeys(lobby); }));

    const int game = players[1].g().session.CurrentGameId.left(6).toInt();
    ASSERT_NO_FATAL_FAILURE(watchFromTablesList(dara, game, 1, QStringLiteral("Ana")));
    ASSERT_TRUE(waitUntil([&] {
        return dara.g().session.IsSpectating && dara.table() && dara.table()->isVisible() && lobby->isVisible()
               && dara.engine().TimerKibic1.Enabled;
    })) << trace();
    kv::Form1* table = dara.table();
    ASSERT_TRUE(shownNormal(table));
    ASSERT_TRUE(shownNormal(lobby));
    EXPECT_TRUE(waitUntil([&] { return holdsTheKeys(table); }))
        << "the active window " << windowName(activeWindow()) << ", the X focus " << windowName(inputFocus());
}

}  // namespace
}  // namespace kvtest::e2e
