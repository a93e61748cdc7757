#pragma once
// One running client: its globals, its models and (created on first use) its
// windows. Nothing mutable lives outside it, so tests can run several.
#include "app/client/ClientAccountView.h"
#include "app/client/ClientClubView.h"
#include "app/client/ClientReportPanes.h"
#include "app/client/ClientServerHandlers.h"
#include "app/client/ClientSessionView.h"
#include "app/client/ClientTrayClicks.h"
#include "app/client/KeyboardRule.h"
#include "chat/LobbyChat.h"
#include "lobby/LobbyModel.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/RandomSource.h"
#include "platform/SoundPlayer.h"
#include "platform/TrayIcon.h"
#include "platform/UrlOpener.h"
#include "platform/WebFetcher.h"
#include "platform/ui/WindowManagerState.h"
#include "reports/ReportPanes.h"
#include "reports/ReportPanesTarget.h"
#include "reports/StatisticsMenu.h"
#include "reports/StatisticsReports.h"
#include "session/AccountSession.h"
#include "state/Globals.h"
#include "session/ServerSession.h"
#include "session/Settings.h"
#include "session/StartWindow.h"
#include "session/UnwrittenRecords.h"
#include "state/MenuHolder.h"
#include "shell/ui/WindowFrame.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QTimer;
class QWidget;

namespace kv {

class ClientReports;
class ClientLobby;
class ClientChat;
class ClientTrayWatch;
class Form2;
class Form4;
class JudgePanelModel;
class JudgingMenu;
class LazySoundOutput;
class SkinPictures;
class TableEngine;
class TableEvents;
class TableLobbySwitch;
class TableSession;
class TableStart;
class GameEnd;
class Form1;

// What a client is made of; an empty member takes the real thing.
struct ClientOptions {
    QString dataFolder;     // default: the user's data folder
    QString programFolder;  // default: the folder of the program (pictures, sounds, template)
    std::unique_ptr<Clock> clock;
    std::unique_ptr<RandomSource> random;
    std::unique_ptr<SoundOutput> sound;
    std::unique_ptr<UrlOpener> urlOpener;
    // Downloads of the player photos; default: from the network module.
    std::unique_ptr<WebFetcher> webFetcher;
    // Makes the notification-area icon on the clicks it reports; default:
    // the desktop's icon.
    std::function<std::unique_ptr<TrayIcon>(TrayIconClicks&)> tray;
    // The program's arguments (--server=HOST:PORT); default: the application's.
    std::optional<QStringList> arguments;
    // Ends the program at once; tests record the call instead.
    std::function<void()> endProgram;
    // The connection's socket; default: a TCP socket (the fuzzer feeds its own).
    std::unique_ptr<ServerSocket> socket;
    // The system-modal information boxes; default: the desktop's.
    std::unique_ptr<MessageBoxes> messageBoxes;
    // What the window manager holds of the windows; default: the desktop's.
    std::unique_ptr<WindowManagerState> windowManager;
    // How long the club messages' pauses last, as a share of their time
    // (tests: 0, no pause).
    double pauseScale = 1.0;
};

class Client : public QObject,
               public StartWindowHost,
               private SoundMenuItems,
               private SettingsPort,
               private UnwrittenRecords {
    Q_OBJECT
    // Time, made before everything else: the models below read it.
    std::unique_ptr<Clock> clock_;
    // The settings file, which the server session reads.
    Settings settings_;

public:
    explicit Client(ClientOptions options = {}, QObject* parent = nullptr);
    ~Client() override;

    Globals g;

    // The server session: the other subsystems' message handlers, what the
    // session shows, and the connection with its dispatcher.
    ClientServerHandlers serverHandlers{*this};
    ClientSessionView sessionView{*this};
    ServerSession server;
    // Takes the server's address from the configuration (settings, or the
    // option --server=HOST[:PORT] among `arguments`) and starts the connect
    // loop; the table window's start-up calls it once when not reviewing.
    void connectToServer(const QStringList& arguments);

    // The account dialogs, answers, welcome and notices, and their windows.
    ClientAccountView accountView{*this};
    AccountSession& account() { return *account_; }
    // The lobby chat's entry point (the chat subsystem takes it over later).
    LobbyChat lobbyChat{g.window.DpiScale, [this]() -> LobbyChatPane* { return lobbyChatPane(); }};
    // The lobby's report panes (info pane, report grid, chart pane): every
    // report writes through them; lines for panes 0 and 1 go on to the chat.
    ClientReportPanes reportPanesPort{*this};
    ReportPanes reportPanes{reportPanesPort};
    // The league and cup messages, the periods and the competitions menu.
    ClientReports& reports();
    // The statistics and the member, club, credit and friends reports, which
    // write into the report panes, and the statistics menu's handlers.
    ReportPanesTarget reportTarget{reportPanes, server.connection()};
    StatisticsReports statistics{reportTarget, g, *clock_};
    StatisticsMenu statisticsMenu{server.connection()};
    // The notification-area icon, added when the table window loads.
    TrayIcon& trayIcon() { return *tray_; }
    // The check, while windows are hidden in the notification area, that
    // the desktop still has one: when it has gone they go back to the task
    // bar.
    ClientTrayWatch& trayWatch() { return *trayWatch_; }

    Settings& settings() { return settings_; }
    Clock& clock() { return *clock_; }
    MessageBoxes& messageBoxes() { return *messageBoxes_; }
    WindowManagerState& windowManager() const { return *windowManager_; }
    // Whether the windows the client shows or brings forward take the
    // keyboard (KeyboardRule.h).
    KeyboardRule& keyboard() { return *keyboard_; }
    double pauseScale() const { return pauseScale_; }
    RandomSource& random() { return *random_; }
    const QString& programFolder() const { return programFolder_; }

    // The menu holders' items, one model for every subsystem and window, and
    // the pictures that `frmMenu` shares.
    MenuHolderModel menus;
    const SkinPictures& frmMenuPictures();

    // The lobby's model, loaded on first use the way the lobby's start-up does.
    LobbyModel& F9();
    // The request held for the answer on the lobby's yes/no panel: the one
    // place the client's parts reach it through.
    QString& PendingConfirmRequest() { return g.lobby.PendingConfirmRequest; }
    // The club messages and presence on the lobby's model.
    ClientClubView clubView{*this};
    // The lobby window with its model, created on first use.
    ClientLobby& lobby() { return *lobby_window_; }
    // The chat's pop-up menus, canned replies and the lobby chat input.
    ClientChat& chat() { return *chat_; }

    // The start window: created, loaded and shown; `commandLine` is the
    // program's argument text (a start argument confirms the start at once).
    Form2* showStartWindow(const QString& commandLine);
    Form2* startWindow() const;

    // The game table window, created (and loaded) on first use and shown.
    QWidget* tableWindow();
    // The table window when it was created, else nullptr.
    QWidget* existingTableWindow() const;
    // Whether the table window or the lobby window is minimised: as the
    // member sees it (SeenMinimised), or hidden into the notification area by
    // its own minimise (the window system counts a hidden window as not
    // minimised).
    bool tableWindowMinimised() const;
    bool lobbyWindowMinimised() const;
    // Whether the table window is in view: shown, or minimised as above (in
    // the task bar or hidden in the notification area); not once it was
    // hidden because the member went back to the lobby. The one answer every
    // reader asks, the table's engine through the table window's port.
    bool tableWindowInView() const;
    // The lobby window was shown, hidden, minimised or restored: the table
    // menu's tick for the panel beside the table follows, the panel that
    // came back alone brings its minimised table back, and the check of the
    // notification area runs while the lobby is hidden in it.
    void LobbyShownOrHidden();
    // The window system took the lobby window off the screen.
    void LobbyLeftTheScreen();
    void showTableWindow() override;
    // The table window's models: the hand engine's control states and the
    // table session's start-up state.
    TableEngine& tableEngine();
    TableSession& tableSession();
    // The table session's handlers of the end, break and return of games and
    // its timers (pause clock, countdown, leave).
    TableEvents& tableEvents();
    // The table session's start and options, and the switch between the
    // table and the lobby.
    TableStart& tableStart();
    GameEnd& gameEnd();
    TableLobbySwitch& lobbySwitch();
    // Shows the table model's new state, when the table window exists.
    void renderTableWindow();
    // Shows it on the window's next frame (WindowFrame): the reads of one
    // refresh are drawn once, a hidden window draws as it shows; a render in
    // between leaves nothing pending.
    void scheduleTableRender();
    const WindowFrame& tableFrame() const { return tableFrame_; }
    // "Pregled partija..." of the club menu: the saved-games review, unless
    // the user sits at a table or watches one.
    void PregledPartijaIzIgre();
    // Starts the connection to the game server with the server's address
    // from the configuration; the table window's start-up calls it once when
    // not reviewing.
    void StartServerConnection();

    // The judge panel's model, with the judging menu and the judged-hands
    // review; and the complaint dialog of the table's complaint key.
    JudgePanelModel& judgePanel();
    void openComplaintDialog();
    Form4* complaintDialog() const;
    // The lobby's judging menu, put into the lobby window on first use.
    JudgingMenu* judgingMenu();

    // Plays a sound effect of the program folder when sound is on.
    void PlaySoundFile(const QString& name);

    // The one orderly way out: saves the lobby's proposal settings and
    // position, removes the tray icon, closes the connection, stops the
    // lobby's timer, tries once more what the disk refused of the member's
    // records (UnwrittenRecords.h: a box asks for room when it is still
    // refused, and a last one names what is lost) and ends the program.
    // Every step is attempted. A second call while the first waits for the
    // member in its box returns at once: one box, one end.
    void SaveAndQuit();
    // The same with a box of the end's own, `text`, which names what the
    // disk still refuses under its text.
    void SaveAndQuitWithBox(const QString& text);
    // What every end of the program shares (SaveAndQuit and the lobby's
    // close by the window system): it is taken once, and false while
    // another end is under way; the connection closed for good; and the end
    // itself: the lobby's timer stopped, what the disk refused tried once
    // more and named (under `text`), then the program ends.
    bool BeginProgramEnd();
    void CloseConnectionAtExit();
    void EndAfterWhatIsKept(const QString& text);

    // Ends the program at once, saving nothing.
    void endProgram() override;
    bool openUrl(const QString& address) override;
    // What the photo windows download the player photos with.
    WebFetcher& webFetcher() { return *webFetcher_; }

    // The notification-area icon removed: a step of every end, the
    // off-line review's too. The connection's socket closed (nothing is sent
    // first), as the lobby's session timer closes it; its loss is then
    // handled as any.
    void RemoveTrayIcon();
    void CloseServerSocket();

private:
    LobbyChatPane* lobbyChatPane();
    std::unique_ptr<AccountSession> account_;
    ClientTrayClicks trayClicks_{*this};
    std::unique_ptr<TrayIcon> tray_;
    std::unique_ptr<ClientTrayWatch> trayWatch_;
    bool serverStarted_ = false;
    // An end of the program has begun: the program ends once its boxes are
    // read.
    bool endUnderWay_ = false;
    // Where the lobby's place is kept for the next start, twips.
    QPoint lobbyPlaceToKeep(const LobbyModel& lobby);
    std::optional<QStringList> arguments_;

    // The table window's construction, kept in one place.
    QWidget* createTableWindow();

    bool isZvuk1Enabled() const override { return menus.frmMenu.Zvuk1.Enabled; }
    void disableSoundItems() override;

    // A write of the settings file failed: the lobby's chat says so.
    void SettingsNotSaved(const QString& notice) override;

    // What the disk refused of the member's records and the client keeps
    // for the run: the games' hands still kept and the game's record that
    // Part.dat could not take.
    QStringList UnwrittenRecordLines() const override;
    void WriteUnwrittenRecords() override;

    QString programFolder_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<MessageBoxes> messageBoxes_;
    std::unique_ptr<WindowManagerState> windowManager_;
    std::unique_ptr<KeyboardRule> keyboard_;
    double pauseScale_ = 1.0;
    std::unique_ptr<SoundOutput> soundOutput_;
    LazySoundOutput* lazySound_ = nullptr;  // soundOutput_ when it loads later
    bool soundAfterPaint_ = false;
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::unique_ptr<SoundPlayer> sound_;
    std::unique_ptr<UrlOpener> urlOpener_;
    std::unique_ptr<WebFetcher> webFetcher_;
    std::function<void()> endProgram_;
    std::unique_ptr<SkinPictures> pictures_;
    std::unique_ptr<LobbyModel> lobby_;
    std::unique_ptr<ClientReports> reports_;
    std::unique_ptr<ClientLobby> lobby_window_;
    std::unique_ptr<ClientChat> chat_;
    QPointer<Form2> startWindow_;
    QPointer<QWidget> tableWindow_;
    // The table window's frames; unseen, it keeps only its timers going.
    void renderTableTimers();
    class TableFrames final : public FramePainter {
    public:
        explicit TableFrames(Client& c) : c_(c) {}
        void renderFrame() override;
        void renderUnseen() override { c_.renderTableTimers(); }

    private:
        Client& c_;
    };
    TableFrames tableFrames_{*this};
    WindowFrame tableFrame_{tableFrames_};
    struct TableModels;
    std::unique_ptr<TableModels> tableModels_;
    TableModels& tableModels();
    // The table session's start and the switch, wired to the windows.
    void wireTableStart(TableModels& m);
    // The review and judging models on the client's records port
    // (ClientRecords.cpp), and the judge panel on the table window.
    void wireRecords(TableModels& m);
    void attachJudgingWindows(QWidget& tableWindow);
    QPointer<Form4> complaintDialog_;
    QPointer<JudgingMenu> judgingMenu_;
    // The end of a game and the leaving of the table.
    void wireGameEnd(TableModels& m);
    // The table's pop-up menus and photo windows (ClientTableMenus.cpp).
    void wireTableMenus(TableModels& m);
    // What the table window asks of the client (ClientTableWindow.cpp).
    class TableWindowEvents;
};

}  // namespace kv
