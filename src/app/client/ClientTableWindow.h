#pragma once
// The client's side of the game table window's port: what a member's click
// on the table window reaches outside the table's models.
#include "app/client/Client.h"
#include "table/ui/TableWindowPort.h"

namespace kv {

class Client::TableWindowEvents final : public TableWindowPort {
public:
    explicit TableWindowEvents(Client& client) : client_(client) {}

    void FKraj_MouseUp() override;
    void TableMenuItemChosen(const QString& item) override;
    void TableWindowMinimised() override;
    void TableWindowRestored() override;
    void TableWindowMoved() override;
    void TableWindowRaised() override;
    bool TakesKeyboard() override;
    bool TrayAvailable() override;
    bool TableWindowInView() const override;
    bool TableSeenMinimised() const override;
    void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) override;
    bool ServerMessagesLine(const QString& text) override;
    void PlaySound(const QString& fileName) override;
    void WaitAnsweringKeepAlives(int ms) override;
    void OpenUrl(const QString& address) override;
    void ArchiveTableChat(const QString& text) override;
    void ChatPaneRightClick(QPoint global) override;
    void ChatInputRightClick(QPoint global) override;

private:
    Client& client_;
};

}  // namespace kv
