#include "lobby/ui/LobbyListModel.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <map>

namespace kv {

LobbyListModel::LobbyListModel(const LobbyGrid& list, int columns, QObject* parent)
    : QAbstractTableModel(parent), list_(list), columns_(columns), rows_(list.Rows())
{
}

int LobbyListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int LobbyListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

void LobbyListModel::refresh()
{
    beginResetModel();
    rows_ = list_.Rows();
    endResetModel();
}

QColor LobbyListModel::colour(unsigned value)
{
    if (value == kSystemWorkspace)
        return QGuiApplication::palette().color(QPalette::Mid);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QPixmap LobbyListModel::picture(int number)
{
    static std::map<int, QPixmap> cache;
    const auto it = cache.find(number);
    if (it != cache.end())
        return it->second;
    QPixmap p;
    if (number >= 0 && number <= 4) {
        // The rating strip: one bar of one colour per cell.
        static const unsigned bars[] = {0x90C28C, 0x800000, 0x00FFFF, 0x53811C, 0x0000FF};
        p = QPixmap(6, 20);
        p.fill(colour(bars[number]));
    } else if (number == kMarkPicture) {
        // A handheld device with a light-blue screen.
        p = QPixmap(9, 16);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setBrush(QColor(40, 40, 40));
        g.setPen(Qt::NoPen);
        g.drawRoundedRect(QRectF(0.5, 0.5, 8, 15), 2, 2);
        g.setBrush(QColor(150, 210, 255));
        g.drawRect(QRectF(2, 2.5, 5, 9));
    } else if (number == kEyePicture) {
        // An eye: the game may be watched.
        p = QPixmap(20, 14);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(30, 30, 30), 1.2));
        g.setBrush(Qt::white);
        g.drawEllipse(QRectF(1.5, 2.5, 17, 9));
        g.setBrush(QColor(40, 90, 160));
        g.drawEllipse(QRectF(7, 3.5, 6, 7));
    }
    cache[number] = p;
    return p;
}

QVariant LobbyListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= list_.Rows() || index.column() >= columns_)
        return {};
    const ListRow& row = list_.row(index.row());
    const ListCell& cell = row.cells[std::size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return cell.Text;
    case Qt::ForegroundRole:
        return cell.ForeColor == kNoColour ? QVariant() : QVariant(colour(cell.ForeColor));
    case Qt::BackgroundRole:
        return colour(cell.BackColor == kNoColour ? background : cell.BackColor);
    case Qt::FontRole: {
        if (!cell.Strikethrough && cell.FontSize == 0)
            return {};
        QFont f;
        f.setStrikeOut(cell.Strikethrough);
        if (cell.FontSize > 0) {
            f.setPointSize(cell.FontSize);
            f.setBold(true);
        }
        return f;
    }
    case Qt::DecorationRole:
        return cell.Picture >= 0 ? QVariant(picture(cell.Picture)) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignVCenter | (index.column() == 0 || cell.LeftCentred ? Qt::AlignLeft : Qt::AlignHCenter));
    case Qt::ToolTipRole:
        return toolTip_.isEmpty() ? QVariant() : QVariant(toolTip_);
    case kKeyRole:
        if (!row.tableKey.isEmpty())
            return row.tableKey;
        if (row.game)
            return row.gameNumber;
        return index.column() == 0 ? QVariant(cell.Text) : QVariant();
    default:
        return {};
    }
}

}  // namespace kv
