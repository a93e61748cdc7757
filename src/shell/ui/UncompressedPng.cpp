#include "shell/ui/UncompressedPng.h"

#include "shell/ui/PopulatedMemory.h"

#include <QRgb>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

namespace kv {

namespace {

constexpr uchar kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Larger pictures are left to the general reader.
constexpr quint32 kMaxSide = 16384;

// Copies `n` bytes of `source` (anything that hands out its bytes in
// pieces, see below) to `to`; false when it holds fewer.
template <class Source>
bool ReadBytes(Source& source, uchar* to, qsizetype n)
{
    while (n > 0) {
        const uchar* from = nullptr;
        const qsizetype part = source.take(from, n);
        if (part == 0)
            return false;
        std::memcpy(to, from, size_t(part));
        to += part;
        n -= part;
    }
    return true;
}

// The picture data: the IDAT chunks' contents, one after the other.
class ChunkData {
public:
    ChunkData(const uchar* bytes, qsizetype size, qsizetype firstChunk)
        : bytes_(bytes)
        , size_(size)
        , next_(firstChunk)
    {
    }

    // Points `from` at the next bytes, at most `most` of them, that lie
    // together in the file; how many, none at the end of the IDAT chunks.
    qsizetype take(const uchar*& from, qsizetype most)
    {
        if (left_ == 0 && !nextChunk())
            return 0;
        const qsizetype part = std::min(most, left_);
        from = bytes_ + at_;
        at_ += part;
        left_ -= part;
        return part;
    }

    // After the stream: the chunks that follow are IEND and nothing else
    // (but empty IDAT chunks).
    bool endsCleanly() const
    {
        if (left_ != 0)
            return false;
        for (qsizetype at = next_; size_ - at >= 12; at += 12) {
            const quint32 length = qFromBigEndian<quint32>(bytes_ + at);
            if (std::memcmp(bytes_ + at + 4, "IEND", 4) == 0)
                return length == 0;
            if (std::memcmp(bytes_ + at + 4, "IDAT", 4) != 0 || length != 0)
                return false;
        }
        return false;
    }

private:
    bool nextChunk()
    {
        // An empty IDAT chunk is passed over.
        while (size_ - next_ >= 12 && std::memcmp(bytes_ + next_ + 4, "IDAT", 4) == 0) {
            const quint32 length = qFromBigEndian<quint32>(bytes_ + next_);
            if (qint64(length) > qint64(size_ - next_ - 12))
                return false;
            at_ = next_ + 8;
            left_ = qsizetype(length);
            next_ = at_ + left_ + 4; // past the checksum
            if (left_ > 0)
                return true;
        }
        return false;
    }

    const uchar* bytes_;
    qsizetype size_;
    qsizetype next_;
    qsizetype at_ = 0;
    qsizetype left_ = 0;
};

// The bytes of the IDAT chunks from `firstChunk` on, each chunk's length
// checked against the file: what ChunkData can hand out.
qint64 IdatBytes(const uchar* bytes, qsizetype size, qsizetype firstChunk)
{
    qint64 total = 0;
    for (qsizetype at = firstChunk; size - at >= 12 && std::memcmp(bytes + at + 4, "IDAT", 4) == 0;) {
        const quint32 length = qFromBigEndian<quint32>(bytes + at);
        if (qint64(length) > qint64(size - at - 12))
            break;
        total += length;
        at += 12 + qsizetype(length);
    }
    return total;
}

// The IDAT bytes a picture of `width` by `height` takes at the least: the
// zlib header, each row's filter byte and pixels, a 5-byte header for each
// stored block of at most 65,535 bytes, and the stream's checksum.
qint64 LeastIdatBytes(quint32 width, quint32 height)
{
    const qint64 raw = qint64(height) * (1 + qint64(width) * 4);
    const qint64 blocks = std::max<qint64>(1, (raw + 0xffff - 1) / 0xffff);
    return 2 + raw + 5 * blocks + 4;
}

// The inflated stream of stored deflate blocks.
class StoredBlocks {
public:
    explicit StoredBlocks(ChunkData& data)
        : data_(data)
    {
    }

    // As ChunkData::take, within the blocks' contents.
    qsizetype take(const uchar*& from, qsizetype most)
    {
        while (left_ == 0)
            if (!nextBlock())
                return 0;
        const qsizetype part = data_.take(from, std::min(most, left_));
        left_ -= part;
        return part;
    }

    // Every block read to its end, the last one marked final, and the
    // stream's checksum present.
    bool ended()
    {
        while (left_ == 0 && !final_)
            if (!nextBlock())
                return false;
        uchar adler[4];
        return left_ == 0 && ReadBytes(data_, adler, 4);
    }

private:
    bool nextBlock()
    {
        if (final_)
            return false;
        uchar header[5];
        // Stored blocks keep the stream byte-aligned: the three header bits
        // fill one byte with the padding behind them.
        if (!ReadBytes(data_, header, 5) || (header[0] & 0x06) != 0)
            return false;
        const quint16 length = qFromLittleEndian<quint16>(header + 1);
        if (quint16(~qFromLittleEndian<quint16>(header + 3)) != length)
            return false;
        final_ = header[0] & 1;
        left_ = length;
        return true;
    }

    ChunkData& data_;
    qsizetype left_ = 0;
    bool final_ = false;
};

// One pixel's R, G, B, A bytes in the painter's format: read as a
// big-endian word and turned one byte to the right, A R G B, premultiplied.
QRgb PainterPixel(const uchar* rgba)
{
    const QRgb argb = std::rotr(qFromBigEndian<quint32>(rgba), 8);
    if (Q_LIKELY(argb >= 0xff000000u)) // opaque
        return argb;
    return argb < 0x01000000u ? 0 : qPremultiply(argb);
}

// Reads `count` pixels from the stream into `to`, where they lie in the
// file; a pixel cut by the end of a block or a chunk is put together first.
bool ReadPixels(StoredBlocks& stream, QRgb* to, qsizetype count)
{
    uchar cut[4];
    qsizetype inCut = 0;
    for (qsizetype bytes = count * 4; bytes > 0;) {
        const uchar* from = nullptr;
        qsizetype n = stream.take(from, bytes);
        if (n == 0)
            return false;
        bytes -= n;
        if (inCut > 0) {
            const qsizetype rest = std::min(4 - inCut, n);
            std::memcpy(cut + inCut, from, size_t(rest));
            inCut += rest;
            from += rest;
            n -= rest;
            if (inCut == 4) {
                *to++ = PainterPixel(cut);
                inCut = 0;
            }
        }
        for (; n >= 4; n -= 4, from += 4)
            *to++ = PainterPixel(from);
        if (n > 0) {
            std::memcpy(cut, from, size_t(n));
            inCut = n;
        }
    }
    return true;
}

} // namespace

QImage ReadUncompressedPng(const uchar* bytes, qsizetype size)
{
    // Signature, IHDR (length, type, 13 bytes, checksum).
    constexpr qsizetype kFirstChunk = 8 + 4 + 4 + 13 + 4;
    if (!bytes || size < kFirstChunk || std::memcmp(bytes, kSignature, 8) != 0
        || qFromBigEndian<quint32>(bytes + 8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return {};
    const uchar* header = bytes + 16;
    const quint32 width = qFromBigEndian<quint32>(header);
    const quint32 height = qFromBigEndian<quint32>(header + 4);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return {};
    // 8 bits, RGBA, deflate, the only filter method, no interlace.
    if (header[8] != 8 || header[9] != 6 || header[10] != 0 || header[11] != 0 || header[12] != 0)
        return {};

    // The file must hold every byte of the picture it claims before memory
    // is taken for it: a damaged header must not cost a picture's worth.
    if (IdatBytes(bytes, size, kFirstChunk) < LeastIdatBytes(width, height))
        return {};

    ChunkData data(bytes, size, kFirstChunk);
    uchar zlib[2];
    // Deflate with a window of at most 32 KB, no preset dictionary.
    if (!ReadBytes(data, zlib, 2) || (zlib[0] & 0x0f) != 8 || (zlib[0] >> 4) > 7 || (zlib[1] & 0x20) != 0
        || ((zlib[0] << 8) | zlib[1]) % 31 != 0)
        return {};
    StoredBlocks stream(data);

    // A window's background is large enough for its pages to count.
    const QSize pictureSize{static_cast<int>(width), static_cast<int>(height)};
    constexpr qint64 kPopulatedFrom = 64 * 1024;
    QImage image = qint64(width) * height * 4 >= kPopulatedFrom
        ? NewPopulatedImage(pictureSize, QImage::Format_ARGB32_Premultiplied)
        : QImage(pictureSize, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    for (int y = 0; y < int(height); ++y) {
        uchar filter = 0;
        if (!ReadBytes(stream, &filter, 1) || filter != 0
            || !ReadPixels(stream, reinterpret_cast<QRgb*>(image.scanLine(y)), width))
            return {};
    }
    if (!stream.ended() || !data.endsCleanly())
        return {};
    return image;
}

} // namespace kv
