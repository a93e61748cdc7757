#include "platform/TrayIcon.h"

namespace kv {

TrayIcon::~TrayIcon() = default;

void TrayIcon::AddTrayIcon(const QString& iconFile, const QString& tip)
{
    // The icon is added once per run; nothing adds it again later.
    if (added_)
        return;
    added_ = true;
    addIcon(iconFile, tip.left(kTipMax));
}

void TrayIcon::RemoveTrayIcon()
{
    if (!added_)
        return;
    added_ = false;
    removeIcon();
}

void TrayIcon::ShowTrayIconBalloon(const QString& text, const QString& title, int iconFlags)
{
    if (!added_)
        return;
    showBalloon(text.left(kBalloonTextMax), title.left(kBalloonTitleMax), iconFlags);
}

}  // namespace kv
