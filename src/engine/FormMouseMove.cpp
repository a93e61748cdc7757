// The table window's background takes the mouse back from the buttons,
// the names and a lifted card.
#include "engine/TableEngine.h"

namespace kv {

void TableEngine::Form_MouseMove()
{
    for (int i = 0; i <= 5; ++i) {
        if (HoverFlags[i]) {
            PicL[i].Face = ButtonFace::Normal;
            HoverFlags[i] = false;
            L[i].FontBold = false;
        }
    }
    for (int i = 1; i <= 3; ++i)
        Igrac1[i].BackStyle = 0;
    if (Phase != 16)
        return;
    for (int i = 1; i <= 10; ++i) {
        if (P[i].Top < HandCardTop - Twips(200))
            P[i].Top += Twips(400);
    }
    CardLifted = 0;
}

}  // namespace kv
