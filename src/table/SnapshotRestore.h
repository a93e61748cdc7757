#pragma once
// Rebuilds the table from a game record held in the table's SnapshotText:
// empty for a new game (the starting score sheet and refe), the short summary
// for a spectator, the resume record of an interrupted game for a player (the
// whole hand, down to the cards on the table, with the hand engine put back
// at the step where it stopped).
//
// The record is checked before anything is read from it: a record whose
// separators or lengths do not fit its shape changes nothing, is reported to
// the server ("t8 ", seat, game number, the shape and the length) and the
// table stays as it was.
#include <QString>

namespace kv {

class TableEngine;

enum class RestoreResult {
    NewGame,        // the starting score sheet
    Spectator,      // players, refe, score sheet and bule of a watched game
    CountersOnly,   // a resume record without a hand section
    Resumed,        // a resume record with its hand
    Rejected,       // a malformed record, ignored and reported
};

// The restore of t.SnapshotText (read, not emptied: the caller empties it).
RestoreResult RestoreTableSnapshot(TableEngine& t);

// The checks alone: whether `text` is a well-formed short summary or resume
// record (the new game's empty text is not checked).
bool IsValidSummary(const QString& text);
bool IsValidResumeRecord(const QString& text);

}  // namespace kv
