#pragma once
// The notice over the table's felt: what of the game's records the disk
// refused (hands kept by the client, hands lost with an earlier run, the
// game's record for the server). Play overwrites the status line and the
// chat may stand under the docked panel, so the member is told here, on the
// felt left of the part the panel covers, where nothing of the game stands.
// A line told stays until its cause is gone or the game's table is left;
// the member's click puts the notice away, and it stands again whenever one
// of its lines changes to another text (another hand kept, the record for
// the server refused), not when a line is told again as it was.
#include "state/Controls.h"

#include <QString>
#include <array>

namespace kv {

class ControlList;

struct RecordNotice {
    enum Line { KeptHands, LostHands, PendingRecord, kLines };

    std::array<QString, kLines> Lines;
    // Drawn: the lines set, one under the other.
    LabelState Label{QString(), true, false};

    void SetLine(Line line, const QString& text);
    // The member's click.
    void Click();
    // Every line gone: a new game, or the game's table left (the notice goes
    // with its game; the lobby names what is still kept, and the client
    // keeps the records themselves).
    void Clear();

    void addControls(ControlList& l);
};

}  // namespace kv
