/*
 * Three recorders, one per session port, each turning every call into public state that a test
 * reads afterwards. RecordingHandlers appends one text line per call to a single list, so a test
 * can compare both which handlers ran and in what order. The two views instead keep the latest
 * value set, a count of calls, or a list of texts per kind. The port queries (IsTableWindowShown,
 * IsTipsMenuItemChecked, IsLobbyMinimized) answer from plain fields a test sets before it drives
 * the session, and OpenUrl always reports success. The three classes share no state.
 */
#pragma once
// Recording stand-ins for the ports of the server session: the other
// subsystems' handlers of the server's messages, what the session shows, and
// what the account dialogs ask of the desktop. One of each, shared by every
// test that drives the session without a client.
#include "session/AccountView.h"
#include "session/ServerMessageHandlers.h"
#include "session/SessionView.h"

#include <QList>
#include <QStringList>

namespace kvtest {

// Records every call as "Name(arguments)".
class RecordingHandlers : public kv::ServerMessageHandlers {
public:
    // Grows by one entry per handler call, in call order; nothing here clears it, so a test that
    // wants only the calls of one step clears it itself.
    QStringList calls;
    // Builds the entry from the name and one argument text: add("BeginGameStart") records
    // "BeginGameStart()". Handlers with several arguments join them with commas before calling
    // this, so an entry "a,b" cannot be told apart from one argument that holds a comma.
    void add(const char* name, const QString& a = QString()) { calls << QLatin1String(name) + u'(' + a + u')'; }
    // Writes a bool as "1" or "0" so that entries of handlers with flags compare as plain text:
    // HandleSpectatorJoined("p", true) records "HandleSpectatorJoined(p,1)".
    static QString flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

    void HandleTableRelayMessage(const QString& p) override { add("HandleTableRelayMessage", p); }
    void ShowServerNotice(const QString& p) override { add("ShowServerNotice", p); }
    void ShowWelcome(const QString& p) override { add("ShowWelcome", p); }
    void HandleAccountReply(const QString& p) override { add("HandleAccountReply", p); }
    void HandlePasswordChangeReply(const QString& p) override { add("HandlePasswordChangeReply", p); }
    void HandleTableScoreUpdate(const QString& p) override { add("HandleTableScoreUpdate", p); }
    void HandlePlayerOnline(const QString& p, int quiet) override
    {
        // The int goes in decimal after a comma: HandlePlayerOnline("x", 2) records
        // "HandlePlayerOnline(x,2)".
        add("HandlePlayerOnline", p + u',' + QString::number(quiet));
    }
    void HandlePlayerOffline(const QString& p) override { add("HandlePlayerOffline", p); }
    void HandlePlayerConnectionLost(const QString& p) override { add("HandlePlayerConnectionLost", p); }
    void HandlePlayerTableState(const QString& p) override { add("HandlePlayerTableState", p); }
    void HandleLobbySnapshot(const QString& p) override { add("HandleLobbySnapshot", p); }
    void HandleClubMessage(const QString& p) override { add("HandleClubMessage", p); }
    void HandleMemberServiceMessage(const QString& p) override { add("HandleMemberServiceMessage", p); }
    void Podsetnik(const QString& p) override { add("Podsetnik", p); }
    void AddTableToGrid(const QString& p) override { add("AddTableToGrid", p); }
    void ObrisiDvaIgraca(const QString& p) override { add("ObrisiDvaIgraca", p); }
    void ObrisiGrid2(const QString& p) override { add("ObrisiGrid2", p); }
    void SetLobbyPlayerIcon(const QString& i, const QString& n) override { add("SetLobbyPlayerIcon", i + u',' + n); }
    void HandleLobbyFlash(const QString& p) override { add("HandleLobbyFlash", p); }
    void HandlePrivateTargetLeft(const QString& p) override { add("HandlePrivateTargetLeft", p); }
    void ShowInstallationNoticePanel() override { add("ShowInstallationNoticePanel"); }
    void SetLobbyMenuLabelEnabled(int i, bool e) override
    {
        // Index first, then the flag: SetLobbyMenuLabelEnabled(3, false) records
        // "SetLobbyMenuLabelEnabled(3,0)".
        add("SetLobbyMenuLabelEnabled", QString::number(i) + u',' + flag(e));
    }
    void Form1uF9Kibic() override { add("Form1uF9Kibic"); }
    void Form1uF9Igrac() override { add("Form1uF9Igrac"); }
    void ClearLobbyLists() override { add("ClearLobbyLists"); }
    void ResetLobbyCounters() override { add("ResetLobbyCounters"); }
    void StopLobbySessionTimer() override { add("StopLobbySessionTimer"); }
    void Form1uF9() override { add("Form1uF9"); }
    void FillOnlinePlayersGrid(const QString& p) override { add("FillOnlinePlayersGrid", p); }
    void FillOpenTablesGrid(const QString& p) override { add("FillOpenTablesGrid", p); }
    void FillRunningGamesGrid(const QString& p) override { add("FillRunningGamesGrid", p); }
    void StartLobbySessionTimer() override { add("StartLobbySessionTimer"); }
    void HandleGameFinished(const QString& p) override { add("HandleGameFinished", p); }
    void HandleGameInterrupted(const QString& p) override { add("HandleGameInterrupted", p); }
    void HandleConnectionInterruption(const QString& p) override { add("HandleConnectionInterruption", p); }
    void HandlePlayerDisconnectedAtTable(const QString& p) override { add("HandlePlayerDisconnectedAtTable", p); }
    void HandleSpectatorWait(const QString& p) override { add("HandleSpectatorWait", p); }
    void HandleTableReady(const QString& p) override { add("HandleTableReady", p); }
    void HandleSpectatedGameInterrupted(const QString& p) override { add("HandleSpectatedGameInterrupted", p); }
    void BeginGameStart() override { add("BeginGameStart"); }
    void HandleGameStart(const QString& p) override { add("HandleGameStart", p); }
    void HandleGameReturnNotice(const QString& p) override { add("HandleGameReturnNotice", p); }
    void ShowNextGameStatus(const QString& p) override { add("ShowNextGameStatus", p); }
    void HandleTableSnapshot(const QString& p) override { add("HandleTableSnapshot", p); }
    void HandleSpectatorJoined(const QString& p, bool q) override { add("HandleSpectatorJoined", p + u',' + flag(q)); }
    void HandleSpectatorLeft(const QString& p, bool q) override { add("HandleSpectatorLeft", p + u',' + flag(q)); }
    void HandleImportantTableLine(const QString& p) override { add("HandleImportantTableLine", p); }
    // The mode is recorded as its number, so SaveP1(0) and SaveP1(1) stay distinct entries.
    void SaveP1(int mode) override { add("SaveP1", QString::number(mode)); }
    void Meni3_Click() override { add("Meni3_Click"); }
    void StopInterruptionCountdown() override { add("StopInterruptionCountdown"); }
    void ShowHandComplaint(const QString& p) override { add("ShowHandComplaint", p); }
    void ShowComplaintForJudging(const QString& p, int m) override
    {
        add("ShowComplaintForJudging", p + u',' + QString::number(m));
    }
    void HandleJudgeReviewMessage(const QString& p) override { add("HandleJudgeReviewMessage", p); }
    void HandleJudgeStatistics(const QString& p) override { add("HandleJudgeStatistics", p); }
    void HandleLeagueMessage(const QString& p) override { add("HandleLeagueMessage", p); }
    void ShowServerInfoAfterGame(const QString& s, const QString& t) override
    {
        // Both texts in argument order, joined by a comma.
        add("ShowServerInfoAfterGame", s + u',' + t);
    }
    void ShowFriendsTable(const QString& p) override { add("ShowFriendsTable", p); }
    void ShowFriendsGames(const QString& p) override { add("ShowFriendsGames", p); }
    void ShowCreditDebts(const QString& p) override { add("ShowCreditDebts", p); }
    void ShowGameStatistics(const QString& p) override { add("ShowGameStatistics", p); }
    void ShowBulaStatistics(const QString& p) override { add("ShowBulaStatistics", p); }
    void HandleLastLoggedOut(const QString& p) override { add("HandleLastLoggedOut", p); }
};

// Keeps what the session shows: the status line, the dots, the boxes, the
// dialogs and the chat lines ("text|colour|italic|bold|size|pane" in the
// lobby, "text|bold" at the table).
class RecordingSessionView final : public kv::SessionView {
public:
    // Only the latest caption is kept; each call overwrites the one before.
    void SetStatusCaption(const QString& text) override { status = text; }
    void ShowStatusCode(int code) override
    {
        // The codes accumulate in order, but each one also empties status, so status reads empty
        // after a code until the next SetStatusCaption.
        statusCodes << code;
        status.clear();
    }
    void SetConnectDots(bool visible, const QString& d) override
    {
        // Visibility and dot text are kept together, as of the last call.
        dotsVisible = visible;
        dots = d;
    }
    void ShowMessageBox(const QString& text) override { messageBoxes << text; }
    // Only counts exits; calls the session makes after one are still recorded.
    void SaveAndQuit() override { ++quits; }
    // The exit's own box is kept with the others.
    void SaveAndQuitWithBox(const QString& text) override
    {
        // Records the same as ShowMessageBox followed by SaveAndQuit: the text joins messageBoxes
        // and quits rises by one.
        messageBoxes << text;
        ++quits;
    }
    // Stored as 1 or 0 so that the starting -1 still shows whether the session ever called this.
    void SetTableWindowEnabled(bool enabled) override { tableEnabled = enabled ? 1 : 0; }
    // Answers from the field a test sets; the view itself never changes it.
    bool IsTableWindowShown() const override { return tableShown; }
    void ShowLoginDialog() override { ++dialogShows; }
    void LoginDialogChanged() override { ++dialogChanges; }
    void ShowPasswordPrompt() override { ++passwordPrompts; }
    void SetTipsMenuItemVisible(bool visible) override { tipsVisible = visible; }
    bool IsTipsMenuItemChecked() const override { return tipsChecked; }
    void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) override
    {
        // Each argument becomes one '|'-separated field, bools as 0 or 1: ("hi", 3, false, true,
        // 10, 2) gives "hi|3|0|1|10|2". A '|' inside the text is not escaped.
        lobbyLines << QStringLiteral("%1|%2|%3|%4|%5|%6")
                          .arg(text)
                          .arg(colour)
                          .arg(int(italic))
                          .arg(int(bold))
                          .arg(size)
                          .arg(pane);
    }
    void AddTableChatLine(const QString& text, bool bold) override
    {
        // ("hi", true) gives "hi|1".
        tableLines << QStringLiteral("%1|%2").arg(text).arg(int(bold));
    }

    QString status;
    QList<int> statusCodes;
    bool dotsVisible = false;
    QString dots;
    QStringList messageBoxes;
    int quits = 0;
    int tableEnabled = -1;  // -1 until the session enables (1) or disables (0) the table window
    bool tableShown = false;
    int dialogShows = 0;
    int dialogChanges = 0;
    int passwordPrompts = 0;
    bool tipsVisible = false;
    bool tipsChecked = false;
    QStringList lobbyLines;
    QStringList tableLines;
};

// Records what the account dialogs ask of the desktop: sounds, balloons and addresses as lists,
// dialog traffic as counters, and its one query answered from lobbyMinimized.
class FakeAccountView final : public kv::AccountView {
public:
    void PlaySoundFile(const QString& name) override { sounds << name; }
    void ShowTrayBalloon(const QString& text) override { balloons << text; }
    // Records the address and reports success without opening anything, so the session's path for
    // a failed open is never taken through this fake.
    bool OpenUrl(const QString& address) override
    {
        urls << address;
        return true;
    }
    bool IsLobbyMinimized() const override { return lobbyMinimized; }
    void SetLobbyWindowEnabled(bool enabled) override { lobbyEnabled = enabled; }
    void RepaintLoginStatus() override { ++loginRepaints; }
    void UnloadLoginDialog() override { ++loginUnloads; }
    // The dialog kind is dropped, so shows of different kinds add to one counter.
    void ShowPasswordDialog(kv::PasswordDialogKind) override { ++passwordShows; }
    void PasswordDialogChanged(kv::PasswordDialogKind) override { ++passwordChanges; }
    void UnloadPasswordDialog(kv::PasswordDialogKind) override { ++passwordUnloads; }
    void PasswordMenuChanged() override { ++passwordMenuChanges; }
    // Only counts; no loop runs.
    void RunConnectLoop() override { ++connectLoops; }
    void SetPaymentReportStatus(const QString& text) override { paymentStatus = text; }

    QStringList sounds, balloons, urls;
    int passwordMenuChanges = 0;
    bool lobbyMinimized = false;
    // Starts true, so a test sees false only after the session disables the lobby window.
    bool lobbyEnabled = true;
    int loginRepaints = 0, loginUnloads = 0, passwordShows = 0, passwordChanges = 0, passwordUnloads = 0,
        connectLoops = 0;
    QString paymentStatus;
};

}  // namespace kvtest
