// What a finished game changed on the server (Chr(19)), the credit reports
// ("l", Chr(204) "2") and the friends reports ("D", "w").
#include "ReportRig.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"

#include <gtest/gtest.h>

using kv::Chr;
using kvtest::ReportRig;

namespace {

// Fields in the report bodies are separated by this line-feed character.
const QString LF = QString(Chr(10));
// Names travel padded to ten characters, as the records carry them.
QString name10(const char* n) { return kv::padRight(QString::fromUtf8(n), 10); }

}  // namespace

TEST(AfterGameInfo, EachSubTypeGivesItsLines)
{
    struct Case { QString sub, data; QStringList lines; };
    const QString title = QStringLiteral("Informacije Servera posle završene partije:");
    // Sub-type 0 picks "loši" for a negative number and "dobri" for zero or above. For sub-types 1
    // to 3, the digits packed as "020110" read as 2 and 110, and the number after them is the
    // supe. Sub-type 4 splits "0150001523" into 01500 and 01523, which are shown as 1500 and 1523.
    // Sub-type 9 and an empty sub-type give the title alone.
    const Case cases[] = {
        {"0", "-15", {title, " ", "Kod Servera ste loši 15 supa(e)!"}},
        {"0", "15", {title, " ", "Kod Servera ste dobri 15 supa(e)!"}},
        {"0", "0", {title, " ", "Kod Servera ste dobri 0 supa(e)!"}},
        {"1", kv::PackDigitPairs("020110") + "8",
         {title, " ", "Od Servera ste dobili 2 kredit(a). Sada imate 110 kredit(a)!", "Kod Servera ste dobri 8 supa(e)!"}},
        {"2", kv::PackDigitPairs("030007") + "-30",
         {title, " ", "Server Vam je uzeo 3 kredit(a). Sada imate 7 kredit(a)!", "Kod Servera ste loši 30 supa(e)!"}},
        {"3", kv::PackDigitPairs("010004") + "-30",
         {title, " ", "Server Vam je uzeo 1 kredit(a). Sada ste u minusu 4 kredit(a)!",
          "Kod Servera ste loši 30 supa(e)!"}},
        {"4", "0150001523", {title, " ", "Stari rejting:\t 1500", "Novi rejting:\t 1523"}},
        {"9", "x", {title}},
        {"", "", {title}}};
    for (const Case& c : cases) {
        ReportRig rig;
        rig.r.ShowServerInfoAfterGame(c.sub, c.data);
        EXPECT_EQ(rig.t.texts(2), c.lines) << qPrintable(c.sub + c.data);
        // The first line, the title, is set in size 12.
        EXPECT_EQ(rig.t.lines.first().size, 12);
    }
}

TEST(AfterGameInfo, LaterMessagesAddUnderWhatThePaneShows)
{
    ReportRig rig;
    rig.r.ShowServerInfoAfterGame(QStringLiteral("4"), QStringLiteral("0150001523"));
    rig.r.ShowServerInfoAfterGame(QStringLiteral("1"), kv::PackDigitPairs(QStringLiteral("020110")) + QStringLiteral("8"));
    const QStringList lines = rig.t.texts(2);
    // Seven lines: the title, a blank line, two rating lines, a blank line, then the credit line
    // and the supe line. The second message adds a blank line and no second title.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines.filter(QStringLiteral("Informacije")).size(), 1);
    EXPECT_EQ(lines.at(4), QStringLiteral(" "));
    EXPECT_EQ(lines.at(5).left(21), QStringLiteral("Od Servera ste dobili"));

    // Under another report, without a title.
    ReportRig card;
    // Another report is opened first. The after-game info then adds a blank line and its own line
    // under it, with no title.
    card.t.OpenInfoPanel();
    card.t.AddLobbyChatLine(QStringLiteral("\tStatistika igrača Ana:"), 2, false, true, 12, 2);
    card.r.ShowServerInfoAfterGame(QStringLiteral("0"), QStringLiteral("5"));
    EXPECT_EQ(card.t.texts(2), (QStringList{"\tStatistika igrača Ana:", " ", "Kod Servera ste dobri 5 supa(e)!"}));
}

TEST(CreditDebts, SectionsFollowTheFields)
{
    struct Case { QString body; QStringList lines; };
    const QString nobody = QStringLiteral("Server: niko Vam ne duguje kredite!");
    const QString noDebt = QStringLiteral("Server: ne dugujete kredite drugim igračima!");
    // The four fields are the names that owe you, the names you owe, the debt to the server and
    // the supe. The names are counted into "Ukupno", and the last two fields are shown only when
    // present. Unlike the after-game info, "0" here reads as "loši".
    const Case cases[] = {
        {LF + LF + LF, {nobody, " ", noDebt}},
        {name10("Ana") + name10("Bora") + LF + LF + LF,
         {"Server: kredite Vam duguju sledeći igrači:", "Ana          Bora         ", "Ukupno:  2 kredit(a)!", " ", noDebt}},
        {LF + name10("Ceca") + LF + "4" + LF + "12",
         {nobody, " ", "kredite dugujete sledećim igračima:", "Ceca         ", "Ukupno:  1 kredit(a)!", " ",
          "Serveru dugujete  4 kredit(a)!", " ", "Igra u kredit: kod Servera ste dobri  12 supa(e)!"}},
        {LF + LF + LF + "0", {nobody, " ", noDebt, " ", "Igra u kredit: kod Servera ste loši   0 supa(e)!"}},
        {LF + LF + LF + "-7", {nobody, " ", noDebt, " ", "Igra u kredit: kod Servera ste loši   7 supa(e)!"}}};
    for (const Case& c : cases) {
        ReportRig rig;
        rig.r.ShowCreditDebts(c.body);
        EXPECT_EQ(rig.t.texts(2), c.lines);
        // selStart of -1 shows that the pane is not scrolled back.
        EXPECT_EQ(rig.t.selStart, -1);  // the pane is not scrolled back
    }
    // Fewer than four fields: the answer is cut off and not shown.
    for (const QString& body : {QString(), name10("Ana") + LF + LF}) {
        ReportRig rig;
        rig.r.ShowCreditDebts(body);
        EXPECT_FALSE(rig.t.infoVisible);
        EXPECT_TRUE(rig.t.lines.isEmpty());
    }
}

TEST(CreditGifts, RecordsShowNameTabAndCount)
{
    ReportRig rig;
    // Each gift record is a ten-character name followed by a two-digit count, so "05" is shown as
    // 5 after a tab. An empty second field gives the message that nobody gave credits.
    rig.r.ShowCreditGifts(name10("Bora") + "05" + name10("Ceca") + "10" + LF);
    EXPECT_EQ(rig.t.texts(2), (QStringList{"Server: poklonili ste kredite sledećim igračima:", "Bora      \t5",
                                           "Ceca      \t10", " ", "Server: niko Vam nije pokanjao kredite!"}));
    // Here selStart is 0, which differs from the -1 left by the debts report.
    EXPECT_EQ(rig.t.selStart, 0);

    ReportRig received;
    received.r.ShowCreditGifts(LF + name10("Ana") + "01");
    EXPECT_EQ(received.t.texts(2), (QStringList{"Server: niste poklanjali kredite!", " ",
                                                "Server: dobile ste kredite na poklon od sledećih igrača:",
                                                "Ana       \t1"}));
    // Without its second field the answer reads it as empty.
    ReportRig cut;
    // An empty body gives both empty-field messages with a blank line between them: three lines.
    cut.r.ShowCreditGifts(QString());
    EXPECT_EQ(cut.t.texts(2).size(), 3);
}

namespace {

// A record holds three digits of games, a ten-character name and six digits of supe packed in
// pairs.
QString friendRecord(const char* games, const char* name, const char* supe)
{
    return QString::fromLatin1(games) + name10(name) + kv::PackDigitPairs(QString::fromLatin1(supe));
}

}  // namespace

TEST(FriendsTable, RowsWithGamesAndSignedSupe)
{
    ReportRig rig;
    // The leading "0" selects the current month. "000150" shows as 150 and "100025" as -25, so a
    // leading 1 in the six digits makes the value negative. Game counts lose their leading zeros:
    // "012" becomes 12.
    rig.r.ShowFriendsTable(QStringLiteral("0") + friendRecord("007", "Ana", "000150") + friendRecord("012", "Bora", "100025") +
                           friendRecord("000", "Ceca", "000000"));
    EXPECT_EQ(rig.t.gridTitle, QStringLiteral("Tabela prijatelja - tekući mesec"));
    EXPECT_EQ(rig.t.formatString, QStringLiteral(">rbr  |<Igrač                      |>Br.p  |>Supa      "));
    EXPECT_EQ(rig.t.formatString.size(), 55);
    EXPECT_TRUE(rig.t.gridShown);
    // Four rows: the header plus the three records.
    ASSERT_EQ(rig.t.rows.size(), 4);
    EXPECT_EQ(rig.t.rows[1], (QStringList{"1.", "Ana       ", "7", "150"}));
    EXPECT_EQ(rig.t.rows[2], (QStringList{"2.", "Bora      ", "12", "-25"}));
    EXPECT_EQ(rig.t.rows[3], (QStringList{"3.", "Ceca      ", "0", "0"}));
    // The cells are set one by one; the pane is drawn after the last.
    EXPECT_EQ(rig.t.steps.last(), QStringLiteral("refresh"));

    ReportRig empty;
    // "1" selects the previous month. Without records, the grid still opens, holding only its
    // header.
    empty.r.ShowFriendsTable(QStringLiteral("1"));
    EXPECT_EQ(empty.t.gridTitle, QStringLiteral("Tabela prijatelja - prethodni mesec"));
    EXPECT_EQ(empty.t.rows.size(), 1);
    EXPECT_TRUE(empty.t.gridShown);
}

TEST(FriendsGames, FixedColumnsBetweenTwoRules)
{
    const QString rule(69, QLatin1Char('-'));
    // The header is 70 characters, including its trailing space, one more than the 69-character
    // rule.
    const QString header = QStringLiteral("Br.P   Datum   1. Igrač   2. Igrač   3. Igrač   OdBula Rez1 Rez2 Rez3 ");
    ReportRig empty;
    // An empty body still prints the title, the header and both rules.
    empty.r.ShowFriendsGames(QString());
    EXPECT_EQ(empty.t.texts(2), (QStringList{"\t\tPartije prijatelja za tekući mesec:", header, rule, rule}));
    EXPECT_EQ(header.size(), 70);

    ReportRig rig;
    // The record holds the packed game number "000042", three names and six characters shown as
    // they are. After them come the packed "0150" and three signed values, which are right-aligned
    // in five-character columns.
    rig.r.ShowFriendsGames(kv::PackDigitPairs(QStringLiteral("000042")) + name10("Ana") + name10("Bora") + name10("Ceca") +
                           QStringLiteral("140416") + kv::PackDigitPairs(QStringLiteral("0150")) + kv::EncodeInt16(-45) +
                           kv::EncodeInt16(120) + kv::EncodeInt16(0));
    const QStringList lines = rig.t.texts(2);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.at(3), QStringLiteral("000042 140416  Ana        Bora       Ceca        0150   -45  120    0"));
    EXPECT_EQ(lines.at(3).size(), 69);
    EXPECT_EQ(lines.at(4), rule);
    // Record lines use Courier New at size 9, not bold, so the columns line up.
    EXPECT_EQ(rig.t.lines.at(3).font, QStringLiteral("Courier New"));
    EXPECT_EQ(rig.t.lines.at(3).size, 9);
    EXPECT_FALSE(rig.t.lines.at(3).bold);
}
