// Every item of the table's pop-up menus ("Preferans", the seat menus,
// "Opcije", "Pomoć"), chosen by its name at a real client's table, reaches
// its own handler: one row per item with the table's state it needs and what
// its handler leaves behind, and no item of the menus without its row.
#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "engine/TableEngine.h"
#include "lobby/ui/AboutBox.h"
#include "platform/UrlOpener.h"
#include "platform/WebFetcher.h"
#include "shell/ui/ServerMessagesWindow.h"
#include "support/ClientFakes.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestSupport.h"
#include "table/TableSession.h"
#include "table/TableStart.h"
#include "table/ui/Form1.h"
#include "table/ui/QuestionPanel.h"
#include "table/ui/TablePopupMenus.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <set>

using kv::Chr;

namespace {

// Drives a whole client to its table and checks, item by item, that triggering a pop-up menu
// action runs that item's handler. Each row of the case table sets the state its item needs on a
// fresh MenuRig, so one handler's effects never reach the next row. Outside effects are caught by
// recorders handed to the client: opened addresses, photo fetches, message boxes, socket requests
// and program ends. The rows' names are gathered into a set and compared at the end with the
// object names of the actions in the five pop-up menus, so a menu item without a row fails.
struct RecordingUrls final : kv::UrlOpener {
    explicit RecordingUrls(QStringList& opened) : opened_(opened) {}
    // Records the address and reports success, so help items are checked by the list of addresses
    // alone.
    bool openUrl(const QString& address) override
    {
        opened_ << address;
        return true;
    }
    QStringList& opened_;
};

// Photos are asked for and never arrive.
struct RecordingFetcher final : kv::WebFetcher {
    explicit RecordingFetcher(QStringList& fetched) : fetched_(fetched) {}
    // Returns no fetch object and drops the Done callback unused; rows only look at which URLs
    // were asked for.
    std::unique_ptr<kv::WebFetch> fetch(const QString& url, qint64, Done) override
    {
        fetched_ << url;
        return nullptr;
    }
    QStringList& fetched_;
};

// Returns the first visible top-level widget of type W, or null; a window of that type that exists
// but is hidden does not count.
template <typename W>
W* shownWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(w); found && found->isVisible())
            return found;
    return nullptr;
}

// Ana's client in seat 1 of game 42, with Boris and Ceca, connected to a
// server that answers nothing, the first hand in its card play.
struct MenuRig {
    // Builds the client from recording options, then sets the table state by hand: the user in
    // seat 1 of game 000042, connected and at the table.
    MenuRig()
    {
        kv::ClientOptions o;
        o.dataFolder = home.path();
        o.programFolder = kvtest::assetsDir();
        // Counts requests to end the program; the loop expects none after any item.
        o.endProgram = [this] { ++ends; };
        auto s = std::make_unique<kvtest::OfflineSocket>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
        socket = s.get();
        o.socket = std::move(s);
        o.tray = kvtest::recordingTray(nullptr);
        o.urlOpener = std::make_unique<RecordingUrls>(urls);
        o.webFetcher = std::make_unique<RecordingFetcher>(photos);
        o.messageBoxes = std::make_unique<kvtest::MessageBoxRecorder>(&boxes);
        client = std::make_unique<kv::Client>(std::move(o));
        client->server.connection().setManualTimers(true);
        // qobject_cast gives null if the table window is not a Form1; every row dereferences this
        // pointer.
        table = qobject_cast<kv::Form1*>(client->tableWindow());
        kv::Globals& g = client->g;
        g.session.UserName = QStringLiteral("Ana");
        g.session.MySeat = 1;
        g.session.IsAtTable = true;
        g.session.IsConnected = true;
        g.session.CurrentGameId = QStringLiteral("000042");
        g.table.FriendsGame = QStringLiteral("0");
        // Index 0 stays empty so seat numbers 1 to 3 index the list directly.
        g.table.PlayerNames = {QString(), QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")};
        kv::TableEngine& e = engine();
        // The engine's seat captions are copied from the names so both agree.
        for (int seat = 1; seat <= 3; ++seat)
            e.Igrac1[seat].Caption = g.table.PlayerNames[seat];
        e.SeatRotation = QStringLiteral("312");
        e.Phase = 16;
    }
    kv::TableEngine& engine() const { return client->tableEngine(); }
    kv::FrmMenuModel& menu() const { return client->menus.frmMenu; }
    // Looks the action up by its item name in the table's TablePopupMenus child; array items carry
    // their index in the name, such as 'mnKarte1(1)'.
    QAction* item(const QString& name) const { return table->findChild<kv::TablePopupMenus*>()->action(name); }
    QString chat() const { return table->chatPane()->toPlainText(); }
    // True when the offline socket recorded this exact request; rows expect table messages here
    // with a leading '}', such as '}a1'.
    bool sent(const QString& request) const { return socket->requests().contains(request); }

    kvtest::ScratchDir home;
    kvtest::OfflineSocket* socket = nullptr;
    QStringList urls, photos, boxes;
    int ends = 0;
    std::unique_ptr<kv::Client> client;
    kv::Form1* table = nullptr;
};

// The names of every item of the table's pop-up menus.
std::set<QString> MenuItemNames(const kv::Form1& table)
{
    // The set keeps a name once even if it appears in more than one menu.
    std::set<QString> names;
    const auto* menus = table.findChild<kv::TablePopupMenus*>();
    for (kv::TablePopup which : {kv::TablePopup::Meni, kv::TablePopup::PrefOn, kv::TablePopup::PrefJa,
                                 kv::TablePopup::dm1, kv::TablePopup::Meni10})
        for (const QAction* a : menus->menu(which)->findChildren<QAction*>())
            if (!a->objectName().isEmpty())
                names.insert(a->objectName());
    return names;
}

// One row: the item's action name, a prepare step run on a fresh rig before rendering, and a check
// that must be false before the trigger and true after it.
struct ItemCase {
    const char* item;
    std::function<void(MenuRig&)> prepare;  // the table's state the item needs
    std::function<bool(MenuRig&)> ran;      // what its handler leaves behind
};

}  // namespace

TEST(TableMenuItems, EachItemChosenByItsNameRunsItsHandler)
{
    // Returns a prepare step that sets Enabled and Visible on one FrmMenuModel item through a
    // pointer to member, so render shows its action enabled.
    const auto enable = [](kv::MenuItemState kv::FrmMenuModel::*item) {
        return [item](MenuRig& r) {
            (r.menu().*item).Enabled = true;
            (r.menu().*item).Visible = true;
        };
    };
    const auto nothing = [](MenuRig&) {};
    const auto chatHas = [](const char* line) {
        return [line](MenuRig& r) { return r.chat().contains(QString::fromUtf8(line)); };
    };
    // True only when exactly one photo was asked for and its URL contains '/' followed by the
    // given name, such as '/boris'.
    const auto fetchedPhotoOf = [](const char* name) {
        return [name](MenuRig& r) {
            return r.photos.size() == 1 && r.photos[0].contains(QLatin1Char('/') + QLatin1String(name));
        };
    };
    // The opener must have seen exactly one address, the lobby's site address plus the path; an
    // empty path means the site itself.
    const auto helpPage = [](const char* path) {
        return [path](MenuRig& r) { return r.urls == QStringList{r.client->lobby().WebSiteAddress() + QLatin1String(path)}; };
    };
    const auto finishedGames = [](int index) {
        // Starts from another filter so the check fails before the trigger: index 2 starts at 0,
        // index 0 at 1.
        return ItemCase{nullptr,
                        [index](MenuRig& r) { r.client->g.session.FinishedGamesFilter = (index + 1) % 3; },
                        [index](MenuRig& r) {
                            return r.client->g.session.FinishedGamesFilter == index
                                   && r.client->tableStart().menu.mnRezZavPart1[index].Checked;
                        }};
    };
    const auto cardSet = [](int index) {
        // Picks the other card set first through the handler itself; the check then wants offset
        // 33 for index 1 and 0 for index 0.
        return ItemCase{nullptr, [index](MenuRig& r) { r.client->tableSession().mnKarte1_Click(1 - index); },
                        [index](MenuRig& r) { return r.client->g.settings.CardSetOffset == 33 * index; }};
    };
    const auto sortOrder = [](int index) {
        // Starts from the other order, so the item must set CardSortOrder to its index and check
        // its own entry.
        return ItemCase{nullptr, [index](MenuRig& r) { r.client->g.settings.CardSortOrder = 1 - index; },
                        [index](MenuRig& r) {
                            return r.client->g.settings.CardSortOrder == index && r.menu().mnSortKart1[index].Checked;
                        }};
    };
    // The helpers build rows with a null name; named fills it in, so one helper serves each index
    // of an array item.
    const auto named = [](const char* item, ItemCase c) {
        c.item = item;
        return c;
    };
    using M = kv::FrmMenuModel;
    // Rows follow the menus in order; each row's item is also the object name of its action.
    const ItemCase cases[] = {
        // " Preferans"
        {"mnPreuzmiPad",
         [](MenuRig& r) {
             // This item gets a caption as well as Enabled, and its check reads the question the
             // handler writes to the chat.
             r.menu().mnPreuzmiPad.Caption = QStringLiteral("Preuzmi pad");
             r.menu().mnPreuzmiPad.Enabled = true;
         },
         chatHas("Želite da preuzmete pad na sebe?")},
        {"mnPredajRuku", enable(&M::mnPredajRuku),
         [](MenuRig& r) { return r.chat().contains(QStringLiteral("Server: predali ste ruku...")) && r.sent("}l"); }},
        {"mnVratiPotez", enable(&M::mnVratiPotez), chatHas("Zatražili ste od igrača vraćanje poteza...")},
        {"mnIstorija", enable(&M::mnIstorija),
         [](MenuRig& r) { return r.engine().Frame2.Visible && r.menu().mnIstorija.Checked; }},
        {"Meni1",
         [](MenuRig& r) {
             r.menu().Meni1.Enabled = true;
             r.engine().Odneto.cell(0, 0).Text = QStringLiteral("1.");
         },
         [](MenuRig& r) { return r.engine().Odneto.Visible && r.menu().Meni1.Checked; }},
        {"mnPrethodneRuke",
         [](MenuRig& r) {
             r.menu().mnPrethodneRuke.Enabled = true;
             r.engine().ReviewFileName = QStringLiteral("Part000042-Ana       -Boris     -Ceca      -100-1");
         },
         [](MenuRig& r) { return r.engine().Frame3.Visible && r.menu().mnPrethodneRuke.Checked; }},
        {"mnBrisanjePartije", enable(&M::mnBrisanjePartije),
         [](MenuRig& r) {
             return r.chat().contains(QStringLiteral("Predložili ste igračima BRISANJE partije!")) && r.sent("}a1");
         }},
        {"mnZavPart", enable(&M::mnZavPart),
         [](MenuRig& r) {
             return r.chat().contains(QStringLiteral("Predložili ste igračima završetak partije!"))
                    && r.client->g.table.EndGameProposed;
         }},
        {"Meni3", enable(&M::Meni3),
         [](MenuRig& r) {
             // Renders first so the question panel reflects the model before its visibility and
             // text are read.
             r.table->render();
             return r.table->questionPanel()->isVisible()
                    && r.table->questionPanel()->question()->text() == QStringLiteral("Prekid partije: ");
         }},
        // The seat menus of the other players and of the own seat.
        {"mnSlikaIgraca2", enable(&M::mnSlikaIgraca2), fetchedPhotoOf("boris")},
        {"mnSlikaIgraca3", enable(&M::mnSlikaIgraca3), fetchedPhotoOf("ceca")},
        {"OdzivIgraca", [](MenuRig& r) { r.client->g.lobby.SelectedPlayer = QStringLiteral("Boris"); },
         [](MenuRig& r) { return r.sent(Chr(3) + QStringLiteral("1Boris")); }},
        {"mnVrPauze", [](MenuRig& r) { r.client->g.lobby.SelectedPlayer = QStringLiteral("Boris"); },
         chatHas("Ukupno vreme pauziranja igrača Boris je: ")},
        {"mnDozPauza",
         [](MenuRig& r) {
             r.client->tableStart().menu.mnDozPauza.Enabled = true;
             // With the user in seat 1 and clicked seat 2 the request is '}L12': the user's seat,
             // then the clicked seat.
             r.client->g.table.ClickedSeat = 2;
             r.client->g.lobby.SelectedPlayer = QStringLiteral("Boris");
         },
         [](MenuRig& r) {
             return r.chat().contains(QStringLiteral("Dozvolili ste pauziranje igraču Boris")) && r.sent("}L12");
         }},
        {"mnMojaSlika", [](MenuRig& r) { r.client->tableStart().menu.mnMojaSlika.Enabled = true; },
         fetchedPhotoOf("ana")},
        {"mnMojOdziv", nothing, [](MenuRig& r) { return r.sent(Chr(3) + QStringLiteral("0")); }},
        {"mnVrPauzeJa", nothing, chatHas("Vaše ukupno vreme pauziranja je ")},
        // " Opcije "
        {"mnZabKibic", nothing,
         [](MenuRig& r) {
             // Forbidding kibitzers also sends character 1 followed by '4'.
             return r.chat().contains(QStringLiteral("Zabranili ste kibicovanje partija!"))
                    && r.sent(Chr(1) + QStringLiteral("4"));
         }},
        {"mnZabSmajli", nothing, chatHas("Zabranili ste prijem i slanje smajlija!")},
        {"mnPorServer", [](MenuRig& r) { r.client->tableStart().menu.mnPorServer.Visible = true; },
         [](MenuRig& r) {
             // The item must both check itself and show a server messages window.
             return r.client->tableStart().menu.mnPorServer.Checked
                    && shownWindow<kv::ServerMessagesWindow>() != nullptr;
         }},
        named("mnRezZavPart1(0)", finishedGames(0)),
        named("mnRezZavPart1(1)", finishedGames(1)),
        named("mnRezZavPart1(2)", finishedGames(2)),
        {"IgraciPartije", enable(&M::IgraciPartije), [](MenuRig& r) { return r.menu().IgraciPartije.Checked; }},
        {"mnRasKarte",
         [](MenuRig& r) {
             // The hand lies close together.
             for (int i : {1, 10, 12})
                 r.engine().P[i].Left = 0;
             // Unchecked first, so the item turns spreading on and Pref's RasiriK must read '1'
             // afterwards.
             r.client->tableSession().mnRasKarte.Checked = false;
         },
         [](MenuRig& r) {
             return r.client->tableSession().mnRasKarte.Checked
                    && r.client->settings().ReadIniValue(QStringLiteral("Pref"), QStringLiteral("RasiriK")) == "1";
         }},
        named("mnKarte1(0)", cardSet(0)),
        named("mnKarte1(1)", cardSet(1)),
        named("mnSortKart1(0)", sortOrder(0)),
        named("mnSortKart1(1)", sortOrder(1)),
        {"Zvuk1", [](MenuRig& r) { r.menu().Zvuk1.Checked = true; },
         [](MenuRig& r) { return r.client->g.settings.SoundSetting == QStringLiteral("3") && !r.menu().Zvuk1.Checked; }},
        // " Pomoć "
        {"Meni151", nothing, helpPage("")},
        {"mnUputstvo", nothing, helpPage("/pref/StartPartije.htm")},
        {"mnKomandeCat", nothing, helpPage("/pref/KomandeChat.htm")},
        {"mnKomandeIgra", nothing, helpPage("/pref/KomandeIgra.htm")},
        {"mnNovo", nothing, helpPage("/pref/NoveVerzije.htm")},
        {"Meni154", nothing, helpPage("/pref/UplataKredita.htm")},
        {"Opr", nothing, [](MenuRig&) { return shownWindow<kv::AboutBox>() != nullptr; }},
    };

    // Names of all rows, compared at the end with the menus' item names.
    std::set<QString> covered;
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.item);
        const QString name = QLatin1String(c.item);
        covered.insert(name);
        // A fresh client per row, so no handler's effects leak into the next row.
        MenuRig r;
        c.prepare(r);
        // Render copies the prepared model state into the actions before the action is looked up
        // and checked as enabled.
        r.table->render();
        QAction* action = r.item(name);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        // A check that already holds here would pass without the handler, so it must fail before
        // the trigger.
        ASSERT_FALSE(c.ran(r)) << "before the item was chosen";
        action->trigger();
        // On failure the chat text is printed to show what the handler wrote instead.
        EXPECT_TRUE(c.ran(r)) << r.chat().toStdString();
        EXPECT_EQ(r.ends, 0);
    }
    // A fresh rig gives the menus' full item list untouched by any row.
    MenuRig r;
    EXPECT_EQ(covered, MenuItemNames(*r.table)) << "an item of the menus has no row here";
}
