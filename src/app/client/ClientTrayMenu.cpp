/*
 * Builds the notification-area icon's pop-up menu from the menu holder's items and keeps it drawn
 * through one binding, and routes the icon's two clicks. Each pop-up runs prepare, which writes
 * the caption and visibility into the model items and then renders them onto the QActions. popup
 * shows nothing while the table or lobby window is visible. The left click and the menu's open
 * item both restore the windows as the member's own click.
 */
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

ClientTrayMenu::ClientTrayMenu(Client& client) : client_(client)
{
    FrmMenuModel& f = client_.menus.frmMenu;
    // A menu of its own, like the menu holder's hidden window.
    menu_ = new QMenu;
    menu_->setObjectName(QStringLiteral("mnMinimiz"));
    QAction* mnOtvori = addMirroredItem(*menu_, f.mnOtvori);
    QAction* mnCOtvori = menu_->addSeparator();
    QAction* mnOKraj = addMirroredItem(*menu_, f.mnOKraj);
    // MembersClick makes the restored windows take the keyboard, though no window of the program
    // was active when the menu was used.
    QObject::connect(mnOtvori, &QAction::triggered, menu_, [this] {
        const KeyboardRule::MembersClick click(client_.keyboard());
        client_.lobby().RestoreFromTray();
    });
    QObject::connect(mnOKraj, &QAction::triggered, menu_, [this] {
        // The lobby's end: with both windows hidden it ends the program.
        if (client_.lobby().existingWindow())
            client_.lobby().model().FKraj_Click();
        else
            client_.SaveAndQuit();
    });

    binding_.setControls(ControlList()
                             .drawn(QStringLiteral("frmMenu.mnOtvori"), f.mnOtvori)
                             .drawn(QStringLiteral("frmMenu.mnCOtvori"), f.mnCOtvori)
                             .drawn(QStringLiteral("frmMenu.mnOKraj"), f.mnOKraj));
    binding_.bind(QStringLiteral("frmMenu.mnOtvori"), {mnOtvori}, [mnOtvori, &f] { mirrorMenuItem(*mnOtvori, f.mnOtvori); });
    binding_.bind(QStringLiteral("frmMenu.mnCOtvori"), {mnCOtvori},
                  [mnCOtvori, &f] { mnCOtvori->setVisible(f.mnCOtvori.Visible); });
    for (const char* field : {"Caption", "Enabled", "Checked"})
        binding_.ignores(QStringLiteral("frmMenu.mnCOtvori"), QString::fromLatin1(field),
                         QStringLiteral("a separator line shows no text, takes no click and has no mark"));
    binding_.bind(QStringLiteral("frmMenu.mnOKraj"), {mnOKraj}, [mnOKraj, &f] { mirrorMenuItem(*mnOKraj, f.mnOKraj); });
}

// The menu has no parent, so it is deleted here; once it has been destroyed elsewhere, QPointer
// yields null and the delete does nothing.
ClientTrayMenu::~ClientTrayMenu() { delete menu_.data(); }

void ClientTrayMenu::render()
{
    // Skipped once the menu is gone, since the bound QActions went with it.
    if (menu_)
        binding_.render();
}

void ClientTrayMenu::prepare()
{
    FrmMenuModel& f = client_.menus.frmMenu;
    f.mnOtvori.Caption = QStringLiteral("Otvori ") + QStringLiteral("Kvirol");
    // At a table both the separator and the end item are hidden, so the menu shows only the open
    // item; away from a table all three show.
    f.mnCOtvori.Visible = f.mnOKraj.Visible = !client_.g.session.IsAtTable;
    render();
}

bool ClientTrayMenu::popup()
{
    const QWidget* table = client_.existingTableWindow();
    const QWidget* lobby = client_.lobby().existingWindow();
    // Either window on the screen is enough to refuse: a shown lobby with no table window still
    // returns false.
    if ((table && table->isVisible()) || (lobby && lobby->isVisible()))
        return false;
    prepare();
    menu_->popup(QCursor::pos());
    return true;
}

// --- the icon's clicks ----------------------------------------------------------

void ClientTrayClicks::TrayLeftClick()
{
    // No window of the program is active at a click on the icon; the
    // windows it brings back are the member's to work in.
    const KeyboardRule::MembersClick click(client_.keyboard());
    client_.lobby().RestoreFromTray();
}

// The result of popup is dropped: a click while a window is shown simply does nothing.
void ClientTrayClicks::TrayRightClick() { client_.lobby().trayMenu().popup(); }

}  // namespace kv
