// The table's pop-up menus, photo windows and server-messages window with
// three real clients at a table of the practice club: a member right-clicks
// the seat name labels and the menu bar of his table window and chooses
// items, and the server receives what each item sends.
#include "TableE2E.h"
#include "lobby/ui/AboutBox.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyListModel.h"
#include "lobby/ui/LobbyListPopups.h"
#include "shell/ui/ServerMessagesWindow.h"
#include "table/TableStart.h"
#include "table/ui/PhotoWindow.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

using namespace kvtest::e2e;
using kv::Chr;

class TableMenusE2E : public TableE2EBase {
public:
    void SetUp() override
    {
        TableE2EBase::SetUp();
        // Bora and Ceca sent no photo to the club.
        photos.setMissing({QStringLiteral("bora"), QStringLiteral("ceca")});
    }

    int seatThree()
    {
        const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
        for (int s = 1; s <= 3; ++s) {
            join(players[s], names[s - 1], 7000 + s);
            if (HasFatalFailure())
                return 0;
        }
        const int game = server->seatTable(names, 100, 0);
        EXPECT_TRUE(kvtest::waitUntil([&] { return firstHandDealt(); }, 15000)) << trace();
        return game;
    }

    // The member right-clicks the name label of `seat` and chooses `item`
    // from the seat menu that opens.
    static bool chooseFromSeatMenu(Member& m, int seat, const QString& item)
    {
        kv::Form1* w = m.table();
        click(w->nameLabel(seat), Qt::RightButton);
        if (!kvtest::waitUntil([&] { return w->seatMenu() && w->seatMenu()->isVisible(); }, 3000))
            return false;
        return kvtest::choose(w->seatMenu(), item);
    }

    // The member opens the menu-bar menu `index` (0 " Preferans", 1 " Pomoć ",
    // 2 " Opcije ") and chooses `item`, in a submenu when `submenu` is named.
    static bool chooseFromMenuBar(Member& m, int index, const QString& item, const QString& submenu = {})
    {
        kv::Form1* w = m.table();
        click(w->menuBarLabel(index));
        if (!kvtest::waitUntil([&] { return w->menuBarMenu(index) && w->menuBarMenu(index)->isVisible(); }, 3000))
            return false;
        QMenu* menu = w->menuBarMenu(index);
        if (!submenu.isEmpty()) {
            for (QAction* a : menu->actions())
                if (a->text() == submenu && a->menu()) {
                    menu->hide();
                    menu = a->menu();
                    menu->popup(QPoint(10, 10));
                    kvtest::waitUntil([&] { return menu->isVisible(); });
                }
        }
        return kvtest::choose(menu, item);
    }

    int count(const QString& readable) const { return int(server->received().count(readable)); }

    static QStringList actionsOf(QMenu* menu)
    {
        QStringList shown;
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator())
                shown << a->text();
        return shown;
    }

    template <typename W>
    static W* shownWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<W*>(w); found && found->isVisible())
                return found;
        return nullptr;
    }
};

// With KV_SCREENSHOT_DIR set, the table window with the windows standing
// over it (each at its place on the screen) goes to a PNG; the other
// members' windows on the same screen are left out.
void screenshotWithWindows(QWidget* table, const QList<QWidget*>& windows, const QString& name)
{
    const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    kvtest::spinEventsFor(300);
    QRect area = table->frameGeometry();
    for (QWidget* w : windows)
        area |= w->frameGeometry();
    QImage picture(area.size(), QImage::Format_ARGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    for (QWidget* w : QList<QWidget*>{table} + windows)
        painter.drawPixmap(w->pos() - area.topLeft(), w->grab());
    painter.end();
    picture.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void screenshotMenu(QMenu* menu, const QString& name)
{
    const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (dir.isEmpty() || !menu)
        return;
    kvtest::spinEventsFor(200);
    menu->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace

TEST_F(TableMenusE2E, SeatMenusSendTheirRequestsAndTableMessages)
{
    const int game = seatThree();
    ASSERT_GT(game, 0);
    Member& bora = players[2];
    kv::Form1* w = bora.table();

    // Another player's seat: the pause permission goes to the table as
    // "L" + own seat + clicked seat, in both directions of the toggle.
    ASSERT_TRUE(chooseFromSeatMenu(bora, 3, QStringLiteral("Dozvola pauziranja")));
    EXPECT_TRUE(kvtest::waitUntil([&] { return bora.g().table.PausePermitted[3]; }));
    EXPECT_TRUE(w->chatPane()->toPlainText().contains(QStringLiteral("Dozvolili ste pauziranje igraču Ceca")));
    ASSERT_TRUE(chooseFromSeatMenu(bora, 3, QStringLiteral("Dozvola pauziranja")));
    const auto relayed = [&](const QString& text) {
        int n = 0;
        for (const auto& e : server->relayLog(game))
            n += e.seat == 2 && e.text == text;
        return n;
    };
    EXPECT_TRUE(kvtest::waitUntil([&] { return relayed(QStringLiteral("L23")) == 2; })) << trace();
    EXPECT_FALSE(bora.g().table.PausePermitted[3]);

    // The response-time query for Ana: the club answers it, which ends the
    // query, so the next one goes out too.
    ASSERT_TRUE(chooseFromSeatMenu(bora, 1, QStringLiteral("Odziv")));
    EXPECT_TRUE(kvtest::waitUntil([&] {
        return w->chatPane()->toPlainText().contains(QStringLiteral("Vreme odziva igrača Ana je 1.5 sekundi"));
    })) << trace();
    ASSERT_TRUE(chooseFromSeatMenu(bora, 1, QStringLiteral("Odziv")));
    EXPECT_TRUE(kvtest::waitUntil([&] { return count(QStringLiteral("<3>1Ana")) == 2; })) << trace();
    // The own seat's menu has its own query, measured by the client.
    ASSERT_TRUE(chooseFromSeatMenu(bora, 2, QStringLiteral("Odziv")));
    EXPECT_TRUE(kvtest::waitUntil([&] { return count(QStringLiteral("<3>0")) == 1; })) << trace();
    EXPECT_TRUE(kvtest::waitUntil([&] {
        const QString chat = w->chatPane()->toPlainText();
        const qsizetype at = chat.lastIndexOf(QStringLiteral("Vaše vreme odziva je "));
        // Seconds since the query, not since midnight.
        return at >= 0 && chat.mid(at + 21).section(QLatin1Char(' '), 0, 0).toDouble() < 10.0;
    })) << w->chatPane()->toPlainText().toStdString();

    // The seat menus by the clicked seat: the photo item of that seat only.
    click(w->nameLabel(1), Qt::RightButton);
    ASSERT_TRUE(kvtest::waitUntil([&] { return w->seatMenu() && w->seatMenu()->isVisible(); }));
    const QStringList other = actionsOf(w->seatMenu());
    screenshotMenu(w->seatMenu(), QStringLiteral("table-seat-menu"));
    w->seatMenu()->hide();
    EXPECT_EQ(other.size(), 4) << other.join('|').toStdString();
    EXPECT_EQ(other.mid(1), QStringList({"Odziv", "Vreme pauziranja", "Dozvola pauziranja"}));
    // The photo item waits for a photo, which a member without photos never
    // gets: it stays disabled.
    if (bora.g().session.MyStatus != 3) {
        for (QAction* a : w->seatMenu()->actions())
            if (a->isVisible() && a->text().trimmed() == QStringLiteral("Veća slika")) {
                EXPECT_FALSE(a->isEnabled());
            }
    }

    // The table menu: once a hand has ended (the three pass), the proposal
    // to end the game goes to the table as Chr(17) + own seat; the take-back
    // item shows only when offered.
    ASSERT_TRUE(passToTheHandsEnd()) << trace();
    ASSERT_TRUE(chooseFromMenuBar(bora, 0, QStringLiteral("Predloži ZAVRŠETAK partije")));
    EXPECT_TRUE(kvtest::waitUntil([&] { return relayed(QString(Chr(17)) + QStringLiteral("2")) == 1; })) << trace();
    // The proposal's notice is written bold, as the table's notices are.
    bool found = false;
    for (QTextBlock b = w->chatPane()->document()->begin(); b.isValid(); b = b.next()) {
        if (!b.text().contains(QStringLiteral("Predložili ste igračima završetak partije! Sačekajte odgovor...")))
            continue;
        found = true;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (!it.fragment().text().trimmed().isEmpty()) {
                EXPECT_EQ(it.fragment().charFormat().fontWeight(), QFont::Bold) << it.fragment().text().toStdString();
            }
    }
    EXPECT_TRUE(found) << w->chatPane()->toPlainText().toStdString();
    click(w->menuBarLabel(0));
    ASSERT_TRUE(kvtest::waitUntil([&] { return w->menuBarMenu(0) && w->menuBarMenu(0)->isVisible(); }));
    const QStringList table = actionsOf(w->menuBarMenu(0));
    screenshotMenu(w->menuBarMenu(0), QStringLiteral("table-preferans-menu"));
    w->menuBarMenu(0)->hide();
    EXPECT_EQ(table.contains(QStringLiteral("Vrati potez")), bora.g().session.MyStatus == 3);
}

TEST_F(TableMenusE2E, PhotoWindowsStandAboveTheirSeatsAndAMissingPhotoDisablesItsItem)
{
    ASSERT_GT(seatThree(), 0);
    Member& bora = players[2];
    if (bora.g().session.MyStatus != 3)
        GTEST_SKIP() << "the practice club gives its members no photo status";
    kv::Form1* w = bora.table();
    // Every client of this process fetches its photos: Bora's photo of Ana
    // has arrived when her item is enabled; Ceca's photo is missing, so her
    // item stays disabled.
    const kv::FrmMenuModel& m = bora.client->menus.frmMenu;
    ASSERT_TRUE(kvtest::waitUntil([&] { return m.mnSlikaIgraca2.Enabled; }, 10000)) << trace();
    EXPECT_FALSE(m.mnSlikaIgraca3.Enabled);
    // On a busy machine the window may take its place a moment after the
    // item is enabled.
    kv::PhotoWindow* ana = nullptr;
    kvtest::waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<kv::PhotoWindow*>(top); p && p->window() == 1 && p->isVisible()
                                                              && p->parentWidget() == w && p->size() == QSize(60, 80)
                                                              && p->x() == w->x() + w->nameLabel(1)->x())
                ana = p;
        return ana != nullptr;
    });
    ASSERT_NE(ana, nullptr);
    EXPECT_EQ(ana->y(), 0);  // window 1 at the top of the screen, above Ana's label

    // "Veća slika" loads the large photo and the item offers the small one;
    // the window stands above the left edge of Ana's label.
    ASSERT_TRUE(chooseFromSeatMenu(bora, 1, QStringLiteral("Veća slika")));
    kv::PhotoWindow* large = nullptr;
    EXPECT_TRUE(kvtest::waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<kv::PhotoWindow*>(top); p && p->window() == 1 && p->isVisible()
                                                              && p->parentWidget() == w && p->size() == QSize(120, 160))
                large = p;
        return large != nullptr;
    }, 10000));
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->pos(), QPoint(w->x() + w->nameLabel(1)->x(), 0));
    screenshotWithWindows(w, {large}, QStringLiteral("table-photo-windows"));
    EXPECT_EQ(m.mnSlikaIgraca2.Caption, QStringLiteral("Manja slika"));
}

TEST_F(TableMenusE2E, ServerMessagesWindowStandsAboveTheTableAndTheHelpMenuOpensTheAboutBox)
{
    ASSERT_GT(seatThree(), 0);
    Member& bora = players[2];
    kv::Form1* w = bora.table();
    w->move(w->x(), 20);
    ASSERT_TRUE(kvtest::waitUntil([&] { return w->y() == 20; }));

    ASSERT_TRUE(chooseFromMenuBar(bora, 2, QStringLiteral("Odvoj poruke Servera")));
    kv::ServerMessagesWindow* form3 = nullptr;
    ASSERT_TRUE(kvtest::waitUntil([&] { return (form3 = shownWindow<kv::ServerMessagesWindow>()) != nullptr; }));
    // No room above the table: it moves down by the window's height; the
    // window stands 60 px above it and 267 px right of its left edge.
    kvtest::waitUntil([&] { return w->y() == form3->height() && form3->pos() == QPoint(w->x() + 267, w->y() - 60); });
    EXPECT_EQ(w->y(), form3->height());
    EXPECT_EQ(form3->pos(), QPoint(w->x() + 267, w->y() - 60));
    EXPECT_EQ(bora.client->settings().ReadIniValue(QStringLiteral("Pref"), QStringLiteral("Poruke")), "1");

    // Bora's own photo is missing: the hint, a server line, goes only to the
    // server-messages window, and "Moja slika" is disabled.
    ASSERT_TRUE(chooseFromSeatMenu(bora, 2, QStringLiteral("Moja slika")));
    const QString hint = QStringLiteral("Server: Pogledajte na ") + photos.siteAddress()
                         + QStringLiteral(" kako da pošaljete Vašu sliku!");
    EXPECT_TRUE(kvtest::waitUntil([&] { return form3->Text1()->toPlainText().endsWith(QStringLiteral("\n") + hint); }))
        << form3->Text1()->toPlainText().toStdString();
    EXPECT_FALSE(w->chatPane()->toPlainText().contains(QStringLiteral("Pogledajte na")));
    EXPECT_FALSE(bora.client->tableStart().menu.mnMojaSlika.Enabled);
    screenshotWithWindows(w, {form3}, QStringLiteral("table-server-messages"));

    // A click on the window's text hands the focus back to the table chat input.
    w->chatPane()->setFocus();
    ASSERT_NE(w->focusWidget(), w->chatInput());
    click(form3->Text1()->viewport());
    EXPECT_EQ(w->focusWidget(), w->chatInput());

    // The help menu's about box.
    click(w->menuBarLabel(1));
    ASSERT_TRUE(kvtest::waitUntil([&] { return w->menuBarMenu(1) && w->menuBarMenu(1)->isVisible(); }));
    screenshotMenu(w->menuBarMenu(1), QStringLiteral("table-help-menu"));
    ASSERT_TRUE(kvtest::choose(w->menuBarMenu(1), QStringLiteral("O programu...")));
    EXPECT_TRUE(kvtest::waitUntil([&] { return shownWindow<kv::AboutBox>() != nullptr; }));

    // The option again: the window goes and the setting follows.
    ASSERT_TRUE(chooseFromMenuBar(bora, 2, QStringLiteral("Odvoj poruke Servera")));
    EXPECT_TRUE(kvtest::waitUntil([&] { return shownWindow<kv::ServerMessagesWindow>() == nullptr; }));
    EXPECT_EQ(bora.client->settings().ReadIniValue(QStringLiteral("Pref"), QStringLiteral("Poruke")), "0");
}

// A spectator's " Preferans" menu: he can leave the game but propose nothing
// to its players; the options menu shows the lobby docked beside his table
// as shown.
TEST_F(TableMenusE2E, ASpectatorsTableMenuOffersNoProposals)
{
    const int game = seatThree();
    ASSERT_GT(game, 0);
    Member dule;
    ASSERT_NO_FATAL_FAILURE(join(dule, QStringLiteral("Dule"), 7004));
    // Dule watches Bora from his tables list's menu.
    kv::F9* lobby = lobbyOf(dule);
    ASSERT_NE(lobby, nullptr);
    ASSERT_NO_FATAL_FAILURE(watchFromTablesList(dule, game, 2, QStringLiteral("Bora")));
    kv::Form1* w = nullptr;
    ASSERT_TRUE(kvtest::waitUntil([&] { return (w = dule.table()) && w->isVisible() && dule.g().session.IsSpectating; }))
        << trace();
    // The menu opens once every seat shows its player: the spectator gets
    // the table's summary with the next deal.
    std::mt19937 rng(35);
    ASSERT_TRUE(playUntil(*this, players, rng, [&] {
        for (int s = 1; s <= 3; ++s)
            if (dule.g().table.PlayerNames[s].isEmpty())
                return false;
        return true;
    }, 120000)) << trace();

    click(w->menuBarLabel(0));
    ASSERT_TRUE(kvtest::waitUntil([&] { return w->menuBarMenu(0) && w->menuBarMenu(0)->isVisible(); })) << trace();
    const QStringList shown = actionsOf(w->menuBarMenu(0));
    screenshotMenu(w->menuBarMenu(0), QStringLiteral("table-spectator-menu"));
    w->menuBarMenu(0)->hide();
    EXPECT_FALSE(shown.contains(QStringLiteral("Predloži BRISANJE partije"))) << shown.join('|').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Predloži ZAVRŠETAK partije"))) << shown.join('|').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Vrati potez"))) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Prekid kibicovanja"))) << shown.join('|').toStdString();

    // The lobby stands docked beside the table, and the option says so.
    ASSERT_TRUE(lobby->isVisible());
    click(w->menuBarLabel(2));
    ASSERT_TRUE(kvtest::waitUntil([&] { return w->menuBarMenu(2) && w->menuBarMenu(2)->isVisible(); }));
    QAction* docked = nullptr;
    for (QAction* a : w->menuBarMenu(2)->actions())
        if (a->text() == QStringLiteral("Prikazi Online igrače i partije"))
            docked = a;
    ASSERT_NE(docked, nullptr);
    EXPECT_TRUE(docked->isVisible());
    EXPECT_TRUE(docked->isChecked());
    w->menuBarMenu(2)->hide();
}
