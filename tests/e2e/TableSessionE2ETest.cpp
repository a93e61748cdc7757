// A whole table session over loopback: four clients, each with its own empty
// data folder, register through their login dialogs; the practice server
// seats three of them, who play three hands through their table windows by
// pressing and releasing the mouse on the call buttons and the hand cards as
// a member would. The fourth watches seat 2 from the second hand on and
// leaves in the third. After every hand the tables agree, and the server's
// relay log holds each move once.
#include "app/client/Client.h"
#include "app/client/PlaceholderLobbyWindow.h"
#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "platform/TrayIcon.h"
#include "platform/UrlOpener.h"
#include "practice-server/lib/PracticeServer.h"
#include "session/ServerSession.h"
#include "session/ui/Form2.h"
#include "session/ui/FilteredLineEdit.h"
#include "session/ui/Form8.h"
#include "shell/ui/PictureButton.h"
#include "E2EInput.h"
#include "support/TestSupport.h"
#include "table/TableStart.h"
#include "table/ui/Form1.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using kv::Chr;
using kv::practice::PracticeOptions;
using kv::practice::PracticeServer;
using kv::practice::RelayEntry;

struct NoTray final : kv::TrayIcon {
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

const QString kPassword = QStringLiteral("tajna12");

// With KV_SCREENSHOT_DIR set, the window as a member sees it goes to a PNG.
void screenshot(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (dir.isEmpty() || !w)
        return;
    kvtest::spinEventsFor(300);  // the slides end
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

struct Member {
    QString name;
    kvtest::ScratchDir dir;
    std::unique_ptr<kv::Client> client;
    QElapsedTimer lastPress;

    kv::Form1* table() const { return qobject_cast<kv::Form1*>(client->existingTableWindow()); }
    kv::TableEngine& engine() const { return client->tableEngine(); }
    const kv::Globals& g() const { return client->g; }
    QString lobbyText() const
    {
        kv::PlaceholderLobbyWindow* lobby = client->accountView.existingLobbyWindow();
        return lobby ? lobby->chatPane()->toPlainText() : QString();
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

class TableSessionE2E : public ::testing::Test {
protected:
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
    }

    std::string trace() const { return log.mid(std::max<qsizetype>(0, log.size() - 60)).join('\n').toStdString(); }

    // Starts a client on an empty data folder and registers `name` through
    // the login dialog; it ends in the lobby.
    void join(Member& m, const QString& name, std::uint64_t seed)
    {
        m.name = name;
        kv::ClientOptions o;
        o.dataFolder = m.dir.file(QStringLiteral("Kvirol"));
        o.programFolder = kvtest::assetsDir();
        o.arguments = QStringList{QStringLiteral("kvirol"), QStringLiteral("--server=127.0.0.1:%1").arg(server->port())};
        o.tray = std::make_unique<NoTray>();
        o.urlOpener = std::make_unique<NoBrowser>();
        o.random = std::make_unique<kv::SeededRandom>(seed);
        o.endProgram = [] {};
        m.client = std::make_unique<kv::Client>(std::move(o));
        // Four computers, one member each.
        m.client->server.connection().setMachineIdProvider([seed] { return QString::number(3000000000ull + seed); });
        m.client->showStartWindow(QString())->model().Command1_MouseUp(Qt::LeftButton);
        ASSERT_TRUE(kvtest::waitUntil([&] { return m.client->accountView.loginDialog() != nullptr; })) << trace();
        m.table()->pauseFactor = 0.02;
        kv::Form8* dialog = m.client->accountView.loginDialog();
        type(dialog->Text1(0), name);
        type(dialog->Text1(1), kPassword);
        click(dialog->okButton());
        ASSERT_TRUE(kvtest::waitUntil([&] {
            return dialog->statusBox()->toPlainText().startsWith(QStringLiteral("Uspešno ste se registrovali!"));
        })) << trace();
        click(dialog->okButton());
        ASSERT_TRUE(kvtest::waitUntil([&] { return m.lobbyText().contains(QStringLiteral("Dobrodošli")); })) << trace();
        EXPECT_EQ(m.g().session.UserName, name);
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

    // Whether the member's "OK" after a finished hand is on offer.
    static bool offersHandEnd(const Member& m)
    {
        const kv::TableEngine& e = m.engine();
        QWidget* ok = m.table()->callButton(0);
        return e.HandState[6] == 4 && ok->isVisible() && ok->isEnabled();
    }

    struct HandLog {
        bool cardsPlayed = false;
        bool discarded = false;
        bool talonConfirmed = false;
    };
    // One step of whoever can act; false when nobody can.
    bool act(std::mt19937& rng, HandLog& hand);

    std::unique_ptr<PracticeServer> server;
    QStringList log;
    Member players[4];  // 1..3
    Member watcher;
};

bool TableSessionE2E::act(std::mt19937& rng, HandLog& hand)
{
    for (int s = 1; s <= 3; ++s) {
        Member& m = players[s];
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
            continue;  // the hand's end is confirmed by the test itself
        const int b = liveButton(m, rng);
        if (b >= 0) {
            if (m.table()->callButton(b)->property("text").toString() == QLatin1String("OK")
                && (e.HandState[6] == 1 || e.HandState[6] == 2))
                hand.talonConfirmed = true;
            m.press(w->callButton(b));
            return true;
        }
        // Card play: the member tries the cards from the left until one goes.
        if (e.Phase == 16 && e.SeatToAct == s && !e.TimerFlip.Enabled) {
            const qint64 moves = e.MoveCounter;
            const int step = e.HandState[1];
            for (int i = 1; i <= 10; ++i) {
                QWidget* card = w->handCard(i);
                if (!card->isVisible())
                    continue;
                m.press(card);
                if (e.SeatToAct != s || e.HandState[1] != step || e.MoveCounter != moves || e.Phase != 16) {
                    hand.cardsPlayed = true;
                    return true;
                }
            }
        }
    }
    return false;
}

// What every table must hold alike after a hand; the first difference.
QString difference(const Member& a, const Member& b, bool handState)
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

// The deals and the card plays of the relay log, split into hands.
struct LoggedHand {
    int dealer = 0;
    QStringList cards;
    QList<int> readySeats;
};

QList<LoggedHand> handsOf(const QList<RelayEntry>& log)
{
    QList<LoggedHand> hands;
    for (const RelayEntry& e : log) {
        if (e.text.isEmpty())
            continue;
        const int code = kv::Asc(e.text[0]);
        if (code == 3 || code == 9) {
            hands.append(LoggedHand{});
            hands.last().dealer = e.seat;
        } else if (code == 7 && !hands.isEmpty()) {
            hands.last().cards << e.text.mid(1, 1);
        } else if (code == 8 && !hands.isEmpty()) {
            hands.last().readySeats << e.seat;
        }
    }
    return hands;
}

}  // namespace

TEST_F(TableSessionE2E, ThreePlayersPlayThreeHandsAndASpectatorComesAndGoes)
{
    const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
    for (int s = 1; s <= 3; ++s)
        ASSERT_NO_FATAL_FAILURE(join(players[s], names[s - 1], 1000 + s));
    ASSERT_NO_FATAL_FAILURE(join(watcher, QStringLiteral("Dule"), 1004));

    const int game = server->seatTable(names, 100, 3);
    ASSERT_GT(game, 0);
    // Each is seated, its table window takes the lobby's place, and the first
    // hand is dealt once the three have announced themselves.
    ASSERT_TRUE(kvtest::waitUntil([&] {
        for (int s = 1; s <= 3; ++s)
            if (players[s].engine().Phase < 2 || players[s].g().table.PlayerNames[1].isEmpty())
                return false;
        return true;
    }, 15000)) << trace();
    for (int s = 1; s <= 3; ++s) {
        const Member& m = players[s];
        EXPECT_EQ(m.g().session.MySeat, s);
        EXPECT_TRUE(m.table()->isVisible());
        EXPECT_EQ(m.g().table.PlayerNames[1], "Ana");
        EXPECT_EQ(m.g().table.PlayerNames[3], "Ceca");
        // The lobby is the narrow panel beside the table.
        EXPECT_TRUE(m.client->accountView.existingLobbyWindow()->isVisible());
        EXPECT_EQ(m.g().table.SeatBule[1], -100);
    }

    std::mt19937 rng(7);
    const QString gameId = players[1].g().session.CurrentGameId;
    int played = 0;
    bool discarded = false;
    bool talonConfirmed = false;
    int dealers[4] = {};
    for (int hand = 1; hand <= 3; ++hand) {
        SCOPED_TRACE(hand);
        dealers[hand] = players[1].engine().DealerSeat;
        HandLog h;
        bool spectatorLeft = false;
        QElapsedTimer clock;
        clock.start();
        if (hand == 1)
            screenshot(players[2].table(), QStringLiteral("table-seat2-bidding"));
        bool shotInPlay = false;
        // Play until the three are offered the hand's "OK".
        while (!(offersHandEnd(players[1]) && offersHandEnd(players[2]) && offersHandEnd(players[3]))) {
            ASSERT_LT(clock.elapsed(), 60000) << "the hand did not end\n" << trace();
            // In the third hand the spectator leaves after a few tricks.
            if (hand == 3 && !spectatorLeft && players[1].engine().TricksPlayed >= 1) {
                watcher.press(watcher.table()->closeButton());
                spectatorLeft = true;
            }
            if (!shotInPlay && players[1].engine().Phase == 16 && players[1].engine().TricksPlayed == 1
                && players[1].engine().HandState[1] == 2) {
                screenshot(players[1].table(), QStringLiteral("table-seat1-in-play"));
                screenshot(players[3].table(), QStringLiteral("table-seat3-in-play"));
                if (hand == 2)
                    screenshot(watcher.table(), QStringLiteral("table-spectator-seat2"));
                shotInPlay = true;
            }
            if (!act(rng, h))
                kvtest::spinEventsFor(10);
            kvtest::spinEventsFor(2);
        }
        kvtest::spinEventsFor(50);
        played += h.cardsPlayed ? 1 : 0;
        discarded = discarded || h.discarded;
        talonConfirmed = talonConfirmed || h.talonConfirmed;
        for (int s = 2; s <= 3; ++s) {
            const QString d = difference(players[1], players[s], true);
            EXPECT_TRUE(d.isEmpty()) << d.toStdString();
        }
        if (hand == 2) {
            const QString d = difference(players[1], watcher, true);
            EXPECT_TRUE(d.isEmpty()) << d.toStdString();
        }
        if (hand == 3) {
            // The spectator left: the players were told, the server let him go.
            if (!spectatorLeft) {
                watcher.press(watcher.table()->closeButton());
                spectatorLeft = true;
            }
            ASSERT_TRUE(kvtest::waitUntil([&] { return !server->tables().tableState(game).spectators.contains("Dule"); }))
                << trace();
            ASSERT_TRUE(kvtest::waitUntil([&] {
                return players[2].engine().Text2.Text.contains(QStringLiteral("Server: Dule prekida kibicovanje!"));
            })) << trace();
            break;
        }

        if (hand == 1) {
            // The spectator asks to watch seat 2 (the lobby's spectate
            // command), is told to wait, and the players register him.
            kv::Client& c = *watcher.client;
            c.g.session.IsSpectating = true;
            c.g.lobby.SpectatorViewSeat = QStringLiteral("2");
            c.server.connection().SaljiS(QStringLiteral("D") + gameId + QStringLiteral("2"));
            // The watched seat's player registers him and waits for him.
            ASSERT_TRUE(kvtest::waitUntil([&] {
                const auto& waiting = players[2].engine().PendingSpectators;
                return std::find(waiting.begin(), waiting.end(), QStringLiteral("Dule")) != waiting.end()
                       && watcher.engine().TimerKibic1.Enabled;
            })) << trace();
            EXPECT_EQ(watcher.g().session.MySeat, 5);
            EXPECT_TRUE(watcher.table()->isVisible());
            EXPECT_EQ(watcher.engine().Status.Caption, "Sačekajte podatke");
            screenshot(watcher.table(), QStringLiteral("table-spectator-waiting"));
        }

        // Every player confirms; the dealer of this hand deals the next.
        const int dealer = players[1].engine().DealerSeat;
        for (int s = 1; s <= 3; ++s)
            players[s].press(players[s].table()->callButton(0));
        ASSERT_TRUE(kvtest::waitUntil([&] {
            for (int s = 1; s <= 3; ++s)
                if (players[s].engine().DealerSeat != dealer % 3 + 1 || players[s].engine().Phase < 2)
                    return false;
            return true;
        }, 20000)) << trace();
        if (hand == 1) {
            // The spectator got the table's summary and follows from this deal on.
            ASSERT_TRUE(kvtest::waitUntil([&] { return !watcher.engine().TimerKibic1.Enabled; })) << trace();
            EXPECT_TRUE(server->tables().tableState(game).watching.contains(QStringLiteral("Dule")));
            EXPECT_TRUE(players[1].engine().Text2.Text.contains(QStringLiteral("Server: Dule kibicuje igrača Bora")));
            const QString d = difference(players[1], watcher, false);
            EXPECT_TRUE(d.isEmpty()) << d.toStdString();
            EXPECT_EQ(watcher.engine().SeatRotation, "123");
        }
    }
    // The hands went through the talon, the discard and card play.
    EXPECT_GE(played, 1) << "no hand was played with cards";
    EXPECT_TRUE(talonConfirmed);
    EXPECT_TRUE(discarded);

    // The relay log: three deals, each later one sent by the seat that dealt
    // the hand before (it moves the dealer on), every card of a hand played
    // once, and each player's ready report sent once per hand.
    const QList<LoggedHand> hands = handsOf(server->relayLog(game));
    ASSERT_EQ(hands.size(), 3) << trace();
    EXPECT_EQ(hands[0].dealer, dealers[1]);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        if (i > 0) {
            EXPECT_EQ(hands[i].dealer, dealers[i]);
            EXPECT_EQ(dealers[i + 1], dealers[i] % 3 + 1);
        }
        QStringList unique = hands[i].cards;
        unique.removeDuplicates();
        EXPECT_EQ(unique.size(), hands[i].cards.size());
        EXPECT_LE(hands[i].cards.size(), 30);
        if (i < 2) {
            QList<int> ready = hands[i].readySeats;
            std::sort(ready.begin(), ready.end());
            EXPECT_EQ(ready, (QList<int>{1, 2, 3}));
        }
    }
}
