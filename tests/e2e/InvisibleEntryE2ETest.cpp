// A member who ticks "nevidljiv" on the start window enters the club
// invisibly, over loopback with real clients, whether he registers through
// the login dialog or logs in with remembered credentials: his own entry
// says so, nobody lists him and the partners do not seat him, until he
// chooses "Postani vidljiv"; then all list him and the partners seat him.
#include "LobbyMemberE2E.h"

namespace {

using namespace kvtest::e2e;

// How the member enters the club.
enum class Entry { Registers, RemembersHisLogin };

class InvisibleEntryE2E : public LobbyMemberE2E, public ::testing::WithParamInterface<Entry> {};

TEST_P(InvisibleEntryE2E, AnInvisibleMemberIsShownToAllAndSeatedWithPartnersOnlyOnceHeBecomesVisible)
{
    Member& ana = players[1];
    ASSERT_NO_FATAL_FAILURE(join(ana, QStringLiteral("Ana"), 5301));
    // From now on every member who shows himself is seated with partners.
    server->options().partners = true;
    Member nevena;
    if (GetParam() == Entry::Registers) {
        ASSERT_NO_FATAL_FAILURE(registerInvisibly(nevena, QStringLiteral("Nevena"), 5302));
    } else {
        ASSERT_NO_FATAL_FAILURE(startInvisibly(nevena, QStringLiteral("Nevena"), 5302));
    }

    // Her own entry says she is invisible: the busy item offers to become
    // visible, and after a login with remembered credentials her chat input
    // is off. The club's messages are drawn on the next frame.
    ASSERT_TRUE(kvtest::waitUntil([&] { return nevena.g().session.MyStatus == 7; })) << trace();
    kv::F9* lobby = lobbyOf(nevena);
    if (GetParam() == Entry::RemembersHisLogin) {
        ASSERT_TRUE(kvtest::waitUntil([&] { return !lobby->chatInput()->isEnabled(); })) << trace();
    }
    EXPECT_TRUE(kvtest::waitUntil([&] {
        return lobby->menus().mnZauzetost()->text() == QStringLiteral("Postani vidljiv");
    })) << lobby->menus().mnZauzetost()->text().toStdString();
    // Nobody lists her and no game starts for her.
    kvtest::spinEventsFor(500);
    EXPECT_LT(kvtest::rowOf(lobbyOf(ana)->playersGrid(), nevena.name), 0);
    EXPECT_EQ(server->tables().tableOf(nevena.name), 0);
    EXPECT_FALSE(nevena.g().session.IsAtTable);
    EXPECT_FALSE(nevena.table()->isVisible());

    // "Postani vidljiv": her own entry comes back visible, the item is the
    // busy mark again, and Ana lists her.
    ASSERT_TRUE(chooseTool(nevena, QStringLiteral("Postani vidljiv"))) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return !sentBy(QStringLiteral("<1>R")).isEmpty(); })) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return nevena.g().session.MyStatus == 3; })) << trace();
    EXPECT_TRUE(kvtest::waitUntil([&] { return lobby->menus().mnZauzetost()->text() == QStringLiteral("Zauzetost"); }))
        << lobby->menus().mnZauzetost()->text().toStdString();
    ASSERT_TRUE(kvtest::waitUntil([&] { return kvtest::rowOf(lobbyOf(ana)->playersGrid(), nevena.name) >= 0; }))
        << trace();
    // Now the partners seat her: her game starts.
    ASSERT_TRUE(kvtest::waitUntil([&] { return nevena.g().session.IsAtTable && nevena.table()->isVisible(); }, 20000))
        << trace();
    EXPECT_GT(server->tables().tableOf(nevena.name), 0);
    EXPECT_EQ(server->tables().tables().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Entry, InvisibleEntryE2E, ::testing::Values(Entry::Registers, Entry::RemembersHisLogin),
                         [](const auto& info) {
                             return info.param == Entry::Registers ? "Registers" : "RemembersHisLogin";
                         });

}  // namespace
