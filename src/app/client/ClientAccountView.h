#pragma once
// The client's side of the account dialogs and answers: the dialogs' windows,
// the lobby window's password items and chat pane, the tray icon, sounds and
// the browser.
#include "session/AccountView.h"

#include <QPointer>

class QWidget;

namespace kv {

class Client;
class Form8;
class LobbyModel;
class PasswordDialogWindow;
class F9;

class ClientAccountView final : public AccountView {
public:
    explicit ClientAccountView(Client& client) : client_(client) {}
    ~ClientAccountView() override;

    void PlaySoundFile(const QString& name) override;
    void ShowTrayBalloon(const QString& text) override;
    bool OpenUrl(const QString& address) override;
    bool IsLobbyMinimized() const override;
    void SetLobbyWindowEnabled(bool enabled) override;
    void RepaintLoginStatus() override;
    void UnloadLoginDialog() override;
    void ShowPasswordDialog(PasswordDialogKind kind) override;
    void PasswordDialogChanged(PasswordDialogKind kind) override;
    void UnloadPasswordDialog(PasswordDialogKind kind) override;
    void PasswordMenuChanged() override { renderPasswordMenu(); }
    void RunConnectLoop() override;
    // Into the payment dialog while it is open, else into the lobby chat.
    void SetPaymentReportStatus(const QString& text) override;

    // The login dialog's window: created on first use, shown, rendered.
    Form8* showLoginDialog();
    void renderLoginDialog();
    Form8* loginDialog() const;
    PasswordDialogWindow* passwordDialog(PasswordDialogKind kind) const;

    // The lobby window, created on first use.
    F9* lobbyWindow();
    F9* existingLobbyWindow() const;
    // Puts the lobby window's visibility and place (twips) into its model.
    void copyLobbyPlace(LobbyModel& lobby) const;
    void renderPasswordMenu();

private:
    QPointer<PasswordDialogWindow>& slot(PasswordDialogKind kind);
    // The window a dialog opening now belongs to.
    QWidget* dialogOwner() const;
    // The window the member goes on in once a dialog of his closes: the
    // table where he is seated or watching, else the lobby; none where that
    // is not on the screen (hidden, or minimised as he left it).
    QWidget* windowHeGoesOnIn() const;

    Client& client_;
    QPointer<Form8> form8_;
    QPointer<PasswordDialogWindow> form19_, form16_, form10_;
};

}  // namespace kv
