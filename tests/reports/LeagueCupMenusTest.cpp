// The periods update "Ah": stored values, notices, captions, enabled and
// visible states of the competitions menu; the menu's requests and the
// sign-up question.
#include "LeagueRig.h"
#include "protocol/Codecs.h"
#include "reports/LeagueCupMenus.h"
#include "reports/LeagueMenu.h"

#include <gtest/gtest.h>
#include <random>

using namespace kv;
using namespace kvtest;

namespace {

// Prefix that each announcement checked in this file begins with.
const QString S = QStringLiteral("Server: ");

// Fake host that records every chat line and label call the menus make; table decides what
// TableShownOrMinimized reports, so tests can switch table mirroring on and off.
struct Host final : LeagueCupMenusHost {
    bool table = false;
    QStringList tableLines, lobbyLines;
    QList<bool> labelCalls;
    bool TableShownOrMinimized() const override { return table; }
    void AddTableChatLine(const QString& t, bool) override { tableLines.append(t); }
    // Every lobby announcement from the menus must come in colour 2, bold, size 11, on pane 0, or
    // the call itself records a failure.
    void AddLobbyChatLine(const QString& t, int colour, bool, bool bold, int size, int pane) override
    {
        EXPECT_EQ(colour, 2);
        EXPECT_TRUE(bold);
        EXPECT_EQ(size, 11);
        EXPECT_EQ(pane, 0);
        lobbyLines.append(t);
    }
    // Calls are kept in order, so a test can check a hide followed by a show of the competitions
    // label.
    void ShowCompetitionsLabel(bool shown) override { labelCalls.append(shown); }
};

// Builds a full update: sub-kind '0', then the periods, cup and weekly digit strings each passed
// through PackDigitPairs, then the flag appended as plain text; the tests read the stored values
// back as the unpacked digit strings.
QString full(const char* periods, const char* cup, const char* weekly, const char* flag)
{
    return QStringLiteral("0") + PackDigitPairs(QString::fromLatin1(periods)) + PackDigitPairs(QString::fromLatin1(cup))
           + PackDigitPairs(QString::fromLatin1(weekly)) + QString::fromLatin1(flag);
}

// menus is declared after the objects it is given, and members initialise in declaration order, so
// all five exist before LeagueCupMenus is constructed.
struct MenusRig {
    Globals g;
    CompetitionGlobals c;
    FrmMenu1Model f;
    LeagueCupItems m;
    Host host;
    LeagueCupMenus menus{g, c, f, m, host};
    MenusRig()
    {
        // MonthNames is filled from index 1 to 12; captions such as 'Januar 2027' take their month
        // word from here.
        for (int i = 1; i <= 12; ++i)
            g.window.MonthNames[size_t(i)] = testMonths()[i - 1];
        // Every rig starts at status 2; the own-games test switches to 1 and 3 to compare.
        g.session.MyStatus = 2;
    }
    // The first character of body is the sub-kind; these tests use '0' for a full update, '1' for
    // periods and cup, '2' for the cup alone and '3' for the weekly league.
    void ah(const QString& body) { menus.UpdateLeagueCupMenus(body); }
};

TEST(LeagueCupPeriods, FirstFullUpdateSetsCaptionsQuietlyAndHidesByFlag)
{
    MenusRig r;
    // Periods 01 27, 11 26, 12 26, 10 give the offered 'Januar 2027', previous 'Novembar 2026',
    // current 'Decembar 2026' and 10 rounds; cup 3152 gives round 3, so the next round is 4; the
    // weekly digits give leagues 12, 10 and 11 with 7 rounds.
    r.ah(full("01271126122610", "3152", "00120010001170", "5"));
    EXPECT_EQ(r.c.LeagueCupPeriods, QStringLiteral("01271126122610"));
    EXPECT_EQ(r.c.CupRound, QStringLiteral("3152"));
    EXPECT_EQ(r.c.LeagueMenuFlag, QStringLiteral("5"));
    // The first update has nothing earlier to compare with, so it sets everything without
    // announcing.
    EXPECT_TRUE(r.host.lobbyLines.isEmpty());
    EXPECT_TRUE(r.m.mnLiga.Visible);
    // Flag 5 hides the weekly submenu while the monthly and cup menus stay visible.
    EXPECT_FALSE(r.m.mnVLiga.Visible);
    EXPECT_TRUE(r.m.mnKup.Visible);
    EXPECT_EQ(r.m.mnLPrijavaS.Caption, QStringLiteral("Prijava za Ligu 'Januar 2027'"));
    EXPECT_EQ(r.m.mnLKonacniS.Caption, QStringLiteral("Konačna tabela Lige 'Novembar 2026'"));
    EXPECT_EQ(r.m.mnLMojePS.Caption, QStringLiteral("Moje partije Liga 'Decembar 2026'"));
    // The weekly captions use the current number 11 for sign-up and the previous number 10 for the
    // final table.
    EXPECT_EQ(r.m.mnVLPrijavaS1.Caption, QStringLiteral("Prijava za Ligu 11"));
    EXPECT_EQ(r.m.mnVLKonacniS.Caption, QStringLiteral("Konačna tabela Lige 10"));
    EXPECT_EQ(r.m.mnKTekuceS.Caption, QStringLiteral("Igrači u 3. kolu Kupa 'Decembar 2026'"));
    EXPECT_EQ(r.m.mnKSledeceS.Caption, QStringLiteral("Igrači u 4. kolu Kupa 'Decembar 2026'"));
    EXPECT_EQ(r.m.mnKTabelaS.Caption, QStringLiteral("Tabela Kupa 'Decembar 2026'"));
    EXPECT_EQ(r.m.mnRangListaS.Caption, QStringLiteral("Rang lista"));
    // With status 2 and 10 monthly rounds the own-games items come out enabled.
    EXPECT_TRUE(r.f.mnIgramLigu.Enabled);
    EXPECT_TRUE(r.f.mnKupOnLine.Enabled);
    EXPECT_TRUE(r.m.mnVLMojePS.Enabled);

    // A later flag that offers the weekly league shows its submenu again.
    r.ah(full("01271126122610", "3152", "00120010001170", "7"));
    EXPECT_TRUE(r.m.mnVLiga.Visible);
    // Values equal to the stored ones raise no announcement; only the visibility changes.
    EXPECT_TRUE(r.host.lobbyLines.isEmpty());
}

TEST(LeagueCupPeriods, FlagZeroHidesTheLabelAndSetsNoCaptionUntilAFlagShowsItAgain)
{
    MenusRig r;
    // Flag 0 brings one ShowCompetitionsLabel(false) call, yet the weekly digits are stored all
    // the same.
    r.ah(full("01271126122610", "3152", "00120010001170", "0"));
    EXPECT_EQ(r.host.labelCalls, QList<bool>{false});
    EXPECT_EQ(r.c.WeeklyLeagueNumber, QStringLiteral("00120010001170"));
    // While the flag is 0 the sign-up caption stays a single space instead of a period caption.
    EXPECT_EQ(r.m.mnLPrijavaS.Caption, QStringLiteral(" "));
    r.ah(full("01271126122610", "3152", "00120010001170", "3"));
    // The next nonzero flag adds one true call.
    EXPECT_EQ(r.host.labelCalls, (QList<bool>{false, true}));
    // Flag 3 hides the cup submenu.
    EXPECT_FALSE(r.m.mnKup.Visible);
    EXPECT_TRUE(r.host.lobbyLines.isEmpty());
}

TEST(LeagueCupPeriods, ChangesAreAnnouncedOnceAndRefreshTheirItems)
{
    MenusRig r;
    // With the table shown, each announcement goes to both the table and the lobby.
    r.host.table = true;
    r.ah(full("01271126122610", "3152", "00120010001170", "7"));
    // New periods and a new cup value: only the periods are announced, and
    // the cup captions follow the new periods.
    r.ah(QStringLiteral("1") + PackDigitPairs(QStringLiteral("02271226012705")) + PackDigitPairs(QStringLiteral("4102")));
    // New periods 02 27, 12 26, 01 27, 05 and a new cup 4102 arrive together, yet one line is
    // written.
    EXPECT_EQ(r.host.lobbyLines, QStringList{S + QStringLiteral("ažurirani podaci o Mesečnoj ligi i Kupu!")});
    EXPECT_EQ(r.host.tableLines, r.host.lobbyLines);
    // The offered period is now 'Februar 2027', and the cup sign-up caption follows it as well.
    EXPECT_EQ(r.m.mnLPrijavaS.Caption, QStringLiteral("Prijava za Ligu 'Februar 2027'"));
    EXPECT_EQ(r.m.mnKPrijavaS.Caption, QStringLiteral("Prijava za Kup 'Februar 2027'"));
    EXPECT_TRUE(r.m.mnLTabelaS.Enabled);  // "05" rounds

    // The cup ends: the final table caption joins the period directly.
    r.host.lobbyLines.clear();
    r.host.table = false;
    // Periods are now offered 02 27, previous 12 26, current 01 27, so the cup notice names the
    // current period, 'Januar 2027'.
    r.ah(QStringLiteral("2") + PackDigitPairs(QStringLiteral("5002")));
    EXPECT_EQ(r.host.lobbyLines, QStringList{S + QStringLiteral("završen je Kup 'Januar 2027'")});
    EXPECT_EQ(r.m.mnKTabelaS.Caption, QStringLiteral("Konačna tabela Kupa'Januar 2027'"));
    // After the end notice both round items are disabled.
    EXPECT_FALSE(r.m.mnKTekuceS.Enabled);
    EXPECT_FALSE(r.m.mnKSledeceS.Enabled);
    // With table now false, the end notice reaches the lobby only.
    EXPECT_EQ(r.host.tableLines.size(), 1);  // the table is away now

    // Only the day digits change: refreshed, not announced; digit 4 alone
    // announces a new round.
    r.host.lobbyLines.clear();
    // 5002 to 5202 changes only the second digit: nothing is written, yet the round items are
    // enabled again.
    r.ah(QStringLiteral("2") + PackDigitPairs(QStringLiteral("5202")));
    EXPECT_TRUE(r.host.lobbyLines.isEmpty());
    EXPECT_TRUE(r.m.mnKTekuceS.Enabled);
    // 5202 to 5203 changes only the fourth digit, which alone brings the new round notice.
    r.ah(QStringLiteral("2") + PackDigitPairs(QStringLiteral("5203")));
    EXPECT_EQ(r.host.lobbyLines, QStringList{S + QStringLiteral("objavljeno je novo kolo Kupa 'Januar 2027'")});

    r.host.lobbyLines.clear();
    // Sub-kind '3' carries only the weekly digits, and a change there is announced once.
    r.ah(QStringLiteral("3") + PackDigitPairs(QStringLiteral("00130011001206")));
    EXPECT_EQ(r.host.lobbyLines, QStringList{S + QStringLiteral("ažurirani podaci o Nedeljnoj ligi!")});
    EXPECT_FALSE(r.m.mnVLTabelaS.Enabled);  // digit 13 is 0, digit 14 does not count
    // Sub-kind '9' is not one the menus handle; the lobby still holds the single weekly notice.
    r.ah(QStringLiteral("9") + PackDigitPairs(QStringLiteral("99999999999999")));
    EXPECT_EQ(r.host.lobbyLines.size(), 1);
}

TEST(LeagueCupPeriods, OwnGamesItemsFollowTheRoundsOnlyForPlayingStatus)
{
    MenusRig r;
    // Under status 1 both items are preset enabled and keep that state although the rounds are 00.
    r.g.session.MyStatus = 1;
    r.f.mnIgramLigu.Enabled = true;
    r.m.mnLMojePS.Enabled = true;
    r.ah(full("01271126122600", "0152", "00120010001100", "7"));
    // The table items follow the counts whatever the status: 00 monthly rounds and cup round 0
    // leave them disabled.
    EXPECT_FALSE(r.m.mnLTabelaS.Enabled);
    EXPECT_FALSE(r.m.mnKTabelaS.Enabled);
    EXPECT_TRUE(r.f.mnIgramLigu.Enabled);
    EXPECT_TRUE(r.m.mnLMojePS.Enabled);
    // Under status 3 the league item tracks the monthly rounds: 99 enables it, 00 disables it
    // together with the current sign-up item.
    r.g.session.MyStatus = 3;
    r.ah(QStringLiteral("1") + PackDigitPairs(QStringLiteral("01271126122699")) + PackDigitPairs(QStringLiteral("0152")));
    EXPECT_TRUE(r.f.mnIgramLigu.Enabled);  // 99 rounds: a current league
    r.ah(QStringLiteral("1") + PackDigitPairs(QStringLiteral("01271126122600")) + PackDigitPairs(QStringLiteral("0152")));
    EXPECT_FALSE(r.f.mnIgramLigu.Enabled);
    EXPECT_FALSE(r.m.mnLPrijavaS1.Enabled);
}

// Host fake for the menu: requests are collected in order, and AskYesNo only stores the question
// and caption, so no answer comes and pending holds the request waiting for one.
struct MenuHost final : LeagueMenuHost {
    QStringList sent;
    QString question, caption, pending;
    void SaljiS(const QString& t) override { sent.append(t); }
    void AskYesNo(const QString& q, const QString& c) override { question = q, caption = c; }
    void SetPendingConfirmRequest(const QString& r) override { pending = r; }
};

TEST(LeagueMenuClicks, ItemsSendTheirRequestsAndSignUpsAskFirst)
{
    LeagueRig rig;
    FrmMenu1Model f;
    LeagueCupItems m;
    MenuHost host;
    LeagueMenu menu(rig.g, rig.c, host);
    const auto tree = LeagueMenuTree(f, m);
    // Finds the tree entry by name and clicks it; a name missing from the tree is reported as a
    // failure naming it.
    const auto click = [&](const char* name) {
        for (const auto& e : tree)
            if (QLatin1String(e.name) == QLatin1String(name))
                return menu.Click(e);
        ADD_FAILURE() << name;
    };
    click("mnVLTabelaS");
    click("mnPrijateljiTabela(1)");
    click("mnIzabraniPrijatelji");
    click("StampaLiga");
    click("mnCrtaLK");
    // Five clicks send three requests, in click order; the other two clicks send none.
    EXPECT_EQ(host.sent, (QStringList{"L21", "C1", QString(Chr(1)) + "M5"}));
    // After these clicks both print items are hidden.
    EXPECT_FALSE(m.StampaLiga.Visible);
    EXPECT_FALSE(m.StampaKup.Visible);

    const QString ask = QStringLiteral("Želite da se prijavite za ");
    const QString br = QStringLiteral("\r\n");
    // Each sign-up item, the request it holds back and the question built from the rig's values:
    // offered 'Januar 2027' and weekly 12, current 'Decembar 2026' and weekly 11.
    const struct {
        const char* item;
        const char* code;
        QString question;
    } cases[] = {
        {"mnVLPrijavaS1", "L65", ask + QStringLiteral("tekuću Ligu: 11")},
        {"mnVLPrijavaS", "L01", ask + QStringLiteral("Nedeljnu ligu:12")},
        {"mnLPrijavaS", "L00", ask + QStringLiteral("Mesečnu ligu:") + br + QStringLiteral("'Januar 2027'")},
        {"mnLPrijavaS1", "L60", ask + QStringLiteral("tekuću Ligu:") + br + QStringLiteral("'Decembar 2026'")},
        {"mnKPrijavaS", "LA", ask + QStringLiteral("Kup:") + br + QStringLiteral("'Januar 2027'")},
    };
    // Each sign-up asks first: the question and fixed caption go to the host and the code waits as
    // the pending request.
    for (const auto& c : cases) {
        click(c.item);
        EXPECT_EQ(host.question, c.question) << c.item;
        EXPECT_EQ(host.caption, QStringLiteral("Sigurni ste?"));
        EXPECT_EQ(host.pending, QLatin1String(c.code));
    }
    // The three requests are those from the first clicks; no sign-up added one.
    EXPECT_EQ(host.sent.size(), 3);  // nothing sent before the answer
    // "L9" is not one of the sign-up codes above, and it yields no question.
    EXPECT_TRUE(SignUpQuestion(rig.g, rig.c, QStringLiteral("L9")).isEmpty());
}

// Builds a random body of 0 to 63 characters, weighted towards digits and line breaks.
QString randomBody(std::mt19937& rng)
{
    const int length = int(rng() % 64);
    QString s;
    for (int i = 0; i < length; ++i) {
        const unsigned pick = rng() % 10;
        // Half the characters are decimal digits, one in ten is code 254, one in ten a line feed,
        // and the other three in ten any code from 0 to 255.
        const int code = pick < 5 ? '0' + int(rng() % 10) : pick < 6 ? 254 : pick < 7 ? 10 : int(rng() % 256);
        s += Chr(code);
    }
    return s;
}

// Random bodies after every sub-kind and periods update: nothing may crash
// or read outside a message.
TEST(LeagueFuzz, NoBodyBreaksTheDispatchOrThePeriods)
{
    // A fixed seed makes any failing sequence repeat exactly.
    std::mt19937 rng(20261214);
    // 30 fresh rigs, each fed 200 rounds of one periods update followed by one random message for
    // every registered sub-kind.
    for (int round = 0; round < 30; ++round) {
        LeagueRig rig;
        Host host;
        FrmMenu1Model f;
        LeagueCupItems m;
        LeagueCupMenus menus(rig.g, rig.c, f, m, host);
        for (int i = 0; i < 200; ++i) {
            // The first character is one of the four update sub-kinds or 'x', which no test here
            // uses as one.
            menus.UpdateLeagueCupMenus(QString(QLatin1Char("0123x"[rng() % 5])) + randomBody(rng));
            for (const auto& row : LeagueMessages::table())
                rig.d(QLatin1Char(row.kind) + randomBody(rng));
        }
        // Beyond not crashing, the grid may hold at most 4096 rows after all that input.
        EXPECT_LE(rig.panes.grid().rows.size(), 4096);
    }
}

}  // namespace
