#pragma once
// A 32-bit drawing surface whose pixel memory the owner changes directly:
// each pixel 4 bytes blue, green, red and one unused byte (0x00RRGGBB read as
// a little-endian number), each scan line Width x 4 bytes, the bottom row of
// the picture first. A whole frame is computed in memory and painted at once.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <stdexcept>

class QPainter;

namespace kv {

// A failure of the surface, with its error number: 825 when the bitmap
// cannot be made, 6 for a size that overflows, -1 for a surface used
// before it was made.
class DibError : public std::runtime_error {
public:
    DibError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description)
    {
    }
    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

class GSDIB_lite {
public:
    static constexpr int kCreateFailed = 825;
    static constexpr int kOverflow = 6;
    static constexpr int kNotCreated = -1;

    // A new bitmap of width x height pixels, all black; the old one is
    // released first. Throws DibError.
    void Create(int width, int height);
    // Stretches a picture over the whole surface; with `resize` the surface
    // first takes the picture's size. Throws DibError without a bitmap.
    void Clone(const QImage& picture, bool resize);
    // Becomes a copy of another surface.
    void CloneDIB(const GSDIB_lite& source);
    // Paints the surface onto a painter at (x, y), as the picture shows it.
    void PaintTo(QPainter& painter, int x, int y) const;
    // Every byte of the pixel memory 0 (black); nothing without a bitmap.
    void Cls();
    // Releases the bitmap; the size stays readable.
    void Destroy();

    bool HasBitmap() const { return !memory_.isNull(); }
    qint64 RGBsize() const { return qint64(width_) * 4 * height_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int BytesPerScanLine() const { return width_ * 4; }

    // A copy of the pixel memory.
    QByteArray DIBits() const;
    // Copies RGBsize bytes into the pixel memory; an array of another size
    // is refused (false) and nothing changes.
    bool SetDIBits(const QByteArray& bytes);

    // The pixel memory, bytes or whole pixels (nullptr without a bitmap):
    // RGBsize bytes, Width x Height pixels.
    uchar* MapBitsArray();
    quint32* MapPixels();

    // The picture as it shows (top row first).
    QImage picture() const;

private:
    // Memory row m is image row m: the picture's row Height - 1 - m.
    QImage memory_;
    mutable QImage shown_;  // the picture as painted, kept between frames
    int width_ = 0;
    int height_ = 0;
};

} // namespace kv
