/*
 * Tests the protocol's small text codecs. Digit pairs are packed into single characters, signed
 * numbers into three characters, and month-year codes into quoted names. The file also covers a
 * check character computed from the sum of codes, runs of zeros compressed to length characters,
 * and stored passwords turned into digit groups. Each test pairs encoding with decoding on fixed
 * cases, then uses random or malformed input to pin down the edges. Expected packed values are
 * written as lists of character codes.
 */
#include "platform/Text.h"
#include "protocol/Codecs.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace kv;

namespace {

using kvtest::chars;

}  // namespace

// Each two digits become one character whose code is their value, so "0123" gives codes 1 and 23.
// An odd trailing digit packs alone and unpacks padded, so "123" returns as "1203".
TEST(DigitPairs, PackAndUnpack)
{
    const struct {
        const char* digits;
        QString packed;
        const char* unpacked;
    } cases[] = {
        {"0123", chars({1, 23}), "0123"},
        {"123", chars({12, 3}), "1203"},  // odd: the last digit alone
        {"", QString(), ""},
        {"99", chars({99}), "99"},
        {"00", chars({0}), "00"},
        {"5", chars({5}), "05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PackDigitPairs(QString::fromLatin1(c.digits)), c.packed) << c.digits;
        EXPECT_EQ(UnpackDigitPairs(c.packed), QString::fromLatin1(c.unpacked)) << c.digits;
    }
}

// A code of three digits keeps its first and last digit: 123 gives "13", 255 gives "25". A
// character without a single-byte form unpacks as '?' (63).
TEST(DigitPairs, UnpackIsTotalAndAlwaysTwoDigitsPerCharacter)
{
    EXPECT_EQ(UnpackDigitPairs(chars({123})), "13");  // the middle digit is lost
    EXPECT_EQ(UnpackDigitPairs(chars({7})), "07");
    EXPECT_EQ(UnpackDigitPairs(chars({255, 100, 200})), "251020");
    EXPECT_EQ(UnpackDigitPairs(QString(QChar(0x4E2D))), "63");  // no byte for it: '?'
    for (int c = 0; c < 256; ++c) {
        const QString u = UnpackDigitPairs(QString(Chr(c)));
        ASSERT_EQ(u.size(), 2);
        EXPECT_TRUE(u.at(0).isDigit() && u.at(1).isDigit()) << c;
    }
}

// Each pair is read as a leading number. "x1" gives 0, "1x" gives 1 and " 5" gives 5, and a pair
// with a minus sign gives 0.
TEST(DigitPairs, NonDigitPairsPackAsTheNumberConversionReadsThem)
{
    EXPECT_EQ(PackDigitPairs("x1"), chars({0}));
    EXPECT_EQ(PackDigitPairs("1x"), chars({1}));
    EXPECT_EQ(PackDigitPairs(" 5"), chars({5}));
    EXPECT_EQ(PackDigitPairs("-5"), chars({0}));  // no code of a pair
    EXPECT_EQ(PackDigitPairs("-"), chars({0}));
}

// The value is written as five digits in a first character plus two digit pairs, with 10 added to
// the first character when negative. So 32767 gives 3, 27, 67 and -100 gives 10, 1, 0.
TEST(PackedInt16, EncodeAndDecode)
{
    const struct {
        int value;
        QString packed;
        const char* text;
    } cases[] = {
        {5, chars({0, 0, 5}), "5"},
        {-5, chars({10, 0, 5}), "-5"},
        {32767, chars({3, 27, 67}), "32767"},
        {-32767, chars({13, 27, 67}), "-32767"},
        {0, chars({0, 0, 0}), "0"},
        {-100, chars({10, 1, 0}), "-100"},
        {1, chars({0, 0, 1}), "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeInt16(c.value), c.packed) << c.value;
        EXPECT_EQ(DecodeInt16(c.packed), QString::fromLatin1(c.text)) << c.value;
    }
    // 123456 is capped at 99999, giving 9, 99, 99.
    EXPECT_EQ(EncodeInt16(123456), chars({9, 99, 99}));  // beyond five digits: the largest
}

TEST(PackedInt16, DecodeOfMalformedTextsIsDefined)
{
    EXPECT_EQ(DecodeInt16(QString()), "0");
    EXPECT_EQ(DecodeInt16(chars({10, 0, 0})), "0");  // a negative zero is zero
    EXPECT_EQ(DecodeInt16(chars({15})), "-15");       // short: sign and what digits there are
    // Characters after the third are ignored.
    EXPECT_EQ(DecodeInt16(chars({0, 0, 0, 42})), "42");
    EXPECT_EQ(DecodeInt16(chars({255, 255, 255})), "52525");
}

// The input is "MMYY" and becomes a quoted month name followed by 20YY. A month outside 1 to 12,
// non-digits, empty text or a list short of the month return the input as it was.
TEST(MonthYear, FormatsKnownMonthsAndReturnsAnythingElseUnchanged)
{
    const QStringList months = {"Januar", "Februar", "Mart", "April", "Maj", "Jun",
                                "Jul", "Avgust", "Septembar", "Oktobar", "Novembar", "Decembar"};
    EXPECT_EQ(FormatMonthYear("0314", months), "'Mart 2014'");
    EXPECT_EQ(FormatMonthYear("1299", months), "'Decembar 2099'");
    for (const char* bad : {"1399", "0014", "xx14", "", "-114", "1314"})
        EXPECT_EQ(FormatMonthYear(bad, months), QString::fromLatin1(bad)) << bad;
    EXPECT_EQ(FormatMonthYear("0314", QStringList()), "0314");  // names not loaded
    EXPECT_EQ(FormatMonthYear("0314", {"Januar", "Februar"}), "0314");
}

// The check code is the sum of codes modulo the modulus, with remainder 0 taken as 1, plus the
// addend. Codes therefore lie between addend + 1 and addend + modulus - 1.
TEST(CheckChar, RemainderZeroCountsAsOneAndTheCodeStaysInRange)
{
    // The default pair and pairs the settings may give, the extremes among them.
    auto keysOf = [](int modulus, int addend) {
        ProtocolKeys k;
        k.CheckCharModulus = modulus;
        k.CheckCharAddend = addend;
        return k;
    };
    // The extreme pairs top out at 253 (200 + 54 - 1 and 254 + 0 - 1), so no pair reaches 255.
    for (const ProtocolKeys& k : {ProtocolKeys{}, keysOf(200, 54), keysOf(2, 0), keysOf(254, 0)}) {
        const int m = k.CheckCharModulus;
        const int a = k.CheckCharAddend;
        // A code sum that is a multiple of the modulus gives the same
        // character as a sum that leaves 1.
        const QString multiple(1, Chr(m));
        const QString one(1, Chr(m + 1));
        EXPECT_EQ(AppendCheckChar(multiple, k), multiple + Chr(a + 1)) << m;
        EXPECT_EQ(AppendCheckChar(one, k), one + Chr(a + 1)) << m;
        // Empty text sums to 0 and so takes remainder 1.
        EXPECT_EQ(AppendCheckChar(QString(), k), QString(Chr(a + 1)));
        const int ab = (65 + 66) % m == 0 ? 1 : (65 + 66) % m;
        EXPECT_EQ(AppendCheckChar("AB", k), QString("AB") + Chr(ab + a)) << m;

        std::mt19937 rng(7);
        for (int n = 0; n < 2000; ++n) {
            QString s;
            const int len = int(rng() % 60);
            for (int i = 0; i < len; ++i)
                s += Chr(int(rng() % 256));
            const int code = Asc(AppendCheckChar(s, k).back());
            ASSERT_GE(code, a + 1);
            ASSERT_LE(code, a + m - 1);
            ASSERT_TRUE(code != 0 && code != 255);
        }
        // Longer than any request: no overflow, still in range.
        const int big = Asc(CheckCharOf(QString(100000, Chr(254)), k));
        EXPECT_GE(big, a + 1);
    }
    // The default is the club server's pair.
    EXPECT_EQ(AppendCheckChar("AB"), QString("AB") + Chr((65 + 66) % 90 + 33));
}

// Each run of zeros becomes one character whose code is the run length, capped at 47 so the code
// stays below '0' (48). A run of 48 zeros therefore splits into 47 and 1, and a run of 95 into 47,
// 47 and 1.
TEST(ZeroRuns, PackAndUnpack)
{
    const struct {
        QString text;
        QString packed;
    } cases[] = {
        {"1000020", QString("1") + Chr(4) + "2" + Chr(1)},
        {QString(47, '0'), chars({47})},
        {QString(48, '0'), chars({47, 1})},
        {QString(94, '0'), chars({47, 47})},
        {QString(95, '0'), chars({47, 47, 1})},
        {QString(), QString()},
        {"123", "123"},
        {"0", chars({1})},
        {"90909", QString("9") + Chr(1) + "9" + Chr(1) + "9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PackZeroRuns(c.text), c.packed) << c.text.toStdString();
        EXPECT_EQ(UnpackZeroRuns(c.packed), c.text) << c.text.toStdString();
    }
}

// Characters coded below '0' pass packing unchanged, but unpacking reads them as runs. A blank
// (32) becomes 32 zeros, so such text does not round trip.
TEST(ZeroRuns, CharactersBelowZeroPassPackingAndUnpackAsRuns)
{
    EXPECT_EQ(PackZeroRuns("1 -2"), "1 -2");
    EXPECT_EQ(UnpackZeroRuns(" "), QString(32, '0'));
    EXPECT_EQ(UnpackZeroRuns("-"), QString(45, '0'));
    EXPECT_EQ(UnpackZeroRuns(chars({0, 65, 0})), "A");  // Chr(0) is an empty run
}

TEST(ZeroRuns, RandomDigitTextsRoundTrip)
{
    std::mt19937 rng(11);
    for (int n = 0; n < 500; ++n) {
        QString s;
        const int len = int(rng() % 200);
        for (int i = 0; i < len; ++i)
            s += QLatin1Char(rng() % 3 ? '0' : char('0' + rng() % 10));  // long zero runs
        const QString packed = PackZeroRuns(s);
        // The packed text never holds '0', which is what keeps zero runs apart from other digits.
        for (QChar c : packed)
            ASSERT_NE(c, QLatin1Char('0'));
        ASSERT_EQ(UnpackZeroRuns(packed), s);
    }
}

// Every character becomes three digits, so the stored text is three times the password's length.
// The loop covers lengths 1 to 10 and codes 32 to 122.
TEST(StoredPassword, RoundTripsForEveryLengthAndTheWholeCharacterRange)
{
    std::mt19937 rng(3);
    for (int len = 1; len <= 10; ++len) {
        for (int n = 0; n < 200; ++n) {
            QString p;
            for (int i = 0; i < len; ++i)
                p += Chr(32 + int(rng() % 91));
            const QString stored = ScramblePassword(p);
            ASSERT_EQ(stored.size(), 3 * len);
            for (QChar c : stored)
                ASSERT_TRUE(c.isDigit());
            ASSERT_EQ(UnscramblePassword(stored), p);
        }
    }
    // Serbian letters (codes above 127) survive too.
    const QString serbian = QString::fromUtf8("šđčćžŠĐČĆŽ");
    EXPECT_EQ(UnscramblePassword(ScramblePassword(serbian)), serbian);
}

// Groups run from the last character to the first. Each holds the code plus the offset minus the
// step times the character's 1-based position, zero-padded to three digits.
TEST(StoredPassword, LastCharacterGroupFirst)
{
    const ProtocolKeys k;
    const QString stored = ScramblePassword("ab");
    auto group = [&](int code, int i) {
        return QString::number(code + k.PasswordOffset - k.PasswordStep * i).rightJustified(3, '0');
    };
    EXPECT_EQ(stored, group('b', 2) + group('a', 1));
}

TEST(StoredPassword, ShortAndMalformedStoredTextsGiveNoPassword)
{
    for (const char* s : {"", "1", "12"})
        EXPECT_EQ(UnscramblePassword(s), "") << s;
    const QString stored = ScramblePassword("abc");
    // One or two leading characters that fill no group are ignored.
    EXPECT_EQ(UnscramblePassword("9" + stored), "abc");
    EXPECT_EQ(UnscramblePassword("99" + stored), "abc");
    // Edited by hand: not digits, or codes outside 0..255.
    EXPECT_EQ(UnscramblePassword("12a" + stored.mid(3)), "");
    EXPECT_EQ(UnscramblePassword("999"), "");
    EXPECT_EQ(UnscramblePassword("000"), "");  // 0 - offset + step is below 0
    EXPECT_EQ(UnscramblePassword(QString::fromUtf8("١٢٣")), "");  // digits of another script
}

// Unscrambling needs the same keys that scrambled, because the group values depend on both the
// offset and the step.
TEST(StoredPassword, OtherKeysScrambleDifferentlyAndStillRoundTrip)
{
    ProtocolKeys other;
    other.PasswordOffset = 400;
    other.PasswordStep = 3;
    EXPECT_NE(ScramblePassword("secret", other), ScramblePassword("secret"));
    EXPECT_EQ(UnscramblePassword(ScramblePassword("secret", other), other), "secret");
    // A password too long for three-digit groups is not remembered at all.
    EXPECT_EQ(ScramblePassword(QString(40, 'a')), "");
}
