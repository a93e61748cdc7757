/*
 * Checks that a window really draws every control of its model. For each field of each drawn
 * control, the check applies one change, renders, and compares text snapshots of the widgets the
 * binding names for that control. It then checks that those widgets come back once the field is
 * set back. CheckEveryControlDrawn first makes every drawn control showable and renders once, then
 * runs CheckControl on each control through std::visit. std::visit gives each call the control's
 * own type, and that type picks the MakeShowable and Variations overloads. At the end every
 * control gets back its first value and the window is rendered again.
 */
#include "support/ControlBindingCheck.h"

#include <QAbstractSlider>
#include <QAction>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace kvtest {
namespace {

using kv::ControlRef;

// One change of one field of a control, and its name.
template <class T>
struct Variation {
    // Printed in failures and matched against the binding's list of ignored fields.
    const char* field;
    std::function<void(T&)> apply;
};

// The result always differs from the input: an empty text becomes "Proba Ž", any other text gains
// a trailing "Ž", a letter outside ASCII.
QString changedText(const QString& s) { return s.isEmpty() ? QStringLiteral("Proba Ž") : s + QStringLiteral("Ž"); }
// Returns 0x0000FF for every input except 0x0000FF itself, which gets 0x00FF00, so the result
// never equals the input.
quint32 otherColour(quint32 c) { return c == 0x0000FF ? 0x00FF00 : 0x0000FF; }

// Each kind makes its control showable first (visible, with something to
// show), so that a change of any other field can be seen.
void MakeShowable(kv::LabelState& c)
{
    c.Visible = true;
    if (c.Caption.isEmpty())
        c.Caption = QStringLiteral("Proba");
}
void MakeShowable(kv::PictureBoxState& c) { c.Visible = true; }
void MakeShowable(kv::CardPictureState& c)
{
    c.Visible = true;
    // A negative Face is raised to 0, the lowest value the Face variation cycles through.
    if (c.Face < 0)
        c.Face = 0;
}
void MakeShowable(kv::PictureState& c)
{
    c.Visible = true;
    if (c.Picture < 0)
        c.Picture = 0;
}
// GridState variations change cells, not visibility alone, so only Visible is set here.
template <int R, int C>
void MakeShowable(kv::GridState<R, C>& c) { c.Visible = true; }
void MakeShowable(kv::TextBoxState& c)
{
    c.Visible = true;
    if (c.Text.isEmpty())
        c.Text = QStringLiteral("Proba");
}
void MakeShowable(kv::MenuItemState& c)
{
    c.Visible = true;
    if (c.Caption.isEmpty())
        c.Caption = QStringLiteral("Proba");
}
// A list with a first row whose first two cells hold text.
void MakeShowable(kv::LobbyGrid& c)
{
    // Adds a row only when there is none. The loop then fills whichever of the first two cells is
    // still empty, because the variations edit cells (0,0) and (0,1).
    if (c.Rows() == 0)
        c.AddItem(QStringLiteral("Proba\t1"));
    for (int col : {0, 1})
        if (c.TextMatrix(0, col).isEmpty())
            c.SetTextMatrix(0, col, QStringLiteral("Proba"));
}
void MakeShowable(kv::LampState& c)
{
    c.Visible = true;
    c.HasPicture = true;
}
void MakeShowable(kv::GridModel& c)
{
    c.Visible = true;
    // Grows to at least 2 rows and 1 column and never shrinks, because the Text variation writes
    // cell (1, 0).
    c.Resize(std::max(2, c.Rows()), std::max(1, c.Cols()));
}
// The report panes: shown, with enough to show that a change of any field
// can be seen (an info pane long enough to scroll, a grid with a header and
// a row under it, a year box with two years, a chart with two bars).
void MakeShowable(kv::InfoPaneState& c)
{
    c.Visible = true;
    // Pads the pane to 60 numbered lines. The variations edit the first line or the last line,
    // depending on SelStart.
    while (c.lines.size() < 60)
        c.lines.append({QStringLiteral("Proba %1").arg(c.lines.size()), 3, false, false, 10, QStringLiteral("Arial")});
}
void MakeShowable(kv::ReportGridState& c)
{
    c.Visible = true;
    // Row 0 and row 1 must exist for the Header and CellText variations; each added row gets
    // c.Cols empty cells.
    while (c.rows.size() < 2)
        c.rows.append(QList<kv::ReportCell>(c.Cols));
    if (c.rows[0][0].text.isEmpty())
        c.rows[0][0].text = QStringLiteral("Proba zaglavlja");
    if (c.rows[1][0].text.isEmpty())
        c.rows[1][0].text = QStringLiteral("Proba");
    // A zero width of column 0 becomes -1, the value the Hidden variation switches back to from 0.
    if (c.widths[0] == 0)
        c.widths[0] = -1;
}
void MakeShowable(kv::ChartPaneState& c)
{
    c.Visible = true;
    c.YearVisible = true;
    // The YearIndex variation cycles modulo the year count, so it needs two years; they are added
    // as "2014", then "2015".
    while (c.years.size() < 2)
        c.years.append(QString::number(2014 + c.years.size()));
    if (c.yearIndex < 0)
        c.yearIndex = 0;
}
void MakeShowable(kv::StatisticsChartState& c)
{
    // A top of 0 or less becomes 100. Each added bar gets top / (count + 2): with top 100, bar
    // "01." gets 50 and bar "02." gets 33.
    if (c.top <= 0)
        c.top = 100;
    while (c.bars.size() < 2)
        c.bars.append({QStringLiteral("0%1.").arg(c.bars.size() + 1), c.top / int(c.bars.size() + 2)});
}
void MakeShowable(kv::ControlState& c)
{
    c.Visible = true;
    if (c.Caption.isEmpty())
        c.Caption = QStringLiteral("Proba");
}
void MakeShowable(kv::FieldState& c)
{
    if (c.Text.isEmpty())
        c.Text = QStringLiteral("Proba");
}
// Overload resolution prefers every function above. Types with no overload of their own, such as
// TimerState or bool, are left unchanged.
template <class T>
void MakeShowable(T&) {}

// The pointer argument only picks the overload. Each variation changes exactly one field so that
// it differs from before; Left and Top move by 600.
std::vector<Variation<kv::LabelState>> Variations(kv::LabelState*)
{
    return {{"Caption", [](auto& c) { c.Caption = changedText(c.Caption); }},
            {"Visible", [](auto& c) { c.Visible = !c.Visible; }},
            {"Enabled", [](auto& c) { c.Enabled = !c.Enabled; }},
            {"FontBold", [](auto& c) { c.FontBold = !c.FontBold; }},
            {"FontUnderline", [](auto& c) { c.FontUnderline = !c.FontUnderline; }},
            {"ForeColor", [](auto& c) { c.ForeColor = otherColour(c.ForeColor); }},
            {"BackStyle", [](auto& c) { c.BackStyle = 1 - c.BackStyle; }},
            {"Left", [](auto& c) { c.Left += 600; }},
            {"Top", [](auto& c) { c.Top += 600; }}};
}
std::vector<Variation<kv::PictureBoxState>> Variations(kv::PictureBoxState*)
{
    return {{"Enabled", [](auto& c) { c.Enabled = !c.Enabled; }},
            {"Visible", [](auto& c) { c.Visible = !c.Visible; }},
            {"Face", [](auto& c) {
                 // Every face other than Normal becomes Normal, and Normal becomes Hover.
                 c.Face = c.Face == kv::ButtonFace::Normal ? kv::ButtonFace::Hover : kv::ButtonFace::Normal;
             }},
            {"Left", [](auto& c) { c.Left += 600; }},
            {"Top", [](auto& c) { c.Top += 600; }}};
}
std::vector<Variation<kv::CardPictureState>> Variations(kv::CardPictureState*)
{
    // Face steps by one and wraps at 32 (31 → 0); ZOrder flips between 0 and 1.
    return {{"Left", [](auto& c) { c.Left += 600; }},
            {"Top", [](auto& c) { c.Top += 600; }},
            {"Visible", [](auto& c) { c.Visible = !c.Visible; }},
            {"Face", [](auto& c) { c.Face = (c.Face + 1) % 32; }},
            {"SecondDisplay", [](auto& c) { c.SecondDisplay = !c.SecondDisplay; }},
            {"ZOrder", [](auto& c) { c.ZOrder = 1 - c.ZOrder; }},
            {"Active", [](auto& c) { c.Active = !c.Active; }},
            {"OwnerDraw", [](auto& c) { c.OwnerDraw = !c.OwnerDraw; }}};
}
std::vector<Variation<kv::PictureState>> Variations(kv::PictureState*)
{
    return {{"Visible", [](auto& c) { c.Visible = !c.Visible; }},
            {"Enabled", [](auto& c) { c.Enabled = !c.Enabled; }},
            {"Picture", [](auto& c) { c.Picture = c.Picture + 1; }}};
}
std::vector<Variation<kv::TurnLight>> Variations(kv::TurnLight*)
{
    // "Light" swaps MyTurn and OtherTurn, and None becomes OtherTurn. "None" switches between None
    // and MyTurn.
    return {{"Light", [](auto& c) {
                 c = c == kv::TurnLight::MyTurn ? kv::TurnLight::OtherTurn : kv::TurnLight::MyTurn;
             }},
            {"None", [](auto& c) { c = c == kv::TurnLight::None ? kv::TurnLight::MyTurn : kv::TurnLight::None; }}};
}
template <int R, int C>
std::vector<Variation<kv::GridState<R, C>>> Variations(kv::GridState<R, C>*)
{
    // Row 1 and column C - 1 are edited, so the grid needs at least two rows. A negative Picture
    // becomes 0, and any other Picture steps by one.
    return {{"Visible", [](auto& c) { c.Visible = !c.Visible; }},
            {"Text", [](auto& c) { c.cell(1, 0).Text = changedText(c.cell(1, 0).Text); }},
            {"Picture", [](auto& c) { c.cell(1, 0).Picture = c.cell(1, 0).Picture < 0 ? 0 : c.cell(1, 0).Picture + 1; }},
            {"LastColumn", [](auto& c) { c.cell(1, C - 1).Text = changedText(c.cell(1, C - 1).Text); }}};
}
std::vector<Variation<kv::TimerState>> Variations(kv::TimerState*)
{
    // Switching a timer on with an Interval of 0 or less also sets the Interval to 100.
    return {{"Enabled", [](auto& c) {
                 c.Enabled = !c.Enabled;
                 if (c.Interval <= 0)
                     c.Interval = 100;
             }},
            {"Interval", [](auto& c) {
                 // Forces the timer on, so the new interval is set on an active timer. The
                 // interval goes 0 → 100 → 300.
                 c.Enabled = true;
                 c.Interval = c.Interval * 2 + 100;
             }}};
}
std::vector<Variation<kv::TextBoxState>> Variations(kv::TextBoxState*)
{
    return {{"Enabled", [](auto& c) { c.Enabled = !c.Enabled; }},
            {"Visible", [](auto& c) { c.Visible = !c.Visible; }},
            {"Text", [](auto& c) { c.Text = changedText(c.Text); }},
            {"BackColor", [](auto& c) { c.BackColor = otherColour(c.BackColor); }}};
}
std::vector<Variation<kv::MenuItemState>> Variations(kv::MenuItemState*)
{
    return {{"Caption", [](auto& c) { c.Caption = changedText(c.Caption); }},
            {"Enabled", [](auto& c) { c.Enabled = !c.Enabled; }},
            {"Visible", [](auto& c) { c.Visible = !c.Visible; }},
            {"Checked", [](auto& c) { c.Checked = !c.Checked; }}};
}
std::vector<Variation<kv::LobbyGrid>> Variations(kv::LobbyGrid*)
{
    // "Rows" adds a row; the others edit cell (0,0) or cell (0,1), which MakeShowable filled.
    // FontSize swaps 14 and 8, and any other size becomes 14.
    return {{"Rows", [](auto& c) { c.AddItem(QStringLiteral("Proba\tŽ")); }},
            {"Text", [](auto& c) { c.cell(0, 0).Text = changedText(c.cell(0, 0).Text); }},
            {"ForeColor", [](auto& c) { c.cell(0, 0).ForeColor = otherColour(c.cell(0, 0).ForeColor); }},
            {"BackColor", [](auto& c) { c.cell(0, 0).BackColor = otherColour(c.cell(0, 0).BackColor); }},
            {"Strikethrough", [](auto& c) { c.cell(0, 0).Strikethrough = !c.cell(0, 0).Strikethrough; }},
            {"FontSize", [](auto& c) { c.cell(0, 0).FontSize = c.cell(0, 0).FontSize == 14 ? 8 : 14; }},
            {"Picture", [](auto& c) { c.cell(0, 1).Picture = c.cell(0, 1).Picture < 0 ? 0 : c.cell(0, 1).Picture + 1; }},
            {"LeftCentred", [](auto& c) { c.cell(0, 1).LeftCentred = !c.cell(0, 1).LeftCentred; }}};
}
std::vector<Variation<kv::LampState>> Variations(kv::LampState*)
{
    return {{"Visible", [](auto& c) { c.Visible = !c.Visible; }},
            {"Lit", [](auto& c) { c.Lit = !c.Lit; }},
            {"HasPicture", [](auto& c) { c.HasPicture = !c.HasPicture; }}};
}
std::vector<Variation<kv::BoxState>> Variations(kv::BoxState*)
{
    return {{"Left", [](auto& c) { c.Left += 600; }},
            {"Top", [](auto& c) { c.Top += 600; }},
            {"Width", [](auto& c) { c.Width += 600; }},
            {"Height", [](auto& c) { c.Height += 600; }}};
}
std::vector<Variation<kv::GridModel>> Variations(kv::GridModel*)
{
    // Text writes cell (1, 0), which MakeShowable's two rows provide; ColWidth[0] grows by 600.
    return {{"Visible", [](auto& c) { c.Visible = !c.Visible; }},
            {"Text", [](auto& c) { c.setCell(1, 0, changedText(c.cell(1, 0))); }},
            {"ColWidth", [](auto& c) { c.ColWidth[0] += 600; }}};
}
std::vector<Variation<kv::InfoPaneState>> Variations(kv::InfoPaneState*)
{
    // The line the pane shows at its caret: the first, or the last.
    const auto line = [](auto& c) -> kv::ReportLine& { return c.SelStart == 0 ? c.lines.first() : c.lines.last(); };
    // SelStart switches between 0 and -1, which also switches whether the Line variations edit the
    // first line or the last. Font variations swap Courier New and Arial, and any other font
    // becomes Courier New.
    return {{"Visible", [](auto& c) { c.Visible = !c.Visible; }},
            {"Lines", [](auto& c) { c.lines.append({QStringLiteral("Proba Ž"), 3, false, false, 10, c.SelFontName}); }},
            {"LineText", [line](auto& c) { line(c).text = changedText(line(c).text); }},
            {"LineColour", [line](auto& c) { line(c).colour = line(c).colour == 2 ? 3 : 2; }},
            {"LineItalic", [line](auto& c) { line(c).italic = !line(c).italic; }},
            {"LineBold", [line](auto& c) { line(c).bold = !line(c).bold; }},
            {"LineSize", [line](auto& c) { line(c).size = line(c).size == 14 ? 9 : 14; }},
            {"LineFont", [line](auto& c) {
                 line(c).fontName = line(c).fontName == QLatin1String("Courier New") ? QStringLiteral("Arial")
                                                                                     : QStringLiteral("Courier New");
             }},
            {"SelFontName", [](auto& c) {
                 c.SelFontName = c.SelFontName == QLatin1String("Courier New") ? QStringLiteral("Arial")
                                                                               : QStringLiteral("Courier New");
             }},
            {"SelStart", [](auto& c) { c.SelStart = c.SelStart == 0 ? -1 : 0; }}};
}
std::vector<Variation<kv::ReportGridState>> Variations(kv::ReportGridState*)
{
    // Width goes from any negative value to 30 and then grows by 10. Hidden switches widths[0]
    // between 0 and -1.
    return {{"Visible", [](auto& c) { c.Visible = !c.Visible; }},
            {"Title", [](auto& c) { c.Title = changedText(c.Title); }},
            {"Cols", [](auto& c) {
                 // Every row, the alignments and the widths grow together, so index c.Cols - 1
                 // exists everywhere. The new header cell gets text, so the column has something
                 // to draw.
                 ++c.Cols;
                 for (auto& row : c.rows)
                     row.resize(c.Cols);
                 c.rows[0][c.Cols - 1].text = QStringLiteral("Proba Ž");
                 c.align.resize(c.Cols, kv::ReportAlign::Left);
                 c.widths.resize(c.Cols, -1);
             }},
            {"Rows", [](auto& c) {
                 // The new row holds c.Cols cells, and only its first cell gets text.
                 c.rows.append(QList<kv::ReportCell>(c.Cols));
                 c.rows.last()[0].text = QStringLiteral("Proba Ž");
             }},
            {"Header", [](auto& c) { c.rows[0][0].text = changedText(c.rows[0][0].text); }},
            {"CellText", [](auto& c) { c.rows[1][0].text = changedText(c.rows[1][0].text); }},
            {"CellColour", [](auto& c) { c.rows[1][0].rgb = c.rows[1][0].rgb == 0xFF0000 ? 0x0000FF : 0xFF0000; }},
            {"CellBold", [](auto& c) { c.rows[1][0].bold = !c.rows[1][0].bold; }},
            {"Align", [](auto& c) {
                 // Any alignment other than Right becomes Right, and Right becomes Left.
                 c.align[0] = c.align[0] == kv::ReportAlign::Right ? kv::ReportAlign::Left : kv::ReportAlign::Right;
             }},
            {"Width", [](auto& c) { c.widths[0] = c.widths[0] < 0 ? 30 : c.widths[0] + 10; }},
            {"Hidden", [](auto& c) { c.widths[0] = c.widths[0] == 0 ? -1 : 0; }},
            {"FormatString", [](auto& c) { c.FormatString = changedText(c.FormatString); }}};
}
std::vector<Variation<kv::ChartPaneState>> Variations(kv::ChartPaneState*)
{
    // Years edits the selected year. YearIndex wraps modulo the year count: with two years, 0 → 1
    // → 0.
    return {{"Visible", [](auto& c) { c.Visible = !c.Visible; }},
            {"YearVisible", [](auto& c) { c.YearVisible = !c.YearVisible; }},
            {"Years", [](auto& c) { c.years[c.yearIndex] = changedText(c.years[c.yearIndex]); }},
            {"YearIndex", [](auto& c) { c.yearIndex = (c.yearIndex + 1) % int(c.years.size()); }}};
}
std::vector<Variation<kv::StatisticsChartState>> Variations(kv::StatisticsChartState*)
{
    // With top 100, Bars appends a bar at 50 and BarValue adds 25. BarValue always adds at least
    // 1, even when top is small.
    return {{"Title", [](auto& c) { c.title = changedText(c.title); }},
            {"Top", [](auto& c) { c.top *= 2; }},
            {"MajorStep", [](auto& c) { c.majorStep /= 2; }},
            {"Bars", [](auto& c) { c.bars.append({QStringLiteral("Ž"), c.top / 2}); }},
            {"BarLabel", [](auto& c) { c.bars[0].label = changedText(c.bars[0].label); }},
            {"BarValue", [](auto& c) { c.bars[0].value += std::max(1, c.top / 4); }}};
}
std::vector<Variation<kv::ControlState>> Variations(kv::ControlState*)
{
    // Value is negated with `!`, so any nonzero value becomes 0 and 0 becomes 1.
    return {{"Caption", [](auto& c) { c.Caption = changedText(c.Caption); }},
            {"Enabled", [](auto& c) { c.Enabled = !c.Enabled; }},
            {"Visible", [](auto& c) { c.Visible = !c.Visible; }},
            {"Value", [](auto& c) { c.Value = !c.Value; }}};
}
std::vector<Variation<kv::FieldState>> Variations(kv::FieldState*)
{
    // Each variation changes one field of a text field: its text, whether it is enabled, or
    // whether it is locked.
    return {{"Text", [](auto& c) { c.Text = changedText(c.Text); }},
            {"Enabled", [](auto& c) { c.Enabled = !c.Enabled; }},
            {"Locked", [](auto& c) { c.Locked = !c.Locked; }}};
}
// Each field in every cell, so that a grid that draws the field in some of
// its cells (texts in the header, pictures in the body) shows the change;
// and the last cell whole, so that a grid drawn short of its size does not.
std::vector<Variation<kv::ReplayGrid>> Variations(kv::ReplayGrid*)
{
    return {{"Text", [](auto& g) { for (auto& c : g.Cells) c.Text = changedText(c.Text); }},
            {"Picture", [](auto& g) { for (auto& c : g.Cells) c.Picture = c.Picture < 0 ? 0 : c.Picture + 1; }},
            {"BackColor", [](auto& g) { for (auto& c : g.Cells) c.BackColor = otherColour(c.BackColor); }},
            {"LastCell", [](auto& g) {
                 // Needs at least one cell; all three fields of the last cell change at once.
                 kv::ReplayCell& c = g.Cells.back();
                 c.Text = changedText(c.Text);
                 c.Picture = c.Picture < 0 ? 0 : c.Picture + 1;
                 c.BackColor = otherColour(c.BackColor);
             }}};
}
// A list of colours (one a row): every element.
std::vector<Variation<QVector<quint32>>> Variations(QVector<quint32>*)
{
    // Every colour of the list changes, so a list drawn only in part still shows the change.
    return {{"Colours", [](auto& list) { for (quint32& c : list) c = otherColour(c); }}};
}
// For plain values, a bool flips and an int grows by one.
std::vector<Variation<bool>> Variations(bool*) { return {{"Value", [](auto& c) { c = !c; }}}; }
std::vector<Variation<int>> Variations(int*) { return {{"Value", [](auto& c) { c = c + 1; }}}; }
// A text gains a letter through changedText.
std::vector<Variation<QString>> Variations(QString*)
{
    return {{"Value", [](auto& c) { c = changedText(c); }}};
}
// A list gains one new line at its end.
std::vector<Variation<QStringList>> Variations(QStringList*)
{
    return {{"Value", [](auto& c) { c.append(QStringLiteral("Proba Ž")); }}};
}

// The first line of two snapshots that differs, for the failure's text.
QString FirstDifference(const QString& before, const QString& after)
{
    // Lines are compared only up to the shorter snapshot. When one snapshot merely has extra lines
    // at its end, the result is empty and the failure gives no detail.
    const QStringList a = before.split(QLatin1Char('\n')), b = after.split(QLatin1Char('\n'));
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return QStringLiteral(" (was \"%1\", now \"%2\")").arg(a[i], b[i]);
    return QString();
}

// Snapshots are joined in the binding's order, one line per object, so two states compare as plain
// strings.
QString SnapshotAll(const std::vector<QObject*>& shown)
{
    QString s;
    for (const QObject* o : shown)
        s += Snapshot(o) + QLatin1Char('\n');
    return s;
}

// Checks one control: each variation not marked ignored must change some snapshot, and setting the
// field back must give the first snapshot again.
template <class T>
void CheckControl(const kv::ControlBinding& binding, const ControlRef& e, T* control,
                  const std::function<void()>& render, QStringList& failures)
{
    // A null list means no drawer is known for the name, and an empty list means a drawer with no
    // widgets. Both count as failures, and the control is skipped.
    const std::vector<QObject*>* shown = binding.shownBy(e.name);
    if (!shown) {
        failures << e.name + QStringLiteral(": no widget draws it");
        return;
    }
    if (shown->empty()) {
        failures << e.name + QStringLiteral(": its drawer names no widget");
        return;
    }
    // original is restored at the end. base, the showable form, is what each variation starts from
    // and returns to.
    const T original = *control;
    MakeShowable(*control);
    const T base = *control;
    render();
    for (const Variation<T>& v : Variations(control)) {
        const QString field = QString::fromLatin1(v.field);
        // A field the binding gives a reason to ignore is skipped.
        if (!binding.ignoredWhy(e.name, field).isEmpty())
            continue;
        // One round trip first: a widget may settle differently from its
        // first drawing (a panel that comes up goes in front of one shown
        // before it), and the second trip must then come back to it.
        v.apply(*control);
        // The trip uses three renders: changed, back to base, and back to base again. The baseline
        // snapshot is taken only after that.
        render();
        *control = base;
        render();
        // The baseline is taken from base after the warm-up trip.
        const QString before = SnapshotAll(*shown);
        v.apply(*control);
        render();
        const QString after = SnapshotAll(*shown);
        *control = base;
        render();
        // There are two failures: the change shows nowhere, or the widgets after the return differ
        // from the baseline, with the first differing line named.
        if (after == before)
            failures << e.name + QLatin1Char('.') + field + QStringLiteral(": nothing a member sees changed");
        else if (const QString back = SnapshotAll(*shown); back != before)
            failures << e.name + QLatin1Char('.') + field + QStringLiteral(": the widgets did not follow it back")
                            + FirstDifference(before, back);
    }
    *control = original;
    // Rendered once more, so the next control starts from a window that shows this control's own
    // value.
    render();
}

// What the pointer's hover shows over a widget, and a slider's value (a
// step may move its handle by less than a pixel).
QString TipAndValue(const QWidget& w)
{
    // The tip and the value are added because neither may show in the grabbed picture.
    QString s = QStringLiteral(" tip=") + w.toolTip();
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(&w))
        s += QStringLiteral(" value=%1").arg(slider->value());
    return s;
}

// Whether the widget is the one of its window that has the keyboard focus
// (or will have it when the window is activated): the caret shows there.
QString Focus(const QWidget& w)
{
    // arg formats the bool as 1 or 0.
    return QStringLiteral(" focus=%1").arg(w.window()->focusWidget() == &w);
}

}  // namespace

// Reduces what a member could see of one object to one line of text. A widget gives its name,
// visibility, enabled state, place, size, stacking, a hash of its picture, tip, slider value and
// focus. An action gives its text and flags, and a timer gives whether it is active and its
// interval. Any other object gives only its name, or "null".
QString Snapshot(const QObject* shown)
{
    if (const auto* w = qobject_cast<const QWidget*>(shown)) {
        const QWidget* top = w->window();
        int stacking = -1;
        // Stacking is the widget's index among its parent's children; a widget without a parent
        // gets -1.
        if (w->parentWidget())
            stacking = int(w->parentWidget()->children().indexOf(const_cast<QWidget*>(w)));
        // Inside a window, isVisibleTo(top) leaves out whether the window itself is shown. A
        // top-level widget uses isVisible.
        const bool visible = w == top ? w->isVisible() : w->isVisibleTo(top);
        // grab() renders the widget into a pixmap. Its pixel bytes are hashed, so two pictures
        // that differ can in rare cases give the same hash.
        const QImage picture = const_cast<QWidget*>(w)->grab().toImage();
        const QByteArray bits(reinterpret_cast<const char*>(picture.constBits()), int(picture.sizeInBytes()));
        return QStringLiteral("%1 visible=%2 enabled=%3 at=%4,%5 %6x%7 z=%8 picture=%9")
            .arg(w->objectName())
            .arg(visible)
            .arg(w->isEnabled())
            .arg(w->x())
            .arg(w->y())
            .arg(w->width())
            .arg(w->height())
            .arg(stacking)
            .arg(qHash(bits))
            + TipAndValue(*w) + Focus(*w);
    }
    // An action gives its text, whether it is enabled, visible and checked, and whether its font
    // is bold.
    if (const auto* a = qobject_cast<const QAction*>(shown))
        return QStringLiteral("action %1 enabled=%2 visible=%3 checked=%4 bold=%5")
            .arg(a->text())
            .arg(a->isEnabled())
            .arg(a->isVisible())
            .arg(a->isChecked())
            .arg(a->font().bold());
    // A timer gives whether it is running and its interval.
    if (const auto* t = qobject_cast<const QTimer*>(shown))
        return QStringLiteral("timer active=%1 interval=%2").arg(t->isActive()).arg(t->interval());
    return QStringLiteral("object %1").arg(shown ? shown->objectName() : QStringLiteral("null"));
}

// Returns one text per problem found. An empty list means every field of every drawn control
// showed a change and came back, except the ignored fields.
QStringList CheckEveryControlDrawn(const kv::ControlBinding& binding, const std::function<void()>& render)
{
    QStringList failures;
    // Names the window draws that the model's list lacks.
    for (const QString& name : binding.unknown())
        failures << name + QStringLiteral(": drawn by the window but not a control of the model's list");
    // Every drawn control showable at once first: a widget that shows two
    // controls (a button's face and its caption) shows a change of either.
    std::vector<std::function<void()>> restore;
    // Each drawn control's value is copied into a restore closure before MakeShowable changes it.
    for (const ControlRef& e : binding.controls().entries()) {
        if (!e.drawn())
            continue;
        std::visit(
            [&](auto* c) {
                // The closure holds its own copy of the value, made before MakeShowable changes
                // the control.
                restore.push_back([c, original = *c] { *c = original; });
                MakeShowable(*c);
            },
            e.control);
    }
    // One render with every control showable before any single control is checked.
    render();
    for (const ControlRef& e : binding.controls().entries()) {
        if (!e.drawn())
            continue;
        // std::visit calls CheckControl with the control's own type. Its original is then the
        // showable form set above, so each check returns to that form.
        std::visit([&](auto* c) { CheckControl(binding, e, c, render, failures); }, e.control);
    }
    // Each closure writes back the value copied before MakeShowable, leaving the model as the
    // caller gave it.
    for (const auto& r : restore)
        r();
    // The final render leaves the window showing the model as the caller gave it.
    render();
    return failures;
}

}  // namespace kvtest
