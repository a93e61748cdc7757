#pragma once
// The handlers of the server messages that other subsystems own. The
// dispatcher calls them with the payload (the message without its kind
// character); each does nothing until its subsystem overrides it, so adding
// one is a one-line change in the client's handler class.
#include <QString>

namespace kv {

class ServerMessageHandlers {
public:
    virtual ~ServerMessageHandlers();

    // Hand engine: the table relay family (Chr(223)).
    virtual void HandleTableRelayMessage(const QString& payload) {}

    // Account answers, welcome, notices and the password change answer.
    virtual void ShowServerNotice(const QString& payload) {}
    virtual void ShowWelcome(const QString& payload) {}
    virtual void HandleAccountReply(const QString& payload) {}
    virtual void HandlePasswordChangeReply(const QString& payload) {}

    // Club lobby and club messages.
    virtual void HandleTableScoreUpdate(const QString& payload) {}
    // quiet: 0 for "E" (the arrival is announced), 1 for "K".
    virtual void HandlePlayerOnline(const QString& payload, int quiet) {}
    virtual void HandlePlayerOffline(const QString& payload) {}
    virtual void HandlePlayerConnectionLost(const QString& payload) {}
    virtual void HandlePlayerTableState(const QString& payload) {}
    virtual void HandleLobbySnapshot(const QString& payload) {}
    virtual void HandleClubMessage(const QString& payload) {}
    virtual void HandleMemberServiceMessage(const QString& payload) {}
    virtual void Podsetnik(const QString& payload) {}
    virtual void AddTableToGrid(const QString& payload) {}
    virtual void ObrisiDvaIgraca(const QString& payload) {}
    virtual void ObrisiGrid2(const QString& gameNumber) {}
    virtual void SetLobbyPlayerIcon(const QString& iconIndex, const QString& name) {}
    // "U": the lobby's picture box shown, 320 ms, hidden again.
    virtual void HandleLobbyFlash(const QString& payload) {}
    // "(": the private-message target reset when it is the second chat target.
    virtual void HandlePrivateTargetLeft(const QString& payload) {}
    // The lobby controls that the restricted and limited welcomes touch: the
    // installation notice panel Picture1 and the menu-bar labels Label5(0..4).
    virtual void ShowInstallationNoticePanel() {}
    virtual void SetLobbyMenuLabelEnabled(int index, bool enabled) {}
    // Connection loss: back to the lobby from a watched table or from the
    // own table, the lobby lists (Grid1, Grid2) cleared, the counters
    // Label1(2) and Label1(3) set to "0", the session timer F9.Timer1 stopped.
    virtual void Form1uF9Kibic() {}
    virtual void Form1uF9Igrac() {}
    virtual void ClearLobbyLists() {}
    virtual void ResetLobbyCounters() {}
    virtual void StopLobbySessionTimer() {}
    // Back to the lobby window (sends Chr(1) & "0"); the welcome's lists
    // handed to the lobby's fillers; the session timer F9.Timer1 started.
    virtual void Form1uF9() {}
    virtual void FillOnlinePlayersGrid(const QString& members) {}
    virtual void FillOpenTablesGrid(const QString& tables) {}
    virtual void FillRunningGamesGrid(const QString& games) {}
    virtual void StartLobbySessionTimer() {}

    // Game table and table session.
    virtual void HandleGameFinished(const QString& payload) {}
    virtual void HandleGameInterrupted(const QString& payload) {}
    virtual void HandleConnectionInterruption(const QString& payload) {}
    virtual void HandlePlayerDisconnectedAtTable(const QString& payload) {}
    virtual void HandleSpectatorWait(const QString& payload) {}
    // "V": draw the key and the dealer, send the seat announcement.
    virtual void HandleTableReady(const QString& payload) {}
    // "W": only while spectating, back to the club.
    virtual void HandleSpectatedGameInterrupted(const QString& payload) {}
    // "Y": the dispatcher's own steps (JoinWaitTicks, JoiningTable, the lobby
    // timer disabled and enabled again), then HandleGameStart.
    virtual void BeginGameStart() {}
    virtual void HandleGameStart(const QString& payload) {}
    virtual void HandleGameReturnNotice(const QString& payload) {}
    // "r": the answer to the next-game status request "m".
    virtual void ShowNextGameStatus(const QString& payload) {}
    // "f", called only while spectating: SnapshotText, RestoreTableSnapshot,
    // the seat names shown and the spectator's ready report.
    virtual void HandleTableSnapshot(const QString& payload) {}
    // "g"/"." and "h"/",": quiet for the second form of each.
    virtual void HandleSpectatorJoined(const QString& payload, bool quiet) {}
    virtual void HandleSpectatorLeft(const QString& payload, bool quiet) {}
    virtual void HandleImportantTableLine(const QString& payload) {}
    virtual void ShowInterruptedGames(const QString& payload) {}
    // The connection loss records the running game (mode 0).
    virtual void SaveP1(int mode) {}
    // The table window's end command.
    virtual void Meni3_Click() {}
    // The interruption countdown stopped: timer off, waiting panel hidden,
    // its log emptied, the list of awaited players cleared.
    virtual void StopInterruptionCountdown() {}

    // Hand records, replay and judging.
    virtual void ShowHandComplaint(const QString& payload) {}
    virtual void ShowComplaintForJudging(const QString& payload, int mode) {}
    virtual void HandleJudgeReviewMessage(const QString& payload) {}
    // Chr(7): the two lobby lines with the judged-hands counts.
    virtual void HandleJudgeStatistics(const QString& payload) {}

    // Reports, statistics, leagues and cup.
    virtual void HandleLeagueMessage(const QString& payload) {}
    virtual void ShowServerInfoAfterGame(const QString& subType, const QString& text) {}
    virtual void ShowFriendsTable(const QString& payload) {}
    virtual void ShowFriendsGames(const QString& payload) {}
    virtual void ShowCreditDebts(const QString& payload) {}
    virtual void ShowGameStatistics(const QString& payload) {}
    virtual void ShowBulaStatistics(const QString& payload) {}
    // "k": the last members logged out, in the lobby's info pane.
    virtual void HandleLastLoggedOut(const QString& payload) {}
};

}  // namespace kv
