// A member alone with the practice server's partners plays a short game to
// its natural end: a real client, registered through its login dialog,
// seated with two partners at a bule-12 game, answering every call with
// the first button ("Dalje", "Ne pratim") and every hand's end with "OK",
// sees " Kraj partije !" and goes back to the club with the table's last
// "OK".
#include "TableE2E.h"
#include "lobby/ui/F9.h"
#include "practice-server/lib/PracticePartner.h"

#include <QGuiApplication>
#include <QScreen>

namespace kvtest::e2e {
namespace {

constexpr int kBule = 12;
// A member who passes every call sees his bule-12 game with the partners end
// within this many hands (the seeded games on the hand engine show it); the
// game of the seeds below takes 23.
constexpr int kHandsAtMost = 120;

class PartnersGameE2E : public TableE2EBase {
protected:
    // The whole screen, named with its size.
    static void screenshotOfSizedScreen(const QString& name)
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->size() : QSize();
        screenshotOfScreen(QStringLiteral("%1-%2x%3").arg(name).arg(size.width()).arg(size.height()));
    }
};

TEST_F(PartnersGameE2E, AMemberWhoPassesEveryCallSeesHisBule12GameWithThePartnersEnd)
{
    server->options().partners = true;
    server->options().partnerBule = kBule;
    server->partners().options().seed = 31;
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Mira"), 4301));
    ASSERT_TRUE(kvtest::waitUntil([&] { return m.g().session.IsAtTable && m.engine().Phase >= 2; }, 20000)) << trace();
    const int game = server->tables().tableOf(m.name);
    ASSERT_GT(game, 0);

    int hands = 0;
    QElapsedTimer clock;
    clock.start();
    while (!m.engine().Kraj.Visible) {
        ASSERT_LT(clock.elapsed(), playLimitMs()) << "after " << hands << " hands\n" << trace();
        ASSERT_LE(hands, kHandsAtMost) << trace();
        QWidget* first = m.table()->callButton(0);
        if (first->isVisible() && first->isEnabled()) {
            if (offersHandEnd(m))
                ++hands;
            m.press(first);
        }
        kvtest::spinEventsFor(10);
    }
    ++hands;
    std::printf("the game with the partners ended after %d hands\n", hands);

    // The last hand brought the three accounts to zero together.
    const auto& bule = m.g().table.SeatBule;
    EXPECT_EQ(bule[1] + bule[2] + bule[3], 0);
    EXPECT_EQ(m.engine().Status.Caption, QStringLiteral("Pritisnite 'OK' za povratak u Klub!"));
    screenshotOfSizedScreen(QStringLiteral("partners-game-end"));

    // The member's "OK" ends the game for the table: back in the club.
    ASSERT_TRUE(kvtest::waitUntil([&] { return m.table()->callButton(0)->isEnabled(); })) << trace();
    m.press(m.table()->callButton(0));
    ASSERT_TRUE(kvtest::waitUntil([&] { return !m.g().session.IsAtTable && !m.table()->isVisible(); }, 20000))
        << trace();
    kv::F9* lobby = m.client->accountView.existingLobbyWindow();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->isVisible());
    EXPECT_TRUE(kvtest::waitUntil([&] { return server->tables().tableState(game).players == QStringList{"", "", ""}; }))
        << trace();
    screenshotOfSizedScreen(QStringLiteral("partners-game-end-lobby"));
}

}  // namespace
}  // namespace kvtest::e2e
