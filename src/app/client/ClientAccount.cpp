// The client's wiring of the account side: the dialogs' windows, the lobby's
// password items and chat pane, and the handlers the dispatcher calls for the
// account answers, welcome and notices.
#include "app/client/Client.h"
#include "app/client/ClientReports.h"
#include "app/client/ClientLobby.h"
#include "app/client/ClientMenus.h"
#include "lobby/LobbyModel.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyMenus.h"
#include "platform/Text.h"
#include "session/ui/Form8.h"
#include "session/ui/PasswordDialogWindow.h"
#include "shell/ui/MenuMirror.h"

#include <QAction>
#include <QWidget>
#include <QWindow>

namespace kv {

// --- the account view --------------------------------------------------------

ClientAccountView::~ClientAccountView()
{
    delete form8_.data();
    delete form19_.data();
    delete form16_.data();
    delete form10_.data();
}

void ClientAccountView::SetPaymentReportStatus(const QString& text)
{
    if (client_.lobby().clientMenus().showPaymentAnswer(text))
        return;
    // A late answer, after "Izlaz": opening the dialog again would mark the
    // member busy with nothing to report, so it goes to the chat, without
    // the hint about the dialog's exit.
    const QString hint = QStringLiteral(" Pritisnite 'Izlaz' za povratak u Klub...");
    QString line = text;
    if (line.endsWith(hint))
        line.chop(hint.size());
    client_.lobbyChat.AddLobbyChatLine(QStringLiteral("Server: ") + line, 2, false, true, 10, 0);
}

QWidget* ClientAccountView::dialogOwner() const
{
    // The window the member is looking at: the lobby when it is shown, else
    // the table window (which is there, if disabled, while the client
    // connects).
    F9* lobby = existingLobbyWindow();
    if (lobby && lobby->isVisible())
        return lobby;
    return client_.existingTableWindow();
}

Form8* ClientAccountView::loginDialog() const { return form8_.data(); }
F9* ClientAccountView::existingLobbyWindow() const { return client_.lobby().existingWindow(); }

void ClientAccountView::PlaySoundFile(const QString& name) { client_.PlaySoundFile(name); }
void ClientAccountView::ShowTrayBalloon(const QString& text) { client_.trayIcon().ShowTrayBalloon(text); }
bool ClientAccountView::OpenUrl(const QString& address) { return client_.openUrl(address); }

bool ClientAccountView::IsLobbyMinimized() const
{
    return client_.lobbyWindowMinimised();
}

void ClientAccountView::SetLobbyWindowEnabled(bool enabled)
{
    if (F9* lobby = existingLobbyWindow())
        lobby->setEnabled(enabled);
}

Form8* ClientAccountView::showLoginDialog()
{
    if (!form8_) {
        AccountSession& a = client_.account();
        form8_ = new Form8(client_.g, client_.frmMenuPictures(), a.Form8, a.ctx.Form8);
        form8_->setOwner(dialogOwner());
    }
    form8_->render();
    // The server asks for it (at the connection, or after a login it
    // refused): the keyboard of a member who works in another program stays
    // there.
    {
        const KeyboardRule::Showing showing(client_.keyboard(), *form8_);
        form8_->show();
    }
    form8_->raise();
    return form8_;
}

void ClientAccountView::renderLoginDialog()
{
    if (form8_)
        form8_->render();
}

void ClientAccountView::RepaintLoginStatus()
{
    if (form8_) {
        form8_->render();
        form8_->repaint();
    }
}

void ClientAccountView::UnloadLoginDialog()
{
    if (!form8_)
        return;
    // Only the member's own click on one of its buttons closes the dialog.
    // The window he goes on in becomes the active one, where the rule lets
    // it take the keyboard: asked while the dialog still has it, and before
    // the dialog goes (the window manager would give the keyboard to
    // whatever had it before: another program, behind a table that came up
    // meanwhile without it).
    if (QWidget* next = windowHeGoesOnIn()) {
        // The dialog is no one's child any more: Qt gives the focus straight
        // to the window a focused window is the child of, past the window
        // manager, which then handles the activation Qt asked of it for the
        // dialog at the click's press and gives the focus back to the dialog.
        // Asked of the window manager, the activation comes after that one.
        if (QWindow* dialog = form8_->windowHandle())
            dialog->setTransientParent(nullptr);
        client_.keyboard().activate(*next);
    }
    // The dialog may be inside its own button handler: it goes once that ends.
    form8_->hide();
    form8_->deleteLater();
    form8_.clear();
}

QWidget* ClientAccountView::windowHeGoesOnIn() const
{
    const SessionGlobals& s = client_.g.session;
    const bool atTable = s.IsAtTable || s.IsSpectating;
    QWidget* w = atTable ? client_.existingTableWindow() : existingLobbyWindow();
    const bool away = atTable ? client_.tableWindowMinimised() : client_.lobbyWindowMinimised();
    return w && w->isVisible() && !away ? w : nullptr;
}

QPointer<PasswordDialogWindow>& ClientAccountView::slot(PasswordDialogKind kind)
{
    switch (kind) {
    case PasswordDialogKind::Form19: return form19_;
    case PasswordDialogKind::Form16: return form16_;
    case PasswordDialogKind::Form10: break;
    }
    return form10_;
}

PasswordDialogWindow* ClientAccountView::passwordDialog(PasswordDialogKind kind) const
{
    return const_cast<ClientAccountView*>(this)->slot(kind).data();
}

void ClientAccountView::ShowPasswordDialog(PasswordDialogKind kind)
{
    QPointer<PasswordDialogWindow>& w = slot(kind);
    if (!w) {
        w = new PasswordDialogWindow(client_.g, client_.frmMenuPictures(), client_.account().passwords, kind);
        w->setOwner(dialogOwner());
    }
    w->render();
    w->show();
    w->raise();
}

void ClientAccountView::PasswordDialogChanged(PasswordDialogKind kind)
{
    if (PasswordDialogWindow* w = slot(kind))
        w->render();
    renderPasswordMenu();
}

void ClientAccountView::UnloadPasswordDialog(PasswordDialogKind kind)
{
    QPointer<PasswordDialogWindow>& w = slot(kind);
    if (w) {
        w->hide();
        w->deleteLater();
        w.clear();
    }
    renderPasswordMenu();
}

void ClientAccountView::RunConnectLoop() { client_.server.connection().StartConnectLoop(); }

F9* ClientAccountView::lobbyWindow() { return client_.lobby().window(); }

void ClientAccountView::copyLobbyPlace(LobbyModel& lobby) const
{
    const F9* window = existingLobbyWindow();
    if (!window)
        return;
    const double scale = client_.g.window.DpiScale > 0 ? client_.g.window.DpiScale : 1.0;
    const auto twips = [scale](int pixels) { return int(bankersRound(pixels * 15.0 * scale)); };
    lobby.Visible = window->isVisible();
    lobby.Top = twips(window->pos().y());
    lobby.Left = twips(window->pos().x());
}

void ClientAccountView::renderPasswordMenu()
{
    F9* lobby = existingLobbyWindow();
    if (!lobby)
        return;
    const FrmMenuModel& menu = client_.menus.frmMenu;
    mirrorMenuItem(*lobby->menus().BrisiSifru(), menu.BrisiSifru);
    mirrorMenuItem(*lobby->menus().PromenaSifre(), menu.PromenaSifre);
}

// Pane 2, the info pane, belongs to the report panes; they pass the others on
// to the lobby window.
LobbyChatPane* Client::lobbyChatPane() { return reports().lobbyChatPane(); }

// --- the session view's account side -------------------------------------------

void ClientSessionView::SetTableWindowEnabled(bool enabled)
{
    if (QWidget* w = client_.existingTableWindow())
        w->setEnabled(enabled);
}

bool ClientSessionView::IsTableWindowShown() const { return client_.tableWindowInView(); }

void ClientSessionView::ShowLoginDialog() { client_.accountView.showLoginDialog(); }
void ClientSessionView::LoginDialogChanged() { client_.accountView.renderLoginDialog(); }
void ClientSessionView::ShowPasswordPrompt() { client_.account().passwords.ShowPasswordPrompt(); }

void ClientSessionView::AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane)
{
    client_.lobbyChat.AddLobbyChatLine(text, colour, italic, bold, size, pane);
}

// --- the handlers ------------------------------------------------------------

void ClientServerHandlers::HandleAccountReply(const QString& p) { client_.account().HandleAccountReply(p); }
void ClientServerHandlers::ShowWelcome(const QString& p)
{
    // The lobby window may have been built before the login dialog stored
    // or dropped the password: its password menu follows the settings now.
    client_.lobby().UpdatePasswordMenu();
    client_.account().ShowWelcome(p);
}
void ClientServerHandlers::ShowServerNotice(const QString& p) { client_.account().ShowServerNotice(p); }
void ClientServerHandlers::HandlePasswordChangeReply(const QString& p) { client_.account().HandlePasswordChangeReply(p); }


void ClientServerHandlers::StartLobbySessionTimer()
{
    client_.F9().Timer1Enabled = true;
    client_.lobby().render();
}

}  // namespace kv
