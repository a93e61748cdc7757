/*
 * Builds the palette pictures and their opening buttons as labels and routes the mouse on them to
 * a PaletteMouse. A palette converts each pointer position to twips, lets GetFramePos place the
 * hover frame using the shared cell, and reports a left release on the frame as a pick.
 * PaletteButton draws its pressed look by editing its own style sheet, and asks the PaletteMouse
 * first whether to react at all.
 */
#include "chat/ui/ChatPalette.h"

#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>

namespace kv {

namespace {

// Pixels become twips by multiplying and go back by dividing: 30 px is 450 twips.
constexpr int kTwipsPerPixel = 15;
// The frame covers most of a cell (600 x 420 twips).
constexpr int kFrameWidth = 40;
constexpr int kFrameHeight = 28;

}  // namespace

ChatPalette::ChatPalette(PaletteKind kind, const QString& picture, PickerCell& cell, const double& dpiScale,
                         PaletteMouse& mouse, QWidget* parent)
    : QLabel(parent), kind_(kind), cell_(cell), dpiScale_(dpiScale), mouse_(mouse)
{
    const QImage image(picture);
    if (!image.isNull()) {
        setPixmap(QPixmap::fromImage(image));
        resize(image.size());
    } else {
        // Without a picture the palette still gets a fixed size for its kind and opens empty.
        resize(kind == PaletteKind::Smiley ? QSize(380, 152) : QSize(220, 116));
    }
    setObjectName(kind == PaletteKind::Smiley ? QStringLiteral("Image2") : QStringLiteral("Image10"));
    // The object-name selector keeps this background and border off the frame, a child QLabel that
    // a plain QLabel rule would also match.
    setStyleSheet(QStringLiteral("QLabel#%1 { background: #fffaf0; border: 1px solid #b4aa96; }").arg(objectName()));
    // Tracking delivers moves with no button held, so the frame follows the pointer.
    setMouseTracking(true);
    frame_ = new QLabel(this);
    frame_->setObjectName(kind == PaletteKind::Smiley ? QStringLiteral("Image3") : QStringLiteral("Image9"));
    frame_->setStyleSheet(QStringLiteral("border: 2px solid #c00000; background: transparent;"));
    frame_->resize(kFrameWidth, kFrameHeight);
    frame_->setMouseTracking(true);
    frame_->setCursor(Qt::PointingHandCursor);
    // The frame lies above the palette and takes the mouse over itself; the filter hands its moves
    // and clicks back to the palette.
    frame_->installEventFilter(this);
    frame_->hide();
    hide();
}

void ChatPalette::close()
{
    hide();
    frame_->hide();
}

bool ChatPalette::toggle(ChatPalette& other, QWidget& input)
{
    if (isVisible()) {
        close();
        if (input.isEnabled())
            input.setFocus();
        return false;
    }
    // Opening one palette closes the other.
    other.close();
    show();
    raise();
    return true;
}

void ChatPalette::hover(QPoint at)
{
    // Axis 0 is x and 1 is y; the shared cell_ is passed in each time and is what PalettePicked
    // later reads.
    const int left = GetFramePos(kind_, at.x() * kTwipsPerPixel, 0, dpiScale_, cell_);
    const int top = GetFramePos(kind_, at.y() * kTwipsPerPixel, 1, dpiScale_, cell_);
    frame_->move(left / kTwipsPerPixel, top / kTwipsPerPixel);
    frame_->show();
}

void ChatPalette::mouseMoveEvent(QMouseEvent* e) { hover(e->position().toPoint()); }

bool ChatPalette::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != frame_)
        return false;
    if (e->type() == QEvent::MouseMove) {
        // Moves arrive in frame coordinates, so they are mapped into the palette's before placing
        // the frame.
        hover(frame_->mapToParent(static_cast<QMouseEvent*>(e)->position().toPoint()));
    } else if (e->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton
               && frame_->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint())) {
        mouse_.PalettePicked(*this);
        return true;
    }
    return false;
}

PaletteButton::PaletteButton(const QString& icon, PaletteMouse& mouse, QWidget* parent)
    : QLabel(icon, parent), mouse_(mouse)
{
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QLabel { background: #ebe3c8; border: 1px solid #b4aa96; color: #402010; }"
                                 "QLabel:disabled { color: #b4aa96; }"));
}

void PaletteButton::showReleased()
{
    // The pressed and released looks swap the background colour in the style-sheet text; the
    // disabled text colour is left as it is.
    setStyleSheet(styleSheet().replace(QStringLiteral("#d8cca8"), QStringLiteral("#ebe3c8")));
    setContentsMargins(0, 0, 0, 0);
}

void PaletteButton::mousePressEvent(QMouseEvent* e)
{
    // A button not in actsOn, or a refusal from PaletteButtonAccepts, gets neither the look nor
    // the callback.
    if (!(actsOn & e->button()) || !mouse_.PaletteButtonAccepts(*this))
        return;
    setStyleSheet(styleSheet().replace(QStringLiteral("#ebe3c8"), QStringLiteral("#d8cca8")));
    // A top margin of twice the drop moves the centred icon down by the drop.
    setContentsMargins(0, 2 * iconDrop, 0, 0);
    mouse_.PaletteButtonPressed(*this);
}

void PaletteButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (!(actsOn & e->button()) || !mouse_.PaletteButtonAccepts(*this))
        return;
    showReleased();
    // The released look comes back even when the pointer has left the button, but only a release
    // inside it is reported.
    if (rect().contains(e->position().toPoint()))
        mouse_.PaletteButtonReleased(*this);
}

void PaletteButton::mouseMoveEvent(QMouseEvent* e)
{
    mouse_.PaletteButtonMoved(*this);
    QLabel::mouseMoveEvent(e);
}

}  // namespace kv
