#pragma once
// Puts the statistics chart into the lobby's report panes and the statistics
// menu onto the lobby window's menu bar.
namespace kv {

class Client;
class LobbyMenus;
class ReportPanesView;

// The chart renders the statistics' chart after every change; the year box
// takes no typed characters; the statistics menu's items send their requests.
void AttachStatistics(Client& client, ReportPanesView& panes, LobbyMenus& menus);

}  // namespace kv
