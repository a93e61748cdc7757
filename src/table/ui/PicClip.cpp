/*
 * Cuts one picture into cols x rows equal cells, numbered row by row, and hands each out as an
 * image or as a pixmap made once and cached. setPicture either keeps a usable picture or leaves
 * the clip empty with zero counts, and always drops the cache, which cell() refills lazily.
 */
#include "table/ui/PicClip.h"

#include <QImageReader>

namespace kv {

QImage loadPicture(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

bool PicClip::load(const QString& path, int cols, int rows)
{
    setPicture(loadPicture(path), cols, rows);
    return !isNull();
}

void PicClip::setPicture(const QImage& picture, int cols, int rows)
{
    cells_.clear();
    if (picture.isNull() || cols <= 0 || rows <= 0 || picture.width() < cols || picture.height() < rows) {
        picture_ = QImage();
        cols_ = rows_ = 0;
        return;
    }
    picture_ = picture;
    cols_ = cols;
    rows_ = rows;
}

QSize PicClip::cellSize() const
{
    if (isNull())
        return {};
    // Integer division: a 100 x 50 picture cut 3 x 2 gives 33 x 25 cells, and the last pixel
    // column is never used.
    return {picture_.width() / cols_, picture_.height() / rows_};
}

QImage PicClip::cellImage(int n) const
{
    if (isNull() || n < 0 || n >= cellCount())
        return {};
    const QSize s = cellSize();
    return picture_.copy((n % cols_) * s.width(), (n / cols_) * s.height(), s.width(), s.height());
}

QPixmap PicClip::cell(int n) const
{
    if (isNull() || n < 0 || n >= cellCount())
        return {};
    cells_.resize(std::size_t(cellCount()));
    QPixmap& made = cells_[std::size_t(n)];
    if (made.isNull())
        made = QPixmap::fromImage(cellImage(n));
    return made;
}

}  // namespace kv
