// The lobby's member, games, club and help menu items, and the tray's restore rule.
#include "engine/EngineTestSupport.h"
#include "lobby/ClubDispatch.h"
#include "lobby/LobbyFakes.h"
#include "lobby/LobbyMenuActions.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Records what the menus ask of the client.
struct RecordingMenuPort final : LobbyMenuPort {
    // Each port call is recorded in order; tests compare the whole list, so both order and count
    // matter.
    QStringList calls;
    // The value `OpenUrl` returns; a test sets it to false to show that a page that fails to open
    // is still attempted.
    bool opens = true;
    void OwnResponseQuery() override { calls << QStringLiteral("own"); }
    void PlayerResponseQuery() override { calls << QStringLiteral("player"); }
    void ShowPayment() override { calls << QStringLiteral("payment"); }
    void ShowOptions() override { calls << QStringLiteral("options"); }
    void PregledPartijaIzIgre() override { calls << QStringLiteral("review"); }
    // The attempted URL is recorded before the result is returned, so a failed open still appears
    // in `calls`.
    bool OpenUrl(const QString& url) override
    {
        calls << QStringLiteral("open ") + url;
        return opens;
    }
    // The base that `openHelpPage` puts in front of its path. An empty path opens this base alone.
    QString WebSite() const override { return QStringLiteral("https://klub.example"); }
};

// Sets the lobby's selected player to "Bora", so the items that act on the selected player send
// "Bora".
struct MenuRig : kvtest::LobbyRig {
    MenuRig() { g.lobby.SelectedPlayer = QStringLiteral("Bora"); }
    ClubState club;
    kvtest::RecordingSink sink;
    RecordingMenuPort port;
    // An alias of `port.calls`, so tests can write `r.calls`.
    QStringList& calls = port.calls;
    // Members are built in declaration order. `actions` comes after `club`, `sink` and `port`, so
    // it receives them already constructed; the base rig supplies `g`, `lobby`, `model`, `frmMenu`
    // and `settings`.
    LobbyMenuActions actions{g, club, lobby, model, frmMenu, settings, sink, port};
};

// Builds the two-character club command: `Chr(1)` followed by `c`. For example, `c1('2')` is
// `Chr(1)` then "2".
QString c1(char c) { return QString(Chr(1)) + QLatin1Char(c); }

}  // namespace

// Each row pairs a menu handler with the one request it must send. Each row runs on a fresh rig,
// so one row's requests never show up in the next row's check. Names in duel requests are padded
// to ten characters: "Ana" plus 7 blanks, then "Bora" plus 6.
TEST(LobbyMenuActions, ItemsSendTheirRequests)
{
    struct Case {
        // A pointer to a member function, called through `.*` on the rig's actions below, so one
        // loop can drive every handler.
        void (LobbyMenuActions::*click)();
        QString sent;
    } cases[] = {
        {&LobbyMenuActions::MStat_Click, "G0Ana"},
        {&LobbyMenuActions::MPrekPart_Click, "HAna"},
        {&LobbyMenuActions::MPreosKred_Click, c1('2')},
        {&LobbyMenuActions::mnPozajmljeniK_Click, "l"},
        {&LobbyMenuActions::mnPoklonjeniKrediti_Click, c1('A')},
        {&LobbyMenuActions::MMedjDueli_Click, "IAna       Bora      "},
        {&LobbyMenuActions::MStatIgraca_Click, "G1Bora"},
        {&LobbyMenuActions::Grid2_odigrane_Click, "IAna       Ceca      "},
        {&LobbyMenuActions::Grid2_igraci_Click, "G1Ceca"},
        {&LobbyMenuActions::mnStatusSledeceP_Click, "mCeca"},
        {&LobbyMenuActions::mnDrNik_Click, "rCeca"},
        {&LobbyMenuActions::mnDrugiNik_Click, "rBora"},
    };
    for (const auto& c : cases) {
        MenuRig r;
        // With the table's selected player set to "Ceca", the rows show which items use the table
        // selection and which use the lobby selection. For example, `Grid2_igraci` sends "G1Ceca",
        // while `MStatIgraca` sends "G1Bora".
        r.club.SelectedTablePlayer = QStringLiteral("Ceca");
        (r.actions.*c.click)();
        EXPECT_EQ(r.sink.requests, QStringList({c.sent})) << c.sent.toStdString();
        // None of these items calls the client port.
        EXPECT_TRUE(r.calls.isEmpty());
    }
    // These items call the port instead of sending requests. They share one rig, so the expected
    // list also fixes their order.
    MenuRig r;
    r.actions.MVrOdziva_Click();
    r.actions.MOdzivIgraca_Click();
    r.actions.MIzvUplata_Click();
    r.actions.mnIzborTabli_Click();
    r.actions.mnPregledPartija_Click();
    r.actions.openHelpPage(QStringLiteral("/pref/KomandeIgra.htm"));
    r.port.opens = false;  // a page that does not open is not reported
    r.actions.openHelpPage(QString());
    EXPECT_EQ(r.calls, QStringList({"own", "player", "payment", "options", "review",
                                    "open https://klub.example/pref/KomandeIgra.htm", "open https://klub.example"}));
    EXPECT_TRUE(r.sink.requests.isEmpty());
    // Neither the opened pages nor the failed one print a line.
    EXPECT_TRUE(r.host.lines.isEmpty());
}

TEST(LobbyMenuActions, NextGameStatusWithTheChosenMember)
{
    MenuRig r;
    // With no caption in `ImeIgraca`, the request is "m" plus the selected player. Once the
    // caption reads "Ceca", it becomes "m" + "Ceca" padded to ten + "Bora". `NextGameStatusName`
    // keeps that last pair without the "m".
    r.actions.mnImaLigaKup_Click();
    r.lobby.ImeIgraca.Caption = QStringLiteral("Ceca");
    r.actions.mnImaLigaKup_Click();
    EXPECT_EQ(r.sink.requests, QStringList({"mBora", "mCeca      Bora"}));
    EXPECT_EQ(r.club.NextGameStatusName, QLatin1String("Ceca      Bora"));
}

TEST(LobbyMenuActions, GiftAndFriendshipAskFirstAndSendOnDa)
{
    MenuRig r;
    // The gift only asks: the panel opens with the key "Poklanjate:" and nothing is sent. Pressing
    // Da sends through the host, not the sink: `Chr(1)` + "B" + "Bora" padded to ten + "10".
    r.actions.mnPoklon_Click(10);
    EXPECT_EQ(r.lobby.Label7.Caption, QStringLiteral("Server: Bora želite da poklonite 10 kredit(a)!"));
    EXPECT_EQ(r.lobby.Frame1.Caption, QLatin1String("Poklanjate:"));
    EXPECT_TRUE(r.lobby.Picture8.Visible);
    EXPECT_TRUE(r.sink.requests.isEmpty());
    EXPECT_TRUE(r.host.sent.isEmpty());
    r.model.cmdDa_MouseUp();
    EXPECT_EQ(r.host.sent, QStringList({c1('B') + "Bora      10"}));

    // The friendship item asks the same way; on Da it sends `Chr(1)` + "M1" + the name.
    r.actions.mnPrijatelj_Click();
    EXPECT_EQ(r.lobby.Label7.Caption, QStringLiteral("Igraču Bora predlažete da budete prijatelji!"));
    r.model.cmdDa_MouseUp();
    EXPECT_EQ(r.host.sent.last(), c1('M') + "1Bora");
}

TEST(LobbyMenuActions, BusyItemAndVisibility)
{
    MenuRig r;
    // Four clicks yield only three requests, 7, 8 and R. The click during the fireworks sends
    // nothing, and the caption "Postani vidljiv" turns the item into R. After the second click the
    // item is never left checked.
    r.actions.mnZauzetost_Click();
    r.actions.mnZauzetost_Click();
    EXPECT_FALSE(r.frmMenu.mnZauzetost.Checked);
    r.g.lobby.FireworksActive = true;
    r.actions.mnZauzetost_Click();
    EXPECT_FALSE(r.frmMenu.mnZauzetost.Checked);
    r.frmMenu.mnZauzetost.Caption = QStringLiteral("Postani vidljiv");
    r.actions.mnZauzetost_Click();
    EXPECT_FALSE(r.frmMenu.mnZauzetost.Checked);
    EXPECT_EQ(r.sink.requests, QStringList({c1('7'), c1('8'), c1('R')}));
}

TEST(LobbyMenuActions, TipsItemWritesOneAndThree)
{
    MenuRig r;
    // The first click stores "1" under Pref/Uput and the second stores "3". The item itself is
    // left unchecked.
    r.actions.mnUputstva_Click();
    EXPECT_EQ(r.settings.ReadIniValue(QStringLiteral("Pref"), QStringLiteral("Uput")), QLatin1String("1"));
    r.actions.mnUputstva_Click();
    EXPECT_EQ(r.settings.ReadIniValue(QStringLiteral("Pref"), QStringLiteral("Uput")), QLatin1String("3"));
    EXPECT_FALSE(r.frmMenu.mnUputstva.Checked);
}

TEST(LobbyMenuActions, TrayRestoresOnlyWhatIsThere)
{
    struct Case {
        TrayWindows in;
        TrayRestore out;
    } cases[] = {
        {{false, false, false, false}, {false, false, false, false}},
        {{false, true, false, false}, {true, true, false, false}},
        {{true, false, true, false}, {false, true, false, false}},
        {{false, false, true, false}, {false, false, false, true}},
        {{false, false, false, true}, {false, false, true, true}},
    };
    // `mnOtvori` is static and depends only on its four flags. For example, when only the second
    // input flag is set, the table is both restored and shown. When only the last flag is set, the
    // lobby is restored and shown.
    for (const auto& c : cases) {
        const TrayRestore r = LobbyMenuActions::mnOtvori(c.in);
        EXPECT_EQ(r.restoreTable, c.out.restoreTable);
        EXPECT_EQ(r.showTable, c.out.showTable);
        EXPECT_EQ(r.restoreLobby, c.out.restoreLobby);
        EXPECT_EQ(r.showLobby, c.out.showLobby);
    }
}
