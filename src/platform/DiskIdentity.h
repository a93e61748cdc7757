#pragma once
// What identifies this computer: the first disk's serial number as the system
// shows it to an ordinary user, and the root file system's identifier. Behind
// an interface so that tests inject their own values.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>

namespace kv {

struct DiskIdentity {
    int Valid = 0;         // 1 when a serial number was read
    QString SerialNumber;  // the drive's serial number as text
};

class MachineIdentitySource {
public:
    virtual ~MachineIdentitySource() = default;
    // The identity of physical disk `drive` (0 the first).
    virtual DiskIdentity ReadDiskIdentity(int drive) const = 0;
    // The root file system's 32-bit identifier; 0 when it cannot be read.
    virtual std::int32_t ReadVolumeSerial() const = 0;
};

// Linux: /sys/block (the disk's device/serial, its own serial file, the SCSI
// unit serial page, or udev's ID_SERIAL_SHORT under /run/udev/data), and the
// root file system's UUID (/dev/disk/by-uuid) or statfs identifier. No root
// rights needed. The roots can be moved for tests.
class SystemDiskIdentity final : public MachineIdentitySource {
public:
    SystemDiskIdentity();
    SystemDiskIdentity(QString sysBlockDir, QString udevDataDir, QString byUuidDir, QString mountInfoFile);

    DiskIdentity ReadDiskIdentity(int drive) const override;
    std::int32_t ReadVolumeSerial() const override;

    // The physical disks in the order taken as first, second, ... (virtual
    // devices such as loop, ram, zram, dm and md are left out).
    QStringList PhysicalDisks() const;

private:
    QString sysBlock_;
    QString udevData_;
    QString byUuid_;
    QString mountInfo_;
};

// A fixed source for tests.
class FixedDiskIdentity final : public MachineIdentitySource {
public:
    FixedDiskIdentity(DiskIdentity disk, std::int32_t volumeSerial) : disk_(std::move(disk)), volume_(volumeSerial) {}
    DiskIdentity ReadDiskIdentity(int drive) const override { return drive == 0 ? disk_ : DiskIdentity{}; }
    std::int32_t ReadVolumeSerial() const override { return volume_; }

private:
    DiskIdentity disk_;
    std::int32_t volume_;
};

}  // namespace kv
