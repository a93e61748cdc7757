// The client's wiring of the lobby window and the lobby's handlers of the
// session's messages (the restricted welcome's panel and labels, the lists
// and counters cleared at a connection loss, the session timer, the game
// start's watchdog).
#include "app/client/ClientLobby.h"

#include "app/client/Client.h"
#include "engine/TableEngine.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyMenus.h"
#include "session/PasswordDialogs.h"
#include "table/ui/Form1.h"

#include <QAction>
#include <QCoreApplication>
#include <QTableWidget>
#include <QTimer>

namespace kv {

ClientLobby::ClientLobby(Client& client) : client_(client)
{
    clock_.start();
    tickCount = [this] { return clock_.elapsed(); };
    client_.trayIcon().onLeftClick = [this] { RestoreFromTray(); };
}

void ClientLobby::RestoreFromTray()
{
    // The table window first, then the lobby: a minimised window comes back;
    // the lobby is brought forward only while the table window is hidden.
    QWidget* table = client_.existingTableWindow();
    if (table && table->isMinimized())
        table->showNormal();
    else if (table && table->isVisible())
        table->show();
    F9* lobby = window_.data();
    if (lobby && lobby->isMinimized())
        lobby->showNormal();
    else if (lobby && lobby->isVisible() && !(table && table->isVisible()))
        lobby->show();
}

ClientLobby::~ClientLobby() { delete window_.data(); }

F9* ClientLobby::window()
{
    if (window_)
        return window_;
    window_ = new F9(F9Parts{client_.g, client_.F9(), client_.menus.frmMenu, client_.settings(), *this,
                             client_.frmMenuPictures(), client_.programFolder(), client_.random(),
                             [this] { return tickCount(); }});
    window_->setTimer1Interval(timer1IntervalMs);
    PasswordDialogLogic& passwords = client_.account().passwords;
    LobbyMenus& menus = window_->menus();
    QObject::connect(menus.BrisiSifru(), &QAction::triggered, window_, [&passwords] { passwords.BrisiSifru_Click(); });
    QObject::connect(menus.PromenaSifre(), &QAction::triggered, window_,
                     [&passwords] { passwords.PromenaSifre_Click(); });
    window_->load();
    passwords.UpdatePasswordMenu();
    client_.accountView.renderPasswordMenu();
    return window_;
}

F9* ClientLobby::existingWindow() const { return window_.data(); }

LobbyWindowModel& ClientLobby::model() { return window()->model(); }

void ClientLobby::show()
{
    window()->showLobby();
    client_.F9().Visible = true;
}

void ClientLobby::render()
{
    if (window_)
        window_->render();
}

// --- LobbyWindowHost --------------------------------------------------------

void ClientLobby::SaljiS(const QString& text) { client_.server.connection().SaljiS(text); }
void ClientLobby::Salji(const QString& text) { client_.server.connection().Salji(text); }
void ClientLobby::PlaySoundFile(const QString& name) { client_.PlaySoundFile(name); }

void ClientLobby::AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane)
{
    client_.lobbyChat.AddLobbyChatLine(text, colour, italic, bold, size, pane);
}

bool ClientLobby::IsTableWindowVisible() const
{
    const QWidget* w = client_.existingTableWindow();
    return w && w->isVisible();
}

bool ClientLobby::IsTableWindowShown() const { return client_.sessionView.IsTableWindowShown(); }

void ClientLobby::FokusTekstC()
{
    auto* table = qobject_cast<Form1*>(client_.existingTableWindow());
    if (table && table->isVisible() && client_.tableEngine().Text1.Enabled)
        table->FocusChatInput();
}

void ClientLobby::PopupMenu(LobbyMenu menu, int xTwips, int yTwips) { window()->popupMenu(menu, xTwips, yTwips); }

void ClientLobby::CloseInfoPanel()
{
    if (window_)
        window_->closeInfoPanel();
}

void ClientLobby::UpdatePasswordMenu()
{
    client_.account().passwords.UpdatePasswordMenu();
    client_.accountView.renderPasswordMenu();
}

void ClientLobby::SaveAndQuit() { client_.SaveAndQuit(); }

void ClientLobby::RemoveTrayIcon()
{
    if (client_.RemoveTrayIcon)
        client_.RemoveTrayIcon();
}

void ClientLobby::ProcessPendingEvents() { QCoreApplication::processEvents(); }

void ClientLobby::CloseServerSocket()
{
    if (client_.closeServerSocket)
        client_.closeServerSocket();
}

void ClientLobby::EndProgram() { client_.endProgram(); }
bool ClientLobby::OpenUrl(const QString& address) { return client_.openUrl(address); }

QString ClientLobby::WebSiteAddress() const
{
    const QString& site = client_.server.state.WebSiteAddress;
    return site.isEmpty() ? kv::WebSiteAddress(client_.settings()) : site;
}

// Game proposals come with the proposals' own handling.
void ClientLobby::OdgNaPredlog(bool) {}

void ClientLobby::Form1uF9Kibic() { client_.serverHandlers.Form1uF9Kibic(); }
void ClientLobby::Form1uF9Igrac() { client_.serverHandlers.Form1uF9Igrac(); }
void ClientLobby::SaveP1(int mode) { client_.serverHandlers.SaveP1(mode); }
void ClientLobby::ObrisiGrid2(const QString& gameId) { client_.serverHandlers.ObrisiGrid2(gameId); }

bool ClientLobby::fnNemaMe()
{
    // The user's own row in the members list carries his name in column 0.
    const QTableWidget* grid = window_ ? window_->playersGrid() : nullptr;
    const QString me = client_.g.session.UserName.toUpper();
    for (int row = 0; grid && row < grid->rowCount(); ++row) {
        const QTableWidgetItem* cell = grid->item(row, 0);
        if (cell && cell->text().trimmed().toUpper() == me)
            return false;
    }
    return true;
}

void ClientLobby::ClearLobbyLists()
{
    if (window_)
        window_->clearLobbyLists();
}

bool ClientLobby::IsFrame22Visible() const
{
    return client_.existingTableWindow() && client_.tableEngine().Frame22.Visible;
}

bool ClientLobby::JoiningTable() const { return client_.tableEngine().JoiningTable; }
void ClientLobby::SetJoiningTable(bool joining) { client_.tableEngine().JoiningTable = joining; }

void ClientLobby::StopInterruptionCountdownTimer()
{
    client_.tableEngine().timerOdbrojava.Enabled = false;
    client_.renderTableWindow();
}

// --- the session's handlers that reach the lobby ---------------------------------

void ClientServerHandlers::ShowInstallationNoticePanel()
{
    client_.lobby().model().ShowInstallationNoticePanel();
    client_.lobby().render();
}

void ClientServerHandlers::SetLobbyMenuLabelEnabled(int index, bool enabled)
{
    client_.lobby().model().SetLobbyMenuLabelEnabled(index, enabled);
    client_.lobby().render();
}

void ClientServerHandlers::ClearLobbyLists() { client_.lobby().ClearLobbyLists(); }

void ClientServerHandlers::ResetLobbyCounters()
{
    if (client_.lobby().existingWindow()) {
        client_.lobby().model().ResetLobbyCounters();
        client_.lobby().render();
    }
}

} // namespace kv
