#pragma once
// What the lobby's two lists do with the mouse: a click selects a member or
// a game's block and chooses the chat target (the caption above the chat
// input tells the chat input who its lines go to); a right click prepares
// and names the pop-up menu to open; the spectate, join and leave items act
// on what the right click chose. Rows are given as indices of the lists.
#include <QString>

namespace kv {

struct Globals;
class LobbyModel;
struct ClubState;
struct FrmMenuModel;
class ClubView;
class TableEngine;

enum class LobbyPopup { None, Grid1_Ja, Grid1_On, Grid2_RM, mnGrid22, mnGrid222 };

// The chat-target captions.
namespace captions {
inline const QString kToAll = QStringLiteral("Slanje poruke svim igračima");
inline const QString kToOne = QStringLiteral("Slanje poruke igraču:");
inline const QString kToTwo = QStringLiteral("Slanje poruke igračima:");
inline const QString kDelayed = QStringLiteral("Slanje odložene poruke igraču:");
}  // namespace captions

// What the lists' clicks ask of the client and the windows.
class LobbyGridClicksPort {
public:
    virtual ~LobbyGridClicksPort() = default;
    // The lobby's fireworks timer is running.
    virtual bool FireworksRunning() const = 0;
    // The table window's chat input is enabled.
    virtual bool TableChatInputEnabled() const = 0;
    // The table chat input gets the text, its caret at the end, and the focus.
    virtual void StartTableChatLine(const QString& text) = 0;
    virtual void FocusLobbyChatInput() = 0;
    virtual void CloseInfoPanel() = 0;
    // Spectating starts: a resumed game is not being joined.
    virtual void ClearResumingGame() = 0;
    // The table's model (the terms of an open table are prepared in it).
    virtual TableEngine& Table() = 0;
};

class LobbyGridClicks {
public:
    LobbyGridClicks(Globals& g, LobbyModel& lobby, ClubState& club, FrmMenuModel& frmMenu, ClubView& view,
                    LobbyGridClicksPort& port);

    static constexpr unsigned kSelected = 0xCAE2C8;
    static constexpr unsigned kRest = 0x90C28C;

    // The players list. `row`: the row clicked (-1 below the last one).
    void Grid1_Click(int row);
    LobbyPopup Grid1_MouseDown(bool right, int row);
    // The tables list.
    void Grid2_Click(int row);
    LobbyPopup Grid2_MouseDown(bool right, int row);

    // The items of the tables list's pop-ups.
    void Grid2_kibic_Click();
    void mnUkljuciSeUPartiju_Click();
    void mnIskljuciSeIzPartije_Click();

    // A partner of a proposal being composed holds the partner slot (not a
    // member the user waits for at his table).
    bool partnerChosen() const;
    // The caption for one member, or for him and the partner when a partner
    // is chosen and he is another member; sets the chat target.
    void chooseChatTarget(const QString& name);

    bool GridRightClick = false;
    int SelectedTableRow = -1;
    int ClickedTableRow = 0;
    int Grid2ClickedRow = -1;
    QString JoinTableNumber;

private:
    void chatToAll();
    bool own(const QString& name) const;

    Globals& g_;
    LobbyModel& F9_;
    ClubState& club_;
    FrmMenuModel& menu_;
    ClubView& view_;
    LobbyGridClicksPort& port_;
};

}  // namespace kv
