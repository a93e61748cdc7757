#pragma once
// The handlers of the server messages that other subsystems own. The
// dispatcher calls them with the payload (the message without its kind
// character). Every one is pure: a handler the client lacks does not
// compile, rather than leaving a message without effect for the member.
#include <QString>
#include <QStringList>

namespace kv {

class ServerMessageHandlers {
public:
    virtual ~ServerMessageHandlers();

    // Hand engine: the table relay family (Chr(223)).
    virtual void HandleTableRelayMessage(const QString& payload) = 0;

    // Account answers, welcome, notices and the password change answer.
    virtual void ShowServerNotice(const QString& payload) = 0;
    virtual void ShowWelcome(const QString& payload) = 0;
    virtual void HandleAccountReply(const QString& payload) = 0;
    virtual void HandlePasswordChangeReply(const QString& payload) = 0;

    // Club lobby and club messages.
    virtual void HandleTableScoreUpdate(const QString& payload) = 0;
    // quiet: 0 for "E" (the arrival is announced), 1 for "K".
    virtual void HandlePlayerOnline(const QString& payload, int quiet) = 0;
    virtual void HandlePlayerOffline(const QString& payload) = 0;
    virtual void HandlePlayerConnectionLost(const QString& payload) = 0;
    virtual void HandlePlayerTableState(const QString& payload) = 0;
    virtual void HandleLobbySnapshot(const QString& payload) = 0;
    virtual void HandleClubMessage(const QString& payload) = 0;
    virtual void HandleMemberServiceMessage(const QString& payload) = 0;
    virtual void Podsetnik(const QString& payload) = 0;
    virtual void AddTableToGrid(const QString& payload) = 0;
    virtual void ObrisiDvaIgraca(const QString& payload) = 0;
    virtual void ObrisiGrid2(const QString& gameNumber) = 0;
    virtual void SetLobbyPlayerIcon(const QString& iconIndex, const QString& name) = 0;
    // "U": the lobby's picture box shown, 320 ms, hidden again.
    virtual void HandleLobbyFlash(const QString& payload) = 0;
    // "(": the private-message target reset when it is the second chat target.
    virtual void HandlePrivateTargetLeft(const QString& payload) = 0;
    // The lobby controls that the restricted and limited welcomes touch: the
    // installation notice panel Picture1 and the menu-bar labels Label5(0..4).
    virtual void ShowInstallationNoticePanel() = 0;
    virtual void SetLobbyMenuLabelEnabled(int index, bool enabled) = 0;
    // Connection loss: back to the lobby from a watched table or from the
    // own table, the lobby lists (Grid1, Grid2) cleared, the counters
    // Label1(2) and Label1(3) set to "0", the session timer F9.Timer1 stopped.
    virtual void Form1uF9Kibic() = 0;
    virtual void Form1uF9Igrac() = 0;
    virtual void ClearLobbyLists() = 0;
    virtual void ResetLobbyCounters() = 0;
    virtual void StopLobbySessionTimer() = 0;
    // Back to the lobby window (sends Chr(1) & "0"); the welcome's lists
    // handed to the lobby's fillers; the session timer F9.Timer1 started.
    virtual void Form1uF9() = 0;
    virtual void FillOnlinePlayersGrid(const QString& members) = 0;
    virtual void FillOpenTablesGrid(const QString& tables) = 0;
    virtual void FillRunningGamesGrid(const QString& games) = 0;
    virtual void StartLobbySessionTimer() = 0;

    // Game table and table session.
    virtual void HandleGameFinished(const QString& payload) = 0;
    virtual void HandleGameInterrupted(const QString& payload) = 0;
    virtual void HandleConnectionInterruption(const QString& payload) = 0;
    virtual void HandlePlayerDisconnectedAtTable(const QString& payload) = 0;
    virtual void HandleSpectatorWait(const QString& payload) = 0;
    // "V": draw the key and the dealer, send the seat announcement.
    virtual void HandleTableReady(const QString& payload) = 0;
    // "W": only while spectating, back to the club.
    virtual void HandleSpectatedGameInterrupted(const QString& payload) = 0;
    // "Y": the dispatcher's own steps (JoinWaitTicks, JoiningTable, the lobby
    // timer disabled and enabled again), then HandleGameStart.
    virtual void BeginGameStart() = 0;
    virtual void HandleGameStart(const QString& payload) = 0;
    virtual void HandleGameReturnNotice(const QString& payload) = 0;
    // "r": the answer to the next-game status request "m".
    virtual void ShowNextGameStatus(const QString& payload) = 0;
    // "f", called only while spectating: SnapshotText, RestoreTableSnapshot,
    // the seat names shown and the spectator's ready report.
    virtual void HandleTableSnapshot(const QString& payload) = 0;
    // "g"/"." and "h"/",": quiet for the second form of each.
    virtual void HandleSpectatorJoined(const QString& payload, bool quiet) = 0;
    virtual void HandleSpectatorLeft(const QString& payload, bool quiet) = 0;
    virtual void HandleImportantTableLine(const QString& payload) = 0;
    // The connection loss records the running game (mode 0).
    virtual void SaveP1(int mode) = 0;
    // The table window's end command.
    virtual void Meni3_Click() = 0;
    // The interruption countdown stopped: timer off, waiting panel hidden,
    // its log emptied, the list of awaited players cleared.
    virtual void StopInterruptionCountdown() = 0;

    // Hand records, replay and judging.
    virtual void ShowHandComplaint(const QString& payload) = 0;
    virtual void ShowComplaintForJudging(const QString& payload, int mode) = 0;
    virtual void HandleJudgeReviewMessage(const QString& payload) = 0;
    // Chr(7): the two lobby lines with the judged-hands counts.
    virtual void HandleJudgeStatistics(const QString& payload) = 0;

    // Reports, statistics, leagues and cup.
    virtual void HandleLeagueMessage(const QString& payload) = 0;
    virtual void ShowServerInfoAfterGame(const QString& subType, const QString& text) = 0;
    virtual void ShowFriendsTable(const QString& payload) = 0;
    virtual void ShowFriendsGames(const QString& payload) = 0;
    virtual void ShowCreditDebts(const QString& payload) = 0;
    virtual void ShowGameStatistics(const QString& payload) = 0;
    virtual void ShowBulaStatistics(const QString& payload) = 0;
    // "k": the last members logged out, in the lobby's info pane.
    virtual void HandleLastLoggedOut(const QString& payload) = 0;
};

}  // namespace kv
