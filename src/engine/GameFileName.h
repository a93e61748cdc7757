#pragma once
// The name of a game's hand record file: "Part", the six-digit game number,
// "-", the three seats' names padded to 10, "-", the bule (three digits), "-"
// and the seat of the player whose machine wrote it. Readers take the parts
// back by position.
#include <QString>
#include <array>

namespace kv {

// The text as it may stand in a file name: one character for one, "/" and
// control characters (NUL among them) become "_", nothing else changes, so a
// name read back from the file name is the name that was written.
QString FileSafeName(const QString& text);

struct GameFileParts {
    QString GameNumber;              // characters 5..10
    std::array<QString, 4> Names;    // 1..3, trailing blanks removed
    QString Bule;                    // characters 45..47
    int Seat = 0;                    // the last character's value
};

// The parts of a game file's name; what the name lacks reads empty (0 for the seat).
GameFileParts ParseGameFileName(const QString& fileName);

// The folder of the game files in a data folder.
QString GameFilesFolder(const QString& dataFolder);

// Whether `fileName` is the name of the file of game `gameId` that the
// player at `seat` writes.
bool IsGameFileOf(const QString& fileName, const QString& gameId, int seat);

// The name of the one file in the data folder's game files that is game
// `gameId`'s at `seat`; empty when there is none, or more than one.
QString OnlyGameFileOf(const QString& dataFolder, const QString& gameId, int seat);

}  // namespace kv
