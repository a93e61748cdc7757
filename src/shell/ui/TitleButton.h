#pragma once
// A title button of a window without a title bar (minimise, close): a small
// picture that shows its normal face, its hover face once the mouse is over
// it, and its pressed face while a mouse button is down. Release runs the
// action whatever the button; the owner window takes the hover face back
// when the mouse moves over its background.
#include <QLabel>

#include <array>

#include <functional>

namespace kv {

class TitleButton : public QLabel {
    Q_OBJECT
public:
    enum Face { Normal = 0, Hover = 1, Pressed = 2 };

    // `faces`: the normal, hover and pressed pictures.
    TitleButton(std::array<QPixmap, 3> faces, QWidget* parent = nullptr);

    Face face() const { return face_; }
    void setFace(Face face);
    // Back to the normal face after a hover (the owner's mouse-move reset).
    void resetHover();

    std::function<void()> onRelease;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::array<QPixmap, 3> faces_;
    Face face_ = Normal;
    bool hovered_ = false;
};

}  // namespace kv
