// The yardstick of the start-up benchmark: a bare Qt window of the start
// window's size, ending at its first paint.
#include "app/FirstPaintProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QWidget w;
    w.resize(600, 440);
    FirstPaintProbe probe;
    w.installEventFilter(&probe);
    w.show();
    return app.exec();
}
