/*
 * Builds the button from two labels laid over the widget that let the mouse pass through, so the
 * widget itself receives presses, moves and releases and turns them into signals. Resizing refits
 * the face to the whole widget and the caption below its top.
 */
#include "shell/ui/PictureButton.h"

#include <QLabel>
#include <QMouseEvent>

namespace kv {

PictureButton::PictureButton(const QString& caption, QWidget* parent)
    : QWidget(parent)
{
    face_ = new QLabel(this);
    face_->setScaledContents(true);
    face_->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption_ = new QLabel(caption, this);
    caption_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    f.setBold(true);
    caption_->setFont(f);
    // A disabled button shows it: its caption greys.
    caption_->setStyleSheet(
        QStringLiteral("QLabel { color: #fff6dc; background: transparent; } QLabel:disabled { color: #9c8f6c; }"));
    // With tracking on, moves arrive while no button is held, so mouseMove is also emitted on
    // hover.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::setFace(const QPixmap& face)
{
    face_->setPixmap(face);
}

QPixmap PictureButton::face() const
{
    return face_->pixmap();
}

void PictureButton::setCaptionTop(int twips)
{
    captionTop_ = twips;
    placeCaption();
}

void PictureButton::setButtonEnabled(bool enabled)
{
    caption_->setEnabled(enabled);
    setEnabled(enabled);
}

void PictureButton::placeCaption()
{
    // Twips are rounded to the nearest pixel: 100 twips gives (100 + 7) / 15 = 7 pixels.
    const int top = (captionTop_ + 7) / 15;
    // The caption runs from its top to the bottom; a top below the button's height leaves it zero
    // high.
    caption_->setGeometry(0, top, width(), qMax(0, height() - top));
}

void PictureButton::resizeEvent(QResizeEvent*)
{
    face_->setGeometry(rect());
    placeCaption();
}

void PictureButton::mousePressEvent(QMouseEvent* e)
{
    emit mouseDown(e->button());
}

void PictureButton::mouseMoveEvent(QMouseEvent*)
{
    emit mouseMove();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* e)
{
    emit mouseUp(e->button());
}

} // namespace kv
