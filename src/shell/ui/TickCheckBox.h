#pragma once
// A check box that draws its tick itself. The windows give their check
// boxes' indicators their own colours by style sheet, and a styled indicator
// shows only its fill: without a picture it has no tick. This one draws the
// tick over the indicator whenever it is ticked, greyed while disabled.
#include <QCheckBox>
#include <QColor>

namespace kv {

class TickCheckBox : public QCheckBox {
public:
    // The dark green of the felt, which stands out on the gold fill the
    // windows give a ticked indicator.
    static inline const QColor kTickColour{0x10, 0x28, 0x1b};

    explicit TickCheckBox(const QString& text, QWidget* parent = nullptr);

    // The indicator's place in the box.
    QRect indicatorRect() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace kv
