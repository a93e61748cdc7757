#include "app/client/Client.h"
#include "app/client/ClientReports.h"
#include "app/client/ClientChat.h"

#include <QCoreApplication>

#include "app/client/ClientLobby.h"
#include "app/client/ClientTrayWatch.h"
#include "app/client/TableModels.h"
#include "platform/DataFolder.h"
#include "platform/ui/DesktopUrlOpener.h"
#include "platform/ui/QtMessageBoxes.h"
#include "platform/ui/QtTrayIcon.h"
#include "reports/ui/StatisticsChartModule.h"
#include "platform/LazySoundOutput.h"
#include "session/LazyServerSocket.h"
#include "session/LazyWebFetcher.h"
#include "session/ServerConfig.h"
#include "session/ui/Form2.h"
#include "shell/ui/SkinPictures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace kv {

namespace {

// Runs one step of the orderly exit; whatever goes wrong in it, the next runs.
template <typename F>
void attempt(F&& step)
{
    try {
        step();
    } catch (...) {
    }
}

// The data folder the options name, else the user's.
QString chosenDataFolder(const ClientOptions& options)
{
    return options.dataFolder.isEmpty() ? dataFolderPath() : options.dataFolder;
}

}  // namespace

Client::Client(ClientOptions options, QObject* parent)
    : QObject(parent),
      clock_(options.clock ? std::move(options.clock) : std::make_unique<SystemClock>()),
      settings_(chosenDataFolder(options), static_cast<SettingsPort&>(*this)),
      server(g, settings_, sessionView, serverHandlers, std::move(options.socket))
{
    g.window.DataFolder = chosenDataFolder(options);
    programFolder_ = options.programFolder.isEmpty() ? kv::programFolder() : options.programFolder;
    random_ = options.random ? std::move(options.random) : std::make_unique<SystemRandom>();
    messageBoxes_ = options.messageBoxes ? std::move(options.messageBoxes) : std::make_unique<QtMessageBoxes>();
    windowManager_ =
        options.windowManager ? std::move(options.windowManager) : std::make_unique<X11WindowManagerState>();
    keyboard_ = std::make_unique<KeyboardRule>(*windowManager_);
    pauseScale_ = options.pauseScale;
    if (options.sound) {
        soundOutput_ = std::move(options.sound);
    } else {
        auto lazy = std::make_unique<LazySoundOutput>([] {
            return LoadSoundModule({QCoreApplication::applicationDirPath() + QStringLiteral("/libkvsound.so"),
                                    QStringLiteral(KV_SOUND_MODULE)});
        });
        lazySound_ = lazy.get();
        soundOutput_ = std::move(lazy);
    }
    sound_ = std::make_unique<SoundPlayer>(g.settings.SoundSetting, programFolder_, *soundOutput_,
                                           static_cast<SoundMenuItems&>(*this));
    urlOpener_ = options.urlOpener ? std::move(options.urlOpener) : std::make_unique<DesktopUrlOpener>();
    webFetcher_ = options.webFetcher ? std::move(options.webFetcher) : std::make_unique<LazyWebFetcher>();
    arguments_ = std::move(options.arguments);
    tray_ = options.tray ? options.tray(trayClicks_) : std::make_unique<QtTrayIcon>(trayClicks_);
    trayWatch_ = std::make_unique<ClientTrayWatch>(*this);
    account_ = std::make_unique<AccountSession>(AccountContext{
        g, server.state, server.loginDialog, PasswordDialogs{}, menus.frmMenu, server.connection(), &server.connection(), serverHandlers, sessionView,
        accountView, *clock_, settings_});
    endProgram_ = options.endProgram ? std::move(options.endProgram) : [] {
        // The process stops here: no handler runs any more and no window is
        // asked, so nothing can change what was saved; the callers saved
        // what they keep before calling it.
        std::fflush(nullptr);
        std::_Exit(0);
    };
    lobby_window_ = std::make_unique<ClientLobby>(*this);
    chat_ = std::make_unique<ClientChat>(*this);
}

Client::~Client()
{
    lobby_window_.reset();
    chat_.reset();
    delete startWindow_.data();
    delete tableWindow_.data();
}

const SkinPictures& Client::frmMenuPictures()
{
    if (!pictures_)
        pictures_ = std::make_unique<SkinPictures>(programFolder_);
    return *pictures_;
}

LobbyModel& Client::F9()
{
    if (!lobby_) {
        lobby_ = std::make_unique<LobbyModel>();
        lobby_->loadProposalSettings(settings_);
    }
    return *lobby_;
}

Form2* Client::startWindow() const { return startWindow_.data(); }

Form2* Client::showStartWindow(const QString& commandLine)
{
    if (!startWindow_)
        startWindow_ = new Form2(g, settings_, *this, frmMenuPictures(), programFolder_);
    startWindow_->load(commandLine);
    // The sound output loads once the start window has been painted.
    if (lazySound_ && !lazySound_->loaded() && !soundAfterPaint_) {
        soundAfterPaint_ = true;
        startWindow_->installEventFilter(this);
    }
    return startWindow_;
}

bool Client::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == startWindow_.data() && lazySound_) {
        watched->removeEventFilter(this);
        // After this paint has reached the screen: the sound output, the
        // network module, so that the first connect does not wait for it,
        // and the charts module, so that the lobby does not.
        QTimer::singleShot(0, this, [this] {
            lazySound_->load();
            PreloadServerSocketModule();
            PreloadStatisticsChartModule();
        });
    }
    return QObject::eventFilter(watched, event);
}

QWidget* Client::tableWindow()
{
    if (!tableWindow_)
        tableWindow_ = createTableWindow();
    return tableWindow_;
}

QWidget* Client::existingTableWindow() const { return tableWindow_.data(); }

bool Client::tableWindowMinimised() const
{
    return tableWindow_ && (g.window.TableInTray || SeenMinimised(*tableWindow_, *windowManager_));
}

bool Client::tableWindowInView() const
{
    // Leaving the table takes it out of the notification area before it
    // hides it: a table hidden for the lobby is neither shown nor minimised.
    return tableWindow_ && (tableWindow_->isVisible() || tableWindowMinimised());
}

void Client::LobbyShownOrHidden()
{
    trayWatch_->WindowsShownOrHidden();
    if (tableModels_)
        tableModels_->lobbySwitch->LobbyShownOrHidden();
}

void Client::LobbyLeftTheScreen()
{
    if (tableModels_)
        tableModels_->lobbySwitch->LobbyLeftTheScreen();
}

bool Client::lobbyWindowMinimised() const
{
    const QWidget* w = lobby_window_->existingWindow();
    return w && (g.window.LobbyInTray || SeenMinimised(*w, *windowManager_));
}

void Client::showTableWindow()
{
    QWidget* w = tableWindow();
    w->show();
    w->raise();
    if (tableModels_)
        tableModels_->lobbySwitch->TableRaised();
    // The table window's start-up adds the tray icon once per run.
    if (!serverStarted_) {
        serverStarted_ = true;
        tray_->AddTrayIcon(programFolder_ + QStringLiteral("/icon16.png"), QStringLiteral("Kvirol"));
    }
}

void Client::PlaySoundFile(const QString& name) { sound_->PlaySoundFile(name); }

void Client::disableSoundItems()
{
    menus.frmMenu.Zvuk1.Enabled = false;
    menus.frmMenu.mnZvuk.Enabled = false;
}

void Client::SaveAndQuit() { SaveAndQuitWithBox(QString()); }

void Client::SaveAndQuitWithBox(const QString& text)
{
    // One end at a time: a way out taken while this one's box waits for the
    // member (the lobby's "Kraj", a connection that could not be made) would
    // stand a second box over the first and end the program twice.
    if (!BeginProgramEnd())
        return;
    attempt([&] {
        LobbyModel& lobby = F9();
        settings_.WriteIniValueAtExit(keys::BuleK, lobby.Label9.Caption);
        settings_.WriteIniValueAtExit(keys::RefeiK, lobby.Label10.Caption);
    });
    attempt([&] {
        LobbyModel& lobby = F9();
        accountView.copyLobbyPlace(lobby);
        if (lobby.Visible) {
            const QPoint place = lobbyPlaceToKeep(lobby);
            settings_.WriteIniValueAtExit(keys::Top2, SignedText(place.y()));
            settings_.WriteIniValueAtExit(keys::Left2, SignedText(place.x()));
        }
    });
    attempt([&] { RemoveTrayIcon(); });
    CloseConnectionAtExit();
    EndAfterWhatIsKept(text);
}

QPoint Client::lobbyPlaceToKeep(const LobbyModel& lobby)
{
    // The panel beside a table stands where the table put it, the whole
    // lobby's menu bar often off the screen's left edge there: the next
    // start shows the whole lobby, at the place it takes when the member
    // leaves the table.
    if (tableModels_ && tableModels_->lobbyPort->isPanel())
        return tableModels_->lobbySwitch->WholeLobbyPlaceAtTheTable();
    return QPoint(lobby.Left, lobby.Top);
}

bool Client::BeginProgramEnd()
{
    if (endUnderWay_)
        return false;
    endUnderWay_ = true;
    return true;
}

void Client::CloseConnectionAtExit()
{
    // Through the connection, which stops its connect loop and its login's
    // watch as well: a box of the end waits for the member while the timers
    // run, and nothing may go out, connect again or end the program from
    // there.
    attempt([&] { server.connection().CloseAtExit(); });
}

void Client::EndAfterWhatIsKept(const QString& text)
{
    // The lobby's session timer stops before a box waits: drawn, so that
    // its ticks do not run on behind the box.
    attempt([&] {
        F9().Timer1Enabled = false;
        if (kv::F9* window = lobby_window_->existingWindow())
            window->render();
    });
    // The end comes once what is kept has had its last try and the member
    // has read what the disk refused.
    attempt([&] { TryUnwrittenRecordsAtTheEnd(*this, *messageBoxes_, text); });
    endProgram();
}

void Client::endProgram() { endProgram_(); }

void Client::SettingsNotSaved(const QString& notice)
{
    // In the messages pane, as the other files the client could not write.
    lobbyChat.AddLobbyChatLine(notice, 2, false, true, 10, 1);
}

void Client::StartServerConnection() { connectToServer(QCoreApplication::arguments()); }

void Client::RemoveTrayIcon() { tray_->RemoveTrayIcon(); }

void Client::CloseServerSocket() { server.connection().CloseServerSocket(); }

bool Client::openUrl(const QString& address) { return urlOpener_->openUrl(address); }

void Client::connectToServer(const QStringList& arguments)
{
    const ServerEndpoint endpoint = ResolveServerEndpoint(settings_, arguments_ ? *arguments_ : arguments);
    server.state.ServerAddress = endpoint.address;
    server.state.ServerPort = endpoint.port;
    server.state.WebSiteAddress = WebSiteAddress(settings_);
    server.connection().StartServerConnection();
    // The lobby window is built while the member waits for the server, on
    // the next turn of the event loop (after the table window's paint):
    // the welcome then only fills and shows it, as every later one does.
    QTimer::singleShot(0, this, [this] { lobby_window_->window()->prepareFirstPaint(); });
}

}  // namespace kv
