#pragma once
// Real clients at a table of the practice server, driven the way a member
// drives them: each client with its own data folder, registered through its
// login dialog, pressing and releasing the mouse on the table window's call
// buttons and hand cards. Shared by the end-to-end tests of the table.
#include "E2EInput.h"
#include "app/client/Client.h"
#include "LobbyE2E.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyListPopups.h"
#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "platform/TrayIcon.h"
#include "platform/UrlOpener.h"
#include "practice-server/lib/PracticePhotos.h"
#include "records/ui/Form4.h"
#include "records/ui/RecordsWindowParts.h"
#include "practice-server/lib/PracticeServer.h"
#include "platform/DataFolder.h"
#include "session/Settings.h"
#include "session/ServerSession.h"
#include "session/ui/FilteredLineEdit.h"
#include "session/ui/Form2.h"
#include "session/ui/Form8.h"
#include "shell/ui/PictureButton.h"
#include "E2EInput.h"
#include "support/TestSupport.h"
#include "shell/ui/TitleButton.h"
#include "table/ui/Form1.h"
#include "table/ui/QuestionPanel.h"
#include "support/TestSettings.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

namespace kvtest::e2e {

using kv::practice::PracticeOptions;
using kv::practice::PracticeServer;

// A notification area that shows nothing and keeps the balloons' texts.
struct NoTray final : kv::TrayIcon {
    NoTray(kv::TrayIconClicks& clicks, QStringList& balloons) : TrayIcon(clicks), balloons_(balloons) {}

protected:
    void addIcon(const QString&, const QString&) override {}
    void removeIcon() override {}
    void showBalloon(const QString& text, const QString&, int) override { balloons_ << text; }

private:
    QStringList& balloons_;
};

// A desktop without a notification area.
struct NoNotificationArea final : kv::TrayIcon {
    using TrayIcon::TrayIcon;
    bool available() const override { return false; }

protected:
    void addIcon(const QString&, const QString&) override {}
    void removeIcon() override {}
    void showBalloon(const QString&, const QString&, int) override {}
};

struct NoBrowser final : kv::UrlOpener {
    bool openUrl(const QString&) override { return false; }
};

using kvtest::click;
using kvtest::type;

inline const QString kPassword = QStringLiteral("tajna12");

// The longest a stretch of play (a hand, or the hands until a state is
// reached) may take before a test gives up on it. Real clients paint their
// tables at every step, which a busy machine with two cores slows down many
// times; a game that stops moving still fails, only later.
inline int playLimitMs() { return kvtest::scaledMs(240000); }

struct Member {
    QString name;
    kvtest::ScratchDir dir;
    std::unique_ptr<kv::Client> client;
    QElapsedTimer lastPress;
    QStringList balloons;  // what the client's tray icon showed

    kv::Form1* table() const { return qobject_cast<kv::Form1*>(client->existingTableWindow()); }
    kv::TableEngine& engine() const { return client->tableEngine(); }
    const kv::Globals& g() const { return client->g; }
    QString lobbyText() const
    {
        return kvtest::lobbyChatText(*client);
    }
    // The call buttons ignore a press that follows the last release too soon,
    // as a member's double click would be.
    void press(QWidget* w)
    {
        if (lastPress.isValid())
            while (lastPress.elapsed() < 90)
                kvtest::spinEventsFor(10);
        click(w);
        lastPress.start();
    }
};

// The member's lobby window; null before his client made it.
inline kv::F9* lobbyOf(const Member& m) { return m.client->accountView.existingLobbyWindow(); }

class TableE2EBase : public ::testing::Test {
public:
    void SetUp() override
    {
        PracticeOptions o;
        o.port = 0;
        o.pingIntervalMs = 0;
        o.membersPerComputer = 10;
        server = std::make_unique<PracticeServer>(o);
        server->setLog([this](const QString& line) {
            log << line;
            if (qEnvironmentVariableIsSet("KV_PRACTICE_LOG"))
                std::fprintf(stderr, "%s\n", qPrintable(line));
        });
        ASSERT_TRUE(server->listen());
        ASSERT_TRUE(photos.listen());
    }

    std::string trace() const { return log.mid(std::max<qsizetype>(0, log.size() - 60)).join('\n').toStdString(); }

    // The messages the server received that start with `prefix` (control
    // characters read as "<n>").
    QStringList sentBy(const QString& prefix) const
    {
        QStringList out;
        for (const QString& m : server->received())
            if (m.startsWith(prefix))
                out << m;
        return out;
    }

    // Starts a client on an empty data folder and registers `name` through
    // the login dialog; it ends in the lobby.
    // Without a `notificationArea` his desktop has no tray.
    void join(Member& m, const QString& name, std::uint64_t seed, bool notificationArea = true)
    {
        m.name = name;
        ASSERT_NO_FATAL_FAILURE(launch(m, seed, notificationArea));
        registerInLoginDialog(m);
    }

    // A client on the member's data folder, started with the start window's OK.
    void launch(Member& m, std::uint64_t seed, bool notificationArea = true)
    {
        launchWith(m, clientOptions(m, seed, notificationArea), seed);
    }
    // The same with options of the test's own (clientOptions, changed).
    void launchWith(Member& m, kv::ClientOptions o, std::uint64_t seed)
    {
        // The club's web site is the practice club's photo site, so the
        // photo windows at the table load from the loopback too.
        kvtest::TestSettings(o.dataFolder).WriteIniValue(QStringLiteral("Pref"), QStringLiteral("WebSite"), photos.siteAddress());
        makeClient(m, std::move(o), seed);
        m.client->showStartWindow(QString())->model().Command1_MouseUp(Qt::LeftButton);
        ASSERT_TRUE(kvtest::waitUntil([&] { return m.table() != nullptr; })) << trace();
        m.table()->pauseFactor = 0.02;
    }

    // What every member's client is made with: his data folder (made ready
    // here), the practice server's address, a tray that keeps the balloons
    // (or, without a `notificationArea`, a desktop that has none; with
    // `desktopTray`, the desktop's own notification area), no browser and no
    // end of the test program; its random numbers come from `seed`.
    kv::ClientOptions clientOptions(Member& m, std::uint64_t seed, bool notificationArea = true) const
    {
        const QString folder = m.dir.file(QStringLiteral("Kvirol"));
        kv::prepareDataFolder(folder, kvtest::assetsDir());
        kv::ClientOptions o;
        o.dataFolder = folder;
        o.programFolder = kvtest::assetsDir();
        o.arguments = QStringList{QStringLiteral("kvirol"), QStringLiteral("--server=127.0.0.1:%1").arg(server->port())};
        if (desktopTray)
            ;  // the client's own: the desktop's notification area
        else if (notificationArea)
            o.tray = [&m](kv::TrayIconClicks& clicks) { return std::make_unique<NoTray>(clicks, m.balloons); };
        else
            o.tray = [](kv::TrayIconClicks& clicks) { return std::make_unique<NoNotificationArea>(clicks); };
        o.urlOpener = std::make_unique<NoBrowser>();
        o.random = std::make_unique<kv::SeededRandom>(seed);
        o.endProgram = [] {};
        return o;
    }

    // The member's client, made from `o`, on a computer of its own (one
    // member each, told apart by `seed`).
    static void makeClient(Member& m, kv::ClientOptions o, std::uint64_t seed)
    {
        m.client = std::make_unique<kv::Client>(std::move(o));
        m.client->server.connection().setMachineIdProvider([seed] { return QString::number(3000000000ull + seed); });
    }

    // The member registers his name (`m.name`) and the password in the login
    // dialog his client opened, and presses its OK again after the answer;
    // he ends in the lobby.
    void registerInLoginDialog(Member& m)
    {
        ASSERT_NO_FATAL_FAILURE(submitRegistration(m));
        click(m.client->accountView.loginDialog()->okButton());
        ASSERT_TRUE(kvtest::waitUntil([&] { return m.lobbyText().contains(QStringLiteral("Dobrodošli")); })) << trace();
        EXPECT_EQ(m.g().session.UserName, m.name);
    }

    // The member types his name (`m.name`) and the password into the login
    // dialog his client opened and presses its OK; the dialog then says he
    // is registered, and stays open until he presses OK again.
    void submitRegistration(Member& m)
    {
        ASSERT_TRUE(kvtest::waitUntil([&] { return m.client->accountView.loginDialog() != nullptr; })) << trace();
        kv::Form8* dialog = m.client->accountView.loginDialog();
        type(dialog->Text1(0), m.name);
        type(dialog->Text1(1), kPassword);
        click(dialog->okButton());
        ASSERT_TRUE(kvtest::waitUntil([&] {
            return dialog->statusBox()->toPlainText().startsWith(QStringLiteral("Uspešno ste se registrovali!"));
        })) << trace();
    }

    // The spectator asks to watch `player`, at `seat` of `game`, from his
    // tables list: once the game's block is listed (its header row, then a
    // row a seat) he right-clicks the seat's row and chooses the menu's
    // "Kibicovanje partije" item, which names the player.
    void watchFromTablesList(Member& spectator, int game, int seat, const QString& player)
    {
        kv::F9* lobby = lobbyOf(spectator);
        QTableView* tables = lobby->tablesGrid();
        ASSERT_TRUE(kvtest::waitUntil([&] { return kvtest::rowOf(tables, game) >= 0; })) << trace();
        kvtest::rightClickRow(tables, kvtest::rowOf(tables, game) + seat);
        QAction* watch = lobby->listPopups().Grid2_kibic();
        ASSERT_EQ(watch->text(), QStringLiteral("Kibicovanje partije ") + player);
        ASSERT_TRUE(kvtest::chooseItem(watch));
    }

    // Whether the player's table holds `spectator` among those who wait for
    // his summary.
    static bool awaitsSpectator(const Member& player, const QString& spectator)
    {
        const auto& waiting = player.engine().PendingSpectators;
        return std::find(waiting.begin(), waiting.end(), spectator) != waiting.end();
    }

    // The three players are seated, know each other's names, and the first
    // hand is dealt.
    bool firstHandDealt() const
    {
        for (int s = 1; s <= 3; ++s) {
            const Member& m = players[s];
            if (m.engine().Phase < 2 || m.g().table.PlayerNames[1].isEmpty() || m.g().table.PlayerNames[3].isEmpty())
                return false;
        }
        return true;
    }

    // The first visible and enabled call button of a member, or -1.
    static int liveButton(const Member& m, std::mt19937& rng)
    {
        std::vector<int> live;
        for (int i = 0; i <= 5; ++i) {
            QWidget* b = m.table()->callButton(i);
            if (b->isVisible() && b->isEnabled())
                live.push_back(i);
        }
        if (live.empty())
            return -1;
        // Passing two times in three keeps the auctions short; otherwise the
        // lowest call (a bid with the talon, following, a suit).
        if (live.size() > 1 && std::uniform_int_distribution<int>(0, 2)(rng) == 0)
            return live[1];
        return live[0];
    }

    // The member is back in the lobby: the switch has left the table, the
    // lobby shows and the table window does not.
    static bool inLobby(const Member& m)
    {
        const kv::F9* lobby = lobbyOf(m);
        return m.table() && !m.g().session.IsAtTable && lobby && lobby->isVisible() && !m.table()->isVisible();
    }

    // Whether the member's "OK" after a finished hand is on offer.
    static bool offersHandEnd(const Member& m)
    {
        const kv::TableEngine& e = m.engine();
        QWidget* ok = m.table()->callButton(0);
        return e.HandState[6] == 4 && ok->isVisible() && ok->isEnabled();
    }

    // Every player's "OK" after a finished hand is on offer.
    bool allOfferHandEnd() const
    {
        for (int s = 1; s <= 3; ++s)
            if (!offersHandEnd(players[s]))
                return false;
        return true;
    }

    // A right click on the member's row in the lobby's members list, then
    // the pop-up's item `item`, which reads `caption`.
    void chooseOnRow(Member& m, const QString& member, QAction* item, const QString& caption)
    {
        QTableView* list = lobbyOf(m)->playersGrid();
        ASSERT_TRUE(kvtest::waitUntil([&] { return kvtest::rowOf(list, member) >= 0; })) << trace();
        kvtest::rightClickRow(list, kvtest::rowOf(list, member));
        ASSERT_EQ(item->text(), caption);
        ASSERT_TRUE(kvtest::chooseItem(item)) << caption.toStdString();
    }

    // The member opens a menu of his table's menu bar ("Preferans" by
    // default, 1 " Pomoć ", 2 " Opcije ") and chooses an item.
    static bool chooseFromTableMenu(Member& m, const QString& item, int menu = 0)
    {
        kv::Form1* w = m.table();
        kvtest::click(w->menuBarLabel(menu));
        if (!kvtest::waitUntil([&] { return w->menuBarMenu(menu) && w->menuBarMenu(menu)->isVisible(); }, 3000))
            return false;
        return kvtest::choose(w->menuBarMenu(menu), item);
    }

    // " Opcije " → "Prikazi Online igrače i partije": the docked panel
    // hides, or shows again.
    static bool choosePanelItem(Member& m)
    {
        return chooseFromTableMenu(m, QStringLiteral("Prikazi Online igrače i partije"), 2);
    }

    // The member answers the question on his table's yes/no panel, once it
    // asks it.
    static bool answer(Member& m, const QString& question, bool yes)
    {
        kv::QuestionPanel* panel = m.table()->questionPanel();
        if (!kvtest::waitUntil([&] { return panel->isVisible() && panel->question()->text() == question; }, 5000))
            return false;
        kvtest::click(yes ? panel->yesButton() : panel->noButton());
        return true;
    }

    // The member types a line into his table's chat input and sends it
    // with Enter.
    static void sayAtTable(Member& m, const QString& line)
    {
        QLineEdit* input = m.table()->chatInput();
        type(input, line);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(input, &enter);
    }

    // After a finished hand the member opens the previous hands ("F8") and
    // presses the complaint key they offer: his complaint dialog, or null.
    static kv::Form4* openComplaintDialog(Member& m)
    {
        auto* parts = m.table()->findChild<kv::RecordsWindowParts*>();
        if (!parts)
            return nullptr;
        m.press(parts->previousHandsKey());
        if (!kvtest::waitUntil([&] { return parts->complaintKey()->isVisible(); }, 3000))
            return nullptr;
        m.press(parts->complaintKey());
        return m.client->complaintDialog();
    }

    // Every player presses "OK" after a finished hand; true once the next
    // dealer has dealt at every table.
    bool confirmAndAwaitTheNextDeal()
    {
        const int dealer = players[1].engine().DealerSeat;
        for (int s = 1; s <= 3; ++s)
            players[s].press(players[s].table()->callButton(0));
        return kvtest::waitUntil([&] {
            for (int s = 1; s <= 3; ++s)
                if (players[s].engine().DealerSeat != dealer % 3 + 1 || players[s].engine().Phase < 2)
                    return false;
            return true;
        }, 20000);
    }

    struct HandLog {
        bool cardsPlayed = false;
        bool discarded = false;
        bool talonConfirmed = false;
    };
    // The members at the table (by default the three players) pass
    // ("Dalje") whenever asked, else take the first call on offer, and in
    // play try their cards from the left, until each of them is offered the
    // hand's "OK"; practice partners at the table play their own part.
    // False after `ms` (by default the play limit).
    bool passToTheHandsEnd(std::vector<Member*> members = {}, int ms = 0);

    // One step of whoever can act; false when nobody can.
    bool act(std::mt19937& rng, HandLog& hand);
    // One step of the member at `seat`, when he can act; false when not.
    static bool actAs(Member& m, int seat, std::mt19937& rng, HandLog& hand);
    bool actNow(std::mt19937& rng, HandLog& hand) { return act(rng, hand); }

    std::unique_ptr<PracticeServer> server;
    kv::practice::PracticePhotos photos;
    QStringList log;
    Member players[4];  // 1..3
    // The clients started from now on show their icon in the desktop's own
    // notification area, as the program does, not in a stand-in.
    bool desktopTray = false;
};

// A member's card that the table takes in play: he tries his cards from the
// left. False when none went.
inline bool playACard(Member& m)
{
    const kv::TableEngine& e = m.engine();
    if (e.Phase != 16 || e.SeatToAct != m.g().session.MySeat || e.TimerFlip.Enabled)
        return false;
    const qint64 moves = e.MoveCounter;
    const int step = e.HandState[1];
    for (int i = 1; i <= 10; ++i) {
        QWidget* card = m.table()->handCard(i);
        if (!card->isVisible())
            continue;
        m.press(card);
        if (e.SeatToAct != m.g().session.MySeat || e.HandState[1] != step || e.MoveCounter != moves || e.Phase != 16)
            return true;
    }
    return false;
}

inline bool TableE2EBase::act(std::mt19937& rng, HandLog& hand)
{
    for (int s = 1; s <= 3; ++s)
        if (actAs(players[s], s, rng, hand))
            return true;
    return false;
}

inline bool TableE2EBase::actAs(Member& m, int s, std::mt19937& rng, HandLog& hand)
{
    kv::Form1* w = m.table();
    const kv::TableEngine& e = m.engine();
    // The declarer's discard: two of the twelve cards, then "OK".
    if (e.HandState[6] == 3 && w->handCard(12)->isVisible()) {
        QWidget* ok = w->callButton(0);
        if (!ok->isEnabled()) {
            for (int i = 1; i <= 12 && !ok->isEnabled(); ++i) {
                m.press(w->handCard(i));
                kvtest::spinEventsFor(5);
            }
        }
        m.press(ok);
        hand.discarded = true;
        return true;
    }
    if (offersHandEnd(m))
        return false;  // the hand's end is confirmed by the test itself
    const int b = liveButton(m, rng);
    if (b >= 0) {
        if (m.table()->callButton(b)->property("text").toString() == QLatin1String("OK")
            && (e.HandState[6] == 1 || e.HandState[6] == 2))
            hand.talonConfirmed = true;
        m.press(w->callButton(b));
        return true;
    }
    // Card play: the member tries the cards from the left until one goes.
    if (playACard(m)) {
        hand.cardsPlayed = true;
        return true;
    }
    return false;
}

inline bool TableE2EBase::passToTheHandsEnd(std::vector<Member*> members, int ms)
{
    if (members.empty())
        members = {&players[1], &players[2], &players[3]};
    QElapsedTimer clock;
    clock.start();
    const auto over = [&] {
        return std::all_of(members.begin(), members.end(), [](const Member* m) { return offersHandEnd(*m); });
    };
    while (!over()) {
        if (clock.elapsed() > (ms > 0 ? ms : playLimitMs()))
            return false;
        bool acted = false;
        for (Member* m : members) {
            if (offersHandEnd(*m))
                continue;
            QWidget* pass = nullptr;
            QWidget* first = nullptr;
            for (int i = 0; i <= 5; ++i) {
                QWidget* b = m->table()->callButton(i);
                if (!b->isVisible() || !b->isEnabled())
                    continue;
                if (!first)
                    first = b;
                if (b->property("text").toString() == QLatin1String("Dalje"))
                    pass = b;
            }
            if (pass || first) {
                m->press(pass ? pass : first);
                acted = true;
            } else {
                acted = playACard(*m) || acted;
            }
        }
        kvtest::spinEventsFor(acted ? 2 : 10);
    }
    return true;
}

// Plays with the mouse until `done` holds; every hand that ends is confirmed
// by the three. False after `ms` (by default the play limit).
template <typename F>
bool playUntil(TableE2EBase& t, Member* players, std::mt19937& rng, F done, int ms = 0)
{
    if (ms <= 0)
        ms = playLimitMs();
    QElapsedTimer clock;
    clock.start();
    TableE2EBase::HandLog h;
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        bool all = true;
        for (int s = 1; s <= 3; ++s)
            all = all && TableE2EBase::offersHandEnd(players[s]);
        if (all) {
            for (int s = 1; s <= 3; ++s)
                players[s].press(players[s].table()->callButton(0));
            kvtest::spinEventsFor(100);
            continue;
        }
        if (!t.actNow(rng, h))
            kvtest::spinEventsFor(10);
        kvtest::spinEventsFor(2);
    }
    return true;
}

// With KV_SCREENSHOT_DIR set, the window as a member sees it goes to a PNG.
inline void screenshot(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (dir.isEmpty() || !w)
        return;
    kvtest::spinEventsFor(700);  // the slides end, the waiting dots tick
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// With KV_SCREENSHOT_DIR set, the whole screen as a member sees it goes to a PNG.
inline void screenshotOfScreen(const QString& name)
{
    const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    QScreen* screen = QGuiApplication::primaryScreen();
    if (dir.isEmpty() || !screen)
        return;
    kvtest::spinEventsFor(700);
    screen->grabWindow(0).save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// What every table must hold alike after a hand; the first difference.
inline QString difference(const Member& a, const Member& b, bool handState)
{
    const kv::TableEngine& x = a.engine();
    const kv::TableEngine& y = b.engine();
    const auto& ga = a.g().table;
    const auto& gb = b.g().table;
    auto differs = [&](const char* what) { return b.name + QStringLiteral(" differs from ") + a.name + QStringLiteral(" in ") + QLatin1String(what); };
    if (ga.ScoreSheet != gb.ScoreSheet)
        return differs("ScoreSheet");
    if (ga.SeatBule != gb.SeatBule)
        return differs("SeatBule");
    if (ga.RefeMarks != gb.RefeMarks)
        return differs("RefeMarks");
    if (x.DealerSeat != y.DealerSeat)
        return differs("DealerSeat");
    if (!handState)
        return {};
    for (int i : {1, 3, 4, 5, 9, 10, 12, 15, 16})
        if (x.HandState[i] != y.HandState[i])
            return differs("HandState");
    if (x.TrickRecords != y.TrickRecords)
        return differs("TrickRecords");
    if (x.DealRecord != y.DealRecord)
        return differs("DealRecord");
    if (x.TricksPlayed != y.TricksPlayed)
        return differs("TricksPlayed");
    for (int i = 1; i <= 3; ++i)
        if (x.Igrac[i].Caption != y.Igrac[i].Caption)
            return differs("Igrac");
    return {};
}

// The same once the second client has taken what is on its way to it (a
// spectator, say, may still be a message behind): waits for the tables to
// agree, then gives the first difference, empty when they do.
inline QString settledDifference(const Member& a, const Member& b, bool handState)
{
    kvtest::waitUntil([&] { return difference(a, b, handState).isEmpty(); });
    return difference(a, b, handState);
}

}  // namespace kvtest::e2e
