// What the table window's models hold reaches the member's screen: real
// clients at tables of the practice club, pressed as a member presses them.
// The side keys act only while the model lets them, "Podsetnik" shows each
// seat's final call clear of the hand, the report lines stand beside the
// table, a refe shows its marks in the score sheet, the smiley and sound
// buttons follow the kind of game and "Zabrani smajlije", the start argument
// stands whole in the top band, a spectator has no side keys and no smileys,
// and a click on a member in the docked lobby starts a private line in the
// table's input.
#include "TableE2E.h"
#include "app/client/ClientLobby.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyListModel.h"
#include "lobby/ui/LobbyListPopups.h"
#include "table/GameEnd.h"
#include "table/TableStart.h"
#include "table/ui/PicClip.h"

#include <QAbstractItemModel>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QRegularExpression>
#include <QTableWidget>

namespace {

using namespace kvtest::e2e;
using kv::practice::GameTerms;

int rowOf(QTableView* view, const QVariant& key)
{
    const QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data(kv::LobbyListModel::kKeyRole) == key)
            return r;
    return -1;
}

// Where a widget stands in its table window.
QRect placeIn(const kv::Form1* w, const QWidget* child)
{
    return QRect(child->mapTo(w, QPoint(0, 0)), child->size());
}

// The places of what a member must see of the hand: the hand's and the
// trick's cards, the call buttons and labels, the names and the score sheet.
QList<QRect> handPlaces(const kv::Form1* w)
{
    QList<QRect> out;
    for (int i = 1; i <= 12; ++i)
        if (w->handCard(i)->isVisible())
            out << placeIn(w, w->handCard(i));
    for (int i = 0; i <= 5; ++i)
        if (w->callButton(i)->isVisible())
            out << placeIn(w, w->callButton(i));
    for (int s = 1; s <= 3; ++s) {
        out << placeIn(w, w->nameLabel(s)) << placeIn(w, w->scoreGrid(s));
    }
    return out;
}

// Whether a picture shows the same as another, pixel for pixel.
bool samePicture(const QPixmap& a, const QPixmap& b)
{
    return !a.isNull() && a.toImage().convertToFormat(QImage::Format_ARGB32)
                              == b.toImage().convertToFormat(QImage::Format_ARGB32);
}

class TableWindowE2E : public TableE2EBase {
public:
    // Registers the three, with the smiley setting each keeps, and seats
    // them at a game of `terms`; true once the first hand is dealt. With a
    // `startArgument` the first is started with it as his name, as the
    // README's run command starts a client, and registers that name.
    bool seatThree(const GameTerms& terms, const QString& smileySetting = QStringLiteral("0"),
                   const QString& startArgument = QString())
    {
        const QStringList names{startArgument.isEmpty() ? QStringLiteral("Ana") : startArgument,
                                QStringLiteral("Bora"), QStringLiteral("Ceca")};
        for (int s = 1; s <= 3; ++s) {
            if (s == 1 && !startArgument.isEmpty())
                startWithArgument(players[s], startArgument, 9100 + s);
            else
                join(players[s], names[s - 1], 9100 + s);
            if (HasFatalFailure())
                return false;
            players[s].client->settings().WriteIniValue(QStringLiteral("Pref"), QStringLiteral("Smiley"),
                                                        smileySetting);
        }
        game = server->seatTable(names, terms.bule, terms.refe, terms);
        return game > 0 && kvtest::waitUntil([&] { return firstHandDealt(); }, 15000);
    }

    // A client started with `argument`, which confirms the start window at
    // once; the member registers that name in the login dialog it opens.
    void startWithArgument(Member& m, const QString& argument, std::uint64_t seed)
    {
        m.name = argument;
        makeClient(m, clientOptions(m, seed), seed);
        m.client->showStartWindow(argument);
        ASSERT_TRUE(kvtest::waitUntil([&] { return m.table() != nullptr; })) << trace();
        m.table()->pauseFactor = 0.02;
        registerInLoginDialog(m);
    }

    // The member opens the " Opcije " menu of his table and chooses `item`.
    static bool chooseOption(Member& m, const QString& item)
    {
        kv::Form1* w = m.table();
        click(w->menuBarLabel(2));
        if (!kvtest::waitUntil([&] { return w->menuBarMenu(2) && w->menuBarMenu(2)->isVisible(); }, 3000))
            return false;
        const bool chosen = kvtest::choose(w->menuBarMenu(2), item);
        w->menuBarMenu(2)->hide();
        return chosen;
    }
    // Whether the " Opcije " menu offers `item` (shown and enabled).
    static bool optionOffered(Member& m, const QString& item)
    {
        kv::Form1* w = m.table();
        click(w->menuBarLabel(2));
        if (!kvtest::waitUntil([&] { return w->menuBarMenu(2) && w->menuBarMenu(2)->isVisible(); }, 3000))
            return false;
        bool offered = false;
        for (QAction* a : w->menuBarMenu(2)->actions())
            offered = offered || (a->text() == item && a->isVisible() && a->isEnabled());
        w->menuBarMenu(2)->hide();
        return offered;
    }

    // A click on the smiley button: whether its palette opened (it is closed again).
    static bool smileyPaletteOpens(Member& m)
    {
        kv::Form1* w = m.table();
        click(w->smileyButton());
        const bool open = w->smileyPalette()->isVisible();
        if (open)
            click(w->smileyButton());
        return open;
    }

    int game = 0;
};

TEST_F(TableWindowE2E, SideKeysActOnlyWhenTheTableLetsThemAndPodsetnikShowsTheFinalCalls)
{
    ASSERT_TRUE(seatThree(GameTerms{})) << trace();
    Member& ana = players[1];
    kv::Form1* w = ana.table();

    // The turn light: lit at the member to act, unlit at the others.
    const QPixmap lit(kvtest::assetsDir() + QStringLiteral("/slike/ledz0.png"));
    const QPixmap unlit(kvtest::assetsDir() + QStringLiteral("/slike/ledz1.png"));
    ASSERT_FALSE(samePicture(lit, unlit));
    const int toAct = ana.engine().SeatToAct;
    ASSERT_GE(toAct, 1);
    for (int s = 1; s <= 3; ++s) {
        const QLabel* light = players[s].table()->turnLight();
        EXPECT_TRUE(light->isVisible()) << s;
        EXPECT_TRUE(samePicture(light->pixmap(), s == toAct ? lit : unlit)) << s;
    }

    // In the bidding there is nothing to remind of: F4 is greyed, not bold,
    // and a press opens nothing; F5 opens nothing before a trick is taken.
    EXPECT_TRUE(w->sideButton(0)->isVisible());
    EXPECT_TRUE(w->sideButton(1)->isVisible());
    EXPECT_FALSE(w->sideButton(0)->isEnabled());
    EXPECT_FALSE(w->sideButton(0)->caption()->font().bold());
    click(w->sideButton(0));
    click(w->sideButton(1));
    EXPECT_FALSE(w->reminderPanel()->isVisible());
    EXPECT_FALSE(w->tricksPanel()->isVisible());
    EXPECT_FALSE(ana.engine().Frame2.Visible);

    // Once a contract is announced F4 acts: "Podsetnik" opens with every
    // seat's name and final call, clear of the hand, the calls and the sheet.
    std::mt19937 rng(5);
    ASSERT_TRUE(playUntil(*this, players, rng, [&] {
        return w->sideButton(0)->isEnabled() && ana.engine().Phase >= 5 && ana.engine().Phase < 18;
    })) << trace();
    EXPECT_TRUE(w->sideButton(0)->caption()->font().bold());
    click(w->sideButton(0));
    ASSERT_TRUE(w->reminderPanel()->isVisible());
    for (int s = 1; s <= 3; ++s) {
        const QLabel* call = w->finalCallLabel(s);
        EXPECT_TRUE(call->isVisible()) << s;
        EXPECT_FALSE(call->text().isEmpty()) << s;
        EXPECT_EQ(call->text(), ana.engine().LicDo1[s].Caption) << s;
    }
    const QRect reminder = placeIn(w, w->reminderPanel());
    for (const QRect& r : handPlaces(w))
        EXPECT_FALSE(reminder.intersects(r)) << r.x() << "," << r.y();

    // The report lines beside the table: who leads and what is played,
    // where nothing of the hand stands.
    const QString declarer = ana.g().table.PlayerNames[ana.engine().DeclarerSeat()];
    EXPECT_EQ(w->reportLine(0)->text(), QStringLiteral("Vodi: ") + declarer);
    EXPECT_TRUE(w->reportLine(1)->text().startsWith(QStringLiteral("Igra se: ")));
    for (int i = 0; i <= 1; ++i) {
        ASSERT_TRUE(w->reportLine(i)->isVisible()) << i;
        for (const QRect& r : handPlaces(w))
            EXPECT_FALSE(placeIn(w, w->reportLine(i)).intersects(r)) << i << " at " << r.x() << "," << r.y();
    }
    screenshot(w, QStringLiteral("table-podsetnik-and-report"));

    // F4 again closes it; the next hand disables the key again.
    click(w->sideButton(0));
    EXPECT_FALSE(w->reminderPanel()->isVisible());
    ASSERT_TRUE(playUntil(*this, players, rng, [&] { return ana.engine().Phase < 5 && ana.engine().Phase >= 2; }))
        << trace();
    EXPECT_FALSE(w->sideButton(0)->isEnabled());
    click(w->sideButton(0));
    EXPECT_FALSE(w->reminderPanel()->isVisible());
}

TEST_F(TableWindowE2E, ARefeShowsItsMarksInEverySeatsBuleColumn)
{
    ASSERT_TRUE(seatThree(GameTerms{})) << trace();
    // Every seat passes: a refe, marked "a" in the three bule columns.
    ASSERT_TRUE(kvtest::waitUntil([&] {
        for (int s = 1; s <= 3; ++s) {
            kv::Form1* w = players[s].table();
            for (int i = 0; i <= 5; ++i) {
                QWidget* b = w->callButton(i);
                if (b->isVisible() && b->isEnabled() && b->property("text").toString() == QLatin1String("Dalje")) {
                    players[s].press(b);
                    return false;
                }
            }
        }
        return players[1].g().table.RefeMarks.left(3) == QLatin1String("111");
    }, 20000)) << trace();
    kv::PicClip refes;
    ASSERT_TRUE(refes.load(kvtest::assetsDir() + QStringLiteral("/slike/refe.png"), 10, 1));
    for (int viewer = 1; viewer <= 3; ++viewer) {
        kv::Form1* w = players[viewer].table();
        const kv::TableEngine& e = players[viewer].engine();
        int marks = 0;
        for (int s = 1; s <= 3; ++s) {
            QTableWidget* grid = w->scoreGrid(s);
            ASSERT_TRUE(grid->isVisible());
            for (int row = 1; row < 32; ++row)
                for (int col = 0; col < 3; ++col) {
                    if (e.Grid1[s].cell(row, col).Picture < 0)
                        continue;
                    // The cell shows the mark's picture, and no text.
                    QTableWidgetItem* item = grid->item(row, col);
                    ASSERT_NE(item, nullptr);
                    EXPECT_TRUE(item->text().isEmpty());
                    const QImage shown = grid->viewport()->grab(grid->visualItemRect(item)).toImage();
                    const QColor back = shown.pixelColor(1, 1);
                    int ink = 0;
                    for (int y = 0; y < shown.height(); ++y)
                        for (int x = 0; x < shown.width(); ++x)
                            ink += shown.pixelColor(x, y).lightness() < back.lightness() - 80;
                    EXPECT_GT(ink, 10) << viewer << " seat " << s << " row " << row;
                    EXPECT_EQ(e.Grid1[s].cell(row, col).Picture, 0);
                    ++marks;
                }
        }
        EXPECT_EQ(marks, 3) << viewer;
        // The header shows each account below zero as the game began.
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(w->scoreGrid(s)->item(0, 1)->text(), QStringLiteral("-100-"));
    }
    screenshot(players[1].table(), QStringLiteral("table-refe-marks"));

    // A hand played after it: its accounts are written beside the marks.
    std::mt19937 rng(3);
    ASSERT_TRUE(playUntil(*this, players, rng, [&] {
        return players[1].g().table.HandNumber >= 2 && offersHandEnd(players[1]);
    })) << trace();
    screenshot(players[1].table(), QStringLiteral("table-refe-marks-and-accounts"));
}

TEST_F(TableWindowE2E, InALeagueGameTheForbiddenSmileysLeaveTheButtonsUnusableUntilAllowed)
{
    GameTerms league;
    league.competition = QStringLiteral("2");
    ASSERT_TRUE(seatThree(league, QStringLiteral("1"))) << trace();
    Member& bora = players[2];
    kv::Form1* w = bora.table();
    const kv::SkinPictures& skin = w->skin();

    // The league's lamp is lit, the others not.
    for (int i = 0; i <= 3; ++i)
        EXPECT_TRUE(w->gameKindLamp(i)->isVisible()) << i;
    const auto lampLit = [w](int i) {
        const QLabel* picture = w->gameKindLamp(i)->findChild<QLabel*>();
        return picture ? picture->pixmap().toImage() : QImage();
    };
    EXPECT_NE(lampLit(1), lampLit(0));
    EXPECT_EQ(lampLit(0), lampLit(2));
    // Each lamp carries its caption whole, and the four stand side by side,
    // each as wide as its picture and caption, inside the table's shape.
    const QString captions[4] = {QStringLiteral(" Kup "), QStringLiteral(" Liga "), QStringLiteral(" Prijatelji "),
                                 QStringLiteral(" Igra u kredit ")};
    int lastRight = -1;
    for (int i = 0; i <= 3; ++i) {
        SCOPED_TRACE(i);
        QWidget* lamp = w->gameKindLamp(i);
        QLabel* caption = nullptr;
        for (QLabel* l : lamp->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                caption = l;
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), captions[i]);
        EXPECT_GE(caption->width(), caption->fontMetrics().horizontalAdvance(captions[i]));
        EXPECT_TRUE(lamp->rect().contains(caption->geometry()));
        EXPECT_GT(lamp->x(), lastRight);
        lastRight = lamp->geometry().right();
        EXPECT_TRUE(w->mask().isEmpty() || (QRegion(lamp->geometry()) - w->mask()).isEmpty());
    }

    // The setting forbids smileys: both boxes show the disabled face and
    // take no click.
    ASSERT_FALSE(skin.Slika(kv::kPickerFaceDisabled).isNull());
    EXPECT_FALSE(w->smileyBox()->isEnabled());
    EXPECT_FALSE(w->soundBox()->isEnabled());
    EXPECT_FALSE(smileyPaletteOpens(bora));
    click(w->soundButton());
    EXPECT_FALSE(w->soundPalette()->isVisible());
    const QPixmap disabledFace = w->smileyBox()->grab();

    // "Zabrani smajlije" allows them again: the buttons act, the setting and
    // the chat say so.
    ASSERT_TRUE(chooseOption(bora, QStringLiteral("Zabrani smajlije")));
    EXPECT_TRUE(w->chatPane()->toPlainText().contains(QStringLiteral("Dozvolili ste prijem i slanje smajlija!")));
    EXPECT_EQ(bora.client->settings().ReadIniValue(QStringLiteral("Pref"), QStringLiteral("Smiley")), "0");
    EXPECT_TRUE(w->smileyBox()->isEnabled());
    EXPECT_FALSE(samePicture(w->smileyBox()->grab(), disabledFace));
    EXPECT_TRUE(smileyPaletteOpens(bora));

    // And forbids them once more.
    ASSERT_TRUE(chooseOption(bora, QStringLiteral("Zabrani smajlije")));
    EXPECT_TRUE(w->chatPane()->toPlainText().contains(QStringLiteral("Zabranili ste prijem i slanje smajlija!")));
    EXPECT_EQ(bora.client->settings().ReadIniValue(QStringLiteral("Pref"), QStringLiteral("Smiley")), "1");
    EXPECT_FALSE(w->smileyBox()->isEnabled());
    EXPECT_FALSE(smileyPaletteOpens(bora));
    EXPECT_TRUE(samePicture(w->smileyBox()->grab(), disabledFace));
    screenshot(w, QStringLiteral("table-smileys-forbidden"));

    // Nothing of that reached the server; forbidding spectators twice does.
    const qsizetype before = server->received().size();
    ASSERT_TRUE(chooseOption(bora, QStringLiteral("Zabrani kibicere")));
    ASSERT_TRUE(chooseOption(bora, QStringLiteral("Zabrani kibicere")));
    EXPECT_TRUE(kvtest::waitUntil([&] {
        return server->received().mid(before).filter(QRegularExpression(QStringLiteral("^<1>[45]$"))).size() == 2;
    })) << trace();
    EXPECT_EQ(server->received().mid(before).filter(QRegularExpression(QStringLiteral("^<1>[45]$"))),
              (QStringList{QStringLiteral("<1>4"), QStringLiteral("<1>5")}));
    EXPECT_TRUE(w->chatPane()->toPlainText().contains(QStringLiteral("Zabranili ste kibicovanje partija!")));
    EXPECT_TRUE(w->chatPane()->toPlainText().contains(QStringLiteral("Dozvolili ste kibicovanje partija!")));
}

TEST_F(TableWindowE2E, AGameWithoutLeagueCupOrCreditAlwaysAllowsSmileys)
{
    ASSERT_TRUE(seatThree(GameTerms{}, QStringLiteral("1"))) << trace();
    Member& ceca = players[3];
    kv::Form1* w = ceca.table();
    EXPECT_TRUE(w->smileyBox()->isEnabled());
    EXPECT_TRUE(smileyPaletteOpens(ceca));
    EXPECT_FALSE(optionOffered(ceca, QStringLiteral("Zabrani smajlije")));
    // No lamp is lit.
    for (int i = 1; i <= 3; ++i) {
        const QLabel* a = w->gameKindLamp(0)->findChild<QLabel*>();
        const QLabel* b = w->gameKindLamp(i)->findChild<QLabel*>();
        EXPECT_EQ(a->pixmap().toImage(), b->pixmap().toImage()) << i;
    }
}

// The start argument, which the lobby shows as its caption, comes to the
// table with the member: whole, in the top band, inside the table's shape
// and clear of the menu words, of every game-kind lamp and of "_" and "X".
TEST_F(TableWindowE2E, TheStartArgumentStandsWholeInTheTopBandClearOfTheMenuLampsAndTitleButtons)
{
    GameTerms cup;
    cup.competition = QStringLiteral("1");
    ASSERT_TRUE(seatThree(cup, QStringLiteral("0"), QStringLiteral("Novak7"))) << trace();
    kv::Form1* w = players[1].table();
    const QLabel* name = w->lobbyCaption();
    ASSERT_TRUE(kvtest::waitUntil([&] { return name->isVisible() && name->text() == QLatin1String("Novak7"); }))
        << name->text().toStdString();
    const QRect place = placeIn(w, name);
    EXPECT_GE(place.width(), name->fontMetrics().horizontalAdvance(name->text()));
    EXPECT_GE(place.height(), name->fontMetrics().height());
    ASSERT_FALSE(w->mask().isEmpty());
    EXPECT_TRUE((QRegion(place) - w->mask()).isEmpty()) << "outside the table's shape";
    EXPECT_LT(place.bottom(), kv::GameEnd::kTopBand / 15) << "below the top band";
    for (int i = 0; i <= 3; ++i) {
        ASSERT_TRUE(w->gameKindLamp(i)->isVisible()) << i;
        EXPECT_FALSE(place.intersects(placeIn(w, w->gameKindLamp(i)))) << "over lamp " << i;
    }
    for (int i = 0; i <= 2; ++i)
        EXPECT_FALSE(place.intersects(placeIn(w, w->menuBarLabel(i)))) << "over menu word " << i;
    EXPECT_FALSE(place.intersects(placeIn(w, w->minimiseButton())));
    EXPECT_FALSE(place.intersects(placeIn(w, w->closeButton())));
    screenshot(w, QStringLiteral("table-start-argument"));
}

// The table's task-bar entry shows the program's icon, as the lobby's does.
TEST_F(TableWindowE2E, TheTablesTaskBarEntryShowsTheProgramsIcon)
{
    ASSERT_TRUE(seatThree(GameTerms{})) << trace();
    const kv::Form1* table = players[1].table();
    const QWidget* lobby = players[1].client->lobby().existingWindow();
    ASSERT_TRUE(lobby);
    ASSERT_FALSE(lobby->windowIcon().isNull());
    ASSERT_FALSE(table->windowIcon().isNull());
    EXPECT_TRUE(samePicture(table->windowIcon().pixmap(32, 32), lobby->windowIcon().pixmap(32, 32)));
}

TEST_F(TableWindowE2E, ASpectatorHasNoSideKeysAndNoSmileys)
{
    ASSERT_TRUE(seatThree(GameTerms{})) << trace();
    Member dule;
    ASSERT_NO_FATAL_FAILURE(join(dule, QStringLiteral("Dule"), 9104));
    // Dule watches Bora from his tables list.
    ASSERT_NO_FATAL_FAILURE(watchFromTablesList(dule, game, 2, QStringLiteral("Bora")));
    ASSERT_TRUE(kvtest::waitUntil([&] { return dule.table() && dule.table()->isVisible(); })) << trace();

    kv::Form1* w = dule.table();
    ASSERT_TRUE(kvtest::waitUntil([&] { return !w->sideButton(0)->isVisible(); })) << trace();
    EXPECT_FALSE(w->sideButton(1)->isVisible());
    EXPECT_FALSE(w->smileyBox()->isEnabled());
    EXPECT_FALSE(w->soundBox()->isEnabled());
    EXPECT_FALSE(smileyPaletteOpens(dule));
    click(w->soundButton());
    EXPECT_FALSE(w->soundPalette()->isVisible());
    screenshot(w, QStringLiteral("table-spectator-keys"));
}

TEST_F(TableWindowE2E, AClickOnAMemberInTheDockedLobbyStartsAPrivateLineInTheTableInput)
{
    ASSERT_TRUE(seatThree(GameTerms{})) << trace();
    Member& ana = players[1];
    kv::F9* lobby = lobbyOf(ana);
    ASSERT_TRUE(lobby && lobby->isVisible());
    QTableView* list = lobby->playersGrid();
    ASSERT_TRUE(kvtest::waitUntil([&] { return rowOf(list, QStringLiteral("Ceca")) >= 0; })) << trace();
    const int row = rowOf(list, QStringLiteral("Ceca"));
    list->scrollTo(list->model()->index(row, 0));
    kvtest::clickAt(list->viewport(), list->visualRect(list->model()->index(row, 0)).center());
    QLineEdit* input = ana.table()->chatInput();
    EXPECT_EQ(input->text(), QStringLiteral("!Ceca!"));
    EXPECT_TRUE(input->isEnabled());
    // The line goes on from there as the member types it.
    kvtest::type(input, QStringLiteral("zdravo"));
    EXPECT_EQ(input->text(), QStringLiteral("!Ceca!zdravo"));
    EXPECT_EQ(ana.engine().Text1.Text, QStringLiteral("!Ceca!zdravo"));
}

}  // namespace
