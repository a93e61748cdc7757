#include "lobby/LobbyWindowModel.h"

#include "lobby/LobbyModel.h"
#include "platform/Text.h"
#include "state/Globals.h"
#include "session/Settings.h"
#include "session/SettingsKeys.h"
#include "state/MenuHolder.h"

#include <limits>

namespace kv {

namespace {

constexpr int kLeftButton = 1;

// A whole number of twips from a stored text; values no window position can
// take are held at the int range.
int twipsOf(const QString& text)
{
    const long long v = bankersRound(Val(text));
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(v);
}

} // namespace

LobbyMenu menuOfLabel(int index)
{
    switch (index) {
    case 0: return LobbyMenu::mnStatistike;
    case 1: return LobbyMenu::mnLigaKup;
    case 2: return LobbyMenu::mnSudjenje;
    case 3: return LobbyMenu::Meni10;
    default: return LobbyMenu::Zevak1;
    }
}

LobbyWindowModel::LobbyWindowModel(Globals& g, LobbyModel& lobby, FrmMenuModel& frmMenu, Settings& settings,
                                   LobbyWindowHost& host, LobbyWindowView& view, RandomSource& random,
                                   const Clock& clock)
    : fireworks(g.lobby.FireworksActive, random, clock, view, host), g_(g), lobby_(lobby), frmMenu_(frmMenu),
      settings_(settings), host_(host), view_(view)
{
    // The buttons' captions: bold, light on the button face.
    for (LabelState* c : {&cc1, &cc2}) {
        c->Top = 90;
        c->ForeColor = 0xDCF6FF;
        c->FontBold = true;
    }
    cc1.Caption = QStringLiteral("Da");
    cc2.Caption = QStringLiteral("Ne");
}

void LobbyWindowModel::Form_Load()
{
    view_.ApplyLobbyOutline();
    if (g_.window.DpiScale != 1.0)
        view_.ScaleForDpi();
    view_.LoadLobbySkinPictures();

    lobby_.Top = kDesignTop;
    lobby_.Left = kDesignLeft;
    const QString top = settings_.ReadIniValue(keys::Top2);
    if (Val(top) > 0) {
        lobby_.Top = twipsOf(top);
        lobby_.Left = twipsOf(settings_.ReadIniValue(keys::Left2));
    }

    Label2.Caption = g_.session.CommandLineText;
    g_.lobby.SelectedTableRow = -1;

    if (!settings_.ReadIniValue(keys::KorIme).isEmpty() && settings_.ReadIniValue(keys::Lozinka).isEmpty())
        host_.UpdatePasswordMenu();

    lobby_.loadProposalSettings(settings_);
    HScroll1Value = int(bankersRound(Val(lobby_.Label9.Caption)));
    HScroll2Value = int(bankersRound(Val(lobby_.Label10.Caption)));
}

void LobbyWindowModel::Form_Resize(bool minimized, int innerHeight, bool visible)
{
    g_.lobby.IdleTicks = 0;
    const SessionGlobals& s = g_.session;
    if (s.UserName.isEmpty() || s.IsAtTable || g_.lobby.FireworksActive)
        return;
    // A minimised lobby leaves the task bar only where the notification-area
    // icon can bring it back; without one it stays where the member finds it.
    if (minimized && host_.TrayAvailable())
        HideIntoTray();
    if (innerHeight == 0) {
        if (frmMenu_.mnZauzetost.Checked)
            frmMenu_.mnZauzetost.Checked = false;
        if (!s.IsSpectating)
            host_.SaljiS(Chr(1) + QStringLiteral("0"));
    } else {
        // An invisible member has no chat input (his own entry took it).
        if (visible && !lobby_.Text1.Enabled && s.MyStatus != 7) {
            lobby_.Text1.Enabled = true;
            view_.FocusChatInput();
        }
        if (s.CurrentGameId.isEmpty() && !s.IsSpectating && LobbyMinimized)
            host_.SaljiS(Chr(1) + QStringLiteral("1"));
    }
    LobbyMinimized = true;
}

void LobbyWindowModel::HideIntoTray()
{
    g_.window.LobbyInTray = true;
    view_.HideWindow();
    lobby_.Visible = false;
}

void LobbyWindowModel::Form_Unload()
{
    // The window system's close is one of the program's ends: while another
    // end waits for the member in its box it does nothing. The table hears
    // that this seat is gone, and the program ends without writing the
    // settings; what the disk refused of the member's records has its last
    // try first, as at every end.
    if (!host_.BeginProgramEnd())
        return;
    host_.RemoveTrayIcon();
    host_.Salji(Chr(5) + QString::number(g_.session.MySeat) + Chr(23));
    host_.ProcessPendingEvents();
    host_.CloseConnectionAtExit();
    host_.EndProgram();
}

void LobbyWindowModel::Form_Click()
{
    if (host_.IsTableWindowVisible())
        host_.FokusTekstC();
}

void LobbyWindowModel::Form_MouseDown(int button, int yTwips)
{
    if (yTwips > kDragBand)
        return;
    const bool table = host_.IsTableWindowVisible();
    if (button == kLeftButton && !table)
        view_.StartWindowDrag();
    if (table)
        host_.FokusTekstC();
}

void LobbyWindowModel::resetHover()
{
    if (LobbyHoverFlags[0])
        FMinFace = kMinNormal;
    if (LobbyHoverFlags[1])
        FKrajFace = kCloseNormal;
    LobbyHoverFlags[0] = LobbyHoverFlags[1] = false;
}

void LobbyWindowModel::Form_MouseMove()
{
    for (LabelState& l : lobby_.Label5)
        l.BackStyle = 0;
    resetHover();
}

void LobbyWindowModel::titleMove(int flag, int& face, int hover)
{
    if (!LobbyHoverFlags[size_t(flag)]) {
        face = hover;
        LobbyHoverFlags[size_t(flag)] = true;
    }
}

void LobbyWindowModel::FMin_MouseMove() { titleMove(0, FMinFace, kMinHover); }
void LobbyWindowModel::FMin_MouseDown() { FMinFace = kMinPressed; }
void LobbyWindowModel::FMin_MouseUp() { FMinFace = kMinNormal; }
void LobbyWindowModel::FKraj_MouseMove() { titleMove(1, FKrajFace, kCloseHover); }
void LobbyWindowModel::FKraj_MouseDown() { FKrajFace = kClosePressed; }
void LobbyWindowModel::FKraj_MouseUp() { FKrajFace = kCloseNormal; }

void LobbyWindowModel::FMin_Click()
{
    view_.MinimizeWindow();
    frmMenu_.IgraciPartije.Checked = false;
}

void LobbyWindowModel::FKraj_Click()
{
    if (host_.IsTableWindowVisible() && lobby_.Visible) {
        view_.HideWindow();
        lobby_.Visible = false;
        frmMenu_.IgraciPartije.Checked = false;
        return;
    }
    host_.SaveAndQuit();
}

void LobbyWindowModel::Label5_MouseMove(int index)
{
    for (size_t i = 0; i < lobby_.Label5.size(); ++i)
        lobby_.Label5[i].BackStyle = int(i) == index ? 1 : 0;
}

void LobbyWindowModel::pressLabel(int index, int button, bool down)
{
    if (index < 0 || index >= int(lobby_.Label5.size()))
        return;
    // The left button draws the border while it is held; any button leaves
    // the background transparent.
    if (button == kLeftButton)
        lobby_.Label5Border[size_t(index)] = down;
    lobby_.Label5[size_t(index)].BackStyle = 0;
}

void LobbyWindowModel::Label5_MouseDown(int index, int button) { pressLabel(index, button, true); }
void LobbyWindowModel::Label5_MouseUp(int index, int button) { pressLabel(index, button, false); }

void LobbyWindowModel::Label5_Click(int index)
{
    if (index < 0 || index >= int(lobby_.Label5.size()))
        return;
    g_.lobby.IdleTicks = 0;
    host_.CloseInfoPanel();
    if (fireworks.Timer2Enabled())
        return;
    const LabelState& l = lobby_.Label5[size_t(index)];
    host_.PopupMenu(menuOfLabel(index), l.Left, kMenuTop + kMenuHeight);
}

void LobbyWindowModel::Label11_Click()
{
    DownloadUrl = host_.WebSiteAddress() + QStringLiteral("/download.htm");
    ShellResult = host_.OpenUrl(DownloadUrl);
    host_.SaveAndQuit();
}

void LobbyWindowModel::Label3_Click()
{
    // The installer link also opens the download page: the user downloads
    // and starts the installer himself; nothing is fetched or run from here.
    Label11_Click();
}

} // namespace kv

namespace kv {

ControlList LobbyWindowModel::controls()
{
    ControlList l;
    l.drawn(QStringLiteral("FMin"), FMinFace)
        .drawn(QStringLiteral("FKraj"), FKrajFace)
        .drawn(QStringLiteral("Label2"), Label2.Caption)
        .drawn(QStringLiteral("HScroll1"), HScroll1Value)
        .drawn(QStringLiteral("HScroll2"), HScroll2Value)
        .drawn(QStringLiteral("Picture1"), Picture1Visible)
        .drawn(QStringLiteral("cc11"), cc11Face)
        .drawn(QStringLiteral("cc1"), cc1)
        .drawn(QStringLiteral("cc22"), cc22Face)
        .drawn(QStringLiteral("cc2"), cc2)
        .drawn(QStringLiteral("Picture7"), fireworks.Picture7Visible)
        .drawn(QStringLiteral("Timer2"), fireworks.FrameClockOn)
        .stateOnly(QStringLiteral("LobbyHoverFlags"), LobbyHoverFlags, 0, 1,
                   QStringLiteral("whether a title button shows its hover face, so that the face is given once per "
                                  "entry; the faces are FMin's and FKraj's"))
        .stateOnly(QStringLiteral("LobbyMinimized"), LobbyMinimized,
                   QStringLiteral("whether a resize was handled since the window was shown: the first one reports "
                                  "no return"));
    return l;
}

} // namespace kv
