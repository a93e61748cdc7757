// The login and registration dialog: what its fields accept, when OK is
// available, the requests it builds and where OK leads.
#include "AccountFakes.h"

#include "platform/Text.h"
#include "session/AccountRequests.h"
#include "protocol/Codecs.h"
#include "session/DialogInput.h"
#include "session/LoginRequest.h"

#include <gtest/gtest.h>

using namespace kv;
using kvtest::AccountFixture;

namespace {

// Returns the code as it stands after the key press. The tests read 0 as a dropped key and any
// other value as a kept one.
int typed(LoginDialog& d, int field, int code)
{
    d.Text1_KeyPress(field, code);
    return code;
}

}  // namespace

// Field 0 is the name and field 1 the password. The field's prior text matters only for the name,
// whose first two characters must be letters. In the password, codes from 48 to 122 are kept apart
// from the few listed as dropped; blank and backspace are always kept.
TEST(LoginKeyFilter, AcceptsBlankDigitsAndLettersExceptTheFewItDrops)
{
    struct Case {
        int field;
        int code;
        const char* text;  // what the field holds already
        bool kept;
    };
    const Case cases[] = {
        {1, 8, "", true},      // backspace always
        {0, 8, "", true},
        {1, 32, "", true},     // blank in the password anywhere
        {1, 48, "", true},     // "0"
        {1, 122, "", true},    // "z"
        {1, 123, "", false},   // "{"
        {1, 47, "", false},    // "/"
        {1, 31, "", false},
        {1, 64, "", false},    // "@"
        {1, 38, "", false},    // "&" (below 48 anyway)
        {1, 255, "", false},
        {1, 232, "", false},   // "č"
        {1, 95, "", true},     // "_" lies between 48 and 122
        {0, '1', "", false},   // a name cannot start with a digit
        {0, '1', "a", false},  // nor have one as its second character
        {0, '1', "ab", true},  // the third may be a digit
        {0, 32, "a", false},   // a blank among the first two is dropped
        {0, 32, "ab", true},
        {0, '_', "a", false},  // only letters among the first two
        {0, 'Z', "", true},
        {0, 'q', "P", true},
    };
    // One fixture serves every case; each case sets its field text first, so the cases do not
    // depend on their order.
    AccountFixture f;
    for (const Case& c : cases) {
        f.form8.Text1[c.field].Text = QString::fromLatin1(c.text);
        const int got = typed(f.session.Form8, c.field, c.code);
        EXPECT_EQ(got != 0, c.kept) << "field " << c.field << " code " << c.code << " after '" << c.text << "'";
        if (c.kept) {
            // A kept key comes back with its code unchanged.
            EXPECT_EQ(got, c.code);
        }
    }
}

TEST(LoginKeyFilter, CharactersWithoutAWindows1250ByteAreDropped)
{
    // A character with no Windows-1250 byte gets code 255, which the filter drops by returning 0,
    // whatever the field holds.
    EXPECT_EQ(KeyCodeOf(QChar(0x4E2D)), 255);  // no Windows-1250 byte
    EXPECT_EQ(KeyCodeOf(QLatin1Char('?')), 63);
    EXPECT_EQ(FilterLoginKey(1, KeyCodeOf(QChar(0x4E2D)), QString()), 0);
}

// OK and c1 are enabled only when the name has at least three characters and the password at least
// seven. A six-character password keeps them off, seven turns them on, and shortening the name to
// two turns OK off again.
TEST(LoginFieldCheck, OkNeedsThreeNameAndSevenPasswordCharacters)
{
    AccountFixture f;
    LoginDialog& d = f.session.Form8;
    EXPECT_FALSE(f.form8.CmdOK.Enabled);  // nothing typed yet
    d.SetFieldText(0, QStringLiteral("Ana"));
    d.SetFieldText(1, QStringLiteral("abcdef"));
    EXPECT_FALSE(f.form8.CmdOK.Enabled);
    EXPECT_FALSE(f.form8.c1.Enabled);
    d.SetFieldText(1, QStringLiteral("abcdefg"));
    EXPECT_TRUE(f.form8.CmdOK.Enabled);
    EXPECT_TRUE(f.form8.c1.Enabled);
    d.SetFieldText(0, QStringLiteral("An"));
    EXPECT_FALSE(f.form8.CmdOK.Enabled);
    // Fields hold ten characters at most.
    d.SetFieldText(0, QStringLiteral("Anastasija123"));
    EXPECT_EQ(f.form8.Text1[0].Text, "Anastasija");
}

// A pasted forbidden character empties only the field it was pasted into and turns OK off.
TEST(LoginFieldCheck, APastedForbiddenCharacterEmptiesOnlyThatField)
{
    AccountFixture f;
    LoginDialog& d = f.session.Form8;
    d.SetFieldText(0, QStringLiteral("Ana"));
    d.SetFieldText(1, QStringLiteral("abcdefg"));
    ASSERT_TRUE(f.form8.CmdOK.Enabled);
    for (const QString& bad : {QStringLiteral("abc@defg"), QStringLiteral("abc&defg"), QStringLiteral("abcdefg!"),
                               QStringLiteral("abcčdefg"), QStringLiteral("abc{defg")}) {
        d.SetFieldText(1, bad);
        EXPECT_EQ(f.form8.Text1[1].Text, "") << bad.toStdString();
        EXPECT_EQ(f.form8.Text1[0].Text, "Ana");
        EXPECT_FALSE(f.form8.CmdOK.Enabled);
        // The password is restored after each bad paste so the next paste starts from a valid
        // form.
        d.SetFieldText(1, QStringLiteral("abcdefg"));
    }
    // A pasted name with a digit first is no forbidden character: it stays.
    d.SetFieldText(0, QStringLiteral("1Ana"));
    EXPECT_EQ(f.form8.Text1[0].Text, "1Ana");
}

// Mid is 1-based here. The request is "{0", then name, password and machine ID in ten-character
// fields at positions 3, 13 and 23, the two characters "59", the last argument, and eight zeros.
// It ends with the check character computed over positions 2 to 43, for 1+1+30+2+1+8+1 = 44
// characters.
TEST(AccountRequests, RegistrationIs44CharactersWithThePlainMachineIdAndItsCheckCharacter)
{
    const QString r = BuildRegistrationRequest(QStringLiteral("Ana"), QStringLiteral("tajna 1"),
                                               QStringLiteral("0123456789"), QStringLiteral("1"));
    ASSERT_EQ(r.size(), kRegistrationRequestLength);
    EXPECT_EQ(r.left(2), "{0");
    EXPECT_EQ(Mid(r, 3, 10), "Ana       ");
    EXPECT_EQ(Mid(r, 13, 10), "tajna 1   ");
    EXPECT_EQ(Mid(r, 23, 10), "0123456789");  // digits unpacked
    EXPECT_EQ(Mid(r, 33, 2), "59");
    EXPECT_EQ(Mid(r, 35, 1), "1");
    EXPECT_EQ(Mid(r, 36, 8), "00000000");
    EXPECT_EQ(r.back(), CheckCharOf(Mid(r, 2, 42)));
}

TEST(AccountRequests, DialogLoginCarriesCategoriesZeroCreditOneGenderZero)
{
    const QString r = BuildDialogLoginRequest(QStringLiteral("Ana"), QStringLiteral("tajna12"),
                                              QStringLiteral("0123456789"), QStringLiteral("0"));
    // The name takes positions 2 to 11, "0" sits at 12 and the password at 13 to 22. The eleven
    // characters from 23 unpack to 22 digits: the machine ID, "59", "0", "1" and eight zeros.
    // Position 34 holds "0".
    ASSERT_EQ(r.size(), kLoginRequestLength);
    EXPECT_EQ(Mid(r, 2, 10), "Ana       ");
    EXPECT_EQ(Mid(r, 12, 1), "0");
    EXPECT_EQ(Mid(r, 13, 10), "tajna12   ");
    EXPECT_EQ(UnpackDigitPairs(Mid(r, 23, 11)), "0123456789" "59" "0" "1" "00000000");
    EXPECT_EQ(Mid(r, 34, 1), "0");
}

TEST(AccountRequests, PasswordChangeIs31Characters)
{
    // "Z" followed by the name, the old password and the new one, each padded to ten characters:
    // 1+30 = 31.
    const QString z = BuildPasswordChangeRequest(QStringLiteral("Ana"), QStringLiteral("staraaa"), QStringLiteral("novaaaa1"));
    EXPECT_EQ(z.size(), kPasswordChangeRequestLength);
    EXPECT_EQ(z, "Z" "Ana       " "staraaa   " "novaaaa1  ");
}

// OK is steered by the first two letters of the message box.
TEST(LoginDialogOk, SteeredByTheFirstTwoLettersOfStatus)
{
    struct Case {
        const char* status;
        const char* sentKind;  // "{" registration, "~" login, "" nothing
        bool unloaded;
    };
    const Case cases[] = {
        {"Uspešno ste se registrovali!", "", true},
        {"Vi ste već registovan korisnik!", "~", true},
        {"Nova prijava sa istog računara!", "~", true},
        {"Pogrešna Lozinka! Ukucajte ...", "~", true},
        {"Pogrešno korisničko ime! ...", "~", true},
        {"Prijavili ste 2. igrača!", "{", false},                 // "0" "H": registration again
        {"Korisnik sa imenom 'Ana' već postoji!", "{", false},    // "0" "0": a new registration
        {"Mogu se koristiti samo brojevi i slova", "{", false},   // the initial text
        {"Slanje podataka Serveru...", "{", false},
        {"", "{", false},
    };
    // Each case gets a fresh fixture with valid fields and OK enabled, so only the status text
    // differs between cases.
    for (const Case& c : cases) {
        AccountFixture f;
        f.form8.Text1[0].Text = QStringLiteral("Ana");
        f.form8.Text1[1].Text = QStringLiteral("tajna12");
        f.form8.CmdOK.Enabled = true;
        f.form8.Status = QString::fromUtf8(c.status);
        f.session.Form8.CmdOK_MouseUp();
        const QString what = QString::fromUtf8(c.status);
        if (QLatin1String(c.sentKind).isEmpty()) {
            EXPECT_TRUE(f.sink.sent.isEmpty()) << what.toStdString();
        } else {
            ASSERT_EQ(f.sink.sent.size(), 1) << what.toStdString();
            EXPECT_EQ(f.sink.sent.at(0).left(1), QLatin1String(c.sentKind)) << what.toStdString();
        }
        EXPECT_EQ(f.accountView.loginUnloads, c.unloaded ? 1 : 0) << what.toStdString();
    }
}

// With the initial status, OK registers. The status changes to the sending text, all four buttons
// lock, and the request carries the fixture's machine ID "1234567890" and InvisibleLogin "1".
TEST(LoginDialogOk, RegistrationLocksTheButtonsAndSaysItIsSending)
{
    AccountFixture f;
    f.form8.Text1[0].Text = QStringLiteral("Ana");
    f.form8.Text1[1].Text = QStringLiteral("tajna12");
    f.form8.CmdOK.Enabled = true;
    f.g.session.InvisibleLogin = QStringLiteral("1");
    f.session.Form8.CmdOK_MouseUp();
    EXPECT_EQ(f.form8.Status, "Slanje podataka Serveru...");
    EXPECT_FALSE(f.form8.CmdOK.Enabled || f.form8.c1.Enabled || f.form8.CmdSysInfo.Enabled || f.form8.c2.Enabled);
    ASSERT_EQ(f.sink.sent.size(), 1);
    EXPECT_EQ(f.sink.sent.at(0),
              BuildRegistrationRequest(QStringLiteral("Ana"), QStringLiteral("tajna12"), QStringLiteral("1234567890"),
                                       QStringLiteral("1")));
    // A disabled OK does not act.
    f.session.Form8.CmdOK_MouseUp();
    EXPECT_EQ(f.sink.sent.size(), 1);
}

// With Check1 ticked, the name and the scrambled password go into the preferences, the table is
// enabled, the lobby is called through Form1uF9, and the dialog is reset.
TEST(LoginDialogOk, FinishedRegistrationStoresNameAndRememberedPasswordAndGoesToTheLobby)
{
    AccountFixture f;
    f.form8.Text1[0].Text = QStringLiteral("Ana");
    f.form8.Text1[1].Text = QStringLiteral("tajna12");
    f.form8.CmdOK.Enabled = true;
    f.form8.Check1.Value = true;
    f.form8.Status = QStringLiteral("Uspešno ste se registrovali!");
    f.session.Form8.CmdOK_MouseUp();
    EXPECT_EQ(f.g.session.UserName, "Ana");
    EXPECT_EQ(f.g.session.UserPassword, "tajna12");
    EXPECT_EQ(f.pref("KorIme"), "Ana");
    EXPECT_EQ(f.pref("Lozinka"), ScramblePassword(QStringLiteral("tajna12")));
    EXPECT_EQ(f.view.tableEnabled, 1);
    EXPECT_TRUE(f.handlers.calls.contains("Form1uF9()"));
    // The dialog starts afresh the next time it is referred to.
    EXPECT_EQ(f.form8.Status, LoginDialogState::initialStatus());
    EXPECT_TRUE(f.form8.Text1[0].Text.isEmpty());
}

TEST(LoginDialogOk, LoginFromTheDialogKeepsThePasswordForReconnectingAndRemembersOnlyWhenTicked)
{
    {
        AccountFixture f;
        f.setPref("KorIme", QStringLiteral("Staro"));
        f.setPref("Lozinka", ScramblePassword(QStringLiteral("staraaa")));
        f.form8.Text1[0].Text = QStringLiteral("Ana");
        f.form8.Text1[1].Text = QStringLiteral("tajna12");
        f.form8.CmdOK.Enabled = true;
        f.form8.Status = QStringLiteral("Pogrešna Lozinka! Ukucajte Vašu ispravnu lozinku!");
        f.session.Form8.CmdOK_MouseUp();
        EXPECT_EQ(f.g.session.UserName, "Ana");
        EXPECT_EQ(f.g.session.UserPassword, "tajna12");
        EXPECT_EQ(f.pref("Lozinka"), "");      // not ticked: the stored password is forgotten
        EXPECT_EQ(f.pref("KorIme"), "Staro");  // and the stored name left alone
        ASSERT_EQ(f.sink.sent.size(), 1);
        EXPECT_EQ(f.sink.sent.at(0), BuildDialogLoginRequest(QStringLiteral("Ana"), QStringLiteral("tajna12"),
                                                             QStringLiteral("1234567890"), QStringLiteral("0")));
    }
    {
        // Ticked: both the name and the scrambled password are stored.
        AccountFixture f;
        f.form8.Text1[0].Text = QStringLiteral("Ana");
        f.form8.Text1[1].Text = QStringLiteral("tajna12");
        f.form8.CmdOK.Enabled = true;
        f.form8.Check1.Value = true;
        f.form8.Status = QStringLiteral("Vi ste već registovan korisnik!");
        f.session.Form8.CmdOK_MouseUp();
        EXPECT_EQ(f.pref("KorIme"), "Ana");
        EXPECT_EQ(f.pref("Lozinka"), ScramblePassword(QStringLiteral("tajna12")));
    }
}

// A status beginning like this opens WebSiteAddress plus "download/" and calls Meni3_Click,
// without sending any request.
TEST(LoginDialogOk, TooOldClientOpensTheDownloadPageAndEnds)
{
    AccountFixture f;
    f.state.WebSiteAddress = QStringLiteral("https://www.kvirol.example/");
    f.form8.CmdOK.Enabled = true;
    f.form8.Status = QStringLiteral("Vaša verzija programa je: Kvirol, ver.59.");
    f.session.Form8.CmdOK_MouseUp();
    ASSERT_EQ(f.accountView.urls.size(), 1);
    EXPECT_EQ(f.accountView.urls.at(0), "https://www.kvirol.example/download/");
    EXPECT_FALSE(f.accountView.urls.at(0).endsWith(QLatin1String(".exe")));
    EXPECT_TRUE(f.handlers.calls.contains("Meni3_Click()"));
    EXPECT_TRUE(f.sink.sent.isEmpty());

    // An address that is not a web page is never handed on.
    AccountFixture g;
    g.state.WebSiteAddress = QStringLiteral("file:///tmp");
    g.form8.CmdOK.Enabled = true;
    g.form8.Status = QStringLiteral("Vaša verzija");
    g.session.Form8.CmdOK_MouseUp();
    EXPECT_TRUE(g.accountView.urls.isEmpty());
}

// The exit button enables the table and unloads the dialog exactly once.
TEST(LoginDialogExit, EnablesTheTableAndUnloads)
{
    AccountFixture f;
    f.form8.Status = QStringLiteral("x");
    f.session.Form8.CmdSysInfo_MouseUp();
    EXPECT_EQ(f.view.tableEnabled, 1);
    EXPECT_EQ(f.accountView.loginUnloads, 1);
}
