// The server breaks a game off ("09") while the table waits for a member
// whose line was cut: the member it reaches leaves the table with the
// countdown stopped and the disconnection panel hidden and emptied, and the
// countdown never runs out later to report a break from the lobby.
#include "TableE2E.h"
#include "table/TableEvents.h"
#include "table/ui/DisconnectionPanel.h"
#include "table/ui/Form1.h"

#include <QListWidget>
#include <QTextEdit>
#include <algorithm>

namespace {

using namespace kvtest::e2e;

class ServerBreaksGameE2E : public TableE2EBase {};

TEST_F(ServerBreaksGameE2E, TheCountdownStopsAndItsPanelIsHiddenAndEmptied)
{
    const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
    for (int s = 1; s <= 3; ++s)
        ASSERT_NO_FATAL_FAILURE(join(players[s], names[s - 1], 5200 + s));
    ASSERT_GT(server->seatTable(names, 100, 3), 0);
    ASSERT_TRUE(kvtest::waitUntil([&] { return firstHandDealt(); }, 15000)) << trace();

    // A short countdown, so that the test outlives it.
    Member& ana = players[1];
    ana.client->tableEvents().CountdownStart = 5;
    ASSERT_TRUE(server->dropMember(QStringLiteral("Ceca")));
    kv::Form1* table = ana.table();
    auto* panel = table->findChild<kv::DisconnectionPanel*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(kvtest::waitUntil([&] { return ana.engine().timerOdbrojava.Enabled && panel->isVisible(); })) << trace();
    ASSERT_EQ(panel->awaited()->count(), 1);
    ASSERT_FALSE(panel->log()->toPlainText().isEmpty());

    server->sendTo(QStringLiteral("Ana"), QStringLiteral("09"));
    ASSERT_TRUE(kvtest::waitUntil([&] { return !ana.g().session.IsAtTable && !table->isVisible(); })) << trace();
    EXPECT_FALSE(ana.engine().timerOdbrojava.Enabled);
    EXPECT_FALSE(ana.engine().Frame22.Visible);
    EXPECT_TRUE(ana.engine().Text11.Text.isEmpty());
    EXPECT_TRUE(ana.engine().ListKon.isEmpty());
    EXPECT_TRUE(panel->isHidden());

    // Past the time the countdown had left: no break is reported and the
    // lobby tells of none.
    const int left = ana.client->tableEvents().lblOdbrojava.Caption.toInt();
    kvtest::spinEventsFor((left + 2) * 1000);
    const QStringList& got = server->received();
    EXPECT_TRUE(std::none_of(got.begin(), got.end(), [](const QString& m) { return m.startsWith(QStringLiteral("<8>")); }))
        << trace();
    EXPECT_FALSE(ana.lobbyText().contains(QStringLiteral("Prekid se vodi na")));
}

}  // namespace
