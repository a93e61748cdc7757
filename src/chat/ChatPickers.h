#pragma once
// The smiley palette (28 pictures, 7 columns by 4 rows) and the sound-smiley
// palette (12 pictures, 4 by 3), without their widgets: which cell the mouse
// is over, where the hover frame goes, and what a pick sends and shows at the
// table and in the lobby.
#include "chat/ChatOutcome.h"

#include <QString>

namespace kv {

enum class PaletteKind { Smiley, Sound };

// The cell last hovered (SmileyPickerCol, SmileyPickerRow), one pair for all
// four palettes of both windows.
struct PickerCell {
    int col = 0;
    int row = 0;
};

// The hover: X or Y (Axis 0 or not) in twips of the palette; records the
// column or row in `cell` and returns the frame's Left or Top in twips.
// Cells are hit in steps of 793 x 576 twips, the frame stands in steps of
// 800 x 550 from (100, 70); one step past the last column or row counts as
// the last one.
int GetFramePos(PaletteKind kind, double twips, int axis, double dpiScale, PickerCell& cell);

// Whether the cell lies in the palette's grid (a drag far outside does not).
bool CellInGrid(PaletteKind kind, const PickerCell& cell);
// Smiley number 0..27 (row x 7 + column) and sound number 1..12 (row x 4 + column + 1).
int SmileyNumberAt(const PickerCell& cell);
int SoundNumberAt(const PickerCell& cell);

// The picture of a smiley and the file of a sound smiley, program-folder relative.
QString SmileyPictureFile(int n);
QString SoundSmileyFile(int n);

// Messages: SmileyRelay and SoundRelay are table messages (for Salji, without
// the leading "}"), SoundToPlayer a request (for SaljiS).
QString SmileyRelay(int seat, int n);
QString SoundRelay(int seat, int n);
QString SoundToPlayer(const QString& name, int n);

// What a pick does beyond sending: the sound played, the smiley shown in the
// own face picture, the lobby input's new text and caret.
struct PickOutcome {
    ChatOutcome chat;
    QString sound;
    int facePicture = -1;
    bool inputChanged = false;
    QString inputText;
    int inputCaret = 0;
};

// A pick at the table by the player in `mySeat` (nothing but the local
// effects reaches a spectator's table, which cannot open the palettes).
PickOutcome TableSmileyPick(const PickerCell& cell, int mySeat);
PickOutcome TableSoundPick(const PickerCell& cell, int mySeat);

// A pick in the lobby: a smiley goes into the input as its code between two
// blanks at the caret; a sound goes to the one member of the chat target
// caption, else it only plays here. The line being typed stays either way.
PickOutcome LobbySmileyPick(const PickerCell& cell, const QString& inputText, int caret);
PickOutcome LobbySoundPick(const PickerCell& cell, const QString& userName, const QString& chatTarget,
                           const QString& targetCaption, int myStatus);

}  // namespace kv
