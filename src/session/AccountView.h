#pragma once
// What the account dialogs and answers need of the screen and the desktop
// beyond the session view: sounds, tray balloons, the browser, the lobby
// window's state, and the dialogs' own windows. The client implements it,
// tests replace it.
#include <QString>

namespace kv {

enum class PasswordDialogKind { Form19, Form16, Form10 };

class AccountView {
public:
    virtual ~AccountView();

    virtual void PlaySoundFile(const QString& name) = 0;
    // A balloon titled "Kvirol" from the notification-area icon.
    virtual void ShowTrayBalloon(const QString& text) = 0;
    // Opens a web page in the user's browser; false when nothing opened it.
    virtual bool OpenUrl(const QString& address) = 0;

    // The lobby window's inner height is 0 (minimised).
    virtual bool IsLobbyMinimized() const = 0;
    virtual void SetLobbyWindowEnabled(bool enabled) = 0;

    // The login dialog: its message box repainted at once; the dialog closed.
    virtual void RepaintLoginStatus() = 0;
    virtual void UnloadLoginDialog() = 0;

    // The password dialogs: shown, changed (render again), closed.
    virtual void ShowPasswordDialog(PasswordDialogKind kind) = 0;
    virtual void PasswordDialogChanged(PasswordDialogKind kind) = 0;
    virtual void UnloadPasswordDialog(PasswordDialogKind kind) = 0;
    // The club menu's password items (BrisiSifru, PromenaSifre) changed.
    virtual void PasswordMenuChanged() = 0;

    // The connect loop enabled and its first tick run at once.
    virtual void RunConnectLoop() = 0;

    // The status label of the payment report dialog Form14.
    virtual void SetPaymentReportStatus(const QString& text) = 0;
};

}  // namespace kv
