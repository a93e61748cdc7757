#include "session/ServerDispatcher.h"

#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "protocol/MessageFramer.h"
#include "state/Globals.h"
#include "session/LoginDialogState.h"
#include "protocol/MessageSink.h"
#include "session/ServerMessageHandlers.h"
#include "session/SessionState.h"
#include "session/SessionView.h"

#include <utility>

namespace kv {

ConnectionControl::~ConnectionControl() = default;

// The dispatch table in the order in which kinds are tested; the first row
// whose kind matches handles the message.
const std::array<ServerDispatcher::Row, ServerDispatcher::kRowCount>& ServerDispatcher::table()
{
    using D = ServerDispatcher;
    static const std::array<Row, kRowCount> kTable = {{
    {223, "TableRelay", &D::TableRelay},
    {kKeepAliveKind, "KeepAlivePing", &D::KeepAlivePing},
    {'G', "RunningGameScore", &D::RunningGameScore},
    {'E', "PlayerOnline", &D::PlayerOnline},
    {'F', "PlayerOffline", &D::PlayerOffline},
    {'s', "PlayerConnectionLost", &D::PlayerConnectionLost},
    {'t', "PlayerTableState", &D::PlayerTableState},
    {'x', "AccountInfo", &D::AccountInfo},
    {'8', "ServerNotice", &D::ServerNotice},
    {'H', "GameFinished", &D::GameFinished},
    {'I', "LobbySnapshot", &D::LobbySnapshot},
    {'J', "GameInterrupted", &D::GameInterrupted},
    {'O', "GameConnectionBreak", &D::GameConnectionBreak},
    {20, "SeatPlayerDisconnected", &D::SeatPlayerDisconnected},
    {'K', "PlayerOnlineQuiet", &D::PlayerOnlineQuiet},
    {'3', "Welcome", &D::Welcome},
    {'L', "SpectatorArriving", &D::SpectatorArriving},
    {'B', "HandComplaintNotice", &D::HandComplaintNotice},
    {'Q', "PlayersLeftList", &D::PlayersLeftList},
    {'0', "AccountReply", &D::AccountReply},
    {'2', "LoginRefusedComputerTaken", &D::LoginRefusedComputerTaken},
    {'a', "LoginRefusedTwoLogins", &D::LoginRefusedTwoLogins},
    {'j', "ComplaintForJudging", &D::ComplaintForJudging},
    {'4', "WelcomeRestricted", &D::WelcomeRestricted},
    {'e', "WelcomeLimited", &D::WelcomeLimited},
    {'5', "LoginRefusedBadName", &D::LoginRefusedBadName},
    {'6', "LoginRefusedDuplicate", &D::LoginRefusedDuplicate},
    {'7', "WelcomeAlike", &D::WelcomeAlike},
    {'9', "WelcomeNoCredit", &D::WelcomeNoCredit},
    {'A', "ClubMessage", &D::ClubMessage},
    {204, "MemberServiceMessage", &D::MemberServiceMessage},
    {'d', "LeagueMessage", &D::LeagueMessage},
    {'C', "LoginRefusedBadPassword", &D::LoginRefusedBadPassword},
    {'o', "DailyReminder", &D::DailyReminder},
    {'R', "LoginDialogRequest", &D::LoginDialogRequest},
    {'U', "LobbyFlash", &D::LobbyFlash},
    {'V', "TableReady", &D::TableReady},
    {19, "AfterGameInfo", &D::AfterGameInfo},
    {'W', "SpectatedGameInterrupted", &D::SpectatedGameInterrupted},
    {'Y', "GameStart", &D::GameStart},
    {'y', "GameReturnNotice", &D::GameReturnNotice},
    {205, "OpenTableAdd", &D::OpenTableAdd},
    {207, "OpenTableKeyRemove", &D::OpenTableKeyRemove},
    {'(', "PrivateTargetLeft", &D::PrivateTargetLeft},
    {210, "OpenTableRemove", &D::OpenTableRemove},
    {'c', "PasswordChangeReply", &D::PasswordChangeReply},
    {'f', "TableSnapshot", &D::TableSnapshot},
    {'g', "SpectatorJoined", &D::SpectatorJoined},
    {'.', "SpectatorJoinedQuiet", &D::SpectatorJoinedQuiet},
    {'h', "SpectatorLeft", &D::SpectatorLeft},
    {',', "SpectatorLeftQuiet", &D::SpectatorLeftQuiet},
    {'i', "ImportantTableLine", &D::ImportantTableLine},
    {'D', "FriendsTable", &D::FriendsTable},
    {'w', "FriendsGames", &D::FriendsGames},
    {'k', "LastLoggedOut", &D::LastLoggedOut},
    {'l', "CreditDebts", &D::CreditDebts},
    {'r', "NextGameStatusAnswer", &D::NextGameStatusAnswer},
    {'q', "GameCountStatistics", &D::GameCountStatistics},
    {':', "BulaStatistics", &D::BulaStatistics},
    {'1', "LobbyPlayerIcon", &D::LobbyPlayerIcon},
    {7, "JudgeStatistics", &D::JudgeStatistics},
    {220, "JudgedHandsReply", &D::JudgedHandsReply},
    }};
    return kTable;
}

namespace {

// Row index by kind code, the first row in test order winning; -1 for none.
const std::array<int, 256>& rowIndex()
{
    static const std::array<int, 256> index = [] {
        std::array<int, 256> idx;
        idx.fill(-1);
        const auto& rows = ServerDispatcher::table();
        for (int i = 0; i < ServerDispatcher::kRowCount; ++i)
            if (idx[rows[i].kind] < 0)
                idx[rows[i].kind] = i;
        return idx;
    }();
    return index;
}
}  // namespace

const ServerDispatcher::Row* ServerDispatcher::rowFor(QChar kind)
{
    const char16_t u = kind.unicode();
    const int code = u < 0x80 ? int(u) : Asc(kind);
    // A character without a Windows-1250 byte reads as "?" (63), no kind.
    if (u >= 0x80 && code == 63)
        return nullptr;
    const int i = rowIndex()[code & 0xFF];
    return i < 0 ? nullptr : &table()[i];
}

ServerDispatcher::ServerDispatcher(Globals& g, SessionState& state, LoginDialogState& loginDialog, MessageSink& sink,
                                   ServerMessageHandlers& handlers, SessionView& view, ConnectionControl* connection)
    : g_(g), state_(state), loginDialog_(loginDialog), sink_(sink), handlers_(handlers), view_(view), connection_(connection)
{
}

void ServerDispatcher::DispatchServerMessages(const QString& batch)
{
    // Any batch, a bare ping included, shows that the server is alive.
    g_.lobby.ServerSilenceTicks = 0;
    const QChar end = MsgEnd();
    // The rest of the batch stays in batch_, where a pause of a handler
    // answers the keep-alives in it.
    QString outerBatch = std::exchange(batch_, batch);
    const qsizetype outerNext = std::exchange(next_, 0);
    for (;;) {
        const qsizetype start = next_;
        const qsizetype stop = batch_.indexOf(end, start);
        if (stop < 0)
            break;  // the piece after the last Chr(255) is not a message
        next_ = stop + 1;
        if (stop > start)  // nothing between two Chr(255): no message
            dispatchOne(batch_.mid(start, stop - start));
    }
    batch_ = std::move(outerBatch);
    next_ = outerNext;
}

int ServerDispatcher::AnswerWaitingKeepAlives()
{
    qsizetype end = batch_.lastIndexOf(MsgEnd()) + 1;
    const int answered = RemoveMessagesOfKind(batch_, next_, end, QChar(kKeepAliveKind));
    for (int i = 0; i < answered; ++i)
        sink_.SaljiS(QString(QChar(kKeepAliveAnswer)));
    return answered;
}

void ServerDispatcher::dispatchOne(const QString& message)
{
    const Row* row = rowFor(message.at(0));
    if (row)
        (this->*(row->handle))(message.mid(1));
}

LoginDialogState& ServerDispatcher::dialog()
{
    loginDialog_.Loaded = true;
    return loginDialog_;
}

// --- inline kinds of the session -------------------------------------------

void ServerDispatcher::KeepAlivePing(const QString&) { sink_.SaljiS(QString(QChar(kKeepAliveAnswer))); }

void ServerDispatcher::AccountInfo(const QString& p)
{
    g_.session.JudgeLevel = Mid(p, 1, 1);
    if (Mid(p, 2, 1) == QLatin1String("1")) {
        state_.TipsEnabled = true;
        view_.SetTipsMenuItemVisible(true);
    } else {
        view_.SetTipsMenuItemVisible(false);
    }
    // The check mark means the user chose not to see tips.
    if (view_.IsTipsMenuItemChecked())
        state_.TipsEnabled = false;
    g_.session.UserName = Mid(p, 3);
}

void ServerDispatcher::loginAnswered() { state_.LoginAnswered(); }

bool ServerDispatcher::endRefusedWithoutDialog(const QString& text)
{
    if (loginDialog_.Shown || !connection_)
        return false;
    state_.NoReconnect = true;
    connection_->EndConnectionAttempt();
    view_.ShowMessageBox(text);
    view_.SaveAndQuit();
    return true;
}

void ServerDispatcher::LoginRefusedComputerTaken(const QString& p)
{
    loginAnswered();
    const QString text = QStringLiteral("Sa Vašeg računara već postoji registrovan korisnik '") + p.trimmed()
                         + QStringLiteral("'. Ne možete pristupiti Serveru...");
    if (endRefusedWithoutDialog(text))
        return;
    LoginDialogState& d = dialog();
    d.Status = text;
    d.Check1.Enabled = false;
    d.CmdSysInfo.Enabled = true;
    d.c2.Enabled = true;
    state_.NoReconnect = true;
    view_.LoginDialogChanged();
}

void ServerDispatcher::LoginRefusedTwoLogins(const QString&)
{
    loginAnswered();
    const QString text = QStringLiteral("Već imate dve prijave sa vašeg računara. Ne može nova prijava!");
    if (endRefusedWithoutDialog(text))
        return;
    LoginDialogState& d = dialog();
    d.Status = text;
    d.CmdSysInfo.Enabled = true;
    d.c2.Enabled = true;
    state_.NoReconnect = true;
    view_.LoginDialogChanged();
}

void ServerDispatcher::WelcomeRestricted(const QString& p)
{
    state_.RestrictedWelcome = true;
    state_.NoReconnect = true;
    handlers_.ShowWelcome(p);
    g_.session.MyStatus = 4;
    if (!p.contains(QLatin1String("novu"))) {
        handlers_.ShowInstallationNoticePanel();
        for (int i = 0; i <= 4; ++i)
            handlers_.SetLobbyMenuLabelEnabled(i, false);
    }
}

void ServerDispatcher::WelcomeLimited(const QString& p)
{
    state_.NoReconnect = true;
    handlers_.ShowWelcome(p);
    g_.session.MyStatus = 4;
    for (int i : {0, 1, 2, 4})
        handlers_.SetLobbyMenuLabelEnabled(i, false);
}

void ServerDispatcher::LoginRefusedBadName(const QString&)
{
    loginAnswered();
    LoginDialogState& d = dialog();
    d.Shown = true;
    d.Status = QStringLiteral("Pogrešno korisničko ime! Ukucajte Vaše Korisničko ime i Lozinku!");
    d.CmdOK.Enabled = true;
    d.c1.Enabled = true;
    g_.session.MyStatus = 4;
    view_.ShowLoginDialog();
}

void ServerDispatcher::LoginRefusedDuplicate(const QString&)
{
    loginAnswered();
    state_.NoReconnect = true;
    if (connection_) {
        connection_->CloseServerSocket();
        connection_->StopConnectLoop();
    }
    view_.ShowMessageBox(
        QStringLiteral("Druga prijava s istim korisničkim imenom! Pokušajte za 10-tak sekundi ponovo prijavu!"));
    view_.SaveAndQuit();
}

void ServerDispatcher::WelcomeNoCredit(const QString& p)
{
    handlers_.ShowWelcome(p);
    view_.AddLobbyChatLine(QStringLiteral("Pogledajte (ovde)") + state_.WebSiteAddress
                               + QStringLiteral("/pref/UplataKredita.htm kako možete uplatiti kredite za igranje!"),
                           3, false, false, 10, 0);
}

void ServerDispatcher::LoginRefusedBadPassword(const QString&)
{
    loginAnswered();
    LoginDialogState& d = dialog();
    d.Shown = true;
    d.Status = QStringLiteral("Pogrešna Lozinka! Ukucajte Vašu ispravnu lozinku!");
    d.CmdOK.Enabled = true;
    d.c1.Enabled = true;
    d.Text1[0].Text = g_.session.UserName;
    d.FocusedField = 1;
    view_.ShowLoginDialog();
}

void ServerDispatcher::LoginDialogRequest(const QString&)
{
    loginAnswered();
    view_.SetTableWindowEnabled(false);
    LoginDialogState& d = dialog();
    d.Shown = true;
    d.FocusedField = 0;
    if (g_.session.UserName.size() > 2) {
        d.Text1[0].Text = g_.session.UserName;
        d.FocusedField = 1;
    }
    view_.ShowLoginDialog();
}

// --- rows of the other subsystems --------------------------------------------

void ServerDispatcher::TableRelay(const QString& p) { handlers_.HandleTableRelayMessage(p); }
void ServerDispatcher::RunningGameScore(const QString& p) { handlers_.HandleTableScoreUpdate(p); }
void ServerDispatcher::PlayerOnline(const QString& p) { handlers_.HandlePlayerOnline(p, 0); }
void ServerDispatcher::PlayerOffline(const QString& p) { handlers_.HandlePlayerOffline(p); }
void ServerDispatcher::PlayerConnectionLost(const QString& p) { handlers_.HandlePlayerConnectionLost(p); }
void ServerDispatcher::PlayerTableState(const QString& p) { handlers_.HandlePlayerTableState(p); }
void ServerDispatcher::ServerNotice(const QString& p) { handlers_.ShowServerNotice(p); }
void ServerDispatcher::GameFinished(const QString& p) { handlers_.HandleGameFinished(p); }
void ServerDispatcher::LobbySnapshot(const QString& p) { handlers_.HandleLobbySnapshot(p); }
void ServerDispatcher::GameInterrupted(const QString& p) { handlers_.HandleGameInterrupted(p); }
void ServerDispatcher::GameConnectionBreak(const QString& p) { handlers_.HandleConnectionInterruption(p); }
void ServerDispatcher::SeatPlayerDisconnected(const QString& p) { handlers_.HandlePlayerDisconnectedAtTable(p); }
void ServerDispatcher::PlayerOnlineQuiet(const QString& p) { handlers_.HandlePlayerOnline(p, 1); }
void ServerDispatcher::Welcome(const QString& p) { handlers_.ShowWelcome(p); }
void ServerDispatcher::SpectatorArriving(const QString& p) { handlers_.HandleSpectatorWait(p); }
void ServerDispatcher::HandComplaintNotice(const QString& p) { handlers_.ShowHandComplaint(p); }

void ServerDispatcher::PlayersLeftList(const QString& p)
{
    // Three 10-character names; each leaves the members list silently.
    for (int at : {1, 11, 21})
        handlers_.HandlePlayerOffline(QStringLiteral("02") + Mid(p, at, 10).trimmed());
}

void ServerDispatcher::AccountReply(const QString& p) { handlers_.HandleAccountReply(p); }
void ServerDispatcher::ComplaintForJudging(const QString& p) { handlers_.ShowComplaintForJudging(p, 0); }
void ServerDispatcher::WelcomeAlike(const QString& p) { handlers_.ShowWelcome(p); }
void ServerDispatcher::ClubMessage(const QString& p) { handlers_.HandleClubMessage(p); }
void ServerDispatcher::MemberServiceMessage(const QString& p) { handlers_.HandleMemberServiceMessage(p); }
void ServerDispatcher::LeagueMessage(const QString& p) { handlers_.HandleLeagueMessage(p); }
void ServerDispatcher::DailyReminder(const QString& p) { handlers_.Podsetnik(p); }
void ServerDispatcher::LobbyFlash(const QString& p) { handlers_.HandleLobbyFlash(p); }
void ServerDispatcher::TableReady(const QString& p) { handlers_.HandleTableReady(p); }
void ServerDispatcher::AfterGameInfo(const QString& p) { handlers_.ShowServerInfoAfterGame(Mid(p, 1, 1), Mid(p, 2)); }
void ServerDispatcher::SpectatedGameInterrupted(const QString& p) { handlers_.HandleSpectatedGameInterrupted(p); }

void ServerDispatcher::GameStart(const QString& p)
{
    handlers_.BeginGameStart();
    handlers_.HandleGameStart(p);
}

void ServerDispatcher::GameReturnNotice(const QString& p) { handlers_.HandleGameReturnNotice(p); }
void ServerDispatcher::OpenTableAdd(const QString& p) { handlers_.AddTableToGrid(p); }
void ServerDispatcher::OpenTableKeyRemove(const QString& p) { handlers_.ObrisiDvaIgraca(p); }
void ServerDispatcher::PrivateTargetLeft(const QString& p) { handlers_.HandlePrivateTargetLeft(p); }
void ServerDispatcher::OpenTableRemove(const QString& p) { handlers_.ObrisiGrid2(UnpackDigitPairs(p)); }
void ServerDispatcher::PasswordChangeReply(const QString& p) { handlers_.HandlePasswordChangeReply(p); }

void ServerDispatcher::TableSnapshot(const QString& p)
{
    if (g_.session.IsSpectating)
        handlers_.HandleTableSnapshot(p);
}

void ServerDispatcher::SpectatorJoined(const QString& p) { handlers_.HandleSpectatorJoined(p, false); }
void ServerDispatcher::SpectatorJoinedQuiet(const QString& p) { handlers_.HandleSpectatorJoined(p, true); }
void ServerDispatcher::SpectatorLeft(const QString& p) { handlers_.HandleSpectatorLeft(p, false); }
void ServerDispatcher::SpectatorLeftQuiet(const QString& p) { handlers_.HandleSpectatorLeft(p, true); }
void ServerDispatcher::ImportantTableLine(const QString& p) { handlers_.HandleImportantTableLine(p); }
void ServerDispatcher::FriendsTable(const QString& p) { handlers_.ShowFriendsTable(p); }
void ServerDispatcher::FriendsGames(const QString& p) { handlers_.ShowFriendsGames(p); }
void ServerDispatcher::LastLoggedOut(const QString& p) { handlers_.HandleLastLoggedOut(p); }
void ServerDispatcher::CreditDebts(const QString& p) { handlers_.ShowCreditDebts(p); }
void ServerDispatcher::NextGameStatusAnswer(const QString& p) { handlers_.ShowNextGameStatus(p); }
void ServerDispatcher::GameCountStatistics(const QString& p) { handlers_.ShowGameStatistics(p); }
void ServerDispatcher::BulaStatistics(const QString& p) { handlers_.ShowBulaStatistics(p); }
void ServerDispatcher::LobbyPlayerIcon(const QString& p) { handlers_.SetLobbyPlayerIcon(Mid(p, 1, 1), Mid(p, 2)); }
void ServerDispatcher::JudgeStatistics(const QString& p) { handlers_.HandleJudgeStatistics(p); }
void ServerDispatcher::JudgedHandsReply(const QString& p) { handlers_.HandleJudgeReviewMessage(p); }

}  // namespace kv
