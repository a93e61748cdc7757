/*
 * Builds the saved-games frame and keeps it in step with the review model. The constructor creates
 * the caption, the GridPP table, three keys and the count labels, and wires each click to the
 * matching ReviewModel handler followed by changed(). bindControls registers in the ControlBinding
 * how each model control is drawn, and which Frame4 fields are left alone. render() runs those
 * bindings first, then shows or raises the frame from the table session and lays out the keys
 * against the width the Frame4 binding has just set. drawGrid copies the session's GridPP model
 * into the widget, with model row 0 as the header.
 */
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
    // A set top bit marks a system colour: whatever the low bits hold, the palette's highlight is
    // used.
    if (c & 0x80000000u)
        return palette.color(QPalette::Highlight);
    // The low byte is red, so 0x0000FF gives QColor(255, 0, 0) and 0xFF0000 gives blue.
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
    // The frame's green, 28,131,81, is the same #1c8351 that the grid's stylesheet below uses.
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
    // The widget has no row for the model's header, so widget row 0 is model row 1; the handler
    // gets the model row.
    connect(GridPP_, &QTableWidget::cellClicked, this, [this](int row, int) {
        review_.GridPP_Click(row + 1);
        emit changed();
    });
    cmdPregled_ = new QPushButton(QStringLiteral("Pregled"), this);
    CmdBrisi_ = new QPushButton(QStringLiteral("Briši"), this);
    cmdIzlazPregled_ = new QPushButton(QStringLiteral("Izlaz iz pregleda"), this);
    // No key takes focus, so a click leaves keyboard focus where it was.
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
    // The frame stays hidden until render() reads Frame4Visible from the session.
    hide();
    bindControls();
}

void ReviewFrame::bindControls()
{
    ControlBinding& b = binding_;
    b.setControls(review_.controls());
    // The frame's height; the grid and the keys fit into it.
    b.bind(QStringLiteral("Frame4"), {this, GridPP_}, [this] {
        // Twips per device pixel are 15 at scale 1 and 22.5 at scale 1.5; a zero or negative scale
        // counts as 1.
        const double perPixel = 15.0 * (g_.window.DpiScale > 0 ? g_.window.DpiScale : 1.0);
        // Without a parent, the window height is taken as 735 pixels.
        const int parentHeight = parentWidget() ? parentWidget()->height() : 735;
        const int top = int(kTop / perPixel);
        // The club menu's review asks for a taller frame; it stays in the window.
        const int height = review_.Frame4.Height > 0 ? int(review_.Frame4.Height / 15.0) : int(kHeight / perPixel);
        // The height is cut so the frame ends 4 pixels above the parent's bottom. With a 735-pixel
        // parent and top 456, at most 275 fits, so 270 stays.
        setGeometry(int(kLeft / perPixel), top, int(kWidth / perPixel), std::min(height, parentHeight - top - 4));
        // The grid starts below the caption (2 + 18 pixels) and stops 152 pixels before the right
        // edge, leaving the column where render() puts the keys at width() - 140.
        GridPP_->setGeometry(6, 22, width() - 152, this->height() - 28);
    });
    const QString place = QStringLiteral("the frame stands where the window's design puts it; the model sets only "
                                         "its height");
    // Frame4's Left, Top and Width are recorded as not drawn, with the reason given in place.
    for (const char* field : {"Left", "Top", "Width"})
        b.ignores(QStringLiteral("Frame4"), QLatin1String(field), place);
    const auto key = [](QPushButton* w, const ControlState& c) {
        // The caption is set only when it differs from the button's current text.
        if (w->text() != c.Caption)
            w->setText(c.Caption);
        w->setEnabled(c.Enabled);
        w->setVisible(c.Visible);
    };
    b.bind(QStringLiteral("cmdPregled"), {cmdPregled_}, [this, key] { key(cmdPregled_, review_.cmdPregled); });
    b.bind(QStringLiteral("CmdBrisi"), {CmdBrisi_}, [this, key] { key(CmdBrisi_, review_.CmdBrisi); });
    // The model's Value of these two keys is recorded as not drawn.
    for (const char* name : {"cmdPregled", "CmdBrisi"})
        b.ignores(QLatin1String(name), QStringLiteral("Value"), QStringLiteral("a key holds no value"));
    // The list of the session with the rows' colours of the review.
    b.bind(QStringLiteral("GridPP.CellBackColor"), {GridPP_}, [this] { drawGrid(); });
}

void ReviewFrame::bindMenuLabels(QWidget* preferans, QWidget* opcije)
{
    // Each label follows the review's flag whenever the binding renders.
    binding_.bind(QStringLiteral("Label5(0).Visible"), {preferans},
                  [this, preferans] { preferans->setVisible(review_.MenuPreferansVisible); });
    binding_.bind(QStringLiteral("Label5(2).Visible"), {opcije},
                  [this, opcije] { opcije->setVisible(review_.MenuOpcijeVisible); });
}

void ReviewFrame::render()
{
    // The bindings must run first, because the Frame4 binding sets the geometry whose width() the
    // key layout below uses.
    binding_.render();
    setVisible(s_.Frame4Visible);
    // The frame is raised only when the session asks; otherwise its stacking order is left alone.
    if (s_.Frame4OnTop)
        raise();
    caption_->setGeometry(8, 2, 200, 18);
    const int buttonsLeft = width() - 140;
    cmdPregled_->setGeometry(buttonsLeft, 24, 132, 26);
    CmdBrisi_->setGeometry(buttonsLeft, 56, 132, 26);
    cmdIzlazPregled_->setGeometry(buttonsLeft, 88, 132, 26);
    lblUkPartija0_->setGeometry(buttonsLeft, 124, 100, 18);
    lblUkPartija1_->setText(s_.lblUkPartija1.Caption);
    // The count label is at least 32 pixels wide and grows to the width its text needs.
    lblUkPartija1_->setGeometry(buttonsLeft + 100, 124, std::max(32, lblUkPartija1_->sizeHint().width()), 18);
    lblUkPartija1_->setVisible(s_.lblUkPartija1.Visible);
    lblUkPartija1_->setEnabled(s_.lblUkPartija1.Enabled);
}

void ReviewFrame::drawGrid()
{
    const GridModel& pp = s_.GridPP;
    GridPP_->setColumnCount(pp.Cols());
    // Model row 0 is the header, so the widget gets one row fewer. An empty model gives zero rows
    // and no header labels.
    GridPP_->setRowCount(std::max(0, pp.Rows() - 1));
    GridPP_->setHorizontalHeaderLabels(pp.Rows() > 0 ? pp.Text[0] : QStringList());
    for (int c = 0; c < pp.Cols(); ++c) {
        // Column widths come in twips and are converted at 15 per pixel, with a minimum of 1
        // pixel.
        GridPP_->setColumnWidth(c, std::max(1, int(pp.ColWidth[c] / 15.0)));
        for (int row = 1; row < pp.Rows(); ++row) {
            QTableWidgetItem* item = GridPP_->item(row - 1, c);
            // An item is created only the first time its cell is drawn and is reused afterwards.
            if (!item) {
                item = new QTableWidgetItem;
                GridPP_->setItem(row - 1, c, item);
            }
            item->setText(pp.cell(row, c));
            // Alignment 2: left, bottom.
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
            // Row colours are indexed by model row; rows past the end of the review's list fall
            // back to kReplayGreen.
            const quint32 colour = row < review_.RowBackColor.size() ? review_.RowBackColor[row] : kReplayGreen;
            item->setBackground(colourOf(colour, palette()));
            // Rows in a system colour get the palette's highlighted text colour; all others get
            // white.
            item->setForeground(colour & 0x80000000u ? palette().color(QPalette::HighlightedText) : QColor(Qt::white));
        }
    }
    for (int row = 0; row < GridPP_->rowCount(); ++row)
        GridPP_->setRowHeight(row, 20);
}

}  // namespace kv
