// The server's statistics and report answers go to the client's statistics,
// which write them into the lobby's report panes.
#include "app/client/Client.h"
#include "app/client/ClientClubView.h"
#include "app/client/ClientStatistics.h"
#include "app/client/ClientServerHandlers.h"
#include "lobby/LobbyWindowHost.h"
#include "lobby/ui/LobbyMenus.h"
#include "reports/ui/ReportPanesView.h"
#include "reports/ui/StatisticsChartModule.h"
#include "reports/ui/StatisticsMenuView.h"
#include "reports/ui/YearBox.h"

#include <QComboBox>
#include <QMenu>

namespace kv {

// The server handlers' report messages go unchanged to the client's statistics, which own what the
// report panes show; no payload is parsed here.
void ClientServerHandlers::ShowGameStatistics(const QString& p) { client_.statistics.ShowGameStatistics(p); }
void ClientServerHandlers::ShowBulaStatistics(const QString& p) { client_.statistics.ShowBulaStatistics(p); }
void ClientServerHandlers::HandleLastLoggedOut(const QString& p) { client_.statistics.HandleLastLoggedOut(p); }
void ClientServerHandlers::ShowCreditDebts(const QString& p) { client_.statistics.ShowCreditDebts(p); }
void ClientServerHandlers::ShowFriendsTable(const QString& p) { client_.statistics.ShowFriendsTable(p); }
void ClientServerHandlers::ShowFriendsGames(const QString& p) { client_.statistics.ShowFriendsGames(p); }

// Unlike the other report messages, this one comes in two parts, a sub-type and a text, and both
// are passed through as they are.
void ClientServerHandlers::ShowServerInfoAfterGame(const QString& subType, const QString& text)
{
    client_.statistics.ShowServerInfoAfterGame(subType, text);
}

// The club view's report messages go to the same statistics object as the server handlers' ones,
// so both routes fill the same report panes.
void ClientClubView::ShowPlayerStatistics(const QString& t) { client_.statistics.ShowPlayerStatistics(t); }
void ClientClubView::ShowDuelScore(const QString& t) { client_.statistics.ShowDuelScore(t); }
void ClientClubView::ShowClubStatistics(const QString& t) { client_.statistics.ShowClubStatistics(t); }
void ClientClubView::ShowCreditGifts(const QString& t) { client_.statistics.ShowCreditGifts(t); }

void ClientClubView::ShowInterruptedAndComplainedGames(const QString& t)
{
    client_.statistics.ShowInterruptedAndComplainedGames(t);
}

// The chart widget and the year box are set before the first render, so that render already draws
// with them in place.
void AttachStatistics(Client& client, ReportPanesView& panes, LobbyMenus& menus)
{
    // Without the charts module the chart pane stays empty.
    panes.setChartWidget(CreateStatisticsChart(client.g.window.DpiScale));
    IgnoreTypedCharacters(panes.yearBox());
    panes.render();
    // Without a statistics menu on the lobby's menu bar no menu view is made and the panes still
    // work; the view is made with new and its pointer is not kept here.
    if (QMenu* statistics = menus.menu(LobbyMenu::mnStatistike))
        new StatisticsMenuView(*statistics, client.menus.frmMenu2, client.statisticsMenu);
}

}  // namespace kv
