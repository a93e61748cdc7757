#pragma once
// The lobby window `F9` without its widgets. For now it holds what the
// orderly exit reads: the proposal captions, the window's visibility and
// position, and the session timer's state.
#include "lobby/LobbyLists.h"

#include <QString>
#include <array>

namespace kv {

class Settings;

struct LobbyLabel {
    QString Caption;
};

// A control of the lobby that the club messages show, hide, enable or caption.
struct LobbyControl {
    QString Caption;
    bool Visible = true;
    bool Enabled = true;
    unsigned ForeColor = kNoColour;
    int Picture = -1;  // a face of the menu holder's picture store
};

class LobbyModel {
public:
    // The proposal labels as the lobby's start-up fills them from the
    // settings ("150" bule and "3" refe when the stored values do not fit).
    void loadProposalSettings(const Settings& settings);

    static QString validBule(const QString& stored);
    static QString validRefe(const QString& stored);

    LobbyLabel Label9 { QStringLiteral("150") }; // bule offered
    LobbyLabel Label10 { QStringLiteral("3") }; // refe offered
    bool Visible = false;
    int Top = 0, Left = 0; // twips
    bool Timer1Enabled = false;

    // The lists and the controls the club messages and presence keep current.
    PlayersList Grid1;
    TablesList Grid2;
    std::array<LobbyLabel, 4> Label1;          // (2) members on line, (3) tables and games
    LobbyLabel Label4{QStringLiteral("Slanje poruke svim igračima")};  // the chat target caption
    QString ListsToolTip;                      // tool tip of both lists and chat panes 0, 1
    LobbyControl Picture8{{}, false};          // the yes/no panel ...
    LobbyLabel Frame1;                         // ... its question
    LobbyControl Label7;                       // ... its text
    LobbyControl ImeIgraca{{}, false};         // the selected player
    LobbyLabel Igrac23;
    LobbyControl Label5_2{{}, false};          // the judging label of the menu bar
    LobbyControl Text1;                        // the chat input
    LobbyControl Picture4;                     // the picture button beside it
    LobbyControl Picture9;                     // the sound-smiley button's panel
    LobbyControl Image10{{}, false};           // the sound-smiley palette
    LobbyControl TextP{{}, false};             // the flash picture
    LobbyControl Picture10{{}, false};         // the info pane's frame (Rt1(2))
    bool Minimized = false;                    // WindowState 1: the inner height is 0
};

} // namespace kv
