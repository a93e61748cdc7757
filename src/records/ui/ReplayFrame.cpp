/*
 * Paints a recorded hand on a single widget from ReplayModel. It shows the caption, each seat's
 * name, declaration, result, ten cards and three score cells, the trick table, the talon and
 * discard, six report lines, and the hand counter between two step buttons. Layout helpers derive
 * every area from a few cell constants and the saved-games grid's column widths, so painting,
 * button placement and readParts agree. render() places and shows the frame from TableEngine state
 * and lets the binding schedule a repaint. The step buttons go to ReviewModel, and the frame
 * passes the change on through changed().
 */
#include "records/ui/ReplayFrame.h"

#include "engine/TableEngine.h"
#include "records/ReplayModel.h"
#include "records/ReviewModel.h"
#include "state/Globals.h"
#include "table/DeckStyle.h"
#include "table/TableLayout.h"
#include "table/TableSession.h"

#include <QDir>
#include <QPainter>
#include <QPushButton>

namespace kv {

namespace {

// Colours are 0xBBGGRR.
QColor bgr(quint32 c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

}  // namespace

ReplayFrame::ReplayFrame(Globals& g, TableEngine& table, TableSession& session, ReplayModel& replay,
                         ReviewModel& review, const QString& programFolder, QWidget* parent)
    : QWidget(parent), g_(g), t_(table), s_(session), r_(replay), review_(review), programFolder_(programFolder)
{
    const QDir dir(programFolder_);
    // Two deck styles, each with a full-size and a smaller card strip, are loaded once here;
    // paintEvent picks the pair by CardSetOffset.
    for (int d = 0; d < 2; ++d) {
        cards_[d].load(dir.filePath(deckStyle(d).stripFile), 33, 1);
        smallCards_[d].load(dir.filePath(deckStyle(d).smallerStripFile), 8, 4);
    }
    const QString captions[2] = {QStringLiteral("<"), QStringLiteral(">")};
    for (int i = 0; i < 2; ++i) {
        cmdRuka_[i] = new QPushButton(captions[i], this);
        cmdRuka_[i]->setFocusPolicy(Qt::NoFocus);
        connect(cmdRuka_[i], &QPushButton::clicked, this, [this, i] {
            // The steps go to ReviewModel, not to the replay model: index 0 is "<" and 1 is ">".
            review_.cmdRuka_Click(i);
            emit changed();
        });
    }
    hide();
    bindControls();
}

void ReplayFrame::bindControls()
{
    // The frame paints the whole hand from the model: every control is
    // drawn by its paint, once a render.
    binding_.setControls(r_.controls());
    // Every control the replay model marks as drawn maps to this widget. update() only schedules a
    // paint, so several changed controls in one render still give a single paint.
    QStringList names;
    for (const ControlRef& e : binding_.controls().entries())
        if (e.drawn())
            names << e.name;
    binding_.bind(names, {this}, [this] { update(); });

    const QString captions = QStringLiteral(
        "the frame paints each caption in its place, in the frame's look; the model writes only the captions");
    for (const char* name : {"LicDo", "OdnRuke", "lblIzvestaj", "lblRuka"})
        for (const char* field : {"Enabled", "Visible", "FontBold", "FontUnderline", "ForeColor", "BackStyle",
                                  "Left", "Top"})
            binding_.ignores(QLatin1String(name), QLatin1String(field), captions);
    const QString cards = QStringLiteral("it holds card pictures only; the model writes no text into it");
    binding_.ignores(QStringLiteral("Grid4"), QStringLiteral("Text"), cards);
    binding_.ignores(QStringLiteral("Grid6"), QStringLiteral("Text"), cards);
    const QString totals =
        QStringLiteral("the score totals are texts on the sheet's paper; the model sets no picture or colour there");
    binding_.ignores(QStringLiteral("GridR1"), QStringLiteral("Picture"), totals);
    binding_.ignores(QStringLiteral("GridR1"), QStringLiteral("BackColor"), totals);
}

QPoint ReplayFrame::seatGroupAt(int position) const
{
    // Positions 1 and 3 take rows fixed by the table layout. Position 2, and any other value, sits
    // 66 px above the frame's bottom and so moves with the frame's height.
    switch (position) {
    case 1: return {6, layout::kFrame3FirstRowTopPixels};
    case 3: return {6, layout::kFrame3SecondRowTopPixels};
    default: return {6, height() - 66};
    }
}

// The table keeps its record notice right of the rows while the frame shows.
static_assert(6 + 10 * ReplayFrame::kCell + ReplayFrame::kSheetGap + 3 * ReplayFrame::kSheetCell
              == layout::kFrame3SeatRowsRightPixels);

QRect ReplayFrame::seatRowRect(int position) const
{
    // The width is ten cards, the gap and three score cells, the same sum the static_assert
    // checks. The height is an 18 px name line over one card row.
    return QRect(seatGroupAt(position), QSize(10 * kCell + kSheetGap + 3 * kSheetCell, 18 + kCellHeight));
}

int ReplayFrame::grid5ColWidth(int col) const
{
    // A DpiScale of zero or below counts as 1.
    const double scale = g_.window.DpiScale > 0 ? g_.window.DpiScale : 1.0;
    const int twips = col < s_.Grid5.ColWidth.size() ? s_.Grid5.ColWidth[col] : 0;
    // Twips become pixels at 15 per pixel times the scale: 1245 twips at scale 1.25 give 1245 /
    // 18.75 = 66. A missing or non-positive width falls back to 27 px for column 0 and 83 px for
    // the other columns.
    return twips > 0 ? int(twips / (15.0 * scale)) : (col == 0 ? 27 : 83);
}

QRect ReplayFrame::grid5Rect() const
{
    int w = 0;
    for (int c = 0; c < 5; ++c)
        w += grid5ColWidth(c);
    // With the fallback widths the table is 27 + 4 * 83 = 359 px wide. It has a header row and ten
    // trick rows.
    return QRect(6, 148, w, 11 * kTrickRow);
}

// Right of the tricks: the talon over the discard, then the report lines.
QRect ReplayFrame::talonRect() const
{
    const QRect g5 = grid5Rect();
    return QRect(g5.right() + 14, g5.y(), 2 * kCell, 2 * kCellHeight);
}

QRect ReplayFrame::reportRect() const
{
    const QRect talon = talonRect();
    // Six lines of 15 px each, 6 px below the talon, reaching to 6 px from the frame's right edge.
    return QRect(talon.x(), talon.bottom() + 1 + 6, width() - talon.x() - 6, 6 * 15);
}

QRect ReplayFrame::stepsRect() const
{
    const QRect report = reportRect();
    // 160 px holds the two 26 px buttons and the texts painted between them and after them.
    return QRect(report.x(), report.bottom() + 1 + 2, 160, 22);
}

std::vector<QRect> ReplayFrame::readParts() const
{
    // Lists the painted areas in order: the caption strip, the seat rows for positions 1 to 3,
    // then tricks, talon, report and steps.
    std::vector<QRect> parts{QRect(8, 2, width() - 16, 18)};
    for (int position = 1; position <= 3; ++position)
        parts.push_back(seatRowRect(position));
    for (const QRect& r : {grid5Rect(), talonRect(), reportRect(), stepsRect()})
        parts.push_back(r);
    return parts;
}

void ReplayFrame::render()
{
    const double scale = g_.window.DpiScale > 0 ? g_.window.DpiScale : 1.0;
    // The frame's twips rectangle converted to pixels: at scale 1 it is at 20, 30 and 580 by 420.
    setGeometry(int(300 / (15 * scale)), int(450 / (15 * scale)), int(8700 / (15 * scale)), int(6300 / (15 * scale)));
    setVisible(t_.Frame3.Visible);
    const QRect steps = stepsRect();
    // The buttons are placed on each render because stepsRect follows the trick columns' widths
    // and the frame's width.
    cmdRuka_[0]->setGeometry(steps.x(), steps.y(), 26, 22);
    cmdRuka_[1]->setGeometry(steps.x() + 64, steps.y(), 26, 22);
    binding_.render();
}

void ReplayFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor green = bgr(kReplayGreen);
    p.fillRect(rect(), green);
    p.setPen(QColor(200, 220, 200));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // Any non-zero CardSetOffset picks the second deck's strips.
    const int deck = g_.settings.CardSetOffset != 0 ? 1 : 0;
    QFont font = p.font();
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(8, 2, width() - 16, 18), Qt::AlignLeft | Qt::AlignVCenter, r_.Frame3Caption);

    // A card cell: the picture's top left corner, where its index stands.
    const auto cardCell = [&](const QRect& box, const ReplayCell& c, const PicClip& strip) {
        p.fillRect(box, bgr(c.BackColor));
        const QPixmap pm = strip.cell(c.Picture);
        if (!pm.isNull()) {
            // The picture is cut to the box from its top left corner, and it is centred only when
            // it is smaller than the box.
            const QSize size = pm.size().boundedTo(box.size());
            const QPoint at(box.x() + (box.width() - size.width()) / 2, box.y() + (box.height() - size.height()) / 2);
            p.drawPixmap(QRect(at, size), pm, QRect(QPoint(0, 0), size));
        }
        p.setPen(QColor(20, 90, 55));
        p.drawRect(box.adjusted(0, 0, -1, -1));
    };

    // The three seats, each on the side where it sits at the table.
    const QString& rotation = t_.SeatRotation;
    for (int pos = 1; pos <= 3; ++pos) {
        // Position pos shows the seat named by the rotation's pos-th digit; with "231", position 1
        // shows seat 2. A string that is too short, or a digit outside 1..3, leaves the position
        // unpainted.
        const int s = pos <= rotation.size() ? rotation[pos - 1].unicode() - '0' : 0;
        if (s < 1 || s > 3)
            continue;
        const QPoint at = seatGroupAt(pos);
        QFont name = font;
        name.setUnderline(t_.Igrac3[s].FontUnderline);
        p.setFont(name);
        p.setPen(QColor(255, 255, 0));
        p.drawText(QRect(at.x(), at.y(), 200, 16), Qt::AlignLeft | Qt::AlignVCenter, t_.Igrac3[s].Caption);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(at.x() + 206, at.y(), 100, 16), Qt::AlignLeft | Qt::AlignVCenter, r_.LicDo[s].Caption);
        p.drawText(QRect(at.x() + 306, at.y(), 34, 16), Qt::AlignRight | Qt::AlignVCenter, r_.OdnRuke[s].Caption);
        // The ten card cells come from row 0 of the seat's Grid4.
        for (int i = 0; i < 10; ++i)
            cardCell(QRect(at.x() + i * kCell, at.y() + 18, kCell, kCellHeight), r_.Grid4[s].cell(0, i), cards_[deck]);
        for (int c = 0; c < 3; ++c) {
            const QRect box(at.x() + 10 * kCell + kSheetGap + c * kSheetCell, at.y() + 18, kSheetCell, 20);
            p.fillRect(box, QColor(245, 240, 220));
            p.setPen(QColor(64, 32, 16));
            p.drawRect(box.adjusted(0, 0, -1, -1));
            p.drawText(box, Qt::AlignCenter, r_.GridR1[s].cell(0, c).Text);
        }
    }

    // The tricks: row 0 the names in view order and "Nosi".
    const QRect g5 = grid5Rect();
    QFont small = font;
    small.setPixelSize(11);
    for (int row = 0; row < 11; ++row) {
        int x = g5.x();
        for (int c = 0; c < 5; ++c) {
            const int w = grid5ColWidth(c);
            const QRect box(x, g5.y() + row * kTrickRow, w, kTrickRow);
            const ReplayCell& cell = r_.Grid5.cell(row, c);
            // Rows 1..10 of columns 1..3 are card pictures. The header row and columns 0 and 4 are
            // text, and the header row and column 0 are shaded darker.
            if (row > 0 && c >= 1 && c <= 3) {
                cardCell(box, cell, smallCards_[deck]);
            } else {
                p.fillRect(box, row == 0 || c == 0 ? green.darker(125) : green);
                p.setPen(QColor(20, 90, 55));
                p.drawRect(box.adjusted(0, 0, -1, -1));
                p.setFont(small);
                p.setPen(Qt::white);
                p.drawText(box.adjusted(3, 0, -3, 0), (c == 0 ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter,
                           cell.Text);
            }
            x += w;
        }
    }

    // Talon over discard, then the report lines.
    const QRect talon = talonRect();
    // Two cells per row, both drawn from the full-size strip.
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < 2; ++c)
            cardCell(QRect(talon.x() + c * kCell, talon.y() + row * kCellHeight, kCell, kCellHeight),
                     r_.Grid6.cell(row, c), cards_[deck]);
    p.setFont(small);
    p.setPen(Qt::white);
    const QRect report = reportRect();
    for (int i = 0; i <= 5; ++i)
        p.drawText(QRect(report.x(), report.y() + i * 15, report.width(), 15), Qt::AlignLeft | Qt::AlignVCenter,
                   r_.lblIzvestaj[i].Caption);

    // The hand shown and the number of hands, between the steps.
    p.setFont(font);
    const QRect steps = stepsRect();
    // lblRuka[0] fills the 34 px between the first button (x+0..26) and the second (from x+64).
    p.drawText(QRect(steps.x() + 28, steps.y(), 34, 22), Qt::AlignCenter, r_.lblRuka[0].Caption);
    // lblRuka[1] starts 6 px past the second button, which ends at x+90.
    p.drawText(QRect(steps.x() + 96, steps.y(), 60, 22), Qt::AlignLeft | Qt::AlignVCenter, r_.lblRuka[1].Caption);
}

}  // namespace kv
