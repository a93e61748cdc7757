// The lobby's controls that the club's messages set, seen in the lobby
// window of real clients over loopback: a friendship proposal asked and
// answered on the yes/no panel (a question that replaces another is the one
// shown and answered; friends already are told so; a refusal is told back),
// and the chat input of a member who logged in
// invisibly. Every step presses the real widgets.
#include "TableE2E.h"
#include "support/MessageBoxRecorder.h"
#include "app/client/ClientLobby.h"
#include "app/client/ClientMenus.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/PaymentDialog.h"
#include "lobby/ui/LobbyListPopups.h"
#include "protocol/Codecs.h"
#include "session/ui/Form2.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

using namespace kvtest::e2e;
using kvtest::chooseItem;
using kvtest::rightClickRow;
using kvtest::rowOf;

kv::F9* lobbyOf(const Member& m) { return m.client->accountView.existingLobbyWindow(); }

// A desktop without a notification area.
struct NoNotificationArea final : kv::TrayIcon {
    using TrayIcon::TrayIcon;
    bool available() const override { return false; }

protected:
    void addIcon(const QString&, const QString&) override {}
    void removeIcon() override {}
    void showBalloon(const QString&, const QString&, int) override {}
};

class LobbyControlsE2E : public TableE2EBase {
protected:
    // The messages the server received that start with `prefix` (control
    // characters read as "<n>").
    QStringList sentBy(const QString& prefix) const
    {
        QStringList out;
        for (const QString& m : server->received())
            if (m.startsWith(prefix))
                out << m;
        return out;
    }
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
    nevena.name = QStringLiteral("Nevena");
    server->accounts().add({nevena.name, kPassword, QStringLiteral("0"), QString()});
    const QString folder = nevena.dir.file(QStringLiteral("Kvirol"));
    kv::prepareDataFolder(folder, kvtest::assetsDir());
    kv::Settings settings(folder);
    settings.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("KorIme"), nevena.name);
    settings.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("Lozinka"), kv::ScramblePassword(kPassword));
    kv::ClientOptions o;
    o.dataFolder = folder;
    o.programFolder = kvtest::assetsDir();
    o.arguments = QStringList{QStringLiteral("kvirol"), QStringLiteral("--server=127.0.0.1:%1").arg(server->port())};
    // Her desktop has no notification area: a minimised lobby stays on the
    // task bar.
    o.tray = [](kv::TrayIconClicks& clicks) { return std::make_unique<NoNotificationArea>(clicks); };
    o.urlOpener = std::make_unique<NoBrowser>();
    o.messageBoxes = std::make_unique<kvtest::MessageBoxRecorder>();
    o.pauseScale = 0;
    o.random = std::make_unique<kv::SeededRandom>(2112);
    o.endProgram = [] {};
    nevena.client = std::make_unique<kv::Client>(std::move(o));
    nevena.client->server.connection().setMachineIdProvider([] { return QStringLiteral("3000002112"); });
    kv::Form2* start = nevena.client->showStartWindow(QString());
    auto* invisible = start->findChild<QCheckBox*>();
    ASSERT_NE(invisible, nullptr);
    EXPECT_EQ(invisible->text(), QStringLiteral("nevidljiv"));
    kvtest::clickAt(invisible, QPointF(8, invisible->height() / 2.0));
    ASSERT_TRUE(invisible->isChecked());
    kv::PictureButton* ok = nullptr;
    for (auto* b : start->findChildren<kv::PictureButton*>())
        if (b->caption()->text() == QStringLiteral("OK"))
            ok = b;
    ASSERT_NE(ok, nullptr);
    kvtest::click(ok);
    ASSERT_TRUE(kvtest::waitUntil([&] { return nevena.lobbyText().contains(QStringLiteral("Dobrodošli")); })) << trace();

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
