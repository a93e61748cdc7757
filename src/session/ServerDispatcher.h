#pragma once
// DispatchServerMessages: splits a batch of received messages at Chr(255) and
// runs, for each, the one row of the dispatch table whose kind character
// matches its first character. The small reactions of the session (keep-alive,
// account information, login refusals, the welcome wrappers) are handled
// here; every other kind goes to ServerMessageHandlers.
#include <QString>
#include <array>
#include <cstdint>

namespace kv {

struct Globals;
struct SessionState;
struct LoginDialogState;
class MessageSink;
class ServerMessageHandlers;
class SessionView;

// What the dispatcher and the account answers need of the connection for the
// refusals that end the session.
class ConnectionControl {
public:
    virtual ~ConnectionControl();
    virtual void CloseServerSocket() = 0;
    virtual void StopConnectLoop() = 0;
    // The connection is given up as a failed connection attempt gives it up:
    // the connect loop stopped, the socket closed, IsConnected cleared, the
    // status line and the progress dots emptied. The caller then tells the
    // member why and ends the program.
    virtual void EndConnectionAttempt() = 0;
};

class ServerDispatcher {
public:
    ServerDispatcher(Globals& g, SessionState& state, LoginDialogState& loginDialog, MessageSink& sink,
                     ServerMessageHandlers& handlers, SessionView& view, ConnectionControl* connection = nullptr);

    void DispatchServerMessages(const QString& batch);

    // The server's keep-alive and the client's answer; the answer changes no
    // state, so a pause may give it ahead of messages it holds back.
    static constexpr char16_t kKeepAliveKind = u'M';
    static constexpr char16_t kKeepAliveAnswer = u'K';
    // Answers the keep-alives among the messages of the batch being
    // dispatched that wait behind the running one, and takes them out of
    // it; how many were answered.
    int AnswerWaitingKeepAlives();

    // One row of the dispatch table, in test order.
    struct Row {
        int kind;             // the kind character's Windows-1250 code
        const char* message;  // the message's name
        void (ServerDispatcher::*handle)(const QString& payload);
    };
    static constexpr int kRowCount = 62;
    static const std::array<Row, kRowCount>& table();
    // The row that a kind character selects; nullptr for a kind that
    // matches no row.
    static const Row* rowFor(QChar kind);

private:
    void dispatchOne(const QString& message);

    // Inline kinds of the session.
    void KeepAlivePing(const QString& payload);
    void AccountInfo(const QString& payload);
    void LoginRefusedComputerTaken(const QString& payload);
    void LoginRefusedTwoLogins(const QString& payload);
    void WelcomeRestricted(const QString& payload);
    void WelcomeLimited(const QString& payload);
    void LoginRefusedBadName(const QString& payload);
    void LoginRefusedDuplicate(const QString& payload);
    void WelcomeNoCredit(const QString& payload);
    void LoginRefusedBadPassword(const QString& payload);
    void LoginDialogRequest(const QString& payload);

    // Rows that hand over to another subsystem's handler.
    void TableRelay(const QString& p);
    void RunningGameScore(const QString& p);
    void PlayerOnline(const QString& p);
    void PlayerOffline(const QString& p);
    void PlayerConnectionLost(const QString& p);
    void PlayerTableState(const QString& p);
    void ServerNotice(const QString& p);
    void GameFinished(const QString& p);
    void LobbySnapshot(const QString& p);
    void GameInterrupted(const QString& p);
    void GameConnectionBreak(const QString& p);
    void SeatPlayerDisconnected(const QString& p);
    void PlayerOnlineQuiet(const QString& p);
    void Welcome(const QString& p);
    void SpectatorArriving(const QString& p);
    void HandComplaintNotice(const QString& p);
    void PlayersLeftList(const QString& p);
    void AccountReply(const QString& p);
    void ComplaintForJudging(const QString& p);
    void WelcomeAlike(const QString& p);
    void ClubMessage(const QString& p);
    void MemberServiceMessage(const QString& p);
    void LeagueMessage(const QString& p);
    void DailyReminder(const QString& p);
    void LobbyFlash(const QString& p);
    void TableReady(const QString& p);
    void AfterGameInfo(const QString& p);
    void SpectatedGameInterrupted(const QString& p);
    void GameStart(const QString& p);
    void GameReturnNotice(const QString& p);
    void OpenTableAdd(const QString& p);
    void OpenTableKeyRemove(const QString& p);
    void PrivateTargetLeft(const QString& p);
    void OpenTableRemove(const QString& p);
    void PasswordChangeReply(const QString& p);
    void TableSnapshot(const QString& p);
    void SpectatorJoined(const QString& p);
    void SpectatorJoinedQuiet(const QString& p);
    void SpectatorLeft(const QString& p);
    void SpectatorLeftQuiet(const QString& p);
    void ImportantTableLine(const QString& p);
    void FriendsTable(const QString& p);
    void FriendsGames(const QString& p);
    void LastLoggedOut(const QString& p);
    void CreditDebts(const QString& p);
    void NextGameStatusAnswer(const QString& p);
    void GameCountStatistics(const QString& p);
    void BulaStatistics(const QString& p);
    void LobbyPlayerIcon(const QString& p);
    void JudgeStatistics(const QString& p);
    void JudgedHandsReply(const QString& p);

    // The login dialog is loaded (not shown) by any reference to it.
    LoginDialogState& dialog();
    // The server has answered the login: a reconnect is no longer under way,
    // and the silence watch of the login ends.
    void loginAnswered();
    // A refusal that allows no further login ("2", "a") while the login
    // dialog is not on the screen (the login came from the connect loop, or
    // from the dialog, which closed when it sent it): the member is told
    // `text` and the program ends, as after a failed connection. True when
    // it did; with the dialog shown the refusal writes into it.
    bool endRefusedWithoutDialog(const QString& text);

    Globals& g_;
    SessionState& state_;
    LoginDialogState& loginDialog_;
    MessageSink& sink_;
    ServerMessageHandlers& handlers_;
    SessionView& view_;
    ConnectionControl* connection_;
    // The batch being dispatched and where its next message starts.
    QString batch_;
    qsizetype next_ = 0;
};

}  // namespace kv
