#pragma once
// The columns of the info pane. Its reports set figures apart from their
// labels with runs of Tab characters whose lengths suit one font's widths;
// drawn at plain tab stops, labels of other widths send the figures of one
// card to several places. Here each run of tabs inside a line moves on to the
// next column instead, and the columns are set for the whole pane, each one
// just right of the widest text before it, so a card's figures stand in one
// column whatever font draws it. The tabs a line begins with indent it.
#include <QFontMetricsF>
#include <QList>
#include <QString>
#include <QTextOption>
#include <vector>

class QTextDocument;

namespace kv {

class InfoPaneColumns {
public:
    // `scale`: the screen scale of the pane; `limit`: the widest label, in
    // pixels, that still sets a column (a wider one just moves to the next).
    InfoPaneColumns(double scale, double limit) : scale_(scale), limit_(limit) {}

    // The pane was emptied.
    void clear();

    // A line to be drawn in the font `metrics` measure (as the pane draws
    // it): the text to insert, every inner run of tabs one tab, and in
    // `indent` the pixels its leading tabs indent it by.
    QString add(const QString& text, const QFontMetricsF& metrics, double* indent);

    // The columns' left edges, in pixels, as they stand.
    std::vector<double> columns() const;

    // The columns as tab stops, for a line drawn now.
    QList<QTextOption::Tab> tabs() const;

    // Gives every line of the document the columns' tab stops, when they
    // changed since the last call.
    void apply(QTextDocument& document);

private:
    double scale_;
    double limit_;
    // The widest text seen between column k - 1 (or the line's start) and
    // column k, for every column k.
    std::vector<double> widest_;
    bool changed_ = true;
};

}  // namespace kv
