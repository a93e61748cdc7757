#include "protocol/ProtocolConstants.h"
#include "session/ProtocolSettings.h"
#include "session/Settings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace kv;

TEST(ProtocolKeys, DefaultsSatisfyTheirConditions)
{
    const ProtocolKeys k;
    EXPECT_TRUE(ValidPasswordKeys(k.PasswordOffset, k.PasswordStep));
    // Deck: card codes 48..79, keys 1..20, positions 1..32 stay within 1..254.
    EXPECT_GE(48 + 1 + k.DeckShift - 32, 1);
    EXPECT_LE(79 + 20 + k.DeckShift + 10 - 1, 254);
    EXPECT_GE(k.MachineIdOffset, 0);
    EXPECT_LE(k.MachineIdOffset + 2147483648LL, 9999999999LL);
    std::array<bool, 10> seen{};
    for (int d : k.MachineIdOrder)
        seen.at(d) = true;
    for (bool s : seen)
        EXPECT_TRUE(s);
    EXPECT_EQ(QString::fromLatin1(kLoginReservedDigits).size(), 8);
}

TEST(ProtocolKeys, SettingsOverrideAndMalformedValuesTakeTheDefault)
{
    const ProtocolKeys d;
    const ProtocolKeys set = ProtocolKeysFromValues("200", "10", "60", "42", "0123456789");
    EXPECT_EQ(set.PasswordOffset, 200);
    EXPECT_EQ(set.PasswordStep, 10);
    EXPECT_EQ(set.DeckShift, 60);
    EXPECT_EQ(set.MachineIdOffset, 42);
    EXPECT_EQ(set.MachineIdOrder, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    const struct {
        const char* offset;
        const char* step;
        const char* shift;
        const char* idOffset;
        const char* order;
    } bad[] = {
        {"", "", "", "", ""},
        {"abc", "x", "1.5", "12a", "012345678"},
        {"900", "7", "141", "-1", "0123456788"},     // groups above 999; shift too big; repeated digit
        {"10", "7", "-1", "7852516352", "012345678a"},  // groups below 0; ten-digit overflow
        {"99999999999999", "7", "999999999999999999999", "", "01234567890"},
    };
    for (const auto& b : bad) {
        const ProtocolKeys k = ProtocolKeysFromValues(b.offset, b.step, b.shift, b.idOffset, b.order);
        EXPECT_EQ(k.PasswordOffset, d.PasswordOffset) << b.offset;
        EXPECT_EQ(k.PasswordStep, d.PasswordStep) << b.step;
        EXPECT_EQ(k.DeckShift, d.DeckShift) << b.shift;
        EXPECT_EQ(k.MachineIdOffset, d.MachineIdOffset) << b.idOffset;
        EXPECT_EQ(k.MachineIdOrder, d.MachineIdOrder) << b.order;
    }
    // One of the password pair alone pairs with the other's default.
    EXPECT_EQ(ProtocolKeysFromValues("150", "", "", "", "").PasswordOffset, 150);
}

TEST(ProtocolKeys, LoadedFromThePrefSection)
{
    kvtest::ScratchDir dir;
    Settings settings(dir.path());
    EXPECT_EQ(LoadProtocolKeys(settings).DeckShift, ProtocolKeys{}.DeckShift);
    {
        QFile f(dir.file("Pref.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[PrefC]\r\nPasswordOffset=300\r\n"  // another section: not read
                "[Pref]\r\nKorIme=Ana\r\nDeckShift=33\r\nMachineIdOrder=9876543210\r\n");
    }
    const ProtocolKeys k = LoadProtocolKeys(settings);
    EXPECT_EQ(k.DeckShift, 33);
    EXPECT_EQ(k.MachineIdOrder[0], 9);
    EXPECT_EQ(k.PasswordOffset, ProtocolKeys{}.PasswordOffset);
}
