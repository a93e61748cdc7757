/*
 * Helpers the table window's parts share for drawing model state. makeTableGrid builds a read-only
 * grid whose delegate paints each cell's pixmap, held under kPictureRole, centred over the normal
 * item. drawGridCell fills one item, creating it on first use, and stores the picture with a key
 * under kPictureKeyRole, so a repeat draw of the same strip cell leaves the item untouched. Every
 * setter here compares before writing, so redrawing an unchanged model changes nothing.
 */
#include "table/ui/TableDrawing.h"

#include "table/ui/PicClip.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

namespace kv {

namespace {

// The roles of a cell's picture and of the strip cell it was taken from.
constexpr int kPictureRole = Qt::UserRole;
constexpr int kPictureKeyRole = Qt::UserRole + 1;

// Paints a cell as usual, then its picture centred over it.
class PictureCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QPixmap picture = index.data(kPictureRole).value<QPixmap>();
        if (picture.isNull())
            return;
        // The picture is not scaled: one larger than the cell is cropped to its top-left part of
        // the cell's size.
        const QSize size = picture.size().boundedTo(option.rect.size());
        const QRect at = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, option.rect);
        painter->drawPixmap(at, picture, QRect(QPoint(0, 0), size));
    }
};

Qt::Alignment gridAlignment(int code)
{
    switch (code) {
    case 2: return Qt::AlignLeft | Qt::AlignBottom;
    case 4: return Qt::AlignCenter;
    case 7: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

QColor vbColour(quint32 c)
{
    // The low byte is red: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QTableWidget* makeTableGrid(QWidget* parent, int rows, int cols)
{
    auto* grid = new QTableWidget(rows, cols, parent);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setStyleSheet(QStringLiteral("QTableWidget { background: #f5f0dc; gridline-color: #b4aa96; font-size: 11px; }"
                                       "QTableWidget::item { padding: 0px; }"));
    // A score is shown whole or not at all: an elided "-1…" reads as a
    // different number.
    grid->setTextElideMode(Qt::ElideNone);
    grid->setWordWrap(false);
    grid->setItemDelegate(new PictureCellDelegate(grid));
    return grid;
}

void drawGridCell(QTableWidget* grid, int row, int col, const GridCell& cell, int alignment, const PicClip& strip,
                  int stripKey)
{
    QTableWidgetItem* item = grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, col, item);
    }
    if (item->text() != cell.Text)
        item->setText(cell.Text);
    const Qt::Alignment a = gridAlignment(alignment);
    if (item->textAlignment() != int(a))
        item->setTextAlignment(a);
    // The strip and the cell of the picture shown; set again only when they change.
    const qint64 key = cell.Picture < 0 ? -1 : qint64(stripKey) * 1000 + cell.Picture;
    const QVariant shown = item->data(kPictureKeyRole);
    // With no key stored yet, only a real picture is set, so an empty cell never gains the roles;
    // otherwise any change of key, including to -1, resets them.
    if (shown.isValid() ? shown.toLongLong() != key : key >= 0) {
        item->setData(kPictureRole, cell.Picture < 0 ? QPixmap() : strip.cell(cell.Picture));
        item->setData(kPictureKeyRole, key);
    }
}

void FollowTimer(QTimer& timer, bool enabled, int ms)
{
    // Compared first because setting the interval of a running timer restarts it.
    if (timer.interval() != ms)
        timer.setInterval(ms);
    if (enabled && !timer.isActive())
        timer.start();
    else if (!enabled && timer.isActive())
        timer.stop();
}

void drawLabelState(QLabel* widget, const LabelState& label)
{
    if (widget->text() != label.Caption)
        widget->setText(label.Caption);
    widget->setVisible(label.Visible);
    widget->setEnabled(label.Enabled);
}

}  // namespace kv
