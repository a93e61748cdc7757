#include "platform/DiskIdentity.h"

#include "platform/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>

#include <algorithm>

namespace kv {

namespace {

// At most `limit` bytes of a small system file; empty when it cannot be read.
QByteArray readSmallFile(const QString& path, qint64 limit = 4096)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(limit);
}

// A serial as text: one character per byte, without the padding that the
// kernel and the drives put around it (blanks, line ends, NULs).
QString serialText(const QByteArray& bytes)
{
    QByteArray b = bytes;
    const qsizetype nul = b.indexOf('\0');
    if (nul >= 0)
        b.truncate(nul);
    return decodeCp1250(b).trimmed();
}

// The unit serial number page (0x80): a four-byte header whose last byte is
// the length of the serial that follows.
QString serialFromVpdPage80(const QByteArray& page)
{
    if (page.size() < 4 || static_cast<unsigned char>(page.at(1)) != 0x80)
        return {};
    const int len = static_cast<unsigned char>(page.at(3));
    return serialText(page.mid(4, len));
}

QString udevProperty(const QByteArray& data, const QByteArray& name)
{
    const QByteArray prefix = "E:" + name + '=';
    for (const QByteArray& line : data.split('\n')) {
        if (line.startsWith(prefix))
            return serialText(line.mid(prefix.size()));
    }
    return {};
}

bool isVirtualDevice(const QString& name)
{
    static const char* const prefixes[] = {"loop", "ram", "zram", "dm-", "md", "sr", "fd", "nbd", "mtdblock"};
    return std::any_of(std::begin(prefixes), std::end(prefixes),
                       [&](const char* p) { return name.startsWith(QLatin1String(p)); });
}

// The first 32 bits of a file system identifier written in hex digits, as a
// volume serial is: a FAT "ABCD-1234" is exactly one; of a 64-bit NTFS
// serial the low half is; of a UUID the first eight digits are taken.
bool volumeSerialFromUuid(const QString& uuid, std::uint32_t& serial)
{
    QString hex;
    for (QChar c : uuid) {
        if (c == QLatin1Char('-'))
            continue;
        const char16_t u = c.unicode();
        const bool hexDigit = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!hexDigit)
            return false;
        hex += c;
    }
    if (hex.size() < 8)
        return false;
    const QString part = hex.size() == 16 ? hex.right(8) : hex.left(8);
    bool ok = false;
    serial = part.toUInt(&ok, 16);
    return ok;
}

}  // namespace

SystemDiskIdentity::SystemDiskIdentity()
    : SystemDiskIdentity(QStringLiteral("/sys/block"), QStringLiteral("/run/udev/data"),
                         QStringLiteral("/dev/disk/by-uuid"), QStringLiteral("/proc/self/mountinfo"))
{
}

SystemDiskIdentity::SystemDiskIdentity(QString sysBlockDir, QString udevDataDir, QString byUuidDir,
                                       QString mountInfoFile)
    : sysBlock_(std::move(sysBlockDir)),
      udevData_(std::move(udevDataDir)),
      byUuid_(std::move(byUuidDir)),
      mountInfo_(std::move(mountInfoFile))
{
}

QStringList SystemDiskIdentity::PhysicalDisks() const
{
    QStringList disks;
    const QDir dir(sysBlock_);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        if (isVirtualDevice(name))
            continue;
        // Only disks behind a device, and not the removable ones: a stick
        // plugged in must not change what identifies the computer.
        if (!QFileInfo::exists(dir.filePath(name + QStringLiteral("/device"))))
            continue;
        if (readSmallFile(dir.filePath(name + QStringLiteral("/removable"))).trimmed() == "1")
            continue;
        disks << name;
    }
    // Shorter names first, so that sdb comes before sdaa and nvme2n1 before
    // nvme10n1.
    std::sort(disks.begin(), disks.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return disks;
}

DiskIdentity SystemDiskIdentity::ReadDiskIdentity(int drive) const
{
    DiskIdentity id;
    const QStringList disks = PhysicalDisks();
    if (drive < 0 || drive >= disks.size())
        return id;
    const QString base = sysBlock_ + QLatin1Char('/') + disks.at(drive);
    QString serial = serialText(readSmallFile(base + QStringLiteral("/device/serial")));
    if (serial.isEmpty())
        serial = serialText(readSmallFile(base + QStringLiteral("/serial")));
    if (serial.isEmpty())
        serial = serialFromVpdPage80(readSmallFile(base + QStringLiteral("/device/vpd_pg80")));
    if (serial.isEmpty()) {
        const QString devNumber = QString::fromLatin1(readSmallFile(base + QStringLiteral("/dev")).trimmed());
        if (!devNumber.isEmpty()) {
            const QByteArray data = readSmallFile(udevData_ + QStringLiteral("/b") + devNumber, 65536);
            serial = udevProperty(data, "ID_SERIAL_SHORT");
            if (serial.isEmpty())
                serial = udevProperty(data, "ID_SERIAL");
        }
    }
    if (!serial.isEmpty()) {
        id.Valid = 1;
        id.SerialNumber = serial;
    }
    return id;
}

std::int32_t SystemDiskIdentity::ReadVolumeSerial() const
{
    // The root mount: "id parent major:minor root mountpoint ... - type source ...".
    QString rootSource;
    unsigned rootMajor = 0, rootMinor = 0;
    bool haveRoot = false;
    for (const QByteArray& line : readSmallFile(mountInfo_, 1 << 20).split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() < 5 || f.at(4) != "/")
            continue;
        const QList<QByteArray> mm = f.at(2).split(':');
        if (mm.size() == 2) {
            rootMajor = mm.at(0).toUInt();
            rootMinor = mm.at(1).toUInt();
        }
        const qsizetype dash = f.indexOf("-");
        if (dash >= 0 && dash + 2 < f.size())
            rootSource = QString::fromLocal8Bit(f.at(dash + 2));
        haveRoot = true;
    }
    if (haveRoot) {
        const QDir dir(byUuid_);
        for (const QFileInfo& link : dir.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            bool same = false;
            struct stat st {};
            if (::stat(QFile::encodeName(link.absoluteFilePath()).constData(), &st) == 0 && S_ISBLK(st.st_mode))
                same = major(st.st_rdev) == rootMajor && minor(st.st_rdev) == rootMinor;
            if (!same && !rootSource.isEmpty() && link.isSymLink())
                same = QFileInfo(link.symLinkTarget()).fileName() == QFileInfo(rootSource).fileName();
            std::uint32_t serial = 0;
            if (same && volumeSerialFromUuid(link.fileName(), serial))
                return static_cast<std::int32_t>(serial);
        }
    }
    // No UUID link: the file system identifier the kernel gives for "/".
    struct statfs sf {};
    if (::statfs("/", &sf) == 0) {
        const std::uint32_t v = static_cast<std::uint32_t>(sf.f_fsid.__val[0]) ^
                                static_cast<std::uint32_t>(sf.f_fsid.__val[1]);
        return static_cast<std::int32_t>(v);
    }
    return 0;
}

}  // namespace kv
