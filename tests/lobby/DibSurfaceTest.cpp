#include "lobby/ui/DibSurface.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace kv;

TEST(DibSurface, CreateMakesABlackBottomUpSurface)
{
    GSDIB_lite dib;
    dib.Create(395, 599);
    EXPECT_EQ(dib.RGBsize(), 946420);
    EXPECT_EQ(dib.BytesPerScanLine(), 1580);
    EXPECT_EQ(dib.Width(), 395);
    EXPECT_EQ(dib.Height(), 599);
    const QByteArray bits = dib.DIBits();
    ASSERT_EQ(bits.size(), 946420);
    EXPECT_EQ(bits.count('\0'), 946420);

    // Byte 0 is the blue byte of the bottom-left pixel; pixel (x, y) is
    // number (H - 1 - y) x W + x.
    uchar* bytes = dib.MapBitsArray();
    bytes[0] = 0x7F;
    quint32* pixels = dib.MapPixels();
    pixels[(599 - 1 - 10) * 395 + 20] = 0x00FF8040;
    const QImage shown = dib.picture();
    EXPECT_EQ(shown.pixel(0, 598) & 0xFFFFFF, 0x00007Fu);
    EXPECT_EQ(shown.pixel(20, 10) & 0xFFFFFF, 0xFF8040u);

    // Painting at (0, 0) onto a picture of the same size shows it unflipped.
    QImage target(395, 599, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter p(&target);
    dib.PaintTo(p, 0, 0);
    p.end();
    EXPECT_EQ(target.pixel(20, 10) & 0xFFFFFF, 0xFF8040u);
    EXPECT_EQ(target.pixel(0, 598) & 0xFFFFFF, 0x00007Fu);
    EXPECT_EQ(target.pixel(200, 300) & 0xFFFFFF, 0u);
}

TEST(DibSurface, CreateAgainDestroyAndClsAreSafe)
{
    GSDIB_lite dib;
    dib.Create(4, 3);
    dib.MapPixels()[5] = 0x123456;
    dib.Create(2, 2);  // the first bitmap goes; the new one is black
    EXPECT_EQ(dib.RGBsize(), 16);
    EXPECT_EQ(dib.DIBits().count('\0'), 16);
    dib.Destroy();
    dib.Destroy();
    dib.Cls();
    EXPECT_FALSE(dib.HasBitmap());
    EXPECT_EQ(dib.MapBitsArray(), nullptr);
    EXPECT_EQ(dib.Width(), 2);  // the size stays readable

    // A byte array of another size is refused; the right size is copied.
    dib.Create(2, 1);
    EXPECT_FALSE(dib.SetDIBits(QByteArray(4, '\x11')));
    EXPECT_EQ(dib.DIBits().count('\0'), 8);
    EXPECT_TRUE(dib.SetDIBits(QByteArray(8, '\x11')));
    EXPECT_EQ(dib.DIBits(), QByteArray(8, '\x11'));

    GSDIB_lite copy;
    copy.CloneDIB(dib);
    EXPECT_EQ(copy.DIBits(), dib.DIBits());
}

TEST(DibSurface, ItsErrorsCarryTheirNumbers)
{
    GSDIB_lite dib;
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    try {
        dib.Clone(picture, false);
        ADD_FAILURE() << "a clone without a bitmap";
    } catch (const DibError& e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_EQ(e.description(), "DIB has to be created first");
    }
    try {
        dib.Create(70000, 70000);
        ADD_FAILURE() << "an overflowing size";
    } catch (const DibError& e) {
        EXPECT_EQ(e.number(), GSDIB_lite::kOverflow);
    }
    try {
        dib.Create(0, 0);
        ADD_FAILURE() << "an empty bitmap";
    } catch (const DibError& e) {
        EXPECT_EQ(e.number(), 825);
        EXPECT_TRUE(e.description().startsWith("DIB failed to create.\r\nGDI Resources may be low."));
    }
    dib.Clone(picture, true);
    EXPECT_EQ(dib.Width(), 8);
    EXPECT_EQ(dib.picture().pixel(3, 0) & 0xFFFFFF, 0xFF0000u);
}
