/*
 * Checks SystemDiskIdentity against a fake system tree in a scratch folder: the block-device
 * folders, udev data, UUID links and a mountinfo file, whose roots are passed to the constructor.
 * The tests cover choosing physical disks, the order of the serial sources, the volume serial
 * taken from the root file system's UUID, and stable answers when no UUID exists. The last test
 * reads the real system and checks only that repeated reads agree.
 */
#include "platform/DiskIdentity.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// A fake /sys/block, /run/udev/data, /dev/disk/by-uuid and mountinfo.
class FakeSystem {
public:
    // The mountinfo file is written by the tests that need it, not made here.
    FakeSystem()
    {
        for (const char* d : {"sys", "udev", "uuid"})
            QDir(dir.path()).mkpath(d);
    }
    // A device subfolder, a dev file holding "major:minor" plus a line end, and a removable flag
    // of 0 or 1 describe one disk.
    void disk(const QString& name, const QString& devNumber, bool removable = false)
    {
        QDir(dir.path()).mkpath("sys/" + name + "/device");
        write("sys/" + name + "/dev", devNumber.toLatin1() + "\n");
        write("sys/" + name + "/removable", removable ? "1\n" : "0\n");
    }
    void write(const QString& rel, const QByteArray& data)
    {
        QFile f(dir.file(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // A fresh object is built after each change to the fake files.
    SystemDiskIdentity source() const
    {
        return SystemDiskIdentity(dir.file("sys"), dir.file("udev"), dir.file("uuid"), dir.file("mountinfo"));
    }
    kvtest::ScratchDir dir;
};

}  // namespace

TEST(DiskIdentity, TheFirstNonRemovablePhysicalDiskIsUsed)
{
    FakeSystem fs;
    fs.disk("sdb", "8:16");
    fs.disk("sda", "8:0", /*removable=*/true);  // a stick
    fs.disk("nvme0n1", "259:0");
    // loop0 has no device subfolder and no dev file.
    QDir(fs.dir.path()).mkpath("sys/loop0");      // virtual, no device
    fs.disk("zram0", "253:0");
    const SystemDiskIdentity src = fs.source();
    // The removable sda, loop0 and zram0 are left out, leaving sdb and then nvme0n1.
    EXPECT_EQ(src.PhysicalDisks(), (QStringList{"sdb", "nvme0n1"}));
}

TEST(DiskIdentity, SerialFromSysfsFilesOrUdev)
{
    FakeSystem fs;
    fs.disk("sda", "8:0");
    // No serial anywhere: not valid.
    EXPECT_EQ(fs.source().ReadDiskIdentity(0).Valid, 0);

    // udev's short serial.
    fs.write("udev/b8:0", "S:disk/by-id/ata-X\nE:ID_SERIAL=WDC_WD10_WD-WCC4N1234567\nE:ID_SERIAL_SHORT=WD-WCC4N1234567\n");
    // The udev file is named "b" plus the dev number 8:0, and ID_SERIAL_SHORT gives the serial
    // rather than ID_SERIAL.
    DiskIdentity id = fs.source().ReadDiskIdentity(0);
    EXPECT_EQ(id.Valid, 1);
    EXPECT_EQ(id.SerialNumber, "WD-WCC4N1234567");

    // The unit serial number page comes before udev.
    fs.write("sys/sda/device/vpd_pg80", QByteArray("\x00\x80\x00\x08", 4) + "  ABC123");
    // A four-byte header comes before the padded serial, and the leading blanks are trimmed.
    EXPECT_EQ(fs.source().ReadDiskIdentity(0).SerialNumber, "ABC123");

    // The device's own serial file comes first (padding and line end removed).
    fs.write("sys/sda/device/serial", "  S3Z9NB0K123456A    \n");
    // The order of the sources is the serial file, then vpd_pg80, then udev.
    EXPECT_EQ(fs.source().ReadDiskIdentity(0).SerialNumber, "S3Z9NB0K123456A");

    // Another drive number than those present: not valid.
    EXPECT_EQ(fs.source().ReadDiskIdentity(1).Valid, 0);
    // Negative drive numbers are not valid either.
    EXPECT_EQ(fs.source().ReadDiskIdentity(-1).Valid, 0);
}

TEST(DiskIdentity, VolumeSerialFromTheRootFileSystemsUuid)
{
    FakeSystem fs;
    // The root line mounts /dev/vda at "/" with dev number 254:0, and the /proc line is ignored.
    fs.write("mountinfo",
             "22 1 0:21 / /proc rw - proc proc rw\n"
             "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n");
    // The link to vdb does not match the root device. The value is the first eight hex digits of
    // the matching vda UUID, 8c2f0a1b.
    ASSERT_TRUE(QFile::link("../../vdb", fs.dir.file("uuid/11111111-2222-3333-4444-555555555555")));
    ASSERT_TRUE(QFile::link("../../vda", fs.dir.file("uuid/0xyz")));  // not hex: skipped
    ASSERT_TRUE(QFile::link("../../vda", fs.dir.file("uuid/8c2f0a1b-2222-3333-4444-555555555555")));
    EXPECT_EQ(fs.source().ReadVolumeSerial(), static_cast<std::int32_t>(0x8c2f0a1bu));
}

TEST(DiskIdentity, FatVolumeSerialIsTakenAsItIs)
{
    FakeSystem fs;
    fs.write("mountinfo", "27 1 8:1 / / rw - vfat /dev/sda1 rw\n");
    // The FAT form "ABCD-1234" loses its dash and becomes 0xABCD1234.
    ASSERT_TRUE(QFile::link("../../sda1", fs.dir.file("uuid/ABCD-1234")));
    EXPECT_EQ(fs.source().ReadVolumeSerial(), static_cast<std::int32_t>(0xABCD1234u));
}

TEST(DiskIdentity, WithoutAUuidTheFileSystemIdentifierIsStable)
{
    FakeSystem fs;  // no mountinfo, no links
    // Only the agreement of two reads is checked.
    const std::int32_t a = fs.source().ReadVolumeSerial();
    EXPECT_EQ(fs.source().ReadVolumeSerial(), a);
}

TEST(DiskIdentity, TheRealSystemAnswersWithoutRootRights)
{
    // The values differ from machine to machine, so only agreement between repeated reads is
    // tested.
    const SystemDiskIdentity sys;
    const DiskIdentity a = sys.ReadDiskIdentity(0);
    const DiskIdentity b = sys.ReadDiskIdentity(0);
    EXPECT_EQ(a.Valid, b.Valid);
    EXPECT_EQ(a.SerialNumber, b.SerialNumber);
    EXPECT_EQ(sys.ReadVolumeSerial(), sys.ReadVolumeSerial());
}
