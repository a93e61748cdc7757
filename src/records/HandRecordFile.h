#pragma once
// A game's hand record file: no header, record n (from 1) at byte offset
// (n - 1) x 145. Reading never goes past the end: a partial last record (a
// write cut off by a crash) is not a hand.
#include "records/HandRecord.h"

#include <QString>
#include <optional>

namespace kv {

// The folder of the hand record files in a data folder.
QString HandRecordFolder(const QString& dataFolder);

// Whole records in the file: the floor of its length / 145 (0 when missing),
// at most what a 16-bit hand counter holds; 0 for what is no file.
int HandRecordCount(const QString& path);

// Record n of the file; nothing when n is outside 1..HandRecordCount.
std::optional<HandRecord> ReadHandRecord(const QString& path, int n);

// Writes the record as record n at its offset, leaving every other record as
// it was; creates the file, and its folder (private to the user) when it is
// missing. n runs from 1 to one past the file's whole records: nothing is
// written past the file's end, where the bytes between would read as a hand.
// False when the record could not be written whole; the file is then cut
// back to its whole records, and a file left without one is removed.
bool WriteHandRecord(const QString& path, int n, const HandRecord& record);

}  // namespace kv
