// The league and cup family "d": dispatch, sign-up answers, lists, switches.
#include "LeagueRig.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kvtest;

namespace {

// Prefix that each server notice expected here begins with.
const QString S = QStringLiteral("Server: ");

TEST(LeagueDispatch, UnknownSubKindsAndTheNoOpWriteNothing)
{
    LeagueRig rig;
    // The empty body checks that dispatch copes with no sub-kind character at all.
    for (const QString& body : {QStringLiteral("l"), QStringLiteral("I"), QStringLiteral("Z123"), QString()})
        rig.d(body);
    EXPECT_TRUE(rig.chat.isEmpty());
    EXPECT_FALSE(rig.panes.info().Visible);
    // The dispatch table has 21 rows; the fuzz test sends a random body to each of them.
    EXPECT_EQ(LeagueMessages::table().size(), 21u);
}

TEST(LeagueSignUp, RefusalsAreOneBoldNoticeEach)
{
    // Each refusal body is a sub-kind and what follows; in "7xyz" the trailing characters do not
    // change the reason.
    const struct {
        const char* body;
        QString reason;
    } cases[] = {
        {"0", QStringLiteral("morate imati kategoriju najmanje 3!")},
        {"6", QStringLiteral("samo registrovani (crni) članovi se mogu prijaviti!")},
        {"7xyz", QStringLiteral("moguća je do 10-tog u mesecu!")},
        {"L", QStringLiteral("moguća je subotom, nedeljom i ponedeljkom!")},
    };
    for (const auto& c : cases) {
        // A fresh rig per case, so the chat holds only that case's line.
        LeagueRig rig;
        rig.d(QString::fromLatin1(c.body));
        // ASSERT stops the case before chat[0] is read when no line, or more than one, arrived.
        ASSERT_EQ(rig.chat.size(), 1) << c.body;
        EXPECT_EQ(rig.chat[0].text, S + QStringLiteral("ne može prijava, ") + c.reason);
        EXPECT_EQ(rig.chat[0].pane, 0);
        EXPECT_EQ(rig.chat[0].colour, 2);
        EXPECT_TRUE(rig.chat[0].bold);
        // Refusals use size 10, one less than the menus' announcements.
        EXPECT_EQ(rig.chat[0].size, 10);
    }
}

TEST(LeagueSignUp, DoneAndAlreadyDoneNameTheCompetitionAndPeriod)
{
    const QString done = S + QStringLiteral("uspešna prijava za ");
    const QString already = S + QStringLiteral("već ste se ranije prijavili za ");
    // In these cases a '1' after the sub-kind names the cup whatever follows; otherwise a third
    // character '0' names the monthly league, and '5', '1' or nothing the weekly one; '6' and '9'
    // pick the current period, while '0', 'a' or nothing pick the offered one.
    const struct {
        const char* body;
        QString text;
    } cases[] = {
        {"100", done + QStringLiteral("Mesečnu ligu 'Januar 2027'!")},
        {"101", done + QStringLiteral("Nedeljnu ligu 12!")},
        {"110", done + QStringLiteral("Kup 'Januar 2027'!")},
        {"11x", done + QStringLiteral("Kup 'Januar 2027'!")},
        {"160", done + QStringLiteral("Mesečnu ligu 'Decembar 2026'!")},
        {"165", done + QStringLiteral("Nedeljnu ligu 11!")},
        {"190", done + QStringLiteral("Mesečnu ligu 'Decembar 2026'!")},
        {"1", done + QStringLiteral("Nedeljnu ligu 12!")},
        {"1a0", done + QStringLiteral("Mesečnu ligu 'Januar 2027'!")},
        {"200", already + QStringLiteral("Mesečnu ligu 'Januar 2027'!")},
        {"265", already + QStringLiteral("Nedeljnu ligu 11!")},
        {"21", already + QStringLiteral("Kup 'Januar 2027'!")},
    };
    for (const auto& c : cases) {
        LeagueRig rig;
        rig.d(QString::fromLatin1(c.body));
        // The body's first digit picks the wording: 1 for a new sign-up, 2 for one made before.
        EXPECT_EQ(rig.chatTexts(), QStringList{c.text}) << c.body;
    }
}

TEST(LeagueSignUp, PeriodTextsBeforeTheFirstAnnouncementAreEmpty)
{
    LeagueRig rig;
    // Clearing the competition values leaves the period and weekly number empty, so the text ends
    // in a blank before '!'.
    rig.c = {};
    rig.d(QStringLiteral("100"));
    rig.d(QStringLiteral("101"));
    EXPECT_EQ(rig.chatTexts(), (QStringList{S + QStringLiteral("uspešna prijava za Mesečnu ligu !"),
                                            S + QStringLiteral("uspešna prijava za Nedeljnu ligu !")}));
    // A weekly number of zeros is still a number.
    rig.c.WeeklyLeagueNumber = QStringLiteral("0000");
    // Four zero digits read as the number 0, just as "0012" reads as 12.
    rig.d(QStringLiteral("101"));
    EXPECT_EQ(rig.chat.last().text, S + QStringLiteral("uspešna prijava za Nedeljnu ligu 0!"));
}

TEST(LeagueLists, SignedUpListWithoutNamesIsANoticeWithNamesAReport)
{
    LeagueRig rig;
    // Sub-kind 3 lists sign-ups: "300" and "301" name the offered monthly and weekly leagues, and
    // with no names only a notice is written.
    rig.d(QStringLiteral("300"));
    rig.d(QStringLiteral("301"));
    rig.d(QStringLiteral("3"));  // too short to name a league: dropped
    EXPECT_EQ(rig.chatTexts(), (QStringList{S + QStringLiteral("nema prijavljenih igrača za Mesečnu ligu 'Januar 2027'!"),
                                            S + QStringLiteral("nema prijavljenih igrača za Nedeljnu ligu 12!")}));
    // Notices go to chat; the info pane stays hidden until a list has names.
    EXPECT_FALSE(rig.panes.info().Visible);

    // "310" names the current monthly league; each name is closed by the list separator.
    rig.d(QStringLiteral("310ana") + sep() + QStringLiteral("bob") + sep());
    EXPECT_TRUE(rig.panes.info().Visible);
    // Each name is padded to 8 characters on one line, followed by the count, a blank line and the
    // rounds from the periods' last two digits.
    EXPECT_EQ(rig.infoTexts(), (QStringList{QStringLiteral("Spisak prijavljenih igrača za Mesečnu ligu 'Decembar 2026' :"),
                                            QStringLiteral("ana     bob     "), QStringLiteral("Ukupno prijavljenih:  2"),
                                            QStringLiteral(" "), QStringLiteral("Liga se igra 10 kola!")}));
    EXPECT_EQ(rig.panes.info().lines[1].colour, 3);
    EXPECT_FALSE(rig.panes.info().lines[1].bold);

    // Rounds 99 replace the rounds line with the note about the 10th.
    rig.c.LeagueCupPeriods = QStringLiteral("01271126122699");
    rig.d(QStringLiteral("310ana") + sep());
    EXPECT_EQ(rig.infoTexts().last(), QStringLiteral("Broj partija u Ligi će biti određen 10-tog u mesecu u ponoć!"));
    // "311" is the current weekly league, whose rounds come from the weekly digits: 7.
    rig.d(QStringLiteral("311ana") + sep());
    EXPECT_EQ(rig.infoTexts().last(), QStringLiteral("Liga se igra 7 kola!"));
    // "360" gets no rounds line at all, leaving four lines.
    rig.d(QStringLiteral("360ana") + sep());
    EXPECT_EQ(rig.infoTexts().size(), 4);  // no rounds line
}

TEST(LeagueLists, CupListsPrizesRoundHalfToEven)
{
    const struct {
        int n;
        const char* prizes;
    } cases[] = {{25, " 10| 8| 5| 1"}, {5, " 2| 2| 1| 0"}, {0, " 0| 0| 0| 0"}};
    for (const auto& c : cases) {
        LeagueRig rig;
        QString names;
        // Names p0 to p(n-1), each closed by the separator.
        for (int i = 0; i < c.n; ++i)
            names += QStringLiteral("p%1").arg(i) + sep();
        // "A1" lists the current cup, 'Decembar 2026'.
        rig.d(QStringLiteral("A1") + names);
        const QStringList p = QString::fromLatin1(c.prizes).split(QLatin1Char('|'));
        const QString br = QStringLiteral("\r\n");
        EXPECT_EQ(rig.infoTexts().value(0), QStringLiteral("spisak prijavljenih igrača za Kup 'Decembar 2026' :"));
        EXPECT_EQ(rig.infoTexts().value(2), QStringLiteral("Ukupno prijavljenih: ") + QLatin1Char(' ') + QString::number(c.n));
        // The prizes make a single info line with \r\n breaks between the places.
        EXPECT_EQ(rig.infoTexts().value(4), QStringLiteral("Nagrade za najbolje: ") + br + "1. " + p[0] + " kredit(a)" + br
                                                + "2. " + p[1] + " kredit(a)" + br + "3. " + p[2] + " kredit(a)" + br
                                                + "4, 5. i 6. " + p[3] + " kredit(a)")
            << c.n;
    }
    LeagueRig rig;
    // "A0" is the offered cup; its list has four lines and no prize line.
    rig.d(QStringLiteral("A0ana") + sep());
    EXPECT_EQ(rig.infoTexts().size(), 4);  // the offered cup has no prizes
    // "x" without a closing separator counts as no name, so the offered cup's notice is written
    // instead.
    rig.d(QStringLiteral("A0x"));
    EXPECT_EQ(rig.chatTexts(), QStringList{S + QStringLiteral("nema prijavljenih igrača za Kup 'Januar 2027'!")});
}

TEST(LeagueLists, CupRoundNamesTheNextRoundButTheDeadlineOfTheCurrent)
{
    LeagueRig rig;
    // With cup round 3, "B1" asks about round 4 and, without names, gets a notice.
    rig.d(QStringLiteral("B1"));
    EXPECT_EQ(rig.chatTexts(), QStringList{S + QStringLiteral("nema igrača u 4. kolu Kupa!")});
    // Position 4 begins the names: a digit there does not pick another entry.
    rig.d(QStringLiteral("B12ana") + sep() + QStringLiteral("bob") + sep());
    // Names are joined with single spaces, and the deadline takes day 15 from the cup digits and
    // month and year from the current period 12 26.
    EXPECT_EQ(rig.infoTexts(), (QStringList{S + QStringLiteral("Igrači u 4. kolu Kupa:"), QStringLiteral("2ana bob "),
                                            QStringLiteral("Ukupno igrača:  2"),
                                            QStringLiteral("3. kolo Kupa se igra najkasnije do 15.12.2026.")}));
    // These names are bold, unlike the names in the monthly sign-up list.
    EXPECT_TRUE(rig.panes.info().lines[1].bold);
    // A '0' after the sub-kind names the current round, 3.
    rig.d(QStringLiteral("B0x") + sep());
    EXPECT_EQ(rig.infoTexts().first(), S + QStringLiteral("Igrači u 3. kolu Kupa:"));
}

TEST(LeagueLists, OnlineListsShowLinesBeginningWithOne)
{
    // The online listings are split on line feeds.
    const QChar lf = Chr(10);
    const QString lines = QStringLiteral("1ab") + lf + QStringLiteral("0cd") + lf + QStringLiteral("1") + lf + QStringLiteral("1tail");
    LeagueRig rig;
    // "G0" followed by a line feed gives the not-in-round notice.
    rig.d(QStringLiteral("G0") + lf);
    EXPECT_EQ(rig.chatTexts(), QStringList{S + QStringLiteral("niste u tekućem kolu Kupa!")});
    rig.chat.clear();
    rig.d(QStringLiteral("G") + lines);
    EXPECT_EQ(rig.chatTexts(), (QStringList{S + QStringLiteral("Kup 'Decembar 2026'"), QStringLiteral("ab"),
                                            QStringLiteral("Nema OnLine igrača!")}));
    // The header is size 12 and the names are not bold; "0cd" is skipped and the unterminated
    // "1tail" does not appear.
    EXPECT_EQ(rig.chat[0].size, 12);
    EXPECT_FALSE(rig.chat[1].bold);
    // G writes to chat, leaving the info pane hidden.
    EXPECT_FALSE(rig.panes.info().Visible);

    // J shows the same body in the info pane, with a header of its own and no no-players line.
    rig.d(QStringLiteral("J") + lines);
    EXPECT_EQ(rig.infoTexts(), (QStringList{S + QStringLiteral("Kup 'Decembar 2026' - OnLine igrači"), QStringLiteral("ab")}));
    // "J1" with a line feed and nothing else ends in the no-players line.
    rig.d(QStringLiteral("J1") + lf);
    EXPECT_EQ(rig.infoTexts().last(), QStringLiteral("Nema OnLine igrača!"));
}

TEST(LeagueLists, PlaySwitchesTakeTheLastCharacter)
{
    LeagueRig rig;
    // Last character '2' gives not signed up, '0' forbidden, and any other, "H" alone included,
    // allowed; K does the same for weekly league 11.
    for (const char* body : {"H2", "Hxx0", "H5", "H", "K2", "K0", "K5"})
        rig.d(QString::fromLatin1(body));
    EXPECT_EQ(rig.chatTexts(), (QStringList{S + QStringLiteral("niste prijavljeni za Mesečnu Ligu 'Decembar 2026'"),
                                            S + QStringLiteral("zabranili ste igranje Mesečne Lige 'Decembar 2026'"),
                                            S + QStringLiteral("dozvolili ste igranje Mesečne Lige 'Decembar 2026'"),
                                            S + QStringLiteral("dozvolili ste igranje Mesečne Lige 'Decembar 2026'"),
                                            S + QStringLiteral("niste prijavljeni za Nedeljnu Ligu 11"),
                                            S + QStringLiteral("zabranili ste igranje Nedeljne Lige 11"),
                                            S + QStringLiteral("dozvolili ste na igranje Nedeljne Lige 11")}));
}

}  // namespace
