// The one list of the table window's controls that the hand engine holds.
#include "engine/TableEngine.h"
#include "state/ControlList.h"

namespace kv {

// Builds the table window's control registry as one chain. Each array is named with its first and
// last index (P from 1 to 12), and single controls have no range. Entries added with `drawn` are
// the controls shown. Entries added with `stateOnly` carry a text saying why the control is kept
// but not drawn. One array can be split between the two kinds: Izvestaj 0..5 is drawn while index
// 6 is state only. Label4 0..1 is state only while Label4(2) is drawn.
ControlList TableEngine::controls()
{
    ControlList l;
    l.drawn(QStringLiteral("Igrac"), Igrac, 1, 3)
        .drawn(QStringLiteral("Igrac1"), Igrac1, 1, 3)
        .drawn(QStringLiteral("L"), L, 0, 5)
        .drawn(QStringLiteral("PicL"), PicL, 0, 5)
        .drawn(QStringLiteral("P"), P, 1, 12)
        .drawn(QStringLiteral("P1"), P1, 1, 3)
        .drawn(QStringLiteral("Grid1"), Grid1, 1, 3)
        .drawn(QStringLiteral("Grid2"), Grid2, 2, 3)
        .drawn(QStringLiteral("Odneto"), Odneto)
        .drawn(QStringLiteral("Konrez"), Konrez, 1, 3)
        .drawn(QStringLiteral("Igra_se"), Igra_se)
        .drawn(QStringLiteral("Label7"), Label7)
        .drawn(QStringLiteral("Kraj"), Kraj)
        .drawn(QStringLiteral("Izvestaj"), Izvestaj, 0, 5)
        .stateOnly(QStringLiteral("Izvestaj(6)"), Izvestaj[6],
                   QStringLiteral("a hidden digit: the seat that took the fall over or punished itself, kept for "
                                  "the hand record"))
        .drawn(QStringLiteral("Status"), Status)
        .stateOnly(QStringLiteral("Label1"), Label1,
                   QStringLiteral("its refresh stands for a repaint of the table; it shows nothing of its own"))
        .drawn(QStringLiteral("picFilm"), picFilm)
        .drawn(QStringLiteral("lblFilm"), lblFilm)
        .drawn(QStringLiteral("PicF"), PicF, 0, 3)
        .drawn(QStringLiteral("lblF"), lblF, 0, 3)
        .stateOnly(QStringLiteral("Refes"), Refes,
                   QStringLiteral("the picture strip the score grids take their refe marks from; never shown "
                                  "itself"))
        .drawn(QStringLiteral("Moze"), Moze)
        .drawn(QStringLiteral("Faca1"), Faca1, 1, 3)
        .drawn(QStringLiteral("Text1"), Text1)
        .drawn(QStringLiteral("Text2"), Text2)
        .drawn(QStringLiteral("Picture4"), Picture4)
        .drawn(QStringLiteral("Picture5"), Picture5)
        .drawn(QStringLiteral("Image1"), Image1)
        .drawn(QStringLiteral("Image4"), Image4)
        .drawn(QStringLiteral("PKrajP"), PKrajP)
        .drawn(QStringLiteral("Frame1"), Frame1)
        .drawn(QStringLiteral("Frame3"), Frame3)
        .drawn(QStringLiteral("Vreme"), Vreme, 1, 3)
        .drawn(QStringLiteral("TimerKibic"), TimerKibic)
        .drawn(QStringLiteral("TimerV"), TimerV)
        .drawn(QStringLiteral("timerOdbrojava"), timerOdbrojava)
        .drawn(QStringLiteral("TimerKraj"), TimerKraj)
        .drawn(QStringLiteral("TimerFlip"), TimerFlip)
        .drawn(QStringLiteral("TimerKibic1"), TimerKibic1)
        .stateOnly(QStringLiteral("Label4"), Label4, 0, 1,
                   QStringLiteral("elements of the design's array that nothing writes; only Label4(2), the "
                                  "waiting dots, shows"))
        .drawn(QStringLiteral("Label4(2)"), Label4[2])
        .drawn(QStringLiteral("Igrac3"), Igrac3, 1, 3)
        .drawn(QStringLiteral("Igrac4"), Igrac4, 1, 3)
        .drawn(QStringLiteral("LicDo1"), LicDo1, 1, 3)
        .drawn(QStringLiteral("imgTalon"), imgTalon, 0, 1)
        .drawn(QStringLiteral("Frame2"), Frame2)
        .drawn(QStringLiteral("Frame22"), Frame22)
        .drawn(QStringLiteral("Text11"), Text11)
        .drawn(QStringLiteral("ListKon"), ListKon)
        .stateOnly(QStringLiteral("Picture1"), Picture1,
                   QStringLiteral("the design's picture under the open-hand grids is part of the table's "
                                  "background here; the grids draw over it"));
    // The notice panel appends its own controls after the table's, so the returned list covers
    // both.
    Notice.addControls(l);
    return l;
}

}  // namespace kv
