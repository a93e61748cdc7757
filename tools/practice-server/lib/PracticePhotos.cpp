/*
 * Serves generated member photos over minimal HTTP. Each socket waits for one request line, serve
 * splits it, photoFor matches the path and checks the missing list, and generated draws a picture
 * coloured by the name's MD5 hash. An empty picture becomes a 404, anything else a 200 JPEG. The
 * socket closes after the answer and deletes itself on disconnect.
 */
#include "PracticePhotos.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

namespace kv::practice {

namespace {
// A client that sends more than this without a line end is cut off.
constexpr qint64 kMaxRequestLine = 512;

// A head-and-shoulders picture in the member's own colour, drawn pixel by
// pixel (the server runs without a display, so no painter).
QByteArray generated(const QString& name, bool large)
{
    const int w = large ? 120 : 60;
    const int h = large ? 160 : 80;
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    // Each channel lands in 64..191 (hash byte 0 gives 64, byte 255 gives 191), and a name always
    // gets the same colour.
    const QColor colour(quint8(hash[0]) / 2 + 64, quint8(hash[1]) / 2 + 64, quint8(hash[2]) / 2 + 64);
    const QRgb light = colour.lighter(160).rgb();
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    const double cx = w / 2.0, headY = h * 0.33, rx = w * 0.24, ry = h * 0.2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x - cx) / rx, dy = (y - headY) / ry;
            // The shoulders' ellipse is centred on the bottom edge, so only its upper half shows.
            const double sx = (x - cx) / (w * 0.42), sy = (y - h) / (h * 0.36);
            if (dx * dx + dy * dy <= 1.0 || sx * sx + sy * sy <= 1.0)
                image.setPixel(x, y, light);
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}
}  // namespace

PracticePhotos::PracticePhotos(QObject* parent) : QObject(parent), server_(new QTcpServer(this))
{
    connect(server_, &QTcpServer::newConnection, this, [this] {
        // One signal may cover several queued connections, so all of them are taken.
        while (QTcpSocket* s = server_->nextPendingConnection()) {
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
        }
    });
}

PracticePhotos::~PracticePhotos() = default;

bool PracticePhotos::listen(const QHostAddress& address, quint16 port) { return server_->listen(address, port); }
quint16 PracticePhotos::port() const { return server_->serverPort(); }
QString PracticePhotos::errorString() const { return server_->errorString(); }
QString PracticePhotos::siteAddress() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

QByteArray PracticePhotos::photoFor(const QString& path) const
{
    // Only 1 to 20 lowercase letters or digits match, so an uppercase name gets a 404.
    static const QRegularExpression small(QStringLiteral("^/mslikep/([a-z0-9]{1,20})_m\\.jpg$"));
    static const QRegularExpression large(QStringLiteral("^/vslikep/([a-z0-9]{1,20})\\.jpg$"));
    for (const auto* re : {&small, &large}) {
        const auto m = re->match(path);
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(1);
        // Missing names are compared lowercased, so "Ana" hides /vslikep/ana.jpg.
        for (const QString& missing : missing_)
            if (missing.toLower() == name)
                return {};
        return generated(name, re == &large);
    }
    return {};
}

void PracticePhotos::serve(QTcpSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxRequestLine)
            socket->abort();
        return;
    }
    const QByteArray line = socket->readLine(kMaxRequestLine).trimmed();
    // Removes the readyRead handler, so data after the first line is ignored; the deleteLater
    // connection has the socket as its receiver and stays.
    socket->disconnect(this);
    const QList<QByteArray> parts = line.split(' ');
    QByteArray body;
    // Any request other than three space-separated parts starting with GET leaves body empty and
    // gets a 404.
    if (parts.size() == 3 && parts[0] == "GET")
        body = photoFor(QString::fromLatin1(parts[1]));
    const QByteArray head = body.isEmpty() ? QByteArray("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n")
                                           : "HTTP/1.0 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: "
                                                 + QByteArray::number(body.size()) + "\r\n";
    socket->write(head + "Connection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}

}  // namespace kv::practice
