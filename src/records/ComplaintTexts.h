#pragma once
// The texts of complaints about a hand that need no window: the reason
// names, the notice the table gets when a player complains, the outcome lines
// of a judged complaint with the players' names put in, the judge's
// statistics lines, and the cleaning of a judge's typed description.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace kv {

// "Nekorektna licitacija" for the code "0", else "Nekorektno vučena karta".
QString ComplaintReasonText(const QString& code);

// One line of the lobby's panes: text, colour code, bold, size.
struct PaneLine {
    QString text;
    int colour = 2;
    bool bold = true;
    int size = 10;
};

// The table chat line of the notice "B" (payload after the kind), or nothing
// when the notice names a seat outside 1..3. `seatName` gives a seat's name
// label. The caller leaves spectators out.
std::optional<QString> HandComplaintNoticeLine(const QString& payload, const std::function<QString(int)>& seatName);

// The outcome of a judged complaint, one "A," message at a time; the header
// leaves the players' names for the messages that follow.
class ComplaintOutcome {
public:
    // Seats 1..3; index 0 unused. Empty until the first header.
    std::array<QString, 4> ComplaintPlayerNames;

    // The lines of one message (the type character and its fields); none for
    // a type it does not know or a message naming no player.
    QList<PaneLine> ShowComplaintOutcome(const QString& text);

    // Every "IgracA", "IgracB", "IgracC" (exact case) becomes the name of
    // seat 1, 2, 3.
    QString SubstitutePlayerNames(const QString& text) const;

private:
    QString seatName(QChar digit) const;
};

// The two lobby lines of the judge's statistics answer (Chr(7) body): games
// judged this month (first five characters) and the month before (last five).
QStringList JudgeStatisticsLines(const QString& body);

// A text the judge typed, fit to travel inside a message: Chr(255) (the
// message end), Chr(0) and Chr(254) (which separates the parts of the
// judged-hand answer) become "?".
QString CleanJudgeText(const QString& typed);

}  // namespace kv
