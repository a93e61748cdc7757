/*
 * Checks that the default protocol keys meet the conditions used to validate them, and that
 * ProtocolKeysFromValues keeps a parsed text only when it is well formed and in range, falling
 * back to the default otherwise. Keys that form a pair are validated together, so a value given
 * alone is paired with the other key's default. It also checks that LoadProtocolKeys and
 * RecordSumAddend read their values from the Pref section of Pref.ini and return the defaults when
 * the file is missing.
 */
#include "protocol/ProtocolConstants.h"
#include "session/ProtocolSettings.h"
#include "session/Settings.h"
#include "support/TestSupport.h"
#include "support/TestSettings.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace kv;

TEST(ProtocolKeys, DefaultsSatisfyTheirConditions)
{
    const ProtocolKeys k;
    // The default password offset and step pass ValidPasswordKeys.
    EXPECT_TRUE(ValidPasswordKeys(k.PasswordOffset, k.PasswordStep));
    // Deck: card codes 48..79, keys 1..20, positions 1..32 stay within 1..254.
    EXPECT_GE(48 + 1 + kDeckShift - 32, 1);
    // The upper bound adds the highest card code 79, the largest key 20, kDeckShift and 10 - 1,
    // and the sum must stay at or below 254.
    EXPECT_LE(79 + 20 + kDeckShift + 10 - 1, 254);
    // The default check pair is 90 and 33, and ValidCheckCharKeys accepts it.
    EXPECT_TRUE(ValidCheckCharKeys(k.CheckCharModulus, k.CheckCharAddend));
    EXPECT_EQ(k.CheckCharModulus, 90);
    EXPECT_EQ(k.CheckCharAddend, 33);
    EXPECT_GE(k.RecordSumAddend, 0);
    EXPECT_LE(k.RecordSumAddend, kMaxRecordSumAddend);
    EXPECT_GE(k.MachineIdOffset, 0);
    // Adding 2147483648, the largest magnitude an int32 volume serial can have, must still leave
    // the machine id within ten digits.
    EXPECT_LE(k.MachineIdOffset + 2147483648LL, 9999999999LL);
    // MachineIdOrder must be a permutation of 0 to 9: at() throws on a digit out of range, and
    // every slot must be seen.
    std::array<bool, 10> seen{};
    for (int d : k.MachineIdOrder)
        seen.at(d) = true;
    for (bool s : seen)
        EXPECT_TRUE(s);
    EXPECT_EQ(QString::fromLatin1(kLoginReservedDigits).size(), 8);
}

TEST(ProtocolKeys, SettingsOverrideAndMalformedValuesTakeTheDefault)
{
    // texts builds a ProtocolKeyTexts from seven raw strings in this fixed order: offset, step,
    // machine id offset, order, modulus, addend and record addend.
    auto texts = [](const char* offset, const char* step, const char* idOffset, const char* order,
                    const char* modulus, const char* addend, const char* recordAddend) {
        ProtocolKeyTexts t;
        t.PasswordOffset = QString::fromLatin1(offset);
        t.PasswordStep = QString::fromLatin1(step);
        t.MachineIdOffset = QString::fromLatin1(idOffset);
        t.MachineIdOrder = QString::fromLatin1(order);
        t.CheckCharModulus = QString::fromLatin1(modulus);
        t.CheckCharAddend = QString::fromLatin1(addend);
        t.RecordSumAddend = QString::fromLatin1(recordAddend);
        return t;
    };
    const ProtocolKeys d;
    // Well-formed values in range override every default.
    const ProtocolKeys set = ProtocolKeysFromValues(texts("200", "10", "42", "0123456789", "100", "60", "7"));
    EXPECT_EQ(set.PasswordOffset, 200);
    EXPECT_EQ(set.PasswordStep, 10);
    EXPECT_EQ(set.MachineIdOffset, 42);
    EXPECT_EQ(set.MachineIdOrder, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(set.CheckCharModulus, 100);
    EXPECT_EQ(set.CheckCharAddend, 60);
    EXPECT_EQ(set.RecordSumAddend, 7);

    // Every value in these rows is empty, malformed, out of range or part of an invalid pair, so
    // each field must come back as its default.
    const struct {
        const char* offset;
        const char* step;
        const char* idOffset;
        const char* order;
        const char* modulus;
        const char* addend;
        const char* recordAddend;
    } bad[] = {
        {"", "", "", "", "", "", ""},
        {"abc", "x", "12a", "012345678", "9x", "1.5", "1e3"},
        {"900", "7", "-1", "0123456788", "200", "60", "-1"},  // groups above 999; codes above 254; repeated digit
        {"10", "7", "7852516352", "012345678a", "1", "33", "100000000"},  // groups below 0; modulus below 2
        {"99999999999999", "7", "", "01234567890", "90", "-1", "99999999999"},  // Chr(0) possible
        {"", "", "", "", "256", "0", ""},
    };
    // Each field is compared separately, and the offending text is streamed into the failure
    // message.
    for (const auto& b : bad) {
        const ProtocolKeys k =
            ProtocolKeysFromValues(texts(b.offset, b.step, b.idOffset, b.order, b.modulus, b.addend, b.recordAddend));
        EXPECT_EQ(k.PasswordOffset, d.PasswordOffset) << b.offset;
        EXPECT_EQ(k.PasswordStep, d.PasswordStep) << b.step;
        EXPECT_EQ(k.MachineIdOffset, d.MachineIdOffset) << b.idOffset;
        EXPECT_EQ(k.MachineIdOrder, d.MachineIdOrder) << b.order;
        EXPECT_EQ(k.CheckCharModulus, d.CheckCharModulus) << b.modulus << " " << b.addend;
        EXPECT_EQ(k.CheckCharAddend, d.CheckCharAddend) << b.modulus << " " << b.addend;
        EXPECT_EQ(k.RecordSumAddend, d.RecordSumAddend) << b.recordAddend;
    }
    // One of a pair alone pairs with the other's default, and is rejected
    // when that pair does not hold.
    EXPECT_EQ(ProtocolKeysFromValues(texts("150", "", "", "", "", "", "")).PasswordOffset, 150);
    // 200 with the default addend 33 gives 33 + 199 = 232, which is within 254, so it is kept.
    EXPECT_EQ(ProtocolKeysFromValues(texts("", "", "", "", "200", "", "")).CheckCharModulus, 200);
    EXPECT_EQ(ProtocolKeysFromValues(texts("", "", "", "", "230", "", "")).CheckCharModulus, 90);  // 33 + 229 > 254
    // 165 with the default modulus 90 gives 165 + 89 = 254, the limit; 166 would reach 255, so it
    // falls back to 33.
    EXPECT_EQ(ProtocolKeysFromValues(texts("", "", "", "", "", "165", "")).CheckCharAddend, 165);  // up to 254
    EXPECT_EQ(ProtocolKeysFromValues(texts("", "", "", "", "", "166", "")).CheckCharAddend, 33);   // 255
    // The extremes of the check pair.
    EXPECT_TRUE(ValidCheckCharKeys(2, 0));
    // A modulus of 2 allows an addend of at most 253, since 253 + 1 = 254; an addend of 254
    // reaches 255, and a modulus of 1 is rejected outright.
    EXPECT_TRUE(ValidCheckCharKeys(2, 253));
    EXPECT_FALSE(ValidCheckCharKeys(2, 254));
    EXPECT_FALSE(ValidCheckCharKeys(1, 33));
}

TEST(ProtocolKeys, LoadedFromThePrefSection)
{
    kvtest::ScratchDir dir;
    kvtest::TestSettings settings(dir.path());
    // Without a Pref.ini, the defaults are returned.
    EXPECT_EQ(LoadProtocolKeys(settings).CheckCharModulus, 90);
    EXPECT_EQ(RecordSumAddend(settings), kDefaultRecordSumAddend);
    {
        QFile f(dir.file("Pref.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Values under PrefC are ignored because only the Pref section is read, and keys missing
        // there, such as PasswordOffset, keep their defaults.
        f.write("[PrefC]\r\nPasswordOffset=300\r\n"  // another section: not read
                "[Pref]\r\nKorIme=Ana\r\nDeckShift=33\r\nMachineIdOrder=9876543210\r\n"
                "CheckCharModulus=80\r\nCheckCharAddend=40\r\nRecordSumAddend=12345\r\n");
    }
    const ProtocolKeys k = LoadProtocolKeys(settings);
    EXPECT_EQ(k.CheckCharModulus, 80);
    EXPECT_EQ(k.CheckCharAddend, 40);
    // RecordSumAddend reads the same settings, separately from ProtocolKeys.
    EXPECT_EQ(RecordSumAddend(settings), 12345);
    EXPECT_EQ(k.MachineIdOrder[0], 9);
    EXPECT_EQ(k.PasswordOffset, ProtocolKeys{}.PasswordOffset);
}
