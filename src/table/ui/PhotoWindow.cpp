#include "table/ui/PhotoWindow.h"

#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPixmap>
#include <QWindow>

namespace kv {

PhotoWindow::PhotoWindow(int window, QNetworkAccessManager& network, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), window_(window), network_(network)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    picture_ = new QLabel(this);
    picture_->move(0, 0);
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    menu_ = new QMenu(this);
    connect(menu_->addAction(QStringLiteral("Zatvori")), &QAction::triggered, this, &PhotoWindow::closeRequested);
}

PhotoWindow::~PhotoWindow()
{
    if (reply_)
        reply_->abort();
}

void PhotoWindow::load(const QString& url)
{
    hide();
    if (reply_)
        reply_->abort();
    const QUrl address(url);
    if (!address.isValid() || (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https"))) {
        QMetaObject::invokeMethod(this, &PhotoWindow::failed, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(address);
    request.setMaximumRedirectsAllowed(3);
    reply_ = network_.get(request);
    connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > kMaxBytes && reply_)
            reply_->abort();
    });
    connect(reply_, &QNetworkReply::finished, this, &PhotoWindow::finished);
}

void PhotoWindow::finished()
{
    QNetworkReply* reply = reply_;
    if (!reply)
        return;
    reply->deleteLater();
    reply_ = nullptr;
    QImage image;
    if (reply->error() == QNetworkReply::NoError) {
        const QByteArray data = reply->read(kMaxBytes + 1);
        if (data.size() <= kMaxBytes)
            image.loadFromData(data);
    }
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
    move(tableLeft + seatLabelLeft, window_ == 1 ? 0 : y());
}

void PhotoWindow::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        if (windowHandle())
            windowHandle()->startSystemMove();
    } else if (e->button() == Qt::RightButton) {
        menu_->popup(e->globalPosition().toPoint());
    }
}

}  // namespace kv
