#pragma once
// The items of the menu holder frmMenu that the table's menus show: the
// holder is one model of the whole client, and this is the table's share of
// it, listed once (ControlList) like every model's controls.
namespace kv {

class ControlList;
struct FrmMenuModel;

ControlList TableFrmMenuControls(FrmMenuModel& m);

}  // namespace kv
