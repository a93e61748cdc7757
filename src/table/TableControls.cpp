// The one lists of the table window's controls that the table session's
// models hold (the engine's own are listed in engine/EngineControls.cpp).
#include "table/TableControls.h"

#include "state/ControlList.h"
#include "table/TableEvents.h"
#include "table/TableSession.h"
#include "table/TableStart.h"

namespace kv {

// Each `drawn` entry pairs a control name with its model member; `stateOnly` entries also carry
// the text of why they are kept. The two numbers match index ranges used elsewhere: seats 1..3 as
// in the layout's per-seat tables, and `Grid2Box` from 2 because seat 1 has no open-hand grid
// there.
ControlList TableSession::controls()
{
    // One reason text shared by the three previous-hands grids kept as state only.
    const QString replayLayout =
        QStringLiteral("the start-up's layout of a previous-hands grid; the previous-hands frame draws the "
                       "replay's own grids");
    // One reason text shared by the two menu title items, `Meni` and `Meni10`.
    const QString menuTitle = QStringLiteral(
        "the pop-up menu's own title item: the menu bar's label stands for it, and the menu opens with its "
        "items whatever the title's state");
    ControlList l;
    // The calls are chained, each adding one entry to `l`. The dotted names keep two properties of
    // one frame apart, as members `Frame4Visible` and `Frame4OnTop`.
    l.drawn(QStringLiteral("Igrac2"), Igrac2, 1, 3)
        .drawn(QStringLiteral("Faca1Box"), Faca1Box, 1, 3)
        .drawn(QStringLiteral("Grid1Box"), Grid1Box, 1, 3)
        .drawn(QStringLiteral("Grid2Box"), Grid2Box, 2, 3)
        .stateOnly(QStringLiteral("Grid4"), Grid4, 1, 3, replayLayout)
        .stateOnly(QStringLiteral("Grid5"), Grid5, replayLayout)
        .stateOnly(QStringLiteral("Grid6"), Grid6, replayLayout)
        .drawn(QStringLiteral("GridPP"), GridPP)
        .drawn(QStringLiteral("lblUkPartija1"), lblUkPartija1)
        .drawn(QStringLiteral("Frame4.Visible"), Frame4Visible)
        .drawn(QStringLiteral("Frame4.OnTop"), Frame4OnTop)
        .drawn(QStringLiteral("mnKarte1"), mnKarte1, 0, 1)
        .drawn(QStringLiteral("mnRasKarte"), mnRasKarte)
        .stateOnly(QStringLiteral("Meni"), Meni, menuTitle)
        .stateOnly(QStringLiteral("Meni10"), Meni10, menuTitle);
    return l;
}

// Controls that the start-up model holds: `LkKr` with indices 0..3, and the pictures of two images
// under their ".Picture" names.
ControlList TableStart::controls()
{
    ControlList l;
    l.drawn(QStringLiteral("LkKr"), LkKr, 0, 3)
        .drawn(QStringLiteral("Image6.Picture"), Image6Face)
        .drawn(QStringLiteral("Image8.Picture"), Image8Face);
    return l;
}

// `mnRezZavPart1` is listed with indices 0..2, the same range `TableMenus::mnRezZavPart1_Click`
// accepts.
ControlList TableMenuItems::controls()
{
    ControlList l;
    l.drawn(QStringLiteral("mnZabKibic"), mnZabKibic)
        .drawn(QStringLiteral("mnZabSmajli"), mnZabSmajli)
        .drawn(QStringLiteral("mnPorServer"), mnPorServer)
        .drawn(QStringLiteral("mnRezZavPart"), mnRezZavPart)
        .drawn(QStringLiteral("mnRezZavPart1"), mnRezZavPart1, 0, 2)
        .drawn(QStringLiteral("mnMojOdziv"), mnMojOdziv)
        .drawn(QStringLiteral("mnDozPauza"), mnDozPauza)
        .drawn(QStringLiteral("mnMojaSlika"), mnMojaSlika)
        .drawn(QStringLiteral("mnCVratiPotez"), mnCVratiPotez)
        .drawn(QStringLiteral("mnCrtaBris"), mnCrtaBris);
    return l;
}

// Only the countdown label; the disconnection panel's other controls are listed with the engine.
ControlList TableEvents::controls()
{
    ControlList l;
    l.drawn(QStringLiteral("lblOdbrojava"), lblOdbrojava);
    return l;
}

// Entries name members of the passed model `m`. `mnSortKart1` uses indices 0..1, the two choices
// `TableMenus::mnSortKart1_Click` accepts.
ControlList TableFrmMenuControls(FrmMenuModel& m)
{
    ControlList l;
    l.drawn(QStringLiteral("mnPreuzmiPad"), m.mnPreuzmiPad)
        .drawn(QStringLiteral("mnPredajRuku"), m.mnPredajRuku)
        .drawn(QStringLiteral("mnVratiPotez"), m.mnVratiPotez)
        .drawn(QStringLiteral("mnIstorija"), m.mnIstorija)
        .drawn(QStringLiteral("Meni1"), m.Meni1)
        .drawn(QStringLiteral("mnPrethodneRuke"), m.mnPrethodneRuke)
        .drawn(QStringLiteral("mnBrisanjePartije"), m.mnBrisanjePartije)
        .drawn(QStringLiteral("mnZavPart"), m.mnZavPart)
        .drawn(QStringLiteral("Meni3"), m.Meni3)
        .drawn(QStringLiteral("mnSlikaIgraca2"), m.mnSlikaIgraca2)
        .drawn(QStringLiteral("mnSlikaIgraca3"), m.mnSlikaIgraca3)
        .drawn(QStringLiteral("IgraciPartije"), m.IgraciPartije)
        .drawn(QStringLiteral("mnSortKart1"), m.mnSortKart1, 0, 1)
        .drawn(QStringLiteral("Zvuk1"), m.Zvuk1);
    return l;
}

}  // namespace kv
