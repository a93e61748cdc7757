#pragma once
// The notification-area icon on the desktop's system tray. Where the desktop
// has no tray the icon is never shown and balloons are skipped.
#include "platform/TrayIcon.h"

#include <memory>

class QSystemTrayIcon;

namespace kv {

class QtTrayIcon final : public TrayIcon {
public:
    explicit QtTrayIcon(TrayIconClicks& clicks);
    ~QtTrayIcon() override;

    // Whether the desktop shows the icon now.
    bool iconShown() const;
    bool available() const override { return iconShown(); }
    // How many balloons were handed to the desktop.
    int balloonsShown() const { return balloonsShown_; }

protected:
    void addIcon(const QString& iconFile, const QString& tip) override;
    void removeIcon() override;
    void showBalloon(const QString& text, const QString& title, int iconFlags) override;

private:
    std::unique_ptr<QSystemTrayIcon> icon_;
    int balloonsShown_ = 0;
};

}  // namespace kv
