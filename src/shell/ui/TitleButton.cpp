#include "shell/ui/TitleButton.h"

#include <QMouseEvent>

namespace kv {

TitleButton::TitleButton(std::array<QPixmap, 3> faces, QWidget* parent) : QLabel(parent), faces_(std::move(faces))
{
    setMouseTracking(true);
    setScaledContents(true);
    setFace(Normal);
}

void TitleButton::setFace(Face face)
{
    face_ = face;
    setPixmap(faces_[face]);
}

void TitleButton::resetHover()
{
    if (!hovered_)
        return;
    hovered_ = false;
    setFace(Normal);
}

void TitleButton::mousePressEvent(QMouseEvent*) { setFace(Pressed); }

void TitleButton::mouseMoveEvent(QMouseEvent* e)
{
    // The hover face is put in once per visit, and never over the pressed one.
    if (!hovered_ && e->buttons() == Qt::NoButton) {
        hovered_ = true;
        setFace(Hover);
    }
}

void TitleButton::mouseReleaseEvent(QMouseEvent*)
{
    setFace(Normal);
    if (onRelease)
        onRelease();
}

}  // namespace kv
