#include "engine/StatusText.h"

#include "engine/NumberText.h"
#include "platform/Text.h"

namespace kv {

namespace {

QString nameOf(const StatusTextView& v, int seat)
{
    return seat >= 1 && seat <= 3 ? v.names[seat] : QString();
}

const SuitNameTable& suitNamesOf(const StatusTextView& v)
{
    static const SuitNameTable defaults = defaultSuitNames();
    return v.suitNames ? *v.suitNames : defaults;
}

QString genderWordOf(const StatusTextView& v, int seat)
{
    static const GenderWordTable defaults = defaultGenderWords();
    int gender = seat >= 1 && seat <= 3 ? v.seatGender[seat] : 0;
    if (gender != 1)
        gender = 0;
    return (v.genderWords ? *v.genderWords : defaults)[gender][0];
}

int defender(const StatusTextView& v, int which)
{
    return DigitAt(v.defenderOrder, which);
}

}  // namespace

QString GetStatusText(int code, int& lastStatusCode, const StatusTextView& v)
{
    if (code != 6)
        lastStatusCode = code;
    if (code < 0 || code > 50)
        return QString();

    const bool you = v.mySeat == v.seatToAct;
    const QString declarer = nameOf(v, v.declarerSeat);
    const QString toAct = nameOf(v, v.seatToAct);
    const QString caller = nameOf(v, v.callSeat);
    const auto suit = [&](int s) { return suitNamesOf(v)[deckOfOffset(v.cardSetOffset)][s]; };
    const int d1 = defender(v, 1), d2 = defender(v, 2);

    switch (code) {
    case 0: return QStringLiteral("Prijavljivanje igrača...");
    case 1: return QStringLiteral("Nije izvršena korekcija!!");
    case 2: return QStringLiteral("Izvršena korekcija upisa!!!");
    case 3:
    case 4: return you ? QStringLiteral("Izbaci dve karte") : declarer + QStringLiteral(" izbacuje 2 karte...");
    case 5: return declarer + QStringLiteral(" određuje igru...");
    case 6: return QStringLiteral("Sačekajte...");
    case 7: return nameOf(v, v.dealerSeat) + QStringLiteral(" deli karte...");
    case 8: return QStringLiteral("Sačekajte povratak u Klub...");
    case 9: return QStringLiteral("Licitira ") + toAct + QStringLiteral("...");
    case 10: return declarer + QStringLiteral(" igra Sans...");
    case 11: return declarer + QStringLiteral(" kupuje karte...");
    case 12: return declarer + QStringLiteral(" igra Betl...");
    case 13: return declarer + QStringLiteral(" igra ") + suit(3) + QStringLiteral("...");
    case 14: return declarer + QStringLiteral(" igra ") + suit(2) + QStringLiteral("...");
    case 15: return declarer + QStringLiteral(" igra ") + suit(1) + QStringLiteral("...");
    case 16: return declarer + QStringLiteral(" igra ") + suit(0) + QStringLiteral("...");
    case 17: return toAct + QStringLiteral(" odlučuje da li polazi...");
    case 18: return toAct + QStringLiteral(" odlučuje da li zove...");
    case 19: return toAct + QStringLiteral(" odlučuje da li daje kontru...");
    case 20: return toAct + QStringLiteral(" odlučuje da li daje rekontru...");
    case 21: return declarer + QStringLiteral(" odlučuje da li daje rekontru...");
    case 22: return nameOf(v, v.kontraSeat) + QStringLiteral(" odlučuje da li daje subkontru...");
    case 23: return declarer + QStringLiteral(" odlučuje da li daje mortkontru...");
    case 24: return toAct + QStringLiteral(" polazi...");
    case 25: return QStringLiteral("Nemate pad !!");
    case 26: return declarer + QStringLiteral(" nema pad !!");
    case 27: return toAct + QStringLiteral(" na potezu...");
    case 28: return QStringLiteral("Nosi ") + nameOf(v, v.trickWinner) + QStringLiteral("...");
    case 29: return QStringLiteral("Svi su prošli...");
    case 30: return declarer + QStringLiteral(" je ") + genderWordOf(v, v.declarerSeat) + QStringLiteral("...");
    case 31: return nameOf(v, d1) + QStringLiteral(" i ") + nameOf(v, d2) + QStringLiteral(" su pali...");
    case 32: return nameOf(v, d1) + QStringLiteral(" je ") + genderWordOf(v, d1) + QStringLiteral("...");
    case 33: return nameOf(v, d2) + QStringLiteral(" je ") + genderWordOf(v, d2) + QStringLiteral("...");
    case 34: return QStringLiteral("Pritisnite 'OK' za povratak u Klub!");
    case 35: return QStringLiteral("Pritisnite 'OK' za kraj!");
    case 36:
    case 37: return you ? QStringLiteral("Šta igraš...") : toAct + QStringLiteral(" određuje igru...");
    case 38: return QString();
    case 39: return QStringLiteral("Pisan šešir, nema refea...");
    case 40: return QStringLiteral("R e f e...");
    case 41: return QStringLiteral("Nema više refea...");
    case 42:
    case 43: return you ? QStringLiteral("Nosite sve do kraja !!") : toAct + QStringLiteral(" nosi sve do kraja !!");
    case 44: return caller + QStringLiteral(" prekida partiju !!!");
    case 45: return caller + QStringLiteral(" najavljuje novu partiju !!!");
    case 46: return caller + QStringLiteral(" prijavljuje Sans...");
    case 47: return caller + QStringLiteral(" prekida igru !!!");
    case 48: return caller + QStringLiteral(" izbacuje 2 karte...");
    case 49: return QStringLiteral("Kraj partije !!!");
    default: return QStringLiteral("Pritisnite 'OK'");  // 50
    }
}

}  // namespace kv
