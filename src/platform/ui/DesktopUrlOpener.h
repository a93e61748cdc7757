#pragma once
// Opens web pages with the desktop's default browser.
#include "platform/UrlOpener.h"

namespace kv {

class DesktopUrlOpener final : public UrlOpener {
public:
    bool openUrl(const QString& address) override;
};

} // namespace kv
