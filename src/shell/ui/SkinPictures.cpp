/*
 * Reads skin pictures on first request and keeps each one for the object's life, null ones
 * included.
 */
#include "shell/ui/SkinPictures.h"
#include "shell/ui/ShippedPicture.h"

namespace kv {

SkinPictures::SkinPictures(QString folder)
    : folder_(std::move(folder))
{
}

const QPixmap& SkinPictures::Slika(int index) const
{
    auto it = cache_.find(index);
    if (it == cache_.end()) {
        QPixmap p;
        // Only indices 0 to 99 are read from disk; any other index caches a null picture.
        if (index >= 0 && index < 100)
            p = ReadShippedPicture(folder_ + QStringLiteral("/Slika%1.png").arg(index));
        it = cache_.emplace(index, p).first;
    }
    return it->second;
}

const QPixmap& SkinPictures::P1() const
{
    if (!p1_)
        p1_ = QPixmap(folder_ + QStringLiteral("/P1.png"));
    return *p1_;
}

} // namespace kv
