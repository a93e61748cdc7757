#pragma once
// Reads a PNG picture that ships with the program as a pixmap ready to draw.
#include <QPixmap>
#include <QString>

namespace kv {

// Qt's own loading first offers every file to each image plugin (which loads
// the JPEG, GIF and ICO plugins and libjpeg with them) and converts a large
// picture with transparency to the drawing format on worker threads that it
// starts for that; before the start window's first paint both cost more than
// decoding the picture. This reads with the built-in PNG reader and converts
// on the calling thread; a PNG that keeps its pixels uncompressed is copied
// straight into the drawing format. A file that is no PNG is read as Qt reads it; a
// missing or unreadable one gives a null pixmap.
QPixmap ReadShippedPicture(const QString& path);

} // namespace kv
