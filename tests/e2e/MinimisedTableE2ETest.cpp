// The table minimised with its title's "_" or by the window manager, and
// brought back by the window manager (a task bar's click) or the
// notification-area icon, not by the client: the lobby's panel goes and
// comes with its table, and the windows the client shows later come up as
// the member left them, not minimised. What the member sees is what the
// window manager holds (WM_STATE), so that is what the tests look at. Under
// X with a window manager only (ctest runs them under xvfb-run with openbox,
// MinimisedTableE2E.xcb_with_openbox); offscreen there is none, and the
// tests skip, as they do where openbox is not installed.
#include "TableE2E.h"
#include "X11Member.h"
#include "lobby/ui/F9.h"
#include "practice-server/lib/PracticePartner.h"
#include "records/Fixtures.h"
#include "lobby/ui/LobbyMenus.h"
#include "records/ui/ReviewFrame.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

#include <functional>

namespace kvtest::e2e {
namespace {

class MinimisedTableE2E : public TableE2EBase {
protected:
    // The member clicks the window's entry in his task bar, and the window
    // manager brings the minimised window back.
    static ::testing::AssertionResult restoredFromTheTaskBar(const QWidget* w)
    {
        activateFromTaskBar(w);
        return shownNormal(w);
    }

    // The member opens " Opcije " and reads the check mark of "Prikazi
    // Online igrače i partije"; Escape closes the menu.
    static ::testing::AssertionResult panelItemTicked(Member& m, bool ticked)
    {
        // The tick follows the window's state once the client has heard of it.
        kvtest::waitUntil([&] { return m.engine().frmMenu.IgraciPartije.Checked == ticked; });
        kv::Form1* w = m.table();
        kvtest::click(w->menuBarLabel(2));
        if (!kvtest::waitUntil([&] { return w->menuBarMenu(2) && w->menuBarMenu(2)->isVisible(); }, 3000))
            return ::testing::AssertionFailure() << "the menu did not open";
        QMenu* menu = w->menuBarMenu(2);
        const QAction* item = nullptr;
        for (const QAction* a : menu->actions())
            if (a->text() == QStringLiteral("Prikazi Online igrače i partije"))
                item = a;
        const bool shown = item && item->isChecked();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &escape);
        kvtest::waitUntil([&] { return !menu->isVisible(); }, 3000);
        if (!item)
            return ::testing::AssertionFailure() << "the menu has no such item";
        if (shown != ticked)
            return ::testing::AssertionFailure() << "the item shows " << (shown ? "ticked" : "unticked");
        return ::testing::AssertionSuccess();
    }

    // The window manager minimises the window while Qt does not hear of it,
    // as Qt sometimes misses the window manager's report under load: for as
    // long as the object lives Qt's own selection of the window's property
    // changes is lifted, so that neither WM_STATE's nor _NET_WM_STATE's
    // changes reach Qt. Qt then counts the window normal and shown while the
    // window manager holds it minimised, and a change of state asked of Qt
    // sends nothing. `unheard` may lift more of Qt's selection (the window's
    // unmapping, as before the client has read the window manager's reports).
    class MinimisedBehindQtsBack {
    public:
        MinimisedBehindQtsBack(const QWidget* w, WindowManager& wm,
                               std::uint32_t unheard = XCB_EVENT_MASK_PROPERTY_CHANGE)
            : c_(x11Connection()), id_(xcb_window_t(w->winId()))
        {
            // Qt reads the window's state afresh at each report of a change:
            // one still queued from before would tell it the new state.
            wm.sync();
            kvtest::settleEvents();
            std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
                xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, id_), nullptr), &std::free);
            if (!attributes) {
                result_ = ::testing::AssertionFailure() << "no attributes of the window";
                return;
            }
            qtsMask_ = attributes->your_event_mask;
            const std::uint32_t lifted = qtsMask_ & ~unheard;
            xcb_change_window_attributes(c_, id_, XCB_CW_EVENT_MASK, &lifted);
            lifted_ = true;
            minimiseFromTaskBar(w);
            if (!kvtest::waitUntil([&] { return iconic(w); }) || !wm.sync())
                result_ = ::testing::AssertionFailure() << "the window manager left it " << wmStateName(wmState(w));
            else if (kvtest::settleEvents(), w->isMinimized() || !w->isVisible())
                result_ = ::testing::AssertionFailure() << "Qt heard of it";
        }
        ~MinimisedBehindQtsBack()
        {
            if (!lifted_)
                return;
            xcb_change_window_attributes(c_, id_, XCB_CW_EVENT_MASK, &qtsMask_);
            xcb_flush(c_);
        }
        ::testing::AssertionResult held() const { return result_; }
        // Qt hears of the window manager's state at last: its selection
        // given back, WM_STATE is written again as it stands, which reports a
        // change of it.
        void tellQt()
        {
            if (lifted_) {
                xcb_change_window_attributes(c_, id_, XCB_CW_EVENT_MASK, &qtsMask_);
                lifted_ = false;
            }
            const xcb_atom_t state = x11Atom(c_, "WM_STATE");
            std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
                xcb_get_property_reply(c_, xcb_get_property(c_, 0, id_, state, state, 0, 2), nullptr), &std::free);
            if (!reply || reply->format != 32)
                return;
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id_, state, state, 32,
                                std::uint32_t(xcb_get_property_value_length(reply.get()) / 4),
                                xcb_get_property_value(reply.get()));
            xcb_flush(c_);
        }

    private:
        xcb_connection_t* c_;
        xcb_window_t id_;
        std::uint32_t qtsMask_ = 0;
        bool lifted_ = false;
        ::testing::AssertionResult result_ = ::testing::AssertionSuccess();
    };

    // The member at his table with the practice partners, the table and its
    // panel on the screen.
    void seat(Member& m, std::uint64_t seed, bool notificationArea)
    {
        server->options().partners = true;
        server->options().partnerBule = 100;
        ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Nada"), seed, notificationArea));
        ASSERT_TRUE(kvtest::waitUntil([&] {
            return m.g().session.IsAtTable && m.engine().Phase >= 2 && m.table()->isVisible()
                   && lobbyOf(m)->isVisible();
        }, 20000)) << trace();
        ASSERT_TRUE(shownNormal(m.table()));
        ASSERT_TRUE(shownNormal(lobbyOf(m)));
    }
};

// On a desktop without a notification area the table goes to the task bar,
// by its "_" or by the window manager (a click on its entry while it is in
// front), and the panel beside it goes too; the window manager brings the
// table back and the panel comes back with it, ticked in " Opcije ", the
// table still the window the keyboard types into. The window manager may
// also hold the panel alone minimised (a click on its own entry): "Prikazi
// Online igrače i partije" shows it unticked, and chosen brings it back.
TEST_F(MinimisedTableE2E, ThePanelComesBackWithItsTableFromTheTaskBar)
{
    WindowManager wm;
    if (!wm.running())
        GTEST_SKIP() << wm.why();
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(seat(m, 4402, /*notificationArea=*/false));
    kv::F9* lobby = lobbyOf(m);
    kv::Form1* table = m.table();

    struct Way {
        const char* what;
        std::function<void()> minimise;
    };
    const Way ways[] = {
        {"its \"_\"", [&] { m.press(table->minimiseButton()); }},
        {"the task bar", [&] { minimiseFromTaskBar(table); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        way.minimise();
        ASSERT_TRUE(kvtest::waitUntil([&] { return iconic(table) && iconic(lobby); }))
            << "table " << wmStateName(wmState(table)) << ", panel " << wmStateName(wmState(lobby));
        ASSERT_TRUE(restoredFromTheTaskBar(table));
        EXPECT_TRUE(shownNormal(lobby));
        EXPECT_TRUE(panelItemTicked(m, true));
        EXPECT_TRUE(kvtest::waitUntil([&] { return table->isActiveWindow(); })) << "the panel took the keyboard";
    }

    minimiseFromTaskBar(lobby);
    ASSERT_TRUE(kvtest::waitUntil([&] { return iconic(lobby); })) << wmStateName(wmState(lobby));
    EXPECT_TRUE(panelItemTicked(m, false));
    ASSERT_TRUE(choosePanelItem(m));
    EXPECT_TRUE(shownNormal(lobby));
    EXPECT_TRUE(panelItemTicked(m, true));
}

// The window manager holds the panel minimised while Qt counts it normal:
// " Opcije " shows "Prikazi Online igrače i partije" unticked, and the item
// brings the panel back, which Qt's own change of state, believed already
// made, would not.
TEST_F(MinimisedTableE2E, ThePanelMinimisedBehindQtsBackComesBackByTheMenu)
{
    WindowManager wm;
    if (!wm.running())
        GTEST_SKIP() << wm.why();
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(seat(m, 4404, /*notificationArea=*/false));
    kv::F9* lobby = lobbyOf(m);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        {
            const MinimisedBehindQtsBack minimised(lobby, wm);
            ASSERT_TRUE(minimised.held());
            EXPECT_TRUE(panelItemTicked(m, false));
            ASSERT_TRUE(choosePanelItem(m));
            EXPECT_TRUE(shownNormal(lobby));
        }
        EXPECT_TRUE(panelItemTicked(m, true));
    }
}

// The member minimises his table from the task bar, and his turn comes in
// the moment before the client has read the window manager's reports (the
// window manager holds the table minimised, Qt still counts it mapped and
// normal): the table, which comes forward at his turn, stays minimised (the
// window manager would bring back a window it is asked to activate), and its
// panel goes with it once the client hears. The partners take their time
// over each move, so that the table is minimised before his turn comes; a
// turn that came sooner is tried again at the next one.
TEST_F(MinimisedTableE2E, HisTurnBeforeTheClientHearsOfTheMinimiseLeavesTheTableMinimised)
{
    WindowManager wm;
    if (!wm.running())
        GTEST_SKIP() << wm.why();
    server->partners().options().moveDelayMs = scaledMs(1000);
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(seat(m, 4405, /*notificationArea=*/false));
    kv::Form1* table = m.table();
    kv::F9* lobby = lobbyOf(m);
    const int seat = m.g().session.MySeat;
    std::mt19937 rng(5);
    TableE2EBase::HandLog hand;
    bool seen = false;
    for (int tries = 0; tries < 12 && !seen; ++tries) {
        SCOPED_TRACE(tries);
        // His move, or his "OK" after a finished hand.
        ASSERT_TRUE(kvtest::waitUntil([&] {
            if (!offersHandEnd(m))
                return actAs(m, seat, rng, hand);
            m.press(table->callButton(0));
            return true;
        }, playLimitMs())) << trace();
        if (m.engine().Moze == kv::TurnLight::MyTurn)
            continue;  // his move goes on
        {
            MinimisedBehindQtsBack minimised(table, wm,
                                                   XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
            ASSERT_TRUE(minimised.held());
            const bool before = m.engine().Moze == kv::TurnLight::MyTurn;
            if (!before) {
                ASSERT_TRUE(kvtest::waitUntil([&] {
                    return m.engine().Moze == kv::TurnLight::MyTurn || offersHandEnd(m);
                }, playLimitMs())) << trace();
                seen = m.engine().Moze == kv::TurnLight::MyTurn;
            }
            if (seen) {
                ASSERT_TRUE(wm.sync());
                kvtest::settleEvents();
                ASSERT_TRUE(wm.sync());
                EXPECT_TRUE(iconic(table)) << "his turn brought the table back: " << wmStateName(wmState(table))
                                           << (viewable(table) ? ", on the screen" : "");
            }
            minimised.tellQt();
        }
        EXPECT_TRUE(kvtest::waitUntil([&] { return table->isMinimized() && iconic(lobby); }))
            << "table " << wmStateName(wmState(table)) << (table->isMinimized() ? "" : ", normal for the client")
            << ", panel " << wmStateName(wmState(lobby));
        ASSERT_TRUE(restoredFromTheTaskBar(table));
        ASSERT_TRUE(shownNormal(lobby));
    }
    EXPECT_TRUE(seen) << "his turn never came while the table was minimised";
}

// With a notification area the table's "_" takes the table and its panel
// out of the task bar (the member is never left with the panel alone), and
// the icon brings both back, the table active.
TEST_F(MinimisedTableE2E, TheTableInTheNotificationAreaTakesItsPanelAlong)
{
    WindowManager wm;
    if (!wm.running())
        GTEST_SKIP() << wm.why();
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(seat(m, 4403, /*notificationArea=*/true));
    kv::F9* lobby = lobbyOf(m);
    kv::Form1* table = m.table();
    ASSERT_TRUE(m.client->trayIcon().available());

    m.press(table->minimiseButton());
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return !viewable(table) && !viewable(lobby) && !inTaskBar(table) && !inTaskBar(lobby);
    })) << "table " << wmStateName(wmState(table)) << (inTaskBar(table) ? " in the task bar" : "") << ", panel "
        << wmStateName(wmState(lobby)) << (inTaskBar(lobby) ? " in the task bar" : "");

    m.client->trayIcon().LeftClick();
    EXPECT_TRUE(shownNormal(table));
    EXPECT_TRUE(shownNormal(lobby));
    EXPECT_TRUE(panelItemTicked(m, true));
    EXPECT_TRUE(kvtest::waitUntil([&] { return table->isActiveWindow(); })) << "the panel took the keyboard";
}

// On a desktop without a notification area the member minimises his table
// with its "_" (the lobby's panel goes with it), and brings the table back
// from the task bar (the panel comes back with it); he minimises the panel
// with its own "_"; at the hand's end he proposes the end of the game and
// the partners agree. Back in the club, the lobby stays minimised as he left
// it; he brings it back from the task bar too. The saved-games review
// (" Alati " → "Pregled partija...") and then the next game, proposed to the
// partners in the members list's pop-up, show the table and the lobby
// normal.
TEST_F(MinimisedTableE2E, WindowsTheMemberBroughtBackFromTheTaskBarComeUpNormalAtTheNextTable)
{
    WindowManager wm;
    if (!wm.running())
        GTEST_SKIP() << wm.why();
    Member& m = players[1];
    server->options().partners = true;
    server->options().partnerBule = 100;
    server->partners().options().seed = 31;
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Nada"), 4401, /*notificationArea=*/false));
    ASSERT_TRUE(kvtest::copyRecordFixture(m.g().window.DataFolder, QStringLiteral("000125"), 2));
    kv::F9* lobby = lobbyOf(m);
    kv::Form1* table = m.table();
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return m.g().session.IsAtTable && m.engine().Phase >= 2 && table->isVisible() && lobby->isVisible();
    }, 20000)) << trace();
    const int first = server->tables().tableOf(m.name);
    const QString third = m.g().table.PlayerNames[3];
    ASSERT_TRUE(shownNormal(table));
    ASSERT_TRUE(shownNormal(lobby));

    m.press(table->minimiseButton());
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return wmState(table) == WmState::Iconic && wmState(lobby) == WmState::Iconic && table->isMinimized()
               && lobby->isMinimized();
    })) << "table " << wmStateName(wmState(table)) << ", lobby " << wmStateName(wmState(lobby));
    ASSERT_TRUE(restoredFromTheTaskBar(table));
    ASSERT_TRUE(shownNormal(lobby));
    kvtest::click(lobby->minimizeButton());
    ASSERT_TRUE(kvtest::waitUntil([&] { return wmState(lobby) == WmState::Iconic && lobby->isMinimized(); }));

    ASSERT_TRUE(passToTheHandsEnd({&m})) << trace();
    ASSERT_TRUE(chooseFromTableMenu(m, QStringLiteral("Predloži ZAVRŠETAK partije"))) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return inLobby(m); }, 20000)) << trace();
    EXPECT_TRUE(lobby->isMinimized()) << "a lobby minimised at the table's end stays minimised";
    ASSERT_TRUE(restoredFromTheTaskBar(lobby));

    // The saved-games review, and back to the club.
    kvtest::click(lobby->menuLabel(4));
    ASSERT_TRUE(kvtest::choose(lobby->menus().menu(kv::LobbyMenu::Zevak1), QStringLiteral("Pregled partija...")));
    ASSERT_TRUE(kvtest::waitUntil([&] { return table->isVisible() && lobby->isVisible(); }));
    EXPECT_TRUE(shownNormal(table)) << "the review";
    EXPECT_TRUE(shownNormal(lobby)) << "the review";
    auto* review = table->findChild<kv::ReviewFrame*>();
    ASSERT_NE(review, nullptr);
    kvtest::click(review->cmdIzlazPregled());
    ASSERT_TRUE(kvtest::waitUntil([&] { return !table->isVisible() && lobby->isVisible(); }));
    EXPECT_TRUE(shownNormal(lobby)) << "back from the review";

    // The next game, proposed to the partners as they sat.
    ASSERT_NO_FATAL_FAILURE(
        chooseOnRow(m, third, lobby->listPopups().MPredPart(), QStringLiteral("Predloži partiju")));
    ASSERT_TRUE(kvtest::waitUntil([&] {
        const int game = server->tables().tableOf(m.name);
        return game != 0 && game != first && m.g().session.IsAtTable && m.engine().Phase >= 2 && table->isVisible()
               && lobby->isVisible();
    }, 20000)) << trace();
    EXPECT_TRUE(shownNormal(table)) << "the next game";
    EXPECT_TRUE(shownNormal(lobby)) << "the next game";
}

}  // namespace
}  // namespace kvtest::e2e
