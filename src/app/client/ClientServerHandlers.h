#pragma once
// The client's handlers of the server messages that belong to the other
// subsystems: each forwards to its subsystem's model and renders the window
// that shows it.
#include "session/ServerMessageHandlers.h"

namespace kv {

class Client;
class ClubDispatch;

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
    void HandleTableRelayMessage(const QString& payload) override;
    // The table's end command, until the table window is built: a spectator
    // leaves the table; away from a table, or without a connection, it is the
    // orderly exit.
    void Meni3_Click() override;

    // The club messages, member services, the daily reminder and presence.
    void HandleClubMessage(const QString& payload) override;
    void HandleMemberServiceMessage(const QString& payload) override;
    void Podsetnik(const QString& payload) override;
    void HandlePlayerOnline(const QString& payload, int quiet) override;
    void HandlePlayerOffline(const QString& payload) override;
    void HandlePlayerConnectionLost(const QString& payload) override;
    void HandlePlayerTableState(const QString& payload) override;
    void ObrisiDvaIgraca(const QString& payload) override;
    void ObrisiGrid2(const QString& gameNumber) override;
    void HandleLobbyFlash(const QString& payload) override;
    void HandlePrivateTargetLeft(const QString& payload) override;
    // The end, break and return of games at the table, and the game record
    // of the connection loss (ClientTableEvents.cpp).
    void HandleGameFinished(const QString& payload) override;
    void HandleGameInterrupted(const QString& payload) override;
    void HandleConnectionInterruption(const QString& payload) override;
    void HandlePlayerDisconnectedAtTable(const QString& payload) override;
    void HandleGameReturnNotice(const QString& payload) override;
    void HandleSpectatedGameInterrupted(const QString& payload) override;
    void ShowNextGameStatus(const QString& payload) override;
    void SaveP1(int mode) override;
    // The server broke the game off ("09"): the countdown stopped, the
    // disconnection panel hidden and emptied.
    void StopInterruptionCountdown() override;
    // The table session's start, the spectators and the highlighted line.
    void BeginGameStart() override;
    void HandleGameStart(const QString& payload) override;
    void HandleTableReady(const QString& payload) override;
    void HandleSpectatorWait(const QString& payload) override;
    void HandleSpectatorJoined(const QString& payload, bool quiet) override;
    void HandleSpectatorLeft(const QString& payload, bool quiet) override;
    void HandleImportantTableLine(const QString& payload) override;
    void HandleTableSnapshot(const QString& payload) override;
    // The league and cup family "d" (ClientReports.cpp).
    void HandleLeagueMessage(const QString& payload) override;
    // Complaints and judging (ClientJudging.cpp).
    void ShowHandComplaint(const QString& payload) override;
    void ShowComplaintForJudging(const QString& payload, int mode) override;
    void HandleJudgeReviewMessage(const QString& payload) override;
    void HandleJudgeStatistics(const QString& payload) override;
    // The statistics, after-game, credit and friends reports (Client::statistics).
    void ShowGameStatistics(const QString& payload) override;
    void ShowBulaStatistics(const QString& payload) override;
    void HandleLastLoggedOut(const QString& payload) override;
    void ShowServerInfoAfterGame(const QString& subType, const QString& text) override;
    void ShowCreditDebts(const QString& payload) override;
    void ShowFriendsTable(const QString& payload) override;
    void ShowFriendsGames(const QString& payload) override;
    // The lobby's lists (ClientLobbyLists.cpp).
    void HandleLobbySnapshot(const QString& payload) override;
    void HandleTableScoreUpdate(const QString& payload) override;
    void AddTableToGrid(const QString& payload) override;
    void SetLobbyPlayerIcon(const QString& iconIndex, const QString& name) override;

private:
    ClubDispatch& club();

    Client& client_;
};

}  // namespace kv
