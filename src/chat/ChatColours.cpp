/*
 * Turns a chat colour code into 0xRRGGBB by converting each stored 0xBBGGRR constant; codes 3 and
 * 6 share one colour, and unknown codes keep the pane's colour.
 */
#include "chat/ChatColours.h"

namespace kv {

int ChatColourRgb(int colourCode, bool table)
{
    switch (colourCode) {
    case 0: return BgrToRgb(0x0000C0);
    case 1: return BgrToRgb(0x008000);
    case 2: return BgrToRgb(0x583000);
    case 3:
    case 6: return BgrToRgb(0x000000);
    case 4: return kSystemColour;
    case 5: return BgrToRgb(0x800080);
    case 7: return table ? BgrToRgb(0x404080) : kKeepColour;
    default: return kKeepColour;
    }
}

}  // namespace kv
