#include "assets/UncompressedPng.h"
#include "shell/ui/UncompressedPng.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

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
