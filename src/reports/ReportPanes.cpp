/*
 * Keeps the state of three report panes: styled lines for the info pane, a cell grid whose row 0
 * holds the column headers, and a chart pane with a year list. Most changes call notify, which
 * tells port_ at once through PanesChanged, or inside a Batch only marks a change that the
 * outermost Batch reports once through MessagesChangedPanes. Written lines and grid items also
 * count through wrote, which calls StillWriting every kWritesPerCheck writes. The info pane stays
 * within kInfoPaneMaxLines by cutting its oldest tenth.
 */
#include "reports/ReportPanes.h"

#include "platform/Text.h"

#include <algorithm>
#include <utility>

namespace kv {

namespace {
// Upper bounds for column and row counts; requests beyond them are clamped, and AddItem stops
// appending at the row limit.
constexpr int kMaxGridCols = 64;
constexpr int kMaxGridRows = 100000;
}  // namespace

void ReportPanes::notify()
{
    if (batchDepth_ > 0) {
        changedInBatch_ = true;
        return;
    }
    port_.PanesChanged();
}

void ReportPanes::wrote()
{
    if (++written_ % kWritesPerCheck == 0)
        port_.StillWriting();
}

ReportPanes::Batch::~Batch()
{
    // Nested batches only count down; the last one to end reports, and only if something changed,
    // clearing the flag for the next batch.
    if (--panes_.batchDepth_ == 0 && std::exchange(panes_.changedInBatch_, false))
        panes_.port_.MessagesChangedPanes();
}

void ReportPanes::emptyInfo()
{
    info_.lines.clear();
    info_.SelStart = -1;
    // Resetting the cut count lets the next overflow put the ellipsis line in front again.
    infoCut_ = 0;
    ++infoEmptied_;
}

ReportLine ReportPanes::InfoCutLine()
{
    // A grey ellipsis: the lines before it were cut.
    return ReportLine{QStringLiteral("\u2026"), 4, true, false, 10, QStringLiteral("Arial")};
}

ControlList ReportPanes::controls()
{
    ControlList l;
    l.drawn(QStringLiteral("Rt1(2)"), info_).drawn(QStringLiteral("Picture2"), grid_).drawn(QStringLiteral("Picture5"), chart_);
    return l;
}

// --- the info pane -------------------------------------------------------------

void ReportPanes::OpenInfoPanel()
{
    // Opening empties the pane and resets the font to Arial, so a caller that wants Courier New
    // sets it after this call.
    emptyInfo();
    info_.SelFontName = QStringLiteral("Arial");
    info_.Visible = true;
    notify();
}

void ReportPanes::CloseInfoPanel()
{
    // An already hidden pane is left alone and nothing is notified.
    if (!info_.Visible)
        return;
    emptyInfo();
    info_.Visible = false;
    notify();
}

void ReportPanes::ClearInfo()
{
    emptyInfo();
    notify();
}

void ReportPanes::AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane)
{
    // Only pane 2 is the info pane; any other pane number goes to the port's chat pane.
    if (pane != 2) {
        port_.AddChatPaneLine(text, colour, italic, bold, size, pane);
        return;
    }
    // The line takes the font current now; a later SetInfoFont affects only lines added after it.
    info_.lines.append(ReportLine{text, colour, italic, bold, size, info_.SelFontName});
    if (info_.lines.size() > kInfoPaneMaxLines) {
        // The oldest tenth goes at once (the pane is drawn anew from the cut
        // on), and the cut line takes the first place.
        const bool marked = infoCut_ > 0;
        const qsizetype cut = kInfoPaneMaxLines / 10;
        info_.lines.remove(marked ? 1 : 0, cut);
        if (!marked)
            info_.lines.prepend(InfoCutLine());
        infoCut_ += cut;
    }
    // A written line moves the caret to the end of the text.
    info_.SelStart = -1;
    notify();
    wrote();
}

void ReportPanes::SetInfoFont(const QString& name)
{
    info_.SelFontName = name;
}

void ReportPanes::SetInfoSelStart(int pos)
{
    info_.SelStart = pos;
    notify();
}

QString ReportPanes::InfoText() const
{
    QStringList texts;
    texts.reserve(info_.lines.size());
    for (const ReportLine& l : info_.lines)
        texts.append(l.text);
    return texts.join(QLatin1Char('\n'));
}

// --- the report grid pane --------------------------------------------------------

void ReportPanes::SetGridCols(int cols)
{
    // Resizes every row and the align and width lists; new columns start left-aligned with width
    // -1. Nothing is notified.
    cols = std::clamp(cols, 1, kMaxGridCols);
    grid_.Cols = cols;
    for (auto& row : grid_.rows)
        row.resize(cols);
    grid_.align.resize(cols, ReportAlign::Left);
    grid_.widths.resize(cols, -1);
}

void ReportPanes::SetGridRows(int rows)
{
    rows = std::clamp(rows, 1, kMaxGridRows);
    // New rows get Cols empty cells; a smaller count drops rows from the end.
    grid_.rows.resize(rows, QList<ReportCell>(grid_.Cols));
    notify();
}

void ReportPanes::ResetReportGrid()
{
    // Keeps only the header row; SetFormatString writes into that row, so it has to exist.
    grid_.rows.resize(1);
    for (int c = 0; c < 4; ++c)
        SetColWidth(c, 0);
}

void ReportPanes::SetColWidth(int col, int width)
{
    if (col >= 0 && col < grid_.Cols)
        grid_.widths[col] = width;
}

void ReportPanes::SetFormatString(const QString& format)
{
    grid_.FormatString = format;
    // The column count follows the parts: ">rbr |<Igrač" makes column 0 right-aligned with width 4
    // and header "rbr", and column 1 left-aligned.
    const QStringList parts = format.split(QLatin1Char('|'));
    SetGridCols(int(parts.size()));
    for (int c = 0; c < parts.size() && c < grid_.Cols; ++c) {
        QString header = parts[c];
        ReportAlign a = ReportAlign::Left;
        if (header.startsWith(QLatin1Char('>')))
            a = ReportAlign::Right;
        else if (header.startsWith(QLatin1Char('^')))
            a = ReportAlign::Centre;
        if (header.startsWith(QLatin1Char('>')) || header.startsWith(QLatin1Char('<'))
            || header.startsWith(QLatin1Char('^')))
            header.remove(0, 1);
        grid_.align[c] = a;
        grid_.widths[c] = int(header.size());
        grid_.rows[0][c].text = header.trimmed();
    }
}

void ReportPanes::SetGridTitle(const QString& title)
{
    grid_.Title = title;
    notify();
}

void ReportPanes::ShowGridPane()
{
    grid_.Visible = true;
    notify();
}

void ReportPanes::AddItem(const QString& tabText)
{
    if (grid_.rows.size() >= kMaxGridRows)
        return;
    // Cells past Cols are dropped; fewer cells leave the rest of the row empty.
    const QStringList cells = tabText.split(Chr(9));
    QList<ReportCell> row(grid_.Cols);
    for (int c = 0; c < cells.size() && c < grid_.Cols; ++c)
        row[c].text = cells[c];
    grid_.rows.append(row);
    notify();
    wrote();
}

void ReportPanes::SetCell(int row, int col, const QString& text)
{
    // Cells out of range are ignored; neither setter notifies, so the caller shows the pane
    // afterwards.
    if (row < 0 || row >= grid_.rows.size() || col < 0 || col >= grid_.Cols)
        return;
    grid_.rows[row][col].text = text;
}

void ReportPanes::SetCellStyle(int row, int col, int rgb, bool bold)
{
    if (row < 0 || row >= grid_.rows.size() || col < 0 || col >= grid_.Cols)
        return;
    grid_.rows[row][col].rgb = rgb;
    grid_.rows[row][col].bold = bold;
}

void ReportPanes::ClearGrid()
{
    // Texts are cleared, header row included; rows, columns and styles stay.
    for (auto& row : grid_.rows)
        for (auto& cell : row)
            cell.text.clear();
    notify();
}

QString ReportPanes::Cell(int row, int col) const
{
    if (row < 0 || row >= grid_.rows.size() || col < 0 || col >= grid_.Cols)
        return {};
    return grid_.rows[row][col].text;
}

// --- the chart pane -----------------------------------------------------------------

void ReportPanes::ShowChartPane()
{
    chart_.Visible = true;
    notify();
}

void ReportPanes::SetYearList(const QStringList& years, int index)
{
    chart_.years = years;
    // An index outside the list is stored as -1, meaning no year is chosen.
    chart_.yearIndex = (index >= 0 && index < years.size()) ? index : -1;
    notify();
}

void ReportPanes::SetYearVisible(bool shown)
{
    chart_.YearVisible = shown;
    notify();
}

void ReportPanes::ChooseYear(int index)
{
    // Only the port hears of the choice; nothing is notified.
    if (index < 0 || index >= chart_.years.size())
        return;
    chart_.yearIndex = index;
    port_.YearChosen(index, chart_.years[index]);
}

// --- the close buttons ------------------------------------------------------------------

void ReportPanes::CmdSysInfo_MouseUp()
{
    // Like CloseInfoPanel but without its visibility check, so it notifies even for a hidden pane.
    emptyInfo();
    info_.Visible = false;
    notify();
}

void ReportPanes::CmdOK_MouseUp()
{
    for (auto& row : grid_.rows)
        for (auto& cell : row)
            cell.text.clear();
    grid_.Visible = false;
    notify();
}

void ReportPanes::CmdOK1_MouseUp()
{
    chart_.YearVisible = false;
    chart_.Visible = false;
    notify();
}

}  // namespace kv
