// The yardsticks of the start-up benchmark: a bare Qt window of the start
// window's size, ending at its first paint; with --text the same window
// with one line of text in the start window's font, so that the cost of
// setting up the system's fonts, which any window showing text pays, can be
// told apart from the client's own. Without KVIROL_FIRST_PAINT_PROBE it
// stays open, for the measurement to painted pixels under X.
#include "app/FirstPaintProbe.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QWidget w;
    w.resize(600, 440);
    if (app.arguments().contains(QStringLiteral("--text"))) {
        QFont font(QStringLiteral("Arial"));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(9);
        auto* line = new QLabel(QStringLiteral("Kvirol"), &w);
        line->setFont(font);
        line->adjustSize();
    }
    FirstPaintProbe probe;  // as the client, when the start-up benchmark asks
    if (qEnvironmentVariableIsSet("KVIROL_FIRST_PAINT_PROBE"))
        w.installEventFilter(&probe);
    w.show();
    return app.exec();
}
