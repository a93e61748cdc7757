#pragma once
// Recording stand-ins for what the session talks to: the socket, the view,
// the other subsystems' handlers and the send primitives.
#include "protocol/MessageSink.h"
#include "session/ServerMessageHandlers.h"
#include "platform/ServerSocket.h"
#include "session/SessionView.h"

#include <QStringList>

namespace kvtest {

class RecordingSink final : public kv::MessageSink {
public:
    void SaljiS(const QString& text) override { sent << text; }
    void Salji(const QString& text) override { sent << QStringLiteral("}") + text; }
    void SaljiGresku(const QString& reason) override { sent << QStringLiteral("t") + reason; }
    QStringList sent;
};

// A socket whose events the test raises; writes are recorded as text.
class FakeSocket final : public kv::ServerSocket {
public:
    void connectToHost(const QString& host, quint16 port) override
    {
        connects << QStringLiteral("%1:%2").arg(host).arg(port);
        closed = false;
    }
    void close() override
    {
        ++closes;
        closed = true;
    }
    bool isClosed() const override { return closed; }
    bool write(const QByteArray& bytes) override
    {
        if (failWrites)
            return false;
        written << bytes;
        return true;
    }
    // The requests written, each without its Chr(255), decoded.
    QStringList requests() const;

    QStringList connects;
    QList<QByteArray> written;
    int closes = 0;
    bool closed = true;
    bool failWrites = false;
};

class RecordingView final : public kv::SessionView {
public:
    void SetStatusCaption(const QString& text) override { status = text; }
    void ShowStatusCode(int code) override
    {
        statusCodes << code;
        status.clear();
    }
    void SetConnectDots(bool visible, const QString& d) override
    {
        dotsVisible = visible;
        dots = d;
    }
    void ShowMessageBox(const QString& text) override { messageBoxes << text; }
    void SaveAndQuit() override { ++quits; }
    void SetTableWindowEnabled(bool enabled) override { tableEnabled = enabled; }
    bool IsTableWindowShown() const override { return tableShown; }
    void ShowLoginDialog() override { ++dialogShows; }
    void ShowPasswordPrompt() override { ++passwordPrompts; }
    void SetTipsMenuItemVisible(bool visible) override { tipsVisible = visible; }
    bool IsTipsMenuItemChecked() const override { return tipsChecked; }
    void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) override
    {
        lobbyLines << QStringLiteral("%1|%2|%3").arg(text).arg(colour).arg(size);
    }
    void AddTableChatLine(const QString& text, bool bold) override { tableLines << text; }

    QString status;
    QList<int> statusCodes;
    bool dotsVisible = false;
    QString dots;
    QStringList messageBoxes;
    int quits = 0;
    bool tableEnabled = true;
    bool tableShown = false;
    int dialogShows = 0;
    int passwordPrompts = 0;
    bool tipsVisible = false;
    bool tipsChecked = false;
    QStringList lobbyLines;
    QStringList tableLines;
};

// Records every call as "Name(arguments)".
class RecordingHandlers : public kv::ServerMessageHandlers {
public:
    QStringList calls;
    void add(const char* name, const QString& a = QString()) { calls << QLatin1String(name) + u'(' + a + u')'; }

    void HandleTableRelayMessage(const QString& p) override { add("HandleTableRelayMessage", p); }
    void ShowServerNotice(const QString& p) override { add("ShowServerNotice", p); }
    void ShowWelcome(const QString& p) override { add("ShowWelcome", p); }
    void HandleAccountReply(const QString& p) override { add("HandleAccountReply", p); }
    void HandlePasswordChangeReply(const QString& p) override { add("HandlePasswordChangeReply", p); }
    void HandleTableScoreUpdate(const QString& p) override { add("HandleTableScoreUpdate", p); }
    void HandlePlayerOnline(const QString& p, int quiet) override
    {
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
        add("SetLobbyMenuLabelEnabled", QString::number(i) + (e ? QStringLiteral(",1") : QStringLiteral(",0")));
    }
    void Form1uF9Kibic() override { add("Form1uF9Kibic"); }
    void Form1uF9Igrac() override { add("Form1uF9Igrac"); }
    void ClearLobbyLists() override { add("ClearLobbyLists"); }
    void ResetLobbyCounters() override { add("ResetLobbyCounters"); }
    void StopLobbySessionTimer() override { add("StopLobbySessionTimer"); }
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
    void HandleTableSnapshot(const QString& p) override { add("HandleTableSnapshot", p); }
    void HandleSpectatorJoined(const QString& p, bool q) override { add("HandleSpectatorJoined", p + (q ? QStringLiteral(",1") : QStringLiteral(",0"))); }
    void HandleSpectatorLeft(const QString& p, bool q) override { add("HandleSpectatorLeft", p + (q ? QStringLiteral(",1") : QStringLiteral(",0"))); }
    void HandleImportantTableLine(const QString& p) override { add("HandleImportantTableLine", p); }
    void ShowInterruptedGames(const QString& p) override { add("ShowInterruptedGames", p); }
    void ShowNextGameStatus(const QString& p) override { add("ShowNextGameStatus", p); }
    void SaveP1(int mode) override { add("SaveP1", QString::number(mode)); }
    void ShowHandComplaint(const QString& p) override { add("ShowHandComplaint", p); }
    void ShowComplaintForJudging(const QString& p, int m) override
    {
        add("ShowComplaintForJudging", p + u',' + QString::number(m));
    }
    void HandleJudgeReviewMessage(const QString& p) override { add("HandleJudgeReviewMessage", p); }
    void HandleJudgeStatistics(const QString& p) override { add("HandleJudgeStatistics", p); }
    void HandleLeagueMessage(const QString& p) override { add("HandleLeagueMessage", p); }
    void ShowServerInfoAfterGame(const QString& s, const QString& t) override { add("ShowServerInfoAfterGame", s + u',' + t); }
    void ShowFriendsTable(const QString& p) override { add("ShowFriendsTable", p); }
    void ShowFriendsGames(const QString& p) override { add("ShowFriendsGames", p); }
    void ShowCreditDebts(const QString& p) override { add("ShowCreditDebts", p); }
    void ShowGameStatistics(const QString& p) override { add("ShowGameStatistics", p); }
    void ShowBulaStatistics(const QString& p) override { add("ShowBulaStatistics", p); }
    void HandleLastLoggedOut(const QString& p) override { add("HandleLastLoggedOut", p); }
};

}  // namespace kvtest
