#pragma once
// The switch's ports over real widgets: a window that may not exist yet (the
// table window before its first use), the lobby window, and the
// separate server-messages window. Places are in twips of the screen
// (15 × DpiScale per pixel).
#include "app/client/KeyboardRule.h"
#include "app/client/LobbyWindowSource.h"
#include "app/client/TableLobbySwitch.h"
#include "shell/ui/ServerMessagesWindow.h"

#include "platform/ui/WindowManagerState.h"

#include <QPointer>
#include <QWidget>

class QTextEdit;

namespace kv {

class F9;

// A window placed in twips; the window itself may not be built yet.
class WidgetWindowPort : public WindowPort {
public:
    // `inTray`: the flag that tells when the window's own minimise hid it
    // into the notification area (it then counts as minimised); `wm`: what
    // the window manager holds of it; `keyboard`: whether its showing takes
    // the keyboard.
    WidgetWindowPort(const double& dpiScale, const bool& inTray, WindowManagerState& wm, const KeyboardRule& keyboard)
        : dpiScale_(dpiScale), inTray_(inTray), wm_(wm), keyboard_(keyboard)
    {
    }
    bool isVisible() const override;
    bool isMinimized() const override;
    bool isNormal() const override;
    void showNormal() override;
    void show() override;
    void hide() override;
    int left() const override;
    int top() const override;
    int width() const override;
    int height() const override;
    void move(int left, int top) override;
    void resize(int width, int height) override;
    QRect screenArea() const override;
    QRect drawnPart() const override;

protected:
    // The window placed, or none while it is not built.
    virtual QWidget* widget() const = 0;
    // Brings the window back from minimised, left hidden, with nothing of it
    // on the screen (ShowNormalWithdrawn).
    virtual void showNormalWithdrawn(QWidget& window);
    QWidget* w() const { return widget(); }
    int twips(int px) const;
    QRect twips(const QRect& px) const;
    int pixels(int twips) const;

private:
    const double& dpiScale_;
    const bool& inTray_;
    WindowManagerState& wm_;
    const KeyboardRule& keyboard_;
};

// The table window, built on its first use.
class TableWidgetPort final : public WidgetWindowPort {
public:
    TableWidgetPort(const QPointer<QWidget>& window, const double& dpiScale, const bool& inTray,
                    WindowManagerState& wm, const KeyboardRule& keyboard)
        : WidgetWindowPort(dpiScale, inTray, wm, keyboard), window_(window)
    {
    }

protected:
    QWidget* widget() const override { return window_.data(); }
    // Out of the notification area too, as the table's own show takes it.
    void showNormalWithdrawn(QWidget& window) override;

private:
    const QPointer<QWidget>& window_;
};

// A port of another kind that places its window through a plain port.
template <typename Port>
class ForwardingPort : public Port {
public:
    explicit ForwardingPort(WindowPort& to) : to_(to) {}
    bool isVisible() const override { return to_.isVisible(); }
    bool isMinimized() const override { return to_.isMinimized(); }
    bool isNormal() const override { return to_.isNormal(); }
    void showNormal() override { to_.showNormal(); }
    void show() override { to_.show(); }
    void hide() override { to_.hide(); }
    int left() const override { return to_.left(); }
    int top() const override { return to_.top(); }
    int width() const override { return to_.width(); }
    int height() const override { return to_.height(); }
    void move(int left, int top) override { to_.move(left, top); }
    void resize(int width, int height) override { to_.resize(width, height); }
    QRect screenArea() const override { return to_.screenArea(); }
    QRect drawnPart() const override { return to_.drawnPart(); }

private:
    WindowPort& to_;
};

// The lobby window as the switch moves and shapes it.
class F9LobbyPort final : public ForwardingPort<LobbyPort> {
public:
    F9LobbyPort(LobbyWindowSource& lobby, const double& dpiScale, const bool& inTray, WindowManagerState& wm,
                const KeyboardRule& keyboard);
    void show() override;
    void setPanelShape(bool panel) override;
    bool isPanel() const override { return panel_; }
    bool isOnScreen() const override;
    QList<QRect> panelOutline() const override;
    QRect wholeDrawnPart() const override;
    void raise() override;
    void takeKeyboard() override;
    void showMinimized() override;
    void hideIntoTray() override;
    void closeReportPane() override;
    void hideQuestionPanel() override;
    QString label2() const override;
    void setChatInputEnabled(bool enabled) override;
    void focusChatInputIfVisible() override;
    void resetSoundPicker() override;

private:
    class Placement final : public WidgetWindowPort {
    public:
        Placement(LobbyWindowSource& lobby, const double& dpiScale, const bool& inTray, WindowManagerState& wm,
                  const KeyboardRule& keyboard)
            : WidgetWindowPort(dpiScale, inTray, wm, keyboard), lobby_(lobby)
        {
        }

    protected:
        QWidget* widget() const override;

    private:
        LobbyWindowSource& lobby_;
    };
    F9* lobby() const { return lobby_.window(); }

    LobbyWindowSource& lobby_;
    const double& dpiScale_;
    const KeyboardRule& keyboard_;
    Placement port_;
    bool panel_ = false;
};

class ServerMessagesWindowPort final : public WidgetWindowPort {
public:
    // `focus` takes the focus for the table chat on a click on the window's
    // text.
    ServerMessagesWindowPort(const double& dpiScale, TableChatFocus& focus, WindowManagerState& wm,
                             const KeyboardRule& keyboard)
        : WidgetWindowPort(dpiScale, neverInTray_, wm, keyboard), dpi_(dpiScale), focus_(focus)
    {
    }
    ~ServerMessagesWindowPort() override;
    bool isLoaded() const { return !window_.isNull(); }
    void load();
    void unload();
    ServerMessagesWindow* window() const { return window_.data(); }

protected:
    QWidget* widget() const override { return window_.data(); }

private:
    // The window never goes into the notification area by itself.
    static constexpr bool neverInTray_ = false;
    QPointer<ServerMessagesWindow> window_;
    const double& dpi_;
    TableChatFocus& focus_;
};

// The port the switch takes: the window above as a ServerMessagesPort.
class ServerMessagesAdapter final : public ForwardingPort<ServerMessagesPort> {
public:
    explicit ServerMessagesAdapter(ServerMessagesWindowPort& p) : ForwardingPort(p), p_(p) {}
    bool isLoaded() const override { return p_.isLoaded(); }
    void load() override { p_.load(); }
    void unload() override { p_.unload(); }

private:
    ServerMessagesWindowPort& p_;
};

}  // namespace kv
