#pragma once
// The switch's ports over real widgets: a window that may not exist yet (the
// table window before its first use), the placeholder lobby window, and the
// separate server-messages window. Places are in twips of the screen
// (15 × DpiScale per pixel).
#include "app/client/TableLobbySwitch.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QTextEdit;

namespace kv {

class PlaceholderLobbyWindow;

class WidgetWindowPort : public WindowPort {
public:
    WidgetWindowPort(std::function<QWidget*()> widget, const double& dpiScale)
        : widget_(std::move(widget)), dpiScale_(dpiScale)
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

protected:
    QWidget* w() const { return widget_(); }
    int twips(int px) const;
    int pixels(int twips) const;

private:
    std::function<QWidget*()> widget_;
    const double& dpiScale_;
};

// The lobby until the club lobby window is built.
class PlaceholderLobbyPort final : public LobbyPort {
public:
    PlaceholderLobbyPort(std::function<PlaceholderLobbyWindow*()> lobby, QByteArray& regionData, int& regionDataSize,
                         const double& dpiScale);
    bool isVisible() const override { return port_.isVisible(); }
    bool isMinimized() const override { return port_.isMinimized(); }
    bool isNormal() const override { return port_.isNormal(); }
    void showNormal() override { port_.showNormal(); }
    void show() override;
    void hide() override;
    int left() const override { return port_.left(); }
    int top() const override { return port_.top(); }
    int width() const override { return port_.width(); }
    int height() const override { return port_.height(); }
    void move(int left, int top) override { port_.move(left, top); }
    void resize(int width, int height) override { port_.resize(width, height); }
    void setPanelShape(bool panel) override;
    void setChatInputEnabled(bool enabled) override;
    void focusChatInputIfVisible() override;

    // Whether the lobby is shown as the narrow panel beside a table.
    bool isPanel() const { return panel_; }
    // Called when the lobby's visibility changes (the model mirrors it).
    std::function<void(bool)> onVisible;

private:
    std::function<PlaceholderLobbyWindow*()> lobby_;
    WidgetWindowPort port_;
    QByteArray& regionData_;
    int& regionDataSize_;
    bool panel_ = false;
};

// The separate window for the server's lines at the table.
class ServerMessagesWindow final : public QWidget {
    Q_OBJECT
public:
    ServerMessagesWindow();
    void appendLine(const QString& line);

private:
    QTextEdit* pane_;
};

class ServerMessagesWindowPort final : public WidgetWindowPort {
public:
    explicit ServerMessagesWindowPort(const double& dpiScale)
        : WidgetWindowPort([this] { return window_.data(); }, dpiScale)
    {
    }
    ~ServerMessagesWindowPort() override;
    bool isLoaded() const { return !window_.isNull(); }
    void load();
    void unload();
    ServerMessagesWindow* window() const { return window_.data(); }

private:
    QPointer<ServerMessagesWindow> window_;
};

// The port the switch takes: the window above as a ServerMessagesPort.
class ServerMessagesAdapter final : public ServerMessagesPort {
public:
    explicit ServerMessagesAdapter(ServerMessagesWindowPort& p) : p_(p) {}
    bool isVisible() const override { return p_.isVisible(); }
    bool isMinimized() const override { return p_.isMinimized(); }
    bool isNormal() const override { return p_.isNormal(); }
    void showNormal() override { p_.showNormal(); }
    void show() override { p_.show(); }
    void hide() override { p_.hide(); }
    int left() const override { return p_.left(); }
    int top() const override { return p_.top(); }
    int width() const override { return p_.width(); }
    int height() const override { return p_.height(); }
    void move(int left, int top) override { p_.move(left, top); }
    void resize(int width, int height) override { p_.resize(width, height); }
    bool isLoaded() const override { return p_.isLoaded(); }
    void load() override { p_.load(); }
    void unload() override { p_.unload(); }

private:
    ServerMessagesWindowPort& p_;
};

}  // namespace kv
