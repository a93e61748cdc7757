#pragma once
// The switch between the game table window and the lobby: the table takes
// the lobby's place and the lobby becomes the narrow panel beside it; on the
// way back the lobby gets its full shape at the table's place and the table
// session's state is cleared. The windows are reached through small ports,
// so the lobby window only has to implement LobbyPort, and tests use fakes.
#include "shell/ScreenPlacement.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

namespace kv {

class MessageSink;
class Settings;
class TableEngine;
class TableStart;
struct Globals;

// A top-level window as the switch moves it; places in twips.
class WindowPort {
public:
    virtual ~WindowPort() = default;
    virtual bool isVisible() const = 0;
    // Minimised as the member sees it: by the client, or held so by the
    // window manager whatever the client believes.
    virtual bool isMinimized() const = 0;
    // Neither minimised nor maximised.
    virtual bool isNormal() const = 0;
    // Brought back from minimised or maximised, however it got there. On a
    // step that takes no keyboard a minimised window is left hidden, with
    // nothing of it on the screen (the window manager activates a minimised
    // window as it comes back, whatever the window asks): the caller's
    // show() brings it onto the screen.
    virtual void showNormal() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual int left() const = 0;
    virtual int top() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void move(int left, int top) = 0;
    virtual void resize(int width, int height) = 0;
    // The area the desktop leaves to windows on the screen the window
    // stands on (its panels left out); empty when there is no screen.
    virtual QRect screenArea() const = 0;
    // The window's drawn part (its outline's bounds, or the whole window),
    // relative to its top left.
    virtual QRect drawnPart() const = 0;
};

// What the switch asks of the lobby window besides placing it.
class LobbyPort : public WindowPort {
public:
    // The full window (skin P2, 576-byte outline) or the narrow panel beside
    // a table (skin p4, 416-byte outline).
    virtual void setPanelShape(bool panel) = 0;
    // Whether the window has the narrow panel's shape.
    virtual bool isPanel() const = 0;
    // Whether the window is on the screen as the window system has it
    // (shown, and not minimised nor in the notification area), whatever
    // state the client believes it in.
    virtual bool isOnScreen() const = 0;
    // The narrow panel's outline (the rectangles of its drawn part, relative
    // to its top left), whatever shape the window has now.
    virtual QList<QRect> panelOutline() const = 0;
    // The whole lobby's drawn part (its full outline's bounds, relative to
    // its top left), whatever shape the window has now.
    virtual QRect wholeDrawnPart() const = 0;
    // Brings the window up over the other windows.
    virtual void raise() = 0;
    // The window becomes the active one, with the keyboard, where the
    // running step may take it (the client's KeyboardRule).
    virtual void takeKeyboard() = 0;
    // Minimised to the task bar.
    virtual void showMinimized() = 0;
    // Hidden into the notification area: it leaves the task bar, counts as
    // minimised, and the icon brings it back.
    virtual void hideIntoTray() = 0;
    // The report pane Rt1(2) emptied and hidden with its frame Picture10,
    // when it is shown.
    virtual void closeReportPane() = 0;
    virtual void hideQuestionPanel() = 0;  // Picture8
    // The caption of the lobby's Label2.
    virtual QString label2() const = 0;
    virtual void setChatInputEnabled(bool enabled) = 0;
    // The chat input, when visible, enabled and focused.
    virtual void focusChatInputIfVisible() = 0;
    // The sound-smiley palette hidden, its button's normal face, disabled.
    virtual void resetSoundPicker() = 0;
};

// The separate server-messages window, loaded on first use.
class ServerMessagesPort : public WindowPort {
public:
    virtual bool isLoaded() const = 0;
    // Loads it with its design size, scaled for the screen.
    virtual void load() = 0;
    virtual void unload() = 0;
};

// What the switch asks of the lobby's lists, the photo windows and the
// table window.
class TableLobbySwitchPort {
public:
    virtual ~TableLobbySwitchPort() = default;
    // The user's table removed from the lobby's tables grid.
    virtual void ObrisiGrid2(const QString& gameNumber) = 0;
    // The three player photo windows closed.
    virtual void ClosePhotoWindows() = 0;
    // The table window was minimised (by its "_", the window manager, or
    // into the notification area), or came back: the photo windows go and
    // come with it.
    virtual void PhotoWindowsFollowTable(bool tableAway) = 0;
    // Whether the table window stands at the place the program computed
    // for it at the start (no place was stored) and has not moved since.
    virtual bool TableAtFirstPlace() const = 0;
    // Whether the windows of the running step take the keyboard (the
    // client's KeyboardRule).
    virtual bool TakesKeyboard() const = 0;
    // The member's game ends as he leaves his table: the hands the disk
    // refused are written once more, and those still kept are named in the
    // lobby.
    virtual void GameRecordsLeft() = 0;
};

class TableLobbySwitch {
public:
    TableLobbySwitch(Globals& g, TableEngine& table, TableStart& start, Settings& settings, MessageSink& sink,
                     WindowPort& tableWindow, LobbyPort& lobby, ServerMessagesPort& form3, TableLobbySwitchPort& port);

    void PrepareTableView();
    void DockLobbyPanel();
    void Form1uF9Igrac();
    void Form1uF9Kibic();
    // The way back to the lobby. Its windows come up with the keyboard, or
    // without it, as one answer of the client's KeyboardRule has it, taken
    // before the table shows a moment (the caller runs it as one step).
    void Form1uF9();
    void FokusTekstC();
    // The whole lobby takes the table's place, on the table's screen, and
    // shows: after the login, on leaving a table, and on leaving the
    // saved-games review, where the panel stood beside the table and the
    // whole lobby there could be out of reach. A place the member chose for
    // the table (dragged or saved) is kept while he can reach the lobby
    // there; the table's first place, which the program computed, is the
    // lobby's too, and the lobby comes whole onto the screen where it fits.
    void LobbyTakesTablesPlace();
    // Where LobbyTakesTablesPlace puts the whole lobby, twips: the place the
    // program's end keeps for the next start while the lobby stands as the
    // panel beside the table.
    QPoint WholeLobbyPlaceAtTheTable() const;

    // The server-messages window above the table (shared by the switch and
    // the option "Odvoj poruke Servera").
    void ShowServerMessagesAboveTable();
    // Above the table's top edge, between its tabs, whole on the screen
    // where it fits; on showing it the table moves down when there is no
    // room above it (not after a drag).
    void PlaceServerMessages(bool makeRoom = false);
    void CloseServerMessages();
    // The lobby beside the table (the option "Prikazi Online igrače i partije"),
    // the table left where it stands.
    void ShowLobbyBesideTable();
    // The table menu's tick "Prikazi Online igrače i partije" follows
    // whether the panel is on the screen.
    void TickPanelItem();
    // The table window moved (the member dragged it, or the program placed
    // it): the server-messages window and the docked panel go along.
    void TableMoved();
    // The table window came up over the other windows (it brought itself
    // forward, or the member clicked or activated it): the panel docked
    // beside it comes up over it again, so that on a screen too narrow for
    // both side by side the panel stays over the table, where the member can
    // reach it.
    void TableRaised();
    // The table window was minimised (its "_", or the window manager): the
    // players' photos go with it, and the lobby shown beside it goes too,
    // into the notification area with the table where there is one
    // (`intoTray`), else to the task bar. A lobby the member had hidden or
    // minimised himself stays as he left it, but with the table in the
    // notification area none stays in the task bar.
    void TableMinimised(bool intoTray);
    // The table window came back (from the task bar, the window manager, the
    // notification area or the client itself): the photos and the panel that
    // went with it come back beside it, and the table comes forward, active,
    // with the panel over it.
    void TableRestored();
    // The lobby window was shown, hidden, minimised or restored. The panel
    // that went with its table and came back alone (its own task-bar entry,
    // or the window manager) brings the table back with it: the two come
    // back together by every route.
    void LobbyShownOrHidden();
    // The window system took the lobby window off the screen (told at once,
    // before the lobby may be back).
    void LobbyLeftTheScreen();

    // Fixed offsets, twips (times DpiScale).
    static constexpr int kPanelOffset = 2950;

private:
    int scaled(int twips) const;
    // The two windows' parts, the panel's offset beside the table, the
    // table's top band and its "_" and "X", twips (shell/ScreenPlacement.h).
    Docking docking() const;
    // What of a window must stay on the screen, twips.
    Reach reach() const;
    // The lobby beside the table asked at `table` (shell/ScreenPlacement.h);
    // `moveTable` false leaves the table where it is and places the lobby
    // only.
    void placeTableAndPanel(QPoint table, const QRect& area, bool moveTable);

    Globals& g_;
    TableEngine& t_;
    TableStart& start_;
    Settings& settings_;
    MessageSink& sink_;
    WindowPort& table_;
    LobbyPort& lobby_;
    ServerMessagesPort& form3_;
    TableLobbySwitchPort& port_;
    // How the panel went away with the minimised table, to come back with
    // it: from the screen, or minimised by the member already and taken into
    // the notification area with the table. Only the first is the member's
    // lobby in view when a game ends meanwhile.
    enum class PanelAway { No, FromView, Minimised };
    PanelAway panelAway_ = PanelAway::No;
    // The panel that went with the table from the screen has left it since
    // (only while panelAway_ is FromView).
    bool panelOffScreen_ = false;
    // The panel is no longer away with the table: how it had gone.
    PanelAway forgetPanelAway();
};

}  // namespace kv
