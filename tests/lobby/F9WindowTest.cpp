// The lobby window of a real client, pressed with mouse events: its shape,
// title buttons, menu bar, yes/no panel, fireworks, chat input, the window
// system's close and the position the orderly exit stores. The screenshot
// test draws its states when KV_LOBBY_SCREENSHOTS names a folder.
#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "app/client/TableLobbySwitch.h"
#include "chat/ui/ChatPaneRenderer.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyListModel.h"
#include "lobby/ui/LobbyMenus.h"
#include "platform/Text.h"
#include "shell/ui/PictureButton.h"
#include "support/ControlBindingCheck.h"
#include "support/ClientFakes.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QBitmap>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTableView>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace kv;

namespace {

void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPointF at = {-1, -1})
{
    if (at.x() < 0)
        at = QPointF(w->width() / 2.0, w->height() / 2.0);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton, QPointF at = {-1, -1})
{
    mouse(w, QEvent::MouseButtonPress, button, at);
    mouse(w, QEvent::MouseButtonRelease, button, at);
}

struct ClientRig {
    ClientRig()
    {
        ClientOptions o;
        o.dataFolder = data.path();
        o.programFolder = kvtest::assetsDir();
        o.endProgram = [this] { steps << "end"; };
        auto manual = std::make_unique<ManualClock>();
        clock = manual.get();
        o.clock = std::move(manual);
        o.tray = kvtest::recordingTray(nullptr, &steps);
        auto socket = std::make_unique<kvtest::OfflineSocket>(&steps);
        // As the table window's start-up leaves them: the icon shown, the
        // connection's socket open.
        socket->connectToHost(QStringLiteral("127.0.0.1"), 10000);
        o.socket = std::move(socket);
        client = std::make_unique<Client>(std::move(o));
        client->trayIcon().AddTrayIcon(QStringLiteral("icon16.png"), QStringLiteral("Kvirol"));
        client->g.session.UserName = QStringLiteral("Ana");
    }
    // A club message, and the frame after it drawn.
    void receive(const QString& message)
    {
        client->server.dispatcher().DispatchServerMessages(message + MsgEnd());
        drawn();
    }
    // The lobby's frame drawn, and what it changed laid out and painted:
    // waited for, as a busy machine may take longer than a frame's time.
    void drawn()
    {
        EXPECT_TRUE(kvtest::waitUntil([&] { return !client->lobby().frame().pending(); }));
        kvtest::settleEvents();
    }
    // `n` members on line, "Clan0".."Clan<n-1>", arrived quietly.
    void membersOnLine(int n)
    {
        for (int i = 0; i < n; ++i)
            receive(QStringLiteral("K3-00Clan%1").arg(i));
    }
    // The show's clock moves only when the test moves it.
    void advance(qint64 ms) { clock->setMonotonicMs(clock->MonotonicMs() + ms); }
    F9& lobby()
    {
        F9* w = client->lobby().window();
        if (!w->isVisible())
            client->lobby().show();
        return *w;
    }

    kvtest::ScratchDir data;
    QStringList steps;
    ManualClock* clock = nullptr;
    std::unique_ptr<Client> client;
};

// The window as it shows on screen: outside its outline nothing.
QImage shot(F9& w)
{
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setClipRegion(w.mask());
    p.drawPixmap(0, 0, w.grab());
    return image;
}

}  // namespace

TEST(F9Window, ItIsShapedDressedAndPlacedFromTheSettings)
{
    ClientRig r;
    r.client->settings().WriteIniValue(keys::Top2, QStringLiteral(" 1500"));
    r.client->settings().WriteIniValue(keys::Left2, QStringLiteral(" 3000"));
    F9& w = r.lobby();
    EXPECT_EQ(w.size(), QSize(1159, 735));
    EXPECT_EQ(w.pos(), QPoint(200, 100));
    EXPECT_TRUE(w.mask().contains(QPoint(64, 1)));
    EXPECT_FALSE(w.mask().contains(QPoint(0, 100)));
    EXPECT_FALSE(w.mask().contains(QPoint(600, 5)));  // between the tabs
    EXPECT_FALSE(w.minimizeButton()->pixmap().isNull());
    EXPECT_FALSE(w.menuLabel(2)->isVisible());  // the judging label
    EXPECT_EQ(w.menuLabel(4)->text(), " Alati ");
    EXPECT_NE(w.findChild<QLineEdit*>(QStringLiteral("lobbyChatInput")), nullptr);

    // The orderly exit stores where the window really is.
    w.move(90, 60);
    r.client->SaveAndQuit();
    EXPECT_EQ(r.client->settings().ReadIniValue(keys::Top2).trimmed(), "900");
    EXPECT_EQ(r.client->settings().ReadIniValue(keys::Left2).trimmed(), "1350");
}

TEST(F9Window, TitleButtonsMinimiseAndClose)
{
    ClientRig r;
    F9& w = r.lobby();
    mouse(w.minimizeButton(), QEvent::MouseMove, Qt::NoButton);
    EXPECT_EQ(w.model().FMinFace, LobbyWindowModel::kMinHover);
    click(w.minimizeButton());
    EXPECT_TRUE(r.client->lobbyWindowMinimised());  // counted minimised while in the tray
    EXPECT_FALSE(w.isVisible());  // off the task bar, into the tray
    EXPECT_FALSE(r.client->F9().Visible);

    // Back from the tray, then the close button ends in order.
    r.client->trayIcon().LeftClick();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(r.client->F9().Visible);  // the orderly exit stores its position again
    click(w.closeButton());
    EXPECT_EQ(r.steps, QStringList({"tray", "socket", "end"}));
}

TEST(F9Window, TheWindowSystemsCloseTakesTheUnloadPath)
{
    ClientRig r;
    F9& w = r.lobby();
    w.close();
    EXPECT_EQ(r.steps, QStringList({"tray", "socket", "end"}));
    EXPECT_TRUE(r.client->settings().ReadIniValue(keys::BuleK).isEmpty());  // nothing saved on this path
}

TEST(F9Window, MenuBarLabelsPopTheirMenusButNotDuringTheFireworks)
{
    ClientRig r;
    F9& w = r.lobby();
    QMenu* club = w.menus().menu(LobbyMenu::Zevak1);
    click(w.menuLabel(4));
    EXPECT_TRUE(club->isVisible());
    EXPECT_EQ(club->pos(), w.mapToGlobal(QPoint(58, 25)));
    club->hide();

    w.model().RadiVatromet();
    click(w.menuLabel(4));
    EXPECT_FALSE(club->isVisible());
}

// A press and release on the top band without a move leaves the window
// where it is; a move of the held left button drags it, however short, and
// once the button is up the window no longer follows the pointer (the
// offscreen platform has no system move, so the window follows the pointer
// itself).
TEST(F9Window, TheTopBandDragsOnlyWhileTheHeldButtonMoves)
{
    ClientRig r;
    F9& w = r.lobby();
    w.move(150, 90);
    const QPoint home = w.pos();
    QPoint band(-1, 20);
    for (int x = 300; x < w.width() && band.x() < 0; x += 10)
        if (!w.childAt(QPoint(x, 20)))
            band.setX(x);
    ASSERT_GE(band.x(), 0);
    const auto send = [&w](QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(w.mapFromGlobal(global)), QPointF(global), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &e);
    };
    const QPoint start = w.mapToGlobal(band);
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseMove, start + QPoint(60, 40), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w.pos(), home);

    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 3; ++step)
        send(QEvent::MouseMove, start + QPoint(10, 6) * step, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + QPoint(30, 18), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(w.pos(), home + QPoint(30, 18));
    send(QEvent::MouseMove, start + QPoint(200, 100), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w.pos(), home + QPoint(30, 18));

    // A drag of a few pixels moves the window as far.
    const QPoint again = w.mapToGlobal(band);
    send(QEvent::MouseButtonPress, again, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, again + QPoint(2, 1), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, again + QPoint(3, 2), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, again + QPoint(3, 2), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(w.pos(), home + QPoint(33, 20));
}

TEST(F9Window, TheYesNoPanelAnswersByItsButtons)
{
    ClientRig r;
    F9& w = r.lobby();
    w.model().AskYesNo(QStringLiteral("Želite da se prijavite za Kup"), QStringLiteral("Sigurni ste?"));
    w.render();
    EXPECT_TRUE(w.yesNoPanel()->isVisible());
    mouse(w.noButton(), QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(w.noButton()->captionTop(), 80);
    // Released outside the button, the question is still answered.
    mouse(w.noButton(), QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(500, 500));
    EXPECT_FALSE(w.yesNoPanel()->isVisible());
    EXPECT_TRUE(w.chatPane(0)->toPlainText().contains(QStringLiteral("! Odustali ste od prijave...")));
}


// A member-service message that puts a question on the lobby's panel shows
// it as soon as it is handled, not at the lobby's next periodic redraw.
TEST(F9Window, AFriendshipProposalShowsOnThePanelAtOnce)
{
    ClientRig r;
    F9& w = r.lobby();
    ASSERT_FALSE(w.yesNoPanel()->isVisible());
    r.client->server.dispatcher().DispatchServerMessages(Chr(204) + QStringLiteral("D1Dule") + MsgEnd());
    // The club's messages are drawn on the next frame, long before the
    // lobby's own timer would draw it.
    r.drawn();
    EXPECT_TRUE(w.yesNoPanel()->isVisible());
    EXPECT_EQ(w.questionKey()->text(), QStringLiteral("Pristajete:"));
    EXPECT_EQ(w.questionText()->text(), QStringLiteral("Igrač Dule predlaže da budete prijatelji!"));
}
TEST(F9Window, FireworksRunOnTheFrameClockAndARightClickEndsThem)
{
    ClientRig r;
    F9& w = r.lobby();
    r.client->g.lobby.FireworksActive = true;
    w.model().RadiVatromet();
    EXPECT_TRUE(w.fireworksPicture()->isVisible());
    EXPECT_EQ(w.fireworksSurface().RGBsize(), 946420);
    // The show's clock moves only when the test moves it; frames wait for it.
    kvtest::spinEventsFor(30);
    EXPECT_EQ(w.model().fireworks.FireworksFrame, 1);
    click(w.fireworksPicture(), Qt::RightButton);
    EXPECT_EQ(w.model().fireworks.FireworksFrame, 880);
    EXPECT_TRUE(kvtest::waitUntil([&] {
        r.advance(14);
        return !w.fireworksPicture()->isVisible();
    }));
    EXPECT_EQ(w.model().fireworks.FireworksFrame, 901);
    EXPECT_FALSE(r.client->g.lobby.FireworksActive);
    EXPECT_FALSE(w.fireworksSurface().HasBitmap());
}

TEST(F9Window, TheChatInputHandsOverItsLineAndThePanesTakeTheirLines)
{
    ClientRig r;
    F9& w = r.lobby();
    // The client's chat input takes the line: to everyone, echoed in the
    // club's pane under the member's name.
    QLineEdit* input = w.chatInput();
    input->setText(QStringLiteral("Zdravo svima"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(input, &enter);
    EXPECT_TRUE(input->text().isEmpty());
    EXPECT_TRUE(w.chatPane(0)->toPlainText().endsWith(QStringLiteral("Zdravo svima")))
        << w.chatPane(0)->toPlainText().toStdString();

    r.client->lobbyChat.AddLobbyChatLine(QStringLiteral("javno"), 2, false, true, 10, 0);
    r.client->lobbyChat.AddLobbyChatLine(QStringLiteral("lično"), 2, false, true, 10, 1);
    EXPECT_TRUE(w.chatPane(0)->toPlainText().endsWith(QStringLiteral("\njavno")));
    EXPECT_EQ(w.chatPane(1)->toPlainText(), "lično");
}

// The start argument stands clear of the partner slot, and the lists'
// columns have their widths in twips at the screen's scale, nothing added.
TEST(F9Window, TheStartArgumentClearsThePartnerSlotAndTheListColumnsKeepTheirWidths)
{
    ClientRig r;
    F9& w = r.lobby();
    LobbyModel& lobby = r.client->F9();
    lobby.Igrac23.Caption = QStringLiteral("Čekate igrača:");
    lobby.ImeIgraca.Caption = QStringLiteral("Bora");
    lobby.ImeIgraca.Visible = true;
    w.model().Label2.Caption = QStringLiteral("!Ana");
    w.render();
    const QRect argument = w.startArgument()->geometry();
    EXPECT_TRUE(w.startArgument()->isVisible());
    EXPECT_EQ(w.startArgument()->text(), QStringLiteral("!Ana"));
    for (QLabel* slot : {w.awaitedSlot(), w.partnerName()}) {
        ASSERT_TRUE(slot->isVisible());
        EXPECT_FALSE(argument.intersects(slot->geometry())) << slot->text().toStdString();
    }
    EXPECT_FALSE(w.awaitedSlot()->geometry().intersects(w.partnerName()->geometry()));
    EXPECT_TRUE(w.mask().contains(argument.topLeft()) && w.mask().contains(argument.bottomRight()));

    const int players[] = {1560, 300, 140, 140, 220};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(w.playersGrid()->columnWidth(c), F9::px(players[c])) << c;
    const int tables[] = {1600, 700, 300};
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(w.tablesGrid()->columnWidth(c), F9::px(tables[c])) << c;
}

// Every control of the lobby's models and every menu holder item its menus
// show is drawn: changing any field of any of them changes what a member
// sees, and changing it back restores it.
TEST(F9Window, EveryControlOfItsModelsIsDrawn)
{
    ClientRig r;
    F9& w = r.lobby();
    // The question is up, so that what its panel holds can be seen.
    r.client->F9().Picture8.Visible = true;
    w.render();
    const QStringList failures = kvtest::CheckEveryControlDrawn(w.binding(), [&] { w.render(); });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    // The judging menu's items are on it too.
    EXPECT_NE(w.binding().shownBy(QStringLiteral("frmMenu.mnSUcitajPartiju")), nullptr);
}

// The members list tells its view only what a message changed, so that the
// view draws again only those rows: a mark on one member changes that row,
// an arrival inserts one row, a departure removes one, and a message that
// leaves the list as it was tells the view nothing and draws no row. Never a
// reset; and what the view shows is the list, row by row.
TEST(F9Window, TheMembersListTellsItsViewOnlyTheRowsAMessageChanged)
{
    ClientRig r;
    F9& w = r.lobby();
    const auto receive = [&](const QString& message) { r.receive(message); };
    r.membersOnLine(40);
    QTableView* view = w.playersGrid();
    QAbstractItemModel* model = view->model();
    ASSERT_EQ(model->rowCount(), 40);

    QStringList told;
    const auto range = [](const char* what, int first, int last) {
        return QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last);
    };
    QObject ctx;
    QObject::connect(model, &QAbstractItemModel::modelReset, &ctx, [&] { told << QStringLiteral("reset"); });
    QObject::connect(model, &QAbstractItemModel::layoutChanged, &ctx, [&] { told << QStringLiteral("layout"); });
    QObject::connect(model, &QAbstractItemModel::dataChanged, &ctx,
                     [&](const QModelIndex& a, const QModelIndex& b) { told << range("changed", a.row(), b.row()); });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &ctx,
                     [&](const QModelIndex&, int a, int b) { told << range("inserted", a, b); });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &ctx,
                     [&](const QModelIndex&, int a, int b) { told << range("removed", a, b); });
    // The parts of the list the view paints.
    kvtest::PaintedRegion painted(*view->viewport());

    struct Case {
        const char* message;
        const char* told;
        int onlyRowPainted;  // -1: no row painted; -2: not looked at
    };
    const Case cases[] = {
        {"A1Clan5", "changed 5-5", 5},            // the mark "p" on one member
        {"A2Clan5", "changed 5-5", 5},            // and off again
        {"K3-00Novi", "inserted 40-40", -2},      // an arrival, at the end
        {"F31Clan7", "removed 7-7", -2},          // a departure
        {"A1Nepoznat", "", -1},                   // a mark on nobody on line
        {"A03Pera: zdravo svima", "", -1},        // a chat line
    };
    const PlayersList& list = r.client->F9().Grid1;
    for (const Case& c : cases) {
        // What the case before left to paint (a removed row's layout) is
        // painted first.
        kvtest::settleEvents();
        told.clear();
        painted.region = QRegion();
        receive(QString::fromUtf8(c.message));
        EXPECT_EQ(told.join(QStringLiteral(", ")), QString::fromUtf8(c.told)) << c.message;
        if (c.onlyRowPainted == -1) {
            EXPECT_TRUE(painted.region.isEmpty()) << c.message;
        }
        if (c.onlyRowPainted >= 0) {
            // The row's cells and the grid line after them.
            const QRect row = view->visualRect(model->index(c.onlyRowPainted, 0))
                                  .united(view->visualRect(model->index(c.onlyRowPainted, 4)))
                                  .adjusted(0, 0, 1, 1);
            EXPECT_FALSE(painted.region.isEmpty()) << c.message;
            EXPECT_TRUE(row.contains(painted.region.boundingRect())) << c.message;
        }
        // The view shows the list.
        ASSERT_EQ(model->rowCount(), list.Rows()) << c.message;
        for (int row = 0; row < list.Rows(); ++row)
            for (int col = 0; col < 5; ++col)
                ASSERT_EQ(model->index(row, col).data().toString(), list.cell(row, col).Text)
                    << c.message << " row " << row << " column " << col;
    }
    EXPECT_EQ(list.cell(39, 0).Text, QStringLiteral("Novi"));
}

// What a member sees in the members list after a frame of several messages:
// arrivals at the end, departures, a member who goes and comes back in
// another state (to the end, in his new colour), marks and rating pictures,
// one who comes and goes within the frame, the last one going, and a burst
// longer than the list
// counts changes for. Each row shows what a view made afresh from the list
// shows, in every role; the list is never reset.
TEST(F9Window, TheMembersListShowsWhatAFrameOfMessagesLeft)
{
    ClientRig r;
    F9& w = r.lobby();
    r.membersOnLine(6);
    QAbstractItemModel* model = w.playersGrid()->model();
    int resets = 0;
    QObject ctx;
    QObject::connect(model, &QAbstractItemModel::modelReset, &ctx, [&] { ++resets; });

    QStringList gosti;
    QStringList seventy;
    for (int i = 0; i < 70; ++i) {
        gosti << QStringLiteral("K3-00Gost%1").arg(i);
        seventy << QStringLiteral("Gost%1").arg(i);
    }
    struct Case {
        const char* what;
        QStringList messages;  // one frame
        QStringList names;     // the list's names afterwards, in order
        QString row;           // a row looked at closely (empty: none)
        unsigned colour;       // its name's colour
        bool struck;
        QString mark;
        int rating;
    };
    const QList<Case> cases = {
        {"an arrival", {"K3-00Novi"}, {"Clan0", "Clan1", "Clan2", "Clan3", "Clan4", "Clan5", "Novi"},
         "Novi", 0x000000, false, "", 0},
        {"two departures", {"F31Clan2", "F31Clan4"}, {"Clan0", "Clan1", "Clan3", "Clan5", "Novi"}, "", 0, false, "", 0},
        {"a change of state: gone and back", {"F02Clan1", "K1-00Clan1"}, {"Clan0", "Clan3", "Clan5", "Novi", "Clan1"},
         "Clan1", 0x008000, true, "", 0},
        {"an arrival, a departure, a mark and a rating",
         {"K5-20Mika", "F31Clan0", "A1Clan5", "14Clan3"}, {"Clan3", "Clan5", "Novi", "Clan1", "Mika"},
         "Clan5", 0x000000, false, "p", 0},
        {"the rating", {}, {"Clan3", "Clan5", "Novi", "Clan1", "Mika"}, "Clan3", 0x000000, false, "", 4},
        {"the new state's colour and rating", {}, {"Clan3", "Clan5", "Novi", "Clan1", "Mika"}, "Mika", 0x800080, false,
         "", 2},
        {"one who comes and goes within the frame", {"K3-00Gost", "F31Gost"}, {"Clan3", "Clan5", "Novi", "Clan1", "Mika"},
         "", 0, false, "", 0},
        {"a mark off, a departure and the last one's", {"A2Clan5", "F31Novi", "F31Mika"}, {"Clan3", "Clan5", "Clan1"},
         "Clan5", 0x000000, false, "", 0},
        {"a burst beyond the count of changes", gosti, QStringList{"Clan3", "Clan5", "Clan1"} + seventy,
         "Gost69", 0x000000, false, "", 0},
    };
    const auto picture = [](const QModelIndex& i) { return i.data(Qt::DecorationRole).value<QPixmap>().cacheKey(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString burst;
        for (const QString& m : c.messages)
            burst += m + MsgEnd();
        if (!burst.isEmpty()) {
            r.client->server.dispatcher().DispatchServerMessages(burst);
            r.drawn();
        }
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->index(row, 0).data().toString();
        EXPECT_EQ(shown, c.names);
        // Every cell as a view made afresh from the list shows it.
        LobbyListModel fresh(r.client->F9().Grid1, 5);
        ASSERT_EQ(model->rowCount(), fresh.rowCount());
        for (int row = 0; row < fresh.rowCount(); ++row)
            for (int col = 0; col < 5; ++col)
                for (int role : {int(Qt::DisplayRole), int(Qt::ForegroundRole), int(Qt::BackgroundRole),
                                 int(Qt::FontRole), int(Qt::TextAlignmentRole), LobbyListModel::kKeyRole})
                    ASSERT_EQ(model->index(row, col).data(role), fresh.index(row, col).data(role))
                        << "row " << row << " column " << col << " role " << role;
        for (int row = 0; row < fresh.rowCount(); ++row)
            for (int col : {2, 3})
                ASSERT_EQ(picture(model->index(row, col)), picture(fresh.index(row, col))) << "row " << row;
        if (!c.row.isEmpty()) {
            const int at = int(shown.indexOf(c.row));
            ASSERT_GE(at, 0);
            EXPECT_EQ(model->index(at, 0).data(Qt::ForegroundRole).value<QColor>(), LobbyListModel::colour(c.colour));
            EXPECT_EQ(model->index(at, 0).data(Qt::FontRole).value<QFont>().strikeOut(), c.struck);
            EXPECT_EQ(model->index(at, 4).data().toString().trimmed(), c.mark);
            EXPECT_EQ(picture(model->index(at, 2)), LobbyListModel::picture(c.rating).cacheKey());
        }
    }
    EXPECT_EQ(resets, 0);
}

// A member who comes or goes outside the rows in view draws no row of the
// members list again (only its scroll bar); one who goes from the rows in
// view draws the rows from his down, none above. Whatever is drawn, the list
// on the screen is what the view draws afresh, also when the list scrolls as
// it shortens.
TEST(F9Window, TheMembersListDrawsOnlyTheRowsThatMoved)
{
    ClientRig r;
    F9& w = r.lobby();
    const auto receive = [&](const QString& message) { r.receive(message); };
    r.membersOnLine(40);
    QTableView* view = w.playersGrid();
    QWidget* port = view->viewport();
    const int rowHeight = view->rowHeight(0);
    const int rowsInView = port->height() / rowHeight;
    ASSERT_LT(rowsInView, 30);
    kvtest::PaintedRegion painted(*port);
    // What the screen shows of the list, and what the view draws afresh.
    const auto onScreen = [&] { return kvtest::shownOnScreen(*port); };
    const auto fresh = [&] { return kvtest::drawnAfresh(*port); };

    struct Case {
        const char* message;
        int scrollTo;        // -1: the list stays where it is; else the scroll bar's value before
        int firstRowDrawn;   // -1: no row drawn; -2: the whole list
    };
    const Case cases[] = {
        {"F31Clan30", -1, -1},   // goes from below the rows in view
        {"K3-00Novi1", -1, -1},  // comes, at the end
        {"F31Clan5", -1, 5},     // goes from the rows in view
        {"K3-00Novi2", 1000, -2}, // comes while the end is in view: drawn where it lands
        {"F31Novi2", 1000, -2},  // the last goes while the end is in view: the list scrolls
    };
    for (const Case& c : cases) {
        if (c.scrollTo >= 0) {
            view->verticalScrollBar()->setValue(c.scrollTo);
            kvtest::settleEvents();
        }
        painted.region = QRegion();
        receive(QString::fromUtf8(c.message));
        const QRect drawn = painted.region.boundingRect();
        if (c.firstRowDrawn == -1) {
            EXPECT_TRUE(painted.region.isEmpty()) << c.message;
        } else if (c.firstRowDrawn >= 0) {
            EXPECT_EQ(drawn.top(), view->rowViewportPosition(c.firstRowDrawn)) << c.message;
            EXPECT_EQ(drawn.bottom(), port->height() - 1) << c.message;
        } else {
            EXPECT_FALSE(painted.region.isEmpty()) << c.message;
        }
        EXPECT_EQ(onScreen(), fresh()) << c.message;
    }
}

// A row written while the list waits to lay out a member who came or went
// below it is drawn: a spectator's watching mark "k" that goes off ("AJ") as
// a player listed below him leaves (or a member arrives at the end) is not
// left on the screen, whether both come in one frame or the mark in the frame
// after the departure's, before the list was laid out. The list is looked at
// on the screen, with no new paint asked for.
TEST(F9Window, ARowWrittenAsAMemberBelowItComesOrGoesIsDrawn)
{
    ClientRig r;
    F9& w = r.lobby();
    r.membersOnLine(8);
    QTableView* view = w.playersGrid();
    QWidget* port = view->viewport();
    const auto onScreen = [&] { return kvtest::shownOnScreen(*port); };
    const auto fresh = [&] { return kvtest::drawnAfresh(*port); };
    const PlayersList& list = r.client->F9().Grid1;
    const auto mark = [&](const QString& name) { return list.cell(list.find(name), 4).Text; };
    // Game 100001's number in digit pairs.
    const QString game = QString(Chr(10)) + Chr(0) + Chr(1);

    struct Case {
        const char* what;
        QString spectator;
        QList<QStringList> frames;  // drawn one after another, laid out after the last
    };
    const QList<Case> cases = {
        {"a departure below, in one frame", QStringLiteral("Clan2"),
         {{QStringLiteral("AJ") + game + QStringLiteral("Clan2"), QStringLiteral("F31Clan4")}}},
        {"a departure below, the frame before", QStringLiteral("Clan1"),
         {{QStringLiteral("F31Clan5")}, {QStringLiteral("AJ") + game + QStringLiteral("Clan1")}}},
        {"an arrival at the end, in one frame", QStringLiteral("Clan0"),
         {{QStringLiteral("AJ") + game + QStringLiteral("Clan0"), QStringLiteral("K3-00Novi")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r.receive(QStringLiteral("AI") + game + c.spectator);
        ASSERT_EQ(mark(c.spectator), QStringLiteral("k"));
        ASSERT_EQ(onScreen(), fresh());
        for (const QStringList& frame : c.frames) {
            QString burst;
            for (const QString& m : frame)
                burst += m + MsgEnd();
            r.client->server.dispatcher().DispatchServerMessages(burst);
            r.client->lobby().render();
        }
        r.drawn();
        EXPECT_EQ(mark(c.spectator), QString());
        EXPECT_EQ(onScreen(), fresh()) << "the list on the screen is not the list";
    }
}

// A render that changes nothing draws nothing: no widget of the lobby is
// painted again (the hidden panels and pictures keep their places in the
// stack, the pictures their pixmaps).
TEST(F9Window, ARenderThatChangesNothingDrawsNothing)
{
    ClientRig r;
    F9& w = r.lobby();
    w.render();
    kvtest::settleEvents();  // the first paint of the window shown
    const QStringList painted = kvtest::widgetsPaintedBy(w, [&] {
        for (int i = 0; i < 3; ++i) {
            w.render();
            kvtest::spinEventsFor(30);
        }
    });
    EXPECT_EQ(painted.join(QStringLiteral(", ")).toStdString(), "");
}

// The chat lines of a burst of messages are written into the pane in one
// edit (one layout of the pane), in their order; a reader of the pane finds
// every line given before, drawn or not yet.
TEST(F9Window, ABurstOfChatLinesIsWrittenInOneEdit)
{
    ClientRig r;
    F9& w = r.lobby();
    r.drawn();
    QTextDocument* doc = w.chatPane(0)->document();
    int edits = 0;
    QObject ctx;
    QObject::connect(doc, &QTextDocument::contentsChange, &ctx, [&](int, int, int) { ++edits; });
    QString burst;
    for (int i = 0; i < 20; ++i)
        burst += QStringLiteral("A03Pera: red %1").arg(i) + MsgEnd();
    r.client->server.dispatcher().DispatchServerMessages(burst);
    r.drawn();
    EXPECT_EQ(edits, 1);
    const QString text = ChatPanePlainText(*w.chatPane(0));
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("Pera: red %1").arg(i))) << i;
    EXPECT_LT(text.indexOf(QStringLiteral("red 3")), text.indexOf(QStringLiteral("red 17")));

    // Read before its turn: the line is there.
    r.client->server.dispatcher().DispatchServerMessages(QStringLiteral("A03Mika: odmah") + MsgEnd());
    EXPECT_TRUE(ChatPanePlainText(*w.chatPane(0)).endsWith(QStringLiteral("Mika: odmah")));
}

TEST(F9Window, Screenshots)
{
    const QString out = qEnvironmentVariable("KV_LOBBY_SCREENSHOTS");
    if (out.isEmpty())
        GTEST_SKIP() << "set KV_LOBBY_SCREENSHOTS to a folder";
    ClientRig r;
    F9& w = r.lobby();
    w.move(0, 0);
    Client& c = *r.client;
    c.lobbyChat.AddLobbyChatLine(QStringLiteral("Dobrodošli u Kvirol!"), 2, false, true, 12, 0);
    c.lobbyChat.AddLobbyChatLine(QStringLiteral("Server za sve: Večeras turnir u 21h."), 0, false, false, 10, 0);
    c.lobbyChat.AddLobbyChatLine(QStringLiteral("Boško: Ko je za partiju?"), 3, false, false, 10, 0);
    c.lobbyChat.AddLobbyChatLine(QStringLiteral("Ćira->Ana: Može za pet minuta."), 5, false, false, 10, 1);
    w.render();
    kvtest::spinEventsFor(200);
    ASSERT_TRUE(shot(w).save(out + QStringLiteral("/lobby-empty.png")));

    // A chief judge's own entry: the judging label "S" on the menu bar.
    const auto receive = [&](const QString& message) {
        c.server.dispatcher().DispatchServerMessages(message + MsgEnd());
    };
    receive(QStringLiteral("x50Ana"));
    receive(QStringLiteral("E3-00Ana"));
    receive(QStringLiteral("E3-00Dule"));
    kvtest::spinEventsFor(100);
    ASSERT_TRUE(w.menuLabel(2)->isVisible());
    ASSERT_TRUE(shot(w).save(out + QStringLiteral("/lobby-judge.png")));

    // The club's flash, as it shows through its pause.
    struct FlashShot final : QObject {
        std::function<void()> save;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && static_cast<QWidget*>(o)->isVisible() && save) {
                auto s = std::move(save);
                save = nullptr;
                s();
            }
            return false;
        }
    } flashShot;
    flashShot.save = [&] { shot(w).save(out + QStringLiteral("/lobby-flash.png")); };
    w.flashPicture()->installEventFilter(&flashShot);
    receive(QStringLiteral("U"));
    w.flashPicture()->removeEventFilter(&flashShot);

    // A friendship proposal on the yes/no panel.
    receive(Chr(204) + QStringLiteral("D1Dule"));
    kvtest::spinEventsFor(100);
    ASSERT_TRUE(w.yesNoPanel()->isVisible());
    ASSERT_TRUE(shot(w).save(out + QStringLiteral("/lobby-yes-no.png")));
    click(w.noButton());

    w.model().ShowInstallationNoticePanel();
    w.render();
    kvtest::spinEventsFor(100);
    ASSERT_TRUE(shot(w).save(out + QStringLiteral("/lobby-new-version.png")));
    w.model().Picture1Visible = false;

    c.g.lobby.FireworksActive = true;
    w.model().RadiVatromet();
    w.model().fireworks.Picture7_MouseDown(1, 120, 180);
    w.model().fireworks.Picture7_MouseDown(1, 280, 260);
    for (int i = 0; i < 160; ++i) {
        r.advance(14);
        w.model().fireworks.Timer2_Timer();
    }
    w.render();
    kvtest::spinEventsFor(100);
    ASSERT_TRUE(shot(w).save(out + QStringLiteral("/lobby-fireworks.png")));
}

// A lobby first built as the panel beside a table (its paint buffer made
// while it waited for the server, as the client does), a question put on its
// yes/no panel there, then shown whole and the question answered: on the
// window's own pixels both chat panes show what they draw, under the closed
// panel and beside it, and look alike.
TEST(F9Window, BothChatPanesLookAlikeWhenTheLobbyWasFirstDockedBesideATable)
{
    ClientRig r;
    r.client->lobby().window()->prepareFirstPaint();
    kvtest::settleEvents();
    TableLobbySwitch& sw = r.client->lobbySwitch();
    sw.DockLobbyPanel();
    F9* w = r.client->lobby().existingWindow();
    ASSERT_TRUE(w->isVisible());
    ASSERT_TRUE(w->showsPanelSkin());
    r.drawn();
    r.receive(Chr(204) + QStringLiteral("D1Dule"));
    ASSERT_TRUE(w->yesNoPanel()->isVisible());

    r.client->g.session.IsAtTable = true;
    sw.Form1uF9Igrac();
    r.drawn();
    ASSERT_TRUE(w->isVisible());
    ASSERT_FALSE(w->showsPanelSkin());
    const QRect closed = w->yesNoPanel()->geometry();
    click(w->noButton());
    r.drawn();
    ASSERT_FALSE(w->yesNoPanel()->isVisible());

    // The pixels the window shows (its paint buffer), against what a pane
    // draws afresh.
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(w->winId()).toImage();
    const auto pixel = [&](int pane, QPoint at) {
        QWidget* viewport = w->chatPane(pane)->viewport();
        return std::make_pair(shown.pixelColor(viewport->mapTo(w, at)).name().toStdString(),
                              viewport->grab().toImage().pixelColor(at).name().toStdString());
    };
    for (int pane : {0, 1}) {
        QWidget* viewport = w->chatPane(pane)->viewport();
        const auto [onScreen, drawn] = pixel(pane, QPoint(viewport->width() - 12, viewport->height() - 12));
        EXPECT_EQ(onScreen, drawn) << "pane " << pane;
    }
    QWidget* lower = w->chatPane(1)->viewport();
    const auto [underPanel, drawn] = pixel(1, lower->mapFrom(w, closed.center()));
    EXPECT_EQ(underPanel, drawn);
    EXPECT_EQ(pixel(1, QPoint(12, 12)).first, pixel(0, QPoint(12, 12)).first);
}
