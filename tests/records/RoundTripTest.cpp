// Seeded games played by three table models, each client writing its hand
// records: every record read back holds what the engine held for that hand,
// and the committed fixtures are what the tool's games write today.
#include "RecordedGame.h"

#include "protocol/CallCodes.h"
#include "protocol/Codecs.h"
#include "records/HandRecordFile.h"
#include "Fixtures.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace kvtest;

TEST(HandRecordRoundTrip, EveryHandReadsBackAsTheEngineHadIt)
{
    int hands = 0, falls = 0, passed = 0, claimed = 0;
    for (std::uint32_t seed : {4u, 21u, 25u, 63u}) {
        SCOPED_TRACE(seed);
        ScratchDir dir;
        RecordedGame game(seed, {QString(), dir.path(), dir.path(), dir.path()});
        const SeededGameResult result = game.play();
        ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        ASSERT_TRUE(result.finished);
        falls += result.falls;
        for (int s = 1; s <= 3; ++s) {
            const QString path = game.filePath(s);
            const int count = kv::HandRecordCount(path);
            ASSERT_EQ(count, game.h.clients[s].g.table.HandNumber);
            ASSERT_EQ(count, result.hands);
            for (int n = 1; n <= count; ++n) {
                SCOPED_TRACE(n);
                const EngineHand& x = game.hands[s].at(n);
                const auto rec = kv::ReadHandRecord(path, n);
                ASSERT_TRUE(rec);
                EXPECT_EQ(rec->Dealer, QString::number(x.dealer));
                EXPECT_EQ(rec->Deal, x.deal);
                EXPECT_EQ(rec->Discard, x.discard.size() == 2 ? x.discard : QStringLiteral("cc"));
                const QString calls = kv::UnpackDigitPairs(rec->CallCodes);
                for (int k = 1; k <= 3; ++k) {
                    EXPECT_EQ(calls.mid(2 * k - 2, 2), kv::EncodeBidDigits(x.finalCalls[k])) << k;
                    EXPECT_EQ(kv::UnpackDigitPairs(rec->Results).mid(2 * k - 2, 2),
                              x.results[1].isEmpty() ? QStringLiteral("00") : x.results[k]);
                }
                EXPECT_EQ(rec->Tricks, x.tricks);
                EXPECT_EQ(rec->Value.toInt(), x.value);
                for (int j = 0; j < 9; ++j)
                    EXPECT_EQ(kv::DecodeInt16(rec->Scores.mid(3 * j, 3)), kv::DecodeInt16(x.scores.mid(3 * j, 3)));
                if (x.results[1].isEmpty())
                    ++passed;
                else if (rec->Tricks.endsWith(QStringLiteral("ccccc")))
                    ++claimed;
                ++hands;
            }
        }
        // The three clients recorded the same game; only the report lines
        // may speak to their own reader ("Na refi ste!").
        for (int n = 1; n <= result.hands; ++n)
            for (int s = 2; s <= 3; ++s)
                EXPECT_EQ(kv::ReadHandRecord(game.filePath(1), n)->text().left(121),
                          kv::ReadHandRecord(game.filePath(s), n)->text().left(121))
                    << "hand " << n << " seat " << s;
    }
    // The games reach the kinds of hands the layout has to hold.
    EXPECT_GT(falls, 0);
    EXPECT_GT(passed, 0);
    EXPECT_GT(claimed, 0);
    EXPECT_GT(hands, 60);
}

TEST(HandRecordRoundTrip, FixturesAreWhatTheToolWrites)
{
    ASSERT_EQ(QDir(recordFixturesDir()).entryList(QDir::Files).size(), 6);
    for (const auto& [seed, number] : {std::pair{21u, "000121"}, std::pair{25u, "000125"}}) {
        ScratchDir dir;
        RecordedGame game(seed, {QString(), dir.path(), dir.path(), dir.path()}, QString::fromLatin1(number));
        ASSERT_TRUE(game.play().finished);
        for (int s = 1; s <= 3; ++s) {
            const QString fixture = recordFixtureFile(QString::fromLatin1(number), s);
            EXPECT_EQ(kvtest::fileBytes(fixture), kvtest::fileBytes(game.filePath(s))) << fixture.toStdString();
        }
    }
}
