#pragma once
// The one model of the pop-up menu holders `frmMenu`, `frmMenu1` and
// `frmMenu2`: the state of their items (caption, check mark, enabled,
// visible). The client owns it; every subsystem reads and sets the items of
// its own features here, and the windows mirror them into their menus.
#include <QString>
#include <array>

namespace kv {

struct MenuItemState {
    QString Caption;
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
};

// `frmMenu`: the menus of the table, the lobby's lists, the club, the photo
// windows and the notification-area icon.
struct FrmMenuModel {
    // The table menu and the seat menus.
    MenuItemState mnZavPart{QStringLiteral("Predloži ZAVRŠETAK partije")};
    MenuItemState mnBrisanjePartije{QStringLiteral("Predloži BRISANJE partije")};
    MenuItemState mnPreuzmiPad{QStringLiteral("Preuzmi pad")};
    MenuItemState Meni3{QStringLiteral(" Kraj")};
    MenuItemState mnVratiPotez;
    MenuItemState mnPredajRuku;
    MenuItemState mnIstorija{QStringLiteral("Podsetnik")};
    MenuItemState Meni1{QStringLiteral("Moji štihovi")};
    MenuItemState mnPrethodneRuke;
    MenuItemState dm2{QStringLiteral("Vidi karte igraca kada ne pratite")};
    // The tips item: the account information shows or hides it; its check
    // mark means the user does not want tips.
    MenuItemState mnUputstva;
    std::array<MenuItemState, 2> mnSortKart1{
        MenuItemState{QStringLiteral("Od manjih prema većim")},
        MenuItemState{QStringLiteral("Od većih prema manjim")}};
    // The sound items of the table menu and of the lobby menu; a playing
    // error disables both for the rest of the run.
    MenuItemState Zvuk1;
    MenuItemState mnZvuk;
    MenuItemState mnSlikaIgraca2{QStringLiteral(" Veća slika")};
    // Lobby pop-up items that the club messages and presence switch.
    MenuItemState mnZauzetost{QStringLiteral("Zauzetost")};
    MenuItemState mnPokloniKredite{QStringLiteral("Pokloni kredite")};
    MenuItemState MIzvUplata{QStringLiteral("Izvršena uplata")};
    MenuItemState Grid2_kibic;
    MenuItemState mnPregledC{{}, true, false};
    MenuItemState mnPregled{{}, true, false};
    MenuItemState PromIgraca{QStringLiteral("Promeni igrača")};
    MenuItemState mnPozajmica{QStringLiteral("Pozajmi kredit")};
    MenuItemState mnSUcitajPartiju{QStringLiteral("Učitaj ruku")};
    MenuItemState mnSlikaIgraca3{QStringLiteral(" Veća slika")};
    // The password items of the club menu: remember or forget, change.
    MenuItemState BrisiSifru{QStringLiteral("Zapamti lozinku...")};
    // The notification-area icon's menu mnMinimiz.
    MenuItemState mnOtvori;
    MenuItemState mnCOtvori;  // a separator
    MenuItemState mnOKraj{QStringLiteral("Kraj")};
    MenuItemState PromenaSifre{QStringLiteral("Promeni lozinku..."), false};
    // The lobby's own state of the table menu's item that shows the lobby
    // beside the table.
    MenuItemState IgraciPartije{QStringLiteral("Prikazi Online igrače i partije")};
};

// `frmMenu1`: the competitions menu. The sign-up items are disabled until the
// member's status allows them.
struct FrmMenu1Model {
    MenuItemState mnKupOnLine{QStringLiteral("Kup OnLine"), false};
    MenuItemState mnIgramLigu{QStringLiteral("Igram Ligu"), false};
    MenuItemState mnIgramVLigu{QStringLiteral("Igram Ligu"), false};
};

// `frmMenu2`: the statistics menu and the canned chat replies; their items
// keep their design state (all enabled and visible, none checked) until a
// feature changes one.
struct FrmMenu2Model {};

struct MenuHolderModel {
    FrmMenuModel frmMenu;
    FrmMenu1Model frmMenu1;
    FrmMenu2Model frmMenu2;
};

} // namespace kv
