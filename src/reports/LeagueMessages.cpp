/*
 * Turns the server's league and cup replies into lobby output. HandleLeagueMessage looks up the
 * first character of the body in a fixed table of member-function pointers and passes that handler
 * the body with a "d" in front. Handlers build their text from fixed positions of that string,
 * from the stored periods through P and W, and, for the cup deadline, from the injected clock.
 * Short answers become "Server: " notices in the lobby chat, and longer lists go into the info
 * panel through heading and line.
 */
#include "reports/LeagueMessages.h"

#include "platform/Text.h"
#include "reports/ReportFormat.h"
#include "reports/ReportPanes.h"

namespace kv {

namespace {

// Prefix of every notice and of some headings.
const QString kServer = QStringLiteral("Server: ");
const QString kRefused = QStringLiteral("ne može prijava, ");

int countOf(const QString& s, QChar c) { return int(s.count(c)); }

}  // namespace

LeagueMessages::LeagueMessages(const Globals& g, const CompetitionGlobals& periods, ReportPanes& panes,
                               const Clock& clock)
    : g_(g), c_(periods), panes_(panes), clock_(clock)
{
}

// The sub-kinds in the order in which they are tested; the first that
// matches handles the message.
const std::array<LeagueMessages::Row, LeagueMessages::kRowCount>& LeagueMessages::table()
{
    using L = LeagueMessages;
    // Each kind character appears once, so the order never changes which handler runs; a kind
    // absent from the table is dropped with no output.
    static const std::array<Row, kRowCount> kTable = {{
        {'0', "SignUpRefusedCategory", &L::SignUpRefusedCategory},
        {'6', "SignUpRefusedMembers", &L::SignUpRefusedMembers},
        {'7', "SignUpRefusedDate", &L::SignUpRefusedDate},
        {'L', "SignUpRefusedDay", &L::SignUpRefusedDay},
        {'1', "SignUpDone", &L::SignUpDone},
        {'2', "SignUpAlreadyDone", &L::SignUpAlreadyDone},
        {'3', "SignedUpList", &L::SignedUpList},
        {'8', "LeaguePlayerTable", &L::LeaguePlayerTable},
        {'4', "LeagueMainTable", &L::LeagueMainTable},
        {'5', "LeaguePlayerResults", &L::LeaguePlayerResults},
        {'A', "CupSignedUpList", &L::CupSignedUpList},
        {'B', "CupRoundPlayers", &L::CupRoundPlayers},
        {'D', "CupPlayerResults", &L::CupPlayerResults},
        {'E', "CupTables", &L::CupTables},
        {'G', "CupRoundOnline", &L::CupRoundOnline},
        {'H', "MonthlyLeagueSwitch", &L::MonthlyLeagueSwitch},
        {'K', "WeeklyLeagueSwitch", &L::WeeklyLeagueSwitch},
        {'I', "LeagueNoOp", &L::LeagueNoOp},
        {'J', "CupOnline", &L::CupOnline},
        {'N', "PointsTable", &L::PointsTable},
        {'S', "ChosenPeriodTable", &L::ChosenPeriodTable},
    }};
    return kTable;
}

void LeagueMessages::HandleLeagueMessage(const QString& body)
{
    if (body.isEmpty())
        return;
    // The added "d" shifts the body so that, in 1-based Mid positions, the kind sits at 2 and the
    // payload starts at 3, the positions every handler reads.
    const QString m = QLatin1Char('d') + body;
    const QChar kind = body.at(0);
    for (const Row& row : table()) {
        if (kind == QLatin1Char(row.kind)) {
            (this->*row.handler)(m);
            return;
        }
    }
}

// --- shared pieces ------------------------------------------------------------------

void LeagueMessages::notice(const QString& text)
{
    // Notices go to the lobby chat pane 0, bold at size 10; heading and line write to pane 2.
    panes_.AddLobbyChatLine(kServer + text, 2, false, true, 10, 0);
}

void LeagueMessages::heading(const QString& text, int size)
{
    panes_.AddLobbyChatLine(text, 2, false, true, size, 2);
}

void LeagueMessages::line(const QString& text, int colour, bool bold, int size)
{
    panes_.AddLobbyChatLine(text, colour, false, bold, size, 2);
}

QString LeagueMessages::P(int start) const { return MonthPeriod(g_, c_.LeagueCupPeriods, start); }

QString LeagueMessages::W(int start) const { return WeeklyPeriod(c_.WeeklyLeagueNumber, start); }

// --- sign-up answers ----------------------------------------------------------------

void LeagueMessages::SignUpRefusedCategory(const QString&) { notice(kRefused + QStringLiteral("morate imati kategoriju najmanje 3!")); }

void LeagueMessages::SignUpRefusedMembers(const QString&)
{
    notice(kRefused + QStringLiteral("samo registrovani (crni) članovi se mogu prijaviti!"));
}

void LeagueMessages::SignUpRefusedDate(const QString&) { notice(kRefused + QStringLiteral("moguća je do 10-tog u mesecu!")); }

void LeagueMessages::SignUpRefusedDay(const QString&)
{
    notice(kRefused + QStringLiteral("moguća je subotom, nedeljom i ponedeljkom!"));
}

// The competition and period a sign-up answer names: position 3 "1" is the
// cup; otherwise position 4 "0" the monthly league, else the weekly one, of
// the offered period when position 3 reads below 2, else of the current.
QString LeagueMessages::signUpWord(const QString& m, bool& cup, bool& current, bool& monthly) const
{
    // Example: m "d121" has c3 "2" and c4 "1", which means not the cup, the current period and the
    // weekly league, so the word is "Nedeljnu ligu " with W(9). All three outputs are set before
    // any return.
    const QString c3 = Mid(m, 3, 1);
    const QString c4 = Mid(m, 4, 1);
    cup = c3 == QLatin1String("1");
    current = !cup && Val(c3) >= 2;
    monthly = c4 == QLatin1String("0");
    if (cup)
        return QStringLiteral("Kup ") + P(1);
    if (monthly)
        return QStringLiteral("Mesečnu ligu ") + P(current ? 9 : 1);
    return QStringLiteral("Nedeljnu ligu ") + W(current ? 9 : 1);
}

void LeagueMessages::SignUpDone(const QString& m)
{
    bool cup = false, current = false, monthly = false;
    const QString word = signUpWord(m, cup, current, monthly);
    notice(QStringLiteral("uspešna prijava za ") + word + QLatin1Char('!'));
    // No settings key is written for a current-period sign-up: nothing reads
    // it, and a key built from the member's name could break the file.
}

void LeagueMessages::SignUpAlreadyDone(const QString& m)
{
    bool cup = false, current = false, monthly = false;
    const QString word = signUpWord(m, cup, current, monthly);
    notice(QStringLiteral("već ste se ranije prijavili za ") + word + QLatin1Char('!'));
}

// --- lists and switches -------------------------------------------------------------

void LeagueMessages::SignedUpList(const QString& m)
{
    // m is "d3" plus the period selector at 3, the league at 4 and the names from 5. For example,
    // "d310" has no names and gives the no-players notice for the current monthly league.
    if (m.size() < 4)
        return;  // no league selector: nothing to name
    const QString p = Mid(m, 3, 1);
    const QString lg = Mid(m, 4, 1);
    const int group = p == QLatin1String("0") ? 1 : 9;
    const QString word = lg == QLatin1String("0") ? QStringLiteral("Mesečnu ligu ") + P(group)
                                                  : QStringLiteral("Nedeljnu ligu ") + W(group);
    if (m.size() == 4) {
        notice(QStringLiteral("nema prijavljenih igrača za ") + word + QLatin1Char('!'));
        return;
    }
    panes_.OpenInfoPanel();
    heading(QStringLiteral("Spisak prijavljenih igrača za ") + word + QStringLiteral(" :"));
    QString names = Mid(m, 5);
    // The count is the number of separators, read before they are replaced with spaces.
    const int count = countOf(names, ListSeparator());
    names.replace(ListSeparator(), QStringLiteral("     "));
    line(names, 3, false, 10);
    heading(QStringLiteral("Ukupno prijavljenih: ") + SignBlank(count));
    heading(QStringLiteral(" "));
    // Only the current period (selector "1") states its rounds, read from digits 13–14 of the
    // monthly periods or digit 13 of the weekly number; "99" means the count is fixed on the
    // tenth.
    if (p == QLatin1String("1")) {
        const QString x = lg == QLatin1String("0") ? Mid(c_.LeagueCupPeriods, 13, 2)
                                                   : Mid(c_.WeeklyLeagueNumber, 13, 1);
        if (x == QLatin1String("99"))
            heading(QStringLiteral("Broj partija u Ligi će biti određen ") + QStringLiteral("10-tog u mesecu u ponoć!"));
        else
            heading(QStringLiteral("Liga se igra ") + FormatDigits(x) + QStringLiteral(" kola!"));
    }
}

void LeagueMessages::CupSignedUpList(const QString& m)
{
    if (m.size() < 3)
        return;  // no period selector
    const QString p = Mid(m, 3, 1);
    // Selector "0" names the offered period; any other selector names the current one, which also
    // gets the prize list below.
    const QString period = P(p == QLatin1String("0") ? 1 : 9);
    if (m.size() == 4) {
        notice(QStringLiteral("nema prijavljenih igrača za ") + QStringLiteral("Kup ") + period + QLatin1Char('!'));
        return;
    }
    panes_.OpenInfoPanel();
    heading(QStringLiteral("spisak prijavljenih igrača za ") + QStringLiteral("Kup ") + period + QStringLiteral(" :"));
    QString names = Mid(m, 4);
    const int n = countOf(names, ListSeparator());
    names.replace(ListSeparator(), QStringLiteral("     "));
    line(names, 3, false, 10);
    heading(QStringLiteral("Ukupno prijavljenih: ") + SignBlank(n));
    heading(QStringLiteral(" "));
    if (p == QLatin1String("0"))
        return;
    // Each prize is a share of the sign-up count: 20 sign-ups give 8, 6, 4 and 1 credits.
    const auto prize = [n](double share) { return SignBlank(bankersRound(double(n) * share)); };
    const QString br = QStringLiteral("\r\n");
    heading(QStringLiteral("Nagrade za najbolje: ") + br + QStringLiteral("1. ") + prize(0.4) + QStringLiteral(" kredit(a)")
            + br + QStringLiteral("2. ") + prize(0.3) + QStringLiteral(" kredit(a)") + br + QStringLiteral("3. ")
            + prize(0.2) + QStringLiteral(" kredit(a)") + br + QStringLiteral("4, 5. i 6. ") + prize(0.05)
            + QStringLiteral(" kredit(a)"));
}

void LeagueMessages::CupRoundPlayers(const QString& m)
{
    if (m.size() < 3)
        return;  // no round selector
    const QString p = Mid(m, 3, 1);
    // The current round is the first cup entry: its digit and its day. The
    // names begin at position 4, which is never read as an entry index.
    const QString x = Mid(c_.CupRound, 1, 1);
    const QString y = Mid(c_.CupRound, 2, 2);
    // Selector "0" shows the current round and any other the next, so round "3" becomes "4". The
    // deadline below always names the current round x and its day y.
    const QString round = p == QLatin1String("0") ? x : QString::number(qint64(Val(x)) + 1);
    if (m.size() == 3) {
        notice(QStringLiteral("nema igrača u ") + round + QStringLiteral(". kolu Kupa") + QLatin1Char('!'));
        return;
    }
    panes_.OpenInfoPanel();
    heading(kServer + QStringLiteral("Igrači u ") + round + QStringLiteral(". kolu Kupa") + QLatin1Char(':'));
    QString names = Mid(m, 4);
    const int count = countOf(names, ListSeparator());
    names.replace(ListSeparator(), QLatin1Char(' '));
    line(names, 3, true, 10);
    heading(QStringLiteral("Ukupno igrača: ") + SignBlank(count));
    const QDate today = clock_.now().date();
    // The month and year come from the clock's date and are left out when that date is invalid.
    heading(x + QStringLiteral(". kolo Kupa") + QStringLiteral(" se igra najkasnije do ") + y + QLatin1Char('.')
            + (today.isValid() ? today.toString(QStringLiteral("MM.yyyy.")) : QString()));
}

namespace {
// The text a line of an on-line list shows: its rest after the "1", or the
// "nobody" text for a line of fewer than three characters.
QString onlineLineText(const QString& l)
{
    return l.size() < 3 ? QStringLiteral("Nema OnLine igrača!") : l.mid(1);
}
}  // namespace

void LeagueMessages::CupRoundOnline(const QString& m)
{
    const QString payload = Mid(m, 3);
    // Exactly "0" followed by a line end means the member is not in the current round.
    if (payload == QStringLiteral("0") + Chr(10)) {
        notice(QStringLiteral("niste u tekućem kolu Kupa!"));
        return;
    }
    panes_.AddLobbyChatLine(kServer + QStringLiteral("Kup ") + P(9), 2, false, true, 12, 0);
    QStringList lines = payload.split(Chr(10));
    lines.removeLast();  // the text after the last line end is no line
    // Example: "1Ana\n0Bob\n" splits into three pieces and the empty last one is dropped. Only
    // "Ana" is shown, because lines starting with anything but "1" are skipped.
    for (const QString& l : lines)
        if (l.startsWith(QLatin1Char('1')))
            panes_.AddLobbyChatLine(onlineLineText(l), 3, false, false, 10, 0);
}

void LeagueMessages::CupOnline(const QString& m)
{
    if (m.size() < 3)
        return;  // no lines at all
    // Only the first line is read, and it is shown only when it starts with "1".
    const QStringList lines = Mid(m, 3).split(Chr(10));
    panes_.OpenInfoPanel();
    heading(kServer + QStringLiteral("Kup ") + P(9) + QStringLiteral(" - OnLine igrači"));
    const QString first = lines.value(0);
    if (first.startsWith(QLatin1Char('1')))
        line(onlineLineText(first), 3, false, 10);
}

void LeagueMessages::MonthlyLeagueSwitch(const QString& m)
{
    // The last character is the state: "2" not signed up, "0" play forbidden, anything else
    // allowed; the current period follows.
    const QString state = Right(m, 1);
    QString text = QStringLiteral("dozvolili ste igranje Mesečne Lige ");
    if (state == QLatin1String("2"))
        text = QStringLiteral("niste prijavljeni za Mesečnu Ligu ");
    else if (state == QLatin1String("0"))
        text = QStringLiteral("zabranili ste igranje Mesečne Lige ");
    notice(text + P(9));
}

void LeagueMessages::WeeklyLeagueSwitch(const QString& m)
{
    const QString state = Right(m, 1);
    // Same states as the monthly switch, applied to the current weekly period.
    QString text = QStringLiteral("dozvolili ste na igranje Nedeljne Lige ");
    if (state == QLatin1String("2"))
        text = QStringLiteral("niste prijavljeni za Nedeljnu Ligu ");
    else if (state == QLatin1String("0"))
        text = QStringLiteral("zabranili ste igranje Nedeljne Lige ");
    notice(text + W(9));
}

// Kind "I" is matched and consumed with no output.
void LeagueMessages::LeagueNoOp(const QString&) {}

}  // namespace kv
