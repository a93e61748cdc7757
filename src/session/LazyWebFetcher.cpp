#include "session/LazyWebFetcher.h"

#include "session/NetModule.h"

#include <QTimer>

namespace kv {

namespace {

// A fetch that can only fail: its failure comes from the event loop and
// not after the fetch has ended.
class FailedFetch final : public WebFetch {
public:
    explicit FailedFetch(WebFetcher::Done done)
    {
        QTimer::singleShot(0, &context_, [done = std::move(done)] {
            if (done)
                done(false, {});
        });
    }

private:
    QObject context_;
};

}  // namespace

LazyWebFetcher::LazyWebFetcher(QStringList moduleCandidates) : candidates_(std::move(moduleCandidates)) {}

LazyWebFetcher::~LazyWebFetcher() = default;

std::unique_ptr<WebFetch> LazyWebFetcher::fetch(const QString& url, qint64 maxBytes, Done done)
{
    if (!tried_) {
        tried_ = true;
        using Factory = WebFetcher* (*)();
        if (const auto make = reinterpret_cast<Factory>(ResolveNetModuleFunction("kvCreateWebFetcher", candidates_)))
            real_.reset(make());
    }
    if (!real_)
        return std::make_unique<FailedFetch>(std::move(done));
    return real_->fetch(url, maxBytes, std::move(done));
}

}  // namespace kv
