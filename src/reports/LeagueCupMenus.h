#pragma once
// The competition periods announced by the club message "Ah": stores them,
// announces a change to the member (`PisiIgracu`), and sets the captions,
// enabled and visible states of the competitions menu.
#include "reports/CompetitionState.h"
#include "state/Globals.h"
#include "state/MenuHolder.h"

#include <QString>

namespace kv {

// What the periods update does outside the menu model.
class LeagueCupMenusHost {
public:
    virtual ~LeagueCupMenusHost() = default;
    // The table window is visible or minimised.
    virtual bool TableShownOrMinimized() const = 0;
    virtual void AddTableChatLine(const QString& text, bool bold) = 0;
    virtual void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) = 0;
    // The lobby's " Takmičenja " label (`Label5(1)`): hidden, the judging
    // label `Label5(2)` takes its place; shown, it goes back to its own.
    virtual void ShowCompetitionsLabel(bool shown) = 0;
};

class LeagueCupMenus {
public:
    LeagueCupMenus(const Globals& g, CompetitionGlobals& periods, FrmMenu1Model& frmMenu1, LeagueCupItems& items,
                   LeagueCupMenusHost& host)
        : g_(g), c_(periods), f_(frmMenu1), m_(items), host_(host)
    {
    }

    // `body` is the "Ah" message from its third character (the sub-type).
    void UpdateLeagueCupMenus(const QString& body);
    // A finished notice to wherever the member is: the table chat while the
    // table window is shown or minimised, and always the lobby chat.
    void PisiIgracu(const QString& text);

private:
    void applyFlag();
    void announce(const CompetitionGlobals& old);
    void monthlyItems();
    void cupItems();
    void weeklyItems();
    bool statusAllowsPlay() const;
    QString P(int start) const;
    QString W(int start) const;

    const Globals& g_;
    CompetitionGlobals& c_;
    FrmMenu1Model& f_;
    LeagueCupItems& m_;
    LeagueCupMenusHost& host_;
    // The values stored while the club ran no competition were never written
    // into the items: the next message that offers competitions writes them
    // all, changed or not.
    bool itemsBehind_ = false;
};

}  // namespace kv
