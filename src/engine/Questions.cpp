/*
 * Maps a yes/no panel text to its Question, mostly by exact endings in which trailing blanks
 * separate "Slažem se:" variants. The no answer then matches the two break-off texts whole, and
 * any remaining text beginning "Pr" is an invitation.
 */
#include "engine/Questions.h"

namespace kv {

Question RecogniseQuestion(const QString& q, bool yes)
{
    const auto ends = [&q](const char* tail) { return q.endsWith(QString::fromUtf8(tail)); };
    if (yes && ends("je: "))
        return Question::BreakOff;
    if (ends("ak:"))
        return Question::End;
    if (yes && ends("ja:"))
        return Question::Judging;
    if (ends("je:"))
        return Question::Delete;
    if (ends("vate:"))
        return Question::Undo;
    if (ends(" ste:"))
        return Question::TakeFall;
    if (ends(" se: "))
        return Question::AgreeFall;
    if (ends(" se:  "))
        return Question::AddBule;
    if (ends(" se:   "))
        return Question::RemoveBule;
    // Without these exact matches, a no to "Prekid partije: " would reach the "Pr" test and be
    // taken for an invitation.
    if (!yes) {
        if (q == QLatin1String("Prekid partije: "))
            return Question::BreakOff;
        if (q == QString::fromUtf8("Prekid suđenja:"))
            return Question::Judging;
    }
    if (q.startsWith(QLatin1String("Pr")))
        return Question::Invitation;
    return Question::None;
}

}  // namespace kv
