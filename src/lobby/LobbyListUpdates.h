#pragma once
// The lobby's lists filled and kept current from the server: the members on
// line, the open tables and the running games, from the welcome, the lobby
// snapshot "I", the open table Chr(205), the game "AD", the score update "G",
// the spectating marks "AX"/"AY" and the rating picture "1". The lists are
// the LobbyModel's Grid1 and Grid2; every lookup goes by the keys the rows
// keep (a member's name, a game's number, an open table's key).
#include <QString>

namespace kv {

struct Globals;
class LobbyModel;
class ClubView;
struct ClubState;

// The hint shown on the lists and chat panes to a member in state 0.
inline const QString kRightButtonHint = QStringLiteral("Pritisnite desni taster miša za meni...");

// What the lists' updates ask of the client.
class LobbyListUpdatesPort {
public:
    virtual ~LobbyListUpdatesPort() = default;
    // Takes a member off the players list without a chat line (the presence
    // handler with the "02" body).
    virtual void RemoveMember(const QString& body) = 0;
    // The league and cup periods and the weekly league's number as the club
    // message "Ah" announced them (characters 9..12 are read; empty before).
    virtual QString LeagueCupPeriods() const = 0;
    virtual QString WeeklyLeagueNumber() const = 0;
};

class LobbyListUpdates {
public:
    LobbyListUpdates(Globals& g, LobbyModel& lobby, ClubState& club, ClubView& view, LobbyListUpdatesPort& port);

    // Record lengths of the three lists.
    static constexpr int kPlayerRecord = 15;
    static constexpr int kTableRecord = 33;
    static constexpr int kGameRecord = 50;

    // Players list: whole 15-character records; a partial record at the end
    // is ignored.
    void FillOnlinePlayersGrid(const QString& list);
    void SetLobbyPlayerIcon(const QString& ratingDigit, const QString& name);

    // Tables list: open tables (33 characters each) and running games (50).
    void FillOpenTablesGrid(const QString& list);
    void AddTableToGrid(const QString& record);
    void FillRunningGamesGrid(const QString& list);
    // "AD": the payload after the two kind characters.
    void AddLobbyGame(const QString& payload);

    // "I": players Chr(254) games. "G": the score update. "AX"/"AY".
    void HandleLobbySnapshot(const QString& payload);
    void HandleTableScoreUpdate(const QString& payload);
    void MarkLobbyGame(const QString& gameNumber, bool closed);

    // The kind suffix, header colour and chat text of a competition digit.
    struct Competition {
        QString suffix;
        unsigned colour;
    };
    static Competition CompetitionColours(const QString& kind);
    QString CompetitionText(const QString& kind) const;

private:
    void addGameBlock(int number, const QString& bule, const QString& kind, const QString& spectators, bool open);
    void fillSeat(int row, const QString& name, int state, const QString& score, const QString& category);
    void showBlockCount();

    Globals& g_;
    LobbyModel& F9_;
    ClubState& club_;
    ClubView& view_;
    LobbyListUpdatesPort& port_;
};

}  // namespace kv
