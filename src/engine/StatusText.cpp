/*
 * Builds the text of the table window's status line from a status code and a StatusTextView, a
 * snapshot of the seat names and the hand's seat fields. The small helpers read a seat's name, a
 * suit name or a gender word from that view, and fall back to the built-in word tables when the
 * view carries none. Every text made of names passes through joined, which can hand back a text
 * kept in a StatusTextMemo instead of building a new one. GetStatusText records the code before
 * checking its range, then picks the text with one switch.
 */
#include "engine/StatusText.h"

#include "engine/NumberText.h"
#include "engine/TextParts.h"
#include "platform/Text.h"

#include <initializer_list>

namespace kv {

namespace {

QStringView nameOf(const StatusTextView& v, int seat)
{
    // Seat 0 (nobody) and any seat past 3 give an empty view, so a text for an unset seat reads
    // with an empty name in its place.
    return seat >= 1 && seat <= 3 ? QStringView(v.names[seat]) : QStringView();
}

const SuitNameTable& suitNamesOf(const StatusTextView& v)
{
    // Built on the first call only, and shared by every later call that has no table of its own.
    static const SuitNameTable defaults = defaultSuitNames();
    return v.suitNames ? *v.suitNames : defaults;
}

const QString& genderWordOf(const StatusTextView& v, int seat)
{
    static const GenderWordTable defaults = defaultGenderWords();
    // Any gender but 1, and any seat outside 1..3, reads the words of gender 0; only word 0 of the
    // table is used here.
    int gender = seat >= 1 && seat <= 3 ? v.seatGender[seat] : 0;
    if (gender != 1)
        gender = 0;
    return (v.genderWords ? *v.genderWords : defaults)[gender][0];
}

int defender(const StatusTextView& v, int which)
{
    // The digit at position `which` of defenderOrder: for "23", which 1 gives 2 and which 2 gives
    // 3.
    return DigitAt(v.defenderOrder, which);
}

// The parts written one after the other; a text the memo keeps for the code
// that reads the same is handed out instead of a new one.
QString joined(std::initializer_list<QStringView> parts, StatusTextMemo* memo, int code)
{
    // Without a memo every call builds a new text.
    if (!memo)
        return JoinedText(parts);
    // The first kept text of this code that ReadsAs the parts is returned, so the parts are not
    // joined again.
    for (const QString& t : memo->texts[code])
        if (ReadsAs(t, parts))
            return t;
    const QString text = JoinedText(parts);
    // The code's kPerCode slots form a ring: with 4 slots, a fifth new text for code 9 overwrites
    // slot 0, the oldest.
    int& slot = memo->next[code];
    memo->texts[code][slot] = text;
    slot = (slot + 1) % StatusTextMemo::kPerCode;
    return text;
}

}  // namespace

QString GetStatusText(int code, int& lastStatusCode, const StatusTextView& v, StatusTextMemo* memo)
{
    // The assignment comes before the range check, so an out-of-range code such as 60 is still
    // recorded.
    if (code != 6)
        lastStatusCode = code;
    if (code < 0 || code > 50)
        return QString();

    // Decides between the own-turn wording and the other seat's wording for codes 3/4, 36/37 and
    // 42/43; within each pair both codes read the same.
    const bool you = v.mySeat == v.seatToAct;
    const QStringView declarer = nameOf(v, v.declarerSeat);
    const QStringView toAct = nameOf(v, v.seatToAct);
    const QStringView caller = nameOf(v, v.callSeat);
    // Picks the suit name from the deck row that deckOfOffset gives for cardSetOffset; codes
    // 13..16 read suits 3 down to 0.
    const auto suit = [&](int s) -> const QString& { return suitNamesOf(v)[deckOfOffset(v.cardSetOffset)][s]; };
    const int d1 = defender(v, 1), d2 = defender(v, 2);
    // Texts made only of literals bypass this lambda and the memo; only texts with names in them
    // are kept per code.
    const auto text = [memo, code](std::initializer_list<QStringView> parts) { return joined(parts, memo, code); };

    switch (code) {
    case 0: return QStringLiteral("Prijavljivanje igrača...");
    case 1: return QStringLiteral("Nije izvršena korekcija!!");
    case 2: return QStringLiteral("Izvršena korekcija upisa!!!");
    case 3:
    case 4: return you ? QStringLiteral("Izbaci dve karte") : text({declarer, u" izbacuje 2 karte..."});
    case 5: return text({declarer, u" određuje igru..."});
    case 6: return QStringLiteral("Sačekajte...");
    case 7: return text({nameOf(v, v.dealerSeat), u" deli karte..."});
    case 8: return QStringLiteral("Sačekajte povratak u Klub...");
    case 9: return text({u"Licitira ", toAct, u"..."});
    case 10: return text({declarer, u" igra Sans..."});
    case 11: return text({declarer, u" kupuje karte..."});
    case 12: return text({declarer, u" igra Betl..."});
    case 13: return text({declarer, u" igra ", suit(3), u"..."});
    case 14: return text({declarer, u" igra ", suit(2), u"..."});
    case 15: return text({declarer, u" igra ", suit(1), u"..."});
    case 16: return text({declarer, u" igra ", suit(0), u"..."});
    case 17: return text({toAct, u" odlučuje da li polazi..."});
    case 18: return text({toAct, u" odlučuje da li zove..."});
    case 19: return text({toAct, u" odlučuje da li daje kontru..."});
    case 20: return text({toAct, u" odlučuje da li daje rekontru..."});
    case 21: return text({declarer, u" odlučuje da li daje rekontru..."});
    case 22: return text({nameOf(v, v.kontraSeat), u" odlučuje da li daje subkontru..."});
    case 23: return text({declarer, u" odlučuje da li daje mortkontru..."});
    case 24: return text({toAct, u" polazi..."});
    case 25: return QStringLiteral("Nemate pad !!");
    case 26: return text({declarer, u" nema pad !!"});
    case 27: return text({toAct, u" na potezu..."});
    case 28: return text({u"Nosi ", nameOf(v, v.trickWinner), u"..."});
    case 29: return QStringLiteral("Svi su prošli...");
    case 30: return text({declarer, u" je ", genderWordOf(v, v.declarerSeat), u"..."});
    case 31: return text({nameOf(v, d1), u" i ", nameOf(v, d2), u" su pali..."});
    case 32: return text({nameOf(v, d1), u" je ", genderWordOf(v, d1), u"..."});
    case 33: return text({nameOf(v, d2), u" je ", genderWordOf(v, d2), u"..."});
    case 34: return QStringLiteral("Pritisnite 'OK' za povratak u Klub!");
    case 35: return QStringLiteral("Pritisnite 'OK' za kraj!");
    case 36:
    case 37: return you ? QStringLiteral("Šta igraš...") : text({toAct, u" određuje igru..."});
    case 38: return QString();
    case 39: return QStringLiteral("Pisan šešir, nema refea...");
    case 40: return QStringLiteral("R e f e...");
    case 41: return QStringLiteral("Nema više refea...");
    case 42:
    case 43: return you ? QStringLiteral("Nosite sve do kraja !!") : text({toAct, u" nosi sve do kraja !!"});
    case 44: return text({caller, u" prekida partiju !!!"});
    case 45: return text({caller, u" najavljuje novu partiju !!!"});
    case 46: return text({caller, u" prijavljuje Sans..."});
    case 47: return text({caller, u" prekida igru !!!"});
    case 48: return text({caller, u" izbacuje 2 karte..."});
    case 49: return QStringLiteral("Kraj partije !!!");
    // Codes outside 0..50 have already returned, so only 50 reaches here.
    default: return QStringLiteral("Pritisnite 'OK'");  // 50
    }
}

}  // namespace kv
