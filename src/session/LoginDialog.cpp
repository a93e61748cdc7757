#include "session/LoginDialog.h"

#include "platform/Text.h"
#include "session/AccountContext.h"
#include "session/AccountRequests.h"
#include "session/AccountView.h"
#include "session/DialogInput.h"
#include "state/Globals.h"
#include "session/LoginDialogState.h"
#include "session/PasswordDialogs.h"
#include "protocol/MessageSink.h"
#include "session/ServerMessageHandlers.h"
#include "session/SessionState.h"
#include "session/SessionView.h"

namespace kv {

void LoginDialog::Text1_KeyPress(int index, int& KeyAscii)
{
    if (index < 0 || index > 1)
        return;
    KeyAscii = FilterLoginKey(index, KeyAscii, ctx_.Form8.Text1[index].Text);
}

void LoginDialog::SetFieldText(int index, const QString& text)
{
    if (index < 0 || index > 1)
        return;
    FieldState& field = ctx_.Form8.Text1[index];
    if (field.Locked)
        return;
    const QString cut = text.left(kDialogFieldMaxLength);
    if (cut == field.Text)
        return;
    field.Text = cut;
    Text1_Change(index);
}

void LoginDialog::Text1_Change(int index)
{
    if (index < 0 || index > 1)
        return;
    LoginDialogState& d = ctx_.Form8;
    const bool ready = d.Text1[1].Text.size() >= kMinPasswordLength && d.Text1[0].Text.size() >= kMinNameLength;
    d.CmdOK.Enabled = ready;
    d.c1.Enabled = ready;
    // A paste cannot pass the key filter: a forbidden character empties the
    // whole field (and the check runs again for the emptied field).
    if (HasForbiddenLoginChar(d.Text1[index].Text)) {
        d.Text1[index].Text.clear();
        Text1_Change(index);
    }
}

void LoginDialog::Check1_Click() { ctx_.Form8.FocusedField = 0; }
void LoginDialog::Status_MouseDown() { ctx_.Form8.FocusedField = 0; }

void LoginDialog::CmdOK_MouseUp()
{
    if (!ctx_.Form8.CmdOK.Enabled)
        return;
    const QString first = Left(ctx_.Form8.Status, 2);
    if (first == QLatin1String("Us"))
        finishRegistration();
    else if (first == QLatin1String("Vi") || first == QLatin1String("No") || first == QLatin1String("Po"))
        loginFromDialog();
    else if (first == QLatin1String("Va"))
        sendToNewVersion();
    else
        registerUser();
}

void LoginDialog::CmdSysInfo_MouseUp()
{
    if (!ctx_.Form8.CmdSysInfo.Enabled)
        return;
    ctx_.view.SetTableWindowEnabled(true);
    unload();
}

void LoginDialog::takeTypedCredentials()
{
    // The password of this run is the one just typed, so that a reconnection
    // logs in with it instead of asking for the dialog again.
    SessionGlobals& s = ctx_.g.session;
    s.UserName = ctx_.Form8.Text1[0].Text;
    s.UserPassword = ctx_.Form8.Text1[1].Text;
}

void LoginDialog::finishRegistration()
{
    takeTypedCredentials();
    const SessionGlobals& s = ctx_.g.session;
    ctx_.writePref("KorIme", s.UserName);
    if (ctx_.Form8.Check1.Value)
        StorePassword(ctx_, s.UserPassword);
    ctx_.view.SetTableWindowEnabled(true);
    // A server may seat the new member while this message is still open:
    // the way to the lobby would hide the running game's table, with no
    // way back to it, and the game would be lost.
    if (!ctx_.g.session.IsAtTable)
        ctx_.handlers.Form1uF9();
    unload();
}

void LoginDialog::loginFromDialog()
{
    LoginDialogState& d = ctx_.Form8;
    takeTypedCredentials();
    const SessionGlobals& s = ctx_.g.session;
    const QString& name = s.UserName;
    const QString& password = s.UserPassword;
    ctx_.sink.SaljiS(BuildDialogLoginRequest(name, password, s.MachineId, s.InvisibleLogin, ctx_.keys()));
    if (d.Check1.Value) {
        // A remembered password belongs to the name it was typed with.
        ctx_.writePref("KorIme", name);
        StorePassword(ctx_, password);
    } else {
        StorePassword(ctx_, QString());
    }
    ctx_.view.SetTableWindowEnabled(true);
    unload();
}

QString LoginDialog::downloadPage() const
{
    QString site = ctx_.state.WebSiteAddress;
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site + QStringLiteral("/download/");
}

void OpenNewVersionPage(AccountContext& ctx)
{
    // The browser shows the download page; nothing is fetched or run here.
    SessionGlobals& s = ctx.g.session;
    s.DownloadUrl = LoginDialog(ctx).downloadPage();
    const bool web = s.DownloadUrl.startsWith(QLatin1String("https://")) || s.DownloadUrl.startsWith(QLatin1String("http://"));
    // 1 when a browser took the page, 0 otherwise (nothing reads it further).
    s.ShellResult = web && ctx.accountView.OpenUrl(s.DownloadUrl) ? 1 : 0;
}

void LoginDialog::sendToNewVersion()
{
    OpenNewVersionPage(ctx_);
    ctx_.handlers.Meni3_Click();
}

void LoginDialog::registerUser()
{
    LoginDialogState& d = ctx_.Form8;
    d.CmdOK.Enabled = d.c1.Enabled = false;
    d.CmdSysInfo.Enabled = d.c2.Enabled = false;
    d.Status = QStringLiteral("Slanje podataka Serveru...");
    ctx_.view.LoginDialogChanged();
    ctx_.accountView.RepaintLoginStatus();
    const SessionGlobals& s = ctx_.g.session;
    ctx_.sink.SaljiS(BuildRegistrationRequest(d.Text1[0].Text, d.Text1[1].Text, s.MachineId, s.InvisibleLogin, ctx_.keys()));
}

void LoginDialog::unload()
{
    // The next reference loads a fresh dialog with its designed texts.
    ctx_.Form8 = LoginDialogState{};
    ctx_.accountView.UnloadLoginDialog();
}

}  // namespace kv
