#pragma once
// The club's messages outside a table: the club family "A" (chat lines,
// response times, game proposals and their answers, loans, notices, the
// login mailbox, renames, spectating, list updates, reports), the member
// services Chr(204), the daily reminder "o" and the presence messages ("E",
// "K", "F", "s", "t", Chr(207), Chr(210), "U", "("). Each code is one named
// handler; the two families dispatch through one table each, in the order
// the server's codes are tested.
#include "lobby/ClubView.h"
#include "shell/ResponseTimeQuery.h"

#include <QString>
#include <array>
#include <functional>

namespace kv {

struct Globals;
class LobbyModel;
class TableEngine;
struct FrmMenuModel;
struct FrmMenu1Model;

// The club's state kept beside the lobby: proposals, loans, gifts,
// friendship, response-time requests, the fireworks, the user's own entry.
// The invitation's sender, partner and acceptance are the lobby's globals
// (ProposalFrom, ProposalPartner, ProposalAccepted), which the table's
// preparation and the way back to the lobby clear as well.
struct ClubState {
    QString CreditGame = QStringLiteral("0");
    QString NextGameStatusKind;
    QString NextGameStatusName;
    int PendingBule = 0;
    int PendingRefe = 0;
    bool ShowPlayerPictures = true;
    QString MyCategory;
    QString SelfRating;
    bool FirstLoginTipShown = false;
    QString ChatTarget2;
    QString SelectedTablePlayer;
    // The options dialog's status label (Form6.Status).
    QString OptionsStatus;
};

class ClubDispatch {
public:
    ClubDispatch(Globals& g, LobbyModel& lobby, FrmMenuModel& frmMenu, FrmMenu1Model& frmMenu1,
                 std::function<TableEngine&()> table, ClubView& view);

    ClubState s;
    // The user's own and another player's response-time query, shared by
    // the lobby's and the table's menus; their answers arrive here.
    ResponseTimeQuery OwnQuery;
    ResponseTimeQuery PlayerQuery;

    // "A": code + body.
    void HandleClubMessage(const QString& text);
    // Chr(204): code + body.
    void HandleMemberServiceMessage(const QString& text);
    // "o": the daily reminder.
    void Podsetnik(const QString& text);
    // "X" of the member services: the user's last ten games.
    void Poslednih10Partija(const QString& records);

    // Presence.
    void HandlePlayerOnline(const QString& body, bool quiet);
    void HandlePlayerOffline(const QString& body);
    void HandlePlayerConnectionLost(const QString& body);
    void HandlePlayerTableState(const QString& body);
    void ObrisiGrid2(const QString& digits);
    void ObrisiDvaIgraca(const QString& key);
    void HandleLobbyFlash();
    void HandlePrivateTargetLeft();

    // The lobby's answer to a waiting invitation (accept or refuse).
    void OdgNaPredlog(bool accept);
    // The lobby's own-name test and the info pane.
    bool fnNemaMe() const;
    void OpenInfoPanel();
    // A player starts ("k") or stops ("") watching a game.
    void UpdateSpectatorMark(const QString& gameNumber, const QString& name, const QString& mark);

    // One row of a family's dispatch table.
    struct Row {
        int code;            // the code character's Windows-1250 code
        const char* message;  // the message's name
        void (ClubDispatch::*handle)(const QString& body);
    };
    static constexpr int kClubCodes = 63;
    static constexpr int kServiceCodes = 27;
    static const std::array<Row, kClubCodes>& clubTable();
    static const std::array<Row, kServiceCodes>& serviceTable();

private:
    // Club chat and response times.
    void ClubChatLine(const QString& b);
    void ClubChatLineLobby(const QString& b);
    void chatLine(const QString& b, bool toSpectatorTable);
    void OwnResponseTime(const QString& b);
    void ResponseProbe(const QString& b);
    void ResponseProbeAlt(const QString& b);
    void PlayerResponseTime(const QString& b);
    // Proposals.
    void ProposalEcho(const QString& b);
    void ProposalEchoAlt(const QString& b);
    void GameInvitation(const QString& b);
    void GameInvitationFromTwo(const QString& b);
    void invitation(const QString& b, bool fromTwo);
    void CreditTooLowForCreditGame(const QString& b);
    void ProposalRefusedNoCredit(const QString& b);
    void ProposalRefusedNoCreditPlay(const QString& b);
    void ProposalRefusedFriendsOnly(const QString& b);
    void ProposalRefusedCreditOnly(const QString& b);
    void ProposalRefusedIgnore(const QString& b);
    void ProposalRefusedOwnInterrupted(const QString& b);
    void ProposalRefusedTheirInterrupted(const QString& b);
    void ProposalRefusedLoggedOut(const QString& b);
    void ProposalRefusedPlaying(const QString& b);
    void ProposalRefusedBusy(const QString& b);
    void ProposalRefusedYouHaveOffer(const QString& b);
    void ProposalRefusedTheyHaveOffer(const QString& b);
    void ProposalRefusedCategory(const QString& b);
    void refusal(const QString& line, int colour, const QString& sound);
    QString invited(const QString& b) const;
    void InvitationUnanswered(const QString& b);
    void InvitationUnansweredQuiet(const QString& b);
    void InvitationExpired(const QString& b);
    void ProposalPanelClose(const QString& b);
    void ProposalCleared(const QString& b);
    void ProposalAcceptedNotice(const QString& b);
    void ProposalDeclinedNotice(const QString& b);
    void clearInvitation();
    void clearProposal();

    // Loans, notices, mailbox, renames, spectating, lists and reports.
    void CreditTooLowToLend(const QString& b);
    void LendRefusedLimit(const QString& b);
    void LendRefusedOverdrawn(const QString& b);
    void LendDone(const QString& b);
    void CreditReceived(const QString& b);
    void MessageRefusedIgnore(const QString& b);
    void OfflineMessageStored(const QString& b);
    void PlayerLoginInfo(const QString& b);
    void OptionsStored(const QString& b);
    void LoginMailbox(const QString& b);
    void AccountRenamedByServer(const QString& b);
    void NameChanged(const QString& b);
    void SpectatorsFull(const QString& b);
    void SpectatorsForbidden(const QString& b);
    void TableClosedReturn(const QString& b);
    void TableJoinFailed(const QString& b);
    void LobbyMarkP(const QString& b);
    void LobbyMarkZ(const QString& b);
    void LobbyMarkV(const QString& b);
    void LobbyMarkClear(const QString& b);
    void SpectatingEnded(const QString& b);
    void SpectatorJoinMark(const QString& b);
    void SpectatorLeaveMark(const QString& b);
    void LobbyGameAdd(const QString& b);
    void LobbyGameMarkOff(const QString& b);
    void LobbyGameMarkOn(const QString& b);
    void ComplaintOutcome(const QString& b);
    void PlayerStatistics(const QString& b);
    void InterruptedAndComplainedGames(const QString& b);
    void DuelScore(const QString& b);
    void ClubStatistics(const QString& b);
    void LeagueCupPeriodsUpdate(const QString& b);
    void startFireworks();

    // Member services.
    void GiftRefusedNoCredit(const QString& b);
    void GiftDone(const QString& b);
    void CreditGiftsReport(const QString& b);
    void SoundMessage(const QString& b);
    void CommentOrIgnoreResult(const QString& b);
    void IgnoreRemoveResult(const QString& b);
    void IgnoreListReport(const QString& b);
    void SavedHandRequest(const QString& b);
    void TableJoinFailedB(const QString& b);
    void SpectatorCancelled(const QString& b);
    void FriendshipMessage(const QString& b);
    void SpectatingAllowedNotice(const QString& b);
    void SpectatingForbiddenNotice(const QString& b);
    void InvisibleTimeUp(const QString& b);
    void ComplaintErrorNotFound(const QString& b);
    void ComplaintErrorServerBreak(const QString& b);
    void ComplaintErrorFinished(const QString& b);
    void ComplaintErrorFriends(const QString& b);
    void ComplaintErrorNotYours(const QString& b);
    void ComplaintErrorTooEarly(const QString& b);
    void ComplaintErrorRepeated(const QString& b);
    void ComplaintFiled(const QString& b);
    void JudgingHandCount(const QString& b);
    void GameDeletedNotice(const QString& b);
    void PendingRecordReceived(const QString& b);
    void LastTenGames(const QString& b);
    void PlayerConnectionWait(const QString& b);
    void serviceNotice(const QString& text, bool sound);

    // Shared steps.
    bool tableInView() const;
    bool lobbyInView() const;
    void serverLine(const QString& text, int pane = 0, int size = 10);
    void tableJoinFailed();
    void sendPendingGame();
    void setChatTargetOne(const QString& name);
    void removeSilently(const QString& name);

    Globals& g_;
    LobbyModel& F9_;
    FrmMenuModel& frmMenu_;
    FrmMenu1Model& frmMenu1_;
    std::function<TableEngine&()> table_;
    ClubView& view_;
};

}  // namespace kv
