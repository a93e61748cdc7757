#pragma once
// The client's handlers of the server messages that belong to the other
// subsystems: each subsystem overrides its methods here and forwards to its
// model.
#include "session/ServerMessageHandlers.h"

namespace kv {

class Client;

class ClientServerHandlers final : public ServerMessageHandlers {
public:
    explicit ClientServerHandlers(Client& client) : client_(client) {}

    // Account answers, welcome, notices and the password change answer.
    void HandleAccountReply(const QString& payload) override;
    void ShowWelcome(const QString& payload) override;
    void ShowServerNotice(const QString& payload) override;
    void HandlePasswordChangeReply(const QString& payload) override;

    // The way to the lobby and the lobby's lists: the lobby window is shown;
    // the fillers do nothing yet.
    void Form1uF9() override;
    void Form1uF9Igrac() override;
    void Form1uF9Kibic() override;
    void FillOnlinePlayersGrid(const QString& members) override;
    void FillOpenTablesGrid(const QString& tables) override;
    void FillRunningGamesGrid(const QString& games) override;
    void StartLobbySessionTimer() override;
    void StopLobbySessionTimer() override;
    // The lobby window's share (ClientLobby.cpp).
    void ShowInstallationNoticePanel() override;
    void SetLobbyMenuLabelEnabled(int index, bool enabled) override;
    void ClearLobbyLists() override;
    void ResetLobbyCounters() override;
    void BeginGameStart() override;
    void HandleTableRelayMessage(const QString& payload) override;
    // The table's end command, until the table window is built: a spectator
    // leaves the table; away from a table, or without a connection, it is the
    // orderly exit.
    void Meni3_Click() override;

private:
    Client& client_;
};

}  // namespace kv
