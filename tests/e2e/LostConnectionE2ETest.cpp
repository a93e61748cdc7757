// A game survives a lost connection, over loopback with real clients: three
// members play; in the middle of a hand the server cuts one member's line (or
// the member's client is gone without a word and a new one starts on the
// same data folder); the other two show the countdown; the member logs in
// again and all three go on from the same hand, with the same cards and
// sheet, and play it to its end. When the member stays away the countdown
// runs out and the server breaks the game off. Meanwhile a fourth member
// finds the game in his tables list and watches it once it is resumed; a
// resume record none of the three can rebuild the game from sends them all
// back to the club. A member who watches when a player's client is gone is
// sent back to the club at once; a game whose bule were changed before the
// resume keeps every hand in one saved game; hands lost with a run that
// ended keep their numbers in every later run.
#include "TableE2E.h"
#include "chat/ui/ChatPaneView.h"
#include "engine/GameFileName.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyListPopups.h"
#include "protocol/Codecs.h"
#include "records/HandRecordFile.h"
#include "records/ReplayModel.h"
#include "records/ui/Form4.h"
#include "records/ui/RecordsWindowParts.h"
#include "records/ui/ReplayFrame.h"
#include "records/ui/ReviewFrame.h"
#include "table/GameRecord.h"
#include "table/TableEvents.h"
#include "table/ui/QuestionPanel.h"

#include <QAbstractScrollArea>
#include <QBackingStore>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTableWidget>
#include <QWindow>

namespace {

using namespace kvtest::e2e;

class LostConnectionE2E : public TableE2EBase {
public:
    // The three join and are seated; the first hand is dealt. `dule`, when
    // given, joins the club before Ceca, so that his lists show her below him.
    void startGame(Member* dule = nullptr);
    // The game starts, and Dule joins the club (before Ceca, or after the
    // three) and sees it in his tables list, which is returned (null on a
    // failure).
    QTableView* startGameSeenByDule(Member& dule, bool beforeCeca = false);
    // A new client on the member's data folder, started as the member would
    // (the start window's OK), logged in with the stored name and password.
    void restart(Member& m, std::uint64_t seed);
};

void LostConnectionE2E::startGame(Member* dule)
{
    const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
    for (int s = 1; s <= 3; ++s) {
        if (s == 3 && dule) {
            ASSERT_NO_FATAL_FAILURE(join(*dule, QStringLiteral("Dule"), 2004));
        }
        ASSERT_NO_FATAL_FAILURE(join(players[s], names[s - 1], 2000 + s));
    }
    ASSERT_GT(server->seatTable(names, 100, 3), 0);
    ASSERT_TRUE(kvtest::waitUntil([&] { return firstHandDealt(); }, 15000)) << trace();
}

QTableView* LostConnectionE2E::startGameSeenByDule(Member& dule, bool beforeCeca)
{
    startGame(beforeCeca ? &dule : nullptr);
    if (HasFatalFailure())
        return nullptr;
    if (!beforeCeca)
        join(dule, QStringLiteral("Dule"), 2004);
    if (HasFatalFailure())
        return nullptr;
    const int game = server->tables().tables().last();
    QTableView* tables = dule.client->accountView.existingLobbyWindow()->tablesGrid();
    return kvtest::waitUntil([&] { return kvtest::rowOf(tables, game) >= 0; }) ? tables : nullptr;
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

// The rights of a file or folder, as far as they reach other users.
QFileDevice::Permissions rights(const QString& path)
{
    return QFileInfo(path).permissions() & QFileDevice::Permissions::fromInt(0x7077);
}

// Every folder and file the member's client made in its data folder has the
// data folder's rights.
void expectPrivate(const Member& m)
{
    const QString folder = m.dir.file(QStringLiteral("Kvirol"));
    const QString games = folder + QStringLiteral("/Partije");
    ASSERT_TRUE(QFileInfo(games).isDir()) << m.name.toStdString();
    EXPECT_EQ(rights(games), kv::privateFolderRights()) << m.name.toStdString();
    const QStringList files = QDir(games).entryList(QDir::Files);
    EXPECT_FALSE(files.isEmpty()) << m.name.toStdString();
    for (const QString& f : files)
        EXPECT_EQ(rights(games + QLatin1Char('/') + f), kv::privateFileRights()) << f.toStdString();
    for (const QString& f : QDir(folder).entryList(QDir::Files))
        EXPECT_EQ(rights(folder + QLatin1Char('/') + f), kv::privateFileRights()) << f.toStdString();
}

// Every seat waits for the one whose line was cut: the disconnection panel
// with its countdown, the awaited member listed.
bool waiting(const Member& m, const QString& awaited)
{
    const kv::TableEngine& e = m.engine();
    return e.Frame22.Visible && e.timerOdbrojava.Enabled && e.ListKon.size() == 1 && e.ListKon[0].mid(2) == awaited;
}

// The three tables are back from the record, the countdown closed.
bool resumed(Member* players)
{
    for (int s = 1; s <= 3; ++s) {
        const kv::TableEngine& e = players[s].engine();
        if (!players[s].client || e.timerOdbrojava.Enabled || e.Frame22.Visible
            || players[s].g().table.PlayerNames[3] != "Ceca")
            return false;
    }
    return players[3].g().session.MySeat == 3;
}

enum class Loss { LineCut, ClientKilled };

class LostConnectionCases : public LostConnectionE2E, public ::testing::WithParamInterface<Loss> {};

TEST_P(LostConnectionCases, TheGameComesBackFromTheSameHandAndIsPlayedToItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    std::mt19937 rng(5);
    // Into the card play of a hand: two tricks done. Several hands may go
    // by first; on a busy machine that takes more than a minute.
    ASSERT_TRUE(playUntil(*this, players, rng, [&] {
        const kv::TableEngine& e = players[1].engine();
        return e.Phase == 16 && e.TricksPlayed >= 2 && !e.TimerFlip.Enabled;
    })) << trace();
    // The other two tables have taken the same tricks.
    for (int s = 2; s <= 3; ++s) {
        const QString d = settledDifference(players[1], players[s], true);
        ASSERT_TRUE(d.isEmpty()) << d.toStdString();
    }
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

    if (GetParam() == Loss::ClientKilled) {
        ASSERT_NO_FATAL_FAILURE(restart(players[3], 2003));
    }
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
    for (int s = 2; s <= 3; ++s) {
        const QString d = settledDifference(players[1], players[s], true);
        EXPECT_TRUE(d.isEmpty()) << d.toStdString();
    }
    // What the clients made in their data folders is their members' alone:
    // the saved games' folder and its files, and the record kept while the
    // line was cut.
    for (int s = 1; s <= 3; ++s)
        expectPrivate(players[s]);
}

INSTANTIATE_TEST_SUITE_P(Loss, LostConnectionCases, ::testing::Values(Loss::LineCut, Loss::ClientKilled),
                         [](const auto& info) { return info.param == Loss::LineCut ? "LineCut" : "ClientKilled"; });

// While the table waits for a member who is gone, another member's own line
// is cut: his client does not wait for the countdown to end on a dead line.
// It says so at once, keeps the game's record, logs in again and is in the
// club; when the awaited member comes back the game goes on at all three.
TEST_F(LostConnectionE2E, AMembersOwnLossWhileTheTableWaitsIsHandledAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    std::mt19937 rng(11);
    ASSERT_TRUE(playUntil(*this, players, rng, [&] {
        const kv::TableEngine& e = players[1].engine();
        return e.Phase == 16 && e.TricksPlayed >= 1 && !e.TimerFlip.Enabled;
    })) << trace();
    kvtest::spinEventsFor(100);
    const QString dealRecord = players[1].engine().DealRecord;
    players[3].client.reset();  // Ceca's client is gone without a word
    for (int s = 1; s <= 2; ++s)
        ASSERT_TRUE(kvtest::waitUntil([&] { return waiting(players[s], QStringLiteral("Ceca")); })) << trace();
    const int logins = server->loginCount();

    ASSERT_TRUE(server->dropMember(QStringLiteral("Ana")));
    Member& ana = players[1];
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return ana.table()->chatPane()->toPlainText().contains(
            QStringLiteral("Prekinuta je veza sa Serverom, povezivanje u toku..."));
    })) << trace();
    EXPECT_FALSE(ana.engine().timerOdbrojava.Enabled);
    EXPECT_FALSE(ana.engine().Frame22.Visible);
    EXPECT_TRUE(QFile::exists(kv::PendingRecordPath(ana.dir.file(QStringLiteral("Kvirol")))));
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return server->loginCount() == logins + 1
               && ana.lobbyText().contains(QStringLiteral("Server: uspešno povezivanje u klub!"));
    })) << trace();
    EXPECT_TRUE(ana.g().session.IsConnected);
    // Well before Bora's countdown could have run out.
    EXPECT_TRUE(players[2].engine().timerOdbrojava.Enabled);

    // Ceca is back: the game goes on from the same hand at the three tables.
    ASSERT_NO_FATAL_FAILURE(restart(players[3], 2003));
    ASSERT_TRUE(kvtest::waitUntil([&] {
        for (int s = 1; s <= 3; ++s) {
            const kv::TableEngine& e = players[s].engine();
            if (e.timerOdbrojava.Enabled || e.Frame22.Visible || players[s].g().table.PlayerNames[3] != "Ceca"
                || e.Phase != 16 || !players[s].table()->isVisible())
                return false;
        }
        return true;
    }, 20000)) << trace();
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(players[s].engine().DealRecord, dealRecord) << s;
    for (int s = 2; s <= 3; ++s) {
        const QString d = difference(players[1], players[s], true);
        EXPECT_TRUE(d.isEmpty()) << d.toStdString();
    }
}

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
    // At 0 a waiting client charges Ceca; the server's "O" sends both to the
    // lobby. A client whose countdown is still running when the "O" comes
    // (its timer a moment behind the other's) stops it and charges nobody.
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return players[1].lobbyText().contains(QStringLiteral("* Konekcija: Ceca"))
               && players[2].lobbyText().contains(QStringLiteral("* Konekcija: Ceca"));
    }, 15000)) << trace();
    int charged = 0;
    for (int s = 1; s <= 2; ++s) {
        charged += players[s].lobbyText().contains(QStringLiteral("! Prekid se vodi na: Ceca")) ? 1 : 0;
        EXPECT_FALSE(players[s].engine().timerOdbrojava.Enabled);
    }
    EXPECT_GE(charged, 1);
    // Each client that charged her sent its report with the game.
    const auto reports = [&] {
        int n = 0;
        for (const QString& line : log)
            n += line.contains(QStringLiteral(" <- <8>")) && line.endsWith(QStringLiteral("Ceca"))
                         && !line.endsWith(QStringLiteral(" <- <8>Ceca"))
                     ? 1
                     : 0;
        return n;
    };
    EXPECT_TRUE(kvtest::waitUntil([&] { return reports() == charged; })) << trace();
    EXPECT_TRUE(log.join('\n').contains(QStringLiteral("charged to Ceca")));
    // No client reports the break again, without its game, after leaving.
    kvtest::spinEventsFor(1500);
    for (const QString& line : log)
        EXPECT_FALSE(line.endsWith(QStringLiteral(" <- <8>Ceca"))) << line.toStdString();
}

TEST_F(LostConnectionE2E, AGameThatWaitsForAPlayerStaysListedAndIsWatchedOnceResumed)
{
    Member dule;
    QTableView* tables = startGameSeenByDule(dule);
    ASSERT_TRUE(tables) << trace();
    const int game = server->tables().tables().last();
    kv::F9* lobby = dule.client->accountView.existingLobbyWindow();

    // Ceca's client is gone: the two wait for her, and Dule's lists drop
    // her but keep her game.
    players[3].client.reset();
    for (int s = 1; s <= 2; ++s)
        ASSERT_TRUE(kvtest::waitUntil([&] { return waiting(players[s], QStringLiteral("Ceca")); })) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return kvtest::rowOf(lobby->playersGrid(), QStringLiteral("Ceca")) < 0; }))
        << trace();
    EXPECT_GE(kvtest::rowOf(tables, game), 0) << "the game left the list while it waits for Ceca";

    // She is back and the game goes on; it is still there to be watched.
    ASSERT_NO_FATAL_FAILURE(restart(players[3], 2003));
    ASSERT_TRUE(kvtest::waitUntil([&] { return resumed(players); }, 20000)) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return kvtest::rowOf(lobby->playersGrid(), QStringLiteral("Ceca")) >= 0; }))
        << trace();
    ASSERT_GE(kvtest::rowOf(tables, game), 0) << "the resumed game is not listed";
    ASSERT_NO_FATAL_FAILURE(watchFromTablesList(dule, game, 2, QStringLiteral("Bora")));
    ASSERT_TRUE(kvtest::waitUntil([&] { return awaitsSpectator(players[2], QStringLiteral("Dule")); })) << trace();

    // At the hand's end he gets the table and follows from the next deal.
    std::mt19937 rng(17);
    // Within the play limit: a busy machine slows the real clients' play.
    ASSERT_TRUE(playUntil(*this, players, rng, [&] { return !dule.engine().TimerKibic1.Enabled; })) << trace();
    EXPECT_TRUE(server->tables().tableState(game).watching.contains(QStringLiteral("Dule")));
    EXPECT_TRUE(kvtest::waitUntil([&] { return difference(players[1], dule, false).isEmpty(); }))
        << difference(players[1], dule, false).toStdString();
    EXPECT_EQ(dule.g().table.PlayerNames, players[1].g().table.PlayerNames);
}

// The mark of `name` in the member's list of players ("k" while watching).
QString playerMark(const Member& m, const QString& name)
{
    QTableView* players = m.client->accountView.existingLobbyWindow()->playersGrid();
    const int row = kvtest::rowOf(players, name);
    return row < 0 ? QStringLiteral("<not listed>") : kvtest::cell(players, row, 4);
}

// A pane as its window drew it: after each paint of the pane, the pixels the
// paint left on the window and whether the table had by then told the member
// it is going back to the club (the last step of the lost-connection notice,
// after its wait).
class DrawnPane final : public QObject {
public:
    DrawnPane(QAbstractScrollArea* pane, const kv::TableEngine& engine) : viewport_(pane->viewport()), engine_(engine)
    {
        viewport_->installEventFilter(this);
    }
    struct Shot {
        QImage pixels;
        bool leaving = false;
    };
    QList<Shot> shots;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || painting_)
            return false;
        // The pane paints into the window's backing store now; what it
        // painted is read there before anything else draws.
        painting_ = true;
        QCoreApplication::sendEvent(o, e);
        painting_ = false;
        QPaintDevice* device = viewport_->window()->backingStore()->paintDevice();
        if (device && device->devType() == QInternal::Image) {
            const QRect r(viewport_->mapTo(viewport_->window(), QPoint()), viewport_->size());
            shots.append({static_cast<QImage*>(device)->copy(r),
                          engine_.Status.Caption == QStringLiteral("Sačekajte povratak u Klub...")});
        }
        return true;
    }

private:
    QWidget* viewport_;
    const kv::TableEngine& engine_;
    bool painting_ = false;
};

// Dule watches the game when Ceca's client is killed: his table says so and
// he is back in the club within seconds, long before the players' countdown
// ends, and no list marks him as watching any more: neither in the lists'
// rows nor on his screen, where his lobby, not raised, shows his members
// list (Ceca, below him, gone) as it is. The notice is on his screen while
// his table waits before it leaves.
TEST_F(LostConnectionE2E, ASpectatorIsBackInTheClubWhenAPlayersConnectionIsLost)
{
    Member dule;
    QTableView* tables = startGameSeenByDule(dule, true);
    ASSERT_TRUE(tables) << trace();
    const int game = server->tables().tables().last();
    ASSERT_NO_FATAL_FAILURE(watchFromTablesList(dule, game, 2, QStringLiteral("Bora")));
    std::mt19937 rng(29);
    ASSERT_TRUE(playUntil(*this, players, rng, [&] {
        return server->tables().tableState(game).watching.contains(QStringLiteral("Dule"))
               && !dule.engine().TimerKibic1.Enabled;
    })) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return playerMark(dule, QStringLiteral("Dule")) == QStringLiteral("k")
               && playerMark(players[1], QStringLiteral("Dule")) == QStringLiteral("k");
    })) << trace();
    ASSERT_TRUE(dule.table()->isVisible());
    kv::ChatPaneView* chat = dule.table()->chatPane();
    ASSERT_TRUE(kvtest::waitUntil([&] { return dule.table()->windowHandle()->isExposed(); }));
    kvtest::settleEvents();
    const QImage before = chat->viewport()->grab().toImage();
    const QString textBefore = chat->toPlainText();

    DrawnPane drawn(chat, dule.engine());
    players[3].client.reset();
    const QString notice = QStringLiteral("Server: Prekid konekcije igrača Ceca! Vraćate se u klub...");
    ASSERT_TRUE(kvtest::waitUntil([&] { return chat->toPlainText().contains(notice); })) << trace();
    // The notice is the pane's one new line, and the pane as drawn last
    // before the table left is the pane showing it: drawn before the wait,
    // it stood on the screen throughout.
    const QString leaving = QStringLiteral("Sačekajte povratak u Klub...");
    ASSERT_TRUE(kvtest::waitUntil([&] { return dule.engine().Status.Caption == leaving; })) << trace();
    ASSERT_EQ(chat->toPlainText(), textBefore.isEmpty() ? notice : textBefore + QLatin1Char('\n') + notice);
    const QImage withNotice = chat->viewport()->grab().toImage();
    ASSERT_NE(withNotice, before);
    QImage shown;
    for (const DrawnPane::Shot& s : drawn.shots)
        if (!s.leaving)
            shown = s.pixels;
    EXPECT_FALSE(shown.isNull()) << "the pane was not drawn before the table left";
    EXPECT_EQ(shown.convertToFormat(withNotice.format()), withNotice) << "the pane as drawn lacks the notice";
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return !dule.g().session.IsSpectating && !dule.table()->isVisible() && lobbyOf(dule)->isVisible();
    })) << trace();
    EXPECT_TRUE(players[1].engine().timerOdbrojava.Enabled) << "the countdown ended first";
    EXPECT_TRUE(kvtest::waitUntil([&] {
        return playerMark(dule, QStringLiteral("Dule")).isEmpty() && playerMark(players[1], QStringLiteral("Dule")).isEmpty()
               && playerMark(dule, QStringLiteral("Ceca")) == QStringLiteral("<not listed>");
    })) << playerMark(dule, QStringLiteral("Dule")).toStdString() << trace();
    EXPECT_FALSE(server->tables().tableState(game).spectators.contains(QStringLiteral("Dule")));
    kvtest::settleEvents();
    QWidget* list = lobbyOf(dule)->playersGrid()->viewport();
    EXPECT_EQ(kvtest::shownOnScreen(*list), kvtest::drawnAfresh(*list)) << "his screen shows another members list";
}

// The member's saved games, opened from a start window on his data folder
// ("Pregled partija"): game `game` is listed once and opened, with `hands`
// hands; ">" then steps from the first hand to the last, and `shown(view, n)`
// checks what the view shows of hand n.
template <typename F>
void reviewGame(const QString& folder, int game, int hands, F shown)
{
    kv::ClientOptions o;
    o.dataFolder = folder;
    o.programFolder = kvtest::assetsDir();
    o.urlOpener = std::make_unique<NoBrowser>();
    o.endProgram = [] {};
    kv::Client client(std::move(o));
    kv::Form2* start = client.showStartWindow(QString());
    for (QRadioButton* b : start->findChildren<QRadioButton*>())
        if (b->text() == QStringLiteral("Pregled partija"))
            kvtest::clickWidget(b);
    for (kv::PictureButton* b : start->findChildren<kv::PictureButton*>())
        if (b->caption()->text() == QStringLiteral("OK"))
            kvtest::clickWidget(b);
    ASSERT_EQ(client.g.session.ReviewMode, 1);
    QWidget* table = client.existingTableWindow();
    ASSERT_NE(table, nullptr);
    auto* list = table->findChild<kv::ReviewFrame*>();
    auto* replay = table->findChild<kv::ReplayFrame*>();
    ASSERT_TRUE(list && replay);
    QTableWidget* grid = list->grid();
    const QString number = QStringLiteral("%1").arg(game, 6, 10, QLatin1Char('0'));
    int row = -1;
    for (int r = 0; r < grid->rowCount(); ++r) {
        if (grid->item(r, 0)->text() != number)
            continue;
        EXPECT_EQ(row, -1) << "the game is listed twice";
        row = r;
    }
    ASSERT_GE(row, 0);
    kvtest::clickWidget(grid->viewport(), grid->visualItemRect(grid->item(row, 1)).center());
    kvtest::clickWidget(list->cmdPregled());
    const kv::ReplayModel& view = replay->model();
    ASSERT_EQ(view.lblRuka[1].Caption, QStringLiteral("(%1)").arg(hands));
    for (int n = 1; n <= hands; ++n) {
        SCOPED_TRACE(n);
        kvtest::clickWidget(replay->stepButton(1));
        ASSERT_EQ(view.lblRuka[0].Caption, QString::number(n));
        shown(view, n);
    }
}

// Whether the view's three hands are those of `deal`, in dealt order.
bool showsTheDeal(const kv::ReplayModel& view, const QString& deal)
{
    if (deal.size() < 30)
        return false;
    for (int seat = 1; seat <= 3; ++seat)
        for (int i = 0; i < 10; ++i) {
            int code = kv::Asc(deal[10 * (seat - 1) + i]);
            if (code > 83)
                code -= kv::kPlayedOffset;
            if (view.Grid4[seat].cell(0, i).Picture != code - kv::kFirstCard)
                return false;
        }
    return true;
}

// The member's saved games: stepping through game `game` shows each of its
// `hands` hands with three hands of ten cards, the last one dealt as
// `lastDeal`.
void reviewEveryHand(const QString& folder, int game, int hands, const QString& lastDeal)
{
    reviewGame(folder, game, hands, [&](const kv::ReplayModel& view, int n) {
        const auto cardAt = [&view](int seat, int i) { return view.Grid4[seat].cell(0, i).Picture; };
        QSet<int> cards;
        for (int seat = 1; seat <= 3; ++seat)
            for (int i = 0; i < 10; ++i)
                if (cardAt(seat, i) >= 0 && cardAt(seat, i) < 32)
                    cards.insert(cardAt(seat, i));
        EXPECT_EQ(cards.size(), 30) << "the hand's cards are not a deal";
        if (n == hands) {
            EXPECT_TRUE(showsTheDeal(view, lastDeal));
        }
    });
}

// The bule are changed ("DB/20/", which both others agree to) and later the
// game is resumed after Ceca's client was killed: each member's hands of the
// game, from before the change and the resume and after them, stay in one
// file, reviewed later as one game with every hand.
TEST_F(LostConnectionE2E, AGameWithABuleChangeAndAResumeIsSavedAsOneGame)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    const int game = server->tables().tables().last();
    ASSERT_TRUE(players[1].table()->chatInput()->isEnabled());
    sayAtTable(players[1], QStringLiteral("DB/20/"));
    for (int s = 2; s <= 3; ++s) {
        kv::QuestionPanel* question = players[s].table()->questionPanel();
        ASSERT_TRUE(kvtest::waitUntil([&] { return question->isVisible(); })) << trace();
        players[s].press(question->yesButton());
    }
    ASSERT_TRUE(kvtest::waitUntil([&] {
        for (int s = 1; s <= 3; ++s)
            if (kv::Mid(players[s].g().table.ScoreSheet, 18, 3) != QStringLiteral("120"))
                return false;
        return true;
    })) << trace();

    // Into the card play of a hand after at least one recorded hand.
    std::mt19937 rng(23);
    ASSERT_TRUE(playUntil(*this, players, rng, [&] {
        const kv::TableEngine& e = players[1].engine();
        return players[1].g().table.HandNumber >= 1 && e.Phase == 16 && e.TricksPlayed >= 1 && !e.TimerFlip.Enabled;
    })) << trace();
    for (int s = 2; s <= 3; ++s) {
        const QString d = settledDifference(players[1], players[s], true);
        ASSERT_TRUE(d.isEmpty()) << d.toStdString();
    }
    const int before = players[1].g().table.HandNumber;

    // Ceca's client is killed and started again; the game is resumed.
    players[3].client.reset();
    for (int s = 1; s <= 2; ++s)
        ASSERT_TRUE(kvtest::waitUntil([&] { return waiting(players[s], QStringLiteral("Ceca")); })) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return !server->resume().resumeRecord(game).isEmpty(); })) << trace();
    ASSERT_NO_FATAL_FAILURE(restart(players[3], 2003));
    ASSERT_TRUE(kvtest::waitUntil([&] { return resumed(players) && players[3].engine().Phase == 16; }, 20000))
        << trace();

    // The hand is played to its end and recorded at the three tables.
    ASSERT_TRUE(playUntil(*this, players, rng, [&] {
        for (int s = 1; s <= 3; ++s)
            if (!offersHandEnd(players[s]) || players[s].g().table.HandNumber != before + 1)
                return false;
        return true;
    })) << trace();
    QString lastDeal[4];
    QString folders[4];
    for (int s = 1; s <= 3; ++s) {
        lastDeal[s] = players[s].engine().DealRecord;
        folders[s] = players[s].dir.file(QStringLiteral("Kvirol"));
        const QStringList files = QDir(kv::HandRecordFolder(folders[s]))
                                      .entryList({QStringLiteral("Part%1*").arg(game, 6, 10, QLatin1Char('0'))},
                                                 QDir::Files);
        ASSERT_EQ(files.size(), 1) << players[s].name.toStdString() << ": " << files.join(", ").toStdString();
        EXPECT_EQ(kv::Mid(files[0], 45, 3), QStringLiteral("100")) << "the name the game began with";
        EXPECT_EQ(kv::HandRecordCount(kv::HandRecordFolder(folders[s]) + QLatin1Char('/') + files[0]), before + 1);
    }
    for (int s = 1; s <= 3; ++s)
        players[s].client.reset();
    // Ana's client held the game's name through the resume; Ceca's new one
    // found her file.
    for (int s : {1, 3}) {
        SCOPED_TRACE(players[s].name.toStdString());
        reviewEveryHand(folders[s], game, before + 1, lastDeal[s]);
    }
}

TEST_F(LostConnectionE2E, AResumeRecordNoneCanRebuildTheGameFromSendsAllThreeBackToTheClub)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    const int game = server->tables().tables().last();
    players[3].client.reset();
    for (int s = 1; s <= 2; ++s)
        ASSERT_TRUE(kvtest::waitUntil([&] { return waiting(players[s], QStringLiteral("Ceca")); })) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return !server->resume().resumeRecord(game).isEmpty(); })) << trace();
    // The record the game resumes from: its score sheet is cut short.
    const QString counters = QStringLiteral("%1").arg(game, 6, 10, QLatin1Char('0')) + QString(26, QLatin1Char('0'));
    server->resume().setRecord(game, QStringLiteral("3") + kv::PackDigitPairs(counters) + QStringLiteral("x")
                                         + kv::Chr(238) + QStringLiteral("12345"));
    const qsizetype mark = log.size();
    ASSERT_NO_FATAL_FAILURE(restart(players[3], 2003));

    // Each of the three reports the record, confirms no seat and is back
    // in the club.
    auto back = [&](const Member& m) {
        const kv::F9* lobby = m.client->accountView.existingLobbyWindow();
        return !m.g().session.IsAtTable && m.g().session.CurrentGameId.isEmpty() && !m.table()->isVisible()
               && lobby && lobby->isVisible();
    };
    ASSERT_TRUE(kvtest::waitUntil([&] {
        for (int s = 1; s <= 3; ++s)
            if (!back(players[s]))
                return false;
        return true;
    }, 20000)) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] {
        const QString since = log.mid(mark).join('\n');
        for (int s = 1; s <= 3; ++s)
            if (!since.contains(QStringLiteral("<- t8 %1 %2 Y ").arg(s).arg(game, 6, 10, QLatin1Char('0'))))
                return false;
        return true;
    })) << trace();
    kvtest::spinEventsFor(300);
    // No seat was confirmed and none announced itself to a table.
    const QRegularExpression ready(QStringLiteral(" <- (T[123]|\\}J.*)$"));
    for (const QString& line : log.mid(mark))
        EXPECT_FALSE(ready.match(line).hasMatch()) << line.toStdString();
    EXPECT_FALSE(server->tables().tableState(game).ready);
    for (int s = 1; s <= 3; ++s)
        EXPECT_FALSE(players[s].g().session.AwaitingReconnect) << s;
}

// One member's game over three runs of his program, resumed each time: the
// first run ends with hands 3 and 4 kept, the disk having refused them, so
// they go with it, and his file holds what a refused write leaves, hands 1
// and 2. In each later run his table's "Prethodne ruke" and its steps show
// every hand under its own number (a hand as Ana's file has it, a lost hand
// as not kept), the first later run names the lost hands and the next
// nothing, a complaint carries the hand's own number, and the saved-games
// review after each run agrees.
TEST_F(LostConnectionE2E, HandsLostWithAnEarlierRunKeepTheirNumbersInEveryLaterRun)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    const int game = server->tables().tables().last();
    Member& ceca = players[3];
    const QString cecaFolder = ceca.dir.file(QStringLiteral("Kvirol"));
    const auto fileOf = [](const Member& m) {
        return QDir(kv::HandRecordFolder(m.g().window.DataFolder)).filePath(kv::FileSafeName(m.engine().ReviewFileName));
    };
    const QString anasFile = fileOf(players[1]);
    // Every hand passed out and confirmed until Ceca counts `hands`; the
    // next one is dealt.
    const auto playTo = [&](int hands) {
        while (ceca.g().table.HandNumber < hands)
            if (!passToTheHandsEnd() || !confirmAndAwaitTheNextDeal())
                return false;
        return ceca.g().table.HandNumber == hands;
    };
    const QString notKept = QStringLiteral("Ova ruka nije sačuvana.");
    const auto expectHand = [&](const kv::ReplayModel& view, int n) {
        if (n == 3 || n == 4) {
            EXPECT_EQ(view.lblIzvestaj[0].Caption, notKept);
            for (int seat = 1; seat <= 3; ++seat)
                EXPECT_EQ(view.Grid4[seat].cell(0, 0).Picture, -1) << seat;
            return;
        }
        const std::optional<kv::HandRecord> anas = kv::ReadHandRecord(anasFile, n);
        ASSERT_TRUE(anas);
        EXPECT_NE(view.lblIzvestaj[0].Caption, notKept);
        EXPECT_TRUE(showsTheDeal(view, anas->Deal));
    };
    // Ceca's "Prethodne ruke" key: the last hand; ">" round from the first
    // to the last; the key again puts the view away.
    const auto previousHands = [&](int hands) {
        auto* parts = ceca.table()->findChild<kv::RecordsWindowParts*>();
        auto* frame = ceca.table()->findChild<kv::ReplayFrame*>();
        ASSERT_TRUE(parts && frame);
        ASSERT_EQ(ceca.g().table.HandNumber, hands);
        ceca.press(parts->previousHandsKey());
        ASSERT_TRUE(kvtest::waitUntil([&] { return frame->isVisible(); })) << trace();
        const kv::ReplayModel& view = frame->model();
        EXPECT_EQ(view.lblRuka[1].Caption, QStringLiteral("(%1)").arg(hands));
        {
            SCOPED_TRACE("the last hand");
            ASSERT_EQ(view.lblRuka[0].Caption, QString::number(hands));
            expectHand(view, hands);
        }
        for (int n = 1; n <= hands; ++n) {
            SCOPED_TRACE(n);
            ceca.press(frame->stepButton(1));
            ASSERT_EQ(view.lblRuka[0].Caption, QString::number(n));
            expectHand(view, n);
        }
        ceca.press(parts->previousHandsKey());
        ASSERT_TRUE(kvtest::waitUntil([&] { return !frame->isVisible(); })) << trace();
    };
    // Ceca's program ends without a word while the others wait for her.
    const auto endRun = [&] {
        ceca.client.reset();
        for (int s = 1; s <= 2; ++s)
            ASSERT_TRUE(kvtest::waitUntil([&] { return waiting(players[s], QStringLiteral("Ceca")); })) << trace();
        ASSERT_TRUE(kvtest::waitUntil([&] { return !server->resume().resumeRecord(game).isEmpty(); })) << trace();
    };
    const auto nextRun = [&](std::uint64_t seed) {
        ASSERT_NO_FATAL_FAILURE(restart(ceca, seed));
        ASSERT_TRUE(kvtest::waitUntil([&] { return resumed(players); }, 20000)) << trace();
    };

    {
        SCOPED_TRACE("run 1");
        ASSERT_TRUE(playTo(4)) << trace();
        QFile file(fileOf(ceca));
        ASSERT_EQ(file.size(), 4 * kv::HandRecord::kSize);
        // Hands 3 and 4 refused, kept, and gone with the program.
        ASSERT_TRUE(file.resize(2 * kv::HandRecord::kSize));
        ASSERT_NO_FATAL_FAILURE(endRun());
    }
    {
        SCOPED_TRACE("run 2");
        ASSERT_NO_FATAL_FAILURE(nextRun(2013));
        EXPECT_EQ(ceca.g().table.HandNumber, 4);
        ASSERT_NO_FATAL_FAILURE(previousHands(4));
        ASSERT_TRUE(playTo(6)) << trace();
        EXPECT_EQ(ceca.table()->recordNotice()->text(),
                  QStringLiteral("Ruke 3 i 4 ove partije nisu sačuvane: program je zatvoren pre nego što su upisane."));
        ASSERT_NO_FATAL_FAILURE(previousHands(6));
        ASSERT_NO_FATAL_FAILURE(endRun());
        ASSERT_NO_FATAL_FAILURE(reviewGame(cecaFolder, game, 6, expectHand));
    }
    {
        SCOPED_TRACE("run 3");
        ASSERT_NO_FATAL_FAILURE(nextRun(2023));
        EXPECT_EQ(ceca.g().table.HandNumber, 6);
        ASSERT_NO_FATAL_FAILURE(previousHands(6));
        ASSERT_TRUE(passToTheHandsEnd()) << trace();
        EXPECT_EQ(ceca.g().table.HandNumber, 7);
        QLabel* notice = ceca.table()->recordNotice();
        EXPECT_TRUE(notice->text().isEmpty()) << notice->text().toStdString();
        EXPECT_FALSE(notice->isVisible());
        ASSERT_NO_FATAL_FAILURE(previousHands(7));

        // A complaint about hand 7: the hand as Ana's file has it, under its number.
        kv::Form4* dialog = openComplaintDialog(ceca);
        ASSERT_NE(dialog, nullptr);
        const kv::ReplayModel& view = ceca.table()->findChild<kv::ReplayFrame*>()->model();
        const std::optional<kv::HandRecord> seventh = kv::ReadHandRecord(anasFile, 7);
        ASSERT_TRUE(seventh);
        EXPECT_EQ(view.ComplaintHandNumber, 7);
        EXPECT_EQ(view.ComplaintHandRecord.mid(5, 33), seventh->Dealer + seventh->Deal);
        kvtest::clickWidget(dialog->option(0));
        kvtest::clickWidget(dialog->option(3));
        ASSERT_TRUE(dialog->okButton()->isEnabled());
        kvtest::clickWidget(dialog->okButton());
        ASSERT_TRUE(kvtest::waitUntil([&] {
            return ceca.table()->chatPane()->toPlainText().contains(QStringLiteral("Ceca je reklamirao ruku br. 7."));
        })) << trace();
        ceca.client.reset();
        ASSERT_NO_FATAL_FAILURE(reviewGame(cecaFolder, game, 7, expectHand));
    }
}

}  // namespace
