#pragma once
// Memory that is present from the start. The first touch of each fresh page
// of memory or of a mapped file is a page fault of its own, which costs
// microseconds apiece on a virtual machine: for a window-sized picture,
// more than decoding it. Mapped with its pages populated, the kernel
// provides them all in one call.
#include <QImage>
#include <QString>

#include <cstddef>

namespace kv {

// An image of `size` in `format` on memory whose pages are present; a
// plain QImage where that cannot be had. Null when neither can.
QImage NewPopulatedImage(const QSize& size, QImage::Format format);

// A file's bytes, read into memory whose pages are present, for reading
// while the object lives. Empty when the file cannot be opened or read.
class PopulatedFile {
public:
    explicit PopulatedFile(const QString& path);
    ~PopulatedFile();
    PopulatedFile(const PopulatedFile&) = delete;
    PopulatedFile& operator=(const PopulatedFile&) = delete;

    const uchar* bytes() const { return bytes_; }
    qsizetype size() const { return size_; }

private:
    const uchar* bytes_ = nullptr;
    qsizetype size_ = 0;
    size_t mapped_ = 0;
};

} // namespace kv
