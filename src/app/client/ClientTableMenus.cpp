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
    m.menus = std::make_unique<TableMenus>(g, *m.engine, *m.start, *m.session, *settings_, m.sink, shared.ownQuery,
                                           shared.playerQuery);
    m.menus->WebSite = WebSiteAddress(*settings_);
    m.photos = std::make_unique<ClientPhotoWindows>(g, *m.engine, *m.menus, webFetcher());
    ClientPhotoWindows& photos = *m.photos;
    photos.tableWindow = [this] { return tableWindow_.data(); };
    photos.webSite = [&m] { return m.menus->WebSite; };
    photos.changed = [this] { renderTableWindow(); };

    TableMenuHooks& h = m.menus->hooks;
    h.ReloadPhoto = [&photos](int window, const QString& url) { photos.reload(window, url); };
    h.OpenUrl = [this](const QString& url) { return openUrl(url); };
    h.ShowAbout = [this] { lobby().clientMenus().showAbout(tableWindow_.data()); };

    m.engine->relayHooks.LoadPhotoWindow = [&photos](int seat, const QString& url) { photos.loadIfClosed(seat, url); };
    m.lobbySwitch->hooks.ClosePhotoWindows = [&photos] { photos.closeAll(); };
    m.form3->focusTableChat = [&m] { m.lobbySwitch->FokusTekstC(); };
}

}  // namespace kv
