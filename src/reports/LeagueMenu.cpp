/*
 * Describes the competitions menu as a flat list of entries in design order and turns a click on
 * one into a server request. Each entry points at a MenuItemState held by the models passed to
 * LeagueMenuTree, so the list is valid only while those models live. A click sends an entry's
 * request through the host at once. For sign-up entries it first shows a yes/no question built by
 * SignUpQuestion from the current periods and leaves the code with the host as the pending
 * request.
 */
#include "reports/LeagueMenu.h"

#include "platform/Text.h"
#include "reports/ReportFormat.h"

namespace kv {

std::vector<LeagueMenuEntry> LeagueMenuTree(FrmMenu1Model& f, LeagueCupItems& m)
{
    // Each helper fixes an entry kind. sub is a level-1 submenu with no request, send a plain
    // request and ask a request that must be confirmed. line is a request-less entry (separators
    // and the print items) at level 2 unless given 1.
    const auto sub = [](const char* name, MenuItemState& item) { return LeagueMenuEntry{1, name, &item, {}, false}; };
    const auto send = [](const char* name, MenuItemState& item, const QString& request) {
        return LeagueMenuEntry{2, name, &item, request, false};
    };
    const auto ask = [](const char* name, MenuItemState& item, const QString& code) {
        return LeagueMenuEntry{2, name, &item, code, true};
    };
    const auto line = [](const char* name, MenuItemState& item, int level = 2) {
        return LeagueMenuEntry{level, name, &item, {}, false};
    };
    const auto L = [](const char* code) { return QString::fromLatin1(code); };
    // Order matters: a level-2 entry belongs to the nearest level-1 entry above it, and
    // mnCrtaPrijatelji2 is the one level-1 separator.
    return {
        sub("mnLiga", m.mnLiga),
        ask("mnLPrijavaS", m.mnLPrijavaS, L("L00")),
        send("mnLPrijavljeniS", m.mnLPrijavljeniS, L("L10")),
        line("mnLCrtaS1", m.mnLCrtaS1),
        ask("mnLPrijavaS1", m.mnLPrijavaS1, L("L60")),
        send("mnLPrijavljeniS1", m.mnLPrijavljeniS1, L("L50")),
        line("mnLCrtaS3", m.mnLCrtaS3),
        send("mnLTabelaS", m.mnLTabelaS, L("L20")),
        send("mnLTabelaSBonus", m.mnLTabelaSBonus, L("L70")),
        send("mnLMojePS", m.mnLMojePS, L("L30")),
        line("mnLCrtaS2", m.mnLCrtaS2),
        send("mnLKonacniS", m.mnLKonacniS, L("L40")),
        line("mnCrtaLK", m.mnCrtaLK),
        send("mnIgramLigu", f.mnIgramLigu, L("LI")),
        line("mnLCrtaK4", m.mnLCrtaK4),
        line("StampaLiga", m.StampaLiga),
        sub("mnVLiga", m.mnVLiga),
        ask("mnVLPrijavaS", m.mnVLPrijavaS, L("L01")),
        send("mnVLPrijavljeniS", m.mnVLPrijavljeniS, L("L11")),
        line("mnVLCrtaS1", m.mnVLCrtaS1),
        ask("mnVLPrijavaS1", m.mnVLPrijavaS1, L("L65")),
        send("mnVLPrijavljeniS1", m.mnVLPrijavljeniS1, L("L51")),
        line("mnVLCrtaS3", m.mnVLCrtaS3),
        send("mnVLTabelaS", m.mnVLTabelaS, L("L21")),
        send("mnVLTabelaSBonus", m.mnVLTabelaSBonus, L("L71")),
        send("mnVLMojePS", m.mnVLMojePS, L("L31")),
        line("mnVLCrtaS2", m.mnVLCrtaS2),
        send("mnVLKonacniS", m.mnVLKonacniS, L("L41")),
        line("mnVLCrtaIL", m.mnVLCrtaIL),
        send("mnIgramVLigu", f.mnIgramVLigu, L("LK")),
        sub("mnKup", m.mnKup),
        ask("mnKPrijavaS", m.mnKPrijavaS, L("LA")),
        send("mnKPrijavljeniS", m.mnKPrijavljeniS, L("LB")),
        line("mnKCrtaS1", m.mnKCrtaS1),
        send("mnKPrijavljeniS1", m.mnKPrijavljeniS1, L("LH")),
        send("mnKTekuceS", m.mnKTekuceS, L("LC")),
        send("mnKSledeceS", m.mnKSledeceS, L("LD")),
        line("mnKCrtaS2", m.mnKCrtaS2),
        send("mnKTabelaS", m.mnKTabelaS, L("LF")),
        send("mnKMojePS", m.mnKMojePS, L("LE")),
        line("mnKCrtaS3", m.mnKCrtaS3),
        send("mnKKonacniS", m.mnKKonacniS, L("LG")),
        send("mnRangListaS", m.mnRangListaS, L("LR")),
        line("mnCrtaLK1", m.mnCrtaLK1),
        send("mnKupOnLine", f.mnKupOnLine, L("u")),
        line("mnKCrtaK4", m.mnKCrtaK4),
        line("StampaKup", m.StampaKup),
        line("mnCrtaPrijatelji2", m.mnCrtaPrijatelji2, 1),
        sub("mnPrijatelji", m.mnPrijatelji),
        send("mnPrijateljiTabela(0)", m.mnPrijateljiTabela[0], L("C0")),
        send("mnPrijateljiTabela(1)", m.mnPrijateljiTabela[1], L("C1")),
        line("mnCrtaPrijatelji", m.mnCrtaPrijatelji),
        send("mnPartijePrijatelji", m.mnPartijePrijatelji, L("C2")),
        line("mnCrtaPrijatelji1", m.mnCrtaPrijatelji1),
        send("mnIzabraniPrijatelji", m.mnIzabraniPrijatelji, QString(Chr(1)) + QStringLiteral("M5")),
    };
}

// The first two characters pick the competition and the last one the league: "L00" monthly, "L01"
// weekly, "LA" cup, and "L60"/"L65" the current monthly or weekly league. Example: "L65" has head
// "L6" and last "5", so it asks about the weekly number from digit 9. Any other code gives an
// empty question.
QString SignUpQuestion(const Globals& g, const CompetitionGlobals& c, const QString& code)
{
    const QString ask = QStringLiteral("Želite da se prijavite za ");
    const QString br = QStringLiteral("\r\n");
    const QString& periods = c.LeagueCupPeriods;
    const QString& weekly = c.WeeklyLeagueNumber;
    const QString head = Left(code, 2);
    const bool monthly = Right(code, 1) == QLatin1String("0");
    if (head == QLatin1String("L0"))
        return monthly ? ask + QStringLiteral("Mesečnu ligu:") + br + MonthPeriod(g, periods, 1)
                       : ask + QStringLiteral("Nedeljnu ligu:") + WeeklyPeriod(weekly, 1);
    if (head == QLatin1String("LA"))
        return ask + QStringLiteral("Kup:") + br + MonthPeriod(g, periods, 1);
    if (head == QLatin1String("L6")) {
        if (monthly)
            return ask + QStringLiteral("tekuću Ligu:") + br + MonthPeriod(g, periods, 9);
        // The weekly current number gets a leading space only when it is non-empty, so the
        // question never ends in a stray space.
        const QString number = WeeklyPeriod(weekly, 9);
        return ask + QStringLiteral("tekuću Ligu:") + (number.isEmpty() ? QString() : QLatin1Char(' ') + number);
    }
    return {};
}

void LeagueMenu::Click(const LeagueMenuEntry& entry)
{
    // Submenus, separators and print items carry no request, so a click on them does nothing.
    if (entry.request.isEmpty())
        return;
    if (entry.confirm)
        ConfirmSignUp(entry.request);
    else
        host_.SaljiS(entry.request);
}

void LeagueMenu::ConfirmSignUp(const QString& code)
{
    // Nothing is sent here; the code is handed to the host as the pending request after the
    // question is shown.
    host_.AskYesNo(SignUpQuestion(g_, c_, code), QStringLiteral("Sigurni ste?"));
    host_.SetPendingConfirmRequest(code);
}

}  // namespace kv
