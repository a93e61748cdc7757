#include "reports/ui/ReportPanesView.h"

#include "chat/ChatTokenizer.h"
#include "chat/LobbyChat.h"
#include "platform/ui/FontFamilies.h"
#include "reports/ui/StatisticsChartModule.h"
#include "shell/ChatLines.h"
#include "shell/ui/PaneScrollBar.h"
#include "shell/ui/PictureButton.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFormat>
#include <QAbstractTextDocumentLayout>

#include <memory>
#include <optional>

namespace kv {

namespace {

// Design colours are &HBBGGRR.
QColor FromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QString Background(int bgr) { return FromBgr(bgr).name(); }

QFont DesignFont(const QString& name, double points, bool bold)
{
    QFont f(DisplayFontFamily(name));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

constexpr int kPaneBack = 0x0090C28C;   // the info pane, the grid, the chart pane
constexpr int kGridPaneBack = 0x0051831C;

// A word of the info pane breaks after so many characters: longer than any
// column of a fixed-column report, so that only a run no report writes is
// broken.
constexpr int kInfoWordRun = 100;

}  // namespace

ReportPanesView::ReportPanesView(ReportPanes& model, StatisticsChartState& chart, QWidget* window, double dpiScale,
                                 std::array<QPixmap, 2> faces)
    : model_(model), statisticsChart_(chart), window_(window), scale_(dpiScale > 0 ? dpiScale : 1.0),
      faces_(std::move(faces))
{
    InstallFontSubstitutions();

    // The info pane and its close button.
    Rt1_2_ = new QTextEdit(window);
    Rt1_2_->setObjectName(QStringLiteral("Rt1_2"));
    Rt1_2_->setReadOnly(true);
    PaneScrollBar::install(*Rt1_2_);
    Rt1_2_->setGeometry(rectTw(210, 1230, 11055, 5925));
    Rt1_2_->setStyleSheet(QStringLiteral("QTextEdit { background: %1; border: none; }").arg(Background(kPaneBack)));
    Rt1_2_->setLineWrapMode(QTextEdit::WidgetWidth);
    Rt1_2_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Rt1_2_->hide();
    // A label wider than half the pane sets no column.
    columns_ = InfoPaneColumns(scale_, Rt1_2_->width() / 2.0);
    Picture10_ = new QWidget(window);
    Picture10_->setObjectName(QStringLiteral("Picture10"));
    Picture10_->setGeometry(rectTw(10170, 840, 1065, 405));
    Picture10_->hide();
    CmdSysInfo_ = makeCloseButton(Picture10_, rectTw(0, 0, 1065, 405), 60, 80, [this] { model_.CmdSysInfo_MouseUp(); });

    // The report grid pane.
    Picture2_ = new QWidget(window);
    Picture2_->setObjectName(QStringLiteral("Picture2"));
    Picture2_->setGeometry(rectTw(6150, 870, 4215, 6255));
    Picture2_->setAutoFillBackground(true);
    QPalette pal = Picture2_->palette();
    pal.setColor(QPalette::Window, FromBgr(kGridPaneBack));
    Picture2_->setPalette(pal);
    Picture2_->hide();
    Grid3_ = new QTableWidget(Picture2_);
    Grid3_->setObjectName(QStringLiteral("Grid3"));
    PaneScrollBar::install(*Grid3_);
    Grid3_->setGeometry(rectTw(60, 450, 4035, 5265));
    Grid3_->verticalHeader()->hide();
    Grid3_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid3_->setSelectionMode(QAbstractItemView::NoSelection);
    Grid3_->setFont(DesignFont(QStringLiteral("Arial"), 8.25 * scale_, false));
    Grid3_->verticalHeader()->setDefaultSectionSize(px(240));
    Grid3_->setStyleSheet(QStringLiteral("QTableWidget { background: %1; }").arg(Background(kPaneBack)));
    GridT_ = new QLabel(Picture2_);
    GridT_->setObjectName(QStringLiteral("GridT"));
    GridT_->setFont(DesignFont(QStringLiteral("Arial"), 11.25 * scale_, true));
    GridT_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    GridT_->move(px(1935), px(60));
    auto* picture3 = new QWidget(Picture2_);
    picture3->setGeometry(rectTw(2550, 5790, 1260, 345));
    CmdOK_ = makeCloseButton(picture3, rectTw(0, 0, 1215, 315), 30, 60, [this] { model_.CmdOK_MouseUp(); });

    // The chart pane.
    Picture5_ = new QWidget(window);
    Picture5_->setObjectName(QStringLiteral("Picture5"));
    Picture5_->setGeometry(rectTw(270, 840, 10605, 5865));
    Picture5_->setAutoFillBackground(true);
    pal = Picture5_->palette();
    pal.setColor(QPalette::Window, FromBgr(kPaneBack));
    Picture5_->setPalette(pal);
    Picture5_->hide();
    Combo1_ = new QComboBox(Picture5_);
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    Combo1_->setGeometry(rectTw(930, 5370, 1155, 375));
    Combo1_->setFont(DesignFont(QStringLiteral("Arial"), 11.25 * scale_, false));
    Combo1_->hide();
    connect(Combo1_, &QComboBox::activated, this, [this](int index) {
        if (!fillingYears_)
            model_.ChooseYear(index);
    });
    Label6_ = new QLabel(QStringLiteral("Godina:"), Picture5_);
    Label6_->setGeometry(rectTw(60, 5430, 750, 255));
    Label6_->setFont(DesignFont(QStringLiteral("Arial"), 11.25 * scale_, false));
    Label6_->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    Label6_->hide();
    auto* picture6 = new QWidget(Picture5_);
    picture6->setGeometry(rectTw(8670, 5400, 1170, 375));
    CmdOK1_ = makeCloseButton(picture6, rectTw(0, 0, 1125, 315), 30, 60, [this] { model_.CmdOK1_MouseUp(); });

    // Where the panes overlap, the info pane lies on top of the other two.
    Picture5_->raise();
    Picture2_->raise();
    Rt1_2_->raise();
    Picture10_->raise();

    binding_.setControls(model_.controls());
    binding_.addControls(ControlList().drawn(QStringLiteral("XChart1"), statisticsChart_));
    binding_.bind(QStringLiteral("Rt1(2)"), {Rt1_2_, Picture10_}, [this] { renderInfo(); });
    binding_.ignores(QStringLiteral("Rt1(2)"), QStringLiteral("SelFontName"),
                     QStringLiteral("the insertion font is the font of the lines written next; each line keeps the "
                                    "font it was written in, and is drawn in it"));
    binding_.bind(QStringLiteral("Picture2"), {Picture2_, Grid3_, GridT_}, [this] { renderGrid(); });
    binding_.ignores(QStringLiteral("Picture2"), QStringLiteral("FormatString"),
                     QStringLiteral("the format a report gave is kept as it came; the headers, alignments and widths "
                                    "read from it are fields of their own, and drawn"));
    binding_.bind(QStringLiteral("Picture5"), {Picture5_, Combo1_, Label6_}, [this] { renderChart(); });
    render();
}

ReportPanesView::~ReportPanesView() = default;

int ReportPanesView::px(int twips) const { return int(twips * scale_ / 15.0 + 0.5); }

QRect ReportPanesView::rectTw(int left, int top, int width, int height) const
{
    return QRect(px(left), px(top), px(width), px(height));
}

// A close button: pressed, it shows the pressed face and lowers its caption;
// released (wherever the pointer is), the normal face and caption, then it
// closes its pane.
PictureButton* ReportPanesView::makeCloseButton(QWidget* parent, QRect frame, int captionTop, int pressedTop,
                                                std::function<void()> close)
{
    auto* b = new PictureButton(QStringLiteral("Izlaz"), parent);
    b->setGeometry(frame);
    b->setFace(faces_[0]);
    b->caption()->setFont(DesignFont(QStringLiteral("Arial"), 12 * scale_, true));
    b->caption()->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    b->setCaptionTop(captionTop);
    connect(b, &PictureButton::mouseDown, this, [this, b, pressedTop] {
        b->setFace(faces_[1]);
        b->setCaptionTop(pressedTop);
    });
    connect(b, &PictureButton::mouseUp, this, [this, b, captionTop, close = std::move(close)] {
        b->setFace(faces_[0]);
        b->setCaptionTop(captionTop);
        close();
    });
    return b;
}

void ReportPanesView::setChartWidget(QWidget* chart)
{
    if (chart_)
        chart_->deleteLater();
    chart_ = chart;
    chartDrawn_ = false;
    if (!chart)
        return;
    chart->setParent(Picture5_);
    chart->setGeometry(rectTw(-30, 90, 10560, 5235));
    chart->lower();
    chart->show();
    binding_.bind(QStringLiteral("XChart1"), {chart}, [this] { renderStatisticsChart(); });
    renderStatisticsChart();
}

void ReportPanesView::place(const QRect& chatPane0)
{
    // The design puts the upper chat pane at 180, 810 twips; the panes keep
    // their places relative to it, and the info pane ends where it ends, to
    // the right (both at 11265 twips in the design) and below.
    const QPoint shift = chatPane0.topLeft() - QPoint(px(180), px(810));
    for (QWidget* w : {static_cast<QWidget*>(Rt1_2_), Picture10_, Picture2_, Picture5_})
        w->move(w->pos() + shift);
    Rt1_2_->setFixedHeight(qMax(px(405), chatPane0.bottom() - Rt1_2_->y()));
    Rt1_2_->setFixedWidth(qMax(px(405), chatPane0.x() + chatPane0.width() - Rt1_2_->x()));
    columns_ = InfoPaneColumns(scale_, Rt1_2_->width() / 2.0);
}

void ReportPanesView::render()
{
    if (!window_)
        return;
    binding_.render();
}

void ReportPanesView::renderInfo()
{
    const InfoPaneState& info = model_.info();
    QTextDocument* doc = Rt1_2_->document();
    // Reports add lines, the pane cuts its oldest ones, or it is emptied;
    // anything else draws it anew.
    if (model_.infoEmptied() != drawnEmptied_) {
        drawnEmptied_ = model_.infoEmptied();
        drawnCut_ = 0;
        Rt1_2_->clear();
        renderedLines_.clear();
        columns_.clear();
    }
    const qint64 cut = model_.infoLinesCut() - drawnCut_;
    const qsizetype drawnFrom = drawnCut_ > 0 ? 1 : 0;  // after the cut line
    if (cut > 0 && cut < renderedLines_.size() - drawnFrom) {
        QTextCursor c(doc);
        c.movePosition(QTextCursor::Start);
        if (drawnFrom == 0) {
            // The first cut: its line takes the place of the first line cut.
            c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, int(cut - 1));
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            c.insertText(ReportPanes::InfoCutLine().text, charFormat(ReportPanes::InfoCutLine()));
            renderedLines_.remove(0, cut);
            renderedLines_.prepend(ReportPanes::InfoCutLine());
        } else {
            c.movePosition(QTextCursor::NextBlock);
            c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, int(cut));
            c.removeSelectedText();
            renderedLines_.remove(1, cut);
        }
        drawnCut_ = model_.infoLinesCut();
    } else if (cut != 0) {
        drawnCut_ = model_.infoLinesCut();
        renderedLines_.clear();
        Rt1_2_->clear();
        columns_.clear();
    }
    bool extends = renderedLines_.size() <= info.lines.size();
    for (qsizetype i = 0; extends && i < renderedLines_.size(); ++i)
        extends = renderedLines_[i] == info.lines[i];
    if (!extends) {
        Rt1_2_->clear();
        renderedLines_.clear();
        columns_.clear();
    }
    // At least the height of the lines a fresh document holds, each at the
    // height of its font.
    double linesHeight = 0;
    if (renderedLines_.size() < info.lines.size()) {
        // A pane drawn anew takes a document of its own, filled before the
        // pane lays it out: the pane then lays out only what it shows at
        // once, and the rest on later turns of the event loop, so that a
        // report of hundreds of lines is drawn within a frame. Lines added to
        // what the pane shows go into its document.
        std::unique_ptr<QTextDocument> fresh;
        QTextDocument* target = doc;
        if (renderedLines_.isEmpty()) {
            fresh = std::make_unique<QTextDocument>();
            // Each layout from the top lays out a good stretch of lines at
            // once, and taking the document, its width and the pane's size
            // as it shows would each start one: the document is laid out
            // once, below, when the pane has taken it and shows.
            fresh->setLayoutEnabled(false);
            fresh->setDefaultFont(doc->defaultFont());
            fresh->setDefaultTextOption(doc->defaultTextOption());
            fresh->setDocumentMargin(doc->documentMargin());
            target = fresh.get();
        }
        if (target->isUndoRedoEnabled())
            target->setUndoRedoEnabled(false);  // an undo history would grow with every line
        QTextCursor cursor(target);
        cursor.movePosition(QTextCursor::End);
        cursor.beginEditBlock();
        // Lines of one look share their format and their font's measures.
        const ReportLine* look = nullptr;
        QTextCharFormat f;
        std::optional<QFontMetricsF> metrics;
        for (qsizetype i = renderedLines_.size(); i < info.lines.size(); ++i) {
            const ReportLine& l = info.lines[i];
            if (!look || !sameLook(*look, l)) {
                look = &l;
                f = charFormat(l);
                metrics.emplace(f.font(), Rt1_2_->viewport());
            }
            linesHeight += metrics->height();
            // The report's line breaks (Chr(13) Chr(10)) are breaks in the
            // pane.
            QString text = l.text;
            text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
            double indent = 0;
            text = columns_.add(text, *metrics, &indent);
            QTextBlockFormat block;
            block.setTextIndent(indent);
            block.setTabPositions(columns_.tabs());
            if (i > 0)
                cursor.insertBlock(block);
            else
                cursor.setBlockFormat(block);
            insertWithLinks(cursor, text, f);
            renderedLines_.append(l);
        }
        cursor.endEditBlock();
        columns_.apply(*target);
        if (fresh) {
            // The pane's first document is its own to delete; the ones given
            // since are this view's.
            const bool given = doc->parent() == Rt1_2_;
            fresh->setParent(Rt1_2_);
            Rt1_2_->setDocument(fresh.release());
            if (given)
                delete doc;
            doc = Rt1_2_->document();
            // A new document may count its edits up to the old one's number.
            drawnRevision_ = -1;
        }
    }
    const bool opens = info.Visible && !Rt1_2_->isVisibleTo(Rt1_2_->parentWidget());
    if (opens) {
        // A pane that opens lies on top of the others.
        Rt1_2_->raise();
        Picture10_->raise();
    }
    Rt1_2_->setVisible(info.Visible);
    Picture10_->setVisible(info.Visible);
    if (!doc->isLayoutEnabled()) {
        // Lines taller than the pane show its scroll bar, which narrows the
        // text: shown first, the lines are laid out once, at their width.
        // Whether the bar stays is then the pane's to say, as ever.
        const bool overflows = info.Visible && linesHeight > Rt1_2_->viewport()->height();
        if (overflows)
            Rt1_2_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        doc->setLayoutEnabled(true);
        if (overflows)
            Rt1_2_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    // What the member scrolled to or selected stays until the text or its
    // caret changes.
    if (!opens && doc->revision() == drawnRevision_ && info.SelStart == drawnSelStart_)
        return;
    drawnRevision_ = doc->revision();
    drawnSelStart_ = info.SelStart;
    // The caret is where the report left it (its first line or the end of
    // the text), and the pane shows it: the pane's own caret would otherwise
    // follow the inserted lines to the end, where showing the pane scrolls.
    QTextCursor caret = Rt1_2_->textCursor();
    caret.movePosition(info.SelStart == 0 ? QTextCursor::Start : QTextCursor::End);
    Rt1_2_->setTextCursor(caret);
    QScrollBar* bar = Rt1_2_->verticalScrollBar();
    if (info.SelStart != 0) {
        // The last line in view: the pane lays out all before it first.
        doc->documentLayout()->blockBoundingRect(doc->lastBlock());
    }
    bar->setValue(info.SelStart == 0 ? bar->minimum() : bar->maximum());
}

bool ReportPanesView::sameLook(const ReportLine& a, const ReportLine& b)
{
    return a.colour == b.colour && a.italic == b.italic && a.bold == b.bold && a.size == b.size
           && a.fontName == b.fontName;
}

QTextCharFormat ReportPanesView::charFormat(const ReportLine& l) const
{
    const LobbyChatLine made = MakeLobbyChatLine(l.text, l.colour, l.italic, l.bold, l.size, 2, scale_);
    QTextCharFormat f;
    f.setFontFamilies({DisplayFontFamily(l.fontName)});
    f.setFontPointSize(made.pointSize > 0 ? made.pointSize : 10);
    f.setFontWeight(l.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(l.italic);
    if (made.rgb >= 0)
        f.setForeground(QColor::fromRgb(QRgb(made.rgb)));
    return f;
}

// A line's addresses are links, as in the chat panes; the report's line
// breaks (Chr(13) Chr(10)) are breaks in the pane.
void ReportPanesView::insertWithLinks(QTextCursor& cursor, const QString& text, const QTextCharFormat& f)
{
    QList<ChatRun> runs;
    AppendChatLinks(runs, text, ChatRunStyle{-1, false, false, 0});
    for (const ChatRun& r : runs) {
        QTextCharFormat rf = f;
        if (r.kind == ChatRun::Kind::Link) {
            rf.setAnchor(true);
            rf.setAnchorHref(r.url);
            rf.setFontUnderline(true);
        }
        if (r.rgb >= 0)
            rf.setForeground(QColor::fromRgb(QRgb(r.rgb)));
        QString piece = r.text;
        piece.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
        piece.replace(QLatin1Char('\n'), QChar::LineSeparator);
        // A long word breaks anywhere.
        cursor.insertText(BreakableText(piece, kInfoWordRun), rf);
    }
}

void ReportPanesView::renderGrid()
{
    const ReportGridState& grid = model_.grid();
    GridT_->setText(grid.Title);
    GridT_->adjustSize();
    // A caption too long for its place moves left, to stay inside the pane.
    GridT_->move(qMax(px(60), qMin(px(1935), Picture2_->width() - GridT_->width() - px(60))), px(60));
    Grid3_->setUpdatesEnabled(false);
    const QList<ReportCell> header = grid.rows.isEmpty() ? QList<ReportCell>() : grid.rows[0];
    if (grid.Cols != drawnCols_ || grid.align != drawnAlign_ || grid.widths != drawnWidths_ || header != drawnHeader_) {
        // New columns: every row is drawn in them.
        drawnCols_ = grid.Cols;
        drawnAlign_ = grid.align;
        drawnWidths_ = grid.widths;
        drawnHeader_ = header;
        drawnRows_.clear();
        Grid3_->setColumnCount(grid.Cols);
        const QFontMetrics fm(Grid3_->font());
        for (int c = 0; c < grid.Cols; ++c) {
            const QString text = c < header.size() ? header[c].text : QString();
            Grid3_->setHorizontalHeaderItem(c, new QTableWidgetItem(text));
            const int w = grid.widths[c];
            if (w == 0) {
                Grid3_->setColumnHidden(c, true);
            } else {
                Grid3_->setColumnHidden(c, false);
                // The header text with its blanks sets the width.
                const int blanks = qMax(0, (w > 0 ? w : int(text.size())) - int(text.size()));
                Grid3_->setColumnWidth(c, fm.horizontalAdvance(text) + blanks * fm.horizontalAdvance(QLatin1Char(' ')) + px(90));
            }
        }
    }
    const int rows = int(grid.rows.size()) - 1;
    if (Grid3_->rowCount() != rows)
        Grid3_->setRowCount(qMax(rows, 0));
    if (drawnRows_.size() > rows)
        drawnRows_.resize(qMax(rows, 0));
    // Only the rows that changed are drawn: the model's rows share their
    // cells with the drawn copies until it writes to them.
    QFont plain = Grid3_->font();
    plain.setBold(false);
    QFont bold = plain;
    bold.setBold(true);
    for (int r = 1; r <= rows; ++r) {
        const QList<ReportCell>& row = grid.rows[r];
        if (r - 1 < drawnRows_.size() && drawnRows_[r - 1] == row)
            continue;
        for (int c = 0; c < grid.Cols; ++c) {
            const ReportCell cell = c < row.size() ? row[c] : ReportCell();
            const Qt::Alignment a = grid.align[c] == ReportAlign::Right    ? Qt::AlignRight
                                    : grid.align[c] == ReportAlign::Centre ? Qt::AlignHCenter
                                                                         : Qt::AlignLeft;
            // Made whole before it joins the grid, which then tells its
            // model once.
            auto* item = new QTableWidgetItem(cell.text);
            item->setTextAlignment(a | Qt::AlignVCenter);
            item->setForeground(cell.rgb >= 0 ? QBrush(QColor::fromRgb(QRgb(cell.rgb))) : QBrush(Qt::black));
            item->setFont(cell.bold ? bold : plain);
            Grid3_->setItem(r - 1, c, item);
        }
        if (r - 1 < drawnRows_.size())
            drawnRows_[r - 1] = row;
        else
            drawnRows_.append(row);
    }
    Grid3_->setUpdatesEnabled(true);
    if (grid.Visible && !Picture2_->isVisibleTo(Picture2_->parentWidget()))
        Picture2_->raise();
    Picture2_->setVisible(grid.Visible);
}

void ReportPanesView::renderChart()
{
    const ChartPaneState& chart = model_.chart();
    QStringList items;
    for (int i = 0; i < Combo1_->count(); ++i)
        items.append(Combo1_->itemText(i));
    if (items != chart.years) {
        fillingYears_ = true;
        Combo1_->clear();
        Combo1_->addItems(chart.years);
        fillingYears_ = false;
    }
    if (Combo1_->currentIndex() != chart.yearIndex) {
        fillingYears_ = true;
        Combo1_->setCurrentIndex(chart.yearIndex);
        fillingYears_ = false;
    }
    Combo1_->setVisible(chart.YearVisible);
    Label6_->setVisible(chart.YearVisible);
    if (chart.Visible && !Picture5_->isVisibleTo(Picture5_->parentWidget()))
        Picture5_->raise();
    Picture5_->setVisible(chart.Visible);
}

void ReportPanesView::renderStatisticsChart()
{
    // A drawing refills the chart's series and lays it out again: only a
    // changed chart is drawn, not the same one for every line a report writes.
    if (!chart_ || (chartDrawn_ && drawnChart_ == statisticsChart_))
        return;
    RenderStatisticsChart(chart_, statisticsChart_);
    drawnChart_ = statisticsChart_;
    chartDrawn_ = true;
}

}  // namespace kv
