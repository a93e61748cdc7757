/*
 * Tests the scrambling of card texts. Each character is shifted by the key's code, by a shift
 * derived from the key and by its position, and then the two halves are exchanged. Unscrambling
 * reverses both steps. Decks here are 32 distinct codes in random order, and each test's seed
 * fixes the sequence. The tests cover round trips for every key in range, scrambled codes kept
 * within 1 to 254, the exact result for a two-card discard, untouched inputs, and arbitrary text
 * and keys.
 */
#include "platform/Text.h"
#include "protocol/DeckScrambler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

using namespace kv;

namespace {

// The deck holds codes 48 to 79, each once, in an order set by the caller's generator.
QString randomDeck(std::mt19937& rng)
{
    std::vector<int> codes(32);
    std::iota(codes.begin(), codes.end(), 48);
    std::shuffle(codes.begin(), codes.end(), rng);
    QString deck;
    for (int c : codes)
        deck += Chr(c);
    return deck;
}

}  // namespace

// Every key in the range is tried on 50 decks. A scrambled deck must differ from its input and
// avoid codes 0 and 255.
TEST(DeckScrambler, DecksRoundTripForEveryKeyAndNeverCarryZeroOr255)
{
    std::mt19937 rng(5);
    for (int k = kScrambleKeyMin; k <= kScrambleKeyMax; ++k) {
        const QString key(Chr(k));
        for (int n = 0; n < 50; ++n) {
            const QString deck = randomDeck(rng);
            const QString scrambled = ScrambleText(deck, key);
            ASSERT_EQ(scrambled.size(), 32);
            ASSERT_NE(scrambled, deck);
            for (QChar c : scrambled) {
                ASSERT_GE(Asc(c), 1) << k;
                ASSERT_LE(Asc(c), 254) << k;
            }
            ASSERT_EQ(UnscrambleText(scrambled, key), deck) << k;
        }
    }
}

// With key 7 the shift is kDeckShift plus (7 * 7) % 11, which is kDeckShift + 5. Position 1 adds k
// + s - 1 and position 2 adds k + s - 2, and the exchange then puts the second card first.
TEST(DeckScrambler, ShiftsByKeyShiftAndPositionThenExchangesTheHalves)
{
    const int k = 7;
    const int s = ScrambleShift(k);
    EXPECT_GE(s, kDeckShift);
    EXPECT_LE(s, kDeckShift + 10);
    // A discard of two cards: both shifted, then exchanged, so the first
    // character carries the second card.
    const QString discard = QString(Chr(50)) + Chr(70);
    const QString scrambled = ScrambleText(discard, QString(Chr(k)));
    EXPECT_EQ(scrambled, QString(Chr(70 + k + s - 2)) + Chr(50 + k + s - 1));
    EXPECT_EQ(UnscrambleText(scrambled, QString(Chr(k))), discard);
}

TEST(DeckScrambler, TheCallersTextIsLeftAlone)
{
    const QString discard = QString(Chr(50)) + Chr(70);
    const QString copy = discard;
    ScrambleText(discard, QString(Chr(3)));
    UnscrambleText(discard, QString(Chr(3)));
    EXPECT_EQ(discard, copy);
}

// Empty text gives empty text. Random byte codes, odd lengths and an empty key in about one case
// of five must still restore.
TEST(DeckScrambler, AnyTextAndKeyGiveADefinedResultThatRestores)
{
    EXPECT_EQ(ScrambleText(QString(), QString(Chr(5))), QString());
    EXPECT_EQ(UnscrambleText(QString(), QString(Chr(5))), QString());
    std::mt19937 rng(9);
    for (int n = 0; n < 500; ++n) {
        QString text;
        const int len = int(rng() % 40);  // odd lengths as well
        for (int i = 0; i < len; ++i)
            text += Chr(int(rng() % 256));
        const QString key = rng() % 5 ? QString(Chr(int(rng() % 256))) : QString();  // empty key too
        ASSERT_EQ(UnscrambleText(ScrambleText(text, key), key), text);
    }
}

TEST(DeckScrambler, TheShiftIsOneConstantOfEveryClient)
{
    // No setting moves it: a "DeckShift" in the settings file is not read, so
    // that the three clients of a table always unscramble each other's decks.
    for (int k = 1; k <= 20; ++k)
        EXPECT_EQ(ScrambleShift(k), kDeckShift + (k * 7) % 11) << k;
    std::mt19937 rng(1);
    const QString deck = randomDeck(rng);
    const QString key(Chr(12));
    EXPECT_EQ(UnscrambleText(ScrambleText(deck, key), key), deck);
}
