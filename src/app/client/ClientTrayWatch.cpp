#include "app/client/ClientTrayWatch.h"

#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "lobby/ui/F9.h"
#include "table/ui/Form1.h"

#include <QEvent>
#include <QWidget>

namespace kv {

ClientTrayWatch::ClientTrayWatch(Client& client) : client_(client)
{
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
        model_.Timer_Timer();
        followModel();
    });
    followModel();
}

void ClientTrayWatch::watch(QWidget& window) { window.installEventFilter(this); }

bool ClientTrayWatch::eventFilter(QObject* watched, QEvent* event)
{
    // The window's own handler of the event, which runs after this, may
    // take it out of the notification area: asked once it has.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        QMetaObject::invokeMethod(this, [this] { WindowsShownOrHidden(); }, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void ClientTrayWatch::WindowsShownOrHidden()
{
    model_.WindowsShownOrHidden();
    followModel();
}

void ClientTrayWatch::followModel()
{
    timer_.setInterval(model_.Timer.Interval);
    if (!model_.Timer.Enabled)
        timer_.stop();
    else if (!timer_.isActive())
        timer_.start();
}

bool ClientTrayWatch::WindowsInTray() const
{
    return client_.g.window.TableInTray || client_.g.window.LobbyInTray;
}

bool ClientTrayWatch::TrayAvailable() const { return client_.trayIcon().available(); }

void ClientTrayWatch::WindowsBackToTaskBar()
{
    // The table as its "_" minimises it where the desktop has no
    // notification area; its photos went with it and come back with it.
    if (client_.g.window.TableInTray)
        if (auto* table = qobject_cast<Form1*>(client_.existingTableWindow()))
            table->minimiseTable();
    // The lobby, or its panel beside the table, minimised as the table's "_"
    // takes the panel along there. Still counted in the notification area as
    // it changes state, it tells the server nothing of it: the member went
    // away when he hid it.
    if (client_.g.window.LobbyInTray)
        if (F9* lobby = client_.lobby().existingWindow())
            lobby->showMinimized();
}

}  // namespace kv
