// "l", the credits owed between the member, other members and the server,
// and Chr(204) "2", the credits given and received as gifts.
#include "engine/NumberText.h"
#include "platform/Text.h"
#include "reports/ReportMasks.h"
#include "reports/StatisticsReports.h"

#include <cmath>

namespace kv {

using namespace report;

void StatisticsReports::ShowCreditDebts(const QString& body)
{
    const QStringList fields = body.split(Chr(10));
    // Four fields always come; a shorter answer is cut off and not shown.
    if (fields.size() < 4)
        return;
    auto heading = [this](const QString& s) { line(s, 2, true, 10); };
    auto list = [this](const QString& s) { line(s, 3, false, 10); };
    // Each field is a run of 10-character names, and each slot counts as one credit. A
    // 25-character field has slots at 1, 11 and 21, for a total of 3.
    auto names = [&](const QString& field) {
        QString text;
        long long count = 0;
        for (int i = 1; i <= field.size(); i += 10, ++count)
            text += Mid(field, i, 10) + QStringLiteral("   ");
        list(text);
        heading(QStringLiteral("Ukupno: ") + SignedText(count) + QStringLiteral(" kredit(a)!"));
    };
    // The panel opens only after the length check, so a cut-short answer leaves it as it was.
    t_.OpenInfoPanel();
    if (fields.at(0).isEmpty()) {
        heading(kServerPrefix + QStringLiteral("niko Vam ne duguje kredite!"));
    } else {
        heading(kServerPrefix + QStringLiteral("kredite Vam duguju sledeći igrači:"));
        names(fields.at(0));
    }
    list(QStringLiteral(" "));
    if (fields.at(1).isEmpty()) {
        heading(kServerPrefix + QStringLiteral("ne dugujete kredite drugim igračima!"));
    } else {
        heading(QStringLiteral("kredite dugujete sledećim igračima:"));
        names(fields.at(1));
    }
    // The server debt and the credit-play balance appear only when their fields are not empty.
    if (!fields.at(2).isEmpty()) {
        list(QStringLiteral(" "));
        heading(QStringLiteral("Serveru dugujete ") + SignedText(Val(fields.at(2))) + QStringLiteral(" kredit(a)!"));
    }
    if (!fields.at(3).isEmpty()) {
        list(QStringLiteral(" "));
        const double v = Val(fields.at(3));
        // A positive balance reads as good; zero or negative reads as bad, with its absolute
        // value.
        heading(v > 0 ? QStringLiteral("Igra u kredit: kod Servera ste dobri ") + SignedText(v) + QStringLiteral(" supa(e)!")
                      : QStringLiteral("Igra u kredit: kod Servera ste loši  ") + SignedText(std::fabs(v)) +
                            QStringLiteral(" supa(e)!"));
    }
}

void StatisticsReports::ShowCreditGifts(const QString& body)
{
    // Splitting always gives at least one part, so fields.at(0) exists even for an empty body.
    const QStringList fields = body.split(Chr(10));
    auto heading = [this](const QString& s) { line(s, 2, true, 10); };
    auto records = [this](const QString& field) {
        // Each record is 12 characters: a 10-character name and a 2-character count shown through
        // Digits.
        for (int i = 1; i <= field.size(); i += 12) {
            const QString r = Mid(field, i, 12);
            line(Mid(r, 1, 10) + QLatin1Char('\t') + Digits(Mid(r, 11, 2)), 3, false, 10);
        }
    };
    t_.OpenInfoPanel();
    if (fields.at(0).isEmpty()) {
        heading(kServerPrefix + QStringLiteral("niste poklanjali kredite!"));
    } else {
        heading(kServerPrefix + QStringLiteral("poklonili ste kredite sledećim igračima:"));
        records(fields.at(0));
    }
    line(QStringLiteral(" "), 3, false, 10);
    // value() gives an empty string when no line feed came, and that reads as no gifts received.
    const QString received = fields.value(1);
    if (received.isEmpty()) {
        heading(kServerPrefix + QStringLiteral("niko Vam nije pokanjao kredite!"));
    } else {
        heading(kServerPrefix + QStringLiteral("dobile ste kredite na poklon od sledećih igrača:"));
        records(received);
    }
    // After the lists are written, the panel's selection goes back to its start.
    t_.SetInfoSelStart(0);
}

}  // namespace kv
