// The seat call labels Igrac(1..3), which record each seat's latest call, and
// the seat name labels Igrac1(1..3) with their hover mark and pop-up menus.
#include "engine/TableEngine.h"

namespace kv {

void TableEngine::SetCallCaption(int seat, const QString& caption)
{
    if (seat < 1 || seat > 3)
        return;
    if (Igrac[seat].Caption == caption)
        return;  // a label announces only a real change
    Igrac[seat].Caption = caption;
    Igrac_Change(seat);
}

void TableEngine::Igrac_Change(int index)
{
    // Another player's call during bidding and contract clicks; the user's own
    // call has clicked from its button already.
    if (Phase >= 2 && Phase <= 13 && g_.session.MySeat != SeatToAct) {
        view_->PlaySoundFile(QStringLiteral("s1.wav"));
        view_->Repaint();
    }
}

void TableEngine::Igrac1_MouseMove(int index)
{
    if (index < 1 || index > 3)
        return;
    if (!Igrac1[index].Caption.isEmpty() && index != g_.session.MySeat && !g_.session.IsSpectating)
        Igrac1[index].BackStyle = 1;
}

void TableEngine::Igrac1_MouseDown(int index, int button)
{
    if (index < 1 || index > 3 || button != 2 || g_.session.IsSpectating)
        return;
    const int me = g_.session.MySeat;
    if (index == me) {
        view_->ShowPopupMenu(SeatMenu::PrefJa);
        return;
    }
    g_.lobby.SelectedPlayer = Igrac1[index].Caption;
    g_.table.ClickedSeat = index;
    // Of the two other seats the lower one has photo window 2, the higher 3.
    int lower = 0;
    for (int s = 1; s <= 3; ++s) {
        if (s != me) {
            lower = s;
            break;
        }
    }
    frmMenu.mnSlikaIgraca2.Visible = (index == lower);
    frmMenu.mnSlikaIgraca3.Visible = (index != lower);
    view_->ShowPopupMenu(SeatMenu::PrefOn);
}

}  // namespace kv
