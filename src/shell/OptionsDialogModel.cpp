/*
 * Keeps the dialog's six-digit options code twice, once as loaded and once as edited, and turns it
 * back into text for writing and sending. The constructor normalises the stored values into
 * digits. Each setter changes one digit of the working copy, and only while its lock allows. The
 * getters read the same digits back. ok() compares the working code with the loaded one: it writes
 * the ini keys when a writer is given, but sends the "p" request only when digit 0, 1, 2 or 5
 * changed; after it, every setter and OK are locked.
 */
#include "shell/OptionsDialogModel.h"

namespace kv {

namespace {

// One digit of a setting, "0" when the value is not a single digit in 0..max.
QChar digitIn(const QString& value, int max)
{
    // Only a single character counts, and the top digit comes from character arithmetic: with max
    // 4, "0".."4" pass, while "7", "12" or an empty string give '0'.
    if (value.size() == 1 && value[0] >= QLatin1Char('0') && value[0] <= QLatin1Char('0' + max))
        return value[0];
    return QLatin1Char('0');
}

}  // namespace

OptionsDialogModel::Code OptionsDialogModel::digits(const QString& code)
{
    Code d{};
    for (std::size_t i = 0; i < d.size(); ++i)
        d[i] = code[qsizetype(i)].unicode() - '0';
    return d;
}

QString OptionsDialogModel::text(const Code& code)
{
    QString t;
    // Inverse of digits for values 0..9, so text(digits(c)) gives c back for any normalised code.
    for (int d : code)
        t += QLatin1Char(char('0' + d));
    return t;
}

OptionsDialogModel::OptionsDialogModel(const OptionsValues& stored, int myStatus, const QString& myCategory,
                                       Effects effects)
    : fx_(std::move(effects)),
      loaded_(digits(normalisedCode(stored))),
      working_(loaded_),
      creditUnlocked_(myStatus == 3),
      categoriesUnlocked_(myCategory != QLatin1String("-"))
{
}

QString OptionsDialogModel::normalisedCode(const OptionsValues& v)
{
    QString code;
    // Digit order is credit, gender, rating, the two notice switches split out of Notifications,
    // then categories. Notifications "1" gives digits 1 and 0, because mid(1, 1) is empty and
    // falls back to '0'.
    code += digitIn(v.CreditChoice, 5);
    code += digitIn(v.MessageGender, 1);
    code += digitIn(v.SelfRating, 4);
    code += digitIn(v.Notifications.left(1), 1);
    code += digitIn(v.Notifications.mid(1, 1), 1);
    code += digitIn(v.PlayWithCategories, 2);
    return code;
}

ControlList OptionsDialogModel::controls()
{
    ControlList l;
    l.drawn(QStringLiteral("OptionsCode"), working_, 0, 5)
        .drawn(QStringLiteral("LoadedCode"), loaded_, 0, 5)
        .drawn(QStringLiteral("Status"), status_)
        .drawn(QStringLiteral("Applied"), applied_)
        .drawn(QStringLiteral("CreditUnlocked"), creditUnlocked_)
        .drawn(QStringLiteral("CategoriesUnlocked"), categoriesUnlocked_);
    return l;
}

// Digit 0 packs two controls: 0..2 is the credit choice alone, 3..5 is the same choice with
// friends-only on; 4 reads as index 1 with friendsOnly true.
int OptionsDialogModel::creditIndex() const { return working_[0] % 3; }
bool OptionsDialogModel::friendsOnly() const { return working_[0] >= 3; }
int OptionsDialogModel::gender() const { return working_[1]; }
int OptionsDialogModel::rating() const { return working_[2]; }
// An index other than 0 or 1 reads false instead of reaching another digit.
bool OptionsDialogModel::notice(int i) const { return (i == 0 || i == 1) && working_[std::size_t(3 + i)] == 1; }
int OptionsDialogModel::category() const { return working_[5]; }

void OptionsDialogModel::setDigit(int index, int value) { working_[std::size_t(index)] = value; }

void OptionsDialogModel::setCreditIndex(int i)
{
    // Keeps the friends-only half of digit 0 and replaces the choice: with friends-only on and i =
    // 2 the digit becomes 5.
    if (creditEnabled() && i >= 0 && i <= 2)
        setDigit(0, (friendsOnly() ? 3 : 0) + i);
}

void OptionsDialogModel::setFriendsOnly(bool on)
{
    if (creditEnabled())
        setDigit(0, (on ? 3 : 0) + creditIndex());
}

void OptionsDialogModel::setGender(int i)
{
    if (choicesEnabled() && (i == 0 || i == 1))
        setDigit(1, i);
}

void OptionsDialogModel::setRating(int i)
{
    if (choicesEnabled() && i >= 0 && i <= 4)
        setDigit(2, i);
}

void OptionsDialogModel::setNotice(int i, bool on)
{
    if (choicesEnabled() && (i == 0 || i == 1))
        setDigit(3 + i, on ? 1 : 0);
}

void OptionsDialogModel::setCategory(int i)
{
    // The range is checked before the lock; category 0 is open until OK, while 1 and 2 also need
    // the unlocked category.
    if (i >= 0 && i <= 2 && categoryEnabled(i))
        setDigit(5, i);
}

bool OptionsDialogModel::ok(OptionsValues* applied)
{
    if (!okEnabled())
        return false;
    // Set before anything is written, so every enabled check turns false and a second OK returns
    // false at once.
    applied_ = true;
    const QString working = text(working_);
    // Notifications takes both switch digits back as one two-character string.
    OptionsValues v{working.mid(0, 1), working.mid(1, 1), working.mid(2, 1), working.mid(3, 2), working.mid(5, 1)};
    if (applied)
        *applied = v;
    if (fx_.WriteIniValue) {
        fx_.WriteIniValue(QStringLiteral("IgramSa"), v.PlayWithCategories);
        fx_.WriteIniValue(QStringLiteral("IzborKredit1"), v.CreditChoice);
        fx_.WriteIniValue(QStringLiteral("Pol"), v.MessageGender);
        fx_.WriteIniValue(QStringLiteral("Notifikacija"), v.Notifications);
    }
    const QString loaded = text(loaded_);
    // The notice digits 3 and 4 are never sent. Loaded "000000" and working "000100" therefore
    // skip the request and show the stored text at once.
    const bool serverPartChanged = working.left(3) != loaded.left(3) || working[5] != loaded[5];
    if (serverPartChanged) {
        if (fx_.SaljiS)
            fx_.SaljiS(QStringLiteral("p") + working.left(3) + working.mid(5, 1));
        // Stays until optionsStored replaces it with the stored text.
        status_ = QStringLiteral("Sačekajte...");
    } else {
        status_ = storedText();
    }
    return true;
}

void OptionsDialogModel::optionsStored() { status_ = storedText(); }

}  // namespace kv
