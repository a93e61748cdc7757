#pragma once
// State of the items of the pop-up menu holder `frmMenu` that the headless
// models read and change; the menus themselves render it.
#include <QString>

namespace kv {

struct MenuItemState {
    QString Caption;
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
};

struct MenuHolderState {
    // The sound items of the table menu and of the lobby menu; a playing
    // error disables both for the rest of the run.
    MenuItemState Zvuk1;
    MenuItemState mnZvuk;
    // The tips item of the table menu: the account information shows or
    // hides it; its check mark means the user does not want tips.
    MenuItemState mnUputstva;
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
};

// The league and cup sign-up items of the second menu holder `frmMenu1`.
struct MenuHolder1State {
    MenuItemState mnKupOnLine{QStringLiteral("Kup OnLine"), false};
    MenuItemState mnIgramLigu{QStringLiteral("Igram Ligu"), false};
    MenuItemState mnIgramVLigu{QStringLiteral("Igram Ligu"), false};
};

} // namespace kv
