#pragma once
// The lobby window `F9` without its widgets: the one owner of every control
// state of the lobby that more than its own window writes or reads. The club
// messages, presence, the lists, the session's answers and the window's own
// handlers (LobbyWindowModel) all write here, and the window draws from here
// (its one list of controls is controls()).
#include "lobby/LobbyLists.h"
#include "state/ControlList.h"
#include "state/Controls.h"

#include <QString>
#include <array>

namespace kv {

class Settings;

// A label the lobby's code only captions.
struct LobbyLabel {
    QString Caption;
};

// A control the lobby's code only shows or hides.
struct ShownState {
    bool Visible = false;
};

// A control the lobby's code only enables or disables.
struct EnabledState {
    bool Enabled = true;
};

class LobbyModel {
public:
    LobbyModel();

    // The proposal labels as the lobby's start-up fills them from the
    // settings ("150" bule and "3" refe when the stored values do not fit).
    void loadProposalSettings(const Settings& settings);

    static QString validBule(const QString& stored);
    static QString validRefe(const QString& stored);

    // Puts a question on the yes/no panel: the text (black), its key; the
    // asker stores what the answer needs. A question shown is replaced.
    void AskYesNo(const QString& text, const QString& key);
    // A label of the menu bar enabled or disabled (the restricted welcome).
    void SetLobbyMenuLabelEnabled(int index, bool enabled);
    // The counters of members and tables, Label1(2) and Label1(3).
    void ResetLobbyCounters() { Label1[2].Caption = Label1[3].Caption = QStringLiteral("0"); }

    // Every control of this model: drawn by the lobby window, or kept as
    // state with the reason.
    ControlList controls();

    // Design values of the menu bar, in twips.
    static constexpr int kMenuTop = 120;
    static constexpr int kMenuHeight = 255;

    LobbyLabel Label9 { QStringLiteral("150") }; // bule offered
    LobbyLabel Label10 { QStringLiteral("3") }; // refe offered
    bool Visible = false;
    int Top = 0, Left = 0; // twips
    bool Timer1Enabled = false;

    // The lists and the controls the club messages and presence keep current.
    PlayersList Grid1;
    TablesList Grid2;
    std::array<LobbyLabel, 4> Label1;          // (2) members on line, (3) tables and games; (0), (1) unused
    LobbyLabel Label4{QStringLiteral("Slanje poruke svim igračima")};  // the chat target caption
    QString ListsToolTip;                      // tool tip of both lists and chat panes 0, 1
    // The menu bar: " Statistike ", " Takmičenja ", the judging label "S"
    // (shown for a member who judges), " Pomoć ", " Alati "; BackStyle 1 is
    // the hover's grey, and a label pressed with the left button has a border.
    std::array<LabelState, 5> Label5;
    std::array<bool, 5> Label5Border{};
    // The yes/no panel: shown while a question waits; its text and its key.
    ShownState Picture8;
    LabelState Label7;
    LobbyLabel Frame1;
    LabelState ImeIgraca;                      // the selected player
    LobbyLabel Igrac23;                        // ... and the slot he fills
    TextBoxState Text1;                        // the chat input
    PictureState Picture4;                     // the smiley button: picture 1 enabled, 3 disabled
    EnabledState Picture9;                     // the sound-smiley button's panel
    ShownState Image10;                        // the sound-smiley palette
    PictureState TextP{false, true, 0};        // the flash picture: the turn light's "on" lamp
};

} // namespace kv
