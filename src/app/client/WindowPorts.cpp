#include "app/client/WindowPorts.h"

#include "app/client/PlaceholderLobbyWindow.h"
#include "platform/Text.h"
#include "shell/Outlines.h"

#include <QTextEdit>
#include <QVBoxLayout>

namespace kv {

int WidgetWindowPort::twips(int px) const { return int(bankersRound(px * 15.0 * dpiScale_)); }
int WidgetWindowPort::pixels(int t) const
{
    return int(bankersRound(t / (15.0 * (dpiScale_ > 0 ? dpiScale_ : 1.0))));
}

bool WidgetWindowPort::isVisible() const { return w() && w()->isVisible(); }
bool WidgetWindowPort::isMinimized() const { return w() && w()->isMinimized(); }
bool WidgetWindowPort::isNormal() const
{
    return !w() || !(w()->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
}
void WidgetWindowPort::showNormal()
{
    if (w())
        w()->setWindowState(w()->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}
void WidgetWindowPort::show()
{
    if (w())
        w()->show();
}
void WidgetWindowPort::hide()
{
    if (w())
        w()->hide();
}
int WidgetWindowPort::left() const { return w() ? twips(w()->x()) : 0; }
int WidgetWindowPort::top() const { return w() ? twips(w()->y()) : 0; }
int WidgetWindowPort::width() const { return w() ? twips(w()->width()) : 0; }
int WidgetWindowPort::height() const { return w() ? twips(w()->height()) : 0; }
void WidgetWindowPort::move(int left, int top)
{
    if (w())
        w()->move(pixels(left), pixels(top));
}
void WidgetWindowPort::resize(int width, int height)
{
    if (w())
        w()->resize(pixels(width), pixels(height));
}

PlaceholderLobbyPort::PlaceholderLobbyPort(std::function<PlaceholderLobbyWindow*()> lobby, QByteArray& regionData,
                                           int& regionDataSize, const double& dpiScale)
    : ForwardingPort(port_), lobby_(std::move(lobby)),
      port_([this] { return static_cast<QWidget*>(lobby_()); }, dpiScale), regionData_(regionData),
      regionDataSize_(regionDataSize)
{
}

void PlaceholderLobbyPort::show()
{
    port_.show();
    if (onVisible)
        onVisible(true);
}

void PlaceholderLobbyPort::hide()
{
    port_.hide();
    if (onVisible)
        onVisible(false);
}

void PlaceholderLobbyPort::setPanelShape(bool panel)
{
    panel_ = panel;
    const Outline outline = panel ? Outline::LobbyPanel : Outline::Lobby;
    regionDataSize_ = outlineSize(outline);
    regionData_.resize(regionDataSize_);
    buildOutline(outline, regionData_);
    // The placeholder has a frame of its own: it takes the outline's size,
    // not its shape.
    RegionRect bound;
    regionRects(regionData_, &bound);
    if (PlaceholderLobbyWindow* l = lobby_(); l && bound.right > bound.left)
        l->resize(bound.right - bound.left, bound.bottom - bound.top);
}

void PlaceholderLobbyPort::setChatInputEnabled(bool enabled)
{
    if (PlaceholderLobbyWindow* l = lobby_())
        l->chatPane()->setEnabled(enabled);
}

void PlaceholderLobbyPort::focusChatInputIfVisible()
{
    PlaceholderLobbyWindow* l = lobby_();
    if (l && l->chatPane()->isVisible()) {
        l->chatPane()->setEnabled(true);
        l->chatPane()->setFocus();
    }
}

ServerMessagesWindow::ServerMessagesWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Poruke Servera"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    pane_ = new QTextEdit(this);
    pane_->setReadOnly(true);
    layout->addWidget(pane_);
    // Design size: 6000 x 930 twips.
    resize(400, 62);
}

void ServerMessagesWindow::appendLine(const QString& line) { pane_->append(line); }

ServerMessagesWindowPort::~ServerMessagesWindowPort() { unload(); }

void ServerMessagesWindowPort::load()
{
    if (!window_)
        window_ = new ServerMessagesWindow;
}

void ServerMessagesWindowPort::unload()
{
    delete window_.data();
}

}  // namespace kv
