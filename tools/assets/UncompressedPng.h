#pragma once
// Writes a picture as an 8-bit RGBA PNG whose rows carry no filter (filter
// type 0) and whose deflate stream holds stored blocks only: the pixels are
// in the file as they are, and the client copies them out instead of
// inflating them, for the pictures a window needs before it first paints.
// Any viewer still opens the file; the pixels are the same as a QImage::save
// would write.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>

#include <algorithm>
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

// The zlib stream of `data` in stored blocks of at most `blockBytes`.
inline QByteArray storedZlib(const QByteArray& data, int blockBytes)
{
    blockBytes = qBound(1, blockBytes, 0xffff);
    QByteArray out("\x78\x01", 2); // deflate, 32 KB window, no dictionary
    qsizetype at = 0;
    do {
        const int n = int(std::min<qsizetype>(blockBytes, data.size() - at));
        const bool last = at + n == data.size();
        out.append(char(last ? 1 : 0)); // final bit; block type 0: stored
        const quint16 length = quint16(n);
        char lengths[4];
        qToLittleEndian(length, lengths);
        qToLittleEndian(quint16(~length), lengths + 2);
        out.append(lengths, 4);
        out.append(data.constData() + at, n);
        at += n;
    } while (at < data.size());
    std::uint32_t a = 1, b = 0; // Adler-32
    for (const char c : data) {
        a = (a + static_cast<std::uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    appendBigEndian(out, (b << 16) | a);
    return out;
}

// The PNG file's bytes; empty for a null picture. The stream goes in stored
// blocks of `blockBytes` and IDAT chunks of `chunkBytes` (the largest there
// are, unless a test asks for other cuts).
inline QByteArray uncompressedPng(const QImage& picture, int blockBytes = 0xffff, qsizetype chunkBytes = 1 << 30)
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
    const QByteArray zlib = storedZlib(rows, blockBytes);

    QByteArray header;
    appendBigEndian(header, static_cast<std::uint32_t>(w));
    appendBigEndian(header, static_cast<std::uint32_t>(h));
    header.append(char(8)); // bit depth
    header.append(char(6)); // colour type: RGBA
    header.append(3, '\0'); // deflate, adaptive filtering method, no interlace

    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    appendPngChunk(out, "IHDR", header);
    for (qsizetype at = 0; at < zlib.size(); at += chunkBytes)
        appendPngChunk(out, "IDAT", zlib.mid(at, chunkBytes));
    appendPngChunk(out, "IEND", {});
    return out;
}

inline bool saveUncompressedPng(const QImage& picture, const QString& path)
{
    const QByteArray bytes = uncompressedPng(picture);
    QFile f(path);
    return !bytes.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace assets
