#pragma once
// One finished hand as its game's file keeps it: 145 one-byte characters in
// nine fixed fields, each padded on the right with blanks or cut to its width.
// The same text (without the score totals) is what a complaint about the hand
// carries.
#include <QByteArray>
#include <QString>

namespace kv {

class TableEngine;
struct Globals;

struct HandRecord {
    static constexpr int kSize = 145;
    // Field widths in the order of the record.
    static constexpr int kDealer = 1, kDeal = 32, kDiscard = 2, kCallCodes = 3, kResults = 3, kTricks = 50,
                         kValue = 3, kScores = 27, kReport = 24;

    QString Dealer;     // "1".."3"
    QString Deal;       // 30 hand cards (played ones + 40), then the talon
    QString Discard;    // two cards, or "cc"
    QString CallCodes;  // packed final-call codes of seats 1..3
    QString Results;    // packed trick counts of seats 1..3; three Chr(0) when unscored
    QString Tricks;     // ten records: leader, cards of seats 1..3, winner; "c" nothing
    QString Value;      // the hand value, three digits
    QString Scores;     // nine packed score totals, seats 3, 1, 2
    QString Report;     // compressed report lines and fall mark, Chr(254) after each

    // The 145 characters, every field padded or cut to its width.
    QString text() const;
    QByteArray toBytes() const;
    // Reads the fields from the first 145 characters; a shorter text gives
    // fields filled with what there is, the rest blank.
    static HandRecord fromText(const QString& text);
    static HandRecord fromBytes(const QByteArray& bytes);

    // The record that stands in the place of a hand the program never wrote
    // (it ended while the disk refused the hand), so that record n of a
    // game's file is always hand n, whatever reads it: the previous-hands
    // view, the review, the complaint, the server that asks for the file.
    // Every field is as a hand with nothing in it is written: no dealer, no
    // card, no call, no trick, zero totals, and as its report the words
    // that the hand was not kept, so that a reader that knows nothing of it
    // draws an empty hand saying so. No hand played is ever this record.
    static HandRecord NotKept();
    bool IsNotKept() const;
};

// The record of the hand the table has just finished.
HandRecord BuildHandRecord(const TableEngine& table, const Globals& g);

// The text a complaint about the hand carries (129 characters): the hand's
// key (game number and hand number packed), then the record without its
// score totals, the call codes and results as digits.
QString ComplaintHandText(const HandRecord& record, const QString& gameId, int handNumber);

}  // namespace kv
