#pragma once
// Player photos at the table: the addresses of the small and the large
// photo on the club's web site, which seat each photo item serves, and which
// item a photo window enables or disables by the user's seat.
#include "state/MenuHolder.h"

#include <QString>

namespace kv {

enum class PhotoItem { MojaSlika, SlikaIgraca2, SlikaIgraca3 };

struct PhotoToggle {
    int seat = 0;
    QString url;
};

class PhotoAddress {
public:
    // site + "/mslikep/" + name + "_m.jpg" (small) or "/vslikep/" + name +
    // ".jpg" (large); the name in lower case and percent-encoded, so a name
    // cannot reach another path or address.
    static QString url(const QString& site, const QString& playerName, bool large);

    // The seat a photo item shows for a user in `mySeat`.
    static int seatOf(PhotoItem item, int mySeat);
    // The photo window of a seat: 1..3; the own photo of a spectator takes 3.
    static int windowOf(PhotoItem item, int mySeat);
    // The item photo window `window` answers to.
    static PhotoItem itemOfWindow(int window, int mySeat);

    // The item's click: a caption beginning with "V" asks for the large
    // photo and becomes "Manja slika"; any other asks for the small one and
    // becomes "Veća slika".
    static PhotoToggle toggle(MenuItemState& item, PhotoItem which, int mySeat, const QString& site,
                              const QString& playerName);
};

}  // namespace kv
