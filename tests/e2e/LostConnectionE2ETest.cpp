// A game survives a lost connection, over loopback with real clients: three
// members play; in the middle of a hand the server cuts one member's line (or
// the member's client is gone without a word and a new one starts on the
// same data folder); the other two show the countdown; the member logs in
// again and all three go on from the same hand, with the same cards and
// sheet, and play it to its end. When the member stays away the countdown
// runs out and the server breaks the game off.
#include "TableE2E.h"
#include "table/GameRecord.h"
#include "table/TableEvents.h"

#include <QFile>

namespace {

using namespace kvtest::e2e;

class LostConnectionE2E : public TableE2EBase {
public:
    // The three join and are seated; the first hand is dealt.
    void startGame();
    // A new client on the member's data folder, started as the member would
    // (the start window's OK), logged in with the stored name and password.
    void restart(Member& m, std::uint64_t seed);
};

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

}  // namespace
