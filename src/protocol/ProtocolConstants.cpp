#include "protocol/ProtocolConstants.h"

#include <optional>

namespace kv {

namespace {

// A whole number written plainly (optional blanks around, optional sign);
// anything else is malformed.
std::optional<long long> wholeNumber(const QString& text)
{
    bool ok = false;
    const long long v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<std::array<int, 10>> permutation(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() != 10)
        return std::nullopt;
    std::array<int, 10> order{};
    bool seen[10] = {};
    for (int k = 0; k < 10; ++k) {
        const QChar c = t.at(k);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        const int d = c.unicode() - '0';
        if (seen[d])
            return std::nullopt;
        seen[d] = true;
        order[k] = d;
    }
    return order;
}

constexpr long long kMaxVolumeMagnitude = 2147483648LL;  // |INT32_MIN|
constexpr long long kMaxMachineIdOffset = 9999999999LL - kMaxVolumeMagnitude;

}  // namespace

bool ValidPasswordKeys(int offset, int step)
{
    // The extremes of code + offset - step * i over codes 0..255, i 1..10 lie
    // at the ends of both ranges.
    for (int i : {1, 10}) {
        const long long low = 0LL + offset - static_cast<long long>(step) * i;
        const long long high = 255LL + offset - static_cast<long long>(step) * i;
        if (low < 0 || high > 999)
            return false;
    }
    return true;
}

bool ValidCheckCharKeys(long long modulus, long long addend)
{
    // The codes appended are addend + 1 .. addend + modulus - 1.
    return modulus >= 2 && modulus <= 254 && addend >= 0 && addend + modulus - 1 <= 254;
}

ProtocolKeys ProtocolKeysFromValues(const ProtocolKeyTexts& t)
{
    ProtocolKeys keys;
    const auto off = wholeNumber(t.PasswordOffset);
    const auto step = wholeNumber(t.PasswordStep);
    // Either value may be missing: the other then pairs with its default.
    const long long o = off.value_or(keys.PasswordOffset);
    const long long s = step.value_or(keys.PasswordStep);
    if (o >= -1000 && o <= 1000 && s >= -1000 && s <= 1000 && ValidPasswordKeys(int(o), int(s))) {
        keys.PasswordOffset = int(o);
        keys.PasswordStep = int(s);
    }
    const long long modulus = wholeNumber(t.CheckCharModulus).value_or(keys.CheckCharModulus);
    const long long addend = wholeNumber(t.CheckCharAddend).value_or(keys.CheckCharAddend);
    if (ValidCheckCharKeys(modulus, addend)) {
        keys.CheckCharModulus = int(modulus);
        keys.CheckCharAddend = int(addend);
    }
    if (const auto a = wholeNumber(t.RecordSumAddend); a && *a >= 0 && *a <= kMaxRecordSumAddend)
        keys.RecordSumAddend = int(*a);
    if (const auto m = wholeNumber(t.MachineIdOffset); m && *m >= 0 && *m <= kMaxMachineIdOffset)
        keys.MachineIdOffset = *m;
    if (const auto p = permutation(t.MachineIdOrder))
        keys.MachineIdOrder = *p;
    return keys;
}

}  // namespace kv
