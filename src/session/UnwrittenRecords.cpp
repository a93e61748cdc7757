/*
 * Runs the end's sequence: a silent write, then, only when lines remain, a box asking for room,
 * another write once that box returns, and a last box for what the disk still refuses. The two
 * text builders compose those boxes.
 */
#include "session/UnwrittenRecords.h"

#include "platform/MessageBoxes.h"

namespace kv {

void TryUnwrittenRecordsAtTheEnd(UnwrittenRecords& records, MessageBoxes& boxes, const QString& text)
{
    QStringList lines = records.UnwrittenRecordLines();
    if (!lines.isEmpty()) {
        // The disk may have room by now: what it takes is not named.
        records.WriteUnwrittenRecords();
        lines = records.UnwrittenRecordLines();
    }
    // When nothing remains after the silent try, the only box is the end's own text, and none at
    // all when that text is empty.
    if (lines.isEmpty()) {
        if (!text.isEmpty())
            boxes.ShowMessageBox(text);
        return;
    }
    boxes.ShowMessageBox(RoomForUnwrittenRecordsText(text, lines));
    // This write runs only after ShowMessageBox has returned, so room the member made before
    // pressing OK counts.
    records.WriteUnwrittenRecords();
    lines = records.UnwrittenRecordLines();
    if (!lines.isEmpty())
        boxes.ShowMessageBox(LostRecordsText(lines));
}

QString RoomForUnwrittenRecordsText(const QString& text, const QStringList& lines)
{
    // Example: text "X" and lines "a" and "b" give "X", a blank line, "a", "b", then the request
    // on its own line; empty text drops the prefix and its blank line.
    return (text.isEmpty() ? QString() : text + QStringLiteral("\n\n")) + lines.join(QLatin1Char('\n'))
           + QStringLiteral("\nOslobodite mesto na disku pre nego što pritisnete \"OK\".");
}

QString LostRecordsText(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'))
           + QStringLiteral("\nNa disku i dalje nema mesta, pa se ovo gubi sa zatvaranjem programa.");
}

}  // namespace kv
