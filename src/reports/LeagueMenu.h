#pragma once
// The competitions menu `mnLigaKup` of `frmMenu1`: its tree in design order,
// the request each item sends, and the sign-up question (`ConfirmSignUp`)
// that holds a sign-up request until the member answers on the lobby's
// yes/no panel.
#include "reports/CompetitionState.h"
#include "state/Globals.h"
#include "state/MenuHolder.h"

#include <QString>
#include <vector>

namespace kv {

class LeagueMenuHost {
public:
    virtual ~LeagueMenuHost() = default;
    virtual void SaljiS(const QString& text) = 0;
    // The lobby's yes/no panel: `Label7` = question (black), `Frame1` =
    // caption, `Picture8` shown; and the request held for "Da".
    virtual void AskYesNo(const QString& question, const QString& caption) = 0;
    virtual void SetPendingConfirmRequest(const QString& request) = 0;
};

struct LeagueMenuEntry {
    int level = 1;  // 1 a submenu of `mnLigaKup`, 2 an item of a submenu
    const char* name = "";
    MenuItemState* item = nullptr;
    QString request;       // sent on a click; empty for submenus and separators
    bool confirm = false;  // a sign-up: asked first
    bool isSeparator() const { return item && item->Caption == QLatin1String("-"); }
};

// The tree of `mnLigaKup` over the items of `menu`, in design order.
std::vector<LeagueMenuEntry> LeagueMenuTree(FrmMenu1Model& frmMenu1, LeagueCupItems& items);

// The question of a sign-up code ("L00", "L01", "LA", "L60", "L65").
QString SignUpQuestion(const Globals& g, const CompetitionGlobals& periods, const QString& code);

class LeagueMenu {
public:
    LeagueMenu(const Globals& g, const CompetitionGlobals& periods, LeagueMenuHost& host) : g_(g), c_(periods), host_(host) {}

    // The Click of an item: sends its request, or asks for a sign-up.
    void Click(const LeagueMenuEntry& entry);
    void ConfirmSignUp(const QString& code);

private:
    const Globals& g_;
    const CompetitionGlobals& c_;
    LeagueMenuHost& host_;
};

}  // namespace kv
