#pragma once
// The lobby window `F9` without its widgets: its start-up, the chrome (title
// buttons, drag band, menu bar, minimise and restore with their presence
// reports, the window system's close), the session timer `Timer1`, the yes/no
// panel and the fireworks. The window renders this state and forwards the
// user's mouse and keys to the handlers named after the controls.
#include "lobby/LobbyFireworks.h"
#include "lobby/LobbyModel.h"
#include "lobby/LobbyWindowHost.h"

#include <QString>
#include <array>

namespace kv {

class Clock;
struct Globals;
struct FrmMenuModel;
class Settings;

// What the model asks of its own window.
class LobbyWindowView : public FireworksView {
public:
    // Shapes the window with the lobby outline.
    virtual void ApplyLobbyOutline() = 0;
    // Rescales the controls' fonts when the screen is not at 96 dots per inch.
    virtual void ScaleForDpi() = 0;
    // Dresses the window: background, button faces, menu-bar labels.
    virtual void LoadLobbySkinPictures() = 0;
    virtual void HideWindow() = 0;
    virtual void MinimizeWindow() = 0;
    virtual void FocusChatInput() = 0;
    // The press may drag the window: once the held button moves, the mouse
    // goes to the window system's move loop (a click leaves the window).
    virtual void StartWindowDrag() = 0;
};

class LobbyWindowModel {
public:
    // Design values, in twips.
    static constexpr int kDesignLeft = 1200;
    static constexpr int kDesignTop = 900;
    static constexpr int kMenuTop = LobbyModel::kMenuTop;
    static constexpr int kMenuHeight = LobbyModel::kMenuHeight;
    static constexpr int kDragBand = 500;
    // Cells of the picture store: button faces and title-button faces.
    static constexpr int kFaceNormal = 0;
    static constexpr int kFacePressed = 2;
    static constexpr int kMinNormal = 3, kMinHover = 4, kMinPressed = 5;
    static constexpr int kCloseNormal = 6, kCloseHover = 7, kClosePressed = 8;
    // The session timer's counters are 16-bit: they stop at their limit.
    static constexpr int kTickLimit = 32767;

    LobbyWindowModel(Globals& g, LobbyModel& lobby, FrmMenuModel& frmMenu, Settings& settings,
                     LobbyWindowHost& host, LobbyWindowView& view, RandomSource& random, const Clock& clock);

    // --- load, chrome and menu bar -------------------------------------------
    void Form_Load();
    // `minimized`: the window state is minimised; `innerHeight`: its inner
    // height in pixels (0 while minimised); `visible`: it is shown.
    void Form_Resize(bool minimized, int innerHeight, bool visible);
    // The window hidden into the notification area: it leaves the task bar,
    // counts as minimised until it is shown again, and the icon brings it
    // back.
    void HideIntoTray();
    void Form_Unload();
    void Form_Click();
    // Y in twips from the window's top.
    void Form_MouseDown(int button, int yTwips);
    void Form_MouseMove();

    void FMin_MouseMove();
    void FMin_MouseDown();
    void FMin_MouseUp();
    void FMin_Click();
    void FKraj_MouseMove();
    void FKraj_MouseDown();
    void FKraj_MouseUp();
    void FKraj_Click();

    void Label5_MouseMove(int index);
    void Label5_MouseDown(int index, int button);
    void Label5_MouseUp(int index, int button);
    void Label5_Click(int index);
    void Label11_Click();
    void Label3_Click();

    // The restricted welcome's panel.
    void ShowInstallationNoticePanel() { Picture1Visible = true; }

    // --- session timer -------------------------------------------------------
    void Timer1_Timer();

    // --- yes/no panel --------------------------------------------------------
    // Puts a question on the lobby's panel (LobbyModel::AskYesNo).
    void AskYesNo(const QString& text, const QString& key);
    void cmdDa_MouseDown();
    void cmdDa_MouseUp();
    void cmdNe_MouseDown();
    void cmdNe_MouseUp();

    // --- fireworks -----------------------------------------------------------
    LobbyFireworks fireworks;
    void RadiVatromet() { fireworks.RadiVatromet(); }

    // Every control of this model (the lobby's shared controls are
    // LobbyModel's): drawn by the window, or kept as state with the reason.
    ControlList controls();

    // --- control state -------------------------------------------------------
    // The window's own chrome, which only these handlers write.
    std::array<bool, 11> LobbyHoverFlags{};
    bool LobbyMinimized = false;
    int FMinFace = kMinNormal;
    int FKrajFace = kCloseNormal;
    LobbyLabel Label2;  // the command-line text
    int HScroll1Value = 150;
    int HScroll2Value = 3;
    bool Picture1Visible = false;  // the new-version panel

    // The yes/no panel's buttons (the panel itself is LobbyModel's).
    int cc11Face = kFaceNormal, cc22Face = kFaceNormal;
    // Their captions "Da" and "Ne" (Top in twips inside the button: 90 at
    // design, 80 while pressed, 60 after a release).
    LabelState cc1, cc2;

    // The download page's address last opened, and what the desktop said.
    QString DownloadUrl;
    bool ShellResult = false;

private:
    void answer(bool yes);
    void pressLabel(int index, int button, bool down);
    void titleMove(int flag, int& face, int hover);
    void resetHover();

    Globals& g_;
    LobbyModel& lobby_;
    FrmMenuModel& frmMenu_;
    Settings& settings_;
    LobbyWindowHost& host_;
    LobbyWindowView& view_;
};

// The pop-up menu of a menu-bar label.
LobbyMenu menuOfLabel(int index);

} // namespace kv
