#pragma once
// The practice club's web site, as far as the photo windows need it: a tiny
// HTTP server on its own port that answers GET /mslikep/<name>_m.jpg and
// /vslikep/<name>.jpg with a generated picture for every member whose name
// has only letters and digits, 404 for anything else. It reads at most one
// request line per connection, trusts nothing in it and closes after the
// answer.
#include <QObject>
#include <QHostAddress>

class QTcpServer;
class QTcpSocket;

namespace kv::practice {

class PracticePhotos final : public QObject {
    Q_OBJECT
public:
    explicit PracticePhotos(QObject* parent = nullptr);
    ~PracticePhotos() override;

    bool listen(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);
    quint16 port() const;
    // Why the last listen failed.
    QString errorString() const;
    // "http://127.0.0.1:<port>": the web-site address the clients use.
    QString siteAddress() const;
    // Members whose photo is missing (answered with 404).
    void setMissing(const QStringList& names) { missing_ = names; }

    // The picture of a path, empty when there is none.
    QByteArray photoFor(const QString& path) const;

private:
    void serve(QTcpSocket* socket);

    QTcpServer* server_;
    QStringList missing_;
};

}  // namespace kv::practice
