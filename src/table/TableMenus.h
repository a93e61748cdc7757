#pragma once
// The click handlers of the table's pop-up menus that the engine and the
// session start do not own: the seat menus (pause times, pause permission,
// photos, response times), the proposals' guard, the options menu's
// announcements, sort order and sound, and the help menu's pages.
#include "shell/PhotoAddress.h"

#include <QString>
#include <array>

namespace kv {

struct FrmMenuModel;
struct Globals;
class MessageSink;
class ResponseTimeQuery;
class Settings;
class TableEngine;
class TableSession;
class TableStart;

// The sound switch, one for the table's options menu (`Zvuk1`) and the
// club menu (`mnZvuk`): both show it, and "Zvuk" keeps it ("1" on, "3" off).
void SwitchSound(FrmMenuModel& menu, Globals& g, Settings& settings, bool checkedBefore);

// The help pages of the club's web site: the table's help items by name, the
// lobby's by caption, both opening the site's address followed by the path.
struct HelpPage {
    const char* item;
    const char* caption;  // UTF-8
    const char* path;     // "" for the site's start page
};
inline constexpr std::array<HelpPage, 6> kHelpPages{{
    {"Meni151", "Startna stranica", ""},
    {"mnUputstvo", "Kako startovati partiju?", "/pref/StartPartije.htm"},
    {"mnKomandeCat", "Komande kod čatovanja", "/pref/KomandeChat.htm"},
    {"mnKomandeIgra", "Komande kod igre", "/pref/KomandeIgra.htm"},
    {"mnNovo", "Novo u verziji programa", "/pref/NoveVerzije.htm"},
    {"Meni154", "Uslovi prodaje programa", "/pref/UplataKredita.htm"},
}};

// What the table's menus ask of the windows.
class TableMenusPort {
public:
    virtual ~TableMenusPort() = default;
    // Closes the seat's photo window when it is open and loads it from `url`.
    virtual void ReloadPhoto(int window, const QString& url) = 0;
    // Opens an address in the user's browser (a failure is not reported).
    virtual void OpenUrl(const QString& url) = 0;
    // The program's "about" box.
    virtual void ShowAbout() = 0;
};

class TableMenus {
public:
    TableMenus(Globals& g, TableEngine& table, TableStart& start, TableSession& session, Settings& settings,
               MessageSink& sink, ResponseTimeQuery& ownQuery, ResponseTimeQuery& playerQuery, TableMenusPort& port);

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
    TableMenusPort& port_;
};

}  // namespace kv
