/*
 * Maps photo menu items to table seats and photo windows and builds photo addresses; toggle
 * combines them, flipping the item's caption and returning the window to fill and the address to
 * load.
 */
#include "shell/PhotoAddress.h"

#include <QUrl>

namespace kv {

QString PhotoAddress::url(const QString& site, const QString& playerName, bool large)
{
    // Lower-casing comes before percent-encoding, so "/" in a name becomes "%2f" and stays inside
    // the file name.
    const QString name = QString::fromLatin1(QUrl::toPercentEncoding(playerName.toLower()));
    return large ? site + QStringLiteral("/vslikep/") + name + QStringLiteral(".jpg")
                 : site + QStringLiteral("/mslikep/") + name + QStringLiteral("_m.jpg");
}

int PhotoAddress::seatOf(PhotoItem item, int mySeat)
{
    switch (item) {
    case PhotoItem::MojaSlika:
        return mySeat;
    case PhotoItem::SlikaIgraca2:
        // Other players in seat order, skipping the user's seat: from seat 2, item 2 shows seat 1
        // and item 3 shows seat 3.
        return mySeat == 1 ? 2 : 1;
    case PhotoItem::SlikaIgraca3:
        return mySeat == 1 || mySeat == 2 ? 3 : 2;
    }
    return 0;
}

int PhotoAddress::windowOf(PhotoItem item, int mySeat)
{
    const int seat = seatOf(item, mySeat);
    // A seat outside 1..3, such as a spectator's own seat 0, is shown in window 3.
    return seat >= 1 && seat <= 3 ? seat : 3;
}

PhotoItem PhotoAddress::itemOfWindow(int window, int mySeat)
{
    if (window == mySeat)
        return PhotoItem::MojaSlika;
    if (window == 1)
        return PhotoItem::SlikaIgraca2;
    if (window == 2)
        return mySeat == 3 ? PhotoItem::SlikaIgraca3 : PhotoItem::SlikaIgraca2;
    return PhotoItem::SlikaIgraca3;
}

PhotoToggle PhotoAddress::toggle(MenuItemState& item, PhotoItem which, int mySeat, const QString& site,
                                 const QString& playerName)
{
    // The size comes from the caption before it is replaced, so each click alternates large and
    // small.
    const bool large = item.Caption.startsWith(QLatin1Char('V'));
    item.Caption = large ? QStringLiteral("Manja slika") : QStringLiteral("Veća slika");
    return {windowOf(which, mySeat), url(site, playerName, large)};
}

}  // namespace kv
