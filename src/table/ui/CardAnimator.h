#pragma once
// Short slides of card pictures on the table window: a lifted hand card, a
// card flying to the trick, the trick leaving towards its winner. A slide
// moves a label from one place to another over a few frames; it never holds
// the event loop. While the model pauses (Pause), the window steps the
// slides itself between the repaints, so that they move during the pause
// without any other event being handled.
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QLabel;
class QTimer;

namespace kv {

class CardAnimator : public QObject {
    Q_OBJECT
public:
    explicit CardAnimator(QObject* parent = nullptr);

    // Slides `label` from `from` to `to` (pixels of its parent) in `ms`;
    // with `dispose` the label is deleted at the end (a stand-in picture).
    void slide(QLabel* label, QPoint from, QPoint to, int ms, bool dispose = false);
    // Whether `label` is sliding: the window leaves its place alone then.
    bool isSliding(const QLabel* label) const;
    // Moves every slide to where its time says; ends the finished ones.
    void step();
    bool busy() const { return !slides_.isEmpty(); }
    // Ends every slide at once at its end place.
    void finishAll();

private:
    struct Slide {
        QPointer<QLabel> label;
        QPoint from;
        QPoint to;
        int ms = 0;
        bool dispose = false;
        QElapsedTimer clock;
    };
    void end(Slide& s);
    QList<Slide> slides_;
    QTimer* timer_;
};

}  // namespace kv
