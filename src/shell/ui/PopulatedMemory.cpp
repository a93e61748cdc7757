/*
 * Allocates image and file memory as anonymous private mappings, asking for the pages up front
 * where MAP_POPULATE exists. QImage's cleanup callback unmaps an image, using a heap Mapping that
 * holds the address and size; the destructor unmaps a file.
 */
#include "shell/ui/PopulatedMemory.h"

#include <QFile>

#include <limits>

#include <sys/mman.h>

namespace kv {

namespace {

#ifdef MAP_POPULATE
constexpr int kPopulate = MAP_POPULATE;
#else
// Without the flag the mapping is still made, and its pages fault in on first touch.
constexpr int kPopulate = 0;
#endif

struct Mapping {
    void* at;
    size_t size;
};

void Unmap(void* info)
{
    const auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->at, mapping->size);
    delete mapping;
}

} // namespace

QImage NewPopulatedImage(const QSize& size, QImage::Format format)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (size.isEmpty() || depth == 0)
        return {};
    // Each row is padded to a multiple of 32 bits: 10 pixels at 24 bits are 240 bits, (240 + 31) /
    // 32 * 4 = 32 bytes.
    const qint64 lineBytes = (qint64(size.width()) * depth + 31) / 32 * 4;
    const qint64 bytes = lineBytes * size.height();
    if (lineBytes > std::numeric_limits<int>::max() / 2 || bytes > std::numeric_limits<qsizetype>::max() / 2)
        return {};
    void* at = mmap(nullptr, size_t(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | kPopulate, -1, 0);
    if (at == MAP_FAILED)
        return QImage(size, format);
    return QImage(static_cast<uchar*>(at), size.width(), size.height(), qsizetype(lineBytes), format, Unmap,
        new Mapping { at, size_t(bytes) });
}

PopulatedFile::PopulatedFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0
        || file.size() > std::numeric_limits<qsizetype>::max() / 2)
        return;
    // The bytes are read into fresh memory rather than mapped from the file:
    // a mapped file that shrinks while it is read faults the process.
    const auto size = size_t(file.size());
    void* at = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | kPopulate, -1, 0);
    if (at == MAP_FAILED)
        return;
    const qint64 read = file.read(static_cast<char*>(at), qint64(size));
    if (read <= 0) {
        munmap(at, size);
        return;
    }
    bytes_ = static_cast<const uchar*>(at);
    // The size is what was actually read, which can be less than the file's size if it shrank; the
    // whole mapping is kept for munmap.
    size_ = qsizetype(read);
    mapped_ = size;
}

PopulatedFile::~PopulatedFile()
{
    if (bytes_)
        munmap(const_cast<uchar*>(bytes_), mapped_);
}

} // namespace kv
