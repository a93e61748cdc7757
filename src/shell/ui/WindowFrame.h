#pragma once
// The frames of one window. The server's messages change the models as they
// arrive, in reads of any size and number; the window draws what they
// changed on its next frame. A window draws at most one frame per refresh
// of its screen however many reads come in between, and none while it is
// not shown (hidden or minimised): it draws once as it shows again. While
// unseen, only what acts without being seen follows its model (the
// window's timers). A render in between, for a member's own action, leaves
// nothing pending.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace kv {

// What a window's frames draw.
class FramePainter {
public:
    virtual ~FramePainter() = default;
    // Draws the whole window.
    virtual void renderFrame() = 0;
    // Draws what must follow the model while no one sees the window.
    virtual void renderUnseen() = 0;
};

class WindowFrame final : public QObject {
public:
    explicit WindowFrame(FramePainter& painter);
    ~WindowFrame() override;

    // The window whose showing decides (set once it exists).
    void watch(QWidget* window);
    // Draws the model on the window's next frame.
    void schedule();
    // The window was drawn now: nothing stays pending.
    void drawn();
    // Whether a frame is still to be drawn for a window that is shown.
    bool pending() const { return timer_.isActive(); }
    // Whether the window is unseen and draws as it shows.
    bool stale() const { return stale_; }

    // The time between two frames, from the window's screen.
    int periodMs() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool seen() const;
    void frame();

    FramePainter& painter_;
    QPointer<QWidget> window_;
    QTimer timer_;
    QElapsedTimer last_;
    bool stale_ = false;
};

}  // namespace kv
