#pragma once
// The notification-area icon: added once when the table window loads,
// removed at the exit, and used for balloon messages that reach the user
// when the club's windows are not in front. Texts are cut to what the icon's
// fields hold. Tests replace the desktop side with a recorder.
#include <QString>

namespace kv {

// What a click on the icon asks of the client.
class TrayIconClicks {
public:
    virtual ~TrayIconClicks() = default;
    // The left button: the windows come back from the tray.
    virtual void TrayLeftClick() = 0;
    // The right button: the icon's menu, while no window is shown.
    virtual void TrayRightClick() = 0;
};

class TrayIcon {
public:
    // Each field keeps its text and a closing Chr(0).
    static constexpr int kTipMax = 127;
    static constexpr int kBalloonTextMax = 255;
    static constexpr int kBalloonTitleMax = 63;
    static constexpr int kInfoIcon = 1;

    explicit TrayIcon(TrayIconClicks& clicks) : clicks_(clicks) {}
    virtual ~TrayIcon();

    void AddTrayIcon(const QString& iconFile, const QString& tip);
    void RemoveTrayIcon();
    void ShowTrayIconBalloon(const QString& text, const QString& title, int iconFlags);
    // The table window's balloon: titled "Kvirol", with the information icon.
    void ShowTrayBalloon(const QString& text) { ShowTrayIconBalloon(text, QStringLiteral("Kvirol"), kInfoIcon); }

    bool isAdded() const { return added_; }
    // Whether the desktop shows the icon, so that a hidden window can come
    // back through it.
    virtual bool available() const { return added_; }

    // The desktop's clicks on the icon, passed on to the client.
    void LeftClick() { clicks_.TrayLeftClick(); }
    void RightClick() { clicks_.TrayRightClick(); }

protected:
    // The desktop side, with texts already cut. Without a notification area
    // these may do nothing.
    virtual void addIcon(const QString& iconFile, const QString& tip) = 0;
    virtual void removeIcon() = 0;
    virtual void showBalloon(const QString& text, const QString& title, int iconFlags) = 0;

private:
    TrayIconClicks& clicks_;
    bool added_ = false;
};

}  // namespace kv
