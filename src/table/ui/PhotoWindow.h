#pragma once
// A player's photo window (`frmWebPicture1..3`): loads one picture from the
// club's web site, takes its size when it arrives and is dragged by it; a
// right click offers "Zatvori". The downloaded bytes are untrusted: a reply
// that is not a picture, or one larger than kMaxBytes, ends as a failure.
// A small tool window of its table (the parent): it has no task-bar entry of
// its own, never takes the keyboard from the table, and goes and comes with
// the table.
#include "platform/WebFetcher.h"
#include "platform/ui/SystemMove.h"

#include <QWidget>

class QLabel;
class QMenu;

namespace kv {

class PhotoWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kMaxBytes = 2 * 1024 * 1024;

    // `table`: the table window the photo belongs to.
    PhotoWindow(int window, WebFetcher& fetcher, QWidget* table = nullptr);
    ~PhotoWindow() override;

    int window() const { return window_; }
    // Starts loading; the window stays hidden until the photo has arrived.
    void load(const QString& url);
    // Window 1 goes to the top of the screen; each stands above the left
    // edge of its seat's name label, whole on the screen where it fits.
    void place(int tableLeft, int seatLabelLeft);
    QMenu* menu() const { return menu_; }
    // The table went away (minimised, or into the notification area) or
    // came back: a photo on the screen goes and comes with it, and one that
    // arrives while the table is away waits for it.
    void setTableAway(bool away);

signals:
    void arrived();
    void failed();
    void closeRequested();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void finished(bool ok, const QByteArray& data);

    int window_;
    WebFetcher& fetcher_;
    std::unique_ptr<WebFetch> fetch_;
    QLabel* picture_;
    QMenu* menu_;
    // Dragged by the photo while the button is held.
    SystemMove systemMove_{*this};
    // The photo arrived: the window is on the screen whenever its table is.
    bool arrived_ = false;
    bool tableAway_ = false;
};

}  // namespace kv
