#pragma once
// The click handlers of the lobby's member and games menus, the club menu,
// the photo windows' menus and the tray menu: each sends one request, asks
// one question on the lobby's yes/no panel, opens a dialog or toggles a
// setting. What the windows must do is reached through the hooks.
#include "state/MenuHolder.h"

#include <QString>
#include <functional>

namespace kv {

struct Globals;
struct ClubState;
class LobbyModel;
class LobbyWindowModel;
class MessageSink;
class Settings;

struct LobbyMenuHooks {
    std::function<void(const QString& name, const QString& credit)> PredloziPartiju;
    std::function<void()> UkloniIgraca;
    std::function<void()> OwnResponseQuery;
    std::function<void()> PlayerResponseQuery;
    // Dialogs opened with the lobby window disabled.
    std::function<void()> ShowPayment;
    std::function<void()> ShowOptions;
    std::function<void(bool changePassword)> ShowPasswordDialog;
    std::function<void()> PregledPartijaIzIgre;
    std::function<void()> FKraj;
    std::function<void(int window)> ClosePhoto;
    // Opens an address in the user's browser; false when that failed.
    std::function<bool(const QString& url)> OpenUrl;
    // A resumed game is not being joined when spectating starts.
    std::function<void()> ClearResumingGame;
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

// Starting to watch a game from the lobby: a spectator has no move to take
// back and no game to propose ending, and the table's preparation for
// watching leaves these items as an earlier game of the user's left them.
inline void hideSeatedOnlyItems(FrmMenuModel& m)
{
    m.mnVratiPotez.Visible = false;
    m.mnZavPart.Visible = false;
}

class LobbyMenuActions {
public:
    LobbyMenuActions(Globals& g, ClubState& club, LobbyModel& lobby, LobbyWindowModel& window, FrmMenuModel& frmMenu,
                     Settings& settings, MessageSink& sink);

    LobbyMenuHooks hooks;
    // The club's web site, in front of the help pages' paths.
    std::function<QString()> WebSite;

    // Grid1_Ja
    void MStat_Click();
    void MVrOdziva_Click();
    void MPrekPart_Click();
    void MPreosKred_Click();
    void mnPozajmljeniK_Click();
    void mnPoklonjeniKrediti_Click();
    void MIzvUplata_Click();

    // Grid1_On: the proposal items' captions and the remove item by the
    // proposal being composed, set before the menu pops.
    struct MemberMenuItems {
        MenuItemState MPredPart;
        MenuItemState MPredPartKredit;
        MenuItemState mnUkloniIgraca{QStringLiteral("Ukloni igrača"), true, false};
    };
    MemberMenuItems member;
    void PrepareMemberMenu();
    void MPredPart_Click();
    void MPredPartKredit_Click();
    void mnUkloniIgraca_Click();
    void MMedjDueli_Click();
    void MStatIgraca_Click();
    void MOdzivIgraca_Click();
    void mnImaLigaKup_Click();
    void mnPoklon_Click(int credits);
    void mnPrijatelj_Click();
    void mnPozajmica_Click();
    void mnDrugiNik_Click();

    // Grid2_RM, for the block whose header row's first cell is given (the
    // list's current row is its first seat row).
    void Grid2_kibic_Click(const QString& headerCell, int listRows, int currentRow);
    void Grid2_odigrane_Click();
    void Grid2_igraci_Click();
    void mnStatusSledeceP_Click();
    void mnDrNik_Click();
    // mnGrid22 and mnGrid222
    void mnUkljuciSeUPartiju_Click(const QString& joinTableNumber);
    void mnIskljuciSeIzPartije_Click();

    // Zevak1
    void mnZauzetost_Click();
    void BrisiSifru_Click();
    void PromenaSifre_Click();
    void mnIzborTabli_Click();
    void mnUputstva_Click();
    void mnPregledPartija_Click();
    void KrajKlub_Click();
    // The sound switch, shared with the table's options menu.
    void mnZvuk_Click();

    // Meni10: a page of the club's web site ("" its start page).
    void openHelpPage(const QString& path);

    // mnWebSlika1..3 and mnMinimiz
    void mnZatvoriSliku_Click(int window);
    static TrayRestore mnOtvori(const TrayWindows& w);
    void mnOKraj_Click();

private:
    void statistics(const QString& name, const QString& whose);
    void duels(const QString& other);
    void passwordDialog(bool change);

    Globals& g_;
    ClubState& club_;
    LobbyModel& lobby_;
    LobbyWindowModel& window_;
    FrmMenuModel& frmMenu_;
    Settings& settings_;
    MessageSink& sink_;
};

}  // namespace kv
