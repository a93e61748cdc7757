// The lobby's member, games, club, photo and tray menu items.
#include "engine/EngineTestSupport.h"
#include "lobby/ClubDispatch.h"
#include "lobby/LobbyFakes.h"
#include "lobby/LobbyMenuActions.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

struct MenuRig : kvtest::LobbyRig {
    MenuRig()
    {
        actions.hooks.PredloziPartiju = [this](const QString& n, const QString& c) { calls << "predlozi " + n + c; };
        actions.hooks.ClearResumingGame = [this] { calls << QStringLiteral("resume off"); };
        actions.hooks.OwnResponseQuery = [this] { calls << QStringLiteral("own"); };
        actions.hooks.PlayerResponseQuery = [this] { calls << QStringLiteral("player"); };
        actions.hooks.ShowPayment = [this] { calls << QStringLiteral("payment"); };
        g.lobby.SelectedPlayer = QStringLiteral("Bora");
    }
    ClubState club;
    kvtest::RecordingSink sink;
    QStringList calls;
    LobbyMenuActions actions{g, club, lobby, model, frmMenu, settings, sink};
};

QString c1(char c) { return QString(Chr(1)) + QLatin1Char(c); }

}  // namespace

TEST(LobbyMenuActions, ItemsSendTheirRequests)
{
    struct Case {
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
        {&LobbyMenuActions::mnIskljuciSeIzPartije_Click, QString(Chr(204)) + "Ana"},
    };
    for (const auto& c : cases) {
        MenuRig r;
        r.club.SelectedTablePlayer = QStringLiteral("Ceca");
        (r.actions.*c.click)();
        EXPECT_EQ(r.sink.requests, QStringList({c.sent})) << c.sent.toStdString();
    }
    MenuRig r;
    r.actions.mnUkljuciSeUPartiju_Click(QStringLiteral("17"));
    EXPECT_EQ(r.sink.requests, QStringList({QString(Chr(203)) + "17Ana"}));
    r.actions.MVrOdziva_Click();
    r.actions.MOdzivIgraca_Click();
    r.actions.MIzvUplata_Click();
    r.actions.MPredPartKredit_Click();
    EXPECT_EQ(r.calls, QStringList({"own", "player", "payment", "predlozi Bora1"}));
}

TEST(LobbyMenuActions, MemberMenuCaptionsFollowTheProposalBeingComposed)
{
    struct Case {
        bool chosenShown;
        const char* chosen;
        const char* first;
        const char* second;
        bool remove;
    } cases[] = {
        {false, "", "Izbor 2. igrača", "Izbor 3. igrača", false},
        {true, "Bora", "Predloži partiju", "Predloži partiju u kredit", true},
        {true, "Ceca", "Predloži partiju", "Predloži partiju u kredit", false},
    };
    for (const auto& c : cases) {
        MenuRig r;
        r.lobby.ImeIgraca.Visible = c.chosenShown;
        r.lobby.ImeIgraca.Caption = QString::fromUtf8(c.chosen);
        r.actions.PrepareMemberMenu();
        EXPECT_EQ(r.actions.member.MPredPart.Caption, QString::fromUtf8(c.first));
        EXPECT_EQ(r.actions.member.MPredPartKredit.Caption, QString::fromUtf8(c.second));
        EXPECT_EQ(r.actions.member.mnUkloniIgraca.Visible, c.remove);
    }
}

TEST(LobbyMenuActions, SpectatingSendsTheGameAndSeatUnlessInAProposal)
{
    MenuRig r;
    r.g.lobby.SelectedPlayer2 = QStringLiteral("Dule");
    r.club.SelectedTablePlayer = QStringLiteral("Ceca");
    r.actions.Grid2_kibic_Click(QStringLiteral("42-150/3"), 8, 1);
    EXPECT_EQ(r.sink.requests, QStringList({"D0000423"}));
    EXPECT_EQ(r.g.session.CurrentGameId, QLatin1String("000042"));
    EXPECT_EQ(r.g.lobby.SpectatorViewSeat, QLatin1String("3"));
    EXPECT_TRUE(r.g.session.IsSpectating);
    EXPECT_EQ(r.calls, QStringList({"resume off"}));

    MenuRig p;
    p.g.lobby.InvitedPlayers[0] = QStringLiteral("Bora");
    p.actions.Grid2_kibic_Click(QStringLiteral("42-150/3"), 8, 1);
    MenuRig empty;
    empty.actions.Grid2_kibic_Click(QStringLiteral("42-150/3"), 0, 1);
    for (MenuRig* m : {&p, &empty}) {
        EXPECT_TRUE(m->sink.requests.isEmpty());
        EXPECT_FALSE(m->g.session.IsSpectating);
        EXPECT_TRUE(m->g.session.CurrentGameId.isEmpty());
    }
}

TEST(LobbyMenuActions, NextGameStatusWithTheChosenMember)
{
    MenuRig r;
    r.actions.mnImaLigaKup_Click();
    r.lobby.ImeIgraca.Caption = QStringLiteral("Ceca");
    r.actions.mnImaLigaKup_Click();
    EXPECT_EQ(r.sink.requests, QStringList({"mBora", "mCeca      Bora"}));
    EXPECT_EQ(r.club.NextGameStatusName, QLatin1String("Ceca      Bora"));
}

TEST(LobbyMenuActions, GiftAndFriendshipAskFirstAndSendOnDa)
{
    MenuRig r;
    r.actions.mnPoklon_Click(10);
    EXPECT_EQ(r.lobby.Label7.Caption, QStringLiteral("Server: Bora želite da poklonite 10 kredit(a)!"));
    EXPECT_EQ(r.lobby.Frame1.Caption, QLatin1String("Poklanjate:"));
    EXPECT_TRUE(r.lobby.Picture8.Visible);
    EXPECT_TRUE(r.sink.requests.isEmpty());
    EXPECT_TRUE(r.host.sent.isEmpty());
    r.model.cmdDa_MouseUp();
    EXPECT_EQ(r.host.sent, QStringList({c1('B') + "Bora      10"}));

    r.actions.mnPrijatelj_Click();
    EXPECT_EQ(r.lobby.Label7.Caption, QStringLiteral("Igraču Bora predlažete da budete prijatelji!"));
    r.model.cmdDa_MouseUp();
    EXPECT_EQ(r.host.sent.last(), c1('M') + "1Bora");
}

TEST(LobbyMenuActions, BusyItemAndVisibility)
{
    MenuRig r;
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
    for (const auto& c : cases) {
        const TrayRestore r = LobbyMenuActions::mnOtvori(c.in);
        EXPECT_EQ(r.restoreTable, c.out.restoreTable);
        EXPECT_EQ(r.showTable, c.out.showTable);
        EXPECT_EQ(r.restoreLobby, c.out.restoreLobby);
        EXPECT_EQ(r.showLobby, c.out.showLobby);
    }
}
