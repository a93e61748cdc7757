// A game survives a lost connection, over loopback with real clients: three
// members play; in the middle of a hand the server cuts one member's line (or
// the member's client is gone without a word and a new one starts on the
// same data folder); the other two show the countdown; the member logs in
// again and all three go on from the same hand, with the same cards and
// sheet, and play it to its end. When the member stays away the countdown
// runs out and the server breaks the game off.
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
#include "support/TestSupport.h"
#include "table/GameRecord.h"
#include "table/TableEvents.h"
#include "table/ui/Form1.h"

#include <QElapsedTimer>
#include <QFile>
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

struct NoTray final : kv::TrayIcon {
protected:
    void addIcon(const QString&, const QString&) override {}
    void removeIcon() override {}
    void showBalloon(const QString&, const QString&, int) override {}
};

struct NoBrowser final : kv::UrlOpener {
    bool openUrl(const QString&) override { return false; }
};

void type(QWidget* field, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &press);
    }
}

// A press and a release of the mouse button in the middle of the widget.
void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

const QString kPassword = QStringLiteral("tajna12");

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

class LostConnectionE2E : public ::testing::Test {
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
    }

    std::string trace() const { return log.mid(std::max<qsizetype>(0, log.size() - 60)).join('\n').toStdString(); }

    // Starts a client on an empty data folder and registers `name` through
    // the login dialog; it ends in the lobby.
    void join(Member& m, const QString& name, std::uint64_t seed)
    {
        m.name = name;
        launch(m, seed);
        ASSERT_TRUE(kvtest::waitUntil([&] { return m.client->accountView.loginDialog() != nullptr; })) << trace();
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

    // A client on the member's data folder, started with the start window's OK.
    void launch(Member& m, std::uint64_t seed)
    {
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
        ASSERT_TRUE(kvtest::waitUntil([&] { return m.table() != nullptr; })) << trace();
        m.table()->pauseFactor = 0.02;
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
    bool actNow(std::mt19937& rng, HandLog& hand) { return act(rng, hand); }
    // The three join and are seated; the first hand is dealt.
    void startGame();
    // A new client on the member's data folder, started as the member would
    // (the start window's OK), logged in with the stored name and password.
    void restart(Member& m, std::uint64_t seed);

    std::unique_ptr<PracticeServer> server;
    QStringList log;
    Member players[4];  // 1..3
    Member watcher;
};

bool LostConnectionE2E::act(std::mt19937& rng, HandLog& hand)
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

// Plays with the mouse until `done` holds; every hand that ends is confirmed
// by the three. False after `ms`.
template <typename F>
bool playUntil(LostConnectionE2E& t, Member* players, std::mt19937& rng, F done, int ms = 60000)
{
    QElapsedTimer clock;
    clock.start();
    LostConnectionE2E::HandLog h;
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        bool all = true;
        for (int s = 1; s <= 3; ++s)
            all = all && LostConnectionE2E::offersHandEnd(players[s]);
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

void LostConnectionE2E::startGame()
{
    const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
    for (int s = 1; s <= 3; ++s)
        ASSERT_NO_FATAL_FAILURE(join(players[s], names[s - 1], 2000 + s));
    ASSERT_GT(server->seatTable(names, 100, 3), 0);
    ASSERT_TRUE(kvtest::waitUntil([&] {
        for (int s = 1; s <= 3; ++s)
            if (players[s].engine().Phase < 2 || players[s].g().table.PlayerNames[3].isEmpty())
                return false;
        return true;
    }, 15000)) << trace();
}

void LostConnectionE2E::restart(Member& m, std::uint64_t seed)
{
    launch(m, seed);
    // With the name and password remembered the client logs in by itself;
    // otherwise the member types them into the login dialog.
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return m.lobbyText().contains(QStringLiteral("Dobrodošli")) || m.client->accountView.loginDialog() != nullptr;
    })) << trace();
    if (kv::Form8* dialog = m.client->accountView.loginDialog(); dialog && dialog->isVisible()) {
        type(dialog->Text1(0), m.name);
        type(dialog->Text1(1), kPassword);
        click(dialog->okButton());
    }
}

// Every seat waits for the one whose line was cut: the disconnection panel
// with its countdown, the awaited member listed.
bool waiting(const Member& m, const QString& awaited)
{
    const kv::TableEngine& e = m.engine();
    return e.Frame22.Visible && e.timerOdbrojava.Enabled && e.ListKon.size() == 1 && e.ListKon[0].mid(2) == awaited;
}

enum class Loss { LineCut, ClientKilled };

class LostConnectionCases : public LostConnectionE2E, public ::testing::WithParamInterface<Loss> {};

TEST_P(LostConnectionCases, TheGameComesBackFromTheSameHandAndIsPlayedToItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    std::mt19937 rng(5);
    // Into the card play of a hand: two tricks done.
    ASSERT_TRUE(playUntil(*this, players, rng, [&] {
        const kv::TableEngine& e = players[1].engine();
        return e.Phase == 16 && e.TricksPlayed >= 2 && !e.TimerFlip.Enabled;
    })) << trace();
    kvtest::spinEventsFor(100);
    const kv::TableEngine& before = players[1].engine();
    const QString dealRecord = before.DealRecord;
    const auto tricks = before.TrickRecords;
    const QString sheet = players[1].g().table.ScoreSheet;
    const QString cecaFolder = players[3].dir.file(QStringLiteral("Kvirol"));

    if (GetParam() == Loss::LineCut) {
        ASSERT_TRUE(server->dropMember(QStringLiteral("Ceca")));
        // Her client could not send its record: it keeps it in Part.dat.
        ASSERT_TRUE(kvtest::waitUntil([&] { return QFile::exists(kv::PendingRecordPath(cecaFolder)); })) << trace();
    } else {
        // The client is gone without a word, as a killed process would be.
        players[3].client.reset();
    }
    for (int s = 1; s <= 2; ++s)
        ASSERT_TRUE(kvtest::waitUntil([&] { return waiting(players[s], QStringLiteral("Ceca")); })) << trace();
    // The other two sent their records of the game ("w1", Ceca's seat first).
    ASSERT_TRUE(kvtest::waitUntil([&] { return !server->resume().resumeRecord(server->tables().tables().last()).isEmpty(); }))
        << trace();

    if (GetParam() == Loss::ClientKilled)
        ASSERT_NO_FATAL_FAILURE(restart(players[3], 2003));
    // Ceca is back (her client logs in again by itself after a cut line) and
    // the three tables are rebuilt from the record.
    ASSERT_TRUE(kvtest::waitUntil([&] {
        for (int s = 1; s <= 3; ++s) {
            const kv::TableEngine& e = players[s].engine();
            if (e.timerOdbrojava.Enabled || e.Frame22.Visible || players[s].g().table.PlayerNames[3] != "Ceca"
                || e.Phase != 16)
                return false;
        }
        return players[3].g().session.MySeat == 3;
    }, 20000)) << trace();
    for (int s = 1; s <= 3; ++s) {
        const kv::TableEngine& e = players[s].engine();
        EXPECT_EQ(e.DealRecord, dealRecord) << s;
        EXPECT_EQ(e.TrickRecords, tricks) << s;
        EXPECT_EQ(players[s].g().table.ScoreSheet, sheet) << s;
    }
    for (int s = 2; s <= 3; ++s) {
        const QString d = difference(players[1], players[s], true);
        EXPECT_TRUE(d.isEmpty()) << d.toStdString();
        EXPECT_EQ(players[1].g().table.Hands, players[s].g().table.Hands);
    }

    // The hand is played to its end on the three tables alike.
    ASSERT_TRUE(playUntil(*this, players, rng, [&] {
        for (int s = 1; s <= 3; ++s)
            if (!offersHandEnd(players[s]))
                return false;
        return true;
    })) << trace();
    kvtest::spinEventsFor(50);
    for (int s = 2; s <= 3; ++s) {
        const QString d = difference(players[1], players[s], true);
        EXPECT_TRUE(d.isEmpty()) << d.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Loss, LostConnectionCases, ::testing::Values(Loss::LineCut, Loss::ClientKilled),
                         [](const auto& info) { return info.param == Loss::LineCut ? "LineCut" : "ClientKilled"; });

TEST_F(LostConnectionE2E, TheCountdownRunsOutAndTheServerBreaksTheGameOff)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    for (int s = 1; s <= 2; ++s)
        players[s].client->tableEvents().CountdownStart = 3;
    std::mt19937 rng(9);
    ASSERT_TRUE(playUntil(*this, players, rng, [&] { return players[1].engine().Phase >= 4; })) << trace();
    players[3].client.reset();
    for (int s = 1; s <= 2; ++s)
        ASSERT_TRUE(kvtest::waitUntil([&] { return waiting(players[s], QStringLiteral("Ceca")); })) << trace();
    // At 0 each waiting client charges Ceca; the server's "O" sends both to the lobby.
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return players[1].lobbyText().contains(QStringLiteral("* Konekcija: Ceca"))
               && players[2].lobbyText().contains(QStringLiteral("* Konekcija: Ceca"));
    }, 15000)) << trace();
    for (int s = 1; s <= 2; ++s) {
        EXPECT_TRUE(players[s].lobbyText().contains(QStringLiteral("! Prekid se vodi na: Ceca")));
        EXPECT_FALSE(players[s].engine().timerOdbrojava.Enabled);
    }
    EXPECT_TRUE(log.join('\n').contains(QStringLiteral("charged to Ceca")));
}

}  // namespace
