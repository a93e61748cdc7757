#pragma once
// The ten-digit identifier of this computer that the login and registration
// requests carry: from the first disk's serial number, else from the root
// file system's identifier, through fixed digit rules of our own.
#include "protocol/ProtocolConstants.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace kv {

class MachineIdentitySource;

// Each character "0".."9" stays; any other becomes the last digit of its
// character code (Windows-1250) in decimal.
QString SerialToDigits(const QString& serial);

// The last ten digits of the serial's digit text (leading zeros added) when
// its value is above 100; nothing otherwise (blank, short or small serials).
std::optional<QString> SerialIdDigits(const QString& serial);

// |volumeSerial| + keys.MachineIdOffset in ten digits.
QString VolumeIdDigits(std::int32_t volumeSerial, const ProtocolKeys& keys);

// The ten digits before the final rearrangement: the last ten digits of the
// serial's digit text (leading zeros added) when its value is above 100,
// else |volumeSerial| + offset in ten digits.
QString MachineIdDigits(const QString& serial, std::int32_t volumeSerial, const ProtocolKeys& keys);

// The final rearrangement of ten digits by keys.MachineIdOrder.
QString RearrangeMachineId(const QString& tenDigits, const ProtocolKeys& keys);

// The identifier for a disk serial (blank-trimmed; empty when the disk gave
// none) and a volume serial.
QString MachineIdFrom(const QString& serial, std::int32_t volumeSerial, const ProtocolKeys& keys);

// Reads the platform source and returns the identifier (`MachineId`).
QString BuildMachineId(const MachineIdentitySource& source, const ProtocolKeys& keys = ProtocolKeys{});

}  // namespace kv
