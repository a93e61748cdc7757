#include "platform/ui/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace kv {

bool DesktopUrlOpener::openUrl(const QString& address)
{
    const QUrl url = QUrl::fromUserInput(address);
    // Only web pages: an address from outside must not start a local program.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace kv
