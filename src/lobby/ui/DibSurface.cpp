/*
 * Keeps a 32-bit pixel buffer in a QImage whose row order is the reverse of the picture's. The
 * owner writes to it through raw pointers, and it is turned into a top-first opaque image for
 * painting. Create must come before any other use. Without a bitmap, each reader returns empty,
 * false or null, or does nothing.
 */
#include "lobby/ui/DibSurface.h"

#include <QPainter>
#include <cstring>
#include <limits>

namespace kv {

void GSDIB_lite::Create(int width, int height)
{
    Destroy();
    // Checked in 64 bits: width 600000000 gives 2400000000 bytes a line, above the int limit, so
    // DibError 6.
    const qint64 line = qint64(width) * 4;
    if (width < 0 || height < 0 || line > std::numeric_limits<int>::max()
        || line * height > std::numeric_limits<int>::max())
        throw DibError(kOverflow, QStringLiteral("Overflow"));
    // The size is kept even if allocation then fails.
    width_ = width;
    height_ = height;
    // A zero width or height gives a null image, which throws the create failure.
    QImage memory(width, height, QImage::Format_RGB32);
    // RGB32 keeps exactly Width x 4 bytes a line, one block for all rows.
    if (memory.isNull() || memory.bytesPerLine() != width * 4)
        throw DibError(kCreateFailed, QStringLiteral("DIB failed to create.\r\nGDI Resources may be low.\r\n\r\n"
                                                     "Please restart your system and try again."));
    memory_ = std::move(memory);
    // A new RGB32 image's contents are undefined until cleared.
    Cls();
}

void GSDIB_lite::Clone(const QImage& picture, bool resize)
{
    if (resize)
        Create(picture.width(), picture.height());
    if (!HasBitmap())
        throw DibError(kNotCreated, QStringLiteral("DIB has to be created first"));
    // Stretched to the surface's size without keeping the aspect ratio, then flipped so the bottom
    // row comes first.
    const QImage scaled = picture.scaled(width_, height_).convertToFormat(QImage::Format_RGB32);
    memory_ = scaled.mirrored(false, true);
}

void GSDIB_lite::CloneDIB(const GSDIB_lite& source)
{
    // Create's errors pass through, so a source of size 0 makes this throw.
    Create(source.width_, source.height_);
    if (source.HasBitmap() && HasBitmap())
        std::memcpy(memory_.bits(), source.memory_.constBits(), size_t(RGBsize()));
}

void GSDIB_lite::PaintTo(QPainter& painter, int x, int y) const
{
    if (!HasBitmap())
        return;
    painter.drawImage(x, y, picture());
}

void GSDIB_lite::Cls()
{
    if (HasBitmap())
        std::memset(memory_.bits(), 0, size_t(RGBsize()));
}

void GSDIB_lite::Destroy()
{
    Cls();
    memory_ = QImage();
    shown_ = QImage();
}

QByteArray GSDIB_lite::DIBits() const
{
    if (!HasBitmap())
        return {};
    return QByteArray(reinterpret_cast<const char*>(memory_.constBits()), qsizetype(RGBsize()));
}

bool GSDIB_lite::SetDIBits(const QByteArray& bytes)
{
    if (!HasBitmap() || bytes.size() != RGBsize())
        return false;
    std::memcpy(memory_.bits(), bytes.constData(), size_t(RGBsize()));
    return true;
}

uchar* GSDIB_lite::MapBitsArray() { return HasBitmap() ? memory_.bits() : nullptr; }

quint32* GSDIB_lite::MapPixels() { return reinterpret_cast<quint32*>(MapBitsArray()); }

QImage GSDIB_lite::picture() const
{
    if (!HasBitmap())
        return {};
    // The last memory row is the picture's top row; the unused fourth byte
    // (0 in the owner's pixels) becomes the opaque alpha that Qt expects.
    if (shown_.size() != memory_.size())
        shown_ = QImage(width_, height_, QImage::Format_RGB32);
    for (int y = 0; y < height_; ++y) {
        // With height 3, picture row 0 is read from memory row 2.
        const auto* from = reinterpret_cast<const quint32*>(memory_.constScanLine(height_ - 1 - y));
        auto* to = reinterpret_cast<quint32*>(shown_.scanLine(y));
        for (int x = 0; x < width_; ++x)
            to[x] = from[x] | 0xFF000000u;
    }
    return shown_;
}

} // namespace kv
