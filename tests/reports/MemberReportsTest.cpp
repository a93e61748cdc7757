// The member's statistics card ("AM"), interrupted and complained games
// ("AN"), the duel score ("AO") and the club's statistics ("AP").
#include "ReportRig.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"

#include <gtest/gtest.h>

using kv::Chr;
using kvtest::ReportRig;

namespace {

// A string of `width` digits with the given 1-based fields set.
struct DigitString {
    // The digit characters, all '0' until set() writes a field, so any field a test leaves alone
    // reads as zero.
    QString d;
    explicit DigitString(int width) : d(width, QLatin1Char('0')) {}
    // Writes value zero-padded into the 1-based inclusive positions from..to, so set(37, 41, 10)
    // puts "00010" at indices 36..40; it returns *this so calls chain as in the tests.
    DigitString& set(int from, int to, long long value)
    {
        // Field width from inclusive bounds: positions 57..62 give 6 digits.
        const int width = to - from + 1;
        // from - 1 turns the 1-based position into QString's 0-based index, and the arg() padding
        // keeps the written text as wide as the field it replaces.
        d.replace(from - 1, width, QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')));
        return *this;
    }
    // The digits in the form the reports read, via kv::PackDigitPairs; every card and club body
    // below carries its counters this way.
    QString packed() const { return kv::PackDigitPairs(d); }
};

// A statistics body: the name padded to 10 characters, the category text, three encoded ratings,
// the packed digits and an optional trailing comment.
QString card(const QString& name, const QString& category, const DigitString& digits, const QString& comment = {})
{
    // The ratings -120, 0 and 1500 come out in this order as the "trenutni", "jučerašnji" and
    // "mesečni" values of the Rejting line.
    return kv::padRight(name, 10) + category + kv::EncodeInt16(-120) + kv::EncodeInt16(0) + kv::EncodeInt16(1500) +
           digits.packed() + comment;
}

// The lines of the info pane as text with their style: "c<colour><b|-><size>|text".
QStringList styled(const kvtest::RecordingTarget& t)
{
    // Only lines written to pane 2, the info pane, are kept; chat lines are dropped.
    QStringList out;
    // Each line becomes colour, 'b' or '-' for bold, size and text, so "3b10|x" is colour 3, bold,
    // size 10.
    for (const auto& l : t.lines)
        if (l.pane == 2)
            out << QStringLiteral("%1%2%3|%4").arg(l.colour).arg(l.bold ? 'b' : '-').arg(l.size).arg(l.text);
    return out;
}

}  // namespace

// The full card: every counter set, then the text and style of every info line checked.
TEST(PlayerStatistics, CardShowsEveryFieldInItsStyle)
{
    ReportRig rig;
    // The signed-in name matches the card's name, which adds the member's own line (Reklamiranih
    // partija) shown only on their own card.
    rig.g.session.UserName = QStringLiteral("Ana");
    DigitString d(78);
    // Positions 1-4 hold finished games (37), 5-9 unfinished (4), 10-12 and 13-15 the interrupted
    // counts, and 16-24 the first/second/third places of the last two months.
    d.set(1, 4, 37).set(5, 9, 4).set(10, 12, 2).set(13, 15, 3).set(16, 18, 11).set(19, 21, 12).set(22, 24, 13);
    // 25-30 hold year 14, month 4 and day 5, shown as 05.04.2014.; 31-34 games with friends (6)
    // and 35-36 complained games (1).
    d.set(25, 26, 14).set(27, 28, 4).set(29, 30, 5).set(31, 34, 6).set(35, 36, 1);
    // Total places 10/20/10 have no total field: the 40 played games is their sum, and 4
    // unfinished of 40 gives the 10.0 %.
    d.set(37, 41, 10).set(42, 46, 20).set(47, 51, 10).set(52, 56, 9);
    // Complained hands: 12 total, 6 positive, 2 negative, 4 unsettled; the shares use only settled
    // hands, 6/(6+2) = 75.0% and 2/8 = 25.0%.
    d.set(57, 62, 12).set(63, 68, 6).set(69, 74, 2).set(75, 78, 4);
    rig.r.ShowPlayerStatistics(card(QStringLiteral("Ana"), QStringLiteral("A"), d));
    EXPECT_EQ(styled(rig.t), (QStringList{
        "2b12|\tStatistika igrača Ana:",
        "3b10|Kategorija: \t10",
        "3b10|Rejting: \ttrenutni: -120, jučerašnji: 0, mesečni: 1500",
        "3b10|U Klubu od: \t05.04.2014.",
        "2b8| ",
        "2b10|Partije - poslednja 2 meseca:",
        "3b10|Završenih partija:\t\t\t\t37",
        "3-10|Prekinutih partija - Ana:        \t\t2",
        "3-10|Prekinutih partija - drugi igrač: \t\t3",
        "3-10|Reklamiranih partija: \t\t\t1",
        "3-10|Partija sa prijateljima: \t\t\t6",
        "3-10|Prvi / drugi / treći: \t\t\t\t11 / 12 / 13",
        "2b8| ",
        "2b10|Partije - ukupno:",
        "3b10|Odigranih partija: \t\t40",
        "3b10|Partija sa prijateljima: \t9",
        "3b10|Prvi / drugi / treći:\t\t10 / 20 / 10",
        "3b10|Nezavršenih partija: \t4 ( 10.0 % )",
        "2b8| ",
        "2b10|Reklamirane ruke - ukupno: \t12",
        "3b10|  Pozitivno rešene: \t\t6\t75.0%",
        "3b10|  Negativno rešene: \t\t2\t25.0%",
        "3b10|  Nerešene: \t\t\t\t4"}));
    // The caret is put at 0 so the pane opens at the top of the report.
    EXPECT_EQ(rig.t.selStart, 0);
}

TEST(PlayerStatistics, OwnLineCategoryAndCommentDependOnTheBody)
{
    // Only the complained-hands total (4) and the unsettled count (4) are set, so positive and
    // negative are 0 and their share comes out as 0.0% rather than a division by zero.
    DigitString d(78);
    d.set(57, 62, 4).set(75, 78, 4);
    struct Case { QString user, category, comment; bool ownLine; QString shownCategory; int lines; };
    // The shown category follows the cases: "A" is shown as 10, while "7", "a" and "0" are shown
    // as given; a comment adds lines to the count.
    const Case cases[] = {
        {"Ana", "7", "", true, "7", 23},
        {"ana", "a", "", false, "a", 22},  // names compare with their case
        {"Boris", "A", "x", false, "10", 25},
        {"Boris", "0", "dobar igrač", false, "0", 25}};
    for (const Case& c : cases) {
        ReportRig rig;
        rig.g.session.UserName = c.user;
        const QString body = card(QStringLiteral("Ana"), c.category, d, c.comment);
        rig.r.ShowPlayerStatistics(body);
        // Only the info pane's texts; the card writes nothing to the chat panes.
        const QStringList lines = rig.t.texts(2);
        EXPECT_EQ(lines.size(), c.lines) << qPrintable(c.user);
        EXPECT_EQ(lines.at(1), QStringLiteral("Kategorija: \t") + c.shownCategory);
        // The own line appears exactly when the signed-in name equals the card's name.
        EXPECT_EQ(lines.contains(QStringLiteral("Reklamiranih partija: \t\t\t0")), c.ownLine);
        EXPECT_TRUE(lines.contains(QStringLiteral("  Pozitivno rešene: \t\t0\t0.0%")));
        if (!c.comment.isEmpty()) {
            // A non-empty comment ends the card with this heading and then the comment itself as
            // the last line.
            EXPECT_EQ(lines.at(lines.size() - 2), QStringLiteral("Vaš komentar o igraču:"));
            EXPECT_EQ(lines.last(), c.comment);
        }
    }
    // A body of 59 characters ends with the unsettled hands.
    ReportRig rig;
    const QString body = card(QStringLiteral("Ana"), QStringLiteral("1"), d);
    // With no comment the body is exactly this long; at this length the report still ends with the
    // unsettled-hands line.
    ASSERT_EQ(body.size(), 59);
    rig.r.ShowPlayerStatistics(body);
    EXPECT_EQ(rig.t.texts(2).last(), QStringLiteral("  Nerešene: \t\t\t\t4"));
}

TEST(PlayerStatistics, ShortBodies)
{
    ReportRig rig;
    // A body that stops right after the three ratings: none of the digit fields are present.
    rig.r.ShowPlayerStatistics(kv::padRight(QStringLiteral("Ana"), 10) + QStringLiteral("5") + kv::EncodeInt16(1) +
                               kv::EncodeInt16(2) + kv::EncodeInt16(3));
    const QStringList lines = rig.t.texts(2);
    // The layout keeps all 22 lines; missing counts print as empty text.
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines.at(6), QStringLiteral("Završenih partija:\t\t\t\t"));
    // With no games the unfinished share prints "0 %", unlike the "0.0%" of the hand shares.
    EXPECT_EQ(lines.at(16), QStringLiteral("Nezavršenih partija: \t0 ( 0 % )"));
    EXPECT_EQ(lines.at(19), QStringLiteral("  Pozitivno rešene: \t\t\t0.0%"));

    // Shorter than its ratings: not shown.
    ReportRig shortRig;
    // Name and category only, shorter than the ratings: the report draws nothing and does not open
    // the info pane.
    shortRig.r.ShowPlayerStatistics(QStringLiteral("Ana       5"));
    EXPECT_TRUE(shortRig.t.lines.isEmpty());
    EXPECT_FALSE(shortRig.t.infoVisible);
}

namespace {

// One interrupted game: 6-digit game number packed, three 10-character player names, a date text,
// the packed bula "0150", three encoded results and three one-character fields (flag, kind, mark).
QString interrupted(int number, const QString& flag, const QString& kind, const QString& mark)
{
    // The number is zero-padded to 6 digits before packing; the table prints it without the
    // leading zero, so 12345 shows as "12345".
    return kv::PackDigitPairs(QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'))) +
           kv::padRight(QStringLiteral("Ana"), 10) + kv::padRight(QStringLiteral("Boris"), 10) +
           kv::padRight(QStringLiteral("Ceca"), 10) + QStringLiteral("140416") + kv::PackDigitPairs(QStringLiteral("0150")) +
           kv::EncodeInt16(-45) + kv::EncodeInt16(120) + kv::EncodeInt16(0) + flag + kind + mark;
}

// One complaint: packed 6-digit game number, date, the complainer's name padded to 10, then the
// outcome text that decides which lines follow.
QString complaint(int number, const QString& outcome)
{
    return kv::PackDigitPairs(QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'))) + QStringLiteral("140416") +
           kv::padRight(QStringLiteral("Boris"), 10) + outcome;
}

// The table header; each game row must be exactly as wide, 71 characters, for its columns to line
// up.
const QString kHeader = QStringLiteral("Br.P   Datum   1. Igrač   2. Igrač   3. Igrač   Rez1 Rez2 Rez3 Bula KTP");
// The rule line above and below the game rows, as wide as the header.
const QString kRule(71, QLatin1Char('-'));

}  // namespace

TEST(InterruptedGames, NoGamesGivesTheNoticeOnly)
{
    ReportRig rig;
    // Opens the pane and writes a line first, to show the report leaves an existing info pane
    // untouched.
    rig.t.OpenInfoPanel();
    rig.t.AddLobbyChatLine(QStringLiteral("earlier"), 3, false, false, 10, 2);
    // Just the name and the list separator: no games and no complaint section.
    rig.r.ShowInterruptedAndComplainedGames(kv::padRight(QStringLiteral("Ana"), 10) + kv::ListSeparator());
    // The only output is one server notice in chat pane 0.
    EXPECT_EQ(rig.t.texts(0), QStringList{QStringLiteral("Server: Ana nema prekinutih partija!")});
    EXPECT_EQ(rig.t.texts(2), QStringList{QStringLiteral("earlier")});
}

TEST(InterruptedGames, TableLinesLineUpUnderTheHeader)
{
    ReportRig rig;
    const QString sep = kv::ListSeparator();
    // Two games, then the separator that ends the game list; no complaint part follows it.
    rig.r.ShowInterruptedAndComplainedGames(kv::padRight(QStringLiteral("Ana"), 10) +
                                            interrupted(12345, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")) +
                                            interrupted(7, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral(" ")) + sep);
    const QStringList lines = rig.t.texts(2);
    // Title, header, rule, one row per game and a closing rule.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.at(0), QStringLiteral("\t\tPrekinute partije igrača: Ana"));
    EXPECT_EQ(kHeader.size(), 71);
    EXPECT_EQ(lines.at(1), kHeader);
    EXPECT_EQ(lines.at(2), kRule);
    // The 0150 bula prints as 150, and the fields 1, 2 and 3 end the row as "+N3".
    EXPECT_EQ(lines.at(3), QStringLiteral("12345  140416  Ana        Boris      Ceca        -45  120    0  150 +N3"));
    EXPECT_EQ(lines.at(3).size(), 71);
    // Fields 0, 0 and blank end the row with " -- " instead.
    EXPECT_EQ(lines.at(4).right(4), QStringLiteral(" -- "));
    EXPECT_EQ(lines.at(5), kRule);
    // The table is in the fixed font; the report leaves the pane at its top in Arial.
    EXPECT_EQ(rig.t.lines.at(1).font, QStringLiteral("Courier New"));
    EXPECT_EQ(rig.t.lines.at(3).font, QStringLiteral("Courier New"));
    EXPECT_EQ(rig.t.lines.at(3).size, 9);
    EXPECT_EQ(rig.t.selStart, 0);
    // After the table the insertion font is back to Arial, so later lines are not in the fixed
    // font.
    EXPECT_EQ(rig.t.font, QStringLiteral("Arial"));
}

TEST(InterruptedGames, ComplaintsWithEachOutcome)
{
    ReportRig rig;
    const QString sep = kv::ListSeparator();
    // An accepted outcome: "0", three padded names, three encoded amounts and the text; the first
    // name gets the penalty line, the other two the reward lines.
    const QString accepted = QStringLiteral("0") + kv::padRight(QStringLiteral("Ceca"), 10) +
                             kv::padRight(QStringLiteral("Ana"), 10) + kv::padRight(QStringLiteral("Boris"), 10) +
                             kv::EncodeInt16(6) + kv::EncodeInt16(3) + kv::EncodeInt16(-12) + QStringLiteral("Kazna.");
    // The separator right after the name leaves the game list empty, and each complaint ends with
    // its own separator.
    rig.r.ShowInterruptedAndComplainedGames(kv::padRight(QStringLiteral("Ana"), 10) + sep +
                                            complaint(12345, QString()) + sep +
                                            complaint(1, QStringLiteral("1Nema osnova.")) + sep +
                                            complaint(2, accepted) + sep);
    const QStringList lines = rig.t.texts(2);
    const QStringList expected{
        "\t\tPrekinute partije igrača: Ana", kHeader, kRule, kRule, "\t\tReklamirane partije:",
        "Br.P: 012345   Datum: 140416   Reklamirao: Boris     ",
        "Reklamacija još uvek nije obrađena...",
        " ",
        "Br.P: 000001   Datum: 140416   Reklamirao: Boris     ",
        "Reklamacija nije usvojena: Nema osnova.",
        " ",
        "Br.P: 000002   Datum: 140416   Reklamirao: Boris     ",
        "Reklamacija usvojena: Kazna.",
        "Predviđena kazna za:   Ceca           6 supa",
        "Predviđena nagrada za: Ana            3 supa",
        "Predviđena nagrada za: Boris        -12 supa"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(rig.t.lines.at(4).font, QStringLiteral("Arial"));
    // The " " between complaints is written at size 4 as a narrow gap.
    EXPECT_EQ(rig.t.lines.at(7).size, 4);  // the gap line

    // Part 1 empty: the table without a complaint section.
    ReportRig none;
    // Without a second separator no complaint section is written: the five table lines only.
    none.r.ShowInterruptedAndComplainedGames(kv::padRight(QStringLiteral("Ana"), 10) +
                                             interrupted(1, "0", "1", "0") + sep);
    EXPECT_EQ(none.t.texts(2).size(), 5);
}

TEST(DuelScore, OneLineInTheChatPane)
{
    struct Case { QString digits, end; };
    // Two 3-digit scores; "012" and "007" print without leading zeros, and all zeros print as "0
    // :  0".
    for (const Case& c : {Case{"012007", "12  :  7"}, Case{"000000", "0  :  0"}}) {
        ReportRig rig;
        // The first name has a leading space inside its 10 characters; the shown line has "Ana"
        // without it.
        rig.r.ShowDuelScore(kv::padRight(QStringLiteral(" Ana"), 10) + kv::padRight(QStringLiteral("Boris"), 10) +
                            kv::PackDigitPairs(c.digits));
        EXPECT_EQ(rig.t.texts(0), QStringList{QStringLiteral("Server: Ana  -  Boris\t\t") + c.end});
        // The score goes to the chat pane only; the info pane stays empty.
        EXPECT_TRUE(rig.t.texts(2).isEmpty());
    }
}

namespace {

QString clubBody(const DigitString& d, const QString& texts)
{
    // The packed counters followed by the free texts, which the report splits at the Chr(10) line
    // break.
    return d.packed() + texts;
}

}  // namespace

TEST(ClubStatistics, AveragesSharesAndOptionalLines)
{
    ReportRig rig;
    // Today 30 April 2016, so the two-month window starts on 29 February: 61 days.
    rig.setToday(QDate(2016, 4, 30));  // two months back: 29 Feb, 61 days
    DigitString d(78);
    // 1-6 are the days the club has run (10): 127 games / 10 days = 12.7, shown as 13 a day.
    d.set(1, 6, 10).set(7, 13, 127).set(14, 17, 20).set(18, 23, 345).set(24, 28, 40).set(33, 37, 305);
    // 33-37 give 305 games in the window: 305 / 61 days = 5 a day; 71-72 is the Android share 35,
    // with Windows as 100 - 35 = 65.
    d.set(43, 46, 8).set(47, 52, 900).set(53, 58, 1200).set(67, 70, 50).set(71, 72, 35);
    // 73-78 hold the 2, 0 and 25 of the club's age "(2g, 0m, 25d)".
    d.set(73, 74, 2).set(75, 76, 0).set(77, 78, 25);
    // The text before Chr(10) becomes the most active line and the text after it the most
    // successful line.
    rig.r.ShowClubStatistics(clubBody(d, QStringLiteral("Boris 1200") + Chr(10) + QStringLiteral("Ceca +45")));
    const QStringList expected{
        "\t\tStatistika Kvirola:", " ",
        "Početak rada kluba:\t\t\t05.04.2014.\t(2g, 0m, 25d)",
        "Odigranih partija ukupno:\t\t127\t\t(13 dnevno)",
        "Odig. partija zadnja 2 meseca:\t305\t\t(5 dnevno)",
        "Odig. partija/bula danas:\t\t8 / 900",
        "Odig. partija/bula juče:\t\t20 / 1200", " ",
        "Broj članova Kluba:\t\t\t345",
        "Broj članova sa kreditom:\t\t40", " ",
        "Vrednost kredita:\t 50 supa",
        "Android/Windows:\t35%  / 65%", " ",
        "Najaktivniji prethodnog meseca: \tBoris 1200 bula",
        "Najuspešniji prethodnog meseca: \tCeca +45 povećan rejting"};
    EXPECT_EQ(rig.t.texts(2), expected);
    // The title line is written at size 11.
    EXPECT_EQ(rig.t.lines.first().size, 11);
    EXPECT_EQ(rig.t.selStart, 0);
}

TEST(ClubStatistics, ZeroDaysDeletedMembersAndMissingTexts)
{
    ReportRig rig;
    DigitString d(78);
    // Days left at zero: 123 games a day is shown as the total itself, not a division by zero;
    // 38-42 set 3 deleted members.
    d.set(7, 13, 123).set(38, 42, 3);
    rig.r.ShowClubStatistics(clubBody(d, Chr(10)));
    const QStringList lines = rig.t.texts(2);
    EXPECT_EQ(lines.at(3), QStringLiteral("Odigranih partija ukupno:\t\t123\t\t(123 dnevno)"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Broj obrisanih članova Kluba:\t\t3")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Android/Windows:\t0%  / 100%")));
    // Both texts are empty, so both optional lines are left out and the report ends on its gap
    // line.
    EXPECT_EQ(lines.last(), QStringLiteral(" "));

    ReportRig noDeleted;
    noDeleted.r.ShowClubStatistics(clubBody(DigitString(78), Chr(10)));
    // With no deleted members their line is not written at all.
    EXPECT_EQ(noDeleted.t.texts(2).filter(QStringLiteral("obrisanih")).size(), 0);

    // Without the line break the answer is cut short: nothing is shown.
    ReportRig cut;
    // No Chr(10) after the counters: the body counts as cut short, so nothing is drawn and the
    // info pane is not opened.
    cut.r.ShowClubStatistics(clubBody(DigitString(78), QString()));
    EXPECT_FALSE(cut.t.infoVisible);
    EXPECT_TRUE(cut.t.lines.isEmpty());
}
