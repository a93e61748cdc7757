#pragma once
// A picture cut into equal cells, numbered row by row from the top left: the
// card strips of the table (faces and back), the small-card strips and the
// smiley palettes are taken cell by cell from such pictures.
#include <QImage>
#include <QPixmap>
#include <QString>

#include <vector>

namespace kv {

class PicClip {
public:
    PicClip() = default;
    PicClip(const QImage& picture, int cols, int rows) { setPicture(picture, cols, rows); }

    // Loads a picture file by its content (the ".gif" files of the program
    // hold PNG data) and cuts it into cols x rows cells. False when the file
    // cannot be read; the clip is then empty.
    bool load(const QString& path, int cols, int rows);
    void setPicture(const QImage& picture, int cols, int rows);

    bool isNull() const { return picture_.isNull(); }
    int cellCount() const { return cols_ * rows_; }
    QSize cellSize() const;
    // Cell n (0-based); a null pixmap outside 0 .. cellCount() - 1. The
    // same cell is the same pixmap each time (made once), so a window that
    // sets it again can see that nothing changed.
    QPixmap cell(int n) const;
    QImage cellImage(int n) const;

private:
    QImage picture_;
    int cols_ = 0;
    int rows_ = 0;
    mutable std::vector<QPixmap> cells_;
};

// Reads a picture by its content, whatever its name's suffix says.
QImage loadPicture(const QString& path);

}  // namespace kv
