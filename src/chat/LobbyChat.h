#pragma once
// AddLobbyChatLine: one line into a pane of the lobby's chat, in the colour
// of a code, italic and bold as asked, at the font size times the screen
// scale factor times 1.22 in whole points. The pane itself is a window's business: it gets
// the finished line through LobbyChatPane.
#include <QString>

#include <functional>

namespace kv {

struct LobbyChatLine {
    QString text;
    // 0xRRGGBB; -1 leaves the pane's colour as it is.
    int rgb = -1;
    // Colour code 4: the desktop's application-workspace colour.
    bool systemColour = false;
    bool italic = false;
    bool bold = false;
    double pointSize = 10;
    int pane = 0;
    // The chat colour code the line was given (chat/ChatColours.h); the
    // renderer (chat/ui/ChatPaneRenderer.h) draws the line from it.
    int colourCode = -1;
};

// The colour of a code: 0 dark red, 1 green, 2 dark blue, 3 and 6 black,
// 5 purple; -1 for 4 (the system colour) and for codes that change nothing.
int LobbyChatColour(int colourCode);

LobbyChatLine MakeLobbyChatLine(const QString& text, int colourCode, bool italic, bool bold, int size, int pane,
                                double dpiScale);

class LobbyChatPane {
public:
    virtual ~LobbyChatPane() = default;
    virtual void appendLobbyChatLine(const LobbyChatLine& line) = 0;
};

class LobbyChat {
public:
    // `dpiScale` is read at every line; `pane` gives the window's panes (it
    // may create the window; nullptr drops the line).
    LobbyChat(const double& dpiScale, std::function<LobbyChatPane*()> pane)
        : dpiScale_(dpiScale), pane_(std::move(pane))
    {
    }

    void AddLobbyChatLine(const QString& text, int colourCode, bool italic, bool bold, int size, int pane);

private:
    const double& dpiScale_;
    std::function<LobbyChatPane*()> pane_;
};

}  // namespace kv
