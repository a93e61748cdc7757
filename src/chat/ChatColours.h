#pragma once
// The chat's colour codes. Every colour below is written as the desktop
// stores it, 0xBBGGRR; BgrToRgb is the one place that turns such a value into
// the 0xRRGGBB that Qt expects.
namespace kv {

constexpr int BgrToRgb(int bgr)
{
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// A run's colour: -1 keeps the colour at the end of the pane, kSystemColour
// is the desktop's application-workspace colour (code 4).
constexpr int kKeepColour = -1;
constexpr int kSystemColour = -2;

// The colour of a chat colour code as 0xRRGGBB (or one of the two values
// above). Code 7 has a colour (brown) only at the table.
int ChatColourRgb(int colourCode, bool table);

// Links are underlined in navy; the two blanks after a link are black.
constexpr int kLinkBgr = 0x800000;
constexpr int kAfterLinkBgr = 0x000000;

}  // namespace kv
