#include "reports/ui/InfoPaneColumns.h"

#include <QFontMetricsF>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

namespace kv {

namespace {
// The room between the widest text and its column, and the grid the columns
// keep to (pixels at the design scale); a leading tab indents by the
// pane's design tab width.
constexpr double kGap = 10;
constexpr double kGrid = 24;
constexpr double kIndentTab = 48;
}  // namespace

void InfoPaneColumns::clear()
{
    widest_.clear();
    changed_ = true;
}

QString InfoPaneColumns::add(const QString& text, const QFontMetricsF& metrics, double* indent)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char('\t'))
        ++start;
    *indent = double(start) * kIndentTab * scale_;
    // Runs of tabs between texts: one tab each.
    QString drawn;
    drawn.reserve(text.size() - start);
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\t') && drawn.endsWith(QLatin1Char('\t')))
            continue;
        drawn += text.at(i);
    }
    const QStringList pieces = drawn.split(QLatin1Char('\t'));
    // Every piece followed by a tab widens its column's room.
    for (qsizetype k = 0; k + 1 < pieces.size(); ++k) {
        const double width = metrics.horizontalAdvance(pieces.at(k)) + (k == 0 ? *indent : 0);
        if (k == 0 && width > limit_)
            break;
        if (size_t(k) >= widest_.size())
            widest_.resize(size_t(k) + 1, 0);
        if (width > widest_[size_t(k)]) {
            widest_[size_t(k)] = width;
            changed_ = true;
        }
    }
    return drawn;
}

std::vector<double> InfoPaneColumns::columns() const
{
    std::vector<double> out;
    double left = 0;
    const double grid = kGrid * scale_;
    for (double widest : widest_) {
        left = std::ceil((left + widest + kGap * scale_) / grid) * grid;
        out.push_back(left);
    }
    return out;
}

QList<QTextOption::Tab> InfoPaneColumns::tabs() const
{
    QList<QTextOption::Tab> out;
    for (double left : columns())
        out.append(QTextOption::Tab(left, QTextOption::LeftTab));
    return out;
}

void InfoPaneColumns::apply(QTextDocument& document)
{
    if (!changed_)
        return;
    changed_ = false;
    // Each line keeps its own tab stops: the lines drawn before the columns
    // moved take the new ones.
    QTextBlockFormat format;
    format.setTabPositions(tabs());
    QTextCursor cursor(&document);
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().tabPositions() == format.tabPositions())
            continue;
        cursor.setPosition(b.position());
        cursor.mergeBlockFormat(format);
    }
}

}  // namespace kv
