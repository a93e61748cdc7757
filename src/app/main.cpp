// The Kvirol client: one Client, its start window first.
#include "app/client/Client.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Window outlines are pixel data: the program scales its windows itself.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    kv::Client client;
    return 0;
}
