// The lobby's member and games menus, the late answers of the club dialogs,
// the response times and the club's info lines, in a real client whose
// socket records what it sends and whose clock a test moves.
#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "app/client/ClientMenus.h"
#include "app/client/ClientReports.h"
#include "app/client/ClientTrayMenu.h"
#include "chat/ui/ChatPaneRenderer.h"
#include "e2e/E2EInput.h"
#include "e2e/LobbyListInput.h"
#include "ListsRig.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyListPopups.h"
#include "lobby/ui/LobbyMenus.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/UrlOpener.h"
#include "reports/ui/ReportPanesView.h"
#include "platform/ServerSocket.h"
#include "session/Settings.h"
#include "shell/ui/PictureButton.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QThread>
#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QMenu>
#include <QTextEdit>
#include <QWindow>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// Records what the client writes; never closes by itself.
class RecordingSocket final : public ServerSocket {
public:
    explicit RecordingSocket(QStringList& sent) : sent_(sent) {}
    void connectToHost(const QString&, quint16) override {}
    void close() override {}
    bool isClosed() const override { return false; }
    bool write(const QByteArray& bytes) override
    {
        QString text = decodeCp1250(bytes);
        if (text.endsWith(MsgEnd()))
            text.chop(1);
        sent_ << text;
        return true;
    }
    void waitForData(int ms) override { QThread::msleep(ulong(qMax(ms, 0))); }  // no server sends anything

private:
    QStringList& sent_;
};

class RecordingUrls final : public UrlOpener {
public:
    explicit RecordingUrls(QStringList& opened) : opened_(opened) {}
    bool openUrl(const QString& address) override
    {
        opened_ << address;
        return true;
    }

private:
    QStringList& opened_;
};

QAction* itemOf(QMenu* menu, const QString& caption)
{
    for (QAction* a : menu->actions()) {
        if (a->text() == caption)
            return a;
        if (a->menu())
            if (QAction* inner = itemOf(a->menu(), caption))
                return inner;
    }
    return nullptr;
}

struct LobbyClient {
    kvtest::ScratchDir data;
    QStringList sent;
    QStringList opened;
    int ended = 0;
    ManualClock* clock = nullptr;
    std::unique_ptr<Client> client;
    F9* lobby = nullptr;

    LobbyClient()
    {
        ClientOptions o;
        o.dataFolder = data.path();
        o.programFolder = kvtest::assetsDir();
        o.endProgram = [this] { ++ended; };
        auto c = std::make_unique<ManualClock>();
        clock = c.get();
        o.clock = std::move(c);
        o.socket = std::make_unique<RecordingSocket>(sent);
        o.urlOpener = std::make_unique<RecordingUrls>(opened);
        o.pauseScale = 0;
        client = std::make_unique<Client>(std::move(o));
        client->g.session.IsConnected = true;
        client->g.session.UserName = QStringLiteral("Pera");
        lobby = client->lobby().window();
        client->lobby().show();
    }

    // A message from the server, and the frame after it: the lobby draws
    // what the messages changed on the next turn of the event loop.
    void receive(const QString& message)
    {
        client->server.dispatcher().DispatchServerMessages(message + MsgEnd());
        QCoreApplication::processEvents();
        // The window draws on its next frame, which may wait for the
        // screen's refresh.
        kvtest::waitUntil([&] { return !client->lobby().frame().pending(); });
    }
    QString pane0() const { return ChatPanePlainText(*lobby->chatPane(0)); }
    FrmMenuModel& frmMenu() { return client->menus.frmMenu; }
    // Chooses a member menu's item as the menu shows it now.
    void choose(const MenuItemState& item)
    {
        lobby->listPopups().render();
        QAction* a = lobby->listPopups().action(item);
        ASSERT_NE(a, nullptr) << item.Caption.toStdString();
        ASSERT_TRUE(a->isEnabled()) << item.Caption.toStdString();
        a->trigger();
    }
};

TEST(ClientLobbyMenus, LateDialogAnswersGoToTheLobbyChatAndLeaveTheBusyMarkAlone)
{
    LobbyClient c;
    FrmMenuModel& m = c.frmMenu();
    ASSERT_FALSE(m.MIzvUplata.Enabled);  // until the user's own entry allows it
    m.MIzvUplata.Enabled = true;
    c.choose(m.MIzvUplata);
    PaymentDialog* payment = c.client->lobby().clientMenus().paymentDialog();
    ASSERT_NE(payment, nullptr);
    EXPECT_TRUE(payment->isVisible());
    EXPECT_FALSE(c.lobby->isEnabled());
    EXPECT_TRUE(m.mnZauzetost.Checked);
    EXPECT_EQ(c.sent.last(), QString(Chr(1)) + QLatin1Char('7'));

    // While the dialog is open its status shows the answer.
    c.receive(QStringLiteral("0BUplata je prijavljena."));
    EXPECT_EQ(payment->Label5()->text(), QStringLiteral("Uplata je prijavljena. Pritisnite 'Izlaz' za povratak u Klub..."));
    EXPECT_FALSE(c.pane0().contains(QStringLiteral("Uplata je prijavljena")));
    kvtest::click(payment->exitButton());
    EXPECT_EQ(c.client->lobby().clientMenus().paymentDialog(), nullptr);
    EXPECT_TRUE(c.lobby->isEnabled());
    EXPECT_FALSE(m.mnZauzetost.Checked);

    // After "Izlaz" a late answer is a chat line; nothing opens or marks busy.
    c.sent.clear();
    c.receive(QStringLiteral("0MKasni odgovor."));
    EXPECT_TRUE(c.pane0().contains(QStringLiteral("Server: Kasni odgovor.")));
    EXPECT_FALSE(c.pane0().contains(QStringLiteral("Pritisnite 'Izlaz'")));
    EXPECT_EQ(c.client->lobby().clientMenus().paymentDialog(), nullptr);
    EXPECT_FALSE(m.mnZauzetost.Checked);
    EXPECT_TRUE(c.sent.isEmpty());
    EXPECT_TRUE(c.lobby->isEnabled());

    // The options dialog's "Aq" goes to its status line, in a dialog loaded
    // hidden for it after "Izlaz"; never into the chat.
    itemOf(c.lobby->menus().menu(LobbyMenu::Zevak1), QStringLiteral("Opcije..."))->trigger();
    OptionsDialog* options = c.client->lobby().clientMenus().optionsDialog();
    ASSERT_NE(options, nullptr);
    c.receive(QStringLiteral("Aq"));
    EXPECT_EQ(options->Status()->text(), QStringLiteral("Vaš izbor je zapamćen! Pritisnite 'Izlaz'"));
    kvtest::click(options->exitButton());
    c.receive(QStringLiteral("Aq"));
    options = c.client->lobby().clientMenus().optionsDialog();
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(options->Status()->text(), QStringLiteral("Vaš izbor je zapamćen! Pritisnite 'Izlaz'"));
    EXPECT_FALSE(c.pane0().contains(QStringLiteral("Vaš izbor")));
    EXPECT_TRUE(c.lobby->isEnabled());
}

TEST(ClientLobbyMenus, ResponseTimeSurvivesMidnightAndIgnoresUnaskedAnswers)
{
    LobbyClient c;
    c.clock->setTimer(86399.5);
    c.clock->setMonotonicMs(1'000'000);
    c.choose(c.frmMenu().MVrOdziva);
    EXPECT_EQ(c.sent.last(), QString(Chr(3)) + QLatin1Char('0'));
    c.clock->setTimer(0.8);
    c.clock->setMonotonicMs(1'001'300);
    c.receive(QStringLiteral("A3"));
    EXPECT_TRUE(c.pane0().contains(QStringLiteral("Server: Vaše vreme odziva je 1.3 sekundi")));
    // A second answer has no query; a query 30 s old has expired.
    c.receive(QStringLiteral("A3"));
    c.client->g.lobby.SelectedPlayer = QStringLiteral("Mika");
    c.choose(c.frmMenu().MOdzivIgraca);
    EXPECT_EQ(c.sent.last(), QString(Chr(3)) + QStringLiteral("1Mika"));
    c.clock->setMonotonicMs(1'001'300 + 30'000);
    c.receive(QStringLiteral("A601x5Mika"));
    EXPECT_EQ(c.pane0().count(QStringLiteral("odziva")), 1);
}

TEST(ClientLobbyMenus, MemberAndGameItemsSendTheirRequests)
{
    LobbyClient c;
    FrmMenuModel& m = c.frmMenu();
    c.client->g.lobby.SelectedPlayer = QStringLiteral("Mika");
    c.client->clubView.club().s.SelectedTablePlayer = QStringLiteral("Laza");
    for (MenuItemState* item : {&m.mnPozajmljeniK, &m.mnPoklonjeniKrediti, &m.mnImaLigaKup})
        item->Enabled = true;  // as the lobby's right click enables them
    const std::pair<const MenuItemState*, QString> cases[] = {
        {&m.MStat, QStringLiteral("G0Pera")},
        {&m.MPrekPart, QStringLiteral("HPera")},
        {&m.MPreosKred, QString(Chr(1)) + QLatin1Char('2')},
        {&m.mnPozajmljeniK, QStringLiteral("l")},
        {&m.mnPoklonjeniKrediti, QString(Chr(1)) + QLatin1Char('A')},
        {&m.MMedjDueli, QStringLiteral("IPera      Mika      ")},
        {&m.MStatIgraca, QStringLiteral("G1Mika")},
        {&m.mnImaLigaKup, QStringLiteral("mMika")},
        {&m.mnStatusSledeceP, QStringLiteral("mLaza")},
        {&m.Grid2_odigrane, QStringLiteral("IPera      Laza      ")},
        {&m.Grid2_igraci, QStringLiteral("G1Laza")},
    };
    for (const auto& [item, request] : cases) {
        c.sent.clear();
        c.choose(*item);
        EXPECT_EQ(c.sent, QStringList{request}) << item->Caption.toStdString();
    }
}

// The proposal items of a member's menu are the lobby proposals': with no
// partner chosen, the credit item chooses the third player.
TEST(ClientLobbyMenus, TheCreditItemChoosesTheThirdPlayer)
{
    LobbyClient c;
    c.client->g.session.MyStatus = 3;
    c.receive(QStringLiteral("I") + kvtest::playerRecord(QStringLiteral("Pera")) + kvtest::playerRecord(QStringLiteral("Mika")));
    QTableView* list = c.lobby->playersGrid();
    const int mika = kvtest::listRowOf(list, QStringLiteral("Mika"));
    ASSERT_GE(mika, 0);
    kvtest::clickListRow(list, mika, Qt::RightButton);
    EXPECT_EQ(c.lobby->listPopups().MPredPartKredit()->text(), QStringLiteral("Izbor 3. igrača"));
    ASSERT_NO_FATAL_FAILURE(kvtest::chooseListItem(c.lobby->listPopups().MPredPartKredit()));
    EXPECT_EQ(c.client->F9().Igrac23.Caption, QStringLiteral("3. igrač:"));
    EXPECT_TRUE(c.lobby->partnerName()->isVisible());
    EXPECT_EQ(c.lobby->partnerName()->text(), QStringLiteral("Mika"));
}

TEST(ClientLobbyMenus, GiftAsksFirstAndOnlyDaSendsIt)
{
    LobbyClient c;
    FrmMenuModel& m = c.frmMenu();
    EXPECT_FALSE(m.mnPozajmica.Enabled);
    EXPECT_FALSE(m.mnPokloniKredite.Enabled);
    m.mnPokloniKredite.Enabled = true;
    c.client->g.lobby.SelectedPlayer = QStringLiteral("Mika");
    c.sent.clear();
    c.choose(m.mnPoklon[2]);
    EXPECT_TRUE(c.sent.isEmpty());
    ASSERT_TRUE(c.lobby->yesNoPanel()->isVisible());
    EXPECT_EQ(c.lobby->questionText()->text(), QStringLiteral("Server: Mika želite da poklonite 10 kredit(a)!"));
    EXPECT_EQ(c.lobby->questionKey()->text(), QStringLiteral("Poklanjate:"));
    kvtest::click(c.lobby->yesButton());
    EXPECT_EQ(c.sent, QStringList{QString(Chr(1)) + QStringLiteral("BMika      10")});
    // The server's confirmation names the member the menu chose.
    c.receive(QString(Chr(204)) + QLatin1Char('1'));
    EXPECT_TRUE(ChatPanePlainText(*c.lobby->chatPane(1))
                    .contains(QStringLiteral("Igraču Mika ste uspešno poklonili  10 kredit(a)!")));
}

TEST(ClientLobbyMenus, BecomeVisibleSendsEvenDuringFireworks)
{
    LobbyClient c;
    FrmMenuModel& m = c.frmMenu();
    m.mnZauzetost.Caption = QStringLiteral("Postani vidljiv");
    c.client->g.lobby.FireworksActive = true;
    c.lobby->menus().render(m);
    c.sent.clear();
    c.lobby->menus().mnZauzetost()->trigger();
    EXPECT_EQ(c.sent, QStringList{QString(Chr(1)) + QLatin1Char('R')});
    EXPECT_FALSE(m.mnZauzetost.Checked);
}

TEST(ClientLobbyMenus, HelpPagesOpenInTheBrowserAndSoundFollowsBothItems)
{
    LobbyClient c;
    QMenu* help = c.lobby->menus().menu(LobbyMenu::Meni10);
    const QString site = c.client->lobby().WebSiteAddress();
    itemOf(help, QStringLiteral("Startna stranica"))->trigger();
    itemOf(help, QStringLiteral("Komande kod igre"))->trigger();
    EXPECT_EQ(c.opened, (QStringList{site, site + QStringLiteral("/pref/KomandeIgra.htm")}));

    FrmMenuModel& m = c.frmMenu();
    const bool before = m.mnZvuk.Checked;
    c.lobby->menus().render(m);
    c.lobby->menus().mnZvuk()->trigger();
    EXPECT_NE(m.mnZvuk.Checked, before);
    EXPECT_EQ(m.Zvuk1.Checked, m.mnZvuk.Checked);
    EXPECT_EQ(c.client->settings().ReadIniValue(QStringLiteral("Pref"), QStringLiteral("Zvuk")),
              m.mnZvuk.Checked ? QStringLiteral("1") : QStringLiteral("3"));
}

TEST(ClientLobbyMenus, ReviewItemOpensTheSavedGamesAwayFromATable)
{
    LobbyClient c;
    c.lobby->menus().mnPregledPartija()->trigger();
    EXPECT_EQ(c.client->g.session.ReviewMode, 2);
    ASSERT_NE(c.client->existingTableWindow(), nullptr);
}

TEST(ClientLobbyMenus, ClubInfoLinesOpenTheReportInfoPane)
{
    LobbyClient c;
    ASSERT_FALSE(c.client->reportPanes.info().Visible);
    c.receive(QStringLiteral("AL Server    2026-12-14 10:00:00 Obrisan je nalog"));
    EXPECT_TRUE(c.client->reportPanes.info().Visible);
    ASSERT_FALSE(c.client->reportPanes.info().lines.isEmpty());
    EXPECT_EQ(c.client->reportPanes.info().lines.last().text, QStringLiteral("Server: Obrisan je nalog"));
    EXPECT_FALSE(c.pane0().contains(QStringLiteral("Obrisan")));
    // Closed through the report panes, the next line opens it again.
    c.client->reportPanes.CloseInfoPanel();
    c.receive(QStringLiteral("AL Server    2026-12-14 10:01:00 Reklamiran je nalog"));
    EXPECT_TRUE(c.client->reportPanes.info().Visible);
}

// The club's handlers ask the report panes whether the info pane is open: a
// line for it joins a report that is open there, and an award closes it.
TEST(ClientLobbyMenus, ClubInfoLinesJoinAnOpenReportAndAnAwardClosesIt)
{
    LobbyClient c;
    c.receive(QStringLiteral("kMika      1230"));
    const InfoPaneState& info = c.client->reportPanes.info();
    ASSERT_TRUE(info.Visible);
    ASSERT_EQ(info.lines.size(), 2);
    c.receive(QStringLiteral("AL Server    2026-12-14 10:00:00 Obrisan je nalog"));
    ASSERT_EQ(info.lines.size(), 4);
    EXPECT_EQ(info.lines[1].text, QStringLiteral("12:30  Mika      "));
    EXPECT_EQ(info.lines[3].text, QStringLiteral("Server: Obrisan je nalog"));
    EXPECT_TRUE(c.client->reports().panesView()->infoPane()->isVisible());

    c.receive(QStringLiteral("AL Server    2026-12-14 10:01:00 Za osvojeno prvo mesto u Ligi"));
    EXPECT_FALSE(info.Visible);
    EXPECT_TRUE(info.lines.isEmpty());
    EXPECT_FALSE(c.client->reports().panesView()->infoPane()->isVisible());
    EXPECT_TRUE(c.client->g.lobby.FireworksActive);
}

TEST(ClientLobbyMenus, TrayMenuPopsOnlyWhileBothWindowsAreHidden)
{
    LobbyClient c;
    ClientTrayMenu& tray = c.client->lobby().trayMenu();
    kv::TrayIcon& icon = c.client->trayIcon();
    QMenu* menu = tray.menu();
    ASSERT_NE(menu, nullptr);
    icon.RightClick();  // the lobby is on the screen: nothing pops
    EXPECT_FALSE(menu->isVisible());
    c.lobby->hide();
    c.client->g.session.IsAtTable = false;
    icon.RightClick();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Otvori Kvirol"));
    EXPECT_TRUE(itemOf(menu, QStringLiteral("Kraj"))->isVisible());
    menu->hide();
    c.client->g.session.IsAtTable = true;
    icon.RightClick();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_FALSE(itemOf(menu, QStringLiteral("Kraj"))->isVisible());
    menu->hide();
    // "Otvori" brings back nothing that is neither visible nor minimised.
    menu->actions().first()->trigger();
    EXPECT_FALSE(c.lobby->isVisible());
    // "Kraj" is the lobby's end: with both windows hidden, the program ends.
    c.client->g.session.IsAtTable = false;
    icon.RightClick();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(c.ended, 0);
    itemOf(menu, QStringLiteral("Kraj"))->trigger();
    EXPECT_EQ(c.ended, 1);
}

// Draws the lobby with a member's menu open, the tray menu and the about
// box opened from the lobby when KV_MENU_SCREENSHOTS names a folder.
TEST(ClientLobbyMenusScreens, MemberMenuTrayMenuAndAboutBox)
{
    const QString out = qEnvironmentVariable("KV_MENU_SCREENSHOTS");
    if (out.isEmpty())
        GTEST_SKIP() << "set KV_MENU_SCREENSHOTS to a folder";
    LobbyClient c;
    c.lobby->move(0, 0);
    FrmMenuModel& m = c.frmMenu();
    c.client->g.lobby.SelectedPlayer = QStringLiteral("Mika");
    m.MPredPart.Caption = QStringLiteral("Izbor 2. igrača");
    m.MPredPartKredit.Caption = QStringLiteral("Izbor 3. igrača");
    m.MPredPart.Enabled = m.MPredPartKredit.Enabled = m.mnPokloniKredite.Enabled = m.mnPrijatelj.Enabled = true;
    c.lobby->listPopups().render();
    QMenu* member = c.lobby->listPopups().menu(LobbyPopup::Grid1_On);
    member->popup(c.lobby->mapToGlobal(QPoint(820, 160)));
    kvtest::spinEventsFor(300);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen->grabWindow(0).save(out + QStringLiteral("/lobby-member-menu.png")));
    member->hide();

    itemOf(c.lobby->menus().menu(LobbyMenu::Meni10), QStringLiteral("O programu..."))->trigger();
    kvtest::spinEventsFor(300);
    ASSERT_TRUE(screen->grabWindow(0).save(out + QStringLiteral("/lobby-about-box.png")));

    c.lobby->hide();
    ClientTrayMenu& tray = c.client->lobby().trayMenu();
    ASSERT_TRUE(tray.popup());
    kvtest::spinEventsFor(300);
    ASSERT_TRUE(tray.menu()->grab().save(out + QStringLiteral("/tray-menu.png")));
}

}  // namespace

TEST(ClientLobbyMenus, TheClubsFireworksRunInTheLobbyAndTheirEndFreesTheBusyItem)
{
    LobbyClient c;
    const QString award = QStringLiteral("AL Server    2026-12-14 10:00:00 V");
    c.sent.clear();
    c.receive(award);
    EXPECT_TRUE(c.lobby->fireworksPicture()->isVisible());
    EXPECT_TRUE(c.client->g.lobby.FireworksActive);
    // A second award while the show runs does not start it again.
    c.receive(award);
    EXPECT_EQ(c.sent, QStringList{QString(Chr(1)) + QLatin1Char('9')});

    FrmMenuModel& m = c.frmMenu();
    c.lobby->menus().render(m);
    c.lobby->menus().mnZauzetost()->trigger();
    EXPECT_EQ(c.sent.size(), 1);
    EXPECT_FALSE(m.mnZauzetost.Checked);

    kvtest::click(c.lobby->fireworksPicture(), Qt::RightButton);
    ASSERT_TRUE(kvtest::waitUntil([&] {
        c.clock->setMonotonicMs(c.clock->MonotonicMs() + 14);
        return !c.lobby->fireworksPicture()->isVisible();
    }));
    EXPECT_FALSE(c.client->g.lobby.FireworksActive);
    EXPECT_EQ(c.sent.last(), QString(Chr(1)) + QLatin1Char('1'));
    c.lobby->menus().mnZauzetost()->trigger();
    EXPECT_EQ(c.sent.last(), QString(Chr(1)) + QLatin1Char('7'));
    EXPECT_TRUE(m.mnZauzetost.Checked);
}

TEST(ClientLobbyMenus, TheClubsFlashShowsItsPictureThroughThePause)
{
    LobbyClient c;
    QLabel* flash = c.lobby->flashPicture();
    ASSERT_NE(flash, nullptr);
    EXPECT_FALSE(flash->isVisible());
    // The pause of "U" waits without handling events: what the member sees
    // during it is what was painted before it, so the picture must be
    // painted, with its picture, before the pause and gone after it.
    struct PaintWatch final : QObject {
        bool paintedShowing = false;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            auto* label = static_cast<QLabel*>(o);
            if (e->type() == QEvent::Paint && label->isVisible() && !label->pixmap().isNull())
                paintedShowing = true;
            return false;
        }
    } watch;
    flash->installEventFilter(&watch);
    // Only a window on the screen is painted.
    ASSERT_TRUE(kvtest::waitUntil([&] { return c.lobby->windowHandle() && c.lobby->windowHandle()->isExposed(); }));
    c.receive(QStringLiteral("U"));
    EXPECT_TRUE(watch.paintedShowing);
    EXPECT_FALSE(flash->isVisible());
}
