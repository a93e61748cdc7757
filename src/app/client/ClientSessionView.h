#pragma once
// What the server session shows, for the real client: the table window's
// status line, connect dots and chat, message boxes, the orderly exit and the
// tips menu item.
#include "session/SessionView.h"

namespace kv {

class Client;

class ClientSessionView final : public SessionView {
public:
    explicit ClientSessionView(Client& client) : client_(client) {}

    void SetStatusCaption(const QString& text) override;
    void ShowStatusCode(int code) override;
    void SetConnectDots(bool visible, const QString& dots) override;
    void AddTableChatLine(const QString& text, bool bold) override;
    void ShowMessageBox(const QString& text) override;
    void SaveAndQuit() override;
    void SaveAndQuitWithBox(const QString& text) override;
    void SetTipsMenuItemVisible(bool visible) override;
    bool IsTipsMenuItemChecked() const override;

    // The account dialogs and the lobby chat.
    void SetTableWindowEnabled(bool enabled) override;
    bool IsTableWindowShown() const override;
    void ShowLoginDialog() override;
    void LoginDialogChanged() override;
    void ShowPasswordPrompt() override;
    void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) override;

private:
    Client& client_;
};

}  // namespace kv
