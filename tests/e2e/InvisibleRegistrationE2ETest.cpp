// A new member who ticks "nevidljiv" on the start window and registers
// through the login dialog, over loopback with a real client: he enters the
// club invisibly, as a login with the box ticked does (his own entry says
// so, nobody lists him, and the partners do not seat him), until he chooses
// "Postani vidljiv".
#include "InvisibleMemberE2E.h"

namespace {

using namespace kvtest::e2e;

class InvisibleRegistrationE2E : public InvisibleMemberE2E {};

TEST_F(InvisibleRegistrationE2E, AMemberWhoRegistersWithNevidljivTickedEntersInvisibly)
{
    Member& ana = players[1];
    ASSERT_NO_FATAL_FAILURE(join(ana, QStringLiteral("Ana"), 5301));
    // Every member who shows himself is seated with partners.
    server->options().partners = true;
    Member nevena;
    ASSERT_NO_FATAL_FAILURE(registerInvisibly(nevena, QStringLiteral("Nevena"), 5302));

    // Her own entry says she is invisible: the busy item offers to become
    // visible.
    ASSERT_TRUE(kvtest::waitUntil([&] { return nevena.g().session.MyStatus == 7; })) << trace();
    kv::F9* lobby = nevena.client->accountView.existingLobbyWindow();
    EXPECT_TRUE(kvtest::waitUntil([&] {
        return lobby->menus().mnZauzetost()->text() == QStringLiteral("Postani vidljiv");
    })) << trace();
    // Nobody lists her and no game starts for her.
    kvtest::spinEventsFor(500);
    EXPECT_LT(kvtest::rowOf(ana.client->accountView.existingLobbyWindow()->playersGrid(), nevena.name), 0);
    EXPECT_EQ(server->tables().tableOf(nevena.name), 0);
    EXPECT_FALSE(nevena.g().session.IsAtTable);
    EXPECT_FALSE(nevena.table()->isVisible());

    // "Postani vidljiv": Ana lists her, and the partners seat her.
    ASSERT_TRUE(becomeVisible(nevena)) << trace();
    EXPECT_TRUE(kvtest::waitUntil([&] {
        return kvtest::rowOf(ana.client->accountView.existingLobbyWindow()->playersGrid(), nevena.name) >= 0;
    })) << trace();
    EXPECT_TRUE(kvtest::waitUntil([&] { return nevena.g().session.IsAtTable && nevena.table()->isVisible(); }, 20000))
        << trace();
}

}  // namespace
