#include "lobby/ui/DibSurface.h"

#include <QPainter>
#include <cstring>
#include <limits>

namespace kv {

void GSDIB_lite::Create(int width, int height)
{
    Destroy();
    const qint64 line = qint64(width) * 4;
    if (width < 0 || height < 0 || line > std::numeric_limits<int>::max()
        || line * height > std::numeric_limits<int>::max())
        throw DibError(kOverflow, QStringLiteral("Overflow"));
    width_ = width;
    height_ = height;
    QImage memory(width, height, QImage::Format_RGB32);
    // RGB32 keeps exactly Width x 4 bytes a line, one block for all rows.
    if (memory.isNull() || memory.bytesPerLine() != width * 4)
        throw DibError(kCreateFailed, QStringLiteral("DIB failed to create.\r\nGDI Resources may be low.\r\n\r\n"
                                                     "Please restart your system and try again."));
    memory_ = std::move(memory);
    Cls();
}

void GSDIB_lite::Clone(const QImage& picture, bool resize)
{
    if (resize)
        Create(picture.width(), picture.height());
    if (!HasBitmap())
        throw DibError(kNotCreated, QStringLiteral("DIB has to be created first"));
    const QImage scaled = picture.scaled(width_, height_).convertToFormat(QImage::Format_RGB32);
    memory_ = scaled.mirrored(false, true);
}

void GSDIB_lite::CloneDIB(const GSDIB_lite& source)
{
    Create(source.width_, source.height_);
    if (source.HasBitmap() && HasBitmap())
        std::memcpy(memory_.bits(), source.memory_.constBits(), size_t(RGBsize()));
}

void GSDIB_lite::PaintTo(QPainter& painter, int x, int y) const
{
    if (!HasBitmap())
        return;
    // Bottom-up storage: the last memory row is the picture's top row.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.translate(x, y + height_);
    painter.scale(1, -1);
    painter.drawImage(0, 0, memory_);
    painter.restore();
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

QImage GSDIB_lite::picture() const { return HasBitmap() ? memory_.mirrored(false, true) : QImage(); }

} // namespace kv
