#pragma once
// The game record of the user's table in its shapes: the full record (sent as
// "w" + mode digit, or kept with its nine-digit sum in the outbox file
// Part.dat until the next login) and the short summary for spectators (sent
// by the hand engine as "e", delivered to the spectator as "f").
//
// Records are texts of one-byte characters (every QString character stands
// for one Windows-1250 byte); they hold Chr(0), Chr(10), Chr(13), Chr(238),
// Chr(239) and Chr(254) and never Chr(255). Files are read and written as
// those bytes.
#include "protocol/ProtocolConstants.h"

#include <QString>
#include <functional>
#include <optional>

namespace kv {

struct Globals;
class TableEngine;

// Separators of the record's sections.
QChar RecordScoreSeparator();  // Chr(238): between the refe marks and the score sheet
QChar RecordHandSeparator();   // Chr(239): before the hand section
// Length of the full record's header (seat digit and 16 packed characters),
// and of the hand section's fixed part (its report text follows).
inline constexpr int kRecordHeaderLength = 17;
inline constexpr int kHandSectionFixedLength = 173;
// Length of the short summary's fixed part (its refe marks follow).
inline constexpr int kSummaryFixedLength = 35;

// The record of the table's current state: the full record for a mode below
// 2, the short summary for 2 and above. Empty when no hand has been dealt in
// the game (DealRecord empty). Every fixed-width field keeps its width,
// whatever the model holds: a number too large for its field is written as
// the field's largest value (a one-digit HandState slot holding 10 as 9),
// a text too short is padded with its placeholder.
QString BuildGameRecord(TableEngine& t, int mode);

// What SaveP1 needs beyond the table model.
struct GameRecordOptions {
    // Added to the record's byte sum in Part.dat; the club's server adds the same.
    int sumAddend = kDefaultRecordSumAddend;
};

// The text told to the member (a line in the lobby's personal pane) when the
// record could not be kept in Part.dat.
QString PendingRecordWriteFailedText();

// What the table's notice says while Part.dat could not take the game's
// record, and the line of the box that ends the program then.
QString PendingRecordNotWrittenText();
QString PendingRecordNotWrittenBoxLine();

// The whole SaveP1(mode): builds the record; mode 2 and above keep the summary
// in t.SavedGameRecord; modes below 2 send "w" + mode digit + record while
// connected, else (or when the connection is lost in sending it) write
// Part.dat. Nothing happens before the first deal. A Part.dat the disk
// refuses is told in the lobby and on the table's notice, and the client
// keeps its text for the run (SessionGlobals::UnwrittenPendingRecord) in
// the file's place; a later record written takes it and the notice's line
// away.
void SaveP1(TableEngine& t, int mode, const GameRecordOptions& options = {});
// One more try to write the kept Part.dat (the program is about to end):
// written, it is the client's no more.
void WriteUnwrittenPendingRecord(TableEngine& t);
// What the login sends as the pending record ("S" and this): the record the
// disk refused in this run, the later one, else the content of Part.dat;
// nothing without either.
std::optional<QString> PendingRecordToSend(const Globals& g);
// The server confirmed the pending record (Chr(204) "S"): one the disk
// refused, sent in the file's place, is the client's no more, and the
// table's notice no longer names it. Until then every login sends it again,
// as it sends the file, and the program's end still tries and names it.
void PendingRecordConfirmed(TableEngine& t);

// ---------------------------------------------------------------------------
// The outbox file Part.dat in the data folder: one full record and its sum.

QString PendingRecordPath(const QString& dataFolder);
// The record followed by its sum as nine digits: the codes of every character
// plus the addend.
QString PendingRecordFileText(const QString& record, int sumAddend);
// Writes Part.dat as a whole (a new file renamed over the old one, so a cut
// write never leaves half a record). False, with the reason in `error`, when
// the file could not be written; an earlier file is then left as it was.
bool WritePendingRecordFile(const QString& dataFolder, const QString& record, int sumAddend,
                            QString* error = nullptr);
// The whole content of Part.dat; nothing when there is no such file.
std::optional<QString> ReadPendingRecordFile(const QString& dataFolder);
// Removes Part.dat (nothing when there is none).
void DeletePendingRecordFile(const QString& dataFolder);
// The server confirmed the pending record (Chr(204) "S"): the file goes when
// it is still there.
inline void PendingRecordReceived(const QString& dataFolder) { DeletePendingRecordFile(dataFolder); }

}  // namespace kv
