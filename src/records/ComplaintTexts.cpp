/*
 * Turns complaint messages into Serbian text, reading seat digits and numbers at fixed positions
 * (Mid counting from 1), as a table chat line or as PaneLine rows for the lobby panes.
 * ComplaintOutcome keeps the three names from a type-20 header, and later messages look them up by
 * seat, so their names stay empty until a header has come.
 */
#include "records/ComplaintTexts.h"

#include "engine/NumberText.h"
#include "platform/Text.h"
#include "platform/TypedText.h"
#include "protocol/Codecs.h"

#include <cmath>

namespace kv {

namespace {

// A seat digit "1".."3" as a number; 0 for anything else.
int seatOf(QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('3') ? c.unicode() - '0' : 0; }
// Only a one-character text can name a seat; an empty or longer one gives 0.
int seatOf(const QString& s) { return s.size() == 1 ? seatOf(s[0]) : 0; }

PaneLine line(const QString& text, int colour = 2) { return PaneLine{text, colour, true, 10}; }
PaneLine spacer() { return PaneLine{QStringLiteral(" "), 2, false, 4}; }

// A whole number as the "####0" format writes it.
QString wholeNumber(const QString& digits) { return QString::number(qint64(Val(digits))); }

// A number's absolute value without a leading blank.
QString magnitude(double v) { return QString::number(std::abs(v), 'g', 15); }

}  // namespace

QString ComplaintReasonText(const QString& code)
{
    return code == QLatin1String("0") ? QStringLiteral("Nekorektna licitacija") : QStringLiteral("Nekorektno vučena karta");
}

std::optional<QString> HandComplaintNoticeLine(const QString& payload, const std::function<QString(int)>& seatName)
{
    // A payload under two characters is the server's answer that the hand was already complained
    // about, returned as a line rather than nothing.
    if (payload.size() < 2)
        return QStringLiteral("Server: ruka je već reklamirana!");
    const int complainant = seatOf(Mid(payload, 3, 1));
    const int accused = seatOf(Mid(payload, 4, 1));
    // A payload of two to four characters also ends here, because Mid then yields an empty text
    // and seatOf gives 0.
    if (!complainant || !accused)
        return std::nullopt;
    // The first two characters are packed digit pairs holding the hand number.
    const QString hand = QString::number(qint64(Val(UnpackDigitPairs(Left(payload, 2)))));
    const QString reason = Mid(payload, 5, 1) == QLatin1String("0") ? QStringLiteral("nekorektna licitacija.")
                                                                     : QStringLiteral("nekorektno vučena karta.");
    return seatName(complainant) + QStringLiteral(" je reklamirao ruku br. ") + hand
           + QStringLiteral(". Žali se na igrača: ") + seatName(accused) + QStringLiteral(". Razlog: ") + reason;
}

QString ComplaintOutcome::SubstitutePlayerNames(const QString& text) const
{
    QString out = text;
    out.replace(QStringLiteral("IgracA"), ComplaintPlayerNames[1], Qt::CaseSensitive);
    out.replace(QStringLiteral("IgracB"), ComplaintPlayerNames[2], Qt::CaseSensitive);
    out.replace(QStringLiteral("IgracC"), ComplaintPlayerNames[3], Qt::CaseSensitive);
    return out;
}

// A character other than 1..3 maps to index 0, the slot no message fills.
QString ComplaintOutcome::seatName(QChar digit) const { return ComplaintPlayerNames[seatOf(digit)]; }

QList<PaneLine> ComplaintOutcome::ShowComplaintOutcome(const QString& text)
{
    if (text.isEmpty())
        return {};
    // The type is the code of the first character: 20..27 are control codes and '0'..'3' are codes
    // 48..51, so the two ranges never meet. Everything after it is f.
    const int type = Asc(text[0]);
    const QString f = text.mid(1);
    const auto names = [this] {
        return ComplaintPlayerNames[1] + QStringLiteral(" - ") + ComplaintPlayerNames[2] + QStringLiteral(" - ")
               + ComplaintPlayerNames[3];
    };
    const auto bule = [&f](int at) {
        return DecodeInt16(Mid(f, at, 3)) + QStringLiteral(" : ") + DecodeInt16(Mid(f, at + 3, 3))
               + QStringLiteral(" : ") + DecodeInt16(Mid(f, at + 6, 3));
    };
    QList<PaneLine> lines;
    switch (type) {
    case 20:
        lines << line(QStringLiteral("Datum poruke: ") + Mid(f, 1, 19), 3);
        lines << line(QStringLiteral("Informacije Servera o reklamiranoj partiji br.")
                          + SignedText(qint64(Val(Mid(f, 20, 6)))),
                      3);
        for (int s = 1; s <= 3; ++s) {
            // The names lie in ten-character fields at 26, 36 and 46, with their trailing blanks
            // dropped; they stay for the messages that follow.
            QString name = Mid(f, 26 + 10 * (s - 1), 10);
            while (name.endsWith(QLatin1Char(' ')))
                name.chop(1);
            ComplaintPlayerNames[s] = name;
        }
        // bule(56) reads three 3-character encoded numbers at 56, 59 and 62 and joins them with "
        // : ".
        lines << line(names() + QStringLiteral("   ") + bule(56), 3);
        break;
    case 21:
    case 22: {
        const int complainant = seatOf(Mid(f, 4, 1));
        const int accused = seatOf(Mid(f, 5, 1));
        // f must reach the reason at position 6; for a shorter f the seats read above are already
        // 0.
        if (f.size() < 6 || !complainant || !accused)
            return {};
        const bool accepted = type == 22;
        lines << spacer();
        // QString::mid counts from 0, so f.mid(6) is the text after the reason character at Mid
        // position 6.
        lines << line(QStringLiteral("Broj ruke:") + SignedText(qint64(Val(Mid(f, 1, 3)))) + QStringLiteral(". Reklamirao: ")
                      + ComplaintPlayerNames[complainant] + QStringLiteral(", tuženi: ") + ComplaintPlayerNames[accused]
                      + QStringLiteral(", razlog: ") + ComplaintReasonText(Mid(f, 6, 1))
                      + (accepted ? QStringLiteral(". Reklamacija usvojena! Opis: ")
                                  : QStringLiteral(". Reklamacija NIJE usvojena! Razlog: "))
                      + SubstitutePlayerNames(f.mid(6)));
        if (!accepted)
            lines << spacer();
        break;
    }
    case 23:
    case 24:
    case 25: {
        const int seat = seatOf(Mid(f, 1, 1));
        if (!seat)
            return {};
        // Type 23 is a penalty and types 24 and 25 an award, of the three-digit amount at
        // positions 2..4, for the seat at position 1.
        lines << line(ComplaintPlayerNames[seat]
                      + (type == 23 ? QStringLiteral(" se kažnjava sa") : QStringLiteral(" dobija"))
                      + SignedText(qint64(Val(Mid(f, 2, 3)))) + QStringLiteral(" supa "));
        break;
    }
    case 26:
        lines << line(QStringLiteral("Rezultat partije nakon reklamacije:"));
        lines << line(names() + QStringLiteral("   ") + bule(1));
        break;
    case 27:
        lines << spacer() << line(QStringLiteral("Obračun rejtinga nakon reklamacije:"));
        lines << line(QStringLiteral("Stari rejting:\t") + SignedText(Val(Mid(f, 1, 5))));
        lines << line(QStringLiteral("Novi rejting:\t") + SignedText(Val(Mid(f, 6, 5))));
        lines << spacer();
        break;
    case '0': {
        lines << spacer() << line(QStringLiteral("Obračun kredita (igra u kredit) nakon reklamacije:"));
        const double balance = Val(f);
        // A negative balance is shown by its magnitude, so -12.5 shows as "12.5"; a non-negative
        // one is shown as f, exactly as received.
        lines << line(balance < 0 ? QStringLiteral("Kod Servera ste loši ") + magnitude(balance) + QStringLiteral(" supa(e)!")
                                  : QStringLiteral("Kod Servera ste dobri ") + f + QStringLiteral(" supa(e)!"));
        break;
    }
    case '1':
    case '2':
    case '3': {
        // The three packed characters unpack to digits whose first two are the credits and next
        // four the balance: "051200" gives 5 credits and a balance of 1200. The supa amount
        // follows as plain text from f.mid(3).
        const QString digits = UnpackDigitPairs(Left(f, 3));
        const QString credits = SignedText(qint64(Val(Left(digits, 2))));
        const QString balance = SignedText(qint64(Val(Mid(digits, 3, 4))));
        const QString supa = f.mid(3);
        if (type == '1') {
            lines << line(QStringLiteral("Od Servera ste dobili") + credits + QStringLiteral(" kredit(a). Sada imate")
                          + balance + QStringLiteral(" kredit(a)!"));
            lines << line(QStringLiteral("Kod Servera ste dobri ") + supa + QStringLiteral(" supa(e)!"));
        } else {
            lines << line(QStringLiteral("Server Vam je uzeo") + credits
                          + (type == '2' ? QStringLiteral(" kredit(a). Sada imate")
                                         : QStringLiteral(" kredit(a). Sada ste u minusu"))
                          + balance + QStringLiteral(" kredit(a)!"));
            // Types '2' and '3' differ only in the balance wording; both report the supa amount as
            // owed, by its magnitude.
            lines << line(QStringLiteral("Kod Servera ste loši ") + magnitude(Val(supa)) + QStringLiteral(" supa(e)!"));
        }
        break;
    }
    default:
        break;
    }
    return lines;
}

QStringList JudgeStatisticsLines(const QString& body)
{
    return {QStringLiteral("Server: broj suđenih partija u tekućem mesecu: ") + wholeNumber(Left(body, 5)),
            QStringLiteral("Server: broj suđenih partija u prethodnom mesecu: ") + wholeNumber(Right(body, 5))};
}

QString CleanJudgeText(const QString& typed)
{
    QString out = CleanTypedText(typed);
    // Chr(254) is turned into "?" here, after the general cleaning of typed text.
    out.replace(Chr(254), QLatin1Char('?'));
    return out;
}

}  // namespace kv
