/*
 * Runs the three password dialogs over their window-free states. Each dialog is loaded with fresh
 * texts and gets its OK enabled by field length. Its OK handler checks the typed password against
 * the session before storing, erasing or sending. The change dialog sends a request and keeps the
 * new password pending until HandlePasswordChangeReply applies it, even if the window has closed
 * by then. StorePassword and UpdatePasswordMenu keep the club menu's items in step with whether
 * Pref.ini holds a password.
 */
#include "session/PasswordDialogs.h"

#include "session/AccountContext.h"
#include "session/AccountRequests.h"
#include "protocol/Codecs.h"
#include "session/DialogInput.h"
#include "state/Globals.h"
#include "protocol/MessageSink.h"
#include "session/ServerMessageHandlers.h"
#include "session/SessionView.h"

namespace kv {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString& prefNotWritten()
{
    static const QString t = QStringLiteral("datoteka Pref.ini ne može da se upiše!");
    return t;
}

const QString& backToClub()
{
    static const QString t = QStringLiteral(" Pritisnite 'Izlaz' za povratak u Klub...");
    return t;
}

QString form19Status()
{
    return QStringLiteral("Vi ste već registrovan korisnik. Molim Vas da unesete lozinku za Vaše korisničko ime!") + kCrLf
           + kCrLf
           + QStringLiteral("Unesite lozinku i pritisnite 'OK' za ulazak u Klub ili 'Izlaz' za izlazak iz programa...")
           + kCrLf;
}

QString form16Status()
{
    return QStringLiteral("U slučaju da Vašem računaru ima pristup veći broj ljudi, može doći do neovlašćenog korišćenja "
                          "programa Kvirol (trošenje kredita, igra u kredit...). Zbog toga i postoji mogućnost brisanja "
                          "Lozinke. ")
           + kCrLf + kCrLf
           + QStringLiteral("Unesite lozinku i pritisnite 'OK' za brisanje ili 'Izlaz' ako ne želite brisanje...") + kCrLf;
}

QString form10Status()
{
    return QStringLiteral("Korisnik sa kreditom se može prijaviti sa bilo kog računara! Ukoliko sumnjate da je neko "
                          "otkrio vašu Lozinku ili mislite da je lako otkriti, možete je promeniti.")
           + kCrLf + kCrLf
           + QStringLiteral("Unesite novu Lozinku i pritisnite 'OK', ili pritisnite 'Izlaz' ukoliko ne želite da je "
                            "menjate ...")
           + kCrLf;
}
}  // namespace

PasswordDialogState& PasswordDialogLogic::state(PasswordDialogKind kind)
{
    switch (kind) {
    case PasswordDialogKind::Form19: return ctx_.dialogs.Form19;
    case PasswordDialogKind::Form16: return ctx_.dialogs.Form16;
    // Form10 leaves the switch so that every path returns a reference; any other value also falls
    // back to Form10.
    case PasswordDialogKind::Form10: break;
    }
    return ctx_.dialogs.Form10;
}

void PasswordDialogLogic::load(PasswordDialogKind kind)
{
    PasswordDialogState& d = state(kind);
    // The state is reset first so nothing typed or shown in an earlier use survives. OK stays
    // disabled until the field check passes.
    d = PasswordDialogState{};
    d.Loaded = true;
    d.Label5 = ctx_.g.session.UserName;
    d.CmdOK.Enabled = d.c1.Enabled = false;
    switch (kind) {
    case PasswordDialogKind::Form19:
        d.Label2 = QStringLiteral("Unos lozinke");
        d.Status = form19Status();
        break;
    case PasswordDialogKind::Form16:
        d.Status = form16Status();
        // A menu caption starting with "O", which okForm16 sets after remembering, makes this the
        // erasing dialog: its title starts with "B", which okForm16 tests. Any other caption makes
        // it the remembering dialog, and the status word is swapped to match.
        if (ctx_.frmMenu.BrisiSifru.Caption.startsWith(QLatin1Char('O'))) {
            d.Label2 = QStringLiteral("Brisanje Lozinke");
        } else {
            d.Label2 = QStringLiteral("Pamćenje Lozinke");
            d.Status.replace(QStringLiteral("brisanje"), QStringLiteral("pamćenje"));
        }
        break;
    case PasswordDialogKind::Form10:
        d.Label2 = QStringLiteral("Promena Lozinke");
        d.Status = form10Status();
        // Only Form10 has a second field, for the new password; SetFieldText ignores index 1 in
        // the other two dialogs.
        d.FieldCount = 2;
        break;
    }
}

void PasswordDialogLogic::changed(PasswordDialogKind kind) { ctx_.accountView.PasswordDialogChanged(kind); }

void PasswordDialogLogic::unload(PasswordDialogKind kind)
{
    state(kind) = PasswordDialogState{};
    ctx_.accountView.UnloadPasswordDialog(kind);
}

// Both the dialog and the field are ignored, because every password field accepts the same keys.
void PasswordDialogLogic::Text1_KeyPress(PasswordDialogKind, int, int& KeyAscii) { KeyAscii = FilterPasswordKey(KeyAscii); }

void PasswordDialogLogic::SetFieldText(PasswordDialogKind kind, int index, const QString& text)
{
    PasswordDialogState& d = state(kind);
    if (index < 0 || index >= d.FieldCount)
        return;
    // The text is cut to ten characters, like the login fields. An unchanged text skips the field
    // check.
    const QString cut = text.left(kDialogFieldMaxLength);
    if (d.Text1[index].Text == cut)
        return;
    d.Text1[index].Text = cut;
    Text1_Change(kind, index);
}

void PasswordDialogLogic::Text1_Change(PasswordDialogKind kind, int)
{
    PasswordDialogState& d = state(kind);
    // In Form19, "abcdefg" (7 characters) enables OK. Form10 needs both the old and the new field
    // at 7 characters or more.
    bool ready = d.Text1[0].Text.size() >= kMinPasswordLength;
    if (kind == PasswordDialogKind::Form10)
        ready = ready && d.Text1[1].Text.size() >= kMinPasswordLength;
    d.CmdOK.Enabled = d.c1.Enabled = ready;
}

void PasswordDialogLogic::CmdOK_MouseUp(PasswordDialogKind kind)
{
    PasswordDialogState& d = state(kind);
    // Loaded is checked so that a click on a dialog whose state was reset is ignored.
    if (!d.Loaded || !d.CmdOK.Enabled)
        return;
    // OK is disabled before the handler runs, so a second click cannot act twice. After a refusal
    // it stays disabled until the field changes again.
    d.CmdOK.Enabled = d.c1.Enabled = false;
    switch (kind) {
    // Form19's handler unloads the dialog, so it returns here without the changed notification the
    // other two get.
    case PasswordDialogKind::Form19: okForm19(); return;
    case PasswordDialogKind::Form16: okForm16(); break;
    case PasswordDialogKind::Form10: okForm10(); break;
    }
    changed(kind);
}

void PasswordDialogLogic::CmdSysInfo_MouseUp(PasswordDialogKind kind)
{
    if (!state(kind).CmdSysInfo.Enabled)
        return;
    if (kind == PasswordDialogKind::Form19) {
        // With no connection yet the end command saves and ends the program.
        unload(kind);
        ctx_.handlers.Meni3_Click();
        return;
    }
    // BrisiSifru_Click and PromenaSifre_Click disabled the lobby window when they opened these
    // dialogs, so it is enabled again on close.
    ctx_.accountView.SetLobbyWindowEnabled(true);
    unload(kind);
}

void PasswordDialogLogic::ShowPasswordPrompt()
{
    load(PasswordDialogKind::Form19);
    state(PasswordDialogKind::Form19).Shown = true;
    ctx_.accountView.ShowPasswordDialog(PasswordDialogKind::Form19);
}

void PasswordDialogLogic::okForm19()
{
    // The password serves this run only; nothing is stored.
    ctx_.g.session.UserPassword = ctx_.dialogs.Form19.Text1[0].Text;
    // The table window is enabled and the connect loop run, so the connection goes ahead with the
    // password just typed.
    unload(PasswordDialogKind::Form19);
    ctx_.view.SetTableWindowEnabled(true);
    ctx_.accountView.RunConnectLoop();
}

void PasswordDialogLogic::refuse(PasswordDialogKind kind, const QString& text)
{
    // The typed text is not repeated: a message box is no place for a password.
    PasswordDialogState& d = state(kind);
    d.Status = text;
    // Only the first field is cleared; in Form10 the new-password field keeps its text.
    d.Text1[0].Text.clear();
    d.FocusedField = 0;
}

void PasswordDialogLogic::okForm16()
{
    PasswordDialogState& d = ctx_.dialogs.Form16;
    FrmMenuModel& menu = ctx_.frmMenu;
    const SessionGlobals& s = ctx_.g.session;
    // Form16 compares against this run's password (UserPassword), while Form10 compares against
    // the one read from Pref.ini (SavedPassword).
    if (d.Text1[0].Text != s.UserPassword) {
        refuse(PasswordDialogKind::Form16, QStringLiteral("Pogrešna lozinka! Pokušajte ponovo..."));
        return;
    }
    // A write that failed changes nothing the menu shows: what is stored
    // stays as it was, and the member can try again at once.
    if (d.Label2.startsWith(QLatin1Char('B'))) {
        // Not erased, it stays remembered for this run as well, as the
        // answer says: "Promeni lozinku..." still knows it.
        if (!ctx_.erasePref("Lozinka")) {
            d.Status = QStringLiteral("Lozinka nije obrisana i ostaje zapamćena na ovom računaru: ") + prefNotWritten()
                       + backToClub();
            return;
        }
        d.Status = QStringLiteral("Lozinka je obrisana!") + backToClub();
        menu.BrisiSifru.Caption = QStringLiteral("Zapamti lozinku...");
        menu.PromenaSifre.Enabled = false;
    } else {
        // The remembered password belongs to the name of this run; both are
        // written whatever the first write did.
        const bool nameStored = ctx_.writePref("KorIme", s.UserName);
        // The password is scrambled with the protocol keys before it is written, while the name is
        // written as it is.
        const bool passwordStored = ctx_.writePref("Lozinka", ScramblePassword(s.UserPassword, ctx_.keys()));
        if (!nameStored || !passwordStored) {
            d.Status = QStringLiteral("Lozinka nije zapamćena: ") + prefNotWritten() + backToClub();
            return;
        }
        d.Status = QStringLiteral("Lozinka je zapamćena!") + backToClub();
        menu.BrisiSifru.Caption = QStringLiteral("Obriši lozinku...");
        menu.PromenaSifre.Enabled = true;
    }
}

void PasswordDialogLogic::okForm10()
{
    PasswordDialogState& d = ctx_.dialogs.Form10;
    const SessionGlobals& s = ctx_.g.session;
    // If Pref.ini holds no password, SavedPassword is empty and a typed old password of 7 or more
    // characters can never match, so nothing is sent.
    if (d.Text1[0].Text != s.SavedPassword) {
        refuse(PasswordDialogKind::Form10, QStringLiteral("Pogrešna stara lozinka! Pokušajte ponovo..."));
        return;
    }
    ctx_.sink.SaljiS(BuildPasswordChangeRequest(s.UserName, d.Text1[0].Text, d.Text1[1].Text));
    // The answer may come after the dialog was closed: the new password is
    // kept until then, so that what is stored matches what the server has.
    ctx_.dialogs.PendingNewPassword = d.Text1[1].Text;
    d.Status = QStringLiteral("Sačekajte...");
}

void PasswordDialogLogic::BrisiSifru_Click()
{
    const QString stored = ctx_.readPref("Lozinka");
    // An empty stored value stays empty instead of being unscrambled.
    ctx_.g.session.SavedPassword = stored.isEmpty() ? QString() : UnscramblePassword(stored, ctx_.keys());
    load(PasswordDialogKind::Form16);
    ctx_.dialogs.Form16.Shown = true;
    ctx_.accountView.SetLobbyWindowEnabled(false);
    ctx_.accountView.ShowPasswordDialog(PasswordDialogKind::Form16);
}

void PasswordDialogLogic::PromenaSifre_Click()
{
    const QString stored = ctx_.readPref("Lozinka");
    ctx_.g.session.SavedPassword = stored.isEmpty() ? QString() : UnscramblePassword(stored, ctx_.keys());
    load(PasswordDialogKind::Form10);
    ctx_.dialogs.Form10.Shown = true;
    ctx_.accountView.SetLobbyWindowEnabled(false);
    ctx_.accountView.ShowPasswordDialog(PasswordDialogKind::Form10);
}

void PasswordDialogLogic::UpdatePasswordMenu()
{
    // Any non-empty stored value counts as remembered, whatever it unscrambles to.
    const bool remembered = !ctx_.readPref("Lozinka").isEmpty();
    FrmMenuModel& menu = ctx_.frmMenu;
    menu.BrisiSifru.Caption = remembered ? QStringLiteral("Obriši lozinku...") : QStringLiteral("Zapamti lozinku...");
    menu.PromenaSifre.Enabled = remembered;
}

void StorePassword(AccountContext& ctx, const QString& password)
{
    // An empty password writes an empty value, which the menu then treats as not remembered. The
    // menu model is then recomputed from the file and the view is told.
    ctx.writePref("Lozinka", password.isEmpty() ? QString() : ScramblePassword(password, ctx.keys()));
    PasswordDialogLogic(ctx).UpdatePasswordMenu();
    ctx.accountView.PasswordMenuChanged();
}

void PasswordDialogLogic::HandlePasswordChangeReply(const QString& payload)
{
    PasswordDialogState& d = ctx_.dialogs.Form10;
    const QString code = payload.left(1);
    // Only a change this client asked for is applied.
    const QString newPassword = ctx_.dialogs.PendingNewPassword;
    // An empty pending password means no change is outstanding, so a stray or repeated reply does
    // nothing. Codes other than "0" and "1" are ignored and leave the pending value in place.
    if (newPassword.isEmpty() || (code != QLatin1String("0") && code != QLatin1String("1")))
        return;
    // The pending password is cleared before it is applied, so a second reply to the same request
    // is ignored.
    ctx_.dialogs.PendingNewPassword.clear();
    bool stored = true;
    // On "0", the session's passwords take the new value even when the file write fails. On "1",
    // only the message changes.
    if (code == QLatin1String("0")) {
        stored = ctx_.writePref("Lozinka", ScramblePassword(newPassword, ctx_.keys()));
        ctx_.g.session.SavedPassword = newPassword;
        // A reconnection must log in with the password the server now has.
        ctx_.g.session.UserPassword = newPassword;
    }
    // If the dialog was closed before the reply arrived, the passwords are still updated but no
    // message is shown.
    if (!d.Loaded)
        return;
    if (code != QLatin1String("0"))
        d.Status = QStringLiteral("Promena lozinke nije izvršena!") + backToClub();
    else if (stored)
        d.Status = QStringLiteral("Uspešna promena lozinke! Zapamtite je dobro!") + backToClub();
    else
        // The old password stays in the file: the next start would log in
        // with it and be refused.
        d.Status = QStringLiteral("Uspešna promena lozinke! Zapamtite je dobro! Nova lozinka nije zapamćena na ovom "
                                  "računaru: ")
                   + prefNotWritten() + backToClub();
    changed(PasswordDialogKind::Form10);
}

}  // namespace kv
