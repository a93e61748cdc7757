#pragma once
// The pictures that several windows share, kept by the (never shown) menu
// holder window: Slika(0..2) are the normal, hover and pressed faces of the
// picture buttons, Slika(3..5) and Slika(6..8) those of the minimise and
// close title buttons, P1 the background of the small dialogs. They are read
// from the program folder on first use.
#include <QPixmap>
#include <QString>

#include <map>
#include <optional>

namespace kv {

class SkinPictures {
public:
    // Faces of the picture buttons.
    static constexpr int kNormalFace = 0;
    static constexpr int kHoverFace = 1;
    static constexpr int kPressedFace = 2;
    // First faces (normal; hover and pressed follow) of the title buttons.
    static constexpr int kMinimiseFace = 3;
    static constexpr int kCloseFace = 6;

    explicit SkinPictures(QString folder);

    // Picture `index` ("Slika<index>.png"); a null picture when it is missing.
    const QPixmap& Slika(int index) const;
    // The dialog background P1 ("P1.png", 600 × 440); null when missing.
    const QPixmap& P1() const;

    const QString& folder() const { return folder_; }

private:
    QString folder_;
    mutable std::map<int, QPixmap> cache_;
    mutable std::optional<QPixmap> p1_;
};

} // namespace kv
