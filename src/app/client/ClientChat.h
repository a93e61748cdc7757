#pragma once
// The client's side of the chat: the lobby chat input through the lobby line
// dispatcher, the chat pop-up menu and the canned replies over the lobby and
// table windows, and what a line or an action comes to (panes, info pane,
// requests, table messages).
#include "chat/ChatPopupActions.h"
#include "chat/ui/LobbyChatInput.h"

#include <QPoint>

#include <memory>

class QMenu;

namespace kv {

class Client;
class F9;

class ClientChat final : public ChatPopupView, private LobbyChatInputPort {
public:
    explicit ClientChat(Client& client);
    ~ClientChat() override;

    ChatPopupActions& actions() { return actions_; }
    // The lobby window's chat controls, wired once when the window is made.
    void wireLobby(F9& lobby);
    // The right button on the lobby's chat pane 0 or 1: the chat menu.
    void lobbyPaneRightClick(int pane, QPoint global);
    // The table window's chat: its pane emptied into the archive by a double
    // click, and the right clicks on the pane and on the input.
    void ArchiveTableChat(const QString& text);
    void TablePaneRightClick(QPoint global);
    void TableInputRightClick(QPoint global);

    // ChatPopupView
    QString paneText(ChatPaneId pane) const override;
    void clearPane(ChatPaneId pane) override;
    void apply(const ChatOutcome& out) override;
    void yieldAndPause(int ms) override;
    void focusInput(bool table) override;
    void hideProposalPanel() override;
    void minimiseForPause() override;
    void leaveTable() override;

    // The menus as last popped up (tests press their items).
    QMenu* chatMenu() const { return radiText_.get(); }
    QMenu* lobbyRepliesMenu() const { return porChat_.get(); }
    QMenu* tableRepliesMenu() const { return porIgra_.get(); }

private:
    // LobbyChatInputPort
    LobbyChatContext Context() const override;
    LobbyChatTarget Target() const override;
    void Apply(const ChatOutcome& outcome) override { apply(outcome); }
    void SaljiS(const QString& request) override;
    double Timer() const override;
    void Activity() override;

    void popUp(QMenu& menu, QPoint at);
    void buildMenus();

    Client& client_;
    ChatPopupActions actions_;
    std::unique_ptr<QMenu> radiText_;
    std::unique_ptr<QMenu> porChat_;
    std::unique_ptr<QMenu> porIgra_;
};

}  // namespace kv
