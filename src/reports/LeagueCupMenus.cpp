/*
 * Keeps the competition periods from the "Ah" message in the shared CompetitionGlobals, tells the
 * member what changed, and rewrites the competitions menu items. UpdateLeagueCupMenus copies the
 * old state and stores the fields its sub-type carries. It lets the "0" sub-type's flag show or
 * hide submenus, then calls announce with the copy and rewrites only the item groups whose fields
 * differ from it. Monthly and weekly leagues share setLeagueItems, fed with P or W as the period
 * formatter; the cup has its own routine. itemsBehind_ carries over between calls and forces a
 * full rewrite after a message that hid the competitions.
 */
#include "reports/LeagueCupMenus.h"

#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "reports/ReportFormat.h"

#include <functional>

namespace kv {

// P formats a monthly period from the stored periods and g_, and W formats a weekly one; both
// start at the given digit.
QString LeagueCupMenus::P(int start) const { return MonthPeriod(g_, c_.LeagueCupPeriods, start); }

QString LeagueCupMenus::W(int start) const { return WeeklyPeriod(c_.WeeklyLeagueNumber, start); }

// Only statuses 2 and 3 may play; for any other status the play items keep their enabled state
// untouched.
bool LeagueCupMenus::statusAllowsPlay() const { return g_.session.MyStatus == 2 || g_.session.MyStatus == 3; }

void LeagueCupMenus::PisiIgracu(const QString& text)
{
    if (host_.TableShownOrMinimized())
        host_.AddTableChatLine(text, false);
    host_.AddLobbyChatLine(text, 2, false, true, 11, 0);
}

void LeagueCupMenus::UpdateLeagueCupMenus(const QString& body)
{
    CompetitionGlobals& c = c_;
    // Taken before any field changes: announce and every change test below compare against this
    // copy.
    const CompetitionGlobals old = c;
    // Sub-type "0" carries all four fields, "1" the periods and cup round, "2" only the cup round
    // and "3" only the weekly number; any other sub-type is ignored.
    const QString sub = Mid(body, 1, 1);
    // Message positions 4.. are body positions 2..
    if (sub == QLatin1String("0")) {
        c.LeagueCupPeriods = UnpackDigitPairs(Mid(body, 2, 7));
        c.CupRound = UnpackDigitPairs(Mid(body, 9, 2));
        c.WeeklyLeagueNumber = UnpackDigitPairs(Mid(body, 11, 7));
        c.LeagueMenuFlag = Mid(body, 18, 1);
    } else if (sub == QLatin1String("1")) {
        c.LeagueCupPeriods = UnpackDigitPairs(Mid(body, 2, 7));
        c.CupRound = UnpackDigitPairs(Mid(body, 9, 2));
    } else if (sub == QLatin1String("2")) {
        c.CupRound = UnpackDigitPairs(Mid(body, 2, 2));
    } else if (sub == QLatin1String("3")) {
        c.WeeklyLeagueNumber = UnpackDigitPairs(Mid(body, 2, 7));
    } else {
        return;
    }
    if (sub == QLatin1String("0")) {
        // Flag "0" keeps the stored fields but hides the label and returns before any announcement
        // or item update; itemsBehind_ makes the next accepted message rewrite every group.
        if (c.LeagueMenuFlag == QLatin1String("0")) {
            host_.ShowCompetitionsLabel(false);
            itemsBehind_ = true;
            return;
        }
        applyFlag();
    }
    announce(old);
    const bool all = itemsBehind_;
    itemsBehind_ = false;
    // Example: a "2" message that changes only the cup round leaves periodsChanged false, so only
    // cupItems runs.
    const bool periodsChanged = all || c.LeagueCupPeriods != old.LeagueCupPeriods;
    if (periodsChanged)
        monthlyItems();
    // The cup captions name the periods too: they follow a change of either.
    if (c.CupRound != old.CupRound || periodsChanged)
        cupItems();
    if (all || c.WeeklyLeagueNumber != old.WeeklyLeagueNumber)
        weeklyItems();
}

// The competitions on offer: a flag that leaves a competition out hides its
// submenu; one that offers it shows it again, and so does the label.
void LeagueCupMenus::applyFlag()
{
    // Flag 4 hides both leagues and keeps the cup, 3 hides only the cup, and a value outside 1–6
    // shows all three.
    const int n = ValInt(c_.LeagueMenuFlag);
    host_.ShowCompetitionsLabel(true);
    const auto hides = [n](std::initializer_list<int> values) {
        for (int v : values)
            if (n == v)
                return true;
        return false;
    };
    m_.mnLiga.Visible = !hides({2, 4, 6});
    m_.mnVLiga.Visible = !hides({1, 4, 5});
    m_.mnKup.Visible = !hides({1, 2, 3});
}

void LeagueCupMenus::announce(const CompetitionGlobals& old)
{
    const CompetitionGlobals& c = c_;
    const QString server = QStringLiteral("Server: ");
    // A period change outranks a cup-round change, so at most one of those two notices appears. An
    // empty old value, as on the first message, announces nothing.
    if (!old.LeagueCupPeriods.isEmpty() && c.LeagueCupPeriods != old.LeagueCupPeriods) {
        PisiIgracu(server + QStringLiteral("ažurirani podaci o Mesečnoj ligi i Kupu!"));
    } else if (!old.CupRound.isEmpty() && c.CupRound != old.CupRound) {
        // The first entry whose round digit changed decides.
        for (int at = 1; at <= c.CupRound.size() || at <= old.CupRound.size(); at += 3) {
            // Each entry is a round digit and a two-digit day. Example: old "105" and new "212"
            // differ in the digit, and the day "12" is not "00", so a new round is announced. A
            // change of the day alone announces nothing.
            if (Mid(c.CupRound, at, 1) == Mid(old.CupRound, at, 1))
                continue;
            const bool finished = Mid(c.CupRound, at + 1, 2) == QLatin1String("00");
            PisiIgracu(server + (finished ? QStringLiteral("završen je Kup ") : QStringLiteral("objavljeno je novo kolo Kupa "))
                       + P(9));
            break;
        }
    }
    if (!old.WeeklyLeagueNumber.isEmpty() && c.WeeklyLeagueNumber != old.WeeklyLeagueNumber)
        PisiIgracu(server + QStringLiteral("ažurirani podaci o Nedeljnoj ligi!"));
}

namespace {

// The items of one league, monthly or weekly: the same captions and rules
// over its own periods.
struct LeagueItems {
    MenuItemState& prijava;
    MenuItemState& prijavljeni;
    MenuItemState& konacni;
    MenuItemState& prijava1;
    MenuItemState& prijavljeni1;
    MenuItemState& tabela;
    MenuItemState& tabelaBonus;
    MenuItemState& mojeP;
    MenuItemState& igram;
};

// `period(n)` is the period text of the n-th four digits; `running` whether
// the current league has rounds.
void setLeagueItems(const LeagueItems& i, const std::function<QString(int)>& period, bool running, bool mayPlay)
{
    i.prijava.Caption = QStringLiteral("Prijava za Ligu ") + period(1);
    i.prijavljeni.Caption = QStringLiteral("Prijavljeni za Ligu ") + period(1);
    i.konacni.Caption = QStringLiteral("Konačna tabela Lige ") + period(5);
    i.prijava1.Caption = QStringLiteral("Prijava za Ligu ") + period(9);
    i.prijavljeni1.Caption = QStringLiteral("Prijavljeni za Ligu ") + period(9);
    i.tabela.Caption = QStringLiteral("Pomoćna tabela Lige ") + period(9);
    i.tabelaBonus.Caption = QStringLiteral("Glavna tabela Lige ") + period(9);
    i.mojeP.Caption = QStringLiteral("Moje partije Liga ") + period(9);
    // Lists and tables follow running for every member; the play items change only when mayPlay.
    i.prijavljeni1.Enabled = i.tabela.Enabled = i.tabelaBonus.Enabled = running;
    if (mayPlay)
        i.igram.Enabled = i.mojeP.Enabled = i.prijava1.Enabled = running;
}

}  // namespace

void LeagueCupMenus::monthlyItems()
{
    // Rounds are digits 13–14 of the periods: "00" disables the current-league items, while "99"
    // still counts as running.
    setLeagueItems({m_.mnLPrijavaS, m_.mnLPrijavljeniS, m_.mnLKonacniS, m_.mnLPrijavaS1, m_.mnLPrijavljeniS1,
                    m_.mnLTabelaS, m_.mnLTabelaSBonus, m_.mnLMojePS, f_.mnIgramLigu},
                   [this](int start) { return P(start); }, Val(Mid(c_.LeagueCupPeriods, 13, 2)) != 0,
                   statusAllowsPlay());
}

void LeagueCupMenus::cupItems()
{
    const QString& cup = c_.CupRound;
    const QString r = Mid(cup, 1, 1);
    // The first digit of CupRound is the current round; round 0 disables the round items.
    const bool rc = Val(r) != 0;
    m_.mnKMojePS.Caption = QStringLiteral("Moje partije Kupa ") + P(9);
    m_.mnKPrijavljeniS1.Enabled = m_.mnKTekuceS.Enabled = m_.mnKSledeceS.Enabled = m_.mnKTabelaS.Enabled = rc;
    if (statusAllowsPlay())
        m_.mnKMojePS.Enabled = f_.mnKupOnLine.Enabled = rc;
    m_.mnKPrijavaS.Caption = QStringLiteral("Prijava za Kup ") + P(1);
    m_.mnKPrijavljeniS.Caption = QStringLiteral("Prijavljeni za Kup ") + P(1);
    m_.mnKKonacniS.Caption = QStringLiteral("Konačna tabela Kupa ") + P(5);
    m_.mnKPrijavljeniS1.Caption = QStringLiteral("Prijavljeni za Kup ") + P(9);
    m_.mnKTekuceS.Caption = QStringLiteral("Igrači u ") + r + QStringLiteral(". kolu Kupa ") + P(9);
    // Round "3" gives a next-round caption of "4. kolu".
    m_.mnKSledeceS.Caption = QStringLiteral("Igrači u ") + QString::number(qint64(Val(r)) + 1) + QStringLiteral(". kolu Kupa ") + P(9);
    // Day "00" marks a finished cup. It is checked after the enabling above, so the current and
    // next round items stay disabled whatever the round digit.
    if (Mid(cup, 2, 2) == QLatin1String("00")) {
        m_.mnKTabelaS.Caption = QStringLiteral("Konačna tabela Kupa") + P(9);
        m_.mnKTekuceS.Enabled = m_.mnKSledeceS.Enabled = false;
    } else {
        m_.mnKTabelaS.Caption = QStringLiteral("Tabela Kupa ") + P(9);
    }
    m_.mnRangListaS.Caption = QStringLiteral("Rang lista");
}

void LeagueCupMenus::weeklyItems()
{
    // The weekly league's rounds are its one digit 13.
    setLeagueItems({m_.mnVLPrijavaS, m_.mnVLPrijavljeniS, m_.mnVLKonacniS, m_.mnVLPrijavaS1, m_.mnVLPrijavljeniS1,
                    m_.mnVLTabelaS, m_.mnVLTabelaSBonus, m_.mnVLMojePS, f_.mnIgramVLigu},
                   [this](int start) { return W(start); }, Val(Mid(c_.WeeklyLeagueNumber, 13, 1)) != 0,
                   statusAllowsPlay());
}

}  // namespace kv
