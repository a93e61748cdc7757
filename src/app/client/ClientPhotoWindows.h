#pragma once
// The three player photo windows of the table (window N shows the player in
// seat N): loaded from the club's web site when the table is set up and by
// the seat menus' photo items, placed above their seat's name label when the
// photo arrives, and closed on the way back to the lobby. A photo that does
// not come hides its window and disables the item that would show it.
#include <QPointer>
#include <QString>

#include <array>


namespace kv {

class Client;
class PhotoWindow;
class TableEngine;
class TableMenus;
struct Globals;
struct MenuItemState;

class ClientPhotoWindows {
public:
    // The photos come through the client's web fetcher; a window is placed
    // over the client's table window, and the table's menus show the photo
    // items' new state.
    ClientPhotoWindows(Client& client, TableEngine& table, TableMenus& menus);
    ~ClientPhotoWindows();

    // Loads window `n` from `url` unless it is loaded already (the table set-up).
    void loadIfClosed(int n, const QString& url);
    // Closes window `n` when it is open and loads it again from `url` (the
    // photo items, switching between the small and the large photo).
    void reload(int n, const QString& url);
    void close(int n);
    void closeAll();
    PhotoWindow* window(int n) const;
    // The table window was minimised (or hidden into the notification area),
    // or came back: the photos go and come with it.
    void setTableAway(bool away);

private:
    void open(int n, const QString& url);
    void arrived(int n);
    void failed(int n);
    MenuItemState& itemOf(int n);

    Client& client_;
    Globals& g_;
    TableEngine& t_;
    TableMenus& menus_;
    std::array<QPointer<PhotoWindow>, 4> windows_;
};

}  // namespace kv
