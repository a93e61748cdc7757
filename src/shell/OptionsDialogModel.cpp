#include "shell/OptionsDialogModel.h"

namespace kv {

namespace {

// One digit of a setting, "0" when the value is not a single digit in 0..max.
QChar digitIn(const QString& value, int max)
{
    if (value.size() == 1 && value[0] >= QLatin1Char('0') && value[0] <= QLatin1Char('0' + max))
        return value[0];
    return QLatin1Char('0');
}

int digitAt(const QString& code, int index) { return code[index].unicode() - '0'; }

}  // namespace

OptionsDialogModel::OptionsDialogModel(const OptionsValues& stored, int myStatus, const QString& myCategory,
                                       Effects effects)
    : fx_(std::move(effects)),
      loaded_(normalisedCode(stored)),
      working_(loaded_),
      creditUnlocked_(myStatus == 3),
      categoriesUnlocked_(myCategory != QLatin1String("-"))
{
}

QString OptionsDialogModel::normalisedCode(const OptionsValues& v)
{
    QString code;
    code += digitIn(v.CreditChoice, 5);
    code += digitIn(v.MessageGender, 1);
    code += digitIn(v.SelfRating, 4);
    code += digitIn(v.Notifications.left(1), 1);
    code += digitIn(v.Notifications.mid(1, 1), 1);
    code += digitIn(v.PlayWithCategories, 2);
    return code;
}

int OptionsDialogModel::creditIndex() const { return digitAt(working_, 0) % 3; }
bool OptionsDialogModel::friendsOnly() const { return digitAt(working_, 0) >= 3; }
int OptionsDialogModel::gender() const { return digitAt(working_, 1); }
int OptionsDialogModel::rating() const { return digitAt(working_, 2); }
bool OptionsDialogModel::notice(int i) const { return (i == 0 || i == 1) && digitAt(working_, 3 + i) == 1; }
int OptionsDialogModel::category() const { return digitAt(working_, 5); }

void OptionsDialogModel::setChar(int index, int value) { working_[index] = QLatin1Char(char('0' + value)); }

void OptionsDialogModel::setCreditIndex(int i)
{
    if (creditEnabled() && i >= 0 && i <= 2)
        setChar(0, (friendsOnly() ? 3 : 0) + i);
}

void OptionsDialogModel::setFriendsOnly(bool on)
{
    if (creditEnabled())
        setChar(0, (on ? 3 : 0) + creditIndex());
}

void OptionsDialogModel::setGender(int i)
{
    if (choicesEnabled() && (i == 0 || i == 1))
        setChar(1, i);
}

void OptionsDialogModel::setRating(int i)
{
    if (choicesEnabled() && i >= 0 && i <= 4)
        setChar(2, i);
}

void OptionsDialogModel::setNotice(int i, bool on)
{
    if (choicesEnabled() && (i == 0 || i == 1))
        setChar(3 + i, on ? 1 : 0);
}

void OptionsDialogModel::setCategory(int i)
{
    if (i >= 0 && i <= 2 && categoryEnabled(i))
        setChar(5, i);
}

bool OptionsDialogModel::ok(OptionsValues* applied)
{
    if (!okEnabled())
        return false;
    applied_ = true;
    OptionsValues v{working_.mid(0, 1), working_.mid(1, 1), working_.mid(2, 1), working_.mid(3, 2),
                    working_.mid(5, 1)};
    if (applied)
        *applied = v;
    if (fx_.WriteIniValue) {
        fx_.WriteIniValue(QStringLiteral("IgramSa"), v.PlayWithCategories);
        fx_.WriteIniValue(QStringLiteral("IzborKredit1"), v.CreditChoice);
        fx_.WriteIniValue(QStringLiteral("Pol"), v.MessageGender);
        fx_.WriteIniValue(QStringLiteral("Notifikacija"), v.Notifications);
    }
    const bool serverPartChanged = working_.left(3) != loaded_.left(3) || working_[5] != loaded_[5];
    if (serverPartChanged) {
        if (fx_.SaljiS)
            fx_.SaljiS(QStringLiteral("p") + working_.left(3) + working_.mid(5, 1));
        status_ = QStringLiteral("Sačekajte...");
    } else {
        status_ = storedText();
    }
    return true;
}

void OptionsDialogModel::optionsStored() { status_ = storedText(); }

}  // namespace kv
