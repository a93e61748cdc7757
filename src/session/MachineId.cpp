#include "session/MachineId.h"

#include "platform/DiskIdentity.h"
#include "platform/Text.h"

#include <cstdlib>

namespace kv {

QString SerialToDigits(const QString& serial)
{
    QString out;
    out.reserve(serial.size());
    for (QChar c : serial) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
        else
            out += QLatin1Char(static_cast<char>('0' + Asc(c) % 10));
    }
    return out;
}

namespace {

// Blanks only, as the serial field pads with blanks.
QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

}  // namespace

std::optional<QString> SerialIdDigits(const QString& serial)
{
    const QString digits = SerialToDigits(trimBlanks(serial));
    // The value of the digit text without its leading zeros; it is above 100
    // when more than three digits remain, or three that make more than 100.
    qsizetype first = 0;
    while (first < digits.size() && digits.at(first) == QLatin1Char('0'))
        ++first;
    const QStringView significant = QStringView(digits).mid(first);
    const bool above100 = significant.size() > 3 || (significant.size() == 3 && significant.toInt() > 100);
    if (!above100)
        return std::nullopt;
    // The last ten digits exactly, whatever the serial's length, padded with
    // leading zeros to ten.
    return significant.right(10).toString().rightJustified(10, QLatin1Char('0'));
}

QString VolumeIdDigits(std::int32_t volumeSerial, const ProtocolKeys& keys)
{
    const long long magnitude = std::llabs(static_cast<long long>(volumeSerial));
    long long sum = magnitude + keys.MachineIdOffset;
    sum %= 10000000000LL;  // the keys keep it within ten digits; this only guards
    if (sum < 0)
        sum += 10000000000LL;
    return QString::number(sum).rightJustified(10, QLatin1Char('0'));
}

QString MachineIdDigits(const QString& serial, std::int32_t volumeSerial, const ProtocolKeys& keys)
{
    if (auto d = SerialIdDigits(serial))
        return *d;
    return VolumeIdDigits(volumeSerial, keys);
}

QString RearrangeMachineId(const QString& tenDigits, const ProtocolKeys& keys)
{
    if (tenDigits.size() != 10)
        return tenDigits;
    QString out(10, QLatin1Char('0'));
    for (int k = 0; k < 10; ++k) {
        const int from = keys.MachineIdOrder[k];
        out[k] = (from >= 0 && from < 10) ? tenDigits.at(from) : QLatin1Char('0');
    }
    return out;
}

QString MachineIdFrom(const QString& serial, std::int32_t volumeSerial, const ProtocolKeys& keys)
{
    return RearrangeMachineId(MachineIdDigits(serial, volumeSerial, keys), keys);
}

QString BuildMachineId(const MachineIdentitySource& source, const ProtocolKeys& keys)
{
    const DiskIdentity disk = source.ReadDiskIdentity(0);
    // The volume is asked for only when the disk gives nothing usable.
    if (disk.Valid == 1) {
        if (auto d = SerialIdDigits(disk.SerialNumber))
            return RearrangeMachineId(*d, keys);
    }
    return RearrangeMachineId(VolumeIdDigits(source.ReadVolumeSerial(), keys), keys);
}

}  // namespace kv
