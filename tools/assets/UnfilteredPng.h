#pragma once
// Writes a picture as an 8-bit RGBA PNG whose rows carry no filter (filter
// type 0) and whose data is deflated at the best level. Such a file is read
// without undoing row filters, which is most of a PNG's decoding time: for
// the pictures a window needs before it first paints. The pixels are the
// same as a QImage::save would write.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>

#include <array>
#include <cstdint>

namespace assets {

inline std::uint32_t pngCrc(const QByteArray& typeAndData)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (const char b : typeAndData)
        c = table[(c ^ static_cast<std::uint8_t>(b)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

inline void appendBigEndian(QByteArray& out, std::uint32_t v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

inline void appendPngChunk(QByteArray& out, const char* type, const QByteArray& data)
{
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const QByteArray typeAndData = QByteArray(type, 4) + data;
    out += typeAndData;
    appendBigEndian(out, pngCrc(typeAndData));
}

// The PNG file's bytes; empty for a null picture.
inline QByteArray unfilteredPng(const QImage& picture)
{
    if (picture.isNull())
        return {};
    const QImage img = picture.convertToFormat(QImage::Format_RGBA8888);
    const int w = img.width();
    const int h = img.height();
    QByteArray rows;
    rows.reserve((w * 4 + 1) * h);
    for (int y = 0; y < h; ++y) {
        rows.append('\0'); // filter type 0: the row as it is
        rows.append(reinterpret_cast<const char*>(img.constScanLine(y)), w * 4);
    }
    // qCompress gives a zlib stream behind a 4-byte length of its own.
    const QByteArray zlib = qCompress(rows, 9).mid(4);

    QByteArray header;
    appendBigEndian(header, static_cast<std::uint32_t>(w));
    appendBigEndian(header, static_cast<std::uint32_t>(h));
    header.append(char(8)); // bit depth
    header.append(char(6)); // colour type: RGBA
    header.append(3, '\0'); // deflate, adaptive filtering method, no interlace

    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    appendPngChunk(out, "IHDR", header);
    appendPngChunk(out, "IDAT", zlib);
    appendPngChunk(out, "IEND", {});
    return out;
}

inline bool saveUnfilteredPng(const QImage& picture, const QString& path)
{
    const QByteArray bytes = unfilteredPng(picture);
    QFile f(path);
    return !bytes.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace assets
