#pragma once
// Writes a generated picture as PNG, making its folder first; a failure is
// told on stderr, so a generator can stop with a non-zero exit.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstdio>

namespace assets {

inline bool savePicture(const QImage& img, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace assets
