#pragma once
// The questions of the table's yes/no panel, recognised by their text: the
// answers tell them apart by their ending (trailing blanks count) and the
// game invitation by its beginning. The order of the tests matters: the two
// break-off questions also begin with "Pr".
#include <QString>

namespace kv {

enum class Question {
    None,        // a text no answer knows: the answer only closes the panel
    BreakOff,    // "Prekid partije: "
    Judging,     // "Prekid suđenja:"
    End,         // "Prihvatate završetak:"
    Delete,      // "Prihvatate brisanje:"
    Undo,        // "Dozvoljavate:"
    TakeFall,    // "Sigurni ste:"
    AgreeFall,   // "Slažem se: "
    AddBule,     // "Slažem se:  "
    RemoveBule,  // "Slažem se:   "
    Invitation,  // "Prihvatate predlog:"
};

// The question as the "Da" (yes) or the "Ne" (no) answer recognises it.
// "Ne" has no test of its own for the break-off questions: it names them
// so that they are not taken for an invitation, and they only close.
Question RecogniseQuestion(const QString& text, bool yes);

}  // namespace kv
