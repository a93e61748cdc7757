#pragma once
// The models of the game table window that the Client owns, and the client's
// side of each port the table's models take. Each port's functions are
// defined beside the wiring of its model (ClientTableEvents.cpp,
// ClientGameEnd.cpp, ClientTableStart.cpp, ClientTableMenus.cpp,
// TableWindow.cpp).
#include "app/client/Client.h"
#include "app/client/ClientRecords.h"
#include "app/client/ClientTableWindow.h"
#include "engine/TableEngine.h"
#include "engine/TableEnginePort.h"
#include "engine/TableView.h"
#include "protocol/MessageSink.h"
#include "records/JudgePanelModel.h"
#include "records/ReplayModel.h"
#include "records/ReviewModel.h"
#include "table/TableEvents.h"
#include "table/GameRecord.h"
#include "table/TableSession.h"
#include "table/TableStart.h"
#include "table/GameEnd.h"
#include "app/client/TableLobbySwitch.h"
#include "app/client/WindowPorts.h"
#include "app/client/ClientPhotoWindows.h"
#include "table/TableMenus.h"

#include <memory>

namespace kv {

// The table's way to the server: forwards to the connection once there is one.
class TableSink final : public MessageSink {
public:
    MessageSink* target = nullptr;
    void SaljiS(const QString& text) override
    {
        if (target)
            target->SaljiS(text);
    }
    void Salji(const QString& text) override
    {
        if (target)
            target->Salji(text);
    }
    void SaljiGresku(const QString& reason) override
    {
        if (target)
            target->SaljiGresku(reason);
    }
};

struct Client::TableModels {
    explicit TableModels(Client& client)
        : enginePort(client, *this), eventsPort(client, *this), startPort(client, *this), endPort(client, *this),
          menusPort(client, *this), sessionPort(client, *this), switchPort(client, *this), chatFocusPort(client, *this)
    {
    }

    // The client's side of one port: the client and these models.
    struct PortBase {
        PortBase(Client& client, TableModels& models) : c(client), m(models) {}
        Client& c;
        TableModels& m;
    };

    // The hand engine's: the session, the records, the lobby and the windows.
    class EnginePort final : public TableEnginePort, PortBase {
    public:
        using PortBase::PortBase;
        void SetScoreHeading(int seat, const QString& name) override;
        bool LobbyPlayerLabelEmpty() override;
        void ShowLobbyPlayer(const QString& name) override;
        void LoadPhotoWindow(int seat, const QString& photoUrl) override;
        void PlaceTableWindow(int left, int top) override;
        void KrajPartije1() override;
        void ReportGameEnd() override;
        void EndDeletedGame() override;
        void SaveP1(int mode) override;
        void SaveHandRecord(bool rewrite) override;
        void Form1uF9Igrac() override;
        void CmdIzlaz_Click() override;
        void OdgNaPredlog(bool accept) override;
    };

    // The end, break and return of games and the table's timers.
    class EventsPort final : public TableEventsPort, PortBase {
    public:
        using PortBase::PortBase;
        void ObrisiGrid2(const QString& gameNumber) override;
        void PrepareTableView() override;
        void DockLobbyPanel() override;
        bool TableWindowMinimized() const override;
        bool LobbyMinimized() const override;
        void ShowTrayBalloon(const QString& text) override;
        void SetLobbyAwaitedPlayer(const QString& heading, const QString& name, bool visible) override;
        QString LobbyAwaitedPlayer() const override;
        void SetLobbyChatTargetLabel(const QString& caption) override;
        void DisableLobbyProposalItems() override;
        void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) override;
        QString& NextGameStatusName() override;
        QString& NextGameStatusKind() override;
        QString ChatTarget2() const override;
        QString LeagueCupPeriods() const override;
        QString WeeklyLeagueNumber() const override;
    };

    // The session's start, the spectators and the table options.
    class StartPort final : public TableStartPort, PortBase {
    public:
        using PortBase::PortBase;
        void PrepareTableView() override;
        void DockLobbyPanel() override;
        bool TableWindowVisible() const override;
        void RestartLobbySessionTimer() override;
        bool LobbyShownNormal() const override;
        void ShowLobbyBesideTable() override;
        void HideLobby() override;
        bool ServerMessagesShown() const override;
        void ShowServerMessages() override;
        void CloseServerMessages() override;
        void HideServerMessages() override;
        void FokusTekstC() override;
        void ResetDisconnectSeq() override;
        QString LeagueCupPeriods() const override;
        QString WeeklyLeagueNumber() const override;
    };

    // The end of a game and the table window's chrome.
    class EndPort final : public GameEndPort, PortBase {
    public:
        using PortBase::PortBase;
        bool TableWindowHidden() const override;
        void StartServerConnection() override;
        void EmptyLobbyGrids() override;
        void SaveAndQuit() override;
        bool JudgingPanelVisible() const override;
        void AppendTableLogLine(const QString& line) override;
        void CloseReview() override;
        void OdvojPoruke() override;
        void mnPrethodneRuke_Click() override;
    };

    // The table's pop-up menus.
    class MenusPort final : public TableMenusPort, PortBase {
    public:
        using PortBase::PortBase;
        void ReloadPhoto(int window, const QString& url) override;
        void OpenUrl(const QString& url) override;
        void ShowAbout() override;
    };

    // The table window's start-up.
    class SessionPort final : public TableSessionPort, PortBase {
    public:
        using PortBase::PortBase;
        void ApplyRegion(const QByteArray& regionData) override;
        void ShowWindow() override;
        void AddTrayIcon(const QString& iconFile, const QString& tip) override;
        void MessageBox(const QString& text, const QString& title) override;
        void Meni3_Click() override;
        void StartServerConnection() override;
        void UnloadStartWindow() override;
        void HideStartWindow() override;
        QStringList SavedGameNames() const override;
    };

    // The switch between table and lobby.
    class SwitchPort final : public TableLobbySwitchPort, PortBase {
    public:
        using PortBase::PortBase;
        void ObrisiGrid2(const QString& gameNumber) override;
        void ClosePhotoWindows() override;
        void PhotoWindowsFollowTable(bool tableAway) override;
        bool TableAtFirstPlace() const override;
        bool TakesKeyboard() const override;
        void GameRecordsLeft() override;
    };

    // A click on the server-messages window's text.
    class ChatFocusPort final : public TableChatFocus, PortBase {
    public:
        using PortBase::PortBase;
        void FocusTableChat() override;
    };

    EnginePort enginePort;
    EventsPort eventsPort;
    StartPort startPort;
    EndPort endPort;
    MenusPort menusPort;
    SessionPort sessionPort;
    SwitchPort switchPort;
    ChatFocusPort chatFocusPort;

    TableSink sink;
    NullTableView view;
    // The record-sum addend and the rest of what the record writer needs.
    GameRecordOptions recordOptions;
    std::unique_ptr<TableEngine> engine;
    std::unique_ptr<TableSession> session;
    // The hand records: the previous-hands view and the saved-games review,
    // and what they ask of the client's windows.
    std::unique_ptr<ClientRecords> records;
    std::unique_ptr<ReplayModel> replay;
    std::unique_ptr<ReviewModel> review;
    // The judge panel, the judging menu and the judged-hands review.
    std::unique_ptr<JudgePanelModel> judge;
    std::unique_ptr<TableEvents> events;
    // The session's start, spectators and options, and the switch between
    // table and lobby with its window ports.
    std::unique_ptr<TableStart> start;
    std::unique_ptr<TableWidgetPort> tablePort;
    std::unique_ptr<F9LobbyPort> lobbyPort;
    std::unique_ptr<ServerMessagesWindowPort> form3;
    std::unique_ptr<ServerMessagesAdapter> form3Port;
    std::unique_ptr<TableLobbySwitch> lobbySwitch;
    std::unique_ptr<GameEnd> gameEnd;
    // The table's pop-up menus' handlers and the player photo windows.
    std::unique_ptr<TableMenus> menus;
    std::unique_ptr<ClientPhotoWindows> photos;
    // What the table window asks of the client.
    std::unique_ptr<TableWindowEvents> windowEvents;
};

}  // namespace kv
