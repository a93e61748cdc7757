#pragma once
// The models of the game table window that the Client owns.
#include "app/client/Client.h"
#include "app/client/ClientTableWindow.h"
#include "engine/TableEngine.h"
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

#include <functional>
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

// The hand engine as the client runs it: the game record is written by the
// table's record writer, and the way back to the lobby is the client's.
class ClientTableEngine final : public TableEngine {
public:
    using TableEngine::TableEngine;
    std::function<void()> toLobby;
    // The record-sum addend and the rest of what the record writer needs.
    GameRecordOptions recordOptions;
    void SaveP1(int mode) override { kv::SaveP1(*this, mode, recordOptions); }
    void Form1uF9Igrac() override
    {
        if (toLobby)
            toLobby();
    }
    // The judge panel's "Izlaz", which the table's end question also uses.
    std::function<void()> judgeIzlaz;
    void CmdIzlaz_Click() override
    {
        if (judgeIzlaz)
            judgeIzlaz();
    }
    // A proposal asked on the table's question panel (a spectator's
    // invitation) is answered as the lobby answers it.
    std::function<void(bool accept)> answerProposal;
    void OdgNaPredlog(bool accept) override
    {
        if (answerProposal)
            answerProposal(accept);
    }
    // The end of a game and the leaving of the table.
    GameEnd* gameEnd = nullptr;
    void KrajPartije1() override
    {
        if (gameEnd)
            gameEnd->KrajPartije1();
    }
    void ReportGameEnd() override
    {
        if (gameEnd)
            gameEnd->ReportGameEnd();
    }
    void EndDeletedGame() override
    {
        if (gameEnd)
            gameEnd->EndDeletedGame();
    }
};

struct Client::TableModels {
    TableSink sink;
    NullTableView view;
    std::unique_ptr<ClientTableEngine> engine;
    std::unique_ptr<TableSession> session;
    // The hand records: the previous-hands view and the saved-games review.
    std::unique_ptr<ReplayModel> replay;
    std::unique_ptr<ReviewModel> review;
    // The judge panel, the judging menu and the judged-hands review.
    std::unique_ptr<JudgePanelModel> judge;
    std::unique_ptr<TableEvents> events;
    // The session's start, spectators and options, and the switch between
    // table and lobby with its window ports.
    std::unique_ptr<TableStart> start;
    std::unique_ptr<WidgetWindowPort> tablePort;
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
