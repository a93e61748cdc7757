#include "assets/UncompressedPng.h"
#include "shell/ui/UncompressedPng.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

using namespace kv;

namespace {

// Every kind of pixel: transparent, barely and half visible, nearly and
// wholly opaque, in rows that are no multiple of the cuts below.
QImage everyAlpha(int width, int height)
{
    QImage img(width, height, QImage::Format_ARGB32);
    const int alphas[] = {0, 1, 77, 128, 254, 255};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            img.setPixel(x, y, qRgba(x * 37 % 256, y * 11 % 256, (x + y) % 256, alphas[(x / 3 + y) % 6]));
    return img;
}

QImage read(const QByteArray& png)
{
    return ReadUncompressedPng(reinterpret_cast<const uchar*>(png.constData()), png.size());
}

// Where the first row's filter byte and the first block's lengths are: the
// signature, IHDR, the IDAT chunk's length and type, the zlib header and the
// block's first byte.
constexpr qsizetype kFirstBlock = 8 + 25 + 8 + 2;
constexpr qsizetype kFirstFilter = kFirstBlock + 5;

// The process's peak resident memory (VmHWM) in KiB; -1 where unknown.
long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kib = -1;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

// How far reading `png` raises the peak resident memory, in KiB: read in a
// child process whose peak is set back to its present size first, so that
// nothing the test process did before counts. -1 where it cannot be told.
long peakRiseOfReading(const QByteArray& png)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        long rise = -1;
        if (std::ofstream("/proc/self/clear_refs") << "5") {
            const long before = peakResidentKiB();
            const QImage image = read(png);
            const long after = peakResidentKiB();
            if (before >= 0 && after >= 0 && image.isNull())
                rise = after - before;
        }
        const bool written = write(pipeEnds[1], &rise, sizeof rise) == sizeof rise;
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    long rise = -1;
    if (child < 0 || ::read(pipeEnds[0], &rise, sizeof rise) != sizeof rise)
        rise = -1;
    close(pipeEnds[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    return rise;
}

} // namespace

// However the stream is cut into stored blocks and IDAT chunks (through a
// pixel, a row's filter byte or a block's header), the pixels are what Qt's
// own reader makes of the same file.
TEST(UncompressedPng, ReadsThePixelsAsQtDoesWhereverTheStreamIsCut)
{
    const QImage pictures[] = {everyAlpha(61, 23), everyAlpha(1, 1), everyAlpha(300, 2)};
    const struct {
        int blockBytes;
        qsizetype chunkBytes;
    } cuts[] = {{0xffff, 1 << 30}, {1, 1 << 30}, {7, 13}, {245, 1}, {0xffff, 3}, {4000, 8192}};
    for (const QImage& picture : pictures) {
        for (const auto& cut : cuts) {
            const QByteArray png = assets::uncompressedPng(picture, cut.blockBytes, cut.chunkBytes);
            const QImage expected
                = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
            ASSERT_FALSE(expected.isNull());
            const QImage got = read(png);
            EXPECT_EQ(got.format(), QImage::Format_ARGB32_Premultiplied);
            EXPECT_TRUE(got == expected) << picture.width() << "x" << picture.height() << " blocks of "
                                         << cut.blockBytes << ", chunks of " << cut.chunkBytes;
        }
    }
}

// A PNG in any other form, or a damaged one, is left to the general reader.
TEST(UncompressedPng, LeavesEveryOtherOrDamagedFileToTheGeneralReader)
{
    const QImage picture = everyAlpha(20, 9);
    const QByteArray good = assets::uncompressedPng(picture, 100, 50);
    ASSERT_FALSE(read(good).isNull());

    QByteArray compressed;
    {
        QBuffer buffer(&compressed);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
    }
    const auto patched = [&](qsizetype at, char value) {
        QByteArray png = good;
        png[at] = value;
        return png;
    };
    QByteArray text;
    assets::appendPngChunk(text, "tEXt", QByteArray("Title\0Kvirol", 12));
    const QByteArray textChunk = good.left(33) + text + good.mid(33);
    QByteArray afterTheStream = good.left(good.size() - 12);
    assets::appendPngChunk(afterTheStream, "IDAT", "x");
    afterTheStream += good.right(12);

    const struct {
        const char* what;
        QByteArray png;
    } others[] = {
        {"deflated by Qt", compressed},
        {"colour type RGB", patched(25, 2)},
        {"16 bits a sample", patched(24, 16)},
        {"interlaced", patched(28, 1)},
        {"a chunk besides the picture's", textChunk},
        {"a row with a filter", patched(kFirstFilter, 1)},
        {"a block's lengths that disagree", patched(kFirstBlock + 3, 0)},
        {"a compressed block", patched(kFirstBlock, 2)},
        {"a preset dictionary", patched(kFirstBlock - 1, char(0x20))},
        {"data after the stream", afterTheStream},
        {"no picture", QByteArray()},
    };
    for (const auto& other : others)
        EXPECT_TRUE(read(other.png).isNull()) << other.what;
    // Cut anywhere, the file gives no picture.
    for (qsizetype size = 0; size < good.size(); ++size)
        ASSERT_TRUE(read(good.left(size)).isNull()) << "cut at " << size;
}

// A damaged file that claims a picture larger than the file could hold (the
// sides in its header wrong) is refused before any memory is taken for the
// picture: a 54-byte file claiming 16,384 by 16,384 pixels must not cost a
// gigabyte of present pages. Each is left to the general reader.
TEST(UncompressedPng, RefusesASizeTheFileCannotHoldBeforeTakingMemoryForIt)
{
    // Signature, IHDR, and an IDAT chunk of nine bytes: the zlib header, a
    // stored block's header claiming 65,535 bytes, and two of them.
    QByteArray header;
    for (const quint32 side : {16384u, 16384u}) {
        char b[4];
        qToBigEndian(side, b);
        header.append(b, 4);
    }
    header += QByteArray("\x08\x06\x00\x00\x00", 5);
    QByteArray tiny("\x89PNG\r\n\x1a\n", 8);
    assets::appendPngChunk(tiny, "IHDR", header);
    assets::appendPngChunk(tiny, "IDAT", QByteArray("\x78\x01\x00\xff\xff\x00\x00\x00\x00", 9));
    ASSERT_EQ(tiny.size(), 54);

    // A whole, well-formed file whose header claims 4,096 by 4,096 pixels
    // (64 MiB) where it holds 20 by 9.
    QByteArray claimsMore = assets::uncompressedPng(everyAlpha(20, 9), 100, 50);
    qToBigEndian<quint32>(4096, claimsMore.data() + 16);
    qToBigEndian<quint32>(4096, claimsMore.data() + 20);

    const struct {
        const char* what;
        QByteArray png;
    } damaged[] = {{"54 bytes claiming 16384x16384", tiny}, {"20x9 claiming 4096x4096", claimsMore}};
    for (const auto& file : damaged) {
        EXPECT_TRUE(read(file.png).isNull()) << file.what;
        const long rise = peakRiseOfReading(file.png);
        ASSERT_GE(rise, 0) << file.what << ": the child could not measure its memory";
        EXPECT_LT(rise, 8 * 1024) << file.what << ": reading it raised the peak memory by " << rise << " KiB";
    }
}
