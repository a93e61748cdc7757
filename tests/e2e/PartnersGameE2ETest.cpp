// A member alone with the practice server's partners plays a short game to
// its natural end: a real client, registered through its login dialog,
// seated with two partners at a bule-12 game, answering every call with
// the first button ("Dalje", "Ne pratim") and every hand's end with "OK",
// sees " Kraj partije !" and goes back to the club with the table's last
// "OK". And game after game: however his game with the partners ended, he
// proposes the next one to them in his members list's pop-up, and its first
// hand is played to its end.
#include "TableE2E.h"
#include "lobby/ui/F9.h"
#include "practice-server/lib/PracticePartner.h"
#include "table/ui/QuestionPanel.h"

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

    // Mira registers while every member is seated with partners, at games of
    // `bule`; her first hand is dealt. Her game's number, 0 when none.
    int joinWithPartners(Member& m, int bule)
    {
        server->options().partners = true;
        server->options().partnerBule = bule;
        server->partners().options().seed = 31;
        join(m, QStringLiteral("Mira"), 4301);
        if (HasFatalFailure())
            return 0;
        EXPECT_TRUE(kvtest::waitUntil([&] { return m.g().session.IsAtTable && m.engine().Phase >= 2; }, 20000))
            << trace();
        return server->tables().tableOf(m.name);
    }

    // The member answers every call with the table's first button ("Dalje",
    // "Ne pratim") and every hand's end with "OK" until `done` holds; the
    // hands he confirmed. False (and a failure) past the play limit.
    template <typename F>
    bool passUntil(Member& m, F done, int* hands = nullptr)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > playLimitMs()) {
                ADD_FAILURE() << "the play stopped\n" << trace();
                return false;
            }
            // Past the buttons' debounce first, so that the press follows
            // the look at `done` at once.
            if (m.lastPress.isValid() && m.lastPress.elapsed() < 90) {
                kvtest::spinEventsFor(10);
                continue;
            }
            QWidget* first = m.table()->callButton(0);
            if (first->isVisible() && first->isEnabled()) {
                if (offersHandEnd(m) && hands)
                    ++*hands;
                m.press(first);
            }
            kvtest::spinEventsFor(10);
        }
        return true;
    }
};

TEST_F(PartnersGameE2E, AMemberWhoPassesEveryCallSeesHisBule12GameWithThePartnersEnd)
{
    Member& m = players[1];
    const int game = joinWithPartners(m, kBule);
    ASSERT_GT(game, 0);

    int hands = 0;
    ASSERT_TRUE(passUntil(m, [&] { return m.engine().Kraj.Visible || hands > kHandsAtMost; }, &hands));
    ASSERT_LE(hands, kHandsAtMost) << trace();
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

// How the member's first game with the partners ends.
enum class FirstGameEnd { Natural, Agreement, Deletion, BreakOff };

struct NextGameCase {
    FirstGameEnd end;
    // The game's start left the partner of seat 2 chosen in the lobby as
    // "2. igrač:"; the member drops him ("Ukloni igrača") and chooses the
    // two anew, seat 3's partner with "Izbor 2. igrača" and seat 2's with
    // "Predloži partiju". Otherwise "Predloži partiju" on seat 3's partner
    // proposes the game to the two as they sat.
    bool choosesAnew;
    const char* name;
};

class PartnersNextGameE2E : public PartnersGameE2E, public ::testing::WithParamInterface<NextGameCase> {
protected:
    // The member's first game ends: naturally; by agreement or by deletion
    // after its first hand, before his "OK"; or broken off at its first
    // deal. He is back in the club.
    void endFirstGame(Member& m, FirstGameEnd end)
    {
        if (end == FirstGameEnd::Natural) {
            ASSERT_TRUE(passUntil(m, [&] { return m.engine().Kraj.Visible; }));
            ASSERT_TRUE(kvtest::waitUntil([&] { return m.table()->callButton(0)->isEnabled(); })) << trace();
            m.press(m.table()->callButton(0));
        } else if (end == FirstGameEnd::BreakOff) {
            m.press(m.table()->closeButton());
            kv::QuestionPanel* panel = m.table()->questionPanel();
            ASSERT_TRUE(kvtest::waitUntil([&] { return panel->isVisible(); })) << trace();
            ASSERT_EQ(panel->question()->text(), QStringLiteral("Prekid partije: "));
            m.press(panel->yesButton());
        } else {
            ASSERT_TRUE(passUntil(m, [&] { return offersHandEnd(m); }));
            const QString item = end == FirstGameEnd::Agreement ? QStringLiteral("Predloži ZAVRŠETAK partije")
                                                                : QStringLiteral("Predloži BRISANJE partije");
            ASSERT_TRUE(chooseFromTableMenu(m, item)) << trace();
        }
        ASSERT_TRUE(kvtest::waitUntil([&] { return inLobby(m); }, 20000)) << trace();
    }

    // In the bidding the member makes the lowest bid while nobody has bid,
    // and passes after a bid; true when he called.
    static bool bidOrPass(Member& m)
    {
        const kv::TableEngine& e = m.engine();
        QWidget* pass = m.table()->callButton(0);
        if (e.Phase != 2 || e.L[0].Caption != QLatin1String("Dalje") || !pass->isVisible() || !pass->isEnabled())
            return false;
        bool bid = false;
        for (int i = 1; i <= 3; ++i)
            bid = bid || (!e.Igrac[i].Caption.isEmpty() && e.Igrac[i].Caption[0].isDigit());
        m.press(bid ? pass : m.table()->callButton(1));
        return true;
    }
};

TEST_P(PartnersNextGameE2E, TheMemberProposesTheNextGameToThePartnersInHisMembersListAndPlaysItsFirstHand)
{
    const NextGameCase c = GetParam();
    Member& m = players[1];
    const int first = joinWithPartners(m, c.end == FirstGameEnd::Natural ? kBule : 100);
    ASSERT_GT(first, 0);
    const QString second = m.g().table.PlayerNames[2], third = m.g().table.PlayerNames[3];
    ASSERT_NO_FATAL_FAILURE(endFirstGame(m, c.end));

    // The partners wait in her members list, seat 2's chosen.
    kv::F9* lobby = lobbyOf(m);
    EXPECT_EQ(lobby->partnerName()->text(), second);
    QAction* propose = lobby->listPopups().MPredPart();
    QStringList seats = {m.name, second, third};
    if (c.choosesAnew) {
        ASSERT_NO_FATAL_FAILURE(chooseOnRow(m, second, lobby->listPopups().mnUkloniIgraca(),
                                            QStringLiteral("Ukloni igrača")));
        ASSERT_FALSE(lobby->partnerName()->isVisible());
        ASSERT_NO_FATAL_FAILURE(chooseOnRow(m, third, propose, QStringLiteral("Izbor 2. igrača")));
        ASSERT_NO_FATAL_FAILURE(chooseOnRow(m, second, propose, QStringLiteral("Predloži partiju")));
        seats = QStringList{m.name, third, second};
    } else {
        ASSERT_NO_FATAL_FAILURE(chooseOnRow(m, third, propose, QStringLiteral("Predloži partiju")));
    }
    const QString echo = QStringLiteral("! Predložili ste partiju igračima: ") + seats[1] + QStringLiteral(", ") + seats[2];
    EXPECT_TRUE(m.lobbyText().contains(echo))
        << m.lobbyText().toStdString();

    // Both accept: the next game is dealt at her table, she in seat 1.
    ASSERT_TRUE(kvtest::waitUntil([&] {
        const int game = server->tables().tableOf(m.name);
        return game != 0 && game != first && m.g().session.IsAtTable && m.engine().Phase >= 2
               && m.g().table.PlayerNames[3] == seats[2];
    }, 20000)) << trace();
    const int next = server->tables().tableOf(m.name);
    EXPECT_EQ(server->tables().tableState(next).players, seats);

    // Its first hand: she bids while nobody has, so the declarer, she or a
    // partner, takes the talon and puts two cards away; then to its end.
    std::mt19937 rng(11);
    HandLog hand;
    QElapsedTimer clock;
    clock.start();
    while (!offersHandEnd(m)) {
        ASSERT_LT(clock.elapsed(), playLimitMs()) << "the next game's first hand stopped\n" << trace();
        if (!bidOrPass(m) && !actAs(m, 1, rng, hand))
            kvtest::spinEventsFor(10);
        kvtest::spinEventsFor(2);
    }
    EXPECT_EQ(m.engine().DiscardedCards.size(), 2) << trace();
    // The hand was scored alike at the three tables, and the next one is dealt.
    const int dealer = m.engine().DealerSeat;
    m.press(m.table()->callButton(0));
    ASSERT_TRUE(
        kvtest::waitUntil([&] { return m.engine().DealerSeat == dealer % 3 + 1 && m.engine().Phase >= 2; }, 20000))
        << trace();
    const QList<const kv::practice::PracticePartner*> partners = server->partners().partnersOf(next);
    ASSERT_EQ(partners.size(), 2);
    for (const auto* p : partners)
        EXPECT_EQ(p->globals().table.ScoreSheet, m.g().table.ScoreSheet) << p->name().toStdString();
    // No table refused a relay of another.
    EXPECT_EQ(sentBy(QStringLiteral("t")), QStringList()) << trace();
}

INSTANTIATE_TEST_SUITE_P(Ends, PartnersNextGameE2E,
                         ::testing::Values(NextGameCase{FirstGameEnd::Natural, false, "NaturalEnd"},
                                           NextGameCase{FirstGameEnd::Agreement, true, "AgreedEndPartnersChosenAnew"},
                                           NextGameCase{FirstGameEnd::Deletion, false, "Deletion"},
                                           NextGameCase{FirstGameEnd::BreakOff, true, "BreakOffPartnersChosenAnew"}),
                         [](const ::testing::TestParamInfo<NextGameCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kvtest::e2e
