// Where the client makes its game table window. Until the real table window
// exists a plain stand-in of the same size takes its place.
#include "app/client/Client.h"
#include "session/ui/Form2.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace kv {

namespace {

class PlaceholderTableWindow : public QWidget {
public:
    explicit PlaceholderTableWindow(Client& client) : QWidget(nullptr, Qt::Window)
    {
        setWindowTitle(QStringLiteral("Kvirol"));
        setFixedSize(944, 735);
        setStyleSheet(QStringLiteral("background: #1d4d34; color: #f3e7c4;"));
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(QString::fromUtf8("Kvirol – sto za igru"), this);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        // The table window's start-up takes the start window off the screen.
        if (Form2* start = client.startWindow())
            start->hide();
    }
};

}  // namespace

QWidget* Client::createTableWindow()
{
    auto* window = new PlaceholderTableWindow(*this);
    // The window is known before the connection starts: the password prompt
    // and the login dialog disable it.
    tableWindow_ = window;
    // Outside review mode the start-up connects to the game server once.
    if (g.session.ReviewMode == 0)
        connectToServer(QCoreApplication::arguments());
    return window;
}

}  // namespace kv
