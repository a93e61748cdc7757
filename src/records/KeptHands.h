#pragma once
// The hands the disk refused, kept by the client, keyed by their game file,
// until they can be written in their places. A kept hand counts as played:
// the previous-hands view and the complaint read it as a written one, and a
// rewrite of it (a fall taken over) changes the kept record. Every write of
// a hand writes what is kept of every game (the games in the order of their
// files, each game's hands in order, each in its place), so that a game
// that has ended gets its hands written as soon as the disk takes any; in a
// game the first refusal stops there and its later hands stay kept.
//
// A game's file may also lack hands for good: a game resumed after the
// program ended with hands still kept. Its next hand then finds the file
// shorter than its number: each hand between is lost, named once, and its
// place gets the record that holds no hand (HandRecord::NotKept), written
// with the hand, so that record n is hand n for every later run and every
// reader of the file.
#include "records/HandRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <set>

namespace kv {

class KeptHands {
public:
    // Hand `hand` (from 1) of the game in `path`, finished or rewritten:
    // kept, and written with whatever else is kept, of every game.
    void Save(const QString& path, int hand, const HandRecord& record);
    // Writes what is kept of every game, each in order.
    void WriteAll();

    // Hand `hand` of the game: kept, or read from its record in the file;
    // nothing for a hand the file lacks or holds as not kept.
    std::optional<HandRecord> Read(const QString& path, int hand) const;
    // That hand `hand`, counted as played, was lost: its record in the file
    // holds no hand, or the file ends before it and it is not kept.
    bool NotKept(const QString& path, int hand) const;
    // The game's hands as they are known: written (or not kept) and kept.
    int HandCount(const QString& path) const;

    // The game's hands still kept, in order.
    QList<int> Kept(const QString& path) const;
    // The game's files with hands still kept.
    QStringList GamesWithKeptHands() const;
    // The hands found lost at the game's writes that had not been found
    // so before in this run; emptied by the reading.
    QList<int> TakeNewlyLost(const QString& path);

private:
    struct Game {
        std::map<int, HandRecord> kept;
        // Hands found lost by this run, told or to be told.
        std::set<int> named;
        QList<int> newlyLost;
    };
    static void write(const QString& path, Game& game);

    std::map<QString, Game> games_;
};

// "Ruka 8", "Ruke 8 i 9", "Ruke 6, 7 i 8": the hands named for the member.
QString NamedHands(const QList<int>& hands);
// That the hands were not written, of the game `gameNumber` when it is
// given, and, while they are `stillKept`, until when; empty for no hands.
QString KeptHandsText(const QList<int>& hands, const QString& gameNumber, bool stillKept);
// That the hands went with an earlier run of the program.
QString LostHandsText(const QList<int>& hands);
// The game's number as the member knows it (no leading zeros), from the
// name of its file.
QString GameNumberOf(const QString& gameFileName);

}  // namespace kv
