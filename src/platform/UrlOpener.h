#pragma once
// Opening a web page in the user's browser, behind an interface that tests
// replace.
#include <QString>

namespace kv {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Returns false when no program could be asked to open it.
    virtual bool openUrl(const QString& address) = 0;
};

} // namespace kv
