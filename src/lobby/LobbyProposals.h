#pragma once
// The user's own game proposals from the lobby: choosing the partner (the
// second or third player), proposing to the partner alone (Chr(131)) or to
// him and one more member ("|"), dropping the partner, and the bule and refe
// sliders, whose labels keep the values sent while a proposal is in flight.
// Answers to received proposals are the club dispatch's OdgNaPredlog.
#include <QString>
#include <functional>

namespace kv {

struct Globals;
class LobbyModel;
struct ClubState;
struct FrmMenuModel;
class ClubView;
class TableEngine;

class LobbyProposals {
public:
    LobbyProposals(Globals& g, LobbyModel& lobby, ClubState& club, FrmMenuModel& frmMenu, ClubView& view,
                   std::function<TableEngine&()> table);

    // The two items of the member's pop-up: credit "0" (MPredPart) or "1"
    // (MPredPartKredit); the caption of MPredPart tells choosing from proposing.
    void PredloziPartiju(const QString& name, const QString& credit);
    void UkloniIgraca();
    void HScroll1_Change(int value);
    void HScroll2_Change(int value);

private:
    void line(const QString& text, int colour);

    Globals& g_;
    LobbyModel& F9_;
    ClubState& club_;
    FrmMenuModel& menu_;
    ClubView& view_;
    std::function<TableEngine&()> table_;
};

}  // namespace kv
