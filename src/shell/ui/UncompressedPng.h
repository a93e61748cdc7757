#pragma once
// Reads the pixels of a PNG whose picture data is kept uncompressed: 8-bit
// RGBA, not interlaced, every row without a filter, the deflate stream made
// of stored blocks only, and no chunks but IHDR, IDAT and IEND. Such a file
// is still a PNG that any viewer opens, yet its pixels are copied out of
// the file instead of inflated, filtered and converted row by row: for a
// picture a window needs before its first paint.
#include <QImage>

namespace kv {

// The picture in the painter's format (premultiplied ARGB32), or a null
// image when the bytes are not such a PNG or are cut short; the caller then
// reads the file as any PNG. The checksums are not verified: a damaged file
// shows wrong colours at worst, and every length is checked against the
// bytes there are: the picture's size too, before any memory is taken for
// it.
QImage ReadUncompressedPng(const uchar* bytes, qsizetype size);

} // namespace kv
