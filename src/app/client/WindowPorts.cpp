/*
 * Adapts Qt widgets to the window ports that the table and lobby models use. Those ports speak in
 * twips: pixel values are multiplied by fifteen times the DPI scale on the way out and divided
 * back on the way in. Calls made before a window exists do nothing or return a neutral value. The
 * lobby port is given an inner widget port and adds the lobby's panel shape, outlines and widget
 * calls. The server-messages port creates its window once and deletes it on unload.
 */
#include "app/client/WindowPorts.h"

#include "lobby/ui/F9.h"
#include "platform/Text.h"
#include "shell/Outlines.h"
#include "shell/ui/DpiScaling.h"
#include "shell/ui/WindowPlacement.h"
#include "table/ui/Form1.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

namespace kv {

// Converts pixels to twips through bankersRound; for example, 10 px at scale 1.5 gives 10 × 15 ×
// 1.5 = 225 twips.
int WidgetWindowPort::twips(int px) const { return int(bankersRound(px * 15.0 * dpiScale_)); }
QRect WidgetWindowPort::twips(const QRect& px) const
{
    return QRect(twips(px.x()), twips(px.y()), twips(px.width()), twips(px.height()));
}
// Converts twips back to pixels. A scale of zero or below counts as 1.0, so the division never
// uses zero; for example, 225 twips at scale 1.5 gives 10 px.
int WidgetWindowPort::pixels(int t) const
{
    return int(bankersRound(t / (15.0 * (dpiScale_ > 0 ? dpiScale_ : 1.0))));
}

bool WidgetWindowPort::isVisible() const { return w() && w()->isVisible(); }
// The tray flag alone makes a window count as minimised, whatever the window manager reports.
bool WidgetWindowPort::isMinimized() const { return w() && (inTray_ || SeenMinimised(*w(), wm_)); }
bool WidgetWindowPort::isNormal() const
{
    // With no window the port reports normal; otherwise normal means neither minimised (the tray
    // included) nor maximised.
    return !w() || !(isMinimized() || w()->isMaximized());
}
void WidgetWindowPort::showNormal()
{
    QWidget* window = w();
    if (!window)
        return;
    // A minimised window that the window system would map now, activated,
    // is left hidden for the caller's show where the step takes no keyboard.
    if (isMinimized() && !keyboard_.takesKeyboard())
        showNormalWithdrawn(*window);
    else
        ShowNormal(*window, wm_);
}
void WidgetWindowPort::showNormalWithdrawn(QWidget& window) { ShowNormalWithdrawn(window); }
void WidgetWindowPort::show()
{
    if (QWidget* window = w()) {
        // The KeyboardRule's Showing object stays alive for the whole show call, so the keyboard
        // rule covers this showing.
        const KeyboardRule::Showing showing(keyboard_, *window);
        window->show();
    }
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
    // The arguments are twips; at scale 1.0, a left of 1500 puts the window at x = 100.
    if (w())
        w()->move(pixels(left), pixels(top));
}
void WidgetWindowPort::resize(int width, int height)
{
    if (w())
        w()->resize(pixels(width), pixels(height));
}

QRect WidgetWindowPort::screenArea() const
{
    // The screen under the window's middle; before the window has one, the
    // screen it will show on.
    const QRect a = ScreenAreaAt(w(), w() ? w()->geometry().center() : QPoint());
    // An empty screen area is returned as a null rectangle rather than being scaled.
    return a.isEmpty() ? QRect() : twips(a);
}

QRect WidgetWindowPort::drawnPart() const { return w() ? twips(DrawnPart(*w())) : QRect(); }

// The table window has its own withdrawn normal show; any other widget takes the generic one.
void TableWidgetPort::showNormalWithdrawn(QWidget& window)
{
    if (auto* table = qobject_cast<Form1*>(&window))
        table->showNormalWithdrawn();
    else
        WidgetWindowPort::showNormalWithdrawn(window);
}

// The inner widget port gets the same scale, tray flag, window-manager state and keyboard rule,
// and ForwardingPort is given that inner port.
F9LobbyPort::F9LobbyPort(LobbyWindowSource& lobby, const double& dpiScale, const bool& inTray,
                         WindowManagerState& wm, const KeyboardRule& keyboard)
    : ForwardingPort(port_), lobby_(lobby), dpiScale_(dpiScale), keyboard_(keyboard),
      port_(lobby, dpiScale, inTray, wm, keyboard)
{
}

// Returns whatever widget the lobby source holds right now, which may be none.
QWidget* F9LobbyPort::Placement::widget() const { return lobby_.window(); }

QList<QRect> F9LobbyPort::panelOutline() const
{
    // Scales each lobby-panel outline rectangle to twips; at scale 1.0, a 10×20 px rectangle
    // becomes 150×300.
    const auto twips = [this](int px) { return int(bankersRound(px * 15.0 * dpiScale_)); };
    QList<QRect> out;
    for (const QRect& r : outlineRects(Outline::LobbyPanel))
        out.append(QRect(twips(r.x()), twips(r.y()), twips(r.width()), twips(r.height())));
    return out;
}

QRect F9LobbyPort::wholeDrawnPart() const
{
    // Shaped as the whole lobby, its outline is the window's.
    if (!panel_)
        return drawnPart();
    F9* l = lobby();
    // When no lobby widget exists yet, the result is an empty rectangle.
    if (!l)
        return QRect();
    // In the panel shape, the bounds are the union of the whole lobby outline's rectangles,
    // clipped to the widget's rect and then scaled to twips.
    QRect bounds;
    for (const QRect& r : outlineRects(Outline::Lobby))
        bounds |= r;
    bounds &= l->rect();
    const auto twips = [this](int px) { return int(bankersRound(px * 15.0 * dpiScale_)); };
    return QRect(twips(bounds.x()), twips(bounds.y()), twips(bounds.width()), twips(bounds.height()));
}

// The lobby's own showing: its first one is the window's first resize.
void F9LobbyPort::show()
{
    if (F9* l = lobby()) {
        const KeyboardRule::Showing showing(keyboard_, *l);
        l->showLobby();
    }
}

bool F9LobbyPort::isOnScreen() const
{
    // The native window is exposed while it is mapped: the window manager
    // unmaps a window it minimises.
    F9* l = lobby();
    // The lobby counts as on screen only when it is visible, has a native window, and that window
    // is exposed.
    return l && l->isVisible() && l->windowHandle() && l->windowHandle()->isExposed();
}

void F9LobbyPort::raise()
{
    if (F9* l = lobby())
        l->raise();
}

void F9LobbyPort::takeKeyboard()
{
    // The lobby takes the keyboard through the keyboard rule rather than activating itself
    // directly.
    if (F9* l = lobby())
        keyboard_.activate(*l);
}

void F9LobbyPort::showMinimized()
{
    if (F9* l = lobby())
        l->showMinimized();
}

void F9LobbyPort::hideIntoTray()
{
    if (F9* l = lobby())
        l->model().HideIntoTray();
}

void F9LobbyPort::setPanelShape(bool panel)
{
    // The flag is kept even when no lobby widget exists, so wholeDrawnPart follows the shape
    // later.
    panel_ = panel;
    if (F9* l = lobby())
        l->setPanelShape(panel);
}

void F9LobbyPort::closeReportPane()
{
    if (F9* l = lobby())
        l->closeInfoPanel();
}

void F9LobbyPort::hideQuestionPanel()
{
    if (F9* l = lobby())
        l->hideQuestionPanel();
}

QString F9LobbyPort::label2() const
{
    F9* l = lobby();
    // Returns empty text when no lobby exists.
    return l ? l->model().Label2.Caption : QString();
}

void F9LobbyPort::setChatInputEnabled(bool enabled)
{
    if (F9* l = lobby())
        l->setChatInputEnabled(enabled);
}

void F9LobbyPort::focusChatInputIfVisible()
{
    if (F9* l = lobby())
        l->focusChatInputIfVisible();
}

void F9LobbyPort::resetSoundPicker()
{
    if (F9* l = lobby())
        l->resetSoundPicker();
}

ServerMessagesWindowPort::~ServerMessagesWindowPort() { unload(); }

void ServerMessagesWindowPort::load()
{
    // A second load while the window exists does nothing; DPI scaling is applied only when the
    // scale differs from 1.0.
    if (window_)
        return;
    window_ = new ServerMessagesWindow(focus_);
    if (dpi_ != 1.0)
        ScaleFormForDpi(window_, dpi_);
}

void ServerMessagesWindowPort::unload()
{
    // The destructor calls this too, so the window goes with the port.
    delete window_.data();
}

}  // namespace kv
