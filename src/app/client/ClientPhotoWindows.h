#pragma once
// The three player photo windows of the table (window N shows the player in
// seat N): loaded from the club's web site when the table is set up and by
// the seat menus' photo items, placed above their seat's name label when the
// photo arrives, and closed on the way back to the lobby. A photo that does
// not come hides its window and disables the item that would show it.
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QWidget;

namespace kv {

class PhotoWindow;
class TableEngine;
class TableMenus;
class WebFetcher;
struct Globals;
struct MenuItemState;

class ClientPhotoWindows {
public:
    ClientPhotoWindows(Globals& g, TableEngine& table, TableMenus& menus, WebFetcher& fetcher);
    ~ClientPhotoWindows();

    // The table window (for the placement) and the club's web site (for the
    // hint when the user's own photo is missing).
    std::function<QWidget*()> tableWindow;
    std::function<QString()> webSite;
    // The menus show the items' new state.
    std::function<void()> changed;

    // Loads window `n` from `url` unless it is loaded already (the table set-up).
    void loadIfClosed(int n, const QString& url);
    // Closes window `n` when it is open and loads it again from `url` (the
    // photo items, switching between the small and the large photo).
    void reload(int n, const QString& url);
    void close(int n);
    void closeAll();
    PhotoWindow* window(int n) const;

private:
    void open(int n, const QString& url);
    void arrived(int n);
    void failed(int n);
    MenuItemState& itemOf(int n);

    Globals& g_;
    TableEngine& t_;
    TableMenus& menus_;
    WebFetcher& fetcher_;
    std::array<QPointer<PhotoWindow>, 4> windows_;
};

}  // namespace kv
