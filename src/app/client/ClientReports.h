#pragma once
// The client's side of the league and cup reports: the "d" family on the
// report panes, the periods update "Ah" on the competitions menu, and the
// menu's clicks with their sign-up question on the lobby's yes/no panel.
#include "chat/LobbyChat.h"
#include "reports/LeagueCupMenus.h"
#include "reports/LeagueMenu.h"
#include "reports/LeagueMessages.h"

#include <QPoint>
#include <memory>

namespace kv {

class Client;
class F9;
class LeagueCupMenuView;
class ReportPanesView;

class ClientReports final : public LeagueCupMenusHost, public LeagueMenuHost, public LobbyChatPane {
public:
    explicit ClientReports(Client& client);
    ~ClientReports() override;

    // Puts the report panes and the competitions menu on the lobby window,
    // and lets the sign-up question use its yes/no panel.
    void attachLobby(F9& lobby);
    // Pops the competitions menu up at a point of the lobby (in twips).
    void popupCompetitions(int xTwips, int yTwips);
    ReportPanesView* panesView() const { return panesView_.get(); }
    LeagueCupMenuView* menuView() const { return menuView_.get(); }

    // The lobby's chat panes: pane 2 lines go to the info pane of the
    // report panes, the others to the lobby window.
    LobbyChatPane* lobbyChatPane();
    void appendLobbyChatLine(const LobbyChatLine& line) override;

    // The periods "Ah" announced, and the competitions menu's own items.
    CompetitionGlobals competition;
    LeagueCupItems items;
    LeagueMessages league;
    LeagueCupMenus periods;
    LeagueMenu menu;

    // Draws the competitions menu and the report panes again, after a report
    // or a menu change.
    void render();
    // Draws them with the lobby window's next frame: the report messages
    // change the panes' model, the frame draws it.
    void scheduleRender();
    // The lobby window's frame: draws them when a message changed them.
    void renderScheduled();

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
    F9* lobby_ = nullptr;
    std::unique_ptr<ReportPanesView> panesView_;
    std::unique_ptr<LeagueCupMenuView> menuView_;
    bool scheduled_ = false;
};

}  // namespace kv
