/*
 * Lets the base class paint the box as styled, then strokes a tick inside the indicator's
 * rectangle when the box is fully checked.
 */
#include "shell/ui/TickCheckBox.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace kv {

TickCheckBox::TickCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

QRect TickCheckBox::indicatorRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
}

void TickCheckBox::paintEvent(QPaintEvent* e)
{
    QCheckBox::paintEvent(e);
    // Unchecked and partially checked boxes get no tick.
    if (checkState() != Qt::Checked)
        return;
    const QRectF r = QRectF(indicatorRect()).adjusted(1, 1, -1, -1);
    // Indicators under 6 pixels wide or high, which is 4 after the one-pixel inset, are too small
    // for a tick.
    if (r.width() < 4 || r.height() < 4)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor ink = kTickColour;
    if (!isEnabled())
        ink.setAlpha(110);
    // The pen width scales with the indicator: a 13-pixel indicator is 11 wide after the inset,
    // giving 11 / 6 ≈ 1.83.
    p.setPen(QPen(ink, std::max(1.6, r.width() / 6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(r.left() + r.width() * 0.18, r.top() + r.height() * 0.52);
    tick.lineTo(r.left() + r.width() * 0.42, r.top() + r.height() * 0.78);
    tick.lineTo(r.left() + r.width() * 0.84, r.top() + r.height() * 0.2);
    p.drawPath(tick);
}

}  // namespace kv
