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
};

} // namespace kv
