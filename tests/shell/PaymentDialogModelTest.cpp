/*
 * Tests the payment dialog model: which field lengths enable OK, how the amount field filters keys
 * and pasted text, which characters become '?', what the report sent on OK looks like, and how the
 * busy mark is set and cleared. Each test builds a PaymentRig. Its model hands every outgoing
 * message to a callback that appends it to `sent`, so a test reads the messages back in the order
 * they were sent. Building the model already sends one message and checks the busy item, so `sent`
 * is never empty at the start.
 */
#include "shell/PaymentDialogModel.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace kv;

namespace {

struct PaymentRig {
    MenuItemState busy{QStringLiteral("Zauzetost")};
    QStringList sent;
    // m must be declared after busy and sent, because its constructor already checks busy and
    // sends busy('7') through this callback.
    PaymentDialogModel m{busy, [this](const QString& r) { sent << r; }};

    // Fills all six fields with values that enable OK. Field 0 has blanks at both ends, which the
    // report trims. Field 4 stays empty, which its zero minimum allows.
    void fill()
    {
        m.setText(0, QStringLiteral("  Ana Anić "));
        m.setText(1, QStringLiteral("01.02.2026."));
        m.setText(2, QStringLiteral("Niš"));
        m.setText(3, QStringLiteral("18000"));
        m.setText(4, QString());
        m.setText(5, QStringLiteral("1500"));
    }
};

// The two-character message the model sends for the busy mark: Chr(1) followed by c, '7' on
// construction and '8' on close.
QString busy(char c) { return QString(Chr(1)) + QLatin1Char(c); }

}  // namespace

// Each string in atMinimum is exactly its field's minimum length, so chopping one character drops
// the field below it, e.g. "Ni" becomes "N". Field 4's minimum is 0, so it has no shorter case.
TEST(PaymentDialogModel, MinimumLengthsCountBlanks)
{
    // Each field just below its minimum keeps OK disabled; at it, enabled.
    const char* atMinimum[] = {"a b c", "1.2.26", "Ni", "BB", "", "7"};
    for (int field = 0; field < PaymentDialogModel::kFields; ++field) {
        PaymentRig rig;
        for (int i = 0; i < PaymentDialogModel::kFields; ++i)
            rig.m.setText(i, QString::fromUtf8(atMinimum[i]));
        EXPECT_TRUE(rig.m.okEnabled()) << field;
        if (PaymentDialogModel::kMinLength[field] == 0)
            continue;
        rig.m.setText(field, QString::fromUtf8(atMinimum[field]).chopped(1));
        EXPECT_FALSE(rig.m.okEnabled()) << field;
    }
    // Blanks count towards the length: four spaces in field 0 fall short of its minimum of 5, and
    // five spaces meet it.
    PaymentRig blanks;
    blanks.fill();
    blanks.m.setText(0, QStringLiteral("    "));
    EXPECT_FALSE(blanks.m.okEnabled());
    blanks.m.setText(0, QStringLiteral("     "));
    EXPECT_TRUE(blanks.m.okEnabled());
}

TEST(PaymentDialogModel, AmountTakesDigitsOnlyEvenWhenPasted)
{
    PaymentRig rig;
    for (const char* key : {"a", ".", ",", "-", " "})
        EXPECT_FALSE(rig.m.acceptsKey(5, QLatin1Char(key[0]))) << key;
    EXPECT_TRUE(rig.m.acceptsKey(5, QLatin1Char('7')));
    // QChar(8), backspace, is let through, so a digit-only field can still be erased.
    EXPECT_TRUE(rig.m.acceptsKey(5, QChar(8)));
    EXPECT_TRUE(rig.m.acceptsKey(0, QLatin1Char('a')));
    // Pasted text keeps only its digits: "1.500,00 RSD" gives 1,5,0,0,0,0, that is "150000".
    // Fourteen digits are cut to the first ten.
    EXPECT_EQ(rig.m.setText(5, QStringLiteral("1.500,00 RSD")), QLatin1String("150000"));
    EXPECT_EQ(rig.m.setText(5, QStringLiteral("12345678901234")), QLatin1String("1234567890"));
}

TEST(PaymentDialogModel, BreakingCharactersBecomeQuestionMarks)
{
    PaymentRig rig;
    // A, then four characters (Chr(255), NUL, LF, CR), then B: each of the middle four becomes
    // '?'.
    const QString in = QStringLiteral("A") + Chr(255) + QChar(0) + QChar(10) + QChar(13) + QStringLiteral("B");
    EXPECT_EQ(rig.m.setText(2, in), QLatin1String("A????B"));
}

TEST(PaymentDialogModel, ReportHoldsSevenTrimmedFieldsAndIsSentOnce)
{
    PaymentRig rig;
    ASSERT_EQ(rig.sent, QStringList({busy('7')}));
    EXPECT_TRUE(rig.busy.Checked);
    rig.fill();
    const QChar lf(10);
    ASSERT_TRUE(rig.m.ok());
    // The report is 'c' followed by seven LF-separated lines: the six trimmed fields, then the
    // currency, RSD unless set.
    EXPECT_EQ(rig.sent.last(), QStringLiteral("cAna Anić") + lf + "01.02.2026." + lf + QStringLiteral("Niš") + lf
                                   + "18000" + lf + lf + "1500" + lf + "RSD");
    EXPECT_EQ(rig.m.status(), QStringLiteral("Sačekajte..."));
    EXPECT_FALSE(rig.m.ok());
    EXPECT_FALSE(rig.m.inputEnabled());
    EXPECT_EQ(rig.sent.size(), 2);
    // The busy mark is cleared by "Izlaz" only, once.
    rig.m.answer(QStringLiteral("Uplata je primljena. Pritisnite 'Izlaz' za povratak u Klub..."));
    EXPECT_TRUE(rig.busy.Checked);
    // Closing twice sends busy('8') only once, so the count stays at 3.
    rig.m.close();
    rig.m.close();
    EXPECT_FALSE(rig.busy.Checked);
    EXPECT_EQ(rig.sent.last(), busy('8'));
    EXPECT_EQ(rig.sent.size(), 3);
    EXPECT_EQ(rig.m.status(), QLatin1String("Uplata je primljena. Pritisnite 'Izlaz' za povratak u Klub..."));
}

TEST(PaymentDialogModel, CurrencyComesFromTheListOnly)
{
    PaymentRig rig;
    rig.fill();
    // GBP is not in the list, so the currency stays RSD.
    rig.m.setCurrency(QStringLiteral("GBP"));
    EXPECT_EQ(rig.m.currency(), QLatin1String("RSD"));
    rig.m.setCurrency(QStringLiteral("EUR"));
    ASSERT_TRUE(rig.m.ok());
    EXPECT_TRUE(rig.sent.last().endsWith(QChar(10) + QStringLiteral("EUR")));
}

TEST(PaymentDialogModel, ClosingBeforeOkSendsOnlyTheBusyClear)
{
    PaymentRig rig;
    rig.fill();
    rig.m.close();
    // Closing before OK sends no report, only the busy clear after the opening '7'.
    EXPECT_EQ(rig.sent, QStringList({busy('7'), busy('8')}));
}
