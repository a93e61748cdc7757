// The Kvirol client: one Client, its start window first.
#include "app/FirstPaintProbe.h"
#include "app/client/Client.h"
#include "app/client/DisplayPlatform.h"
#include "session/ServerConfig.h"
#include "session/ui/Form2.h"

#include <QApplication>
#include <QWidget>
#include <QStringList>

int main(int argc, char** argv)
{
    // Window outlines are pixel data: the program scales its windows itself.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Window placement needs X11 (XWayland under a Wayland session).
    kv::PreferX11Platform();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kvirol"));
    app.setQuitOnLastWindowClosed(false);

    // The start argument is the whole command line after the program's name.
    QStringList args = app.arguments();
    args.removeFirst();
    // --server=HOST[:PORT] says where the game server is; it is no start argument.
    args = kv::WithoutServerOptions(args);

    kv::Client client;
    QWidget* start = client.showStartWindow(args.join(QLatin1Char(' ')));
    FirstPaintProbe probe;  // the start-up benchmark's measuring point
    if (qEnvironmentVariableIsSet("KVIROL_FIRST_PAINT_PROBE") && start)
        start->installEventFilter(&probe);
    return app.exec();
}
