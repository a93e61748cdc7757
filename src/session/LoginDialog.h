#pragma once
// The logic of the login and registration dialog Form8: the key filter, the
// field check that enables OK and empties a field holding a forbidden
// character, and OK steered by the first two letters of the message box.
// The window forwards its events here and renders LoginDialogState.
#include <QString>

namespace kv {

struct AccountContext;

class LoginDialog {
public:
    explicit LoginDialog(AccountContext& ctx) : ctx_(ctx) {}

    // The typed key's code; set to 0 to drop it.
    void Text1_KeyPress(int index, int& KeyAscii);
    // After every change of a field's text (already stored in the state).
    void Text1_Change(int index);
    // The window sets a field's text through here (typing, pasting).
    void SetFieldText(int index, const QString& text);
    void Check1_Click();
    void Status_MouseDown();
    void CmdOK_MouseUp();
    void CmdSysInfo_MouseUp();

    // The page a client that is too old is sent to.
    QString downloadPage() const;

private:
    void registerUser();
    // UserName and UserPassword := what the dialog's two fields hold.
    void takeTypedCredentials();
    void finishRegistration();
    void loginFromDialog();
    void sendToNewVersion();
    void unload();

    AccountContext& ctx_;
};

// Opens the page of the new version in the member's browser (DownloadUrl,
// and ShellResult 1 when a browser took it).
void OpenNewVersionPage(AccountContext& ctx);

}  // namespace kv
