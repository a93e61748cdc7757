// The client's wiring of the club messages and presence: the handlers the
// dispatcher calls forward to the club dispatch, and the club's view.
#include "app/client/Client.h"
#include "app/client/ClientMenus.h"
#include "app/client/ClientClubView.h"
#include "app/client/ClientLobby.h"
#include "chat/ui/ChatPaneView.h"
#include "engine/TableEngine.h"
#include "lobby/ui/F9.h"
#include "protocol/Codecs.h"
#include "session/ProtocolSettings.h"

#include <QWidget>

namespace kv {

ClubDispatch& ClientClubView::club()
{
    if (!club_)
        club_ = std::make_unique<ClubDispatch>(client_.g, client_.F9(), client_.menus.frmMenu, client_.menus.frmMenu1,
                                               [this]() -> TableEngine& { return client_.tableEngine(); }, *this);
    return *club_;
}

void ClientClubView::SaljiS(const QString& text) { client_.server.connection().SaljiS(text); }

void ClientClubView::AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane)
{
    client_.lobbyChat.AddLobbyChatLine(text, colour, italic, bold, size, pane);
}

void ClientClubView::AddTableChatLine(const QString& text, bool bold)
{
    client_.tableEngine().view().AddTableChatLine(text, bold);
}

void ClientClubView::PlaySoundFile(const QString& name) { client_.PlaySoundFile(name); }
void ClientClubView::ShowTrayBalloon(const QString& text) { client_.trayIcon().ShowTrayBalloon(text); }
double ClientClubView::Timer() const { return client_.clock().Timer(); }
QString ClientClubView::TimeOfDay() const { return client_.clock().now().time().toString(QStringLiteral("hh:mm:ss")); }
qint64 ClientClubView::MonotonicMs() const { return client_.clock().MonotonicMs(); }
void ClientClubView::OpenInfoPanel() { client_.reportPanes.OpenInfoPanel(); }
void ClientClubView::CloseInfoPanel() { client_.reportPanes.CloseInfoPanel(); }
bool ClientClubView::InfoPanelShown() const { return client_.reportPanes.info().Visible; }
void ClientClubView::ClearLobbyPane(int pane)
{
    if (pane == 2) {
        client_.reportPanes.ClearInfo();
    } else if (F9* lobby = client_.accountView.existingLobbyWindow()) {
        lobby->chatPane(pane)->clear();
    }
}

void ClientClubView::MoveLobbyCaretToEnd(int pane)
{
    if (pane == 2) {
        client_.reportPanes.SetInfoSelStart(-1);
    } else if (F9* lobby = client_.accountView.existingLobbyWindow()) {
        lobby->chatPane(pane)->moveCursor(QTextCursor::End);
        lobby->chatPane(pane)->ensureCursorVisible();
    }
}

void ClientClubView::SetLobbyPaneFont(int pane, const QString& family)
{
    // The chat panes draw each line in the font its colour code and size
    // give it; only the info pane keeps an insertion font (the reports'
    // fixed columns need "Courier New").
    if (pane == 2)
        client_.reportPanes.SetInfoFont(family);
}

void ClientClubView::ShowOptionsStored(const QString&) { client_.lobby().clientMenus().showOptionsStored(); }

bool ClientClubView::TableVisible() const
{
    const QWidget* w = client_.existingTableWindow();
    return w && w->isVisible() && !client_.tableWindowMinimised();
}

bool ClientClubView::TableMinimized() const
{
    return client_.tableWindowMinimised();
}

bool ClientClubView::TableInView() const { return client_.tableWindowInView(); }

bool ClientClubView::LobbyVisible() const
{
    const QWidget* w = client_.accountView.existingLobbyWindow();
    return w && w->isVisible() && !client_.lobbyWindowMinimised();
}

bool ClientClubView::LobbyMinimized() const
{
    return client_.lobbyWindowMinimised();
}

bool ClientClubView::TipsEnabled() const { return client_.server.state.TipsEnabled; }

void ClientClubView::Pause(int ms)
{
    Repaint();
    ms = int(ms * client_.pauseScale());
    if (ms > 0)
        client_.server.PauseAnsweringKeepAlives(ms);
}

void ClientClubView::Repaint()
{
    // The lobby's controls as the handler left them (the flash picture of
    // "U") and the table's (a spectator's notice in its chat before he is
    // sent back to the club), painted now: the pause that follows handles
    // no events, so a window only scheduled to paint would show them after
    // it.
    client_.lobby().render();
    if (QWidget* w = client_.accountView.existingLobbyWindow())
        w->repaint();
    client_.renderTableWindow();
    if (QWidget* w = client_.existingTableWindow())
        w->repaint();
}

void ClientClubView::ShowMessageBox(const QString& text) { client_.sessionView.ShowMessageBox(text); }

QString ClientClubView::ReadPref(const QString& key) const
{
    return client_.settings().ReadIniValue(QStringLiteral("Pref"), key);
}

void ClientClubView::WritePref(const QString& key, const QString& value)
{
    client_.settings().WriteIniValue(QStringLiteral("Pref"), key, value);
}

void ClientClubView::StoreAccount(const QString& name, const QString& password)
{
    Settings& s = client_.settings();
    s.WriteIniValue(keys::KorIme, name);
    s.WriteIniValue(keys::Lozinka, ScramblePassword(password, LoadProtocolKeys(s)));
}

void ClientClubView::SaveAndQuit() { client_.SaveAndQuit(); }
void ClientClubView::SaveP1(int mode) { client_.serverHandlers.SaveP1(mode); }
void ClientClubView::Form1uF9Igrac() { client_.serverHandlers.Form1uF9Igrac(); }
void ClientClubView::Form1uF9Kibic() { client_.serverHandlers.Form1uF9Kibic(); }
void ClientClubView::CloseServerSocket() { client_.server.connection().CloseServerSocket(); }

// As a click on the panel's band does: the table comes forward to take the
// keys (a click on the panel's lists made the panel the active window).
void ClientClubView::FokusTekstC() { client_.lobby().FokusTekstC(); }

// The lobby window's show: it tells the server, and clears the flag the
// club's handlers set when it ends.
void ClientClubView::RadiVatromet() { client_.lobby().model().RadiVatromet(); }

// --- the handlers --------------------------------------------------------------

void ClientServerHandlers::HandleClubMessage(const QString& p)
{
    const ReportPanes::Batch panes(client_.reportPanes);  // the report panes drawn once per message
    club().HandleClubMessage(p);
    client_.scheduleTableRender();
    client_.lobby().scheduleRender();
}
void ClientServerHandlers::HandleMemberServiceMessage(const QString& p)
{
    const ReportPanes::Batch panes(client_.reportPanes);
    club().HandleMemberServiceMessage(p);
    client_.scheduleTableRender();
    client_.lobby().scheduleRender();
}
void ClientServerHandlers::Podsetnik(const QString& p) { club().Podsetnik(p); }
void ClientServerHandlers::HandlePlayerOnline(const QString& p, int quiet)
{
    club().HandlePlayerOnline(p, quiet != 0);
    client_.lobby().scheduleRender();
}
void ClientServerHandlers::HandlePlayerOffline(const QString& p)
{
    club().HandlePlayerOffline(p);
    client_.lobby().scheduleRender();
}
void ClientServerHandlers::HandlePlayerConnectionLost(const QString& p)
{
    club().HandlePlayerConnectionLost(p);
    client_.scheduleTableRender();
}
void ClientServerHandlers::HandlePlayerTableState(const QString& p)
{
    club().HandlePlayerTableState(p);
    client_.lobby().scheduleRender();
}
void ClientServerHandlers::ObrisiDvaIgraca(const QString& p)
{
    club().ObrisiDvaIgraca(p);
    client_.lobby().scheduleRender();
}
void ClientServerHandlers::ObrisiGrid2(const QString& p)
{
    club().ObrisiGrid2(p);
    client_.lobby().scheduleRender();
}
void ClientServerHandlers::HandleLobbyFlash(const QString&)
{
    club().HandleLobbyFlash();
    client_.lobby().scheduleRender();
}
void ClientServerHandlers::HandlePrivateTargetLeft(const QString&)
{
    club().HandlePrivateTargetLeft();
    client_.lobby().scheduleRender();
}

ClubDispatch& ClientServerHandlers::club() { return client_.clubView.club(); }

}  // namespace kv
