#include "shell/ui/ShippedPicture.h"
#include "support/TestSupport.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace kv;

namespace {

QImage drawn(const QPixmap& p)
{
    return p.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A picture of every kind of pixel: transparent, barely and half visible,
// nearly and wholly opaque, large enough for Qt to convert it in pieces.
QImage everyAlpha()
{
    QImage img(512, 300, QImage::Format_ARGB32);
    const int alphas[] = {0, 1, 77, 128, 254, 255};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgba(x % 256, y % 256, (x + y) % 256, alphas[(x / 7 + y) % 6]));
    return img;
}

}  // namespace

// The program's pictures, and one with every kind of transparency, are drawn
// exactly as Qt's own loading of the same file draws them.
TEST(ShippedPicture, ReadsAsQtReadsThePicture)
{
    kvtest::ScratchDir dir;
    ASSERT_TRUE(everyAlpha().save(dir.file("alpha.png")));
    QImage opaque(40, 30, QImage::Format_RGB32);
    opaque.fill(QColor(20, 90, 40));
    ASSERT_TRUE(opaque.save(dir.file("opaque.png")));
    // A picture in another format under a PNG's name is still read.
    ASSERT_TRUE(everyAlpha().save(dir.file("bitmap.png"), "BMP"));

    const QString files[] = {kvtest::assetsDir() + "/Form2.png", kvtest::assetsDir() + "/FLike1.png",
                             kvtest::assetsDir() + "/Slika0.png", dir.file("alpha.png"), dir.file("opaque.png"),
                             dir.file("bitmap.png")};
    for (const QString& file : files) {
        const QPixmap expected(file);
        ASSERT_FALSE(expected.isNull()) << file.toStdString();
        const QPixmap read = ReadShippedPicture(file);
        EXPECT_EQ(read.size(), expected.size()) << file.toStdString();
        EXPECT_EQ(read.hasAlphaChannel(), expected.hasAlphaChannel()) << file.toStdString();
        EXPECT_TRUE(drawn(read) == drawn(expected)) << file.toStdString();
    }
}

TEST(ShippedPicture, AMissingOrBrokenFileGivesNoPicture)
{
    kvtest::ScratchDir dir;
    QFile broken(dir.file("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\x89PNG\r\n\x1a\n not a picture");
    broken.close();
    EXPECT_TRUE(ReadShippedPicture(dir.file("missing.png")).isNull());
    EXPECT_TRUE(ReadShippedPicture(dir.file("broken.png")).isNull());
}
