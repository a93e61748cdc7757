// The client's wiring of the lobby window and the lobby's handlers of the
// session's messages (the restricted welcome's panel and labels, the lists
// and counters cleared at a connection loss, the session timer, the game
// start's watchdog).
#include "app/client/ClientLobby.h"
#include "app/client/ClientChat.h"

#include "app/client/Client.h"
#include "app/client/ClientReports.h"
#include "app/client/ClientStatistics.h"
#include "app/client/ClientMenus.h"
#include "app/client/ClientTrayMenu.h"
#include "engine/TableEngine.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyMenus.h"
#include "records/ui/JudgingMenu.h"
#include "reports/ui/ReportPanesView.h"
#include "session/PasswordDialogs.h"
#include "table/ui/Form1.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace kv {

namespace {

// Tells the client, once the event has done its work, that the lobby window
// was shown, hidden, minimised or restored. A window the window manager
// minimises or brings back is also taken off or put on the screen, which
// its native window reports even where Qt misses the change of state.
class LobbyVisibilityWatch final : public QObject {
public:
    explicit LobbyVisibilityWatch(Client& client) : client_(client) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QEvent::Type type = e->type();
        if (watched == native_) {
            if (type == QEvent::Expose && native_->isExposed() != exposed_) {
                exposed_ = native_->isExposed();
                // At once: the window may be back on the screen before the
                // client hears of the change.
                if (!exposed_)
                    client_.LobbyLeftTheScreen();
                tellClient();
            }
            return QObject::eventFilter(watched, e);
        }
        if (type == QEvent::Show)
            watchNativeWindowOf(static_cast<QWidget*>(watched));
        if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::WindowStateChange)
            tellClient();
        return QObject::eventFilter(watched, e);
    }

private:
    void tellClient()
    {
        QMetaObject::invokeMethod(this, [this] { client_.LobbyShownOrHidden(); }, Qt::QueuedConnection);
    }

    // The native window exists once the window shows.
    void watchNativeWindowOf(QWidget* window)
    {
        QWindow* native = window->windowHandle();
        if (!native || native == native_)
            return;
        if (native_)
            native_->removeEventFilter(this);
        native_ = native;
        native_->installEventFilter(this);
    }

    Client& client_;
    QPointer<QWindow> native_;
    bool exposed_ = false;
};

}  // namespace

ClientLobby::ClientLobby(Client& client) : client_(client), frame_(*this) {}

void ClientLobby::renderFrame()
{
    // A keep-alive that came while the frame's messages were handled is not
    // held by their drawing.
    client_.server.connection().AnswerKeepAlivesNow();
    render();
}

void ClientLobby::renderUnseen()
{
    if (window_)
        window_->binding().renderTimers();
}

void ClientLobby::RestoreFromTray()
{
    // The table window first, then the lobby: a minimised window comes back;
    // the lobby is brought forward only while the table window is hidden.
    QWidget* table = client_.existingTableWindow();
    F9* lobby = window_.data();
    const ClientClubView& view = client_.clubView;
    const TrayRestore r = LobbyMenuActions::mnOtvori({view.TableVisible(), view.TableMinimized(),
                                                      view.LobbyVisible(), view.LobbyMinimized()});
    WindowManagerState& wm = client_.windowManager();
    // Each shown the way the keyboard rule says, as every window the client
    // shows: the icon's click is the member's own, and its step says so.
    if (r.restoreTable || r.showTable) {
        const KeyboardRule::Showing showing(client_.keyboard(), *table);
        if (r.restoreTable)
            ShowNormal(*table, wm);
        table->show();
    }
    if (r.restoreLobby || r.showLobby) {
        const KeyboardRule::Showing showing(client_.keyboard(), *lobby);
        if (r.restoreLobby)
            ShowNormal(*lobby, wm);
        lobby->show();
    }
}

ClientMenus& ClientLobby::clientMenus()
{
    if (!menus_)
        menus_ = std::make_unique<ClientMenus>(client_);
    return *menus_;
}

ClientTrayMenu& ClientLobby::trayMenu()
{
    if (!trayMenu_)
        trayMenu_ = std::make_unique<ClientTrayMenu>(client_);
    return *trayMenu_;
}

ClientLobby::~ClientLobby()
{
    trayMenu_.reset();
    menus_.reset();
    delete window_.data();
}

F9* ClientLobby::window()
{
    if (window_)
        return window_;
    window_ = new F9(F9Parts{client_.g, client_.F9(), client_.menus.frmMenu, client_.settings(), *this, *this,
                             client_.frmMenuPictures(), client_.programFolder(), client_.random(), client_.clock(),
                             client_.windowManager(), &client_.clubView.clicks(), &client_.clubView.proposals()});
    frame_.watch(window_);
    window_->setTimer1Interval(timer1IntervalMs);
    PasswordDialogLogic& passwords = client_.account().passwords;
    LobbyMenus& menus = window_->menus();
    QObject::connect(menus.BrisiSifru(), &QAction::triggered, window_, [&passwords] { passwords.BrisiSifru_Click(); });
    QObject::connect(menus.PromenaSifre(), &QAction::triggered, window_,
                     [&passwords] { passwords.PromenaSifre_Click(); });
    clientMenus().wireLobby(*window_);
    client_.chat().wireLobby(*window_);
    window_->load();
    visibilityWatch_ = std::make_unique<LobbyVisibilityWatch>(client_);
    window_->installEventFilter(visibilityWatch_.get());
    client_.reports().attachLobby(*window_);
    if (ReportPanesView* panes = client_.reports().panesView())
        AttachStatistics(client_, *panes, menus);
    passwords.UpdatePasswordMenu();
    client_.accountView.renderPasswordMenu();
    bindJudgingMenu();
    return window_;
}

void ClientLobby::bindJudgingMenu()
{
    // The judging menu's items are the menu holder's; the window draws them
    // with its other controls.
    if (JudgingMenu* judging = client_.judgingMenu())
        judging->bind(window_->binding());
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
    frame_.drawn();
    if (!window_)
        return;
    window_->render();
    client_.reports().renderScheduled();
}

void ClientLobby::scheduleRender() { frame_.schedule(); }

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

bool ClientLobby::IsTableWindowShown() const { return client_.tableWindowInView(); }

void ClientLobby::FokusTekstC()
{
    // A table the member sees minimised, or hidden in the notification
    // area, stays away: the window manager would bring back a window it is
    // asked to activate.
    auto* table = qobject_cast<Form1*>(client_.existingTableWindow());
    if (!table || !table->isVisible() || client_.tableWindowMinimised() || !client_.tableEngine().Text1.Enabled)
        return;
    // The keys reach the chat input only in the active window, and a press
    // on the panel made the panel the active one: the table comes forward,
    // active, its panel over it where they overlap. A server's message that
    // comes while the member works in another program takes no focus from
    // it: the input is the table's focus for the member's return.
    if (client_.keyboard().takesKeyboard())
        table->BringToFront();
    table->FocusChatInput();
}

void ClientLobby::PopupMenu(LobbyMenu menu, int xTwips, int yTwips)
{
    // The competitions menu is the reports' own.
    if (menu == LobbyMenu::mnLigaKup) {
        window();
        client_.reports().popupCompetitions(xTwips, yTwips);
        return;
    }
    window()->popupMenu(menu, xTwips, yTwips);
}

void ClientLobby::CloseInfoPanel() { client_.reportPanes.CloseInfoPanel(); }

void ClientLobby::UpdatePasswordMenu()
{
    client_.account().passwords.UpdatePasswordMenu();
    client_.accountView.renderPasswordMenu();
}

void ClientLobby::SaveAndQuit() { client_.SaveAndQuit(); }

bool ClientLobby::BeginProgramEnd() { return client_.BeginProgramEnd(); }

void ClientLobby::RemoveTrayIcon() { client_.RemoveTrayIcon(); }

void ClientLobby::ProcessPendingEvents() { QCoreApplication::processEvents(); }

void ClientLobby::CloseConnectionAtExit() { client_.CloseConnectionAtExit(); }

void ClientLobby::EndProgram() { client_.EndAfterWhatIsKept(QString()); }

void ClientLobby::CloseServerSocket() { client_.CloseServerSocket(); }

bool ClientLobby::OpenUrl(const QString& address) { return client_.openUrl(address); }

QString ClientLobby::WebSiteAddress() const
{
    const QString& site = client_.server.state.WebSiteAddress;
    return site.isEmpty() ? kv::WebSiteAddress(client_.settings()) : site;
}

void ClientLobby::OdgNaPredlog(bool accepted)
{
    client_.clubView.club().OdgNaPredlog(accepted);
    render();
}

void ClientLobby::Form1uF9Kibic() { client_.serverHandlers.Form1uF9Kibic(); }
void ClientLobby::Form1uF9Igrac() { client_.serverHandlers.Form1uF9Igrac(); }
void ClientLobby::SaveP1(int mode) { client_.serverHandlers.SaveP1(mode); }
void ClientLobby::ObrisiGrid2(const QString& gameId) { client_.serverHandlers.ObrisiGrid2(gameId); }

bool ClientLobby::fnNemaMe() { return client_.clubView.club().fnNemaMe(); }

void ClientLobby::ClearLobbyLists()
{
    client_.F9().Grid1.SetRows(0);
    client_.F9().Grid2.SetRows(0);
    if (window_)
        window_->clearLobbyLists();
}

bool ClientLobby::IsFrame22Visible() const
{
    return client_.existingTableWindow() && client_.tableEngine().Frame22.Visible;
}

bool ClientLobby::TrayAvailable() const { return client_.trayIcon().available(); }

bool ClientLobby::JoiningTable() const { return client_.tableEngine().JoiningTable; }
void ClientLobby::SetJoiningTable(bool joining) { client_.tableEngine().JoiningTable = joining; }

void ClientLobby::StopInterruptionCountdownTimer()
{
    client_.tableEngine().timerOdbrojava.Enabled = false;
    client_.renderTableWindow();
}

// --- the session's handlers that reach the lobby ---------------------------------

// --- LobbyWindowClient --------------------------------------------------------

void ClientLobby::LobbyLineWritten(int pane)
{
    client_.chat().actions().LobbyLineWritten(pane);
    scheduleRender();
}
void ClientLobby::LobbyPaneRightClick(int pane, QPoint global) { client_.chat().lobbyPaneRightClick(pane, global); }
void ClientLobby::ApplyPaletteOutcome(const ChatOutcome& outcome) { client_.chat().apply(outcome); }

void ClientServerHandlers::ShowInstallationNoticePanel()
{
    client_.lobby().model().ShowInstallationNoticePanel();
    client_.lobby().render();
}

void ClientServerHandlers::SetLobbyMenuLabelEnabled(int index, bool enabled)
{
    client_.F9().SetLobbyMenuLabelEnabled(index, enabled);
    client_.lobby().render();
}

void ClientServerHandlers::ClearLobbyLists() { client_.lobby().ClearLobbyLists(); }

void ClientServerHandlers::ResetLobbyCounters()
{
    client_.F9().ResetLobbyCounters();
    client_.lobby().render();
}

} // namespace kv
