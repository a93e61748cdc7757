// The client's wiring of the records: its table writes every finished hand
// into its own data folder, and the club menu's review opens only away from
// a table.
#include "Fixtures.h"

#include "app/client/Client.h"
#include "engine/TableEngine.h"
#include "records/HandRecordFile.h"
#include "records/ui/ReviewFrame.h"
#include "protocol/Codecs.h"
#include "table/ui/Form1.h"

#include <QTextEdit>

#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Builds a client whose data folder lies in the scratch directory and whose program folder holds
// the test assets. Its end-program hook counts calls into *ended, so a test can check that the
// program went on.
std::unique_ptr<kv::Client> makeClient(const kvtest::ScratchDir& home, int* ended)
{
    kv::ClientOptions o;
    o.dataFolder = home.file("Kvirol");
    o.programFolder = kvtest::assetsDir();
    o.endProgram = [ended] { ++*ended; };
    o.arguments = QStringList{QStringLiteral("kvirol"), QStringLiteral("--server=127.0.0.1:1")};
    return std::make_unique<kv::Client>(std::move(o));
}

}  // namespace

TEST(ClientRecords, TheTableWritesFinishedHandsIntoTheDataFolder)
{
    kvtest::ScratchDir home;
    int ended = 0;
    auto client = makeClient(home, &ended);
    // A seat and a deal of the full 32 characters make this a hand that gets recorded. Each
    // SaveHandRecord call appends a record to the file named by ReviewFileName and raises
    // HandNumber.
    client->g.session.MySeat = 2;
    kv::TableEngine& table = client->tableEngine();
    table.ReviewFileName = QStringLiteral("Part000042-Ana       -Boris     -Ceca      -030-2");
    table.DealRecord = QString(32, QLatin1Char('0'));
    table.SaveHandRecord(false);
    table.SaveHandRecord(false);
    EXPECT_EQ(client->g.table.HandNumber, 2);
    EXPECT_EQ(kv::HandRecordCount(kv::HandRecordFolder(client->g.window.DataFolder) + "/" + table.ReviewFileName), 2);
}

TEST(ClientRecords, ClubMenuReviewOnlyAwayFromATable)
{
    kvtest::ScratchDir home;
    int ended = 0;
    auto client = makeClient(home, &ended);
    // One fixture game for seat 1, copied into the hand record folder, gives the review list its
    // single row.
    ASSERT_TRUE(kvtest::copyRecordFixture(client->g.window.DataFolder, QStringLiteral("000121"), 1));
    QWidget* table = client->tableWindow();
    auto* list = table->findChild<kv::ReviewFrame*>();
    ASSERT_NE(list, nullptr);

    client->g.session.IsAtTable = true;
    // While seated, the call leaves ReviewMode at 0 and the list hidden. Away from a table it sets
    // ReviewMode to 2 and shows the table window with the list.
    client->PregledPartijaIzIgre();
    EXPECT_EQ(client->g.session.ReviewMode, 0);
    EXPECT_FALSE(list->isVisible());

    client->g.session.IsAtTable = false;
    client->PregledPartijaIzIgre();
    EXPECT_EQ(client->g.session.ReviewMode, 2);
    EXPECT_TRUE(table->isVisible());
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->grid()->rowCount(), 1);
    // Leaving it goes back to the lobby; the program goes on.
    kvtest::clickWidget(list->cmdIzlazPregled());
    EXPECT_EQ(client->g.session.ReviewMode, 0);
    EXPECT_FALSE(table->isVisible());
    EXPECT_EQ(ended, 0);
}

TEST(ClientRecords, TheComplaintNoticeReachesPlayersOnly)
{
    kvtest::ScratchDir home;
    int ended = 0;
    auto client = makeClient(home, &ended);
    auto* table = qobject_cast<kv::Form1*>(client->tableWindow());
    ASSERT_NE(table, nullptr);
    kv::TableEngine& engine = client->tableEngine();
    engine.Igrac1[1].Caption = QStringLiteral("Ana");
    engine.Igrac1[3].Caption = QStringLiteral("Ceca");
    // The packed hand number 12 comes first, then complaining seat 1, accused seat 3 and reason 0.
    // The names come from the Igrac1 captions, and a spectator's chat gets no line.
    const QString notice = kv::PackDigitPairs(QStringLiteral("0012")) + QStringLiteral("130");
    client->g.session.IsSpectating = true;
    client->serverHandlers.ShowHandComplaint(notice);
    EXPECT_FALSE(table->chatPane()->toPlainText().contains(QStringLiteral("reklamirao")));
    client->g.session.IsSpectating = false;
    client->serverHandlers.ShowHandComplaint(notice);
    EXPECT_TRUE(table->chatPane()->toPlainText().contains(
        QStringLiteral("Ana je reklamirao ruku br. 12. Žali se na igrača: Ceca. Razlog: nekorektna licitacija.")));
}
