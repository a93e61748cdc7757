#pragma once
// The client's side of the league and cup reports: the "d" family on the
// report panes, the periods update "Ah" on the competitions menu, and the
// menu's clicks with their sign-up question on the lobby's yes/no panel.
#include "reports/LeagueCupMenus.h"
#include "reports/LeagueMenu.h"
#include "reports/LeagueMessages.h"

#include <functional>

namespace kv {

class Client;

class ClientReports final : public LeagueCupMenusHost, public LeagueMenuHost {
public:
    explicit ClientReports(Client& client);

    LeagueMessages league;
    LeagueCupMenus periods;
    LeagueMenu menu;

    // The lobby window's part, set by whoever hosts the lobby: the yes/no
    // panel's question, the held request, and the competitions label.
    std::function<void(const QString& question, const QString& caption)> askYesNo;
    std::function<void(const QString& request)> setPendingConfirmRequest;
    std::function<void(bool shown)> showCompetitionsLabel;
    // Called after a report or a menu change, for the windows to render.
    std::function<void()> rendered;

    // LeagueCupMenusHost
    bool TableShownOrMinimized() const override;
    void AddTableChatLine(const QString& text, bool bold) override;
    void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) override;
    void ShowCompetitionsLabel(bool shown) override;
    // LeagueMenuHost
    void SaljiS(const QString& text) override;
    void AskYesNo(const QString& question, const QString& caption) override;
    void SetPendingConfirmRequest(const QString& request) override;

private:
    Client& client_;
};

}  // namespace kv
