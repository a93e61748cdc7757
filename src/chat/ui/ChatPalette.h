#pragma once
// A smiley or sound-smiley palette: the palette picture with a hover frame
// that jumps from cell to cell as the mouse moves; a click on the frame picks
// the cell under it. Positions go to the picker model in twips (15 a pixel).
#include "chat/ChatPickers.h"

#include <QLabel>


namespace kv {

class ChatPalette;
class PaletteButton;

// What the window that shows the palettes and their buttons does with the
// mouse on them.
class PaletteMouse {
public:
    virtual ~PaletteMouse() = default;
    // Whether the button takes the mouse now; while not, the mouse does
    // nothing on it.
    virtual bool PaletteButtonAccepts(const PaletteButton& button) = 0;
    // A press the button took.
    virtual void PaletteButtonPressed(const PaletteButton& button) = 0;
    // A move of the mouse over the button (with mouse tracking on, also
    // without a button held).
    virtual void PaletteButtonMoved(const PaletteButton& button) = 0;
    // A release over the button: its palette opens or closes.
    virtual void PaletteButtonReleased(const PaletteButton& button) = 0;
    // The frame on a palette was clicked: the cell to pick is the shared
    // cell.
    virtual void PalettePicked(const ChatPalette& palette) = 0;
};

class ChatPalette final : public QLabel {
    Q_OBJECT
public:
    // `cell` is the one hovered cell shared by all palettes of the client.
    ChatPalette(PaletteKind kind, const QString& picture, PickerCell& cell, const double& dpiScale, PaletteMouse& mouse,
                QWidget* parent = nullptr);

    QLabel* frame() const { return frame_; }
    // Hides the palette and its frame (a pick, or its button again).
    void close();
    // Its button: an open palette closes and the focus goes to `input` when
    // that is enabled; a closed one opens in front and `other` closes.
    // Returns whether it is open now.
    bool toggle(ChatPalette& other, QWidget& input);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void hover(QPoint at);

    PaletteKind kind_;
    PickerCell& cell_;
    const double& dpiScale_;
    QLabel* frame_;
    PaletteMouse& mouse_;
};


// The two picture buttons that open the palettes: pressed look while the
// mouse is down (the icon drops by `iconDrop` pixels); the rest of the mouse
// on it goes to `mouse`.
class PaletteButton final : public QLabel {
    Q_OBJECT
public:
    PaletteButton(const QString& icon, PaletteMouse& mouse, QWidget* parent = nullptr);
    // The mouse buttons it acts on.
    Qt::MouseButtons actsOn = Qt::LeftButton;
    int iconDrop = 0;
    // The released look.
    void showReleased();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    PaletteMouse& mouse_;
};

}  // namespace kv
