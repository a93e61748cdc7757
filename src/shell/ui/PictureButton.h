#pragma once
// A picture button: a face picture stretched over the button, a bold caption
// on it and a hot area on top that takes the mouse. The window decides which
// face shows and where the caption sits (pressed buttons lower it); this
// widget only shows that and reports the mouse.
#include <QWidget>

class QLabel;

namespace kv {

class PictureButton : public QWidget {
    Q_OBJECT
public:
    PictureButton(const QString& caption, QWidget* parent = nullptr);

    void setFace(const QPixmap& face);
    QPixmap face() const;
    // The caption's top inside the button, in twips (15 to a pixel at the
    // design resolution), the unit the windows' handlers use.
    void setCaptionTop(int twips);
    int captionTop() const { return captionTop_; }
    // Disables caption and hot area together.
    void setButtonEnabled(bool enabled);

    QLabel* caption() const { return caption_; }

signals:
    void mouseDown(Qt::MouseButton button);
    void mouseMove();
    // Delivered to the button that saw the press, wherever the pointer is.
    void mouseUp(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void placeCaption();

    QLabel* face_;
    QLabel* caption_;
    int captionTop_ = 0;
};

} // namespace kv
