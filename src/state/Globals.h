#pragma once
// The globals of one running client, under the names the club's program uses
// for them, grouped by who owns them. One instance lives in each `Client`;
// nothing here is static, so several clients can run in one process.
#include <QByteArray>
#include <QString>
#include <array>

namespace kv {

// A spectator let in during a hand he never saw dealt cannot score it: he
// watches the table again, by himself, to get the summary that holds it. He
// has left it ("F") and awaits the answer, or has asked again ("D") and
// awaits the new "L".
enum class SpectatorRewatch { None, Leaving, Entering };

// Identity and session globals.
struct SessionGlobals {
    QString UserName;
    QString UserPassword;
    bool IsConnected = false;
    bool IsAtTable = false;
    bool IsSpectating = false;
    int MySeat = 0;  // 1..3 a player; 3 + s a spectator following seat s
    QString CurrentGameId;
    int ReviewMode = 0;
    int MyStatus = 0;
    QString JudgeLevel;
    QString MachineId;
    QString InvisibleLogin = QStringLiteral("0");
    QString CommandLineText;
    bool AwaitingReconnect = false;
    QString SavedPassword;
    // Read from the settings by the connect loop for the login request.
    QString CreditChoice = QStringLiteral("0");
    QString MessageGender = QStringLiteral("0");
    QString PlayWithCategories = QStringLiteral("0");
    int FinishedGamesFilter = 0;
    // The page a too-old client is sent to, and whether asking for it worked.
    QString DownloadUrl;
    long ShellResult = 0;
    // Set while the table counts down a broken-off game.
    int InterruptCountdownFlag = 0;
    SpectatorRewatch Rewatch = SpectatorRewatch::None;
    // The game's record for the server (the whole text of Part.dat) that the
    // disk refused: the later record, which the file should have held. The
    // client keeps it for the run, whatever the tables after it: the next
    // login sends it in the file's place, the program's end tries it once
    // more; sent or written, it goes.
    QString UnwrittenPendingRecord;
};

// Lobby globals.
struct LobbyGlobals {
    QString SelectedPlayer;
    QString ProposalFrom;
    QString ChatTarget;
    int IdleTicks = 0;
    int ServerSilenceTicks = 0;
    QString ThreeStateOption;
    QString ProposalPartner;
    // The user accepted the invitation from ProposalFrom and ProposalPartner.
    bool ProposalAccepted = false;
    std::array<QString, 2> InvitedPlayers;  // (1..2) as 0..1
    QString SelectedPlayer2;
    QString SelectedPlayer3;
    QString SpectatorViewSeat;  // "1".."3": the seat whose cards a spectator follows
    // Session timer: ticks waited for the table after a game start.
    int JoinWaitTicks = 0;
    // First row of the selected block of the tables grid; -1 none.
    int SelectedTableRow = -1;
    // The fireworks show of the day's best players is on (or asked for).
    bool FireworksActive = false;
    // The data of the question waiting on the lobby's yes/no panel.
    QString PendingConfirmRequest;
    QString LoanTarget;
    QString GiftTarget;
    int GiftAmount = 0;
    QString FriendRequestTarget;
};

// Mirrors of settings read at start-up.
struct SettingsMirror {
    QString SoundSetting;
    int CardSetOffset = 0;
    int CardSortOrder = 0;
    QString Notifications;
};

// Globals of the game at the table (indexed by seat 1..3; element 0 unused).
struct TableGlobals {
    std::array<QString, 4> PlayerNames;
    std::array<QString, 4> Hands;
    std::array<int, 4> SeatBule{};
    std::array<int, 4> PauseTotal{};
    std::array<int, 4> SeatGender{};  // 0 male, 1 female
    QString ScoreSheet;
    QString RefeMarks;                // 7 digits
    int HandNumber = 0;
    int PendingSortOrder = 2;         // 2: no sort order pending
    QString ScrambleKey;
    int ClickedSeat = 0;              // the seat of the name label last right-clicked
    // Pauses and table agreements.
    std::array<int, 4> PauseCurrent{};      // seconds the seat to act waited in this turn
    std::array<bool, 4> PausePermitted{};   // the seat may pause without being timed
    int EndGameAccepts = 0;                 // acceptances of the pending end proposal
    bool EndGameProposed = false;           // this user proposed ending the game
    int DeleteGameAccepts = 0;              // acceptances of the pending delete proposal
    bool DeleteGameProposed = false;        // this user proposed deleting the game
    QString FriendsGame = QStringLiteral("0");  // "1": a game among friends (no think clock)
};

// Window globals.
struct WindowGlobals {
    QString DataFolder;
    double DpiScale = 1.0;
    // The shared outline buffer and its byte count (window outlines).
    QByteArray RegionData;
    int RegionDataSize = 0;
    // Month names 1..12 (January first), read by the table window's start-up.
    std::array<QString, 13> MonthNames;
    // The windows their own minimise hid into the notification area. The
    // window system no longer counts a hidden window as minimised; these
    // do, until they are shown again.
    bool TableInTray = false;
    bool LobbyInTray = false;
};

struct Globals {
    SessionGlobals session;
    LobbyGlobals lobby;
    SettingsMirror settings;
    WindowGlobals window;
    TableGlobals table;
};

}  // namespace kv
