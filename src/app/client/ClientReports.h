#pragma once
// Puts the lobby's report panes, the statistics chart and the statistics
// menu onto a newly made lobby window.
class QWidget;

namespace kv {

class Client;
class LobbyMenus;

// The panes render the client's report panes after every change, the chart
// the statistics' chart; the year box takes no typed characters; the
// statistics menu's items send their requests.
void AttachReportPanes(Client& client, QWidget& lobbyWindow, LobbyMenus& menus);

}  // namespace kv
