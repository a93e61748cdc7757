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

}  // namespace kv
