/*
 * Drives the options dialog model through a fake effects port that records each ini write as
 * key=value and each sent string. The model reads five stored settings and normalises them into a
 * six-character code. It compares the working code with the loaded one to decide whether OK is
 * enabled. ok() writes the changed settings and, when a change must be sent, sends it and shows a
 * waiting status until optionsStored() sets the final one. Status and category can lock some
 * choices.
 */
#include "shell/OptionsDialogModel.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace kv;

namespace {

struct OptionsRig final : OptionsEffectsPort {
    QStringList ini;
    QStringList sent;
    void WriteIniValue(const QString& k, const QString& val) override { ini << k + QLatin1Char('=') + val; }
    void SaljiS(const QString& r) override { sent << r; }
    // Status 3 and category "4" are the defaults the other tests use; LocksByStatusAndCategory
    // passes 2 and "-" instead.
    OptionsDialogModel make(const OptionsValues& v, int status = 3, const QString& category = QStringLiteral("4"))
    {
        return OptionsDialogModel(v, status, category, *this);
    }
};

const OptionsValues kPlain{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("10"),
                           QStringLiteral("0")};

}  // namespace

TEST(OptionsDialogModel, NormalisesEachSettingToItsRange)
{
    // Each value is read on its own and an unknown one reads as zero. So the fourth case, every
    // value out of range, gives all zeros. In the last case "12" reads as 0, while a notice of "1"
    // reads as "10".
    struct Case {
        OptionsValues v;
        const char* code;
    } cases[] = {
        {kPlain, "102100"},
        {{QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("11"), QStringLiteral("2")},
         "514112"},
        {{QString(), QString(), QString(), QString(), QString()}, "000000"},
        {{QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("2x"), QStringLiteral("3")},
         "000000"},
        {{QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1")},
         "013101"},
    };
    for (const auto& c : cases) {
        OptionsRig rig;
        auto m = rig.make(c.v);
        EXPECT_EQ(m.loadedCode(), QLatin1String(c.code));
        EXPECT_EQ(m.workingCode(), m.loadedCode());
        EXPECT_FALSE(m.okEnabled()) << c.code;
    }
}

TEST(OptionsDialogModel, NoChangeWritesAndSendsNothing)
{
    OptionsRig rig;
    auto m = rig.make(kPlain);
    EXPECT_FALSE(m.ok(nullptr));
    // A change and its undo leave OK disabled too.
    m.setGender(1);
    EXPECT_TRUE(m.okEnabled());
    m.setGender(0);
    EXPECT_FALSE(m.okEnabled());
    EXPECT_FALSE(m.ok(nullptr));
    EXPECT_TRUE(rig.ini.isEmpty());
    EXPECT_TRUE(rig.sent.isEmpty());
}

TEST(OptionsDialogModel, StoredFiveShowsCreditOnlyWithFriendsTicked)
{
    OptionsRig rig;
    auto m = rig.make({QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("00"),
                       QStringLiteral("0")});
    // A stored 5 splits into credit index 2 plus the friends-only tick.
    EXPECT_EQ(m.creditIndex(), 2);
    EXPECT_TRUE(m.friendsOnly());
}

TEST(OptionsDialogModel, FriendsWithoutCreditWritesFourAndSendsIt)
{
    OptionsRig rig;
    auto m = rig.make(kPlain);
    m.setFriendsOnly(true);
    OptionsValues applied;
    // Ticking friends-only over the loaded choice 1 stores 4. Four ini keys are written and one
    // string is sent.
    ASSERT_TRUE(m.ok(&applied));
    EXPECT_EQ(applied.CreditChoice, QLatin1String("4"));
    EXPECT_EQ(rig.ini, QStringList({"IgramSa=0", "IzborKredit1=4", "Pol=0", "Notifikacija=10"}));
    EXPECT_EQ(rig.sent, QStringList({"p4020"}));
    EXPECT_EQ(m.status(), QStringLiteral("Sačekajte..."));
    // Applied: nothing can change any more.
    m.setGender(1);
    // After ok() the model is frozen: the working code keeps the applied 4 and ignores setGender.
    EXPECT_EQ(m.workingCode(), QLatin1String("402100"));
    EXPECT_FALSE(m.okEnabled());
    m.optionsStored();
    EXPECT_EQ(m.status(), QStringLiteral("Vaš izbor je zapamćen! Pritisnite 'Izlaz'"));
}

TEST(OptionsDialogModel, NoticesOnlyChangeWritesButSendsNothing)
{
    OptionsRig rig;
    auto m = rig.make(kPlain);
    m.setNotice(1, true);
    // A change to the notices alone is written but not sent, so the stored message shows at once,
    // with no optionsStored() call needed.
    ASSERT_TRUE(m.ok(nullptr));
    EXPECT_TRUE(rig.ini.contains(QStringLiteral("Notifikacija=11")));
    EXPECT_TRUE(rig.sent.isEmpty());
    EXPECT_EQ(m.status(), QStringLiteral("Vaš izbor je zapamćen! Pritisnite 'Izlaz'"));
}

TEST(OptionsDialogModel, LocksByStatusAndCategory)
{
    OptionsRig rig;
    auto m = rig.make(kPlain, 2, QStringLiteral("-"));
    EXPECT_FALSE(m.creditEnabled());
    m.setCreditIndex(2);
    m.setFriendsOnly(true);
    // Under status 2 and category "-" the credit setters are ignored: the index stays at the
    // loaded 1, friends-only stays off, and only category 0 can be chosen.
    EXPECT_EQ(m.creditIndex(), 1);
    EXPECT_FALSE(m.friendsOnly());
    EXPECT_TRUE(m.categoryEnabled(0));
    EXPECT_FALSE(m.categoryEnabled(1));
    EXPECT_FALSE(m.categoryEnabled(2));
    m.setCategory(2);
    EXPECT_EQ(m.category(), 0);
    EXPECT_FALSE(m.okEnabled());
    // The other choices stay open.
    m.setRating(4);
    // Any unlocked change that differs from the loaded code enables OK again.
    EXPECT_TRUE(m.okEnabled());
}
