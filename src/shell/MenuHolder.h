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
    // The busy mark of the club menu ("Zauzetost"), and the table menu's item
    // that shows the lobby beside the table.
    MenuItemState mnZauzetost{QStringLiteral("Zauzetost")};
    MenuItemState IgraciPartije{QStringLiteral("Prikazi Online igrače i partije")};
};

} // namespace kv
