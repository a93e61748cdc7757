#pragma once
// The ends the fuzz targets and the benchmarks drop what the client sends
// into: a socket that goes nowhere (the targets feed the received side
// themselves), a message sink that takes everything, do-nothing stand-ins
// for the session's and the club's ports (a target overrides the handlers it
// runs), and table ports that ask nothing of anyone.
#include "engine/TableEnginePort.h"
#include "lobby/ClubView.h"
#include "platform/MessageBoxes.h"
#include "platform/ServerSocket.h"
#include "protocol/MessageSink.h"
#include "reports/ReportPanes.h"
#include "session/ServerMessageHandlers.h"
#include "session/SessionView.h"
#include "session/Settings.h"
#include "table/TableEvents.h"

#include <QThread>

namespace kvfuzz {

class NullSocket final : public kv::ServerSocket {
public:
    // Reopens the socket whatever the host or port, so a closed NullSocket can be connected again.
    void connectToHost(const QString&, quint16) override { closed = false; }
    void close() override { closed = true; }
    bool isClosed() const override { return closed; }
    // Writes are dropped but reported as sent while the socket is open; after close() every write
    // returns false until connectToHost is called again.
    bool write(const QByteArray&) override { return !closed; }
    // Costs real wall time: it sleeps for the requested milliseconds, with a negative wait treated
    // as zero, and never yields data.
    void waitForData(int ms) override { QThread::msleep(ulong(qMax(ms, 0))); }  // no server sends anything
    bool closed = false;
};

// The settings' port: a settings file that cannot be written is no news here.
class NullSettingsPort final : public kv::SettingsPort {
public:
    void SettingsNotSaved(const QString&) override {}  // no member reads a lobby here
};

class NullSink final : public kv::MessageSink {
public:
    void SaljiS(const QString&) override {}
    void Salji(const QString&) override {}
    void SaljiGresku(const QString&) override {}
};

// The report panes' port: counts the chat lines, draws nothing.
class NullPanesPort final : public kv::ReportPanesPort {
public:
    // Ignores every argument and only counts the calls, so a target can check how many lines
    // reached the panes.
    void AddChatPaneLine(const QString&, int, bool, bool, int, int) override { ++chatLines; }
    void PanesChanged() override {}
    void MessagesChangedPanes() override {}
    void StillWriting() override {}
    void YearChosen(int, const QString&) override {}
    void ChartChanged() override {}
    // Starts at zero and is only ever incremented.
    int chatLines = 0;
};

class NullMessageBoxes final : public kv::MessageBoxes {
public:
    void ShowMessageBox(const QString&) override {}
};

class NullSessionView final : public kv::SessionView {
public:
    void SetStatusCaption(const QString&) override {}
    void ShowStatusCode(int) override {}
    void SetConnectDots(bool, const QString&) override {}
    void ShowMessageBox(const QString&) override {}
    void SaveAndQuit() override {}
    void SaveAndQuitWithBox(const QString&) override {}
    void SetTableWindowEnabled(bool) override {}
    // Reports the table window as never shown, whatever SetTableWindowEnabled was told.
    bool IsTableWindowShown() const override { return false; }
    void ShowLoginDialog() override {}
    void LoginDialogChanged() override {}
    void ShowPasswordPrompt() override {}
    void SetTipsMenuItemVisible(bool) override {}
    bool IsTipsMenuItemChecked() const override { return false; }
    void AddLobbyChatLine(const QString&, int, bool, bool, int, int) override {}
    void AddTableChatLine(const QString&, bool) override {}
};

// Every handler does nothing; a target overrides those it runs.
class NullHandlers : public kv::ServerMessageHandlers {
public:
    void HandleTableRelayMessage(const QString&) override {}
    void ShowServerNotice(const QString&) override {}
    void ShowWelcome(const QString&) override {}
    void HandleAccountReply(const QString&) override {}
    void HandlePasswordChangeReply(const QString&) override {}
    void HandleTableScoreUpdate(const QString&) override {}
    void HandlePlayerOnline(const QString&, int) override {}
    void HandlePlayerOffline(const QString&) override {}
    void HandlePlayerConnectionLost(const QString&) override {}
    void HandlePlayerTableState(const QString&) override {}
    void HandleLobbySnapshot(const QString&) override {}
    void HandleClubMessage(const QString&) override {}
    void HandleMemberServiceMessage(const QString&) override {}
    void Podsetnik(const QString&) override {}
    void AddTableToGrid(const QString&) override {}
    void ObrisiDvaIgraca(const QString&) override {}
    void ObrisiGrid2(const QString&) override {}
    void SetLobbyPlayerIcon(const QString&, const QString&) override {}
    void HandleLobbyFlash(const QString&) override {}
    void HandlePrivateTargetLeft(const QString&) override {}
    void ShowInstallationNoticePanel() override {}
    void SetLobbyMenuLabelEnabled(int, bool) override {}
    void Form1uF9Kibic() override {}
    void Form1uF9Igrac() override {}
    void ClearLobbyLists() override {}
    void ResetLobbyCounters() override {}
    void StopLobbySessionTimer() override {}
    void Form1uF9() override {}
    // Empty here; a subclass that wants the lists filled must override these or route the data
    // itself, as the lobby benchmark's ShowWelcome does.
    void FillOnlinePlayersGrid(const QString&) override {}
    void FillOpenTablesGrid(const QString&) override {}
    void FillRunningGamesGrid(const QString&) override {}
    void StartLobbySessionTimer() override {}
    void HandleGameFinished(const QString&) override {}
    void HandleGameInterrupted(const QString&) override {}
    void HandleConnectionInterruption(const QString&) override {}
    void HandlePlayerDisconnectedAtTable(const QString&) override {}
    void HandleSpectatorWait(const QString&) override {}
    void HandleTableReady(const QString&) override {}
    void HandleSpectatedGameInterrupted(const QString&) override {}
    void BeginGameStart() override {}
    void HandleGameStart(const QString&) override {}
    void HandleGameReturnNotice(const QString&) override {}
    void ShowNextGameStatus(const QString&) override {}
    void HandleTableSnapshot(const QString&) override {}
    void HandleSpectatorJoined(const QString&, bool) override {}
    void HandleSpectatorLeft(const QString&, bool) override {}
    void HandleImportantTableLine(const QString&) override {}
    void SaveP1(int) override {}
    void Meni3_Click() override {}
    void StopInterruptionCountdown() override {}
    void ShowHandComplaint(const QString&) override {}
    void ShowComplaintForJudging(const QString&, int) override {}
    void HandleJudgeReviewMessage(const QString&) override {}
    void HandleJudgeStatistics(const QString&) override {}
    void HandleLeagueMessage(const QString&) override {}
    void ShowServerInfoAfterGame(const QString&, const QString&) override {}
    void ShowFriendsTable(const QString&) override {}
    void ShowFriendsGames(const QString&) override {}
    void ShowCreditDebts(const QString&) override {}
    void ShowGameStatistics(const QString&) override {}
    void ShowBulaStatistics(const QString&) override {}
    void HandleLastLoggedOut(const QString&) override {}
};

// The club's view with nothing behind it: the lobby shown, the table window
// shown as the target says.
class NullClubView final : public kv::ClubView {
public:
    // Defaults to false; TableVisible and TableInView both return it, so one assignment sets both
    // answers.
    bool tableVisible = false;

    void SaljiS(const QString&) override {}
    void AddLobbyChatLine(const QString&, int, bool, bool, int, int) override {}
    void AddTableChatLine(const QString&, bool) override {}
    void PlaySoundFile(const QString&) override {}
    void ShowTrayBalloon(const QString&) override {}
    // Timer, MonotonicMs and TimeOfDay give the same fixed values on every call, so code that
    // measures elapsed time through this view always sees zero.
    double Timer() const override { return 0; }
    QString TimeOfDay() const override { return QStringLiteral("12:00:00"); }
    qint64 MonotonicMs() const override { return 0; }
    bool TableVisible() const override { return tableVisible; }
    bool TableMinimized() const override { return false; }
    bool TableInView() const override { return tableVisible; }
    // The lobby always counts as visible and never minimized, and tips as switched off.
    bool LobbyVisible() const override { return true; }
    bool LobbyMinimized() const override { return false; }
    bool TipsEnabled() const override { return false; }
    void Pause(int) override {}
    void Repaint() override {}
    void ShowMessageBox(const QString&) override {}
    // Every preference reads back empty, whatever WritePref was given, because writes are
    // discarded.
    QString ReadPref(const QString&) const override { return {}; }
    void WritePref(const QString&, const QString&) override {}
    void StoreAccount(const QString&, const QString&) override {}
    void SaveAndQuit() override {}
    void SaveP1(int) override {}
    void Form1uF9Igrac() override {}
    void Form1uF9Kibic() override {}
    void CloseServerSocket() override {}
    void FokusTekstC() override {}
    void RadiVatromet() override {}
    void ClearLobbyPane(int) override {}
    void OpenInfoPanel() override {}
    void CloseInfoPanel() override {}
    bool InfoPanelShown() const override { return false; }
    void MoveLobbyCaretToEnd(int) override {}
    void SetLobbyPaneFont(int, const QString&) override {}
    void ShowOptionsStored(const QString&) override {}
    void ShowComplaintOutcome(const QString&) override {}
    void ShowPlayerStatistics(const QString&) override {}
    void ShowInterruptedAndComplainedGames(const QString&) override {}
    void ShowDuelScore(const QString&) override {}
    void ShowClubStatistics(const QString&) override {}
    void UpdateLeagueCupMenus(const QString&) override {}
    void ShowCreditGifts(const QString&) override {}
    void AddLobbyGame(const QString&) override {}
    void MarkLobbyGame(const QString&, bool) override {}
};

class NullEnginePort final : public kv::TableEnginePort {
public:
    void SetScoreHeading(int, const QString&) override {}
    // Always reports the label as empty.
    bool LobbyPlayerLabelEmpty() override { return true; }
    void ShowLobbyPlayer(const QString&) override {}
    void LoadPhotoWindow(int, const QString&) override {}
    void PlaceTableWindow(int, int) override {}
    void KrajPartije1() override {}
    void ReportGameEnd() override {}
    void EndDeletedGame() override {}
    void SaveP1(int) override {}
    void SaveHandRecord(bool) override {}
    void Form1uF9Igrac() override {}
    void CmdIzlaz_Click() override {}
    void OdgNaPredlog(bool) override {}
};

class NullTableEventsPort final : public kv::TableEventsPort {
public:
    void ObrisiGrid2(const QString&) override {}
    void PrepareTableView() override {}
    void DockLobbyPanel() override {}
    bool TableWindowMinimized() const override { return false; }
    bool LobbyMinimized() const override { return false; }
    void ShowTrayBalloon(const QString&) override {}
    // Keeps only the second argument; LobbyAwaitedPlayer returns the last stored name, empty
    // before the first call.
    void SetLobbyAwaitedPlayer(const QString&, const QString& name, bool) override { awaited = name; }
    QString LobbyAwaitedPlayer() const override { return awaited; }
    void SetLobbyChatTargetLabel(const QString&) override {}
    void DisableLobbyProposalItems() override {}
    void AddLobbyChatLine(const QString&, int, bool, bool, int, int) override {}
    // Return references to member strings, so what a caller writes through them persists and is
    // seen on the next call.
    QString& NextGameStatusName() override { return nextName; }
    QString& NextGameStatusKind() override { return nextKind; }
    QString ChatTarget2() const override { return {}; }
    // Unlike the lobby benchmark's lists port, which answers with empty strings, these return
    // fixed non-empty digit strings.
    QString LeagueCupPeriods() const override { return QStringLiteral("01271126122610"); }
    QString WeeklyLeagueNumber() const override { return QStringLiteral("00120010001170"); }
    QString awaited, nextName, nextKind;
};

}  // namespace kvfuzz
