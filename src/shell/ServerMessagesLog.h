#pragma once
// The server-messages window (`Form3`) without its window: the text of its
// one box, where the table chat's "Server: " lines go while it is shown, and
// where it stands over the table window.
#include "state/ControlList.h"

#include <QPoint>
#include <QString>

namespace kv {

class ServerMessagesLog {
public:
    static QString initialText() { return QStringLiteral(" Poruke Servera "); }
    // Offsets from the table window's top-left corner, in pixels at any
    // screen resolution (900 and 4000 twips of the design).
    static constexpr int kAboveTable = 60;
    static constexpr double kRightOfTable = 4000.0 / 15.0;

    static bool isServerLine(const QString& line) { return line.startsWith(QLatin1String("Server: ")); }

    const QString& text() const { return text_; }
    // The appended line's place in the text, selected after an append: from
    // selectionStart() to the text's end (nothing before the first append).
    int selectionStart() const { return selStart_; }
    int selectionLength() const { return int(text_.size()) - selStart_; }

    // Appends a line, after a line break unless the box is empty.
    void append(const QString& line);
    // The double click.
    void clear();

    // The box's text and where its selection starts, as the window shows them.
    ControlList controls();

    struct Placement {
        int tableTop;  // the table window pushed down when there was no room
        QPoint window;
    };
    // Where the window goes for a table window at (tableLeft, tableTop) and a
    // server-messages window of the given outer height, all in pixels, or in
    // units of which `perPixel` make one pixel (twips: 15 × DpiScale).
    static Placement place(int tableLeft, int tableTop, int windowHeight, double perPixel = 1.0);

private:
    QString text_ = initialText();
    int selStart_ = int(text_.size());
};

}  // namespace kv
