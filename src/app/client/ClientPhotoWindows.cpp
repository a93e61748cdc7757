/*
 * Keeps up to three photo windows in slots 1 to 3 of a four-entry `QPointer` array, leaving slot 0
 * unused, so a window deleted anywhere reads as closed. `open` creates a window, connects its
 * arrival, failure and close signals with the window itself as context, and then starts the load.
 * An arrival enables the seat's photo item, places the window and raises it. A failure hides the
 * window and disables the item, with a chat hint when the seat is the user's own.
 */
#include "app/client/ClientPhotoWindows.h"

#include "app/client/Client.h"
#include "engine/TableEngine.h"
#include "state/Globals.h"
#include "shell/PhotoAddress.h"
#include "shell/ui/DpiScaling.h"
#include "table/TableMenus.h"
#include "table/ui/Form1.h"
#include "table/ui/PhotoWindow.h"

namespace kv {

ClientPhotoWindows::ClientPhotoWindows(Client& client, TableEngine& table, TableMenus& menus)
    : client_(client), g_(client.g), t_(table), menus_(menus)
{
}

ClientPhotoWindows::~ClientPhotoWindows() { closeAll(); }

PhotoWindow* ClientPhotoWindows::window(int n) const
{
    // Any `n` outside 1 to 3 gives null, so `close` and `setTableAway` ignore it.
    return n >= 1 && n <= 3 ? windows_[size_t(n)].data() : nullptr;
}

void ClientPhotoWindows::loadIfClosed(int n, const QString& url)
{
    if (n >= 1 && n <= 3 && !windows_[size_t(n)])
        open(n, url);
}

void ClientPhotoWindows::reload(int n, const QString& url)
{
    if (n < 1 || n > 3)
        return;
    // The old window is closed first, so each reload gets a fresh window and a fresh set of signal
    // connections.
    close(n);
    open(n, url);
}

void ClientPhotoWindows::close(int n)
{
    if (PhotoWindow* w = window(n))
        delete w;
}

void ClientPhotoWindows::closeAll()
{
    for (int n = 1; n <= 3; ++n)
        close(n);
}

void ClientPhotoWindows::setTableAway(bool away)
{
    for (int n = 1; n <= 3; ++n)
        if (PhotoWindow* w = window(n))
            w->setTableAway(away);
}

void ClientPhotoWindows::open(int n, const QString& url)
{
    // The fetcher loads its network module the first time a photo is wanted.
    auto* w = new PhotoWindow(n, client_.webFetcher(), client_.existingTableWindow());
    windows_[size_t(n)] = w;
    // A window opened while the table is minimised starts out away with it.
    w->setTableAway(client_.tableWindowMinimised());
    // Scaling is applied only when the DPI scale differs from 1.0.
    if (g_.window.DpiScale != 1.0)
        ScaleFormForDpi(w, g_.window.DpiScale);
    QObject::connect(w, &PhotoWindow::arrived, w, [this, n] { arrived(n); });
    QObject::connect(w, &PhotoWindow::failed, w, [this, n] { failed(n); });
    // "Zatvori" of the window's own menu unloads it.
    QObject::connect(w, &PhotoWindow::closeRequested, w, [w] { w->deleteLater(); });
    w->load(url);
}

MenuItemState& ClientPhotoWindows::itemOf(int n)
{
    // The item depends on both the window number and the user's own seat, as mapped by
    // `PhotoAddress`.
    return menus_.photoItem(PhotoAddress::itemOfWindow(n, g_.session.MySeat));
}

void ClientPhotoWindows::arrived(int n)
{
    PhotoWindow* w = window(n);
    if (!w)
        return;
    MenuItemState& item = itemOf(n);
    item.Enabled = true;
    // Only the user's own photo item is renamed, and only while it still reads "Moja slika".
    if (&item == &menus_.photoItem(PhotoItem::MojaSlika) && item.Caption == QLatin1String("Moja slika"))
        item.Caption = QStringLiteral("Veća slika");
    // Above the left edge of the seat's name label; window 1 at the top of
    // the screen.
    if (auto* table = qobject_cast<Form1*>(client_.existingTableWindow()))
        w->place(table->x(), table->nameLabel(n)->x());
    w->raise();
    client_.renderTableWindow();
}

void ClientPhotoWindows::failed(int n)
{
    if (PhotoWindow* w = window(n))
        w->hide();
    // The hint about sending a photo appears only when the failed window is the user's own seat.
    if (g_.session.MySeat == n) {
        t_.view().AddTableChatLine(
            QStringLiteral("Server: Pogledajte na ") + menus_.WebSite + QStringLiteral(" kako da pošaljete Vašu sliku!"),
            false);
    }
    itemOf(n).Enabled = false;
    client_.renderTableWindow();
}

}  // namespace kv
