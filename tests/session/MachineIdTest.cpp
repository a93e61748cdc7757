#include "platform/DiskIdentity.h"
#include "session/MachineId.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// A source that counts how often the volume was asked for.
class CountingSource : public MachineIdentitySource {
public:
    CountingSource(DiskIdentity d, std::int32_t v) : disk(std::move(d)), volume(v) {}
    DiskIdentity ReadDiskIdentity(int) const override { return disk; }
    std::int32_t ReadVolumeSerial() const override
    {
        ++volumeReads;
        return volume;
    }
    DiskIdentity disk;
    std::int32_t volume;
    mutable int volumeReads = 0;
};

QString volumeDigits(long long v, const ProtocolKeys& k)
{
    return QString::number(v + k.MachineIdOffset).rightJustified(10, '0');
}

}  // namespace

TEST(MachineId, SerialDigitRules)
{
    const ProtocolKeys k;
    const struct {
        const char* serial;
        const char* digits;  // before the rearrangement
    } cases[] = {
        {"WD-WCC4N1234567", "7481234567"},        // letters: last digit of their code
        {"  S3Z9NB0K123456A  ", "6051234565"},     // blanks trimmed; the last ten digits
        {"AB", nullptr},                           // "56": 100 or less, the volume is used
        {"000000000012", nullptr},                 // 12
        {"100", nullptr},
        {"101", "0000000101"},
        {"", nullptr},
        {"          ", nullptr},
        {"12345678901234567890123", "4567890123"},  // exact, however long
    };
    for (const auto& c : cases) {
        const QString expected = c.digits ? QString::fromLatin1(c.digits).right(10).rightJustified(10, '0')
                                          : volumeDigits(4242, k);
        EXPECT_EQ(MachineIdDigits(QString::fromLatin1(c.serial), 4242, k), expected) << c.serial;
    }
    EXPECT_EQ(SerialToDigits("WD-WCC4N1234567"), "785777481234567");
}

TEST(MachineId, VolumeSerialFallbackTakesTheMagnitude)
{
    ProtocolKeys k;
    k.MachineIdOffset = 7852516351LL;  // the largest that keeps ten digits
    EXPECT_EQ(VolumeIdDigits(INT32_MIN, k), "9999999999");
    EXPECT_EQ(VolumeIdDigits(-5, k), VolumeIdDigits(5, k));
    EXPECT_EQ(VolumeIdDigits(0, ProtocolKeys{}), QString::number(ProtocolKeys{}.MachineIdOffset).rightJustified(10, '0'));
}

TEST(MachineId, FinalRearrangement)
{
    ProtocolKeys k;
    k.MachineIdOrder = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    EXPECT_EQ(RearrangeMachineId("0123456789", k), "9876543210");
    const ProtocolKeys d;
    const QString r = RearrangeMachineId("0123456789", d);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(r.at(i).digitValue(), d.MachineIdOrder[i]);
    EXPECT_EQ(RearrangeMachineId("123", d), "123");  // not ten digits: left alone
}

TEST(MachineId, BuildAsksTheVolumeOnlyWithoutAUsableSerial)
{
    const ProtocolKeys k;
    CountingSource withSerial({1, "WD-WCC4N1234567"}, 99);
    const QString id = BuildMachineId(withSerial, k);
    EXPECT_EQ(id, RearrangeMachineId("7481234567", k));
    EXPECT_EQ(withSerial.volumeReads, 0);
    EXPECT_EQ(BuildMachineId(withSerial, k), id);  // the same on every run

    CountingSource shortSerial({1, "12"}, -99);
    EXPECT_EQ(BuildMachineId(shortSerial, k), RearrangeMachineId(volumeDigits(99, k), k));
    EXPECT_EQ(shortSerial.volumeReads, 1);

    // A record that was not read is not used even if it holds text.
    CountingSource invalid({0, "WD-WCC4N1234567"}, 7);
    EXPECT_EQ(BuildMachineId(invalid, k), RearrangeMachineId(volumeDigits(7, k), k));

    // A failed volume query reads 0: the offset alone.
    EXPECT_EQ(BuildMachineId(FixedDiskIdentity({}, 0), k), RearrangeMachineId(volumeDigits(0, k), k));
    const QString any = BuildMachineId(FixedDiskIdentity({1, "ZZ"}, 123456));
    EXPECT_EQ(any.size(), 10);
    for (QChar c : any)
        EXPECT_TRUE(c.isDigit());
}
