/*
 * Each fetch object owns one reply and one callback. fetch() checks the address, creates the
 * network manager on first real use and starts a GET; the finished handler reads one byte past the
 * cap so an oversize body is caught. Every outcome goes through finish(), so the callback runs at
 * most once. A bad address fails on a later event-loop turn, so the caller already holds the
 * returned fetch when its callback runs. Destroying the fetch disconnects and aborts its reply,
 * and context_ cancels a pending failure with it, so no callback follows.
 */
#include "session/net/QtWebFetcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace kv {

namespace {

class QtWebFetch final : public WebFetch {
public:
    explicit QtWebFetch(WebFetcher::Done done) : done_(std::move(done)) {}

    ~QtWebFetch() override
    {
        // Cut loose first: an abort finishes the reply at once.
        if (reply_) {
            QObject::disconnect(reply_, nullptr, &context_, nullptr);
            reply_->abort();
            reply_->deleteLater();
        }
    }

    void failLater()
    {
        QTimer::singleShot(0, &context_, [this] { finish(false, {}); });
    }

    void start(QNetworkAccessManager& network, const QUrl& url, qint64 maxBytes)
    {
        QNetworkRequest request(url);
        request.setMaximumRedirectsAllowed(3);
        reply_ = network.get(request);
        // Aborting once more than maxBytes have arrived ends the download early; the finished
        // handler then sees an error and fails.
        QObject::connect(reply_, &QNetworkReply::downloadProgress, &context_, [this, maxBytes](qint64 received, qint64) {
            if (received > maxBytes && reply_)
                reply_->abort();
        });
        QObject::connect(reply_, &QNetworkReply::finished, &context_, [this, maxBytes] {
            QNetworkReply* reply = reply_;
            // reply_ is cleared before the callback runs, so a destructor called from inside the
            // callback neither aborts nor deletes this reply again.
            reply_ = nullptr;
            reply->deleteLater();
            if (reply->error() != QNetworkReply::NoError) {
                finish(false, {});
                return;
            }
            // Reading maxBytes + 1 separates a body of exactly the cap, which is kept, from a
            // longer one, which fails. For example, a cap of 100 reads up to 101 bytes, and 101
            // fails.
            const QByteArray body = reply->read(maxBytes + 1);
            if (body.size() > maxBytes)
                finish(false, {});
            else
                finish(true, body);
        });
    }

private:
    void finish(bool ok, const QByteArray& body)
    {
        // Called once: whatever the callback does, it is not called again.
        if (WebFetcher::Done done = std::exchange(done_, nullptr))
            done(ok, body);
    }

    WebFetcher::Done done_;
    QPointer<QNetworkReply> reply_;
    QObject context_;  // ends the reply's connections and a pending failure with the fetch
};

}  // namespace

QtWebFetcher::QtWebFetcher() = default;

QtWebFetcher::~QtWebFetcher() = default;

std::unique_ptr<WebFetch> QtWebFetcher::fetch(const QString& url, qint64 maxBytes, Done done)
{
    auto fetch = std::make_unique<QtWebFetch>(std::move(done));
    const QUrl address(url);
    // Only http and https go to the network; anything else fails without creating the manager.
    if (!address.isValid() || (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https"))) {
        fetch->failLater();
        return fetch;
    }
    if (!network_)
        network_ = std::make_unique<QNetworkAccessManager>();
    fetch->start(*network_, address, maxBytes);
    return fetch;
}

}  // namespace kv
