/*
 * Works out the palettes' hover and pick results without widgets. GetFramePos turns a mouse
 * position in twips into a cell in the shared PickerCell and returns where the hover frame goes.
 * The pick functions then read that cell, check it against the grid, and return a PickOutcome: the
 * sound to play, the relay or request to send, and for the lobby smiley the rewritten input and
 * caret.
 */
#include "chat/ChatPickers.h"

#include "chat/ChatText.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

int columns(PaletteKind kind) { return kind == PaletteKind::Smiley ? 7 : 4; }
int rows(PaletteKind kind) { return kind == PaletteKind::Smiley ? 4 : 3; }

QString twoDigits(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

bool oneMember(const QString& caption) { return Mid(caption, 21, 1) == QStringLiteral(":"); }

}  // namespace

int GetFramePos(PaletteKind kind, double twips, int axis, double dpiScale, PickerCell& cell)
{
    // A scale that is zero or negative counts as 1, so the divisions below never divide by zero.
    const double s = dpiScale > 0 ? dpiScale : 1.0;
    if (axis == 0) {
        int col = int(std::floor(twips / s / 793));
        // For example, on the sound palette at scale 1, X 3200 gives 3200/793 = 4.03, column 4.
        // That equals the column count, so it becomes 3, and the frame's Left is 3×800+100 = 2500.
        // A position further out keeps its column, which CellInGrid then rejects.
        if (col == columns(kind))
            col = columns(kind) - 1;
        cell.col = col;
        return int(bankersRound(col * 800 * s + 100 * s));
    }
    // Rows use the same rule, with hit steps of 576 and frame steps of 550 from 70. For example, Y
    // 1200 gives row 2 and Top 2×550+70 = 1170.
    int row = int(std::floor(twips / s / 576));
    if (row == rows(kind))
        row = rows(kind) - 1;
    cell.row = row;
    return int(bankersRound(row * 550 * s + 70 * s));
}

bool CellInGrid(PaletteKind kind, const PickerCell& cell)
{
    return cell.col >= 0 && cell.col < columns(kind) && cell.row >= 0 && cell.row < rows(kind);
}

int SmileyNumberAt(const PickerCell& cell) { return cell.row * 7 + cell.col; }
int SoundNumberAt(const PickerCell& cell) { return cell.row * 4 + cell.col + 1; }

QString SmileyPictureFile(int n) { return QStringLiteral("smiley/s%1.gif").arg(n); }
QString SoundSmileyFile(int n) { return QStringLiteral("Sn%1.wav").arg(n); }

// The smiley number is padded to two digits, so seat 2 with smiley 5 gives Chr(14)+"205". The
// sound relay below is not padded: seat 2 with sound 11 gives "B211".
QString SmileyRelay(int seat, int n) { return Chr(14) + QString::number(seat) + twoDigits(n); }
QString SoundRelay(int seat, int n) { return QStringLiteral("B") + QString::number(seat) + QString::number(n); }
QString SoundToPlayer(const QString& name, int n)
{
    // The name is padded to 10 characters so the sound number always starts at the same offset.
    return Chr(1) + QStringLiteral("E") + padRight(name, 10) + twoDigits(n);
}

PickOutcome TableSmileyPick(const PickerCell& cell, int mySeat)
{
    PickOutcome out;
    // An out-of-grid cell or a seat outside 1..3 returns an empty outcome: no sound, no picture
    // and nothing sent.
    if (!CellInGrid(PaletteKind::Smiley, cell) || mySeat < 1 || mySeat > 3)
        return out;
    const int n = SmileyNumberAt(cell);
    out.facePicture = n;
    out.sound = QStringLiteral("s5.wav");
    out.chat.salji << SmileyRelay(mySeat, n);
    return out;
}

PickOutcome TableSoundPick(const PickerCell& cell, int mySeat)
{
    PickOutcome out;
    if (!CellInGrid(PaletteKind::Sound, cell) || mySeat < 1 || mySeat > 3)
        return out;
    const int n = SoundNumberAt(cell);
    out.sound = SoundSmileyFile(n);
    out.chat.salji << SoundRelay(mySeat, n);
    return out;
}

PickOutcome LobbySmileyPick(const PickerCell& cell, const QString& inputText, int caret)
{
    PickOutcome out;
    if (!CellInGrid(PaletteKind::Smiley, cell))
        return out;
    // Clamping the caret keeps left and mid inside the text even when the caret is stale.
    const int p = std::clamp(caret, 0, int(inputText.size()));
    const QString code = SmileyCodes().at(SmileyNumberAt(cell));
    out.inputChanged = true;
    out.inputText = inputText.left(p) + QLatin1Char(' ') + code + QLatin1Char(' ') + inputText.mid(p);
    // For example, with "ab", caret 1 and a two-character code, the text becomes "a", a blank, the
    // code, a blank, "b", and the caret goes to 1+2+2 = 5, just after the trailing blank.
    out.inputCaret = p + int(code.size()) + 2;
    out.sound = QStringLiteral("s5.wav");
    return out;
}

PickOutcome LobbySoundPick(const PickerCell& cell, const QString& userName, const QString& chatTarget,
                           const QString& targetCaption, int myStatus)
{
    PickOutcome out;
    if (!CellInGrid(PaletteKind::Sound, cell))
        return out;
    const int n = SoundNumberAt(cell);
    out.sound = SoundSmileyFile(n);
    // Unless the caption's 22nd character is ":", there is no single member to send to, so the
    // sound only plays here.
    if (!oneMember(targetCaption))
        return out;  // heard here only; the line being typed stays
    out.chat.line(userName + QStringLiteral("->") + chatTarget + QStringLiteral(": zs ") + QString::number(n), 1,
                  myStatus);
    // The target name is read from the caption after its 22nd character, not from chatTarget,
    // which is used only for the echoed line. The echo's colour is the member's status.
    out.chat.saljiS << SoundToPlayer(targetCaption.mid(22).trimmed(), n);
    // The line being typed stays in the input: the sound is no part of it.
    return out;
}

}  // namespace kv
