// The table window's buttons and menus under a member's pointer, on a real
// client's table window: the call buttons of every button set stand clear of
// every other control, a button the member may not press keeps its caption
// and looks disabled, a click on the menu bar opens its menu and never moves
// the window, the smiley button takes any mouse button, and a move over the
// background takes the picture buttons' hover faces back, and only the lobby
// standing beside the table as its panel follows the table's moves.
#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "app/client/TableLobbySwitch.h"
#include "engine/TableEngine.h"
#include "lobby/ui/F9.h"
#include "shell/ui/PictureButton.h"
#include "support/ClientFakes.h"
#include "support/TestSupport.h"
#include "table/TableLayout.h"
#include "table/ui/Form1.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace kv;

namespace {

struct ClientTable {
    ClientTable()
    {
        ClientOptions o;
        o.dataFolder = home.path();
        o.programFolder = kvtest::assetsDir();
        o.endProgram = [] {};
        o.socket = std::make_unique<kvtest::OfflineSocket>();
        o.tray = kvtest::recordingTray(nullptr);
        client = std::make_unique<Client>(std::move(o));
        w = qobject_cast<Form1*>(client->tableWindow());
    }
    TableEngine& t() { return client->tableEngine(); }
    // A seated player at a full table in the middle of a game: the tool
    // keys a player has beside the call buttons are out, the status line
    // and the game's length carry their longest texts.
    void seatAtAGame()
    {
        Globals& g = client->g;
        g.session.MySeat = 1;
        g.session.IsAtTable = true;
        const QString names[4] = {QString(), QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
        for (int s = 1; s <= 3; ++s) {
            g.table.PlayerNames[s] = names[s];
            t().Igrac1[s].Caption = names[s];
            t().Igrac1[s].Visible = true;
        }
        for (PictureState* p : {&t().Image1, &t().Image4, &t().Picture4, &t().Picture5}) {
            p->Visible = true;
            p->Enabled = true;
        }
        for (int i = 0; i <= 3; ++i) {
            t().PicF[std::size_t(i)].Visible = t().PicF[std::size_t(i)].Enabled = true;
            t().lblF[std::size_t(i)].Visible = t().lblF[std::size_t(i)].Enabled = true;
        }
        t().frmMenu.mnPrethodneRuke.Enabled = true;
        t().Status.Caption = QStringLiteral("Pritisnite 'OK' za povratak u Klub!");
        t().Status.Visible = true;
        t().Igra_se.Caption = QStringLiteral("Igra se za 450 bula. Refa: 3");
        t().Igra_se.Visible = true;
        t().Label4[2].Visible = false;  // the dots of connecting and waiting
        t().SeatToAct = 1;
        w->render();
    }
    kvtest::ScratchDir home;
    std::unique_ptr<Client> client;
    Form1* w = nullptr;
};

void send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint at(w->width() / 2, w->height() / 2);
    send(w, QEvent::MouseButtonPress, at, button, button);
    send(w, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}
void hover(QWidget* w) { send(w, QEvent::MouseMove, QPoint(w->width() / 2, w->height() / 2), Qt::NoButton, {}); }

QString describe(const QWidget* w)
{
    QString name = w->objectName();
    if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->text().isEmpty())
        name += QStringLiteral(" \"") + l->text() + QLatin1Char('"');
    const QRect r = w->geometry();
    return QStringLiteral("%1 %2 at %3,%4 %5x%6")
        .arg(QLatin1String(w->metaObject()->className()), name)
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// The pixels of a widget as the member sees them.
QImage look(QWidget* w) { return w->grab().toImage(); }

// How colourful a picture is: the mean HSV saturation of its pixels (0..255).
double meanSaturation(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += QColor(image.pixel(x, y)).hsvSaturation();
    return sum / std::max(1, image.width() * image.height());
}

}  // namespace

// Every button set the hand puts on the call buttons, from the single "OK"
// to the six calls of the declarer's choice: each call button shown, and
// every control of the row below the hand (the status line, the tool keys,
// the chat), stands clear of every other control shown.
TEST(TableWindowButtons, EveryButtonSetStandsClearOfTheOtherControls)
{
    ClientTable c;
    c.seatAtAGame();
    struct Set {
        int mode, level;
        bool flag;
        int buttons;
    };
    const Set sets[] = {{16, 0, false, 1}, {7, 0, false, 2},  {8, 0, false, 2}, {9, 0, false, 2},
                        {10, 0, false, 2}, {15, 0, false, 2}, {4, 3, true, 2},  {1, 0, false, 4},
                        {2, 0, false, 4},  {3, 0, false, 4},  {0, 2, false, 5}, {12, 2, false, 5},
                        {6, 7, false, 6}};
    for (const Set& set : sets) {
        c.t().ContractValue() = 0;
        c.t().ShowCallButtons(set.mode, set.level, set.flag);
        c.w->render();
        int shown = 0;
        for (int i = 0; i <= 5; ++i)
            shown += c.w->callButton(i)->isVisibleTo(c.w) ? 1 : 0;
        EXPECT_EQ(shown, set.buttons) << "mode " << set.mode;

        QList<QWidget*> visible;
        for (QWidget* child : c.w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(c.w) && !child->isWindow())
                visible << child;
        const int handBottom = c.w->px(layout::kHandCard1.Top + layout::kHandCard1.Height);
        for (QWidget* a : visible) {
            bool callButton = false;
            for (int i = 0; i <= 5; ++i)
                callButton = callButton || a == c.w->callButton(i);
            if (!callButton && a->y() < handBottom)
                continue;
            for (QWidget* b : visible)
                if (b != a && a->geometry().intersects(b->geometry()))
                    ADD_FAILURE() << "mode " << set.mode << ": " << describe(a).toStdString() << " covers "
                                  << describe(b).toStdString();
        }
    }
    if (const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR"); !dir.isEmpty()) {
        c.w->show();
        kvtest::spinEventsFor(200);
        c.w->grab().save(dir + QStringLiteral("/table-declare-six-buttons.png"));
    }
}

// Whose turn it is not, and a spectator: the buttons show the calls of the
// moment, drawn as disabled (a grey face, a dimmed caption); on the turn
// they are the skin's coloured buttons.
TEST(TableWindowButtons, ADisabledCallButtonKeepsItsCaptionAndLooksDisabled)
{
    ClientTable c;
    c.seatAtAGame();
    c.t().SeatToAct = 2;
    c.t().ShowCallButtons(0, 2, false);
    c.w->render();
    QWidget* dalje = c.w->callButton(0);
    ASSERT_TRUE(dalje->isVisibleTo(c.w));
    EXPECT_FALSE(dalje->isEnabled());
    EXPECT_EQ(dalje->property("text").toString(), "Dalje");
    const QImage disabled = look(dalje);

    c.t().SeatToAct = 1;
    c.t().ShowCallButtons(0, 2, false);
    c.w->render();
    ASSERT_TRUE(dalje->isEnabled());
    EXPECT_EQ(dalje->property("text").toString(), "Dalje");
    const QImage enabled = look(dalje);

    EXPECT_NE(disabled, enabled);
    EXPECT_GT(meanSaturation(enabled), 60.0);
    EXPECT_LT(meanSaturation(disabled), 10.0) << "a disabled button keeps the skin's colours";
}

// A click on each label of the menu bar opens its menu; the window stays
// where it was and no drag starts. Each label lies whole inside the
// window's outline, large enough for its text.
TEST(TableWindowButtons, AClickOnTheMenuBarOpensItsMenuAndLeavesTheWindow)
{
    ClientTable c;
    c.seatAtAGame();
    c.w->show();
    c.w->move(120, 90);
    const QPoint home = c.w->pos();
    const QRegion outline = c.w->mask();
    ASSERT_FALSE(outline.isEmpty());
    for (int i = 0; i < 3; ++i) {
        QLabel* label = c.w->menuBarLabel(i);
        EXPECT_TRUE((QRegion(label->geometry()) - outline).isEmpty())
            << label->text().toStdString() << " is cut by the outline";
        EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
        EXPECT_LE(label->sizeHint().height(), label->height()) << label->text().toStdString();

        click(label);
        QMenu* menu = c.w->menuBarMenu(i);
        ASSERT_NE(menu, nullptr) << i;
        EXPECT_TRUE(menu->isVisible()) << i;
        EXPECT_FALSE(c.w->dragStarted()) << i;
        EXPECT_EQ(c.w->pos(), home) << i;
        menu->hide();
        // Pressed and moved, the label does not drag the window either.
        const QPoint at(label->width() / 2, label->height() / 2);
        send(label, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        send(label, QEvent::MouseMove, at + QPoint(40, 20), Qt::NoButton, Qt::LeftButton);
        send(label, QEvent::MouseButtonRelease, at + QPoint(40, 20), Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(c.w->pos(), home) << i;
    }
}

// The smiley button opens and closes its palette with any mouse button; the
// sound button only with the left one.
TEST(TableWindowButtons, TheSmileyButtonTakesAnyMouseButton)
{
    ClientTable c;
    c.seatAtAGame();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        click(c.w->smileyButton(), button);
        EXPECT_TRUE(c.w->smileyPalette()->isVisibleTo(c.w)) << button;
        click(c.w->smileyButton(), button);
        EXPECT_FALSE(c.w->smileyPalette()->isVisibleTo(c.w)) << button;
    }
    click(c.w->soundButton(), Qt::RightButton);
    EXPECT_FALSE(c.w->soundPalette()->isVisibleTo(c.w));
    click(c.w->soundButton(), Qt::LeftButton);
    EXPECT_TRUE(c.w->soundPalette()->isVisibleTo(c.w));
}

// The pointer over the take-back button, a side key, the smiley or the sound
// button shows its hover face; the next move over the background takes it
// back to the normal face.
TEST(TableWindowButtons, AMoveOverTheBackgroundTakesTheHoverFacesBack)
{
    ClientTable c;
    c.seatAtAGame();
    struct Button {
        const char* name;
        QWidget* pointedAt;  // where the pointer goes
        QWidget* face;       // what shows the face
    };
    const Button buttons[] = {{"Image1", c.w->takeBackButton(), c.w->takeBackButton()},
                              {"ImgF(0)", c.w->sideButton(0), c.w->sideButton(0)},
                              {"ImgF(1)", c.w->sideButton(1), c.w->sideButton(1)},
                              {"Image6", c.w->smileyButton(), c.w->smileyBox()},
                              {"Image8", c.w->soundButton(), c.w->soundBox()}};
    const QPoint felt(300, 300);  // the background, between the seats
    ASSERT_EQ(c.w->childAt(felt), nullptr);
    for (const Button& b : buttons) {
        ASSERT_TRUE(b.pointedAt->isEnabled()) << b.name;
        const QImage normal = look(b.face);
        hover(b.pointedAt);
        EXPECT_NE(look(b.face), normal) << b.name << " shows no hover face";
        send(c.w, QEvent::MouseMove, felt, Qt::NoButton, {});
        EXPECT_EQ(look(b.face), normal) << b.name << " keeps its hover face";
    }
}

// A drag of the table by its top band takes the lobby panel along at its
// offset; the full lobby (the table about to give way to it, or shown
// beside it before it docks) stays where it stands.
TEST(TableWindowButtons, OnlyTheLobbyPanelFollowsTheTable)
{
    ClientTable c;
    c.seatAtAGame();
    c.client->lobby().show();
    F9* lobby = c.client->lobby().window();
    lobby->move(300, 200);
    c.w->show();
    c.w->move(40, 30);
    kvtest::spinEventsFor(20);
    const auto drag = [&c](QPoint by) {
        const QPoint at(450, 20);  // the top band, right of the title
        ASSERT_EQ(c.w->childAt(at), nullptr);
        const QPoint start = c.w->mapToGlobal(at);
        send(c.w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 3; ++step) {
            const QPoint global = start + by * step / 3;
            QMouseEvent e(QEvent::MouseMove, QPointF(c.w->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(c.w, &e);
        }
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(c.w->mapFromGlobal(start + by)), QPointF(start + by),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(c.w, &up);
        kvtest::spinEventsFor(20);
    };
    drag(QPoint(30, 15));
    ASSERT_EQ(c.w->pos(), QPoint(70, 45));
    EXPECT_EQ(lobby->pos(), QPoint(300, 200)) << "the full lobby went with the table";

    c.client->lobbySwitch().DockLobbyPanel();
    kvtest::spinEventsFor(20);
    // The panel's offset in twips, 15 to a pixel at the desktop's scale.
    const QPoint offset(qRound(TableLobbySwitch::kPanelOffset * c.client->g.window.DpiScale / 15.0), 0);
    drag(QPoint(-20, 10));
    EXPECT_EQ(lobby->pos(), c.w->pos() + offset);
}
