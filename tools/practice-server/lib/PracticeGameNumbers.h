#pragma once
// The practice server's game numbers. A member's saved game is a file named
// by its game's number, so a number given out again would write a new game
// over an old one: the numbers never repeat for one members file. The last
// number given out is kept in a file of its own beside the members file,
// written whole through a temporary file, and the next start goes on after
// it; a start may also be told to go on after a number (the run command
// passes the highest number of the member's saved games, whose data folder
// outlives the build folder). Without a file the numbers start at 100001
// (or after that number) at every start. Six digits: after 999999 they
// start at 100001 again.
#include <QString>
#include <functional>

namespace kv::practice {

class PracticeGameNumbers {
public:
    static constexpr int kFirst = 100001;
    static constexpr int kLast = 999999;
    using LogFn = std::function<void(const QString& line)>;

    explicit PracticeGameNumbers(LogFn log) : log_(std::move(log)) {}

    // The numbers given out from now on come after `number` too.
    void startAfter(int number);
    // Keeps the last number given out in the file `path`, and goes on after
    // the number it holds. A file not there yet is made with the first
    // number given out. False, with `problem` saying why, when the file
    // holds no number (or cannot be read): the numbers go on as before it.
    bool keepIn(const QString& path, QString* problem);
    // The next number for which `taken` is false, kept in the file (a file
    // that cannot be written is logged; the number is given out all the
    // same).
    int take(const std::function<bool(int number)>& taken);
    // The number the next take() starts from.
    int next() const;

    // The file that keeps the game numbers of a members file: beside it.
    static QString fileBeside(const QString& membersFile);

private:
    int last_ = kFirst - 1;  // the highest number given out or told of
    QString file_;
    LogFn log_;
};

}  // namespace kv::practice
