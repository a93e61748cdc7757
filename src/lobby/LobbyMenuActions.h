#pragma once
// The click handlers of the lobby's member and games menus, the club menu
// and the help pages, and the tray menu's rule for restoring the windows:
// each sends one request, asks one question on the lobby's yes/no panel,
// opens a dialog or toggles a setting. What the windows must do is reached
// through the port.
#include "state/MenuHolder.h"

#include <QString>

namespace kv {

struct Globals;
struct ClubState;
class LobbyModel;
class LobbyWindowModel;
class MessageSink;
class Settings;

// What the lobby's menus ask of the client.
class LobbyMenuPort {
public:
    virtual ~LobbyMenuPort() = default;
    // The user's own and another member's response-time query.
    virtual void OwnResponseQuery() = 0;
    virtual void PlayerResponseQuery() = 0;
    // Dialogs opened with the lobby window disabled.
    virtual void ShowPayment() = 0;
    virtual void ShowOptions() = 0;
    // The saved-games review from the club menu.
    virtual void PregledPartijaIzIgre() = 0;
    // Opens an address in the user's browser; false when that failed.
    virtual bool OpenUrl(const QString& url) = 0;
    // The club's web site, in front of the help pages' paths.
    virtual QString WebSite() const = 0;
};

// The window states `mnOtvori` reads (a minimised window is not counted as
// visible) and what it does: restore a minimised window to its normal state,
// show a window.
struct TrayWindows {
    bool TableVisible = false;
    bool TableMinimized = false;
    bool LobbyVisible = false;
    bool LobbyMinimized = false;
};
struct TrayRestore {
    bool restoreTable = false;
    bool showTable = false;
    bool restoreLobby = false;
    bool showLobby = false;
};

class LobbyMenuActions {
public:
    LobbyMenuActions(Globals& g, ClubState& club, LobbyModel& lobby, LobbyWindowModel& window, FrmMenuModel& frmMenu,
                     Settings& settings, MessageSink& sink, LobbyMenuPort& port);

    // Grid1_Ja
    void MStat_Click();
    void MVrOdziva_Click();
    void MPrekPart_Click();
    void MPreosKred_Click();
    void mnPozajmljeniK_Click();
    void mnPoklonjeniKrediti_Click();
    void MIzvUplata_Click();

    // Grid1_On (the proposal items and the remove item are the lobby
    // proposals'; the lists' clicks prepare the menu)
    void MMedjDueli_Click();
    void MStatIgraca_Click();
    void MOdzivIgraca_Click();
    void mnImaLigaKup_Click();
    void mnPoklon_Click(int credits);
    void mnPrijatelj_Click();
    void mnPozajmica_Click();
    void mnDrugiNik_Click();

    // Grid2_RM (spectating, joining and leaving an open table are the lists'
    // clicks')
    void Grid2_odigrane_Click();
    void Grid2_igraci_Click();
    void mnStatusSledeceP_Click();
    void mnDrNik_Click();

    // Zevak1
    // (the password items are the password dialogs', "Kraj" the lobby window's)
    void mnZauzetost_Click();
    void mnIzborTabli_Click();
    void mnUputstva_Click();
    void mnPregledPartija_Click();
    // The sound switch, shared with the table's options menu.
    void mnZvuk_Click();

    // Meni10: a page of the club's web site ("" its start page).
    void openHelpPage(const QString& path);

    // mnMinimiz's "Otvori" (closing a photo window is the photo windows',
    // the tray's "Kraj" the lobby window's)
    static TrayRestore mnOtvori(const TrayWindows& w);

private:
    void statistics(const QString& name, const QString& whose);
    void duels(const QString& other);

    Globals& g_;
    ClubState& club_;
    LobbyModel& lobby_;
    LobbyWindowModel& window_;
    FrmMenuModel& frmMenu_;
    Settings& settings_;
    MessageSink& sink_;
    LobbyMenuPort& port_;
};

}  // namespace kv
