// "AM", a member's statistics card, and "AN", a member's interrupted games
// and complained games.
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "reports/ReportMasks.h"
#include "reports/StatisticsReports.h"

namespace kv {

using namespace report;

namespace {

const QString kTab = QStringLiteral("\t");
QString tabs(int n) { return kTab.repeated(n); }

// The share of `part` in `whole` with one decimal and "%"; "0.0%" when the
// whole is not positive.
QString share(long long part, long long whole)
{
    // Percentage of part in whole with one decimal: 3 of 8 gives 37.5%; a whole of 0 or below
    // gives 0.0% instead of dividing.
    return whole > 0 ? OneDecimal(part * 100.0 / whole) + QLatin1Char('%') : OneDecimal(0) + QLatin1Char('%');
}

}  // namespace

void StatisticsReports::ShowPlayerStatistics(const QString& body)
{
    // Without its three ratings the card has nothing to show.
    if (body.size() < 20)
        return;
    // The rest of the body from position 21, after the three ratings, goes through
    // UnpackDigitPairs; every Field position below counts in this unpacked text, not in the body.
    const QString D = UnpackDigitPairs(Mid(body, 21));
    // F shows a field without leading zeros (empty stays empty); N gives its number, with an empty
    // field as 0, for the sums and shares.
    auto F = [&D](int from, int to) { return Digits(Field(D, from, to)); };
    auto N = [&D](int from, int to) { return Number(Field(D, from, to)); };
    // Category "A" is shown as 10; any other character is shown as sent.
    const QString category = Mid(body, 11, 1) == QLatin1String("A") ? QStringLiteral("10") : Mid(body, 11, 1);
    t_.OpenInfoPanel();
    const QString name = Mid(body, 1, 10).trimmed();
    // The five line kinds of the card differ only in the arguments passed to line.
    auto title = [this](const QString& s) { line(s, 2, true, 12); };
    auto heading = [this](const QString& s) { line(s, 2, true, 10); };
    auto spacer = [this] { line(QStringLiteral(" "), 2, true, 8); };
    auto value = [this](const QString& s) { line(s, 3, true, 10); };
    auto detail = [this](const QString& s) { line(s, 3, false, 10); };

    title(kTab + QStringLiteral("Statistika igrača ") + name + QLatin1Char(':'));
    value(QStringLiteral("Kategorija: ") + kTab + category);
    // The three ratings are the 3-character codes at body positions 12-14, 15-17 and 18-20, each
    // decoded by DecodeInt16.
    value(QStringLiteral("Rejting: ") + kTab + QStringLiteral("trenutni: ") + DecodeInt16(Mid(body, 12, 3)) +
          QStringLiteral(", jučerašnji: ") + DecodeInt16(Mid(body, 15, 3)) + QStringLiteral(", mesečni: ") +
          DecodeInt16(Mid(body, 18, 3)));
    // The join date is written day, month, year: field 29-30, then 27-28, then "20" followed by
    // 25-26.
    value(QStringLiteral("U Klubu od: ") + kTab + Field(D, 29, 30) + QLatin1Char('.') + Field(D, 27, 28) +
          QStringLiteral(".20") + Field(D, 25, 26) + QLatin1Char('.'));
    spacer();
    heading(QStringLiteral("Partije - poslednja 2 meseca:"));
    value(QStringLiteral("Završenih partija:") + tabs(4) + F(1, 4));
    detail(QStringLiteral("Prekinutih partija - ") + AlignLeft(name + QStringLiteral(": "), 12) + tabs(2) + F(10, 12));
    detail(QStringLiteral("Prekinutih partija - ") + QStringLiteral("drugi igrač: ") + tabs(2) + F(13, 15));
    // The complained-games count appears only on the card of the signed-in user, compared with the
    // trimmed name.
    if (name == g_.session.UserName)
        detail(QStringLiteral("Reklamiranih partija: ") + tabs(3) + F(35, 36));
    detail(QStringLiteral("Partija sa prijateljima: ") + tabs(3) + F(31, 34));
    detail(QStringLiteral("Prvi / drugi / treći: ") + tabs(4) + F(16, 18) + QStringLiteral(" / ") + F(19, 21) +
           QStringLiteral(" / ") + F(22, 24));
    spacer();
    heading(QStringLiteral("Partije - ukupno:"));
    // Total games are the sum of first, second and third places; the unfinished share below uses
    // this sum as its whole.
    const long long played = N(37, 41) + N(42, 46) + N(47, 51);
    value(QStringLiteral("Odigranih partija: ") + tabs(2) + QString::number(played));
    value(QStringLiteral("Partija sa prijateljima: ") + kTab + F(52, 56));
    value(QStringLiteral("Prvi / drugi / treći:") + tabs(2) + F(37, 41) + QStringLiteral(" / ") + F(42, 46) +
          QStringLiteral(" / ") + F(47, 51));
    // Guarded by played > 0: with 3 unfinished and 60 played the line reads "3 ( 5.0 % )" in the
    // locale's separator; with none played it reads "0 ( 0 % )".
    value(QStringLiteral("Nezavršenih partija: ") + kTab +
          (played > 0 ? F(5, 9) + QStringLiteral(" ( ") + OneDecimal(N(5, 9) * 100.0 / played) + QStringLiteral(" % )")
                      : QStringLiteral("0 ( 0 % )")));
    spacer();
    heading(QStringLiteral("Reklamirane ruke - ukupno: ") + kTab + F(57, 62));
    // The positive and negative shares are taken of the settled complaints only, total minus
    // unresolved: total 10, unresolved 2 and positive 6 give 6 of 8, 75.0%.
    const long long settled = N(57, 62) - N(75, 78);
    value(QStringLiteral("  Pozitivno rešene: ") + tabs(2) + F(63, 68) + kTab + share(N(63, 68), settled));
    value(QStringLiteral("  Negativno rešene: ") + tabs(2) + F(69, 74) + kTab + share(N(69, 74), settled));
    value(QStringLiteral("  Nerešene: ") + tabs(4) + F(75, 78));
    // A body longer than 59 characters carries the user's comment from position 60 on.
    if (body.size() > 59) {
        spacer();
        heading(QStringLiteral("Vaš komentar o igraču:"));
        value(Mid(body, 60));
    }
    t_.SetInfoSelStart(0);
}

void StatisticsReports::ShowInterruptedAndComplainedGames(const QString& body)
{
    const QString name = Mid(body, 1, 10);
    QString trimmedName = name;
    // Only trailing blanks are removed; a name that fills all ten positions stays as it is.
    while (trimmedName.endsWith(QLatin1Char(' ')))
        trimmedName.chop(1);
    // Exactly 11 characters: the name and one more character, with no game record.
    if (body.size() == 11) {
        notice(kServerPrefix + trimmedName + QStringLiteral(" nema prekinutih partija!"));
        return;
    }
    // The first piece holds the name and the interrupted games; each further piece before the last
    // separator is one complained game.
    const QStringList parts = body.split(ListSeparator());
    const QString games = parts.at(0);
    const QString courier = QStringLiteral("Courier New");
    auto heading = [this](const QString& s) { line(s, 2, true, 10); };
    auto table = [this](const QString& s) { line(s, 3, false, 9); };
    // 71 dashes, the width of the header line and of each game line built below.
    const QString rule(71, QLatin1Char('-'));

    t_.OpenInfoPanel();
    heading(tabs(2) + QStringLiteral("Prekinute partije igrača: ") + trimmedName);
    t_.SetInfoFont(courier);
    table(QStringLiteral("Br.P   Datum   ") + QStringLiteral("1. Igrač  ") + QLatin1Char(' ') + QStringLiteral("2. Igrač  ") +
          QLatin1Char(' ') + QStringLiteral("3. Igrač   ") + QStringLiteral("Rez1 ") + QStringLiteral("Rez2 ") +
          QStringLiteral("Rez3 ") + QStringLiteral("Bula") + QLatin1Char(' ') + QStringLiteral("KTP"));
    t_.SetInfoFont(courier);
    table(rule);
    // Game records are 53 characters from position 11; a shorter piece at the end still gets a
    // line, with its missing fields empty.
    for (int i = 11; i <= games.size(); i += 53) {
        const QString r = Mid(games, i, 53);
        // Position 52 holds the competition: 0 gives "-", 1 "K", 2 "N", 3 "M", anything else is
        // shown as sent.
        const QString kind = Mid(r, 52, 1);
        const QString competition = kind == QLatin1String("0")   ? QStringLiteral("-")
                                    : kind == QLatin1String("1") ? QStringLiteral("K")
                                    : kind == QLatin1String("2") ? QStringLiteral("N")
                                    : kind == QLatin1String("3") ? QStringLiteral("M")
                                                                 : kind;
        t_.SetInfoFont(courier);
        // Columns in header order: game number (positions 1-3 unpacked, padded to 6), date 34-39,
        // players 4-13, 14-23 and 24-33, results decoded from 42-50, the unpacked 40-41 under
        // Bula, then position 51 as + or -, the competition and position 53; the widths add up to
        // the 71 of the rule.
        table(AlignLeft(Digits(UnpackDigitPairs(Mid(r, 1, 3))), 6) + QLatin1Char(' ') + Mid(r, 34, 6) +
              QStringLiteral("  ") + Mid(r, 4, 10) + QLatin1Char(' ') + Mid(r, 14, 10) + QLatin1Char(' ') +
              Mid(r, 24, 10) + AlignRight(DecodeInt16(Mid(r, 42, 3)), 5) + AlignRight(DecodeInt16(Mid(r, 45, 3)), 5) +
              AlignRight(DecodeInt16(Mid(r, 48, 3)), 5) + QLatin1Char(' ') +
              AlignRight(Digits(UnpackDigitPairs(Mid(r, 40, 2))), 4) + QLatin1Char(' ') +
              (Mid(r, 51, 1) == QLatin1String("1") ? QStringLiteral("+") : QStringLiteral("-")) + competition +
              Mid(r, 53, 1));
    }
    table(rule);
    // The complaints section appears only when the second piece is not empty.
    if (parts.size() > 1 && !parts.at(1).isEmpty()) {
        t_.SetInfoFont(QStringLiteral("Arial"));
        heading(tabs(2) + QStringLiteral("Reklamirane partije:"));
        // The loop stops before the last piece, which follows the final separator.
        for (qsizetype k = 1; k + 1 < parts.size(); ++k) {
            const QString& r = parts.at(k);
            if (k > 1)
                line(QStringLiteral(" "), 3, false, 4);
            t_.SetInfoFont(courier);
            table(QStringLiteral("Br.P: ") + AlignLeft(UnpackDigitPairs(Mid(r, 1, 3)), 6) + QStringLiteral("   Datum: ") +
                  Mid(r, 4, 6) + QStringLiteral("   Reklamirao: ") + Mid(r, 10, 10));
            // A 3-character amount decoded and right-aligned in 5 characters, followed by " supa".
            auto supe = [&r](int at) { return AlignRight(DecodeInt16(Mid(r, at, 3)), 5) + QStringLiteral(" supa"); };
            // 19 characters hold only the number, date and complainant, so the complaint is still
            // unresolved.
            if (r.size() == 19) {
                table(QStringLiteral("Reklamacija još uvek nije obrađena..."));
            } else if (Mid(r, 20, 1) == QLatin1String("1")) {
                table(QStringLiteral("Reklamacija nije usvojena: ") + Mid(r, 21));
            } else {
                table(QStringLiteral("Reklamacija usvojena: ") + Mid(r, 60));
                table(QStringLiteral("Predviđena kazna za:   ") + Mid(r, 21, 10) + QLatin1Char(' ') + supe(51));
                table(QStringLiteral("Predviđena nagrada za: ") + Mid(r, 31, 10) + QLatin1Char(' ') + supe(54));
                table(QStringLiteral("Predviđena nagrada za: ") + Mid(r, 41, 10) + QLatin1Char(' ') + supe(57));
            }
        }
    }
    t_.SetInfoSelStart(0);
    // Font back to Arial for whatever writes into the pane next.
    t_.SetInfoFont(QStringLiteral("Arial"));
}

}  // namespace kv
