// A whole table session over loopback: four clients, each with its own empty
// data folder, register through their login dialogs; the practice server
// seats three of them, who play three hands through their table windows by
// pressing and releasing the mouse on the call buttons and the hand cards as
// a member would. The fourth watches seat 2 from the second hand on and
// leaves in the third. After every hand the tables agree, and the server's
// relay log holds each move once.
#include "TableE2E.h"
#include "shell/ui/WindowOutline.h"
#include "lobby/ui/LobbyListPopups.h"
#include "table/TableStart.h"
#include "table/ui/QuestionPanel.h"

#include <QLineEdit>

namespace {

using kv::Chr;
using kv::practice::RelayEntry;
using namespace kvtest::e2e;

class TableSessionE2E : public TableE2EBase {
protected:
    Member watcher;
    // The number of the game seatTheThree() started.
    int game = 0;
    // Ana, Bora and Ceca join the club on the computers `computers` + 1 to
    // + 3, Dule on `computers` + 4; the server seats the three at a game of
    // 100 bule and 3 refe, and its first hand is dealt once they have
    // announced themselves.
    void seatTheThree(std::uint64_t computers);
    // The take-back button at the watcher's table looks as a seated player's
    // does while he has no move to take back, and the watcher's click on it,
    // pressed and released, changes its look and sends nothing: what the
    // server receives next from anybody is the line he types afterwards.
    void expectNoTakeBack();
};

void TableSessionE2E::seatTheThree(std::uint64_t computers)
{
    const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
    for (int s = 1; s <= 3; ++s)
        ASSERT_NO_FATAL_FAILURE(join(players[s], names[s - 1], computers + s));
    ASSERT_NO_FATAL_FAILURE(join(watcher, QStringLiteral("Dule"), computers + 4));
    game = server->seatTable(names, 100, 3);
    ASSERT_GT(game, 0);
    ASSERT_TRUE(kvtest::waitUntil([&] { return firstHandDealt(); }, 15000)) << trace();
}

void TableSessionE2E::expectNoTakeBack()
{
    QWidget* offered = nullptr;
    for (int s = 1; s <= 3 && !offered; ++s)
        if (QWidget* b = players[s].table()->takeBackButton(); b->isVisible() && !b->isEnabled())
            offered = b;
    ASSERT_TRUE(offered) << "no seated player without a move to take back";
    QWidget* button = watcher.table()->takeBackButton();
    ASSERT_TRUE(button->isVisible());
    const QImage disabled = offered->grab().toImage();
    EXPECT_EQ(button->grab().toImage(), disabled) << "the watcher's take-back button looks enabled";
    const qsizetype received = server->received().size();
    const QPointF at(button->width() / 2.0, button->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    EXPECT_EQ(button->grab().toImage(), disabled) << "the press shows on the button";
    QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(button, &release);
    EXPECT_EQ(button->grab().toImage(), disabled);
    QLineEdit* input = watcher.table()->chatInput();
    type(input, QStringLiteral("vidim"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(input, &enter);
    const QString line = QStringLiteral("fDule: vidim");
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->received().mid(received).contains(line); })) << trace();
    EXPECT_EQ(server->received().mid(received), QStringList{line});
}

// The shape a window wears under an outline.
QRegion outlineRegion(kv::Outline outline)
{
    QByteArray data(kv::outlineSize(outline), '\0');
    kv::buildOutline(outline, data);
    return kv::regionFromData(data);
}

// The deals and the card plays of the relay log, split into hands.
struct LoggedHand {
    int dealer = 0;
    QStringList cards;
    QList<int> readySeats;
};

QList<LoggedHand> handsOf(const QList<RelayEntry>& log)
{
    QList<LoggedHand> hands;
    for (const RelayEntry& e : log) {
        if (e.text.isEmpty())
            continue;
        const int code = kv::Asc(e.text[0]);
        if (code == 3 || code == 9) {
            hands.append(LoggedHand{});
            hands.last().dealer = e.seat;
        } else if (code == 7 && !hands.isEmpty()) {
            hands.last().cards << e.text.mid(1, 1);
        } else if (code == 8 && !hands.isEmpty()) {
            hands.last().readySeats << e.seat;
        }
    }
    return hands;
}

}  // namespace

TEST_F(TableSessionE2E, ThreePlayersPlayThreeHandsAndASpectatorComesAndGoes)
{
    // Each is seated, its table window takes the lobby's place, and the first
    // hand is dealt once the three have announced themselves.
    ASSERT_NO_FATAL_FAILURE(seatTheThree(1000));
    for (int s = 1; s <= 3; ++s) {
        const Member& m = players[s];
        EXPECT_EQ(m.g().session.MySeat, s);
        EXPECT_TRUE(m.table()->isVisible());
        EXPECT_EQ(m.g().table.PlayerNames[1], "Ana");
        EXPECT_EQ(m.g().table.PlayerNames[3], "Ceca");
        // The lobby is the narrow panel beside the table.
        EXPECT_TRUE(m.client->accountView.existingLobbyWindow()->isVisible());
        EXPECT_EQ(m.client->accountView.existingLobbyWindow()->mask(), outlineRegion(kv::Outline::LobbyPanel));
        EXPECT_EQ(m.g().table.SeatBule[1], -100);
    }

    std::mt19937 rng(7);
    int played = 0;
    bool discarded = false;
    bool talonConfirmed = false;
    int dealers[4] = {};
    for (int hand = 1; hand <= 3; ++hand) {
        SCOPED_TRACE(hand);
        dealers[hand] = players[1].engine().DealerSeat;
        HandLog h;
        bool spectatorLeft = false;
        QElapsedTimer clock;
        clock.start();
        if (hand == 1)
            screenshot(players[2].table(), QStringLiteral("table-seat2-bidding"));
        bool shotInPlay = false;
        // Play until the three are offered the hand's "OK".
        while (!(offersHandEnd(players[1]) && offersHandEnd(players[2]) && offersHandEnd(players[3]))) {
            ASSERT_LT(clock.elapsed(), playLimitMs()) << "the hand did not end\n" << trace();
            // In the third hand the spectator leaves after a few tricks.
            if (hand == 3 && !spectatorLeft && players[1].engine().TricksPlayed >= 1) {
                watcher.press(watcher.table()->closeButton());
                spectatorLeft = true;
            }
            if (!shotInPlay && players[1].engine().Phase == 16 && players[1].engine().TricksPlayed == 1
                && players[1].engine().HandState[1] == 2) {
                screenshot(players[1].table(), QStringLiteral("table-seat1-in-play"));
                screenshot(players[3].table(), QStringLiteral("table-seat3-in-play"));
                if (hand == 2)
                    screenshot(watcher.table(), QStringLiteral("table-spectator-seat2"));
                shotInPlay = true;
            }
            if (!act(rng, h))
                kvtest::spinEventsFor(10);
            kvtest::spinEventsFor(2);
        }
        played += h.cardsPlayed ? 1 : 0;
        discarded = discarded || h.discarded;
        talonConfirmed = talonConfirmed || h.talonConfirmed;
        for (int s = 2; s <= 3; ++s) {
            const QString d = settledDifference(players[1], players[s], true);
            EXPECT_TRUE(d.isEmpty()) << d.toStdString();
        }
        if (hand == 2) {
            const QString d = settledDifference(players[1], watcher, true);
            EXPECT_TRUE(d.isEmpty()) << d.toStdString();
        }
        if (hand == 3) {
            // The spectator left: the players were told, the server let him go.
            if (!spectatorLeft) {
                watcher.press(watcher.table()->closeButton());
                spectatorLeft = true;
            }
            ASSERT_TRUE(kvtest::waitUntil([&] { return !server->tables().tableState(game).spectators.contains("Dule"); }))
                << trace();
            ASSERT_TRUE(kvtest::waitUntil([&] {
                return players[2].engine().Text2.Text.contains(QStringLiteral("Server: Dule prekida kibicovanje!"));
            })) << trace();
            // He is back in the whole lobby.
            EXPECT_FALSE(watcher.table()->isVisible());
            const kv::F9* lobby = watcher.client->accountView.existingLobbyWindow();
            EXPECT_TRUE(lobby->isVisible());
            EXPECT_EQ(lobby->mask(), outlineRegion(kv::Outline::Lobby));
            break;
        }

        if (hand == 1) {
            // The spectator asks to watch seat 2 from his tables list, is
            // told to wait, and the players register him.
            ASSERT_NO_FATAL_FAILURE(watchFromTablesList(watcher, game, 2, QStringLiteral("Bora")));
            // The watched seat's player registers him and waits for him.
            ASSERT_TRUE(kvtest::waitUntil([&] {
                return awaitsSpectator(players[2], QStringLiteral("Dule")) && watcher.engine().TimerKibic1.Enabled;
            })) << trace();
            EXPECT_EQ(watcher.g().session.MySeat, 5);
            EXPECT_TRUE(watcher.table()->isVisible());
            EXPECT_EQ(watcher.engine().Status.Caption, "Sačekajte podatke");
            screenshot(watcher.table(), QStringLiteral("table-spectator-waiting"));
        }

        // Every player confirms; the dealer of this hand deals the next.
        ASSERT_TRUE(confirmAndAwaitTheNextDeal()) << trace();
        if (hand == 1) {
            // The spectator got the table's summary and follows from this deal on.
            ASSERT_TRUE(kvtest::waitUntil([&] { return !watcher.engine().TimerKibic1.Enabled; })) << trace();
            EXPECT_TRUE(server->tables().tableState(game).watching.contains(QStringLiteral("Dule")));
            EXPECT_TRUE(players[1].engine().Text2.Text.contains(QStringLiteral("Server: Dule kibicuje igrača Bora")));
            const QString d = difference(players[1], watcher, false);
            EXPECT_TRUE(d.isEmpty()) << d.toStdString();
            EXPECT_EQ(watcher.engine().SeatRotation, "123");
            ASSERT_NO_FATAL_FAILURE(expectNoTakeBack());
        }
    }
    // The hands went through the talon, the discard and card play.
    EXPECT_GE(played, 1) << "no hand was played with cards";
    EXPECT_TRUE(talonConfirmed);
    EXPECT_TRUE(discarded);

    // The relay log: three deals, each later one sent by the seat that dealt
    // the hand before (it moves the dealer on), every card of a hand played
    // once, and each player's ready report sent once per hand.
    const QList<LoggedHand> hands = handsOf(server->relayLog(game));
    ASSERT_EQ(hands.size(), 3) << trace();
    EXPECT_EQ(hands[0].dealer, dealers[1]);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        if (i > 0) {
            EXPECT_EQ(hands[i].dealer, dealers[i]);
            EXPECT_EQ(dealers[i + 1], dealers[i] % 3 + 1);
        }
        QStringList unique = hands[i].cards;
        unique.removeDuplicates();
        EXPECT_EQ(unique.size(), hands[i].cards.size());
        EXPECT_LE(hands[i].cards.size(), 30);
        if (i < 2) {
            QList<int> ready = hands[i].readySeats;
            std::sort(ready.begin(), ready.end());
            EXPECT_EQ(ready, (QList<int>{1, 2, 3}));
        }
    }
}

// A spectator whose answer to the summary comes only after the players
// stopped waiting for him (a slow connection) is let in while the next hand
// is played: he leaves and asks for the seat again by himself, stays in his
// wait, and after that hand holds the players' sheet.
TEST_F(TableSessionE2E, ASpectatorLetInAfterTheWaitHoldsThePlayersSheetAfterTheNextHand)
{
    ASSERT_NO_FATAL_FAILURE(seatTheThree(1100));

    // Dule watches Bora through his tables list's menu.
    ASSERT_NO_FATAL_FAILURE(watchFromTablesList(watcher, game, 2, QStringLiteral("Bora")));
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return watcher.engine().TimerKibic1.Enabled && awaitsSpectator(players[2], QStringLiteral("Dule"));
    })) << trace();

    // His connection is slow: the summary of the first hand reaches him only
    // once the players have given up waiting and the second hand is dealt.
    server->tables().holdSummaries(true);
    std::mt19937 rng(17);
    HandLog h;
    ASSERT_TRUE(playUntil(*this, players, rng, [&] {
        return offersHandEnd(players[1]) && offersHandEnd(players[2]) && offersHandEnd(players[3]);
    })) << trace();
    ASSERT_TRUE(confirmAndAwaitTheNextDeal()) << trace();
    server->tables().holdSummaries(false);
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->tables().tableState(game).watching.contains("Dule"); }))
        << trace();

    // The second hand's first move reaches him: he leaves the table and asks
    // for Bora's seat again, without going back to the club.
    ASSERT_TRUE(kvtest::waitUntil([&] {
        if (!act(rng, h))
            kvtest::spinEventsFor(10);
        return awaitsSpectator(players[2], QStringLiteral("Dule"));
    }, playLimitMs())) << trace();
    // The server tells every player of his leave; Ana's client may read it
    // after Bora's has already read his new request.
    EXPECT_TRUE(kvtest::waitUntil([&] {
        return players[1].engine().Text2.Text.contains(QStringLiteral("Server: Dule prekida kibicovanje!"));
    })) << trace();
    EXPECT_TRUE(watcher.g().session.IsSpectating);
    EXPECT_TRUE(watcher.table()->isVisible());
    EXPECT_TRUE(watcher.engine().TimerKibic1.Enabled);
    EXPECT_EQ(watcher.engine().Status.Caption, "Sačekajte podatke");
    screenshot(watcher.table(), QStringLiteral("table-spectator-rewatching"));

    // After the second hand he gets its summary and follows the third.
    ASSERT_TRUE(playUntil(*this, players, rng, [&] {
        return offersHandEnd(players[1]) && offersHandEnd(players[2]) && offersHandEnd(players[3]);
    })) << trace();
    ASSERT_TRUE(confirmAndAwaitTheNextDeal()) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return !watcher.engine().TimerKibic1.Enabled; })) << trace();
    QString d = settledDifference(players[1], watcher, false);
    EXPECT_TRUE(d.isEmpty()) << d.toStdString();
    ASSERT_TRUE(playUntil(*this, players, rng, [&] {
        return offersHandEnd(players[1]) && offersHandEnd(players[2]) && offersHandEnd(players[3]);
    })) << trace();
    d = settledDifference(players[1], watcher, true);
    EXPECT_TRUE(d.isEmpty()) << d.toStdString();
    EXPECT_TRUE(watcher.g().session.IsSpectating);
}

// Dule watches Ana and is let in with her summary while her proposal of 20
// bule more is open: he never saw its amount. When Bora and Ceca agree to
// it, he watches the table again by himself; after the next hand he holds
// the players' bule.
TEST_F(TableSessionE2E, ASpectatorLetInWhileABuleChangeIsOpenHoldsThePlayersBuleAfterTheNextHand)
{
    ASSERT_NO_FATAL_FAILURE(seatTheThree(1200));

    ASSERT_NO_FATAL_FAILURE(watchFromTablesList(watcher, game, 1, QStringLiteral("Ana")));
    const auto asked = [&] { return awaitsSpectator(players[1], QStringLiteral("Dule")); };
    ASSERT_TRUE(kvtest::waitUntil([&] { return asked() && watcher.engine().TimerKibic1.Enabled; })) << trace();
    std::mt19937 rng(31);
    ASSERT_TRUE(playUntil(*this, players, rng, [&] {
        return offersHandEnd(players[1]) && offersHandEnd(players[2]) && offersHandEnd(players[3]);
    })) << trace();

    // Ana proposes; her "OK" sends Dule her summary, and he is let in.
    QLineEdit* input = players[1].table()->chatInput();
    type(input, QStringLiteral("DB/20/"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(input, &enter);
    for (int s = 2; s <= 3; ++s)
        ASSERT_TRUE(kvtest::waitUntil([&] { return players[s].table()->questionPanel()->isVisible(); })) << trace();
    players[1].press(players[1].table()->callButton(0));
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->tables().tableState(game).watching.contains("Dule"); }))
        << trace();
    const std::array<int, 4> before = players[1].g().table.SeatBule;
    EXPECT_TRUE(kvtest::waitUntil([&] { return watcher.g().table.SeatBule == before; }));

    // Once Ana has stopped waiting for him, Bora and Ceca agree: the players
    // add the bule, and Dule asks for Ana's seat again.
    ASSERT_TRUE(kvtest::waitUntil([&] { return !players[1].engine().TimerKibic.Enabled; })) << trace();
    for (int s = 2; s <= 3; ++s)
        players[s].press(players[s].table()->questionPanel()->yesButton());
    ASSERT_TRUE(kvtest::waitUntil([&] {
        for (int s = 1; s <= 3; ++s)
            if (players[s].g().table.SeatBule[1] != before[1] - 20)
                return false;
        return true;
    })) << trace();
    ASSERT_TRUE(kvtest::waitUntil(asked)) << "Dule does not watch the table again\n" << trace();
    EXPECT_TRUE(watcher.g().session.IsSpectating);
    EXPECT_TRUE(watcher.table()->isVisible());
    EXPECT_TRUE(watcher.engine().TimerKibic1.Enabled);
    EXPECT_EQ(watcher.engine().Status.Caption, "Sačekajte podatke");

    // The second hand: its summary holds the change, and he follows the third.
    ASSERT_TRUE(confirmAndAwaitTheNextDeal()) << trace();
    ASSERT_TRUE(playUntil(*this, players, rng, [&] {
        return offersHandEnd(players[1]) && offersHandEnd(players[2]) && offersHandEnd(players[3]);
    })) << trace();
    ASSERT_TRUE(confirmAndAwaitTheNextDeal()) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return !watcher.engine().TimerKibic1.Enabled; })) << trace();
    const QString d = settledDifference(players[1], watcher, false);
    EXPECT_TRUE(d.isEmpty()) << d.toStdString();
    EXPECT_EQ(watcher.g().table.SeatBule[1], players[1].g().table.SeatBule[1]);
}
