// Chat lines into runs: sender parts, colours, smileys, links and sizes.
#include "chat/ChatColours.h"
#include "chat/ChatText.h"
#include "chat/ChatTokenizer.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace {

// Text runs as they read, smileys as <n>, links as [caption|address].
QString shape(const QList<kv::ChatRun>& runs)
{
    // Flattens the runs into one string, so a whole tokenized line can be checked against a single
    // literal, including the breaks and blanks the tokenizer adds.
    QString s;
    for (const kv::ChatRun& r : runs) {
        switch (r.kind) {
        case kv::ChatRun::Kind::Text: s += r.text; break;
        case kv::ChatRun::Kind::Smiley: s += QStringLiteral("<%1>").arg(r.smiley); break;
        case kv::ChatRun::Kind::Link: s += QStringLiteral("[%1|%2]").arg(r.text, r.url); break;
        }
    }
    return s;
}

// Tokenizes with the fixed colour code 1 and size 12. Passing paneEmpty as false makes the
// tokenizer put a line break in front of the line.
QList<kv::ChatRun> lobby(const QString& text, bool paneEmpty = true)
{
    return kv::TokenizeLobbyLine(text, 1, false, false, 12, paneEmpty);
}

// Index 0 is left empty so that the names sit at 1 to 3. A listed name such as Mika gets 0x0000C0,
// while Kibic, who is not listed, gets 0x800080.
const std::array<QString, 4> kPlayers = {QString(), QStringLiteral("Pera"), QStringLiteral("Mika"),
                                         QStringLiteral("Zika")};

}  // namespace

TEST(ChatColours, BgrValuesBecomeRgbInOnePlace)
{
    // Read as BGR, 0x583000 is blue 0x58, green 0x30 and red 0x00. Swapping the outer bytes gives
    // RGB 0x003058, and code 2 without the flag maps to that same colour.
    EXPECT_EQ(kv::BgrToRgb(0x583000), 0x003058);
    EXPECT_EQ(kv::ChatColourRgb(2, false), 0x003058);
    // The second argument changes the mapping: code 0 with it gives 0xC00000, and code 7 gives
    // 0x804040 with it but kKeepColour without it.
    EXPECT_EQ(kv::ChatColourRgb(0, true), 0xC00000);
    EXPECT_EQ(kv::ChatColourRgb(7, true), 0x804040);
    // kKeepColour and kSystemColour are sentinels rather than colours. Here code 4 gives the
    // system colour, and code 9 with the flag keeps the colour.
    EXPECT_EQ(kv::ChatColourRgb(7, false), kv::kKeepColour);
    EXPECT_EQ(kv::ChatColourRgb(4, false), kv::kSystemColour);
    EXPECT_EQ(kv::ChatColourRgb(9, true), kv::kKeepColour);
}

TEST(ChatText, SmileyEncodingPrefersLongCodesAndIsCaseSensitive)
{
    // Each pair is the input and its encoded form. A longer code wins over its prefix, so ":))"
    // becomes {04 and not {00 followed by ")". In ":(((" the three-character code is taken and one
    // "(" is left over. Case matters: ":p" is {19 and ":P" is {03.
    const std::pair<const char*, const char*> cases[] = {
        {":))", "{04"},        {":O)", "{09"},  {":O", "{15"},         {":p :P", "{19 {03"},
        {"a:)b:)", "a{00b{00"}, {":>O", "{12"}, {":8)", "{16"},         {"no smiley", "no smiley"},
        {":(((", "{05("},      {":s :S", "{27 {20"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(kv::EncodeSmileyCodes(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(ChatText, CleaningTypedTextReplacesOnlyTheMessageEndAndNul)
{
    // Chr(255) and Chr(0) each become "?", while Chr(254) and a non-ASCII letter pass through
    // unchanged.
    const QString typed = QStringLiteral("a") + kv::Chr(255) + QStringLiteral("b") + kv::Chr(0) + kv::Chr(254) + "č";
    EXPECT_EQ(kv::CleanTypedText(typed), QStringLiteral("a?b?") + kv::Chr(254) + "č");
}

TEST(ChatTokenizer, LobbyLinesSenderPartsAndLineBreaks)
{
    // The first line of a pane has no break; later ones begin with one.
    EXPECT_EQ(shape(lobby(QStringLiteral("Pera: zdravo"))), "Pera: zdravo");
    // When the pane already has text, the break goes at the start of the first run, even on a line
    // with no sender.
    EXPECT_EQ(shape(lobby(QStringLiteral("Pera: zdravo"), false)), "\nPera: zdravo");
    EXPECT_EQ(shape(lobby(QStringLiteral("bez posiljaoca"), false)), "\nbez posiljaoca");

    // The sender run is bold in the line's colour; the rest keeps the caller's style.
    const auto pera = lobby(QStringLiteral("Pera: zdravo"), false);
    // There are two runs: the sender with its colon, then the rest of the line starting with its
    // blank.
    ASSERT_EQ(pera.size(), 2);
    EXPECT_EQ(pera[0].text, "\nPera:");
    EXPECT_TRUE(pera[0].bold);
    // Colour code 1 gives the sender run green, 0x008000.
    EXPECT_EQ(pera[0].rgb, 0x008000);
    EXPECT_EQ(pera[1].text, " zdravo");
    EXPECT_FALSE(pera[1].bold);

    // "Server" makes the whole line bold in 0x583000 (BGR).
    for (const kv::ChatRun& r : kv::TokenizeLobbyLine(QStringLiteral("Server: dobrodošli"), 5, true, false, 12, true)) {
        // The Server sender overrides code 5: Admin's line below shows that code 5 would give
        // 0x800080. The loop also checks every run, not only the sender run.
        EXPECT_TRUE(r.bold);
        EXPECT_TRUE(r.italic);
        EXPECT_EQ(r.rgb, 0x003058);
    }
    // "Admin" is an ordinary sender in the lobby.
    const auto admin = kv::TokenizeLobbyLine(QStringLiteral("Admin: x"), 5, false, false, 12, true);
    EXPECT_EQ(admin[0].rgb, 0x800080);
    EXPECT_TRUE(admin[0].bold);
    EXPECT_FALSE(admin[1].bold);

    // Notices beginning "!" or "*" have no sender part.
    EXPECT_EQ(lobby(QStringLiteral("! Pera: je stigao")).size(), 1);
    EXPECT_EQ(lobby(QStringLiteral("* Veza: prekinuta")).size(), 1);
}

TEST(ChatTokenizer, TableColoursComeFromTheSender)
{
    // bgr is the expected colour written as BGR and converted when checked; shown is the text the
    // run must carry.
    struct Case {
        const char* line;
        int bgr;
        const char* shown;
    };
    // The own name Ja0 is shown as "Ja" in 0x404080, and Server and Admin share 0x583000. A sender
    // is recognised only when its colon is within the first 11 characters: "Desetslova" gets a
    // colour, while "Dugackoime1" stays black like a line with no colon.
    const Case cases[] = {
        {"Ja0: moja poruka", 0x404080, "Ja: moja poruka"},
        {"Server: x", 0x583000, "Server: x"},
        {"Admin: x", 0x583000, "Admin: x"},
        {"Mika: x", 0x0000C0, "Mika: x"},
        {"Kibic: x", 0x800080, "Kibic: x"},
        {"bez dvotacke", 0x000000, "bez dvotacke"},
        {"Dugackoime1: x", 0x000000, "Dugackoime1: x"},  // colon at position 12
        {"Desetslova: x", 0x800080, "Desetslova: x"},    // colon at position 11
    };
    for (const Case& c : cases) {
        // Every case comes back as exactly one bold run.
        const auto runs = kv::TokenizeTableLine(QString::fromUtf8(c.line), true, QStringLiteral("Ja0"), kPlayers, 1.5, true);
        ASSERT_EQ(runs.size(), 1) << c.line;
        EXPECT_EQ(runs[0].text, QString::fromUtf8(c.shown));
        EXPECT_EQ(runs[0].rgb, kv::BgrToRgb(c.bgr)) << c.line;
        EXPECT_TRUE(runs[0].bold);
        // 16.5 is 11 times the scale 1.5.
        EXPECT_DOUBLE_EQ(runs[0].pointSize, 16.5);
    }
}

TEST(ChatTokenizer, SmileysAndLinksInALine)
{
    const std::pair<const char*, const char*> cases[] = {
        // Text, a blank, the smiley: two blanks before the picture.
        {"Pera: a :)) b", "Pera: a  <4> b"},
        {":) na pocetku", "<0> na pocetku"},
        {"{05 kucano", "<5> kucano"},
        {"{x ostaje {", "{x ostaje {"},
        {"kraj {0", "kraj {0"},
        {"{28 nema slike", " nema slike"},
        {"Pogledajte (ovde)http://klub.rs/pref/UplataKredita.htm kako",
         "Pogledajte   [ovde|http://klub.rs/pref/UplataKredita.htm]  kako"},
        {"vidi http://a.rs/x, pa dalje", "vidi   [http://a.rs/x,|http://a.rs/x,]  pa dalje"},
        {"kraj https://a.rs", "kraj   [https://a.rs|https://a.rs]  "},
        {"www.klub.rs ovde", "  [www.klub.rs|http://www.klub.rs]  ovde"},
        {"httpx nije link http:/ ni ovo", "httpx nije link http:/ ni ovo"},
        {"zagrada)http://a.rs", "zagrada)  [http://a.rs|http://a.rs]  "},
        {"()http://a.rs", "  [http://a.rs|http://a.rs]  "},
        // Links are looked for after the last smiley only: the address
        // before it stays text.
        {"http://a.rs :) http://b.rs", "http://a.rs  <0>   [http://b.rs|http://b.rs]  "},
        {"vidi www.klub.rs :)", "vidi www.klub.rs  <0>"},
    };
    for (const auto& [in, out] : cases) {
        const auto runs = kv::TokenizeTableLine(QString::fromUtf8(in), false, QStringLiteral("Ja"), kPlayers, 1, true);
        EXPECT_EQ(shape(runs).toStdString(), std::string(out)) << in;
    }
    // A table line that begins with a smiley in a pane with text: break and blank first.
    EXPECT_EQ(shape(kv::TokenizeTableLine(QStringLiteral(":) x"), false, "Ja", kPlayers, 1, false)), "\n <0> x");
}

TEST(ChatTokenizer, LinkRunsAreNavyUnderlinedAndFollowedByBlackBlanks)
{
    // The four runs are "a " text, the link, the trailing blanks, then " b".
    const auto runs = lobby(QStringLiteral("a http://a.rs b"));
    ASSERT_EQ(runs.size(), 4);
    EXPECT_EQ(runs[1].kind, kv::ChatRun::Kind::Link);
    EXPECT_TRUE(runs[1].underline);
    // 0x800000 as BGR is RGB 0x000080.
    EXPECT_EQ(runs[1].rgb, kv::BgrToRgb(0x800000));
    EXPECT_EQ(runs[2].text, "  ");
    // The trailing blanks are black and not underlined, so the underline covers only the address,
    // and the text after the link goes back to code 1's green.
    EXPECT_EQ(runs[2].rgb, 0);
    EXPECT_FALSE(runs[2].underline);
    EXPECT_EQ(runs[3].rgb, 0x008000);
}

TEST(ChatTokenizer, LobbySizesAreScaledToWholePoints)
{
    // Each pair is a size and its whole-point result at scale 1.0.
    const std::pair<int, int> cases[] = {{10, 12}, {11, 13}, {12, 15}, {14, 17}, {8, 10}, {9, 11}, {6, 7}, {4, 5}};
    for (const auto& [size, scaled] : cases)
        EXPECT_EQ(kv::ScaledLobbySize(size, 1.0), scaled) << size;
    // At scale 1.25 the size 10 becomes 15, where scale 1.0 gives 12.
    EXPECT_EQ(kv::ScaledLobbySize(10, 1.25), 15);
}

TEST(ChatTokenizer, LinksAreKeptWithoutACap)
{
    QString line;
    for (int i = 0; i < 150; ++i)
        line += QStringLiteral("http://a%1.rs ").arg(i);
    int links = 0;
    for (const kv::ChatRun& r : lobby(line))
        links += r.kind == kv::ChatRun::Kind::Link;
    // All 150 addresses in the line come back as link runs.
    EXPECT_EQ(links, 150);
}
