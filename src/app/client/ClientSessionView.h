#pragma once
// What the server session shows, for the real client: message boxes, the
// orderly exit, the tips menu item, and (until their windows exist) nothing
// else.
#include "session/SessionView.h"

#include <functional>

namespace kv {

class Client;

class ClientSessionView final : public SessionView {
public:
    explicit ClientSessionView(Client& client) : client_(client) {}

    void ShowMessageBox(const QString& text) override;
    void SaveAndQuit() override;
    void SetTipsMenuItemVisible(bool visible) override;
    bool IsTipsMenuItemChecked() const override;

    // The account dialogs and the lobby chat.
    void SetTableWindowEnabled(bool enabled) override;
    bool IsTableWindowShown() const override;
    void ShowLoginDialog() override;
    void LoginDialogChanged() override;
    void ShowPasswordPrompt() override;
    void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) override;

    // Replaces the modal message box (tests).
    std::function<void(const QString&)> messageBox;

private:
    Client& client_;
};

}  // namespace kv
