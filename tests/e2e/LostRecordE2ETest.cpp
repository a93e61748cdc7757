// The record of a game cut by a lost connection, which the server needs to
// count the game at the member's next login: a member plays with the
// practice server's partners, the server goes away for good, and his client
// keeps the game's record in Part.dat before the box "Ne može se uspostaviti
// konekcija..." ends the program. Where the disk refuses the file, he is
// told at the table while the client tries to connect again, and in the box,
// which asks him to make room before its "OK"; the record is tried once
// more as the box closes, and a last box names it as lost when the disk
// still refuses it. When the client does get back in, its login sends the
// record the disk refused in the file's place.
#include "TableE2E.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "table/GameRecord.h"
#include "table/TableEvents.h"
#include "table/ui/Form1.h"

#include <QDir>
#include <QLabel>

#include <functional>

namespace kvtest::e2e {
namespace {

// The client's boxes, kept as texts; as the member reads one he may make
// room on the disk before its "OK".
class BoxesReadByTheMember final : public kv::MessageBoxes {
public:
    BoxesReadByTheMember(QStringList& shown, std::function<void()> beforeOk)
        : shown_(shown), beforeOk_(std::move(beforeOk))
    {
    }
    void ShowMessageBox(const QString& text) override
    {
        shown_ << text;
        beforeOk_();
    }

private:
    QStringList& shown_;
    std::function<void()> beforeOk_;
};

struct LostRecordCase {
    const char* name;
    bool refused;       // a folder stands where Part.dat goes
    bool roomBeforeOk;  // the member takes it away while the box is up
};

class LostRecordE2E : public TableE2EBase, public ::testing::WithParamInterface<LostRecordCase> {};

TEST_P(LostRecordE2E, TheBoxThatEndsTheProgramTellsARecordTheDiskRefused)
{
    const LostRecordCase c = GetParam();
    Member& m = players[1];
    m.name = QStringLiteral("Vesna");
    QStringList boxes;
    int ends = 0;
    QString partDat;
    kv::ClientOptions o = clientOptions(m, 91);
    const QString dataFolder = o.dataFolder;
    o.messageBoxes = std::make_unique<BoxesReadByTheMember>(boxes, [&] {
        if (c.roomBeforeOk)
            QDir(partDat).removeRecursively();
    });
    o.endProgram = [&] { ++ends; };
    ASSERT_NO_FATAL_FAILURE(launchWith(m, std::move(o), 91));
    ASSERT_NO_FATAL_FAILURE(registerInLoginDialog(m));
    ASSERT_GT(server->seatWithPartners({m.name}, 100, 3), 0);
    ASSERT_TRUE(kvtest::waitUntil([&] { return m.g().session.IsAtTable && m.engine().Phase >= 2; }, 20000))
        << trace();
    partDat = kv::PendingRecordPath(dataFolder);
    if (c.refused) {
        ASSERT_TRUE(QDir().mkpath(partDat + QStringLiteral("/inside")));
    }

    // The server goes away: the table stays while the client connects again.
    server.reset();
    QLabel* notice = m.table()->recordNotice();
    if (c.refused) {
        ASSERT_TRUE(kvtest::waitUntil([&] { return notice->isVisible() || ends > 0; }));
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(m.table()->isVisible());
        EXPECT_EQ(notice->text(), kv::PendingRecordNotWrittenText());
        EXPECT_TRUE(m.lobbyText().contains(kv::PendingRecordWriteFailedText()));
    }
    ASSERT_TRUE(kvtest::waitUntil([&] { return ends == 1; }, 20000));
    const QString lost = QStringLiteral("Ne može se uspostaviti konekcija sa Serverom. Pokušajte kasnije...");
    QStringList expected{c.refused ? lost + QStringLiteral("\n\n") + kv::PendingRecordNotWrittenBoxLine()
                                         + QStringLiteral("\nOslobodite mesto na disku pre nego što "
                                                          "pritisnete \"OK\".")
                                   : lost};
    if (c.refused && !c.roomBeforeOk)
        expected << kv::PendingRecordNotWrittenBoxLine()
                        + QStringLiteral("\nNa disku i dalje nema mesta, pa se ovo gubi sa zatvaranjem programa.");
    EXPECT_EQ(boxes, expected);
    const bool kept = !c.refused || c.roomBeforeOk;
    EXPECT_EQ(QFileInfo(partDat).isFile(), kept);
    if (kept) {
        EXPECT_TRUE(kv::ReadPendingRecordFile(dataFolder).value_or(QString()).size() > 9);
    }
    if (!c.refused) {
        EXPECT_FALSE(notice->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LostRecordE2E,
                         ::testing::Values(LostRecordCase{"written", false, false},
                                           LostRecordCase{"refused", true, false},
                                           LostRecordCase{"refusedThenRoomBeforeOk", true, true}),
                         [](const ::testing::TestParamInfo<LostRecordCase>& info) { return info.param.name; });

// The disk refuses Part.dat when a member's line is cut mid-game; his
// client logs in again by itself, and the login sends the record it keeps,
// the later one, where the file would have been sent. Confirmed by the
// server, it is no longer kept: the resumed game's table names nothing, and
// the program's end has nothing to try or to tell.
class LostRecordLoginE2E : public TableE2EBase {};

TEST_F(LostRecordLoginE2E, ALoginAfterALostConnectionSendsTheRecordTheDiskRefused)
{
    const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
    QStringList boxes;
    Member& ana = players[1];
    ana.name = names[0];
    kv::ClientOptions o = clientOptions(ana, 3001);
    const QString partDat = kv::PendingRecordPath(o.dataFolder);
    o.messageBoxes = std::make_unique<BoxesReadByTheMember>(boxes, [] {});
    ASSERT_NO_FATAL_FAILURE(launchWith(ana, std::move(o), 3001));
    ASSERT_NO_FATAL_FAILURE(registerInLoginDialog(ana));
    for (int s = 2; s <= 3; ++s) {
        ASSERT_NO_FATAL_FAILURE(join(players[s], names[s - 1], 3000 + s));
    }
    const int game = server->seatTable(names, 100, 3);
    ASSERT_GT(game, 0);
    ASSERT_TRUE(kvtest::waitUntil([&] { return firstHandDealt(); }, 15000)) << trace();
    ASSERT_TRUE(QDir().mkpath(partDat + QStringLiteral("/inside")));
    const int logins = server->loginCount();

    ASSERT_TRUE(server->dropMember(ana.name));
    // Back in, the login sent the record, whole and of this game.
    ASSERT_TRUE(kvtest::waitUntil([&] { return !server->resume().pendingRecords().isEmpty(); }, 20000)) << trace();
    EXPECT_EQ(server->loginCount(), logins + 1);
    EXPECT_TRUE(ana.lobbyText().contains(kv::PendingRecordWriteFailedText()));
    const QStringList records = server->resume().pendingRecords();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(int(kv::Val(kv::UnpackDigitPairs(records[0].mid(1, 3)))), game);
    EXPECT_TRUE(records[0].contains(kv::RecordHandSeparator()));

    // The game goes on from it at the three tables.
    ASSERT_TRUE(kvtest::waitUntil([&] {
        for (int s = 1; s <= 3; ++s) {
            const kv::TableEngine& e = players[s].engine();
            if (e.timerOdbrojava.Enabled || e.Frame22.Visible || e.Phase < 2 || !players[s].table()->isVisible())
                return false;
        }
        return ana.g().session.IsAtTable;
    }, 20000)) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return ana.g().session.UnwrittenPendingRecord.isEmpty(); })) << trace();
    EXPECT_FALSE(ana.table()->recordNotice()->isVisible());
    ana.client->SaveAndQuit();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_EQ(server->resume().pendingRecords().size(), 1);
}

}  // namespace
}  // namespace kvtest::e2e
