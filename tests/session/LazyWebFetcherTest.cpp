// The web fetcher made from the network module, against a tiny web server.
#include "session/LazyWebFetcher.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>


namespace {

// Answers GET /ok with "hello", /big with 4 KB, anything else with 404;
// /slow is never answered.
class TinySite {
public:
    TinySite()
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, s, [s] { answer(*s); });
        });
    }
    QString url(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(QLatin1String(path));
    }

private:
    static void answer(QTcpSocket& s)
    {
        const QByteArray request = s.peek(4096);
        if (!request.contains("\r\n\r\n"))
            return;
        s.readAll();
        const QByteArray path = request.split(' ').value(1);
        if (path == "/slow")
            return;
        const QByteArray body = path == "/ok" ? QByteArray("hello") : path == "/big" ? QByteArray(4096, 'x') : QByteArray();
        const QByteArray status = body.isEmpty() ? "404 Not Found" : "200 OK";
        s.write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size())
                + "\r\nConnection: close\r\n\r\n" + body);
        s.disconnectFromHost();
    }

    QTcpServer server_;
};

struct Result {
    int calls = 0;
    bool ok = false;
    QByteArray body;
};

}  // namespace

// Every way a fetch ends, each once and never from inside fetch(): the body
// of a good answer, and a failure for an error answer, a body over the
// limit, an address that is not http(s) and a missing module.
TEST(LazyWebFetcher, EndsOnceWithTheBodyOrAFailure)
{
    TinySite site;
    kv::LazyWebFetcher fetcher;
    kv::LazyWebFetcher withoutModule({QStringLiteral("/nonexistent/libkvnet.so")});
    const struct {
        kv::WebFetcher* fetcher;
        QString url;
        qint64 maxBytes;
        bool ok;
        QByteArray body;
    } cases[] = {
        {&fetcher, site.url("/ok"), 100, true, "hello"},
        {&fetcher, site.url("/missing"), 100, false, {}},
        {&fetcher, site.url("/big"), 1000, false, {}},
        {&fetcher, site.url("/big"), 4096, true, QByteArray(4096, 'x')},
        {&fetcher, QStringLiteral("file:///etc/passwd"), 100000, false, {}},
        {&fetcher, QStringLiteral("not an address"), 100, false, {}},
        {&withoutModule, site.url("/ok"), 100, false, {}},
    };
    for (const auto& c : cases) {
        Result r;
        auto fetch = c.fetcher->fetch(c.url, c.maxBytes, [&r](bool ok, const QByteArray& body) {
            ++r.calls;
            r.ok = ok;
            r.body = body;
        });
        EXPECT_EQ(r.calls, 0) << c.url.toStdString();
        ASSERT_TRUE(kvtest::waitUntil([&] { return r.calls > 0; })) << c.url.toStdString();
        QCoreApplication::processEvents();
        EXPECT_EQ(r.calls, 1) << c.url.toStdString();
        EXPECT_EQ(r.ok, c.ok) << c.url.toStdString();
        EXPECT_EQ(r.body, c.body) << c.url.toStdString();
    }
}

// A fetch that is ended before its answer never calls back, in either fetcher.
TEST(LazyWebFetcher, AnEndedFetchNeverCallsBack)
{
    TinySite site;
    kv::LazyWebFetcher fetcher;
    kv::LazyWebFetcher withoutModule({QStringLiteral("/nonexistent/libkvnet.so")});
    int calls = 0;
    const auto count = [&](bool, const QByteArray&) { ++calls; };
    fetcher.fetch(site.url("/slow"), 100, count).reset();
    fetcher.fetch(QStringLiteral("file:///etc/passwd"), 100, count).reset();
    withoutModule.fetch(site.url("/ok"), 100, count).reset();
    // A later fetch that does answer shows the events have run.
    bool done = false;
    auto last = fetcher.fetch(site.url("/ok"), 100, [&](bool, const QByteArray&) { done = true; });
    ASSERT_TRUE(kvtest::waitUntil([&] { return done; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}
