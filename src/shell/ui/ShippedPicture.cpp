#include "shell/ui/ShippedPicture.h"

#include "shell/ui/PopulatedMemory.h"
#include "shell/ui/UncompressedPng.h"

#include <QImage>
#include <QImageReader>
#include <QRgb>

namespace kv {

namespace {

// The file's pixels when it keeps them uncompressed.
QImage ReadUncompressed(const QString& path)
{
    const PopulatedFile file(path);
    return ReadUncompressedPng(file.bytes(), file.size());
}

} // namespace

QPixmap ReadShippedPicture(const QString& path)
{
    QImage uncompressed = ReadUncompressed(path);
    if (!uncompressed.isNull())
        return QPixmap::fromImage(std::move(uncompressed), Qt::NoFormatConversion);
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        return QPixmap(path);
    if (image.format() == QImage::Format_ARGB32) {
        // Most pixels of the pictures are opaque or wholly transparent.
        const int width = image.width();
        for (int y = 0; y < image.height(); ++y) {
            auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (QRgb* const end = pixel + width; pixel != end; ++pixel) {
                const int alpha = qAlpha(*pixel);
                if (alpha != 255)
                    *pixel = alpha == 0 ? 0 : qPremultiply(*pixel);
            }
        }
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    }
    // The picture is drawn as it is read: opaque ones stay opaque, and the
    // premultiplied format is the one the painter draws transparency in.
    return QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
}

} // namespace kv
