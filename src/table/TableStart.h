#pragma once
// The table session's beginning: the game start "Y" and the table-ready "V",
// the spectator's entry "L" and summary "f", the spectator notices "g", ".",
// "h", ",", the highlighted table line "i", the table preparation for playing
// or watching, the seat view rotation and the table options of the menus.
// Headless: it writes the table's models (TableEngine, TableSession) and the
// menu items below; what concerns other windows goes out through its port.
#include "state/Controls.h"
#include "state/MenuHolder.h"

#include <QString>
#include <array>

namespace kv {

class ControlList;
class MessageSink;
class RandomSource;
class Settings;
class TableEngine;
class TableSession;
struct Globals;

// The items of the table's pop-up menus that the session start and the
// options set (the engine keeps its own in TableEngine::frmMenu).
struct TableMenuItems {
    // Their one list.
    ControlList controls();
    MenuItemState mnZabKibic{QStringLiteral("Zabrani kibicere")};
    MenuItemState mnZabSmajli{QStringLiteral("Zabrani smajlije")};
    MenuItemState mnPorServer{QStringLiteral("Odvoj poruke Servera"), true, false};
    MenuItemState mnRezZavPart{QStringLiteral("Rezultati završenih partija")};
    std::array<MenuItemState, 3> mnRezZavPart1{MenuItemState{QStringLiteral("Prikazuj sve")},
                                               MenuItemState{QStringLiteral("Samo Liga i Kup")},
                                               MenuItemState{QStringLiteral("Ne prikazuj")}};
    MenuItemState mnMojOdziv{QStringLiteral("Odziv")};
    MenuItemState mnDozPauza{QStringLiteral("Dozvola pauziranja")};
    MenuItemState mnMojaSlika{QStringLiteral("Moja slika")};
    MenuItemState mnCVratiPotez{QString(), true, false};
    MenuItemState mnCrtaBris{QString(), true, false};
};

// Faces of the two picker buttons: frmMenu.Slika(0) enabled, Slika(9) disabled.
inline constexpr int kPickerFaceEnabled = 0;
inline constexpr int kPickerFaceDisabled = 9;

// The places of the previous-hands frame's per-seat controls (twips, inside
// the frame); the rotation moves them with the table.
struct FramePlace {
    int Left = 0;
    int Top = 0;
};

// What the session's start and the table options ask of the windows, the
// lobby and the client's state.
class TableStartPort {
public:
    virtual ~TableStartPort() = default;
    // The table window takes the lobby's place / the lobby becomes the narrow
    // panel beside it (the switch between table and lobby).
    virtual void PrepareTableView() = 0;
    virtual void DockLobbyPanel() = 0;
    virtual bool TableWindowVisible() const = 0;
    // The lobby's session timer off and on again (its join ticks start anew).
    virtual void RestartLobbySessionTimer() = 0;
    // The lobby window beside the table: whether it is shown and not
    // minimised; show it there; hide it.
    virtual bool LobbyShownNormal() const = 0;
    virtual void ShowLobbyBesideTable() = 0;
    virtual void HideLobby() = 0;
    // The separate server-messages window.
    virtual bool ServerMessagesShown() const = 0;
    virtual void ShowServerMessages() = 0;
    virtual void CloseServerMessages() = 0;
    virtual void HideServerMessages() = 0;
    // The table chat input gets the focus when it is enabled and in view.
    virtual void FokusTekstC() = 0;
    // The running number of the disconnection panel's entries back at 0.
    virtual void ResetDisconnectSeq() = 0;
    // The competition periods: the league and cup periods (MMYY of the
    // current period at characters 9..12) and the weekly league numbers
    // (the current one at characters 9..12); empty until announced.
    virtual QString LeagueCupPeriods() const = 0;
    virtual QString WeeklyLeagueNumber() const = 0;
};

class TableStart {
public:
    TableStart(Globals& g, TableEngine& table, TableSession& session, Settings& settings, MessageSink& sink,
               RandomSource& random, TableStartPort& port);
    TableMenuItems menu;

    // The game-kind indicators LkKr(0..3): cup, league, friends, credit; lit
    // shows Ledz(0), unlit Ledz(1).
    using Indicator = LampState;
    std::array<Indicator, 4> LkKr;
    int Image6Face = kPickerFaceEnabled;  // smiley picker face
    int Image8Face = kPickerFaceEnabled;  // sound-smiley picker face
    // The controls above, listed once.
    ControlList controls();

    // State of the session start.
    bool ResumingGame = false;
    int PendingBule = 0;
    int PendingRefe = 0;
    int ResponseQueryTime = 0;
    int ConnectTicks = 0;  // the waiting dots' counter

    // Places of the previous-hands frame's controls, 1..3.
    std::array<FramePlace, 4> GridR1;
    std::array<FramePlace, 4> Grid4;
    std::array<FramePlace, 4> LicDo;
    std::array<FramePlace, 4> OdnRuke;
    // Their design places, set once at construction.
    void PlaceFrameControlsAtDesign();

    // Server messages (bodies without the kind character).
    void BeginGameStart();
    void HandleGameStart(const QString& body);
    void HandleTableReady();
    // True where the spectator's table came up: the answer to his own
    // request to watch.
    bool HandleSpectatorWait(const QString& body);
    // "f": the table's summary for the waiting spectator; he answers "E".
    void HandleTableSnapshot(const QString& body);
    void HandleSpectatorJoined(const QString& body, bool quiet);
    void HandleSpectatorLeft(const QString& body, bool quiet);
    void HandleImportantTableLine(const QString& body);

    // The table in a clean state for a session; MySeat set before.
    void PrepareTable(bool playing);

    // The seat view rotation of the thirteen per-seat control arrays.
    void RotateSeatsForward();
    void RotateSeatsBackward();

    // Table options.
    void EnaSmajli();
    void DisSmajli();
    void ZabraniKibicere();
    void ZabraniSmajlije();
    void PrikaziOnLinePartije();
    void OdvojPoruke();
    // The menu command "Raširi karte" (refuses while the talon is in the hand).
    void mnRasKarte_Click();
    void RasiriKarte();

    // The spectator's waiting dots, one tick.
    void TimerKibic1_Timer();
    // The ready report after a hand, one tick (waits for announced spectators).
    void TimerKibic_Timer();

private:
    void ShowGameKindNotices();
    // The hand and game state an earlier game left, cleared.
    void ClearPreparedState(bool playing);
    QString FormatPeriod() const;

    Globals& g_;
    TableEngine& t_;
    TableSession& s_;
    Settings& settings_;
    MessageSink& sink_;
    RandomSource& random_;
    TableStartPort& port_;
};

// A seat digit "1".."3" at the start of a field; 0 for anything else.
int SeatDigit(const QString& field);

}  // namespace kv
