#include "records/ui/ReviewFrame.h"

#include <algorithm>

#include "records/ReplayModel.h"
#include "records/ReviewModel.h"
#include "state/Globals.h"
#include "table/TableSession.h"

#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>

namespace kv {

namespace {

// 0xBBGGRR, or a system colour (top bit set): the highlight.
QColor colourOf(quint32 c, const QPalette& palette)
{
    if (c & 0x80000000u)
        return palette.color(QPalette::Highlight);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The design's place of the frame, in twips: below the previous-hands frame.
constexpr int kLeft = 300, kTop = 6840, kWidth = 8700, kHeight = 4050;

}  // namespace

ReviewFrame::ReviewFrame(Globals& g, TableSession& session, ReviewModel& review, QWidget* parent)
    : QFrame(parent), g_(g), s_(session), review_(review)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(28, 131, 81));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    caption_ = new QLabel(QStringLiteral("Pregled partija:"), this);
    caption_->setStyleSheet(QStringLiteral("font-weight: bold; color: white;"));
    GridPP_ = new QTableWidget(this);
    GridPP_->verticalHeader()->hide();
    GridPP_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPP_->setSelectionMode(QAbstractItemView::NoSelection);
    GridPP_->setFocusPolicy(Qt::NoFocus);
    GridPP_->setStyleSheet(QStringLiteral("QTableWidget { background: #1c8351; color: white; gridline-color: #145a37; }"));
    connect(GridPP_, &QTableWidget::cellClicked, this, [this](int row, int) {
        review_.GridPP_Click(row + 1);
        emit changed();
    });
    cmdPregled_ = new QPushButton(QStringLiteral("Pregled"), this);
    CmdBrisi_ = new QPushButton(QStringLiteral("Briši"), this);
    cmdIzlazPregled_ = new QPushButton(QStringLiteral("Izlaz iz pregleda"), this);
    for (QPushButton* b : {cmdPregled_, CmdBrisi_, cmdIzlazPregled_})
        b->setFocusPolicy(Qt::NoFocus);
    connect(cmdPregled_, &QPushButton::clicked, this, [this] {
        review_.cmdPregled_Click();
        emit changed();
    });
    connect(CmdBrisi_, &QPushButton::clicked, this, [this] {
        review_.CmdBrisi_Click();
        emit changed();
    });
    connect(cmdIzlazPregled_, &QPushButton::clicked, this, [this] {
        review_.cmdIzlazPregled_Click();
        emit changed();
    });
    lblUkPartija0_ = new QLabel(QStringLiteral("Ukupno partija:"), this);
    lblUkPartija1_ = new QLabel(this);
    hide();
}

void ReviewFrame::render()
{
    const double perPixel = 15.0 * (g_.window.DpiScale > 0 ? g_.window.DpiScale : 1.0);
    const int parentHeight = parentWidget() ? parentWidget()->height() : 735;
    const int top = int(kTop / perPixel);
    // The club menu's review asks for a taller frame; it stays in the window.
    const int height = review_.Frame4Height > 0 ? int(review_.Frame4Height / 15.0) : int(kHeight / perPixel);
    setGeometry(int(kLeft / perPixel), top, int(kWidth / perPixel), std::min(height, parentHeight - top - 4));
    setVisible(s_.Frame4Visible);
    if (s_.Frame4OnTop)
        raise();

    const GridModel& pp = s_.GridPP;
    caption_->setGeometry(8, 2, 200, 18);
    const int buttonsLeft = width() - 140;
    GridPP_->setGeometry(6, 22, buttonsLeft - 12, this->height() - 28);
    GridPP_->setColumnCount(pp.Cols());
    GridPP_->setRowCount(std::max(0, pp.Rows() - 1));
    GridPP_->setHorizontalHeaderLabels(pp.Rows() > 0 ? pp.Text[0] : QStringList());
    for (int c = 0; c < pp.Cols(); ++c) {
        GridPP_->setColumnWidth(c, std::max(1, int(pp.ColWidth[c] / 15.0)));
        for (int row = 1; row < pp.Rows(); ++row) {
            QTableWidgetItem* item = GridPP_->item(row - 1, c);
            if (!item) {
                item = new QTableWidgetItem;
                GridPP_->setItem(row - 1, c, item);
            }
            item->setText(pp.cell(row, c));
            // Alignment 2: left, bottom.
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
            const quint32 colour = row < review_.RowBackColor.size() ? review_.RowBackColor[row] : kReplayGreen;
            item->setBackground(colourOf(colour, palette()));
            item->setForeground(colour & 0x80000000u ? palette().color(QPalette::HighlightedText) : QColor(Qt::white));
        }
    }
    for (int row = 0; row < GridPP_->rowCount(); ++row)
        GridPP_->setRowHeight(row, 20);
    cmdPregled_->setGeometry(buttonsLeft, 24, 132, 26);
    CmdBrisi_->setGeometry(buttonsLeft, 56, 132, 26);
    cmdIzlazPregled_->setGeometry(buttonsLeft, 88, 132, 26);
    cmdPregled_->setEnabled(review_.cmdPregled.Enabled);
    CmdBrisi_->setEnabled(review_.CmdBrisi.Enabled);
    lblUkPartija0_->setGeometry(buttonsLeft, 124, 100, 18);
    lblUkPartija1_->setText(s_.lblUkPartija1.Caption);
    lblUkPartija1_->setGeometry(buttonsLeft + 100, 124, std::max(32, lblUkPartija1_->sizeHint().width()), 18);
    lblUkPartija1_->setVisible(s_.lblUkPartija1.Visible);
    lblUkPartija1_->setEnabled(s_.lblUkPartija1.Enabled);
}

}  // namespace kv
