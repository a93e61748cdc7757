#include "table/ui/PhotoWindow.h"

#include "shell/ui/WindowPlacement.h"

#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>

namespace kv {

PhotoWindow::PhotoWindow(int window, WebFetcher& fetcher, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), window_(window), fetcher_(fetcher)
{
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
    show();
    raise();
    emit arrived();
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
