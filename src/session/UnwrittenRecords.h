#pragma once
// What of the member's records the disk refused and the client still keeps
// (a game's hands, the game's record for the server) goes with the program
// unless the disk takes it before the end. So the orderly exit tries it once
// more; what is still refused is named in a box that asks the member to make
// room before its "OK", which tries once more; what the disk refuses even
// then is named in a last box, as lost. With nothing kept there is no box.
#include <QString>
#include <QStringList>

namespace kv {

class MessageBoxes;

// The client's records the disk refused, as the end sees them.
class UnwrittenRecords {
public:
    virtual ~UnwrittenRecords() = default;
    // What the disk still refuses, a line each; empty when nothing is kept.
    virtual QStringList UnwrittenRecordLines() const = 0;
    // One more try to write all that is kept.
    virtual void WriteUnwrittenRecords() = 0;
};

// The end's tries and boxes. `text` is the box the end shows of its own (a
// connection that could not be made again), or empty: what is still refused
// is named under it, and it is shown whatever is kept.
void TryUnwrittenRecordsAtTheEnd(UnwrittenRecords& records, MessageBoxes& boxes, const QString& text);

// The box that names what is still refused and asks for room (under `text`
// when given), and the last one, naming it as lost.
QString RoomForUnwrittenRecordsText(const QString& text, const QStringList& lines);
QString LostRecordsText(const QStringList& lines);

}  // namespace kv
