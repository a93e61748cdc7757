// Every control of the session's windows reaches the member: through the
// windows a real client makes (the start window, the login dialog, the three
// password dialogs), each field of each control their models list as drawn
// is changed, and the widgets it shows on must follow it and come back with
// it. The controls that only keep state are named with the list.
#include "app/client/Client.h"
#include "platform/Text.h"
#include "session/ui/FilteredLineEdit.h"
#include "session/ui/Form2.h"
#include "session/ui/Form8.h"
#include "session/ui/PasswordDialogWindow.h"
#include "support/ClientFakes.h"
#include "support/ControlBindingCheck.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace kv;

namespace {

std::unique_ptr<Client> makeClient(const kvtest::ScratchDir& home)
{
    ClientOptions o;
    o.dataFolder = home.file("Kvirol");
    o.programFolder = kvtest::assetsDir();
    o.endProgram = [] {};
    // No server: the table's connect loop waits on timers that never fire.
    o.socket = std::make_unique<kvtest::OfflineSocket>();
    auto client = std::make_unique<Client>(std::move(o));
    client->server.connection().setManualTimers(true);
    return client;
}

QStringList StateOnly(const ControlBinding& binding)
{
    QStringList names;
    for (const ControlRef& e : binding.controls().entries())
        if (!e.drawn())
            names << e.name;
    return names;
}

void ExpectEveryControlDrawn(const ControlBinding& binding, const std::function<void()>& render)
{
    EXPECT_EQ(binding.unbound(), QStringList());
    const QStringList failures = kvtest::CheckEveryControlDrawn(binding, render);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

TEST(SessionWindowBinding, EveryControlOfTheStartWindowIsDrawn)
{
    kvtest::ScratchDir home;
    // A saved game, so that "Pregled partija" is offered.
    ASSERT_TRUE(QDir().mkpath(home.file("Kvirol/Partije")));
    QFile saved(home.file("Kvirol/Partije/Part000125"));
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.close();
    auto client = makeClient(home);
    Form2* start = client->showStartWindow({});
    ASSERT_NE(start, nullptr);
    ExpectEveryControlDrawn(start->binding(), [start] { start->render(); });
    EXPECT_EQ(StateOnly(start->binding()), (QStringList{"Hover(0)", "Hover(1)", "Hover(4)", "File1"}));

    // The options show the model's one choice, whichever the member clicks.
    QList<QRadioButton*> options = start->findChildren<QRadioButton*>();
    ASSERT_EQ(options.size(), 2);
    for (int pick : {1, 0, 1}) {
        kvtest::clickWidget(options[pick]);
        EXPECT_TRUE(options[pick]->isChecked()) << pick;
        EXPECT_FALSE(options[1 - pick]->isChecked()) << pick;
    }
    EXPECT_TRUE(start->model().Option4_2.Value);
}

// The login dialog as the server's request "R" brings it up over the table.
TEST(SessionWindowBinding, EveryControlOfTheLoginDialogIsDrawn)
{
    kvtest::ScratchDir home;
    auto client = makeClient(home);
    client->tableWindow();
    client->server.dispatcher().DispatchServerMessages(QStringLiteral("R") + MsgEnd());
    Form8* login = client->accountView.loginDialog();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(login->isVisible());
    // A name and a password typed: OK is offered, its caption and click
    // area enabled (the model enables and disables them together).
    login->Text1(0)->setText(QStringLiteral("Pera"));
    login->Text1(1)->setText(QStringLiteral("tajna12"));
    ASSERT_TRUE(client->account().ctx.Form8.CmdOK.Enabled);
    ExpectEveryControlDrawn(login->binding(), [login] { login->render(); });
    EXPECT_EQ(StateOnly(login->binding()), (QStringList{"Loaded", "Shown"}));
}

// The password prompt of a stored name at start-up, and the lobby's two
// password dialogs (remember or forget, and change).
TEST(SessionWindowBinding, EveryControlOfThePasswordDialogsIsDrawn)
{
    kvtest::ScratchDir home;
    auto client = makeClient(home);
    client->tableWindow();
    client->g.session.UserName = QStringLiteral("Pera");
    client->account().passwords.ShowPasswordPrompt();
    PasswordDialogWindow* prompt = client->accountView.passwordDialog(PasswordDialogKind::Form19);
    ASSERT_NE(prompt, nullptr);
    // A password typed, so that OK is offered.
    prompt->Text1(0)->setText(QStringLiteral("tajna12"));
    ExpectEveryControlDrawn(prompt->binding(), [prompt] { prompt->render(); });
    EXPECT_EQ(StateOnly(prompt->binding()), (QStringList{"Loaded", "Shown", "Text1(1)", "FieldCount"}));
    client->accountView.UnloadPasswordDialog(PasswordDialogKind::Form19);

    client->serverHandlers.Form1uF9();
    client->account().passwords.BrisiSifru_Click();
    PasswordDialogWindow* forget = client->accountView.passwordDialog(PasswordDialogKind::Form16);
    ASSERT_NE(forget, nullptr);
    forget->Text1(0)->setText(QStringLiteral("tajna12"));
    ExpectEveryControlDrawn(forget->binding(), [forget] { forget->render(); });
    client->account().passwords.CmdSysInfo_MouseUp(PasswordDialogKind::Form16);

    client->account().passwords.PromenaSifre_Click();
    PasswordDialogWindow* change = client->accountView.passwordDialog(PasswordDialogKind::Form10);
    ASSERT_NE(change, nullptr);
    change->Text1(0)->setText(QStringLiteral("tajna12"));
    change->Text1(1)->setText(QStringLiteral("tajna34"));
    ExpectEveryControlDrawn(change->binding(), [change] { change->render(); });
    EXPECT_EQ(StateOnly(change->binding()), (QStringList{"Loaded", "Shown", "FieldCount"}));
}
