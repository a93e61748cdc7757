// The complaint about a hand: the dialog's choices and the request "b", the
// notice "B" at the table, and the outcome lines "A," with the players'
// names put in.
#include "RecordsRig.h"

#include "protocol/Codecs.h"
#include "records/ComplaintDialogModel.h"
#include "records/ComplaintTexts.h"

#include <gtest/gtest.h>

using kv::Chr;

namespace {

// Seat 0, and any seat past 3 through QStringList::value, gives an empty name.
QString seatName(int s) { return QStringList{"", "Ana", "Boris", "Ceca"}.value(s); }

// With 129 characters of hand plus the four-character head, a request is 133 characters long.
const QString kHand = QString(129, QLatin1Char('h'));

}  // namespace

TEST(ComplaintDialog, OptionsFollowTheSeatsAndOkSendsSeatAccusedReasonAndTheHand)
{
    // playerOption picks one of the two other seats shown in Option1[0] and Option1[1], listed
    // from the seat after mySeat round the table. reasonOption 2 sends reason 0 and 3 sends reason
    // 1. In the first case seat 2 sees Ceca then Ana, option 1 accuses seat 1 and option 3 adds
    // reason 1, giving "b211".
    struct Case {
        int mySeat;
        int playerOption;
        int reasonOption;
        const char* sent;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {2, 1, 3, "b211", "Ceca", "Ana"},
        {3, 0, 2, "b310", "Ana", "Boris"},
        {1, 0, 3, "b121", "Boris", "Ceca"},
        {1, 1, 2, "b130", "Boris", "Ceca"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        kv::ComplaintDialogModel m;
        m.Form_Load(c.mySeat, seatName);
        EXPECT_EQ(m.Option1[0].Caption, c.first);
        EXPECT_EQ(m.Option1[1].Caption, c.second);
        m.Option1_Click(c.playerOption);
        EXPECT_FALSE(m.CmdOK) << "a player alone does not enable OK";
        m.Option1_Click(c.reasonOption);
        EXPECT_TRUE(m.CmdOK);
        // A non-zero first argument lets the request out: "b", mySeat, the accused seat and the
        // reason digit, then the hand text unchanged. After that the dialog closes and every
        // option is disabled.
        const QString sent = m.CmdOK_MouseUp(16, kHand);
        EXPECT_EQ(sent.left(4), c.sent);
        EXPECT_EQ(sent.mid(4), kHand);
        EXPECT_EQ(sent.size(), 133);
        EXPECT_TRUE(m.Closed);
        for (const auto& o : m.Option1)
            EXPECT_FALSE(o.Enabled);
        EXPECT_TRUE(m.CmdOK_MouseUp(16, kHand).isEmpty()) << "one request per opening";
    }
}

TEST(ComplaintDialog, OkWaitsForBothGroupsAndSaysSoWhenTheViewLeftTheLastHand)
{
    kv::ComplaintDialogModel m;
    m.Form_Load(1, seatName);
    // Options 2 and 3 form one group, so choosing 2 clears 3. OK stays off until a player from
    // options 0 and 1 is chosen as well.
    m.Option1_Click(3);
    m.Option1_Click(2);  // the other reason replaces the first
    EXPECT_FALSE(m.Option1[3].Value);
    EXPECT_FALSE(m.CmdOK) << "a reason alone does not enable OK";
    EXPECT_TRUE(m.CmdOK_MouseUp(5, kHand).isEmpty());
    m.Option1_Click(1);
    ASSERT_TRUE(m.CmdOK);
    // The view shows another hand: nothing goes out, the member is told, and
    // the dialog stays for a second try.
    EXPECT_TRUE(m.CmdOK_MouseUp(0, kHand).isEmpty());
    // A zero first argument sends nothing and sets Notice, but keeps the choices, so the next
    // click with 4 goes out as "b130".
    EXPECT_EQ(m.Notice, "Žalba nije poslata: izaberite ruku!");
    EXPECT_FALSE(m.Closed);
    EXPECT_TRUE(m.CmdOK);
    EXPECT_EQ(m.CmdOK_MouseUp(4, kHand).left(4), "b130");
}

TEST(ComplaintNotice, NamesTheHandThePlayersAndTheReason)
{
    // The packed "0012" is hand 12. The three characters after it are complainant seat, accused
    // seat and reason, so "130" is Ana against Ceca for reason 0, and "21x" is Boris against Ana
    // with the other reason text.
    const QString hand12 = kv::PackDigitPairs("0012");
    EXPECT_EQ(*kv::HandComplaintNoticeLine(hand12 + "130", seatName),
              "Ana je reklamirao ruku br. 12. Žali se na igrača: Ceca. Razlog: nekorektna licitacija.");
    EXPECT_EQ(*kv::HandComplaintNoticeLine(hand12 + "21x", seatName),
              "Boris je reklamirao ruku br. 12. Žali se na igrača: Ana. Razlog: nekorektno vučena karta.");
    // Text too short to hold a hand number and seats gives the "already complained of" line, not
    // an empty result.
    for (const QString& shortOne : {QString(), QStringLiteral("x")})
        EXPECT_EQ(*kv::HandComplaintNoticeLine(shortOne, seatName), "Server: ruka je već reklamirana!");
    // A seat outside 1..3, or none, names nobody: no line.
    for (const QString& bad : {hand12 + "40", hand12 + "1", hand12 + "0 1"})
        EXPECT_FALSE(kv::HandComplaintNoticeLine(bad, seatName)) << bad.toStdString();
}

TEST(ComplaintOutcome, EachTypeWritesItsLinesWithTheNamesOfTheLastHeader)
{
    kv::ComplaintOutcome o;
    // The header is Chr(20), a date, a six-digit game number, three names padded to 10 characters
    // and three EncodeInt16 scores. Its names stay in the object for the later outcome lines.
    const QString header = QString(Chr(20)) + "14.12.2026 12:00:00" + "004711" + kv::padRight("Ana", 10)
                           + kv::padRight("Boris", 10) + kv::padRight("Ceca", 10) + kv::EncodeInt16(0)
                           + kv::EncodeInt16(-50) + kv::EncodeInt16(50);
    auto texts = [](const QList<kv::PaneLine>& lines) {
        QStringList t;
        for (const auto& l : lines)
            t << l.text;
        return t;
    };
    const auto head = o.ShowComplaintOutcome(header);
    EXPECT_EQ(texts(head), (QStringList{"Datum poruke: 14.12.2026 12:00:00",
                                        "Informacije Servera o reklamiranoj partiji br. 4711",
                                        "Ana - Boris - Ceca   0 : -50 : 50"}));
    EXPECT_EQ(head[0].colour, 3);
    EXPECT_TRUE(head[0].bold);

    // Chr(21) marks a rejected complaint: a three-digit hand number, the complainant, accused and
    // reason digits, then the judge's text with IgracB and IgracC replaced by the header's names.
    // Its lines are the text between two blank spacers.
    const auto rejected = o.ShowComplaintOutcome(QString(Chr(21)) + "007" + "130" + "IgracB je u pravu, IgracC ne");
    ASSERT_EQ(rejected.size(), 3);
    EXPECT_EQ(rejected[0].text, " ");
    EXPECT_EQ(rejected[0].size, 4);
    EXPECT_FALSE(rejected[0].bold);
    EXPECT_EQ(rejected[1].text, "Broj ruke: 7. Reklamirao: Ana, tuženi: Ceca, razlog: Nekorektna licitacija. "
                                "Reklamacija NIJE usvojena! Razlog: Boris je u pravu, Ceca ne");
    EXPECT_EQ(rejected[1].colour, 2);

    const auto accepted = o.ShowComplaintOutcome(QString(Chr(22)) + "012" + "211" + "Kazna za IgracA.");
    ASSERT_EQ(accepted.size(), 2) << "no closing spacer";
    EXPECT_EQ(accepted[1].text, "Broj ruke: 12. Reklamirao: Boris, tuženi: Ana, razlog: Nekorektno vučena karta. "
                                "Reklamacija usvojena! Opis: Kazna za Ana.");

    // Chr(23) and Chr(25) are a penalty or gain for one seat, Chr(26) gives new scores under the
    // header's names, and Chr(27) gives old and new rating in five digits each. Messages opening
    // with a digit end with the balance, where a negative number reads "loši"; 1, 2 and 3 first
    // report credits from packed digit pairs.
    EXPECT_EQ(texts(o.ShowComplaintOutcome(QString(Chr(23)) + "3" + "020")), QStringList{"Ceca se kažnjava sa 20 supa "});
    EXPECT_EQ(texts(o.ShowComplaintOutcome(QString(Chr(25)) + "1" + "005")), QStringList{"Ana dobija 5 supa "});
    EXPECT_EQ(texts(o.ShowComplaintOutcome(QString(Chr(26)) + kv::EncodeInt16(10) + kv::EncodeInt16(-20)
                                           + kv::EncodeInt16(10))),
              (QStringList{"Rezultat partije nakon reklamacije:", "Ana - Boris - Ceca   10 : -20 : 10"}));
    EXPECT_EQ(texts(o.ShowComplaintOutcome(QString(Chr(27)) + "01500" + "01480")),
              (QStringList{" ", "Obračun rejtinga nakon reklamacije:", "Stari rejting:\t 1500", "Novi rejting:\t 1480", " "}));
    EXPECT_EQ(texts(o.ShowComplaintOutcome("0-12")).last(), "Kod Servera ste loši 12 supa(e)!");
    EXPECT_EQ(texts(o.ShowComplaintOutcome("012")).last(), "Kod Servera ste dobri 12 supa(e)!");
    EXPECT_EQ(texts(o.ShowComplaintOutcome("2" + kv::PackDigitPairs("050120") + "-7")),
              (QStringList{"Server Vam je uzeo 5 kredit(a). Sada imate 120 kredit(a)!", "Kod Servera ste loši 7 supa(e)!"}));
    EXPECT_EQ(texts(o.ShowComplaintOutcome("3" + kv::PackDigitPairs("050120") + "-7")).first(),
              "Server Vam je uzeo 5 kredit(a). Sada ste u minusu 120 kredit(a)!");
    EXPECT_EQ(texts(o.ShowComplaintOutcome("1" + kv::PackDigitPairs("100030") + "4")),
              (QStringList{"Od Servera ste dobili 10 kredit(a). Sada imate 30 kredit(a)!", "Kod Servera ste dobri 4 supa(e)!"}));
}

TEST(ComplaintOutcome, MalformedAndUnknownMessagesWriteNothing)
{
    kv::ComplaintOutcome o;
    o.ComplaintPlayerNames = {QString(), "Ana", "Boris", "Ceca"};
    // Each of these lacks a part, names seat 4, or is Chr(24), and every one returns an empty
    // list.
    for (const QString& bad : {QString(), QStringLiteral("x"), QString(Chr(21)) + "00713",  // no judge's text
                               QString(Chr(21)) + "00714" + "0tekst", QString(Chr(23)) + "4020", QString(Chr(24))})
        EXPECT_TRUE(o.ShowComplaintOutcome(bad).isEmpty()) << bad.size();
    // A header cut short leaves blank names and zero bule, without a crash.
    EXPECT_EQ(o.ShowComplaintOutcome(QString(Chr(20)) + "datum").last().text, " -  -    0 : 0 : 0");
}

TEST(ComplaintOutcome, SubstitutePlayerNamesReplacesEveryExactPlaceholder)
{
    kv::ComplaintOutcome o;
    o.ComplaintPlayerNames = {QString(), "Ana", "Boris", "Ceca"};
    // Only the exact, capitalised placeholders are swapped, every time they occur; "igracA" stays
    // as it is.
    EXPECT_EQ(o.SubstitutePlayerNames("IgracB i IgracB, igracA, IgracC"), "Boris i Boris, igracA, Ceca");
    EXPECT_EQ(o.SubstitutePlayerNames("bez imena"), "bez imena");
    // Reason "0" gives the bidding text, while "1" and an empty reason both give the drawn-card
    // text.
    EXPECT_EQ(kv::ComplaintReasonText("0"), "Nekorektna licitacija");
    EXPECT_EQ(kv::ComplaintReasonText("1"), "Nekorektno vučena karta");
    EXPECT_EQ(kv::ComplaintReasonText(""), "Nekorektno vučena karta");
}

// The judge's description travels inside the judged-hand answer, whose parts
// Chr(254) separates: it is cleaned as every typed text is, and of Chr(254)
// too; other characters stay.
TEST(JudgeText, MessageEndNulAndPartSeparatorBecomeQuestionMarks)
{
    const QString typed = QStringLiteral("a") + Chr(255) + "b" + Chr(0) + "c" + Chr(254) + "čđ" + Chr(253);
    // Chr(255), Chr(0) and Chr(254) each become "?", while Chr(253) and letters such as č and đ
    // pass through; an empty text stays empty.
    EXPECT_EQ(kv::CleanJudgeText(typed), QStringLiteral("a?b?c?čđ") + Chr(253));
    EXPECT_EQ(kv::CleanJudgeText(QString()), QString());
}
