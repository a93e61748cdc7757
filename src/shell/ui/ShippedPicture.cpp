#include "shell/ui/ShippedPicture.h"

#include "shell/ui/PopulatedMemory.h"
#include "shell/ui/UncompressedPng.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QRgb>

namespace kv {

QPixmap ReadShippedPicture(const QString& path)
{
    // The file is read once: a PNG that keeps its pixels uncompressed is
    // copied out of these bytes, any other goes from them to the PNG reader.
    const PopulatedFile file(path);
    QImage uncompressed = ReadUncompressedPng(file.bytes(), file.size());
    if (!uncompressed.isNull())
        return QPixmap::fromImage(std::move(uncompressed), Qt::NoFormatConversion);
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(file.bytes()), file.size());
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "png");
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
