#pragma once
// The web fetcher on Qt Network: plain GET requests, at most three
// redirects (never from https down to http), the body capped while it
// arrives.
#include "platform/WebFetcher.h"

class QNetworkAccessManager;

namespace kv {

class QtWebFetcher final : public WebFetcher {
public:
    QtWebFetcher();
    ~QtWebFetcher() override;

    std::unique_ptr<WebFetch> fetch(const QString& url, qint64 maxBytes, Done done) override;

private:
    std::unique_ptr<QNetworkAccessManager> network_;
};

}  // namespace kv
