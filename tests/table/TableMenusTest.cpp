// The table's seat, options and help menu items that send, write or answer
// in the chat.
#include "RecordingStartPort.h"
#include "TableRig.h"

#include "shell/ResponseTimeQuery.h"
#include "table/TableMenus.h"
#include "table/TableStart.h"

#include <gtest/gtest.h>

using kv::Chr;
using kv::PhotoItem;
using kvtest::TableRig;

namespace {

// Calls TableMenus handlers directly on a table model without a client and checks their chat
// lines, outgoing messages and stored settings. MenusRig runs Form_Load, then builds a TableStart
// and a TableMenus over the same globals, engine, session and settings, acting itself as the ports
// of both. Table messages and requests are read from the recording sink, chat from the recording
// view, and photos, help pages and about boxes from the lists this rig fills through
// TableMenusPort. Both response-time queries read the rig's now, which tests move forward by hand.
struct MenusRig : TableRig, kvtest::RecordingStartPort, kv::TableMenusPort {
    explicit MenusRig(int mySeat = 1) : TableRig(mySeat)
    {
        // Form_Load runs before TableStart and TableMenus are built over the loaded engine and
        // session.
        load();
        start = std::make_unique<kv::TableStart>(g, *engine, *session, *settings, sink, random, *this);
        menus = std::make_unique<kv::TableMenus>(g, *engine, *start, *session, *settings, sink, own, other, *this);
        // Every photo and help address below starts with this site.
        menus->WebSite = QStringLiteral("http://klub.test");
        g.table.PlayerNames = {QString(), QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
        for (int i = 1; i <= 3; ++i)
            engine->Igrac1[i].Caption = g.table.PlayerNames[i];
    }
    QString pref(const QString& key) const { return settings->ReadIniValue(QStringLiteral("Pref"), key); }

    // TableMenusPort, recorded.
    void ReloadPhoto(int w, const QString& url) override { photos << QString::number(w) + url; }
    void OpenUrl(const QString& url) override { pages << url; }
    void ShowAbout() override { ++abouts; }

    // Shared clock of both queries; adding ResponseTimeQuery::kExpiryMs lets a pending query
    // expire.
    qint64 now = 0;
    kv::ResponseTimeQuery own{[this] { return now; }};
    kv::ResponseTimeQuery other{[this] { return now; }};
    std::unique_ptr<kv::TableStart> start;
    std::unique_ptr<kv::TableMenus> menus;
    QStringList photos;
    QStringList pages;
    int abouts = 0;
};

}  // namespace

TEST(TableMenus, PauseTimesOfASeatAndOfTheUser)
{
    // Seconds show as minutes and seconds with minutes not wrapping into hours: 3725 is 62 min 5
    // s, '62:05', and 6005 gives '100:05'.
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{125, "02:05"}, {3725, "62:05"}, {0, "00:00"}, {6005, "100:05"}};
    for (const auto& c : cases) {
        MenusRig r(1);
        // Seat 2 holds the selected player and seat 1 the user, so both lines show the same time.
        r.g.table.PauseTotal[2] = c.seconds;
        r.g.table.PauseTotal[1] = c.seconds;
        r.g.lobby.SelectedPlayer = QStringLiteral("Bora");
        r.menus->mnVrPauze_Click();
        r.menus->mnVrPauzeJa_Click();
        ASSERT_EQ(r.view.chat.size(), 2);
        EXPECT_EQ(r.view.chat[0], QStringLiteral("Ukupno vreme pauziranja igrača Bora je: ") + c.text);
        EXPECT_EQ(r.view.chat[1], QStringLiteral("Vaše ukupno vreme pauziranja je ") + c.text);
        // The seat's pause time is written as a plain, not bold, chat line.
        EXPECT_FALSE(r.view.chatBold[0]);
    }
    MenusRig r;
    // An unknown player name writes no line at all.
    r.g.lobby.SelectedPlayer = QStringLiteral("Nepoznat");
    r.menus->mnVrPauze_Click();
    EXPECT_TRUE(r.view.chat.isEmpty());
}

TEST(TableMenus, PausePermissionTwiceSendsTheSameMessageAndEndsCleared)
{
    MenusRig r(2);
    // The user in seat 2 permits seat 3; the message is 'L', the user's seat, then the clicked
    // seat.
    r.g.table.ClickedSeat = 3;
    r.g.lobby.SelectedPlayer = QStringLiteral("Ceca");
    r.g.table.PauseCurrent[3] = 17;
    // Permitting clears the seat's running pause count and hides its timer.
    r.menus->mnDozPauza_Click();
    EXPECT_TRUE(r.g.table.PausePermitted[3]);
    EXPECT_EQ(r.g.table.PauseCurrent[3], 0);
    EXPECT_FALSE(r.engine->Vreme[3].Visible);
    // The same item again revokes the permission, sends the same 'L23' and writes the revoke line.
    r.menus->mnDozPauza_Click();
    EXPECT_FALSE(r.g.table.PausePermitted[3]);
    EXPECT_EQ(r.sink.table, QStringList({"L23", "L23"}));
    EXPECT_EQ(r.view.chat, QStringList({QStringLiteral("Dozvolili ste pauziranje igraču Ceca"),
                                        QStringLiteral("Ukinuli ste dozvolu pauziranja igraču Ceca")}));
}

TEST(TableMenus, ProposalsRefuseEachOther)
{
    MenusRig r(1);
    r.engine->frmMenu.mnZavPart.Enabled = true;
    r.engine->frmMenu.mnBrisanjePartije.Enabled = true;
    // From seat 1 the end proposal is character 17 followed by '1'.
    r.menus->mnZavPart_Click();
    EXPECT_EQ(r.sink.table, QStringList({QString(Chr(17)) + QLatin1Char('1')}));
    // With an end proposal pending, the delete proposal sends nothing, writes no chat line and
    // leaves its item enabled.
    r.menus->mnBrisanjePartije_Click();
    EXPECT_EQ(r.sink.table.size(), 1);
    EXPECT_EQ(r.view.chat.size(), 1);
    EXPECT_TRUE(r.engine->frmMenu.mnBrisanjePartije.Enabled);

    MenusRig d(2);
    // From seat 2 the delete proposal goes first as 'a2'; the later end proposal is refused and
    // EndGameProposed stays false.
    d.menus->mnBrisanjePartije_Click();
    d.menus->mnZavPart_Click();
    EXPECT_EQ(d.sink.table, QStringList({"a2"}));
    EXPECT_TRUE(d.g.table.DeleteGameProposed);
    EXPECT_FALSE(d.g.table.EndGameProposed);
}

TEST(TableMenus, ResponseQueriesWaitForTheirAnswerAtTheTable)
{
    MenusRig r;
    r.g.lobby.SelectedPlayer = QStringLiteral("Bora");
    // Asking the same player again while the first query waits sends nothing and writes 'Sačekajte
    // odgovor!' once; the user's own query is separate and still sent.
    r.menus->OdzivIgraca_Click();
    r.menus->OdzivIgraca_Click();
    r.menus->mnMojOdziv_Click();
    EXPECT_EQ(r.sink.requests, QStringList({QString(Chr(3)) + "1Bora", QString(Chr(3)) + "0"}));
    EXPECT_EQ(r.view.chat, QStringList({QStringLiteral("Sačekajte odgovor!")}));
    // Unanswered, the query expires.
    r.now += kv::ResponseTimeQuery::kExpiryMs;
    // Once the expiry time has passed, the same player can be asked again.
    r.menus->OdzivIgraca_Click();
    EXPECT_EQ(r.sink.requests.size(), 3);
    // From the lobby a pending query is asked again.
    r.view.inView = false;
    r.menus->mnMojOdziv_Click();
    EXPECT_EQ(r.sink.requests.size(), 4);
    EXPECT_EQ(r.view.chat.size(), 1);
}

TEST(TableMenus, PhotoItemsToggleBetweenLargeAndSmall)
{
    MenusRig r(3);
    // With the user in seat 3, SlikaIgraca3 asks for the player in window 2; with this caption the
    // first click loads the large photo and the second the small one.
    r.engine->frmMenu.mnSlikaIgraca3.Caption = QStringLiteral("Veća slika");
    r.menus->photo_Click(PhotoItem::SlikaIgraca3);
    r.menus->photo_Click(PhotoItem::SlikaIgraca3);
    // The user's own photo goes to window 3 in the small size, after which its item offers the
    // larger one.
    r.menus->photo_Click(PhotoItem::MojaSlika);
    EXPECT_EQ(r.photos, QStringList({"2http://klub.test/vslikep/bora.jpg", "2http://klub.test/mslikep/bora_m.jpg",
                                     "3http://klub.test/mslikep/ceca_m.jpg"}));
    EXPECT_EQ(r.start->menu.mnMojaSlika.Caption, QStringLiteral("Veća slika"));
}

TEST(TableMenus, SpreadAndSortAreRefusedWhileTheTalonIsInTheHand)
{
    MenusRig r;
    // While P[11] is visible, spread and sort each write a bold refusal and change neither Pref's
    // SortK nor CardSortOrder.
    r.engine->P[11].Visible = true;
    const QString order = r.pref(QStringLiteral("SortK"));
    r.start->mnRasKarte_Click();
    r.menus->mnSortKart1_Click(1);
    EXPECT_EQ(r.view.chat, QStringList(2, QStringLiteral("Promena nije moguća god kupovine karata!")));
    EXPECT_EQ(r.view.chatBold, QList<bool>({true, true}));
    EXPECT_EQ(r.pref(QStringLiteral("SortK")), order);
    EXPECT_EQ(r.g.settings.CardSortOrder, 0);
}

TEST(TableMenus, SortOrderAppliesAtOnceAndIsStored)
{
    MenusRig r(1);
    // Ten cards, characters 40 to 49, in the user's hand.
    r.g.table.Hands[1] = QString();
    for (int i = 0; i < 10; ++i)
        r.g.table.Hands[1] += Chr(40 + i);
    // Order 1 is stored at once in Pref's SortK and applied: the stacking of the ten cards is
    // reversed, with 11 and 12 left last.
    r.menus->mnSortKart1_Click(1);
    EXPECT_EQ(r.pref(QStringLiteral("SortK")), QLatin1String("1"));
    EXPECT_EQ(r.g.settings.CardSortOrder, 1);
    EXPECT_TRUE(r.engine->frmMenu.mnSortKart1[1].Checked);
    EXPECT_FALSE(r.engine->frmMenu.mnSortKart1[0].Checked);
    EXPECT_EQ(r.session->HandCardStacking, QList<int>({10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 11, 12}));
    // Laid out again high to low: the first card is now on the right.
    EXPECT_GT(r.engine->P[1].Left, r.engine->P[10].Left);
    EXPECT_FALSE(r.engine->P[11].Visible);
}

TEST(TableMenus, OptionsWriteTheirSettings)
{
    MenusRig r;
    // Filter 1 is written to Pref as RezultatiPartija and becomes the only checked entry.
    r.menus->mnRezZavPart1_Click(1);
    EXPECT_EQ(r.pref(QStringLiteral("RezultatiPartija")), QLatin1String("1"));
    EXPECT_EQ(r.g.session.FinishedGamesFilter, 1);
    EXPECT_TRUE(r.start->menu.mnRezZavPart1[1].Checked);
    EXPECT_FALSE(r.start->menu.mnRezZavPart1[0].Checked);

    auto& m = r.engine->frmMenu;
    m.Zvuk1.Checked = m.mnZvuk.Checked = true;
    // Zvuk_Click takes the current Checked state: with true it unchecks both sound items and
    // stores '3', with false it checks both and stores '1'.
    r.menus->Zvuk_Click(m.Zvuk1.Checked);
    EXPECT_FALSE(m.Zvuk1.Checked);
    EXPECT_FALSE(m.mnZvuk.Checked);
    EXPECT_EQ(r.pref(QStringLiteral("Zvuk")), QLatin1String("3"));
    EXPECT_EQ(r.g.settings.SoundSetting, QLatin1String("3"));
    r.menus->Zvuk_Click(m.mnZvuk.Checked);
    EXPECT_TRUE(m.Zvuk1.Checked && m.mnZvuk.Checked);
    EXPECT_EQ(r.pref(QStringLiteral("Zvuk")), QLatin1String("1"));

    // The path is appended to WebSite.
    r.menus->openHelpPage(QStringLiteral("/pref/KomandeIgra.htm"));
    EXPECT_EQ(r.pages, QStringList({"http://klub.test/pref/KomandeIgra.htm"}));
}

TEST(TableMenus, ItemsByNameReachTheirHandlers)
{
    // Each row lists the exact chat lines, table messages, requests and help pages its item leaves
    // on a fresh rig.
    struct Case {
        const char* item;
        QStringList chat;
        QStringList table;
        QStringList requests;
        QStringList pages;
    } cases[] = {
        {"mnVrPauzeJa", {QStringLiteral("Vaše ukupno vreme pauziranja je 00:00")}, {}, {}, {}},
        {"mnZavPart", {QStringLiteral("Predložili ste igračima završetak partije! Sačekajte odgovor...")},
         {QString(Chr(17)) + "1"}, {}, {}},
        {"mnBrisanjePartije", {QStringLiteral("Predložili ste igračima BRISANJE partije! Sačekajte odgovor...")},
         {"a1"}, {}, {}},
        {"mnMojOdziv", {}, {}, {QString(Chr(3)) + "0"}, {}},
        {"mnZabKibic", {QStringLiteral("Zabranili ste kibicovanje partija!")}, {}, {QString(Chr(1)) + "4"}, {}},
        {"Meni151", {}, {}, {}, {"http://klub.test"}},
        {"mnUputstvo", {}, {}, {}, {"http://klub.test/pref/StartPartije.htm"}},
        {"mnKomandeCat", {}, {}, {}, {"http://klub.test/pref/KomandeChat.htm"}},
        {"mnNovo", {}, {}, {}, {"http://klub.test/pref/NoveVerzije.htm"}},
        {"Meni154", {}, {}, {}, {"http://klub.test/pref/UplataKredita.htm"}},
        {"mnPodeljeneKarte", {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        MenusRig r;
        // click returns true for every row but mnPodeljeneKarte, which leaves all four lists
        // empty.
        EXPECT_EQ(r.menus->click(QString::fromLatin1(c.item)), QLatin1String(c.item) != QLatin1String("mnPodeljeneKarte"));
        EXPECT_EQ(r.view.chat, c.chat) << c.item;
        EXPECT_EQ(r.sink.table, c.table) << c.item;
        EXPECT_EQ(r.sink.requests, c.requests) << c.item;
        EXPECT_EQ(r.pages, c.pages) << c.item;
    }
}
