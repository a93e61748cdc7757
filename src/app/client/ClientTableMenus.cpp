// Where the client wires the table's pop-up menus (the menu bar's " Preferans",
// " Pomoć " and " Opcije ", the seat menus) to their handlers, and the player
// photo windows to the table.
#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "app/client/ClientMenus.h"
#include "app/client/TableModels.h"
#include "session/Settings.h"

namespace kv {

void Client::wireTableMenus(TableModels& m)
{
    ClientMenus& shared = lobby().clientMenus();
    m.menus = std::make_unique<TableMenus>(g, *m.engine, *m.start, *m.session, settings_, m.sink, shared.ownQuery,
                                           shared.playerQuery, m.menusPort);
    m.menus->WebSite = WebSiteAddress(settings_);
    m.photos = std::make_unique<ClientPhotoWindows>(*this, *m.engine, *m.menus);
}

// ---------------------------------------------------------------------------
// What the table's menus ask of the client.

void Client::TableModels::MenusPort::ReloadPhoto(int window, const QString& url) { m.photos->reload(window, url); }
void Client::TableModels::MenusPort::OpenUrl(const QString& url) { c.openUrl(url); }

void Client::TableModels::ChatFocusPort::FocusTableChat() { m.lobbySwitch->FokusTekstC(); }

void Client::TableModels::MenusPort::ShowAbout()
{
    c.lobby().clientMenus().showAbout(c.tableWindow_.data());
}

}  // namespace kv
