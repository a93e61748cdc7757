#include "table/ui/PhotoWindow.h"

#include "platform/ui/WindowManagerHints.h"
#include "shell/ui/WindowPlacement.h"

#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>

namespace kv {

PhotoWindow::PhotoWindow(int window, WebFetcher& fetcher, QWidget* table)
    : QWidget(table, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), window_(window),
      fetcher_(fetcher)
{
    // A tool window of the table (the window manager keeps it with the
    // table and a task bar shows no entry for it) that the keyboard never
    // goes to: not when it shows, nor when the member drags it, nor when the
    // window manager looks for a window to give the table's focus to.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose, false);
    picture_ = new QLabel(this);
    picture_->move(0, 0);
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    menu_ = new QMenu(this);
    connect(menu_->addAction(QStringLiteral("Zatvori")), &QAction::triggered, this, &PhotoWindow::closeRequested);
}

PhotoWindow::~PhotoWindow() = default;

void PhotoWindow::load(const QString& url)
{
    arrived_ = false;
    hide();
    // A fetch still under way ends here; only the last address shows.
    fetch_.reset();
    fetch_ = fetcher_.fetch(url, kMaxBytes, [this](bool ok, const QByteArray& data) { finished(ok, data); });
}

void PhotoWindow::finished(bool ok, const QByteArray& data)
{
    QImage image;
    if (ok && data.size() <= kMaxBytes)
        image.loadFromData(data);
    if (image.isNull() || image.width() > 2000 || image.height() > 2000) {
        hide();
        emit failed();
        return;
    }
    picture_->setPixmap(QPixmap::fromImage(image));
    picture_->resize(image.size());
    setFixedSize(image.size());
    arrived_ = true;
    if (!tableAway_) {
        show();
        raise();
    }
    emit arrived();
}

void PhotoWindow::setTableAway(bool away)
{
    tableAway_ = away;
    if (!arrived_)
        return;
    if (away) {
        hide();
        return;
    }
    // After the table: back from the notification area, the table is shown
    // once this call has returned, and a photo shown before it would come up
    // under it.
    QMetaObject::invokeMethod(this, [this] {
        // Minimised by the window manager along with the table, the window
        // comes back normal.
        if (arrived_ && !tableAway_ && !isVisible())
            showNormal();
    }, Qt::QueuedConnection);
}

void PhotoWindow::showEvent(QShowEvent* e)
{
    // Task bars that list a window transient for another would show the
    // photo beside its table.
    StayOutOfTaskBar(*this);
    QWidget::showEvent(e);
}

void PhotoWindow::place(int tableLeft, int seatLabelLeft)
{
    MoveWhole(*this, QPoint(tableLeft + seatLabelLeft, window_ == 1 ? 0 : y()));
}

void PhotoWindow::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        // Where the window system cannot move it, the photo stays.
        systemMove_.start();
    } else if (e->button() == Qt::RightButton) {
        menu_->popup(e->globalPosition().toPoint());
    }
}

}  // namespace kv
