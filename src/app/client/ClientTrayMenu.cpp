#include "app/client/ClientTrayMenu.h"

#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "lobby/LobbyWindowModel.h"
#include "lobby/ui/F9.h"
#include "platform/TrayIcon.h"
#include "shell/ui/MenuMirror.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace kv {

ClientTrayMenu::ClientTrayMenu(Client& client) : client_(client) {}

ClientTrayMenu::~ClientTrayMenu() { delete menu_.data(); }

void ClientTrayMenu::prepare()
{
    FrmMenuModel& f = client_.menus.frmMenu;
    f.mnOtvori.Caption = QStringLiteral("Otvori ") + QStringLiteral("Kvirol");
    f.mnCOtvori.Visible = f.mnOKraj.Visible = !client_.g.session.IsAtTable;
    if (!menu_) {
        // A menu of its own, like the menu holder's hidden window.
        menu_ = new QMenu;
        menu_->setObjectName(QStringLiteral("mnMinimiz"));
        mnOtvori_ = addMirroredItem(*menu_, f.mnOtvori);
        mnCOtvori_ = menu_->addSeparator();
        mnOKraj_ = addMirroredItem(*menu_, f.mnOKraj);
        QObject::connect(mnOtvori_, &QAction::triggered, menu_, [this] { client_.lobby().RestoreFromTray(); });
        QObject::connect(mnOKraj_, &QAction::triggered, menu_, [this] {
            // The lobby's end: with both windows hidden it ends the program.
            if (client_.lobby().existingWindow())
                client_.lobby().model().FKraj_Click();
            else
                client_.SaveAndQuit();
        });
    }
    mirrorMenuItem(*mnOtvori_, f.mnOtvori);
    mnCOtvori_->setVisible(f.mnCOtvori.Visible);
    mirrorMenuItem(*mnOKraj_, f.mnOKraj);
}

bool ClientTrayMenu::popup()
{
    const QWidget* table = client_.existingTableWindow();
    const QWidget* lobby = client_.lobby().existingWindow();
    if ((table && table->isVisible()) || (lobby && lobby->isVisible()))
        return false;
    prepare();
    menu_->popup(QCursor::pos());
    return true;
}

// --- the icon's clicks ----------------------------------------------------------

void ClientTrayClicks::TrayLeftClick() { client_.lobby().RestoreFromTray(); }

void ClientTrayClicks::TrayRightClick() { client_.lobby().trayMenu().popup(); }

}  // namespace kv
