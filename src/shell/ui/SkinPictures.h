#pragma once
// The pictures that several windows share, kept by the (never shown) menu
// holder window: Slika(0..2) are the normal, hover and pressed faces of the
// picture buttons. They are read from the program folder on first use.
#include <QPixmap>
#include <QString>

#include <map>

namespace kv {

class SkinPictures {
public:
    // Faces of the picture buttons.
    static constexpr int kNormalFace = 0;
    static constexpr int kHoverFace = 1;
    static constexpr int kPressedFace = 2;

    explicit SkinPictures(QString folder);

    // Picture `index` ("Slika<index>.png"); a null picture when it is missing.
    const QPixmap& Slika(int index) const;

    const QString& folder() const { return folder_; }

private:
    QString folder_;
    mutable std::map<int, QPixmap> cache_;
};

} // namespace kv
