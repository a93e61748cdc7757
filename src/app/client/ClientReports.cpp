#include "app/client/ClientReports.h"

#include "app/client/Client.h"
#include "engine/TableEngine.h"

#include <QWidget>

namespace kv {

ClientReports::ClientReports(Client& client)
    : league(client.g, client.reportPanes, [&client] { return client.clock().now().date(); }),
      periods(client.g, client.menus.frmMenu1, *this),
      menu(client.g, *this),
      client_(client)
{
}

bool ClientReports::TableShownOrMinimized() const
{
    const QWidget* w = client_.existingTableWindow();
    return w && (w->isVisible() || w->isMinimized());
}

void ClientReports::AddTableChatLine(const QString& text, bool bold)
{
    client_.tableEngine().view().AddTableChatLine(text, bold);
}

void ClientReports::AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane)
{
    client_.reportPanes.AddLobbyChatLine(text, colour, italic, bold, size, pane);
}

void ClientReports::ShowCompetitionsLabel(bool shown)
{
    if (showCompetitionsLabel)
        showCompetitionsLabel(shown);
}

void ClientReports::SaljiS(const QString& text) { client_.server.connection().SaljiS(text); }

void ClientReports::AskYesNo(const QString& question, const QString& caption)
{
    if (askYesNo)
        askYesNo(question, caption);
}

void ClientReports::SetPendingConfirmRequest(const QString& request)
{
    if (setPendingConfirmRequest)
        setPendingConfirmRequest(request);
}

}  // namespace kv

namespace kv {

ClientReports& Client::reports()
{
    if (!reports_)
        reports_ = std::make_unique<ClientReports>(*this);
    return *reports_;
}

void ClientServerHandlers::HandleLeagueMessage(const QString& payload)
{
    ClientReports& r = client_.reports();
    r.league.HandleLeagueMessage(payload);
    if (r.rendered)
        r.rendered();
}

void ClientClubView::UpdateLeagueCupMenus(const QString& text)
{
    ClientReports& r = client_.reports();
    r.periods.UpdateLeagueCupMenus(text);
    if (r.rendered)
        r.rendered();
}

}  // namespace kv
