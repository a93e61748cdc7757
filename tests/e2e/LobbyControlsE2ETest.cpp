// The lobby's controls that the club's messages set, seen in the lobby
// window of real clients over loopback: a friendship proposal asked and
// answered on the yes/no panel (a question that replaces another is the one
// shown and answered; friends already are told so; a refusal is told back)
// and the friends table it fills, the chat input of a member who logged in
// invisibly, his "Postani vidljiv" and the credits he then gives, and the
// credits a member who logged in seen by all gives. Every step presses the
// real widgets.
#include "LobbyMemberE2E.h"
#include "app/client/ClientReports.h"
#include "reports/ui/LeagueCupMenuView.h"
#include "reports/ui/ReportPanesView.h"
#include "app/client/ClientLobby.h"
#include "app/client/ClientMenus.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/PaymentDialog.h"
#include "lobby/ui/LobbyListPopups.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>

namespace {

using namespace kvtest::e2e;
using kvtest::chooseItem;
using kvtest::rightClickRow;
using kvtest::rowOf;

class LobbyControlsE2E : public LobbyMemberE2E {
protected:
    // Both see each other in their players lists.
    void meet(Member& a, Member& b)
    {
        for (Member* m : {&a, &b}) {
            const QString other = m == &a ? b.name : a.name;
            ASSERT_TRUE(kvtest::waitUntil([&] { return rowOf(lobbyOf(*m)->playersGrid(), other) >= 0; }))
                << m->name.toStdString() << "\n" << trace();
        }
    }
    // "Prijatelj" of the member menu on `to`'s row of `from`'s players list.
    void proposeFriendship(Member& from, const QString& to)
    {
        kv::F9* lobby = lobbyOf(from);
        rightClickRow(lobby->playersGrid(), rowOf(lobby->playersGrid(), to));
        QAction* friendship = lobby->listPopups().action(from.client->menus.frmMenu.mnPrijatelj);
        ASSERT_NE(friendship, nullptr);
        ASSERT_TRUE(chooseItem(friendship)) << from.name.toStdString();
    }
    // "Izvršena uplata" of the member's menu on his own row opens the
    // payment report over the lobby; its "Izlaz" closes it.
    void reportPayment(Member& m)
    {
        kv::F9* lobby = lobbyOf(m);
        QTableView* list = lobby->playersGrid();
        ASSERT_TRUE(kvtest::waitUntil([&] { return rowOf(list, m.name) >= 0; })) << trace();
        rightClickRow(list, rowOf(list, m.name));
        QAction* payment = lobby->listPopups().action(m.client->menus.frmMenu.MIzvUplata);
        ASSERT_NE(payment, nullptr);
        EXPECT_EQ(payment->text(), QStringLiteral("Izvršena uplata"));
        ASSERT_TRUE(chooseItem(payment)) << m.name.toStdString() << ": Izvršena uplata is not on offer";
        kv::ClientMenus& menus = m.client->lobby().clientMenus();
        ASSERT_TRUE(kvtest::waitUntil([&] { return menus.paymentDialog() && menus.paymentDialog()->isVisible(); }));
        EXPECT_FALSE(lobby->isEnabled());
        kvtest::click(menus.paymentDialog()->exitButton());
        EXPECT_TRUE(lobby->isEnabled());
    }
    // The rows of the friends table of this month a member opens from the
    // friends submenu of " Takmičenja ", each as "name games supe"; with a
    // `picture` name the lobby showing it is drawn (KV_SCREENSHOT_DIR).
    QStringList friendsTable(Member& m, const QString& picture = QString())
    {
        kv::F9* lobby = lobbyOf(m);
        kv::ClientReports& reports = m.client->reports();
        kvtest::click(lobby->menuLabel(1));
        if (!kvtest::waitUntil([&] { return reports.menuView()->menu()->isVisible(); }, 3000))
            return {QStringLiteral("no menu")};
        const int asked = int(sentBy(QStringLiteral("C0")).size());
        reports.menuView()->action("mnPrijateljiTabela(0)")->trigger();
        reports.menuView()->menu()->hide();
        QTableWidget* grid = reports.panesView()->grid();
        if (!kvtest::waitUntil([&] {
                return int(sentBy(QStringLiteral("C0")).size()) > asked && reports.panesView()->gridPane()->isVisible()
                       && reports.panesView()->gridTitle()->text() == QStringLiteral("Tabela prijatelja - tekući mesec");
            }))
            return {QStringLiteral("no table")};
        kvtest::spinEventsFor(100);
        QStringList rows;
        for (int r = 0; r < grid->rowCount(); ++r)
            rows << grid->item(r, 1)->text().trimmed() + QLatin1Char(' ') + grid->item(r, 2)->text().trimmed()
                        + QLatin1Char(' ') + grid->item(r, 3)->text().trimmed();
        if (!picture.isEmpty())
            screenshot(lobby, picture);
        kvtest::click(reports.panesView()->gridCloseButton());
        return rows;
    }
    // The question on a member's panel, once it shows `text`.
    static bool asks(const Member& m, const QString& text, const QString& key)
    {
        kv::F9* lobby = lobbyOf(m);
        return lobby->yesNoPanel()->isVisible() && lobby->questionText()->text() == text
               && lobby->questionKey()->text() == key;
    }
};

}  // namespace

TEST_F(LobbyControlsE2E, AFriendshipProposalIsAnsweredOnThePanelEvenWhenItReplacedAnotherQuestion)
{
    Member& ana = players[1];
    Member& bora = players[2];
    ASSERT_NO_FATAL_FAILURE(join(ana, QStringLiteral("Ana"), 2101));
    ASSERT_NO_FATAL_FAILURE(join(bora, QStringLiteral("Bora"), 2102));
    ASSERT_NO_FATAL_FAILURE(meet(ana, bora));

    // Bora starts to propose friendship to Ana and leaves his question open.
    ASSERT_NO_FATAL_FAILURE(proposeFriendship(bora, QStringLiteral("Ana")));
    ASSERT_TRUE(asks(bora, QStringLiteral("Igraču Ana predlažete da budete prijatelji!"), QStringLiteral("Predlažete:")));

    // Ana proposes and confirms with "Da": the proposal goes out.
    ASSERT_NO_FATAL_FAILURE(proposeFriendship(ana, QStringLiteral("Bora")));
    ASSERT_TRUE(asks(ana, QStringLiteral("Igraču Bora predlažete da budete prijatelji!"), QStringLiteral("Predlažete:")));
    kvtest::click(lobbyOf(ana)->yesButton());
    EXPECT_FALSE(lobbyOf(ana)->yesNoPanel()->isVisible());
    ASSERT_TRUE(kvtest::waitUntil([&] { return !sentBy(QStringLiteral("<1>M1")).isEmpty(); })) << trace();
    EXPECT_EQ(sentBy(QStringLiteral("<1>M1")), QStringList{QStringLiteral("<1>M1Bora")});

    // Ana's proposal replaces Bora's own question on his panel.
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return asks(bora, QStringLiteral("Igrač Ana predlaže da budete prijatelji!"), QStringLiteral("Pristajete:"));
    })) << trace();
    EXPECT_EQ(bora.g().lobby.PendingConfirmRequest, QStringLiteral("0Ana"));

    // "Da" answers the question shown: Bora accepts Ana's friendship, and his
    // own replaced proposal is not sent.
    kvtest::click(lobbyOf(bora)->yesButton());
    EXPECT_FALSE(lobbyOf(bora)->yesNoPanel()->isVisible());
    ASSERT_TRUE(kvtest::waitUntil([&] { return !sentBy(QStringLiteral("<1>M2")).isEmpty(); })) << trace();
    EXPECT_EQ(sentBy(QStringLiteral("<1>M2")), QStringList{QStringLiteral("<1>M2Ana")});
    EXPECT_EQ(sentBy(QStringLiteral("<1>M1")).size(), 1);
    EXPECT_TRUE(bora.g().lobby.PendingConfirmRequest.isEmpty());

    // Asked again, the server answers that the two are friends already, and
    // Bora is not asked.
    ASSERT_NO_FATAL_FAILURE(proposeFriendship(ana, QStringLiteral("Bora")));
    kvtest::click(lobbyOf(ana)->yesButton());
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return ana.lobbyText().contains(QStringLiteral("Server: ne može predlog, več ste prijatelj sa Bora!"));
    })) << trace();
    EXPECT_FALSE(lobbyOf(bora)->yesNoPanel()->isVisible());

    // Ceca proposes to Bora, who says "Ne": the refusal goes out and Ceca
    // hears of it.
    Member& ceca = players[3];
    ASSERT_NO_FATAL_FAILURE(join(ceca, QStringLiteral("Ceca"), 2103));
    ASSERT_NO_FATAL_FAILURE(meet(ceca, bora));
    ASSERT_NO_FATAL_FAILURE(proposeFriendship(ceca, QStringLiteral("Bora")));
    kvtest::click(lobbyOf(ceca)->yesButton());
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return asks(bora, QStringLiteral("Igrač Ceca predlaže da budete prijatelji!"), QStringLiteral("Pristajete:"));
    })) << trace();
    kvtest::click(lobbyOf(bora)->noButton());
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return ceca.lobbyText().contains(QStringLiteral("Server: Bora ne prihvata da budete prijatelji!"));
    })) << trace();
    EXPECT_EQ(sentBy(QStringLiteral("<1>M3")), QStringList{QStringLiteral("<1>M3Ceca")});
}

TEST_F(LobbyControlsE2E, AMemberWhoLoggedInInvisiblyCannotWriteInTheLobby)
{
    // Ana, seen by all, and Nevena, who ticks "nevidljiv" on the start window.
    Member& ana = players[1];
    ASSERT_NO_FATAL_FAILURE(join(ana, QStringLiteral("Ana"), 2111));
    Member nevena;
    // Her desktop has no notification area: a minimised lobby stays on the
    // task bar.
    ASSERT_NO_FATAL_FAILURE(startInvisibly(nevena, QStringLiteral("Nevena"), 2112, /*notificationArea=*/false));

    // Her own entry says she is invisible: the input, its smiley button and
    // the chat target are off, and the busy item offers to become visible.
    ASSERT_TRUE(kvtest::waitUntil([&] { return nevena.g().session.MyStatus == 7; })) << trace();
    kv::F9* lobby = lobbyOf(nevena);
    // The club's messages are drawn on the next frame.
    ASSERT_TRUE(kvtest::waitUntil([&] { return !lobby->chatInput()->isEnabled(); })) << trace();
    EXPECT_FALSE(lobby->smileyButton()->isEnabled());
    EXPECT_TRUE(lobby->chatTargetCaption()->text().isEmpty());
    EXPECT_EQ(lobby->menus().mnZauzetost()->text(), QStringLiteral("Postani vidljiv"));

    // Ana, seen by all, writes as ever and does not see Nevena.
    kv::F9* anas = lobbyOf(ana);
    EXPECT_TRUE(anas->chatInput()->isEnabled());
    EXPECT_TRUE(anas->smileyButton()->isEnabled());
    EXPECT_LT(rowOf(anas->playersGrid(), nevena.name), 0);

    // Her own row offers her payment report as every member's does.
    ASSERT_NO_FATAL_FAILURE(reportPayment(nevena));

    // Nevena minimises her lobby with its "_" and brings it back from the
    // task bar: she is still invisible, without a chat input.
    kvtest::click(lobby->minimizeButton());
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->isMinimized(); })) << trace();
    ASSERT_TRUE(lobby->isVisible());
    lobby->showNormal();  // the task bar's entry, as the window manager restores it
    ASSERT_TRUE(kvtest::waitUntil([&] { return !lobby->isMinimized(); })) << trace();
    kvtest::spinEventsFor(100);
    EXPECT_FALSE(lobby->chatInput()->isEnabled());
    EXPECT_FALSE(nevena.client->F9().Text1.Enabled);
}

// Every member reports his payment from his own row of the players list,
// whether seen by all or invisible.
TEST_F(LobbyControlsE2E, TheOwnRowOffersThePaymentReport)
{
    Member& ana = players[1];
    ASSERT_NO_FATAL_FAILURE(join(ana, QStringLiteral("Ana"), 2121));
    ASSERT_NO_FATAL_FAILURE(reportPayment(ana));
}

TEST_F(LobbyControlsE2E, AGiftOfCreditsIsMadeWhileTheGiversCreditsCoverIt)
{
    Member& ana = players[1];
    ASSERT_NO_FATAL_FAILURE(join(ana, QStringLiteral("Ana"), 2131));
    Member nevena;
    ASSERT_NO_FATAL_FAILURE(startInvisibly(nevena, QStringLiteral("Nevena"), 2132));
    // Visible, she may write in the lobby, and the gifts are on offer.
    ASSERT_TRUE(chooseTool(nevena, QStringLiteral("Postani vidljiv"))) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobbyOf(nevena)->chatInput()->isEnabled(); })) << trace();
    EXPECT_TRUE(lobbyOf(nevena)->smileyButton()->isEnabled());
    ASSERT_NO_FATAL_FAILURE(meet(nevena, ana));
    const int start = kv::practice::PracticeHistory::kStartCredits;

    ASSERT_NO_FATAL_FAILURE(giveCredits(nevena, QStringLiteral("Ana"), 5));
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return nevena.lobbyText().contains(QStringLiteral("Server: Igraču Ana ste uspešno poklonili  5 kredit(a)!"));
    })) << trace();
    EXPECT_EQ(server->history().credits(QStringLiteral("Nevena")), start - 5);
    EXPECT_EQ(server->history().credits(QStringLiteral("Ana")), start + 5);

    // Ten more than the five left: refused, and nothing moves.
    ASSERT_NO_FATAL_FAILURE(giveCredits(nevena, QStringLiteral("Ana"), 10));
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return nevena.lobbyText().contains(QStringLiteral("Server: ne možete pokloniti kredite, nemate dovoljno!"));
    })) << trace();
    EXPECT_EQ(server->history().credits(QStringLiteral("Nevena")), start - 5);
    EXPECT_EQ(server->history().credits(QStringLiteral("Ana")), start + 5);
}

// The gifts are on offer from the own entry of a member who logs in seen by
// all, not only after he leaves the invisible state.
TEST_F(LobbyControlsE2E, AMemberWhoLogsInVisiblyGivesCreditsFromTheMenu)
{
    Member& ana = players[1];
    ASSERT_NO_FATAL_FAILURE(join(ana, QStringLiteral("Ana"), 2135));
    Member vesna;
    ASSERT_NO_FATAL_FAILURE(startWithSavedLogin(vesna, QStringLiteral("Vesna"), 2136, /*invisible=*/false));
    ASSERT_NO_FATAL_FAILURE(meet(vesna, ana));
    const int start = kv::practice::PracticeHistory::kStartCredits;

    ASSERT_NO_FATAL_FAILURE(giveCredits(vesna, QStringLiteral("Ana"), 1));
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return vesna.lobbyText().contains(QStringLiteral("Server: Igraču Ana ste uspešno poklonili  1 kredit(a)!"));
    })) << trace();
    EXPECT_EQ(sentBy(QStringLiteral("<1>B")), QStringList{QStringLiteral("<1>BAna       01")});
    EXPECT_EQ(server->history().credits(QStringLiteral("Vesna")), start - 1);
    EXPECT_EQ(server->history().credits(QStringLiteral("Ana")), start + 1);
}

TEST_F(LobbyControlsE2E, TheFriendsTableListsTheFriendshipsTheMembersAgreedOn)
{
    server->options().season = true;  // the friends submenu is on " Takmičenja "
    Member& mira = players[1];
    Member& vuk = players[2];
    ASSERT_NO_FATAL_FAILURE(join(mira, QStringLiteral("Mira"), 2141));
    ASSERT_NO_FATAL_FAILURE(join(vuk, QStringLiteral("Vuk"), 2142));
    ASSERT_NO_FATAL_FAILURE(meet(mira, vuk));
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobbyOf(mira)->menuLabel(1)->isVisible(); })) << trace();
    // No friends yet, and none made up for members of her own.
    EXPECT_EQ(friendsTable(mira), QStringList());

    ASSERT_NO_FATAL_FAILURE(proposeFriendship(mira, QStringLiteral("Vuk")));
    kvtest::click(lobbyOf(mira)->yesButton());
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return asks(vuk, QStringLiteral("Igrač Mira predlaže da budete prijatelji!"), QStringLiteral("Pristajete:"));
    })) << trace();
    kvtest::click(lobbyOf(vuk)->yesButton());
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->friends().groupOf(QStringLiteral("Mira")).size() == 2; }))
        << trace();

    // Each finds the other, a new friend with no games and no supe.
    EXPECT_EQ(friendsTable(mira, QStringLiteral("friends-table-new-friend")), QStringList{QStringLiteral("Vuk 0 0")});
    EXPECT_EQ(friendsTable(vuk), QStringList{QStringLiteral("Mira 0 0")});
}
