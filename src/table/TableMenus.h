#pragma once
// The click handlers of the table's pop-up menus that the engine and the
// session start do not own: the seat menus (pause times, pause permission,
// photos, response times), the proposals' guard, the options menu's
// announcements, sort order and sound, and the help menu's pages.
#include "shell/PhotoAddress.h"

#include <QString>
#include <functional>

namespace kv {

struct Globals;
class MessageSink;
class ResponseTimeQuery;
class Settings;
class TableEngine;
class TableSession;
class TableStart;

struct TableMenuHooks {
    // Closes the seat's photo window when it is open and loads it from `url`.
    std::function<void(int window, const QString& url)> ReloadPhoto;
    // Opens an address in the user's browser; false when that failed.
    std::function<bool(const QString& url)> OpenUrl;
    std::function<void()> ShowAbout;
};

class TableMenus {
public:
    TableMenus(Globals& g, TableEngine& table, TableStart& start, TableSession& session, Settings& settings,
               MessageSink& sink, ResponseTimeQuery& ownQuery, ResponseTimeQuery& playerQuery);

    TableMenuHooks hooks;
    // The club's web site, in front of the photo and help paths.
    QString WebSite;

    // A chosen item by its name (an item of an array carries its index as
    // "name(i)"); false for an item this class does not act on.
    bool click(const QString& item);

    // Meni
    void mnVratiPotez_Click();
    void mnZavPart_Click();
    void mnBrisanjePartije_Click();
    // PrefOn and PrefJa
    void mnVrPauze_Click();
    void mnVrPauzeJa_Click();
    void mnDozPauza_Click();
    void photo_Click(PhotoItem item);
    // The response-time queries, shared with the lobby's member menus.
    void OdzivIgraca_Click();
    void mnMojOdziv_Click();
    // dm1
    void mnRezZavPart1_Click(int index);
    void mnSortKart1_Click(int index);
    // Zvuk1 and the club menu's mnZvuk: one switch shown by both.
    void Zvuk_Click(bool checkedBefore);
    // Meni10
    void openHelpPage(const QString& path);
    void Opr_Click();

    // The menu item of a photo (enabled once the photo has arrived).
    MenuItemState& photoItem(PhotoItem item);

private:
    bool refusedWhilePending(ResponseTimeQuery& q);

    Globals& g_;
    TableEngine& t_;
    TableStart& start_;
    TableSession& session_;
    Settings& settings_;
    MessageSink& sink_;
    ResponseTimeQuery& ownQuery_;
    ResponseTimeQuery& playerQuery_;
};

}  // namespace kv
