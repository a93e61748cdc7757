/*
 * Checks GetStatusText, which turns a status code and a StatusTextView of seat names and seat
 * roles into one line of text, and writes the code into the caller's last-code variable. The tests
 * pin down which role field each code reads and the suit names chosen by cardSetOffset. They also
 * cover gender forms, the second-person forms used when mySeat is the seat to act, and texts whose
 * name is empty or absent. Further tests cover the TableEngine wrapper that fills the view from
 * its own labels and keeps LastStatusCode, and check that passing a StatusTextMemo never changes a
 * result.
 */
#include "engine/StatusText.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace kv;

namespace {

// Index 0 of names is empty, so seats 1 to 3 index the list directly. mySeat 1 differs from
// seatToAct 2, so texts come out in the third-person form unless a test changes one of them.
StatusTextView threeSeats()
{
    StatusTextView v;
    v.names = {QString(), QStringLiteral("Ana"), QStringLiteral("Boško"), QStringLiteral("Ćira")};
    v.mySeat = 1;
    v.seatToAct = 2;
    v.declarerSeat = 3;
    v.dealerSeat = 1;
    v.kontraSeat = 2;
    v.trickWinner = 1;
    v.callSeat = 2;
    // Each character is a seat: the gender test shows code 32 naming the first (Ana, seat 1) and
    // code 33 the second (Boško, seat 2).
    v.defenderOrder = QStringLiteral("12");
    return v;
}

}  // namespace

// Code 6 returns its text but leaves last at 27. Every other code is stored, including 38, 51 and
// -1, which return a null QString.
TEST(StatusText, RemembersEveryCodeButSixAlsoOutsideTheRange)
{
    const StatusTextView v = threeSeats();
    int last = 27;
    EXPECT_EQ(GetStatusText(6, last, v), QStringLiteral("Sačekajte..."));
    EXPECT_EQ(last, 27);
    for (int code : {38, 51, -1}) {
        EXPECT_EQ(GetStatusText(code, last, v), QString()) << code;
        EXPECT_EQ(last, code);
    }
    EXPECT_EQ(GetStatusText(0, last, v), QStringLiteral("Prijavljivanje igrača..."));
    EXPECT_EQ(last, 0);
}

TEST(StatusText, SuitGamesNameTheSuitOfTheDeckInUse)
{
    StatusTextView v = threeSeats();
    int last = 0;
    // Row 0 is read with cardSetOffset 0 and row 1 with 33. Codes 13 to 16 take entry code - 13,
    // each after the declarer's name, Ćira of seat 3.
    const QString expected[2][4] = {{"Tref", "Herc", "Karo", "Pik"}, {"Žir", "Srce", "Tikva", "List"}};
    for (int deck = 0; deck < 2; ++deck) {
        v.cardSetOffset = deck * 33;
        for (int code = 13; code <= 16; ++code)
            EXPECT_EQ(GetStatusText(code, last, v), QStringLiteral("Ćira igra ") + expected[deck][code - 13] + "...")
                << deck << " " << code;
    }
}

TEST(StatusText, FallenSeatsTakeTheirGenderWord)
{
    StatusTextView v = threeSeats();
    int last = 0;
    EXPECT_EQ(GetStatusText(30, last, v), QStringLiteral("Ćira je pao..."));
    // A seatGender of 1 selects the feminine verb form for the fallen seat.
    v.seatGender[3] = 1;
    EXPECT_EQ(GetStatusText(30, last, v), QStringLiteral("Ćira je pala..."));
    v.seatGender[2] = 1;  // d2
    EXPECT_EQ(GetStatusText(32, last, v), QStringLiteral("Ana je pao..."));
    EXPECT_EQ(GetStatusText(33, last, v), QStringLiteral("Boško je pala..."));
    EXPECT_EQ(GetStatusText(31, last, v), QStringLiteral("Ana i Boško su pali..."));
    v.seatGender[3] = 7;  // an unknown gender reads as male
    EXPECT_EQ(GetStatusText(30, last, v), QStringLiteral("Ćira je pao..."));
}

// The you-form is chosen only when mySeat equals seatToAct (2), even though the declarer stays on
// seat 3. With mySeat 1, codes 36, 37, 42 and 43 name Boško, the seat to act.
TEST(StatusText, YouFormsDependOnlyOnWhetherTheUserActs)
{
    StatusTextView v = threeSeats();
    int last = 0;
    struct Case {
        int code;
        QString you, other;
    };
    const Case cases[] = {
        {3, "Izbaci dve karte", "Ćira izbacuje 2 karte..."},  // names the declarer, not the seat to act
        {4, "Izbaci dve karte", "Ćira izbacuje 2 karte..."},
        {36, "Šta igraš...", "Boško određuje igru..."},
        {37, "Šta igraš...", "Boško određuje igru..."},
        {42, "Nosite sve do kraja !!", "Boško nosi sve do kraja !!"},
        {43, "Nosite sve do kraja !!", "Boško nosi sve do kraja !!"},
    };
    for (const Case& c : cases) {
        v.mySeat = 1;
        EXPECT_EQ(GetStatusText(c.code, last, v), c.other) << c.code;
        v.mySeat = 2;
        EXPECT_EQ(GetStatusText(c.code, last, v), c.you) << c.code;
    }
}

// seatToAct is the only field on seat 1, so codes 9 and 20 can only be reading it. The other
// fields share seats 2 and 3.
TEST(StatusText, EachSeatFieldNamesItsOwnSeat)
{
    StatusTextView v = threeSeats();
    v.names = {QString(), "S1", "S2", "S3"};
    v.seatToAct = 1;
    v.mySeat = 3;
    v.declarerSeat = 2;
    v.dealerSeat = 3;
    v.kontraSeat = 3;
    v.trickWinner = 2;
    v.callSeat = 3;
    int last = 0;
    EXPECT_EQ(GetStatusText(7, last, v), "S3 deli karte...");
    EXPECT_EQ(GetStatusText(9, last, v), "Licitira S1...");
    EXPECT_EQ(GetStatusText(20, last, v), "S1 odlučuje da li daje rekontru...");
    EXPECT_EQ(GetStatusText(21, last, v), "S2 odlučuje da li daje rekontru...");
    EXPECT_EQ(GetStatusText(22, last, v), "S3 odlučuje da li daje subkontru...");
    EXPECT_EQ(GetStatusText(28, last, v), "Nosi S2...");
    EXPECT_EQ(GetStatusText(44, last, v), "S3 prekida partiju !!!");
    EXPECT_EQ(GetStatusText(48, last, v), "S3 izbacuje 2 karte...");
    EXPECT_EQ(GetStatusText(50, last, v), "Pritisnite 'OK'");
}

// A missing name leaves a blank where it would go. A seatToAct of 0 and an empty defenderOrder
// give blank slots as well, as in code 31's two defender names.
TEST(StatusText, AnEmptyOrMissingSeatGivesTheTextWithoutAName)
{
    StatusTextView v = threeSeats();
    int last = 0;
    v.names[2].clear();
    EXPECT_EQ(GetStatusText(9, last, v), QStringLiteral("Licitira ..."));
    v.seatToAct = 0;  // no seat at all: no name, no crash
    EXPECT_EQ(GetStatusText(27, last, v), QStringLiteral(" na potezu..."));
    v.defenderOrder.clear();
    EXPECT_EQ(GetStatusText(31, last, v), QStringLiteral(" i  su pali..."));
}

#include "EngineFixture.h"

// Setting HandState[5] to 3 makes code 13, which names the declarer, read seat 3's caption. Like
// the free function, the wrapper stores each code in LastStatusCode except code 6.
TEST(StatusText, TheTableReadsItsNameLabelsAndKeepsTheCode)
{
    kvtest::EngineRig rig(1);
    kv::TableEngine& t = *rig.engine;
    t.Igrac1[3].Caption = QStringLiteral("Ceca");
    t.HandState[5] = 3;
    rig.g.table.SeatGender[3] = 1;
    rig.g.settings.CardSetOffset = 33;
    EXPECT_EQ(t.GetStatusText(13), QStringLiteral("Ceca igra Žir..."));
    EXPECT_EQ(t.GetStatusText(30), QStringLiteral("Ceca je pala..."));
    EXPECT_EQ(t.LastStatusCode, 30);
    EXPECT_EQ(t.GetStatusText(6), QStringLiteral("Sačekajte..."));
    EXPECT_EQ(t.LastStatusCode, 30);
}

TEST(StatusText, TextsHandedOutAgainReadAsFreshOnesWhateverChangedBetween)
{
    // One memo across every code and many tables in a row, as a table's
    // status line lives: names changed in place (same length), seats moved,
    // the deck and a gender switched. Each text must read as one made
    // without the memo, and a text handed out earlier must keep its reading.
    StatusTextView v = threeSeats();
    // One memo serves all 12 rounds and all 53 codes, so any entry reused after the view changed
    // shows up as a mismatch with the memo-free call.
    StatusTextMemo memo;
    std::vector<std::pair<QString, QString>> handedOut;
    for (int round = 0; round < 12; ++round) {
        v.seatToAct = round % 3 + 1;
        v.mySeat = (round / 3) % 3 + 1;
        v.declarerSeat = (round + 1) % 3 + 1;
        v.trickWinner = (round + 2) % 4;  // 0 names nobody
        // callSeat also reaches 0 every fourth round, so texts with no seat are memoised too.
        v.callSeat = round % 4;
        v.defenderOrder = round % 2 ? QStringLiteral("23") : QStringLiteral("31");
        v.cardSetOffset = round >= 6 ? 33 : 0;
        v.seatGender[2] = round % 2;
        // Round 4 edits the existing string in place rather than assigning a new one; round 8
        // assigns a longer name.
        if (round == 4)
            v.names[1][0] = QLatin1Char('E');  // "Ana" becomes "Ena"
        if (round == 8)
            v.names[2] = QStringLiteral("Boško Ž.");
        for (int code = -1; code <= 51; ++code) {
            int plainLast = 0, memoLast = 0;
            const QString plain = GetStatusText(code, plainLast, v);
            const QString viaMemo = GetStatusText(code, memoLast, v, &memo);
            EXPECT_EQ(viaMemo, plain) << "round " << round << " code " << code;
            // Checked separately because EXPECT_EQ treats a null and an empty QString as equal.
            EXPECT_EQ(viaMemo.isNull(), plain.isNull()) << code;
            EXPECT_EQ(memoLast, plainLast) << code;
            handedOut.emplace_back(viaMemo, plain);
        }
    }
    // Rechecked after every round has run, so a later call that altered a string returned earlier
    // would be caught.
    for (const auto& [given, expected] : handedOut)
        EXPECT_EQ(given, expected);
}
