#include "shell/ui/UncompressedPng.h"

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

// The picture data: the IDAT chunks' contents, one after the other.
class ChunkData {
public:
    ChunkData(const uchar* bytes, qsizetype size, qsizetype firstChunk)
        : bytes_(bytes)
        , size_(size)
        , next_(firstChunk)
    {
    }

    // Copies `n` bytes to `to`; false when the IDAT chunks hold fewer.
    bool read(uchar* to, qsizetype n)
    {
        while (n > 0) {
            if (left_ == 0 && !nextChunk())
                return false;
            const qsizetype part = std::min(n, left_);
            std::memcpy(to, bytes_ + at_, size_t(part));
            to += part;
            at_ += part;
            left_ -= part;
            n -= part;
        }
        return true;
    }

    // After the stream: the chunks that follow are IEND and nothing else.
    bool endsCleanly()
    {
        if (left_ != 0)
            return false;
        for (;;) {
            const qsizetype start = next_;
            if (size_ - start < 12)
                return false;
            const quint32 length = qFromBigEndian<quint32>(bytes_ + start);
            if (std::memcmp(bytes_ + start + 4, "IEND", 4) == 0)
                return length == 0;
            if (std::memcmp(bytes_ + start + 4, "IDAT", 4) != 0 || length != 0 || !nextChunk())
                return false;
        }
    }

private:
    bool nextChunk()
    {
        if (size_ - next_ < 12 || std::memcmp(bytes_ + next_ + 4, "IDAT", 4) != 0)
            return false;
        const quint32 length = qFromBigEndian<quint32>(bytes_ + next_);
        if (qint64(length) > qint64(size_ - next_ - 12))
            return false;
        at_ = next_ + 8;
        left_ = qsizetype(length);
        next_ = at_ + left_ + 4; // past the checksum
        return true;
    }

    const uchar* bytes_;
    qsizetype size_;
    qsizetype next_;
    qsizetype at_ = 0;
    qsizetype left_ = 0;
};

// The inflated stream of stored deflate blocks.
class StoredBlocks {
public:
    explicit StoredBlocks(ChunkData& data)
        : data_(data)
    {
    }

    bool read(uchar* to, qsizetype n)
    {
        while (n > 0) {
            if (left_ == 0 && !nextBlock())
                return false;
            const qsizetype part = std::min(n, left_);
            if (!data_.read(to, part))
                return false;
            to += part;
            left_ -= part;
            n -= part;
        }
        return true;
    }

    // Every block read to its end, the last one marked final, and the
    // stream's checksum present.
    bool ended()
    {
        while (left_ == 0 && !final_)
            if (!nextBlock())
                return false;
        uchar adler[4];
        return left_ == 0 && data_.read(adler, 4);
    }

private:
    bool nextBlock()
    {
        if (final_)
            return false;
        uchar header[5];
        // Stored blocks keep the stream byte-aligned: the three header bits
        // fill one byte with the padding behind them.
        if (!data_.read(header, 5) || (header[0] & 0x06) != 0)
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

    ChunkData data(bytes, size, kFirstChunk);
    uchar zlib[2];
    // Deflate with a window of at most 32 KB, no preset dictionary.
    if (!data.read(zlib, 2) || (zlib[0] & 0x0f) != 8 || (zlib[0] >> 4) > 7 || (zlib[1] & 0x20) != 0
        || ((zlib[0] << 8) | zlib[1]) % 31 != 0)
        return {};
    StoredBlocks stream(data);

    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    const qsizetype rowBytes = qsizetype(width) * 4;
    for (int y = 0; y < int(height); ++y) {
        uchar filter = 0;
        uchar* row = image.scanLine(y);
        // The row's RGBA bytes land where its pixels go and are turned into
        // the painter's format in place.
        if (!stream.read(&filter, 1) || filter != 0 || !stream.read(row, rowBytes))
            return {};
        auto* pixel = reinterpret_cast<QRgb*>(row);
        for (QRgb* const end = pixel + width; pixel != end; ++pixel) {
            // R, G, B, A in memory, read as a big-endian word and turned
            // one byte to the right: A R G B.
            const QRgb argb = std::rotr(qFromBigEndian<quint32>(pixel), 8);
            if (Q_UNLIKELY(argb < 0xff000000u)) // not opaque
                *pixel = argb < 0x01000000u ? 0 : qPremultiply(argb);
            else
                *pixel = argb;
        }
    }
    if (!stream.ended() || !data.endsCleanly())
        return {};
    return image;
}

} // namespace kv
