#pragma once
// The notification-area icon: added once when the table window loads,
// removed at the exit, and used for balloon messages that reach the user
// when the club's windows are not in front. Texts are cut to what the icon's
// fields hold. Tests replace the desktop side with a recorder.
#include <QString>

#include <functional>

namespace kv {

class TrayIcon {
public:
    // Each field keeps its text and a closing Chr(0).
    static constexpr int kTipMax = 127;
    static constexpr int kBalloonTextMax = 255;
    static constexpr int kBalloonTitleMax = 63;
    static constexpr int kInfoIcon = 1;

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

    // A left click on the icon (the windows come back from the tray).
    std::function<void()> onLeftClick;
    // A right click on the icon (its menu, while no window is shown).
    std::function<void()> onRightClick;

protected:
    // The desktop side, with texts already cut. Without a notification area
    // these may do nothing.
    virtual void addIcon(const QString& iconFile, const QString& tip) = 0;
    virtual void removeIcon() = 0;
    virtual void showBalloon(const QString& text, const QString& title, int iconFlags) = 0;

private:
    bool added_ = false;
};

}  // namespace kv
