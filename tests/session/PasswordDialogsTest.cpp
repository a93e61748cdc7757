// The password prompt, remembering or forgetting the password, and changing
// it through the server.
#include "AccountFakes.h"

#include "session/AccountRequests.h"
#include "protocol/Codecs.h"
#include "session/DialogInput.h"
#include "support/FullDisk.h"

#include <gtest/gtest.h>

using namespace kv;
using kvtest::AccountFixture;
using K = kv::PasswordDialogKind;

namespace {

// "Ana" signed in with the password "tajna12", which is also remembered.
void signInWithStoredPassword(AccountFixture& f)
{
    f.g.session.UserName = QStringLiteral("Ana");
    f.g.session.UserPassword = QStringLiteral("tajna12");
    // The settings hold ScramblePassword's output rather than the plain text, so tests compare
    // stored values with ScramblePassword of the same text.
    f.setPref("Lozinka", ScramblePassword(QStringLiteral("tajna12")));
}

// With the password remembered, she asks for "novaaa1" in its place.
void askForAChange(AccountFixture& f)
{
    signInWithStoredPassword(f);
    PasswordDialogLogic& p = f.session.passwords;
    // Form10 is the change dialog; field 0 holds the old password and field 1 the new one, and
    // both have seven characters so OK is enabled.
    p.PromenaSifre_Click();
    p.SetFieldText(K::Form10, 0, QStringLiteral("tajna12"));
    p.SetFieldText(K::Form10, 1, QStringLiteral("novaaa1"));
    // This leaves a change request sent and its answer pending, so callers can go straight to
    // HandlePasswordChangeReply.
    p.CmdOK_MouseUp(K::Form10);
}

}  // namespace

TEST(PasswordKeyFilter, AcceptsBlankTo122ExceptAt)
{
    // Each pair is a key code and whether Text1_KeyPress keeps it; a rejected key is set to 0 in
    // place. 8 passes, other codes below 32 do not, 32 to 122 pass except 64, and anything above
    // 122 is dropped.
    const std::pair<int, bool> cases[] = {{8, true},    {31, false}, {32, true},  {33, true},   {38, true},
                                          {47, true},   {64, false}, {122, true}, {123, false}, {200, false},
                                          {255, false}, {1, false}};
    AccountFixture f;
    for (const auto& [code, kept] : cases) {
        int key = code;
        // Only field 1 of Form10 is checked here; key is passed by reference so the filter can
        // zero it.
        f.session.passwords.Text1_KeyPress(K::Form10, 1, key);
        EXPECT_EQ(key != 0, kept) << code;
    }
}

TEST(PasswordPrompt, OkSetsThePasswordOfThisRunAndStartsTheConnectLoop)
{
    AccountFixture f;
    f.g.session.UserName = QStringLiteral("Ana");
    PasswordDialogLogic& p = f.session.passwords;
    p.ShowPasswordPrompt();
    // Form19 is the prompt's state object; its labels and buttons are read directly, with no
    // widget involved.
    const PasswordDialogState& d = f.dialogs.Form19;
    EXPECT_EQ(d.Label2, "Unos lozinke");
    EXPECT_EQ(d.Label5, "Ana");
    EXPECT_TRUE(d.Status.startsWith(QStringLiteral("Vi ste već registrovan korisnik.")));
    p.SetFieldText(K::Form19, 0, QStringLiteral("tajna1"));
    // Six characters keep OK disabled; the next edit, with seven, enables both OK and c1.
    EXPECT_FALSE(d.CmdOK.Enabled);
    p.CmdOK_MouseUp(K::Form19);
    EXPECT_EQ(f.accountView.connectLoops, 0);  // a disabled OK does nothing
    p.SetFieldText(K::Form19, 0, QStringLiteral("tajna12"));
    EXPECT_TRUE(d.CmdOK.Enabled && d.c1.Enabled);
    // A valid OK sets the run's password, starts the connect loop once, enables the table and
    // unloads the prompt; the prompt does not remember, so no settings file appears.
    p.CmdOK_MouseUp(K::Form19);
    EXPECT_EQ(f.g.session.UserPassword, "tajna12");
    EXPECT_EQ(f.accountView.connectLoops, 1);
    EXPECT_EQ(f.view.tableEnabled, 1);
    EXPECT_EQ(f.accountView.passwordUnloads, 1);
    EXPECT_FALSE(f.settingsFileExists());  // nothing stored
}

TEST(PasswordPrompt, ExitRunsTheEndCommand)
{
    AccountFixture f;
    f.session.passwords.ShowPasswordPrompt();
    // The prompt's exit button routes to the Meni3_Click handler, and that is its only recorded
    // call.
    f.session.passwords.CmdSysInfo_MouseUp(K::Form19);
    EXPECT_EQ(f.handlers.calls, QStringList{"Meni3_Click()"});
}

TEST(RememberPassword, ForgetModeComparesWithThePasswordOfThisRun)
{
    AccountFixture f;
    signInWithStoredPassword(f);
    PasswordDialogLogic& p = f.session.passwords;
    // UpdatePasswordMenu follows what is stored: with a remembered password, the menu offers to
    // erase it and the change entry is enabled.
    p.UpdatePasswordMenu();
    EXPECT_EQ(f.menus.BrisiSifru.Caption, "Obriši lozinku...");
    EXPECT_TRUE(f.menus.PromenaSifre.Enabled);
    // Opening the dialog disables the lobby and copies the run's password into SavedPassword,
    // which is what the typed text is compared with.
    p.BrisiSifru_Click();
    const PasswordDialogState& d = f.dialogs.Form16;
    EXPECT_EQ(d.Label2, "Brisanje Lozinke");
    EXPECT_FALSE(f.accountView.lobbyEnabled);
    EXPECT_EQ(f.g.session.SavedPassword, "tajna12");

    // On a wrong entry, the status does not echo the typed text, field 0 is cleared, OK goes off
    // and the stored value stays.
    p.SetFieldText(K::Form16, 0, QStringLiteral("pogresna"));
    p.CmdOK_MouseUp(K::Form16);
    EXPECT_EQ(d.Status, "Pogrešna lozinka! Pokušajte ponovo...");
    EXPECT_FALSE(d.Status.contains(QStringLiteral("pogresna")));  // the typed text is never shown
    EXPECT_TRUE(d.Text1[0].Text.isEmpty());
    EXPECT_FALSE(d.CmdOK.Enabled);
    EXPECT_FALSE(f.pref("Lozinka").isEmpty());

    p.SetFieldText(K::Form16, 0, QStringLiteral("tajna12"));
    EXPECT_TRUE(d.CmdOK.Enabled);
    // A correct entry empties Lozinka, switches the menu to its remember caption and disables the
    // change entry, while the dialog stays open.
    p.CmdOK_MouseUp(K::Form16);
    EXPECT_EQ(d.Status, "Lozinka je obrisana! Pritisnite 'Izlaz' za povratak u Klub...");
    EXPECT_EQ(f.pref("Lozinka"), "");
    EXPECT_EQ(f.menus.BrisiSifru.Caption, "Zapamti lozinku...");
    EXPECT_FALSE(f.menus.PromenaSifre.Enabled);
    EXPECT_FALSE(d.CmdOK.Enabled);  // stays open, OK off until an edit

    // Exit re-enables the lobby and unloads Form16.
    p.CmdSysInfo_MouseUp(K::Form16);
    EXPECT_TRUE(f.accountView.lobbyEnabled);
    EXPECT_FALSE(f.dialogs.Form16.Loaded);
}

TEST(RememberPassword, RememberModeRewordsTheTextAndStoresNameAndPassword)
{
    AccountFixture f;
    f.g.session.UserName = QStringLiteral("Ana");
    f.g.session.UserPassword = QStringLiteral("tajna12");
    PasswordDialogLogic& p = f.session.passwords;
    // With nothing stored, the same dialog opens in remember mode. Its status mentions remembering
    // twice and keeps the erase word only in its genitive form.
    p.UpdatePasswordMenu();
    EXPECT_EQ(f.menus.BrisiSifru.Caption, "Zapamti lozinku...");
    p.BrisiSifru_Click();
    const PasswordDialogState& d = f.dialogs.Form16;
    EXPECT_EQ(d.Label2, "Pamćenje Lozinke");
    EXPECT_FALSE(d.Status.contains(QStringLiteral("brisanje")));
    EXPECT_EQ(d.Status.count(QStringLiteral("pamćenje")), 2);
    EXPECT_TRUE(d.Status.contains(QStringLiteral("mogućnost brisanja")));  // the genitive stays
    p.SetFieldText(K::Form16, 0, QStringLiteral("tajna12"));
    // Remembering stores both the scrambled password and the user name under KorIme.
    p.CmdOK_MouseUp(K::Form16);
    EXPECT_EQ(d.Status, "Lozinka je zapamćena! Pritisnite 'Izlaz' za povratak u Klub...");
    EXPECT_EQ(f.pref("Lozinka"), ScramblePassword(QStringLiteral("tajna12")));
    EXPECT_EQ(f.pref("KorIme"), "Ana");
    EXPECT_EQ(f.menus.BrisiSifru.Caption, "Obriši lozinku...");
    EXPECT_TRUE(f.menus.PromenaSifre.Enabled);
}

// On a full disk the dialog's own answer says that the password could not be
// stored or erased, every time (the lobby's line comes once); the menu
// follows what is stored, which did not change, so OK after an edit tries
// again.
TEST(RememberPassword, OnAFullDiskTheAnswerSaysThePasswordWasNotStoredOrErased)
{
    // This is the tail shared by every final answer of Form16.
    const QString back = QStringLiteral(" Pritisnite 'Izlaz' za povratak u Klub...");
    const QString scrambled = ScramblePassword(QStringLiteral("tajna12"));
    const struct {
        bool storedBefore;
        QString failed, done, menuBefore;
    } cases[] = {
        {true,
         QStringLiteral("Lozinka nije obrisana i ostaje zapamćena na ovom računaru: datoteka Pref.ini ne može da se "
                        "upiše!"),
         QStringLiteral("Lozinka je obrisana!"), QStringLiteral("Obriši lozinku...")},
        {false, QStringLiteral("Lozinka nije zapamćena: datoteka Pref.ini ne može da se upiše!"),
         QStringLiteral("Lozinka je zapamćena!"), QStringLiteral("Zapamti lozinku...")},
    };
    // With a stored password the OK tries an erase, and without one it tries to remember; each
    // case runs twice on a full disk.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menuBefore.toStdString());
        AccountFixture f;
        f.g.session.UserName = QStringLiteral("Ana");
        f.g.session.UserPassword = QStringLiteral("tajna12");
        if (c.storedBefore)
            f.setPref("Lozinka", scrambled);
        PasswordDialogLogic& p = f.session.passwords;
        p.UpdatePasswordMenu();
        p.BrisiSifru_Click();
        const PasswordDialogState& d = f.dialogs.Form16;
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Clearing the field first makes the next text an edit, which turns OK back on after
            // the previous answer turned it off.
            p.SetFieldText(K::Form16, 0, QString());
            p.SetFieldText(K::Form16, 0, QStringLiteral("tajna12"));
            {
                // FullDisk keeps the disk full only for this block, so the OK runs without room
                // and the disk has room again afterwards.
                kvtest::FullDisk disk;
                ASSERT_TRUE(disk.full());
                p.CmdOK_MouseUp(K::Form16);
            }
            EXPECT_EQ(d.Status.toStdString(), (c.failed + back).toStdString());
            // What is stored stays as it began: the scrambled password when one was there and
            // empty otherwise. The menu caption and the change entry follow it.
            EXPECT_EQ(f.storedPref("Lozinka"), c.storedBefore ? scrambled : QString());
            EXPECT_EQ(f.menus.BrisiSifru.Caption, c.menuBefore);
            EXPECT_EQ(f.menus.PromenaSifre.Enabled, c.storedBefore);
        }
        // Two refused writes give a single settings notice, even though the dialog's status
        // repeated the failure both times.
        EXPECT_EQ(f.settings.notices(), QStringList{SettingsNotSavedText()});

        p.SetFieldText(K::Form16, 0, QString());
        p.SetFieldText(K::Form16, 0, QStringLiteral("tajna12"));
        // With room again the same OK succeeds, and the stored value flips to the opposite of
        // where it began.
        p.CmdOK_MouseUp(K::Form16);  // the disk has room again
        EXPECT_EQ(d.Status, c.done + back);
        EXPECT_EQ(f.storedPref("Lozinka"), c.storedBefore ? QString() : scrambled);
    }
}

TEST(ChangePassword, SendsZAndStoresTheNewPasswordOnlyAfterTheServerAgrees)
{
    AccountFixture f;
    signInWithStoredPassword(f);
    PasswordDialogLogic& p = f.session.passwords;
    p.PromenaSifre_Click();
    const PasswordDialogState& d = f.dialogs.Form10;
    EXPECT_EQ(d.Label2, "Promena Lozinke");
    p.SetFieldText(K::Form10, 0, QStringLiteral("tajna12"));
    p.SetFieldText(K::Form10, 1, QStringLiteral("novaaa"));
    EXPECT_FALSE(d.CmdOK.Enabled);  // both need seven characters
    p.SetFieldText(K::Form10, 1, QStringLiteral("novaaa1"));
    EXPECT_TRUE(d.CmdOK.Enabled);

    // A wrong old password: nothing sent, nothing stored, typed text not shown.
    p.SetFieldText(K::Form10, 0, QStringLiteral("krivaaa"));
    // The old password is checked against the remembered one before anything is sent; a mismatch
    // clears field 0 and sends nothing.
    p.CmdOK_MouseUp(K::Form10);
    EXPECT_EQ(d.Status, "Pogrešna stara lozinka! Pokušajte ponovo...");
    EXPECT_TRUE(d.Text1[0].Text.isEmpty());
    EXPECT_TRUE(f.sink.sent.isEmpty());

    p.SetFieldText(K::Form10, 0, QStringLiteral("tajna12"));
    p.CmdOK_MouseUp(K::Form10);
    // Exactly one request goes out through the sink, built from the name, old password and new
    // password; for these three texts it is 31 characters long.
    ASSERT_EQ(f.sink.sent.size(), 1);
    EXPECT_EQ(f.sink.sent.at(0), BuildPasswordChangeRequest(QStringLiteral("Ana"), QStringLiteral("tajna12"),
                                                            QStringLiteral("novaaa1")));
    EXPECT_EQ(f.sink.sent.at(0).size(), 31);
    // While the answer is awaited the status only asks the member to wait, and nothing is stored
    // yet.
    EXPECT_EQ(d.Status, "Sačekajte...");

    // A reply of 1 is a refusal, so both the stored password and the run's password stay tajna12.
    f.session.HandlePasswordChangeReply(QStringLiteral("1"));
    EXPECT_EQ(d.Status, "Promena lozinke nije izvršena! Pritisnite 'Izlaz' za povratak u Klub...");
    EXPECT_EQ(f.pref("Lozinka"), ScramblePassword(QStringLiteral("tajna12")));
    EXPECT_EQ(f.g.session.UserPassword, "tajna12");
    // An answer belongs to one request: a second one changes nothing.
    f.session.HandlePasswordChangeReply(QStringLiteral("0"));
    EXPECT_EQ(f.pref("Lozinka"), ScramblePassword(QStringLiteral("tajna12")));

    // The field is cleared and retyped so that OK counts as a fresh edit for the second request.
    p.SetFieldText(K::Form10, 0, QString());
    p.SetFieldText(K::Form10, 0, QStringLiteral("tajna12"));
    p.CmdOK_MouseUp(K::Form10);  // asked again
    ASSERT_EQ(f.sink.sent.size(), 2);
    // A reply of 0 accepts the change: the new password is stored scrambled and becomes the run's
    // password.
    f.session.HandlePasswordChangeReply(QStringLiteral("0"));
    EXPECT_EQ(d.Status, "Uspešna promena lozinke! Zapamtite je dobro! Pritisnite 'Izlaz' za povratak u Klub...");
    EXPECT_EQ(f.pref("Lozinka"), ScramblePassword(QStringLiteral("novaaa1")));
    EXPECT_EQ(f.g.session.UserPassword, "novaaa1");  // the next reconnect logs in with it

    f.session.HandlePasswordChangeReply(QStringLiteral("x"));  // anything else: nothing
    EXPECT_TRUE(d.Status.startsWith(QStringLiteral("Uspešna")));
}

// The server took the new password, the settings file did not: the answer
// says that the next start will not know it.
TEST(ChangePassword, ANewPasswordThatCouldNotBeStoredIsTold)
{
    AccountFixture f;
    askForAChange(f);
    {
        kvtest::FullDisk disk;
        ASSERT_TRUE(disk.full());
        // The acceptance arrives while the disk is full. The run's password still becomes novaaa1,
        // but the file keeps tajna12 and the status adds a sentence saying the new password was
        // not stored.
        f.session.HandlePasswordChangeReply(QStringLiteral("0"));
    }
    EXPECT_EQ(f.dialogs.Form10.Status.toStdString(),
              "Uspešna promena lozinke! Zapamtite je dobro! Nova lozinka nije zapamćena na ovom računaru: datoteka "
              "Pref.ini ne može da se upiše! Pritisnite 'Izlaz' za povratak u Klub...");
    EXPECT_EQ(f.storedPref("Lozinka"), ScramblePassword(QStringLiteral("tajna12")));
    EXPECT_EQ(f.g.session.UserPassword, "novaaa1");
}

// An erase the disk refused leaves the password remembered, as the answer
// says: for this run too, as it was before the erase, so the password the
// server has opens the change. Without an earlier refusal that is the file's;
// after a change the disk refused, the new one the run kept.
TEST(ChangePassword, AfterAnEraseTheDiskRefusedTheRememberedPasswordIsTheOldOne)
{
    // Each case names the password the server holds when the erase is refused: tajna12 from the
    // file, or novaaa1 kept for the run after a change the disk refused.
    const struct {
        const char* what;
        bool changeRefused;
        const char* serverHas;
    } cases[] = { { "the file's", false, "tajna12" }, { "a change the disk refused", true, "novaaa1" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AccountFixture f;
        PasswordDialogLogic& p = f.session.passwords;
        // Here the server accepts a change the disk refuses, so the file holds tajna12 while the
        // run holds novaaa1.
        if (c.changeRefused) {
            askForAChange(f);
            kvtest::FullDisk disk;
            ASSERT_TRUE(disk.full());
            f.session.HandlePasswordChangeReply(QStringLiteral("0"));
            ASSERT_TRUE(f.dialogs.Form10.Status.contains(QStringLiteral("Nova lozinka nije zapamćena")));
        } else {
            signInWithStoredPassword(f);
        }
        const QString has = QString::fromUtf8(c.serverHas);
        p.UpdatePasswordMenu();
        p.BrisiSifru_Click();
        p.SetFieldText(K::Form16, 0, has);
        {
            kvtest::FullDisk disk;
            ASSERT_TRUE(disk.full());
            // The erase fails on the full disk, so after exit the change entry must still be
            // enabled, because the password is still remembered.
            p.CmdOK_MouseUp(K::Form16);
        }
        ASSERT_TRUE(f.dialogs.Form16.Status.startsWith(QStringLiteral("Lozinka nije obrisana")));
        p.CmdSysInfo_MouseUp(K::Form16);
        EXPECT_TRUE(f.menus.PromenaSifre.Enabled);

        // Clearing the sink drops the request from the setup's change, so only the next request is
        // compared.
        f.sink.sent.clear();
        p.PromenaSifre_Click();
        p.SetFieldText(K::Form10, 0, has);
        p.SetFieldText(K::Form10, 1, QStringLiteral("trecaa1"));
        // The old password typed is the one the server holds, and the request goes out, so the
        // dialog compared it with that password rather than with the file's.
        p.CmdOK_MouseUp(K::Form10);
        EXPECT_EQ(f.dialogs.Form10.Status, "Sačekajte...");
        EXPECT_EQ(f.sink.sent,
            QStringList { BuildPasswordChangeRequest(QStringLiteral("Ana"), has, QStringLiteral("trecaa1")) });
    }
}

TEST(ChangePassword, NeverAcceptsWhenNothingIsStored)
{
    AccountFixture f;
    f.g.session.UserName = QStringLiteral("Ana");
    f.g.session.UserPassword = QStringLiteral("tajna12");
    PasswordDialogLogic& p = f.session.passwords;
    p.PromenaSifre_Click();
    // With nothing stored SavedPassword is empty, so no typed old password can match it, not even
    // the run's own or seven blanks.
    EXPECT_TRUE(f.g.session.SavedPassword.isEmpty());
    for (const QString& old : {QStringLiteral("tajna12"), QStringLiteral("       "), QStringLiteral("abcdefg")}) {
        p.SetFieldText(K::Form10, 0, old);
        p.SetFieldText(K::Form10, 1, QStringLiteral("novaaa1"));
        p.CmdOK_MouseUp(K::Form10);
        EXPECT_EQ(f.dialogs.Form10.Status, "Pogrešna stara lozinka! Pokušajte ponovo...");
    }
    // None of the three tries sends a request.
    EXPECT_TRUE(f.sink.sent.isEmpty());
}

TEST(ChangePassword, TheAnswerCountsAfterTheDialogWasClosed)
{
    AccountFixture f;
    askForAChange(f);
    // Closing before the reply unloads Form10, but the pending request is still honoured.
    f.session.passwords.CmdSysInfo_MouseUp(K::Form10);  // closed before the answer
    EXPECT_FALSE(f.dialogs.Form10.Loaded);
    // The late reply still stores and applies the new password without reopening the dialog.
    f.session.HandlePasswordChangeReply(QStringLiteral("0"));
    EXPECT_EQ(f.pref("Lozinka"), ScramblePassword(QStringLiteral("novaaa1")));
    EXPECT_EQ(f.g.session.UserPassword, "novaaa1");
    EXPECT_FALSE(f.dialogs.Form10.Loaded);  // the dialog stays closed
}

TEST(ChangePassword, AnAnswerWithoutARequestChangesNothing)
{
    AccountFixture f;
    f.setPref("Lozinka", ScramblePassword(QStringLiteral("tajna12")));
    f.g.session.UserPassword = QStringLiteral("tajna12");
    // No change was requested, so even an accepting 0 is ignored.
    f.session.HandlePasswordChangeReply(QStringLiteral("0"));
    EXPECT_EQ(f.pref("Lozinka"), ScramblePassword(QStringLiteral("tajna12")));
    EXPECT_EQ(f.g.session.UserPassword, "tajna12");
}
