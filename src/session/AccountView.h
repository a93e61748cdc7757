#pragma once
// What the account dialogs and answers need of the screen and the desktop
// beyond the session view: sounds, tray balloons, the browser, the lobby
// window's state, and the dialogs' own windows. Every method does nothing by
// default; the client implements it, tests replace it.
#include <QString>

namespace kv {

enum class PasswordDialogKind { Form19, Form16, Form10 };

class AccountView {
public:
    virtual ~AccountView();

    virtual void PlaySoundFile(const QString& name) {}
    // A balloon titled "Kvirol" from the notification-area icon.
    virtual void ShowTrayBalloon(const QString& text) {}
    // Opens a web page in the user's browser; false when nothing opened it.
    virtual bool OpenUrl(const QString& address) { return false; }

    // The lobby window's inner height is 0 (minimised).
    virtual bool IsLobbyMinimized() const { return false; }
    virtual void SetLobbyWindowEnabled(bool enabled) {}

    // The login dialog: its message box repainted at once; the dialog closed.
    virtual void RepaintLoginStatus() {}
    virtual void UnloadLoginDialog() {}

    // The password dialogs: shown, changed (render again), closed.
    virtual void ShowPasswordDialog(PasswordDialogKind kind) {}
    virtual void PasswordDialogChanged(PasswordDialogKind kind) {}
    virtual void UnloadPasswordDialog(PasswordDialogKind kind) {}

    // The connect loop enabled and its first tick run at once.
    virtual void RunConnectLoop() {}

    // The status label of the payment report dialog Form14.
    virtual void SetPaymentReportStatus(const QString& text) {}
};

}  // namespace kv
