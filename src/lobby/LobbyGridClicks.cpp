/*
 * Handles clicks and mouse-downs on the lobby's players list (Grid1) and tables list (Grid2): it
 * selects and colours rows, picks the lobby chat target, and enables and captions popup menu
 * items. Each mouse-down handler returns which popup the window should show. A right mouse-down
 * sets GridRightClick before it calls the matching click handler, which then keeps the chat target
 * as it is. The tables list comes in blocks of four rows: a header row at a multiple of 4, then
 * three seat rows. The watch and join items send their requests through the view, using the
 * selection the clicks left behind.
 */
#include "lobby/LobbyGridClicks.h"

#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "lobby/ClubDispatch.h"
#include "lobby/LobbyModel.h"
#include "state/Globals.h"
#include "state/MenuHolder.h"

namespace kv {

namespace {
// The text of a free seat in the tables list: clicking it picks no chat target, and right-clicking
// it offers joining the table.
const QString kFree = QStringLiteral("SLOBODNO");
const QString kGap = QStringLiteral("   ");

// Starting to watch a game from the lobby: a spectator has no move to take
// back and no game to propose ending, and the table's preparation for
// watching leaves these items as an earlier game of the user's left them.
void hideSeatedOnlyItems(FrmMenuModel& m)
{
    m.mnVratiPotez.Visible = false;
    m.mnZavPart.Visible = false;
}
}  // namespace

LobbyGridClicks::LobbyGridClicks(Globals& g, LobbyModel& lobby, ClubState& club, FrmMenuModel& frmMenu, ClubView& view,
                                 LobbyGridClicksPort& port)
    : g_(g), F9_(lobby), club_(club), menu_(frmMenu), view_(view), port_(port)
{
}

// Names are compared with the session's user name ignoring case.
bool LobbyGridClicks::own(const QString& name) const { return name.toUpper() == g_.session.UserName.toUpper(); }

// Uses the same test as `waiting` in Grid1_MouseDown: a partner counts as chosen when ImeIgraca
// has a caption and the second character of Igrac23's caption is not "e".
bool LobbyGridClicks::partnerChosen() const
{
    return !F9_.ImeIgraca.Caption.isEmpty() && Mid(F9_.Igrac23.Caption, 2, 1) != QLatin1String("e");
}

void LobbyGridClicks::chatToAll()
{
    F9_.Label4.Caption = captions::kToAll;
    F9_.Image10.Visible = false;
    F9_.Picture9.Enabled = false;
}

// With a chosen partner other than `name`, the partner becomes the second target and the label
// names both, as "name, partner". Otherwise only `name` is named, and ChatTarget2 keeps whatever
// it held before.
void LobbyGridClicks::chooseChatTarget(const QString& name)
{
    g_.lobby.ChatTarget = name;
    const QString& partner = F9_.ImeIgraca.Caption;
    if (partnerChosen() && name != partner) {
        club_.ChatTarget2 = partner;
        F9_.Label4.Caption = captions::kToTwo + kGap + name + QStringLiteral(", ") + partner;
    } else {
        F9_.Label4.Caption = captions::kToOne + kGap + name;
    }
    F9_.Picture9.Enabled = true;
}

// --- players list -------------------------------------------------------------

void LobbyGridClicks::Grid1_Click(int s)
{
    // The idle count is reset and the info panel closed on every click, even when the list is
    // empty or the click is ignored.
    g_.lobby.IdleTicks = 0;
    port_.CloseInfoPanel();
    PlayersList& grid = F9_.Grid1;
    if (grid.Rows() == 0 || g_.session.MyStatus == 4)
        return;
    // Every row is recoloured. When `s` is out of range, no row matches, so all rows end up kRest
    // before the return below.
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c <= 4; ++c)
            grid.cell(r, c).BackColor = r == s ? kSelected : kRest;
    if (s < 0 || s >= grid.Rows())
        return;
    grid.Row = s;
    // Status 7, or a right click (GridRightClick is set by Grid1_MouseDown before it calls here),
    // selects the row without changing the chat target.
    if (g_.session.MyStatus != 7 && !GridRightClick) {
        const QString name = grid.TextMatrix(s, 0);
        if (own(name))
            chatToAll();
        else
            chooseChatTarget(name);
    }
    if (F9_.Text1.Enabled)
        port_.FocusLobbyChatInput();
}

LobbyPopup LobbyGridClicks::Grid1_MouseDown(bool right, int row)
{
    PlayersList& grid = F9_.Grid1;
    if (port_.FireworksRunning() || grid.Rows() == 0)
        return LobbyPopup::None;
    auto& session = g_.session;
    if (view_.TableVisible()) {
        // A negative row falls back to the list's current Row. While the table is shown, a left
        // click on another member's name starts a table chat line such as "!name!", and no popup
        // opens.
        const QString name = grid.TextMatrix(row >= 0 ? row : grid.Row, 0);
        if (!right && port_.TableChatInputEnabled() && name != session.UserName && !name.isEmpty())
            port_.StartTableChatLine(QLatin1Char('!') + name + QLatin1Char('!'));
        return LobbyPopup::None;
    }
    // A left mouse-down only clears GridRightClick, so the click that follows picks the chat
    // target.
    if (!right) {
        GridRightClick = false;
        return LobbyPopup::None;
    }
    GridRightClick = true;
    if (session.MyStatus == 4)
        return LobbyPopup::None;
    // A row out of range or a blank name gives no popup and changes no menu item.
    if (row < 0 || row > grid.Rows() - 1 || grid.TextMatrix(row, 0).trimmed().isEmpty())
        return LobbyPopup::None;
    grid.Row = row;
    Grid1_Click(row);
    grid.Col = 0;
    // The user's own row enables the credit items; lending credits also needs status 3 or 5.
    if (own(grid.TextMatrix(row, 0))) {
        menu_.mnPozajmljeniK.Enabled = true;
        menu_.mnPoklonjeniKrediti.Enabled = true;
        if (session.MyStatus == 3 || session.MyStatus == 5)
            menu_.MPreosKred.Enabled = true;
        return LobbyPopup::Grid1_Ja;
    }
    auto& lobby = g_.lobby;
    lobby.SelectedPlayer = grid.TextMatrix(row, 0);
    // The member's state as the list keeps it (the colour shows it).
    const int state = grid.row(row).state;
    const bool red = state == 0, black = state == 3 || state == 6, purple = state == 5, workspace = state == 4;

    // Three caption cases. The member is the shown partner: propose, with the remove-player items
    // shown. No partner is shown: the items choose the 2nd and 3rd player. Any other case:
    // propose, with the remove items hidden.
    if (F9_.ImeIgraca.Visible && F9_.ImeIgraca.Caption == lobby.SelectedPlayer) {
        menu_.MPredPart.Caption = QStringLiteral("Predloži partiju");
        menu_.MPredPartKredit.Caption = QStringLiteral("Predloži partiju u kredit");
        menu_.mnUkloniIgraca.Visible = menu_.mnCrtaUkloniIgraca.Visible = true;
    } else if (!F9_.ImeIgraca.Visible) {
        menu_.MPredPart.Caption = QStringLiteral("Izbor 2. igrača");
        menu_.MPredPartKredit.Caption = QStringLiteral("Izbor 3. igrača");
        menu_.MPredPart.Enabled = true;
        menu_.MPredPartKredit.Visible = menu_.MPredPartKredit.Enabled = true;
        menu_.mnUkloniIgraca.Visible = menu_.mnCrtaUkloniIgraca.Visible = false;
    } else {
        menu_.MPredPart.Caption = QStringLiteral("Predloži partiju");
        menu_.MPredPartKredit.Caption = QStringLiteral("Predloži partiju u kredit");
        menu_.MPredPartKredit.Visible = true;
        menu_.mnUkloniIgraca.Visible = menu_.mnCrtaUkloniIgraca.Visible = false;
    }

    const int me = session.MyStatus;
    const QString& slot = F9_.Igrac23.Caption;
    const bool waiting = Mid(slot, 2, 1) == QLatin1String("e");
    // Example: status 6, a black member, a partner shown. mnPrijatelj is enabled just below, then
    // disabled again further down, because the credit-proposal branch needs status 3.
    if (me == 3 || me == 5 || me == 6) {
        if (red || workspace || me == 5) {
            menu_.mnPozajmica.Enabled = false;
            menu_.mnPokloniKredite.Enabled = false;
        } else {
            menu_.mnPrijatelj.Enabled = true;
        }
        // Captions starting with "Izbor" (no partner shown) skip this block, so the choose items
        // stay enabled as set above.
        if (Left(menu_.MPredPart.Caption, 5) != QLatin1String("Izbor")) {
            // Proposing needs a red, black or purple member, an Igrac23 caption longer than 3
            // characters, and no "e" as its second character.
            menu_.MPredPart.Enabled = (red || black || purple) && slot.size() > 3 && !waiting;
            if (black && me == 3) {
                menu_.MPredPartKredit.Enabled = !waiting;
                menu_.mnImaLigaKup.Enabled = true;
                menu_.mnPrijatelj.Enabled = true;
                grid.Row = row;
                grid.Col = 0;
            } else {
                menu_.MPredPartKredit.Enabled = false;
                menu_.mnImaLigaKup.Enabled = false;
                menu_.mnPrijatelj.Enabled = false;
            }
        }
    }
    // At status 0 only the member's colour decides, and the credit proposal can only be disabled
    // here, never enabled.
    if (me == 0) {
        if (red || black || purple) {
            menu_.MPredPart.Enabled = true;
        } else {
            menu_.MPredPart.Enabled = false;
            menu_.MPredPartKredit.Enabled = false;
        }
    }
    // A member marked "z" or "v" takes no proposal.
    const QString mark = grid.TextMatrix(row, 4);
    if (mark == QLatin1String("z") || mark == QLatin1String("v"))
        menu_.MPredPart.Enabled = menu_.MPredPartKredit.Enabled = false;
    // A spectator gets the menu items set as above but no popup.
    if (session.IsSpectating)
        return LobbyPopup::None;
    grid.Col = 1;
    return LobbyPopup::Grid1_On;
}

// --- tables list -----------------------------------------------------------------

void LobbyGridClicks::Grid2_Click(int r)
{
    port_.CloseInfoPanel();
    g_.lobby.IdleTicks = 0;
    TablesList& grid = F9_.Grid2;
    if (r < 0 || r >= grid.Rows())
        return;
    // Splits the row into its block: for r = 6, m = 2 and the header is h = 4.
    const int m = r % 4;
    const int h = r - m;
    grid.Row = h;
    SelectedTableRow = h;
    auto& lobby = g_.lobby;
    // On a game block, with the table hidden and status other than 4, every block's seat rows are
    // reset to kRest first. A click on the header then stops there, leaving none highlighted.
    if (grid.row(h).game) {
        if (view_.TableVisible()) {
            view_.FokusTekstC();
            return;
        }
        if (g_.session.MyStatus == 4)
            return;
        for (int i = 0; i < grid.Rows(); ++i)
            if (i % 4 != 0)
                for (int c = 0; c <= 3; ++c)
                    grid.cell(i, c).BackColor = kRest;
        if (m == 0)
            return;
        // The block's non-empty seat rows are highlighted, and its three seats become
        // SelectedPlayer, SelectedPlayer2 and SelectedPlayer3.
        SelectedTableRow = h + 1;
        for (int i = h + 1; i <= h + 3; ++i)
            if (!grid.TextMatrix(i, 0).isEmpty())
                for (int c = 0; c <= 3; ++c)
                    grid.cell(i, c).BackColor = kSelected;
        grid.Row = SelectedTableRow;
        lobby.SelectedPlayer = grid.TextMatrix(h + 1, 0);
        lobby.SelectedPlayer2 = grid.TextMatrix(h + 2, 0);
        lobby.SelectedPlayer3 = grid.TextMatrix(h + 3, 0);
        const QString clicked = grid.TextMatrix(r, 0);
        if (g_.session.MyStatus == 7 || GridRightClick) {
            club_.SelectedTablePlayer = clicked;
        } else if (!grid.TextMatrix(h + 1, 2).isEmpty()) {
            F9_.Label4.Caption = captions::kDelayed + kGap + clicked;
            club_.SelectedTablePlayer = clicked;
            F9_.Image10.Visible = false;
            F9_.Picture9.Enabled = false;
        } else {
            F9_.Label4.Caption.clear();
        }
        if (F9_.Text1.Enabled)
            port_.FocusLobbyChatInput();
        return;
    }
    if (m == 0)
        return;
    // Set only here, on a seat of a block that is not a game; Grid2_MouseDown reads it to tell
    // such clicks apart.
    ClickedTableRow = r;
    const QString name = grid.TextMatrix(r, 0);
    if (name == kFree)
        return;
    if (own(name))
        chatToAll();
    else
        chooseChatTarget(name);
}

LobbyPopup LobbyGridClicks::Grid2_MouseDown(bool right, int row)
{
    TablesList& grid = F9_.Grid2;
    auto& session = g_.session;
    if (view_.TableVisible() || grid.Rows() == 0 || session.MyStatus == 4)
        return LobbyPopup::None;
    if (port_.FireworksRunning())
        return LobbyPopup::None;
    if (!right) {
        GridRightClick = false;
        return LobbyPopup::None;
    }
    GridRightClick = true;
    if (row < 0 || row > grid.Rows() - 1)
        return LobbyPopup::None;
    Grid2ClickedRow = row;
    // Reset before the click, so a nonzero value afterwards means the row is a seat of a table
    // that is not a game.
    ClickedTableRow = 0;
    Grid2_Click(row);
    if (row % 4 == 0)
        return LobbyPopup::None;
    const int h = row - row % 4;
    if (ClickedTableRow != 0) {
        const QString name = grid.TextMatrix(row, 0);
        if (name == session.UserName)
            return LobbyPopup::mnGrid222;
        if (name != kFree)
            return LobbyPopup::None;
        // Besides the clicked free seat, checks the first seat row and one other: h+3 when the
        // click is on h+2, otherwise h+2. The user already seated there gets no popup.
        const int other = row == h + 2 ? h + 3 : h + 2;
        if (grid.TextMatrix(h + 1, 0) == session.UserName || grid.TextMatrix(other, 0) == session.UserName)
            return LobbyPopup::None;
        JoinTableNumber = grid.row(h).tableKey;
        const QString title = grid.TextMatrix(h, 0);
        // For a header such as "5(2", SeatBule[1] becomes 5 and RefeLeft becomes 2. Without "("
        // both keep their values.
        const qsizetype p = title.indexOf(QLatin1Char('('));
        if (p >= 0) {
            g_.table.SeatBule[1] = int(bankersRound(Val(title.left(p))));
            port_.Table().RefeLeft = int(bankersRound(Val(title.mid(p + 1, 1))));
        }
        return LobbyPopup::mnGrid22;
    }
    if (!grid.row(h).game)
        return LobbyPopup::None;
    // Text in column 2 of the second seat row enables the duels and player-statistics items.
    const bool secondCategory = !grid.TextMatrix(h + 2, 2).isEmpty();
    menu_.Grid2_odigrane.Enabled = menu_.Grid2_igraci.Enabled = secondCategory;
    // The header's mark tells whether the game may be watched.
    const bool closed = grid.cell(h, 2).Picture != kEyePicture;
    menu_.Grid2_kibic.Enabled = !(session.MyStatus == 7 || session.MyStatus == 1 || closed);
    menu_.mnStatusSledeceP.Enabled = session.MyStatus == 3;
    // The captions name the player that Grid2_Click stored, because GridRightClick was already
    // true at that point.
    const QString& p = club_.SelectedTablePlayer;
    menu_.Grid2_kibic.Caption = QStringLiteral("Kibicovanje partije ") + p;
    menu_.mnStatusSledeceP.Caption = QStringLiteral("Status sledeće partije sa ") + p;
    menu_.Grid2_odigrane.Caption = QStringLiteral("Međusobni dueli ") + p;
    menu_.Grid2_igraci.Caption = QStringLiteral("Statistika igrača ") + p;
    menu_.mnDrNik.Caption = QStringLiteral("Drugi nik igrača ") + p;
    return LobbyPopup::Grid2_RM;
}

void LobbyGridClicks::Grid2_kibic_Click()
{
    TablesList& grid = F9_.Grid2;
    auto& lobby = g_.lobby;
    // Refused while a proposal or invitation is pending, or while no seat row is current (Row 0 is
    // the first header).
    if (grid.Rows() == 0 || !lobby.ProposalFrom.isEmpty() || !lobby.InvitedPlayers[0].isEmpty()
        || !lobby.InvitedPlayers[1].isEmpty() || !lobby.ProposalPartner.isEmpty()
        || grid.Row <= 0)
        return;
    // The game of the block the current row belongs to, by its number.
    const int h = grid.Row - grid.Row % 4;
    if (!grid.row(h).game)
        return;
    // The game number is padded to six digits: game 42 with the second seat watched sends
    // "D0000422".
    const QString game = QStringLiteral("%1").arg(grid.row(h).gameNumber, 6, 10, QLatin1Char('0'));
    const QString& p = club_.SelectedTablePlayer;
    // The seat is the position of the chosen player among the block's three seats; any other name
    // counts as seat 3.
    const QString seat = p == lobby.SelectedPlayer ? QStringLiteral("1")
                         : p == lobby.SelectedPlayer2 ? QStringLiteral("2")
                                                      : QStringLiteral("3");
    // The session is marked as spectating, the resumed game cleared and the seated-only items
    // hidden before the request is sent.
    g_.session.IsSpectating = true;
    port_.ClearResumingGame();
    hideSeatedOnlyItems(menu_);
    lobby.SpectatorViewSeat = seat;
    view_.SaljiS(QStringLiteral("D") + game + seat);
    g_.session.CurrentGameId = game;
}

// JoinTableNumber is the table key that Grid2_MouseDown stored when it offered a free seat.
void LobbyGridClicks::mnUkljuciSeUPartiju_Click() { view_.SaljiS(Chr(203) + JoinTableNumber + g_.session.UserName); }

void LobbyGridClicks::mnIskljuciSeIzPartije_Click() { view_.SaljiS(Chr(204) + g_.session.UserName); }

}  // namespace kv
