// The client's wiring of the lobby's lists: the welcome's fillers, the
// snapshot, the score updates, the open tables, the games and their marks.
#include "app/client/Client.h"
#include "app/client/ClientClubView.h"
#include "app/client/ClientLobby.h"
#include "app/client/ClientReports.h"
#include "lobby/ui/F9.h"
#include "engine/TableEngine.h"
#include "lobby/LobbyWindowModel.h"
#include "table/TableStart.h"

namespace kv {

namespace {

// Answers the lobby list updater's questions from the client: a member who left is passed to the
// club's offline handler, and the league/cup periods and weekly league number are read from the
// reports' competition state, which `reports()` builds on first use.
class ListUpdatesPort final : public LobbyListUpdatesPort {
public:
    explicit ListUpdatesPort(Client& client) : c_(client) {}
    void RemoveMember(const QString& body) override { c_.clubView.club().HandlePlayerOffline(body); }
    QString LeagueCupPeriods() const override { return c_.reports().competition.LeagueCupPeriods; }
    QString WeeklyLeagueNumber() const override { return c_.reports().competition.WeeklyLeagueNumber; }

private:
    Client& c_;
};

// Answers the lobby grid clicks' questions about the table and the lobby window, and lets a click
// start a table chat line or move the focus.
class GridClicksPort final : public LobbyGridClicksPort {
public:
    explicit GridClicksPort(Client& client) : c_(client) {}
    bool FireworksRunning() const override
    {
        // Without a lobby window the fireworks count as not running, whatever the model's timer
        // says.
        return c_.lobby().existingWindow() && c_.lobby().model().fireworks.Timer2Enabled();
    }
    bool TableChatInputEnabled() const override { return c_.tableEngine().Text1.Enabled; }
    void StartTableChatLine(const QString& text) override
    {
        // The text goes into the table chat input first, so the focus change and the redraw that
        // follow show the line already filled in.
        c_.tableEngine().Text1.Text = text;
        c_.clubView.FokusTekstC();
        c_.renderTableWindow();
    }
    void FocusLobbyChatInput() override
    {
        if (c_.lobby().existingWindow())
            c_.lobby().window()->FocusChatInput();
    }
    void CloseInfoPanel() override { c_.lobby().CloseInfoPanel(); }
    void ClearResumingGame() override { c_.tableStart().ResumingGame = false; }
    TableEngine& Table() override { return c_.tableEngine(); }

private:
    Client& c_;
};

}  // namespace

LobbyListUpdates& ClientClubView::lists()
{
    // Built on first call. The port is made before the updater because the updater keeps a
    // reference to `*listsPort_`. Both are owned by this view, so they live exactly as long as it
    // does.
    if (!lists_) {
        listsPort_ = std::make_unique<ListUpdatesPort>(client_);
        lists_ = std::make_unique<LobbyListUpdates>(client_.g, client_.F9(), club().s, *this, *listsPort_);
    }
    return *lists_;
}

LobbyGridClicks& ClientClubView::clicks()
{
    if (!clicks_) {
        // Same lazy order as `lists()`: the port first, then the clicks object that keeps a
        // reference to it.
        clicksPort_ = std::make_unique<GridClicksPort>(client_);
        clicks_ = std::make_unique<LobbyGridClicks>(client_.g, client_.F9(), club().s, client_.menus.frmMenu, *this,
                                                    *clicksPort_);
    }
    return *clicks_;
}

LobbyProposals& ClientClubView::proposals()
{
    if (!proposals_)
        proposals_ = std::make_unique<LobbyProposals>(client_.g, client_.F9(), club().s, client_.menus.frmMenu, *this,
                                                      [this]() -> TableEngine& { return client_.tableEngine(); });
    return *proposals_;
}

// "AD" comes with its sub-kind character "D" in front.
void ClientClubView::AddLobbyGame(const QString& record) { lists().AddLobbyGame(record.mid(1)); }
// Passes straight through; the game number reaches the list updater unchanged, unlike
// `AddLobbyGame`, which drops the first character.
void ClientClubView::MarkLobbyGame(const QString& gameNumber, bool closed) { lists().MarkLobbyGame(gameNumber, closed); }

// Each server handler here updates the lobby lists and then redraws the lobby once, so every
// handled message produces exactly one redraw.
void ClientServerHandlers::FillOnlinePlayersGrid(const QString& p)
{
    client_.clubView.lists().FillOnlinePlayersGrid(p);
    client_.lobby().render();
}
void ClientServerHandlers::FillOpenTablesGrid(const QString& p)
{
    client_.clubView.lists().FillOpenTablesGrid(p);
    client_.lobby().render();
}
void ClientServerHandlers::FillRunningGamesGrid(const QString& p)
{
    client_.clubView.lists().FillRunningGamesGrid(p);
    client_.lobby().render();
}
void ClientServerHandlers::HandleLobbySnapshot(const QString& p)
{
    client_.clubView.lists().HandleLobbySnapshot(p);
    client_.lobby().render();
}
void ClientServerHandlers::HandleTableScoreUpdate(const QString& p)
{
    client_.clubView.lists().HandleTableScoreUpdate(p);
    client_.lobby().render();
}
void ClientServerHandlers::AddTableToGrid(const QString& p)
{
    client_.clubView.lists().AddTableToGrid(p);
    client_.lobby().render();
}
void ClientServerHandlers::SetLobbyPlayerIcon(const QString& digit, const QString& name)
{
    client_.clubView.lists().SetLobbyPlayerIcon(digit, name);
    client_.lobby().render();
}

}  // namespace kv
