// What the game table window asks of the client, wired to the models and
// windows outside the table.
#include "app/client/ClientTableWindow.h"

#include "app/client/ClientChat.h"
#include "app/client/ClientServerHandlers.h"
#include "app/client/TableModels.h"
#include "lobby/ui/F9.h"
#include "platform/TrayIcon.h"
#include "records/ReplayModel.h"
#include "shell/ui/ServerMessagesWindow.h"
#include "table/GameEnd.h"
#include "table/TableMenus.h"

namespace kv {

void Client::TableWindowEvents::FKraj_MouseUp()
{
    // Out of a review, the end of a finished game, or the table's end command.
    client_.gameEnd().FKraj_MouseUp();
    client_.renderTableWindow();
}

void Client::TableWindowEvents::TableMenuItemChosen(const QString& item)
{
    TableModels& m = client_.tableModels();
    // The table menu's items that pass the call on to the table session.
    if (item == QLatin1String("mnIstorija"))
        m.gameEnd->Istorija();
    else if (item == QLatin1String("Meni1"))
        m.gameEnd->Meni1_Click();
    else if (item == QLatin1String("mnPrethodneRuke"))
        m.replay->mnPrethodneRuke_Click();
    else if (item == QLatin1String("Meni3"))
        client_.serverHandlers.Meni3_Click();
    else
        m.menus->click(item);
    client_.renderTableWindow();
}

void Client::TableWindowEvents::TableWindowMinimised()
{
    client_.tableModels().lobbySwitch->TableMinimised(TrayAvailable());
}

void Client::TableWindowEvents::TableWindowRestored()
{
    // The member brought the table back (its task-bar entry, the
    // notification area's icon, the panel's own entry), which the window
    // manager may report before it makes the table active: it comes forward
    // with the keyboard. (The way back to the lobby restores a table it
    // hides at once, and brings nothing forward.)
    const KeyboardRule::MembersClick click(client_.keyboard());
    client_.tableModels().lobbySwitch->TableRestored();
}

void Client::TableWindowEvents::TableWindowMoved() { client_.tableModels().lobbySwitch->TableMoved(); }

void Client::TableWindowEvents::TableWindowRaised() { client_.tableModels().lobbySwitch->TableRaised(); }

bool Client::TableWindowEvents::TakesKeyboard() { return client_.keyboard().takesKeyboard(); }

bool Client::TableWindowEvents::TrayAvailable() { return client_.tray_ && client_.tray_->available(); }

bool Client::TableWindowEvents::TableWindowInView() const { return client_.tableWindowInView(); }

bool Client::TableWindowEvents::TableSeenMinimised() const { return client_.tableWindowMinimised(); }

void Client::TableWindowEvents::AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size,
                                                 int pane)
{
    client_.lobbyChat.AddLobbyChatLine(text, colour, italic, bold, size, pane);
}

bool Client::TableWindowEvents::ServerMessagesLine(const QString& text)
{
    // While the server-messages window is shown, the server's lines go there.
    TableModels& m = client_.tableModels();
    if (!m.form3 || !m.form3->isLoaded() || !m.form3->isVisible())
        return false;
    m.form3->window()->append(text);
    return true;
}

void Client::TableWindowEvents::PlaySound(const QString& fileName) { client_.PlaySoundFile(fileName); }

void Client::TableWindowEvents::WaitAnsweringKeepAlives(int ms) { client_.server.PauseAnsweringKeepAlives(ms); }

void Client::TableWindowEvents::OpenUrl(const QString& address) { client_.openUrl(address); }

void Client::TableWindowEvents::ArchiveTableChat(const QString& text) { client_.chat().ArchiveTableChat(text); }

void Client::TableWindowEvents::ChatPaneRightClick(QPoint global) { client_.chat().TablePaneRightClick(global); }

void Client::TableWindowEvents::ChatInputRightClick(QPoint global) { client_.chat().TableInputRightClick(global); }

}  // namespace kv
