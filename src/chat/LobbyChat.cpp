/*
 * Builds a finished lobby chat line from its colour code, style and scaled size, and hands it to
 * the pane that the window supplies.
 */
#include "chat/LobbyChat.h"

#include "chat/ChatColours.h"
#include "chat/ChatTokenizer.h"

namespace kv {

int LobbyChatColour(int colourCode)
{
    const int rgb = ChatColourRgb(colourCode, false);
    // Any negative value becomes -1, which the pane takes as keeping its colour.
    return rgb >= 0 ? rgb : -1;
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
    // A scale of zero or less counts as 1.
    line.pointSize = ScaledLobbySize(size, dpiScale > 0 ? dpiScale : 1.0);
    line.pane = pane;
    line.colourCode = colourCode;
    return line;
}

void LobbyChat::AddLobbyChatLine(const QString& text, int colourCode, bool italic, bool bold, int size, int pane)
{
    LobbyChatPane* target = pane_ ? pane_() : nullptr;
    if (target)
        target->appendLobbyChatLine(MakeLobbyChatLine(text, colourCode, italic, bold, size, pane, dpiScale_));
}

}  // namespace kv
