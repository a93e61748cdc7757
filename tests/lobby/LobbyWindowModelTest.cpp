/*
 * Exercises the lobby window model's handlers through `LobbyRig` fakes, with a fresh rig for each
 * scenario. `Form_Load` turns stored preferences into captions, sliders and a position, falling
 * back to defaults on bad values. `Form_Resize` reports away and back to the server only in the
 * plain lobby state. The menu labels, title buttons, top band and download links show their faces
 * or call the host. Results are read from the lobby state, `view.calls`, `host.calls` and
 * `host.sent`.
 */
#include "lobby/LobbyFakes.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

using namespace kv;
using kvtest::LobbyRig;

namespace {

// The presence reports: `Chr(1)` + "0" on minimising and `Chr(1)` + "1" on restoring.
QString away() { return Chr(1) + QStringLiteral("0"); }
QString back() { return Chr(1) + QStringLiteral("1"); }

} // namespace

TEST(LobbyLoad, StoredProposalValuesFallBackToTheirDefaults)
{
    const struct {
        const char* stored;
        const char* bule;
        int slider;
    } bule[] = {{"155", "150", 150}, {"30", "150", 150}, {"410", "150", 150}, {"310", "150", 150},
                {"", "150", 150},    {"abc", "150", 150}, {"40", "40", 40},    {"300", "300", 300}};
    // In these rows, 155, 30, 310, 410, empty and non-numeric values all fall back to 150; 40 and
    // 300 are kept. The label and the slider always agree.
    for (const auto& c : bule) {
        LobbyRig r;
        r.setPref(keys::BuleK, QString::fromUtf8(c.stored));
        r.model.Form_Load();
        EXPECT_EQ(r.lobby.Label9.Caption, c.bule) << c.stored;
        EXPECT_EQ(r.model.HScroll1Value, c.slider) << c.stored;
    }
    const struct {
        const char* stored;
        const char* refe;
    } refe[] = {{"6", "3"}, {"-1", "3"}, {"", "3"}, {"0", "0"}, {"5", "5"}};
    // Here 6, −1 and empty fall back to 3, while 0 and 5 are kept. The slider must equal the
    // number the label shows.
    for (const auto& c : refe) {
        LobbyRig r;
        r.setPref(keys::RefeiK, QString::fromUtf8(c.stored));
        r.model.Form_Load();
        EXPECT_EQ(r.lobby.Label10.Caption, c.refe) << c.stored;
        EXPECT_EQ(r.model.HScroll2Value, int(Val(QString::fromUtf8(c.refe)))) << c.stored;
    }
}

TEST(LobbyLoad, PositionComesFromTop2AndLeft2OnlyForAPositiveTop)
{
    const struct {
        const char* top;
        const char* left;
        int wantTop, wantLeft;
    } cases[] = {
        {"0", "500", LobbyWindowModel::kDesignTop, LobbyWindowModel::kDesignLeft},
        {nullptr, "500", LobbyWindowModel::kDesignTop, LobbyWindowModel::kDesignLeft},
        {"abc", "500", LobbyWindowModel::kDesignTop, LobbyWindowModel::kDesignLeft},
        {"-15", "500", LobbyWindowModel::kDesignTop, LobbyWindowModel::kDesignLeft},
        {"10", nullptr, 10, 0},
        {" 1200", "-30", 1200, -30},
        {"99999999999999", "1", 2147483647, 1},  // held within a whole number
    };
    for (const auto& c : cases) {
        LobbyRig r;
        // A preference is set only for a non-null entry, so null means the key is absent rather
        // than empty.
        if (c.top)
            r.setPref(keys::Top2, QString::fromLatin1(c.top));
        if (c.left)
            r.setPref(keys::Left2, QString::fromLatin1(c.left));
        r.model.Form_Load();
        // Any top that is zero, missing, non-numeric or negative sends both coordinates to the
        // design defaults, even with Left2 at 500. A valid top with no Left2 gives a left of 0. A
        // leading blank is accepted, and a too-large top is clamped to 2147483647.
        EXPECT_EQ(r.lobby.Top, c.wantTop) << (c.top ? c.top : "missing");
        EXPECT_EQ(r.lobby.Left, c.wantLeft) << (c.top ? c.top : "missing");
    }
}

TEST(LobbyLoad, ShapesDressesAndFillsTheWindow)
{
    LobbyRig r;
    r.g.session.CommandLineText = QStringLiteral("!Ana");
    r.g.lobby.SelectedTableRow = 8;
    // At the default scale, load applies the outline and then the skins. It shows the command line
    // in `Label2` and resets `SelectedTableRow` from 8 to −1.
    r.model.Form_Load();
    EXPECT_EQ(r.view.calls, QStringList({"ApplyLobbyOutline", "LoadLobbySkinPictures"}));  // no scaling at 96 dpi
    EXPECT_EQ(r.model.Label2.Caption, "!Ana");
    EXPECT_EQ(r.g.lobby.SelectedTableRow, -1);
    EXPECT_FALSE(r.host.calls.contains("UpdatePasswordMenu"));  // no stored name
    EXPECT_FALSE(r.lobby.Label5[2].Visible);  // the judging label waits for a judge
    EXPECT_EQ(r.lobby.Label5[4].Caption, " Alati ");
    EXPECT_EQ(r.lobby.Label5[1].Caption, " Takmičenja ");

    LobbyRig scaled;
    scaled.g.window.DpiScale = 0.8;
    scaled.setPref(keys::KorIme, QStringLiteral("Ana"));
    scaled.model.Form_Load();
    // With a scale of 0.8, `ScaleForDpi` runs between the outline and the skins. A stored `KorIme`
    // also makes load call `UpdatePasswordMenu`.
    EXPECT_EQ(scaled.view.calls, QStringList({"ApplyLobbyOutline", "ScaleForDpi", "LoadLobbySkinPictures"}));
    EXPECT_TRUE(scaled.host.calls.contains("UpdatePasswordMenu"));
}

TEST(LobbyResize, MinimisingReportsAwayAndRestoringReportsBackAfterTheFirstResize)
{
    LobbyRig r;
    r.frmMenu.mnZauzetost.Checked = true;
    r.g.lobby.IdleTicks = 17;
    // The arguments are (false, 735, true). This first call sends nothing, zeroes `IdleTicks` from
    // 17 and leaves `LobbyMinimized` true.
    r.model.Form_Resize(false, 735, true);  // the first showing
    EXPECT_TRUE(r.host.sent.isEmpty());
    EXPECT_EQ(r.g.lobby.IdleTicks, 0);
    EXPECT_TRUE(r.model.LobbyMinimized);

    // Minimising sends "away" and hides the window. It also clears the busy mark without sending
    // the busy mark's own request.
    r.model.Form_Resize(true, 0, true);
    EXPECT_EQ(r.host.sent, QStringList({away()}));
    EXPECT_TRUE(r.view.calls.contains("HideWindow"));
    EXPECT_FALSE(r.frmMenu.mnZauzetost.Checked);  // no message for the busy mark

    r.lobby.Text1.Enabled = false;
    // Restoring sends "back", enables `Text1` again and focuses the chat input.
    r.model.Form_Resize(false, 735, true);
    EXPECT_EQ(r.host.sent, QStringList({away(), back()}));
    EXPECT_TRUE(r.lobby.Text1.Enabled);
    EXPECT_TRUE(r.view.calls.contains("FocusChatInput"));

    // An invisible member's input stays off when the lobby comes back.
    r.g.session.MyStatus = 7;
    r.lobby.Text1.Enabled = false;
    r.model.Form_Resize(true, 0, true);
    r.model.Form_Resize(false, 735, true);
    EXPECT_FALSE(r.lobby.Text1.Enabled);
}

TEST(LobbyResize, SpectatorsGamesAndShowsHoldThePresenceReports)
{
    LobbyRig spectator;
    spectator.g.session.IsSpectating = true;
    spectator.model.Form_Resize(false, 735, true);
    spectator.model.Form_Resize(true, 0, true);
    spectator.model.Form_Resize(false, 735, true);
    EXPECT_TRUE(spectator.host.sent.isEmpty());
    EXPECT_TRUE(spectator.view.calls.contains("HideWindow"));  // hidden all the same

    LobbyRig game;
    game.g.session.CurrentGameId = QStringLiteral("000123");
    game.model.Form_Resize(false, 735, true);
    game.model.Form_Resize(true, 0, true);
    game.model.Form_Resize(false, 735, true);
    // With a game current, minimising still reports away but restoring reports nothing back.
    EXPECT_EQ(game.host.sent, QStringList({away()}));  // restoring while a game is current sends nothing

    for (int kind = 0; kind < 3; ++kind) {
        LobbyRig held;
        if (kind == 0)
            held.g.session.UserName.clear();
        else if (kind == 1)
            held.g.session.IsAtTable = true;
        else
            held.g.lobby.FireworksActive = true;
        // In each held case the resize does nothing visible and leaves `LobbyMinimized` false, but
        // it still zeroes the idle count.
        held.g.lobby.IdleTicks = 5;
        held.model.Form_Resize(true, 0, true);
        held.model.Form_Resize(false, 735, true);
        EXPECT_TRUE(held.host.sent.isEmpty()) << kind;
        EXPECT_TRUE(held.view.calls.isEmpty()) << kind;
        EXPECT_FALSE(held.model.LobbyMinimized) << kind;
        EXPECT_EQ(held.g.lobby.IdleTicks, 0) << kind;
    }
}

TEST(LobbyUnload, TheWindowSystemsCloseTellsTheTableAndEndsWithoutSaving)
{
    LobbyRig r;
    r.g.session.MySeat = 2;
    r.model.Form_Unload();
    // Unload runs in this order: start ending, remove the tray icon, then tell the table `Chr(5)`
    // + seat "2" + `Chr(23)`. It then processes pending events, closes the connection and ends.
    // The save-and-quit path is never taken.
    EXPECT_EQ(r.host.calls, QStringList({"BeginProgramEnd", "RemoveTrayIcon",
                                         QStringLiteral("Salji(") + Chr(5) + "2" + Chr(23) + ")",
                                         "ProcessPendingEvents", "CloseConnectionAtExit", "EndProgram"}));
    EXPECT_FALSE(r.host.calls.contains("SaveAndQuit"));
}

TEST(LobbyMenuBar, ALabelPopsItsMenuUnderItselfExceptDuringTheFireworks)
{
    LobbyRig r;
    r.g.lobby.IdleTicks = 9;
    const int menus[5] = {int(LobbyMenu::mnStatistike), int(LobbyMenu::mnLigaKup), int(LobbyMenu::mnSudjenje),
                          int(LobbyMenu::Meni10), int(LobbyMenu::Zevak1)};
    // Index 4, `Zevak1`, sits leftmost at 870 although it is the last label. Every popup opens at
    // a y of 375, and each click first closes the info panel.
    const int lefts[5] = {1740, 3180, 4830, 6630, 870};
    for (int i = 0; i < 5; ++i) {
        r.host.calls.clear();
        r.model.Label5_Click(i);
        EXPECT_EQ(r.host.calls, QStringList({"CloseInfoPanel", QStringLiteral("PopupMenu(%1,%2,375)").arg(menus[i]).arg(lefts[i])}));
    }
    EXPECT_EQ(r.g.lobby.IdleTicks, 0);

    // Once the fireworks run, the click only closes the info panel, but it still zeroes the idle
    // count.
    r.model.RadiVatromet();
    r.host.calls.clear();
    r.g.lobby.IdleTicks = 3;
    r.model.Label5_Click(4);
    EXPECT_EQ(r.host.calls, QStringList({"CloseInfoPanel"}));
    EXPECT_EQ(r.g.lobby.IdleTicks, 0);
}

TEST(LobbyMenuBar, HoverAndPressShowOnTheLabels)
{
    LobbyRig r;
    // Hovering sets `BackStyle` 1 on that label only.
    r.model.Label5_MouseMove(3);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(r.lobby.Label5[size_t(i)].BackStyle, i == 3 ? 1 : 0);
    // A left press (button 1) draws the border and drops the hover fill. Release removes the
    // border.
    r.model.Label5_MouseDown(3, 1);
    EXPECT_TRUE(r.lobby.Label5Border[3]);
    EXPECT_EQ(r.lobby.Label5[3].BackStyle, 0);
    r.model.Label5_MouseUp(3, 1);
    EXPECT_FALSE(r.lobby.Label5Border[3]);
    r.model.Label5_MouseDown(0, 2);  // the right button draws no border
    EXPECT_FALSE(r.lobby.Label5Border[0]);
    r.model.Label5_MouseMove(1);
    r.model.Form_MouseMove();
    for (const LabelState& l : r.lobby.Label5)
        EXPECT_EQ(l.BackStyle, 0);
    // An index past the labels is ignored rather than failing.
    r.lobby.SetLobbyMenuLabelEnabled(1, false);
    r.lobby.SetLobbyMenuLabelEnabled(9, false);  // no such label: nothing
    EXPECT_FALSE(r.lobby.Label5[1].Enabled);
}

TEST(LobbyChrome, TitleButtonsShowTheirThreeFacesAndAct)
{
    LobbyRig r;
    r.model.FMin_MouseMove();
    EXPECT_EQ(r.model.FMinFace, LobbyWindowModel::kMinHover);
    r.model.FMin_MouseDown();
    EXPECT_EQ(r.model.FMinFace, LobbyWindowModel::kMinPressed);
    // The face cycle runs hover, pressed, then normal on release.
    r.model.FMin_MouseMove();  // the hover face is given once per entry
    EXPECT_EQ(r.model.FMinFace, LobbyWindowModel::kMinPressed);
    r.model.FMin_MouseUp();
    EXPECT_EQ(r.model.FMinFace, LobbyWindowModel::kMinNormal);
    r.model.FKraj_MouseMove();
    EXPECT_EQ(r.model.FKrajFace, LobbyWindowModel::kCloseHover);
    // Moving over the form resets the close button's face and both hover flags.
    r.model.Form_MouseMove();
    EXPECT_EQ(r.model.FKrajFace, LobbyWindowModel::kCloseNormal);
    EXPECT_FALSE(r.model.LobbyHoverFlags[0] || r.model.LobbyHoverFlags[1]);

    r.frmMenu.IgraciPartije.Checked = true;
    // Minimising also unchecks `IgraciPartije`.
    r.model.FMin_Click();
    EXPECT_TRUE(r.view.calls.contains("MinimizeWindow"));
    EXPECT_FALSE(r.frmMenu.IgraciPartije.Checked);

    // Beside the visible table the close button only hides the lobby.
    r.host.tableVisible = true;
    r.lobby.Visible = true;
    r.frmMenu.IgraciPartije.Checked = true;
    r.model.FKraj_Click();
    EXPECT_TRUE(r.view.calls.contains("HideWindow"));
    EXPECT_FALSE(r.frmMenu.IgraciPartije.Checked);
    EXPECT_FALSE(r.host.calls.contains("SaveAndQuit"));
    r.host.tableVisible = false;
    // The lobby is set visible again, so the second click starts from the same visible state as
    // the first.
    r.lobby.Visible = true;
    r.model.FKraj_Click();
    EXPECT_TRUE(r.host.calls.contains("SaveAndQuit"));
}

TEST(LobbyChrome, TheTopBandDragsTheWindowOrFocusesTheTable)
{
    LobbyRig r;
    // With the left button, a y of 500 starts the drag and 501 does not. The right button never
    // drags.
    r.model.Form_MouseDown(1, 500);
    r.model.Form_MouseDown(1, 501);
    r.model.Form_MouseDown(2, 100);
    EXPECT_EQ(r.view.calls, QStringList({"StartWindowDrag"}));
    r.host.tableVisible = true;
    // With the table visible, a press in the band focuses the table's text instead of dragging,
    // and so does a plain click.
    r.model.Form_MouseDown(1, 100);
    r.model.Form_Click();
    EXPECT_EQ(r.view.calls, QStringList({"StartWindowDrag"}));
    EXPECT_EQ(r.host.calls, QStringList({"FokusTekstC", "FokusTekstC"}));
}

TEST(LobbyChrome, DownloadLinksOpenTheDownloadPageAndEnd)
{
    LobbyRig r;
    // Both links open the download page under the site and then save and quit. Each also leaves
    // the URL in `DownloadUrl` and `ShellResult` true.
    r.model.Label11_Click();
    r.model.Label3_Click();
    const QString page = QStringLiteral("OpenUrl(https://klub.example/download.htm)");
    EXPECT_EQ(r.host.calls, QStringList({page, "SaveAndQuit", page, "SaveAndQuit"}));
    EXPECT_EQ(r.model.DownloadUrl, "https://klub.example/download.htm");
    EXPECT_TRUE(r.model.ShellResult);
}
