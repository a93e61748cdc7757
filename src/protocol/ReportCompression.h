#pragma once
// The compressed form of a hand's report lines: the three players' names and
// 22 fixed report phrases replaced by single characters Chr(1)..Chr(25).
#include <QString>
#include <array>

namespace kv {

// Every occurrence of `phrase` in `text` replaced by `replacement`, the search
// starting again from the front after each replacement (so that an occurrence
// made by a replacement is replaced too). An empty phrase leaves the text as
// it was. When the replacement itself contains the phrase, the occurrences in
// the text as given are replaced once each (a repeated search would never end).
QString ReplaceAllText(const QString& text, const QString& phrase, const QString& replacement);

// Names of seats 1..3 at index 0..2.
using SeatNames = std::array<QString, 3>;

// Names first, then the phrases in their fixed order; an empty name is
// skipped. `cardSetOffset` chooses the suit names (see SuitName).
QString CompressReportText(const QString& text, const SeatNames& playerNames, int cardSetOffset);

// The codes back to names and phrases of the moment of expansion.
QString ExpandReportText(const QString& text, const SeatNames& playerNames, int cardSetOffset);

}  // namespace kv
