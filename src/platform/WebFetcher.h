#pragma once
// Fetching one file from a web address (a player's photo), behind an
// interface that tests replace. The real fetcher lives in the network module,
// so that no window library needs Qt Network.
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace kv {

// A fetch under way; ending it cancels the fetch, and its callback is not
// called any more.
class WebFetch {
public:
    virtual ~WebFetch() = default;
};

class WebFetcher {
public:
    // Called once, from the event loop (never from inside fetch()): `ok` with
    // the whole body of a successful answer, or false with nothing.
    using Done = std::function<void(bool ok, const QByteArray& body)>;

    virtual ~WebFetcher() = default;
    // Starts fetching `url`. Only http and https addresses are fetched; any
    // other, an error answer, a failed connection and a body larger than
    // `maxBytes` end with ok = false.
    virtual std::unique_ptr<WebFetch> fetch(const QString& url, qint64 maxBytes, Done done) = 0;
};

}  // namespace kv
