#include "chat/LobbyChat.h"

namespace kv {

int LobbyChatColour(int colourCode)
{
    // The club's colours as red, green, blue.
    switch (colourCode) {
    case 0: return 0xC00000;
    case 1: return 0x008000;
    case 2: return 0x003058;
    case 3:
    case 6: return 0x000000;
    case 5: return 0x800080;
    default: return -1;
    }
}

LobbyChatLine MakeLobbyChatLine(const QString& text, int colourCode, bool italic, bool bold, int size, int pane,
                                double dpiScale)
{
    LobbyChatLine line;
    line.text = text;
    line.rgb = LobbyChatColour(colourCode);
    line.systemColour = colourCode == 4;
    line.italic = italic;
    line.bold = bold;
    line.pointSize = size * (dpiScale > 0 ? dpiScale : 1.0) * 1.22;
    line.pane = pane;
    return line;
}

void LobbyChat::AddLobbyChatLine(const QString& text, int colourCode, bool italic, bool bold, int size, int pane)
{
    LobbyChatPane* target = pane_ ? pane_() : nullptr;
    if (target)
        target->appendLobbyChatLine(MakeLobbyChatLine(text, colourCode, italic, bold, size, pane, dpiScale_));
}

}  // namespace kv
