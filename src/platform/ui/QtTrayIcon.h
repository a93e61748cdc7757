#pragma once
// The notification-area icon on the desktop's system tray. Where the desktop
// has no tray the icon is never shown and balloons are skipped.
#include "platform/TrayIcon.h"

#include <memory>

class QSystemTrayIcon;

namespace kv {

class QtTrayIcon final : public TrayIcon {
public:
    QtTrayIcon();
    ~QtTrayIcon() override;

protected:
    void addIcon(const QString& iconFile, const QString& tip) override;
    void removeIcon() override;
    void showBalloon(const QString& text, const QString& title, int iconFlags) override;

private:
    std::unique_ptr<QSystemTrayIcon> icon_;
};

}  // namespace kv
