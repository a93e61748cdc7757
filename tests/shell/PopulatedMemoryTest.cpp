/*
 * Checks NewPopulatedImage and PopulatedFile against Qt's own behaviour. An image from
 * NewPopulatedImage must have QImage's line stride for its width and format, keep every written
 * pixel, and stay unchanged when a copy of it is written to. A zero width gives a null image.
 * PopulatedFile exposes a file's bytes and size, and gives nullptr and 0 for a missing file, an
 * empty file or a folder.
 */
#include "shell/ui/PopulatedMemory.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kv;

// The image lies as Qt lays out its own (lines on 32-bit bounds, whatever
// the depth and width), every pixel can be written and read back, and a copy
// that is changed leaves it alone.
TEST(PopulatedMemory, AnImageIsLaidOutAsQtsOwnAndHoldsItsPixels)
{
    // Widths and depths chosen so lines need padding: 33 × 3 bytes = 99 pads to 100, 13 × 2 = 26
    // pads to 28, and 1 grayscale byte pads to 4. 480 × 4 = 1920 needs no padding.
    const struct {
        QSize size;
        QImage::Format format;
    } cases[] = {{{480, 350}, QImage::Format_ARGB32_Premultiplied}, {{33, 7}, QImage::Format_RGB888},
                 {{13, 5}, QImage::Format_RGB16}, {{1, 1}, QImage::Format_Grayscale8}};
    for (const auto& c : cases) {
        QImage image = NewPopulatedImage(c.size, c.format);
        const QImage own(c.size, c.format);
        ASSERT_EQ(image.size(), c.size);
        EXPECT_EQ(image.format(), c.format);
        EXPECT_EQ(image.bytesPerLine(), own.bytesPerLine()) << c.size.width();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, (x + y) % 2 ? 0xff000000u : 0xffffffffu);
        // Writing to the copy must detach it. Pixel (0,0) of image stays white, since (0+0) % 2 is
        // 0 and gives 255.
        QImage copy = image;
        copy.setPixel(0, 0, 0xff000000u);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(qGray(image.pixel(x, y)), (x + y) % 2 ? 0 : 255) << x << "," << y;
    }
    EXPECT_TRUE(NewPopulatedImage({0, 10}, QImage::Format_ARGB32).isNull());
}

TEST(PopulatedMemory, AFileGivesItsBytesOrNone)
{
    kvtest::ScratchDir dir;
    const QByteArray content("\x89PNG and some more bytes", 24);
    QFile written(dir.file("some.png"));
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write(content);
    written.close();
    // Opening for writing creates an empty file. The temporary QFile closes it when it is
    // destroyed.
    QFile(dir.file("empty.png")).open(QIODevice::WriteOnly);

    const PopulatedFile file(dir.file("some.png"));
    ASSERT_EQ(file.size(), content.size());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(file.bytes()), file.size()), content);
    for (const char* name : {"missing.png", "empty.png"}) {
        const PopulatedFile none(dir.file(name));
        EXPECT_EQ(none.bytes(), nullptr) << name;
        EXPECT_EQ(none.size(), 0) << name;
    }
    // An empty name gives the scratch folder's own path, which also yields no bytes.
    const PopulatedFile folder(dir.file(""));
    EXPECT_EQ(folder.bytes(), nullptr);
}
