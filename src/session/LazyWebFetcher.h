#pragma once
// The web fetcher, made from the network module at the first fetch (or
// loaded ahead once the first window is shown): Qt Network stays out of the
// program's start and out of the windows.
#include "platform/WebFetcher.h"

#include <QObject>
#include <QStringList>

namespace kv {

class LazyWebFetcher final : public WebFetcher {
public:
    // `moduleCandidates`: paths of the module, tried in turn; empty: the
    // default paths.
    explicit LazyWebFetcher(QStringList moduleCandidates = {});
    ~LazyWebFetcher() override;

    // Without a module that loads, every fetch fails (after the call).
    std::unique_ptr<WebFetch> fetch(const QString& url, qint64 maxBytes, Done done) override;

private:
    QStringList candidates_;
    std::unique_ptr<WebFetcher> real_;
    bool tried_ = false;
};

}  // namespace kv
