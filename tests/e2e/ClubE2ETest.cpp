// Two members in the practice club: each sees the other arrive, they chat to
// all and privately, and one leaves while the other watches.
#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "app/client/ClientMenus.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyMenus.h"
#include "lobby/ui/OptionsDialog.h"
#include "E2EInput.h"
#include "LobbyE2E.h"
#include "PracticeClubFixture.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "session/Settings.h"
#include "shell/ui/PictureButton.h"
#include "support/TestSupport.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

class ClubE2ETest : public kvtest::PracticeClubFixture {
protected:
    void SetUp() override { startServer({"Ana", "Pera"}); }

    std::unique_ptr<kv::Client> login(const QString& name, kvtest::ScratchDir& dir)
    {
        return loginMember(name, dir, [this] { ++ends; });
    }

    static QString pane(kv::Client& c)
    {
        return kvtest::lobbyChatText(c);
    }
    bool paneShows(kv::Client& c, const QString& text)
    {
        return kvtest::waitUntil([&] { return pane(c).contains(text); });
    }
    int ends = 0;
};

TEST_F(ClubE2ETest, TwoMembersSeeEachOtherChatAndOneLeaves)
{
    kvtest::ScratchDir anaDir, peraDir;
    // A game record waits in Pera's outbox from a game broken off off line.
    {
        QFile f(peraDir.file(QStringLiteral("Part.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1Ana       Pera      Mika      \xEE" "kraj");
    }
    auto ana = login(QStringLiteral("Ana"), anaDir);
    ASSERT_TRUE(kvtest::waitUntil([&] { return ana->F9().Grid1.find(QStringLiteral("Ana")) >= 0; })) << trace();
    EXPECT_EQ(ana->g.session.UserName, QStringLiteral("Ana"));
    EXPECT_EQ(ana->g.session.MyStatus, 3);
    EXPECT_TRUE(paneShows(*ana, QStringLiteral("Podsetnik: Server za vežbu ne vodi statistiku.")));

    auto pera = login(QStringLiteral("Pera"), peraDir);
    // Ana sees Pera arrive, in her list and in the club chat.
    ASSERT_TRUE(paneShows(*ana, QStringLiteral(">> Pera"))) << trace();
    EXPECT_GE(ana->F9().Grid1.find(QStringLiteral("Pera")), 0);
    EXPECT_EQ(ana->F9().Label1[2].Caption, QStringLiteral("2"));
    // Pera's own entry sent his outbox, byte for byte, and the server's
    // confirmation deleted the file.
    ASSERT_TRUE(kvtest::waitUntil([&] { return !server->club().uploads.isEmpty(); })) << trace();
    EXPECT_EQ(kv::encodeCp1250(server->club().uploads.first()), QByteArray("S1Ana       Pera      Mika      \xEE" "kraj"));
    EXPECT_TRUE(kvtest::waitUntil([&] { return !QFile::exists(peraDir.file(QStringLiteral("Part.dat"))); }));

    // Chat to all: the request the lobby's chat input sends.
    ana->server.connection().SaljiS(kv::Chr(127) + QStringLiteral("!zdravo svima"));
    EXPECT_TRUE(paneShows(*pera, QStringLiteral("Ana: zdravo svima"))) << trace();
    // A private line to Ana.
    pera->server.connection().SaljiS(QString(kv::Chr(127)) + kv::Chr(34) + kv::padRight(QStringLiteral("Ana"), 10)
                                     + QStringLiteral("samo tebi"));
    EXPECT_TRUE(paneShows(*ana, QStringLiteral("Pera->Ana: samo tebi"))) << trace();
    EXPECT_FALSE(pane(*ana).contains(QStringLiteral("Ana: zdravo svima")));  // no echo from the server

    // Pera closes his lobby window with its close button: the orderly exit,
    // and Ana sees him go.
    kv::F9* w = pera->accountView.existingLobbyWindow();
    ASSERT_NE(w, nullptr);
    kvtest::click(w->closeButton());
    EXPECT_EQ(ends, 1);
    ASSERT_TRUE(paneShows(*ana, QStringLiteral("<< Pera"))) << trace();
    EXPECT_LT(ana->F9().Grid1.find(QStringLiteral("Pera")), 0);
    EXPECT_EQ(ana->F9().Label1[2].Caption, QStringLiteral("1"));
}

}  // namespace

namespace {

// The server's confirmation of the options ("Aq") goes to the options
// dialog's status line and nowhere else: shown in the dialog while it is
// open; once the member has left it with "Izlaz" the dialog is loaded again
// for it, hidden, and the member's next opening loads the dialog afresh.
TEST_F(ClubE2ETest, TheOptionsConfirmationGoesToTheDialogEvenWhenItCameAfterIzlaz)
{
    kvtest::ScratchDir peraDir;
    auto pera = login(QStringLiteral("Pera"), peraDir);
    ASSERT_TRUE(kvtest::waitUntil([&] { return pera->F9().Grid1.find(QStringLiteral("Pera")) >= 0; })) << trace();
    kv::F9* lobby = pera->accountView.existingLobbyWindow();
    kv::ClientMenus& menus = pera->lobby().clientMenus();
    const auto openOptions = [&] {
        kvtest::click(lobby->menuLabel(4));
        QMenu* tools = lobby->menus().menu(kv::LobbyMenu::Zevak1);
        return kvtest::waitUntil([&] { return tools->isVisible(); }) && kvtest::choose(tools, QStringLiteral("Opcije..."));
    };
    const QString stored = QStringLiteral("Vaš izbor je zapamćen! Pritisnite 'Izlaz'");

    // Open: the answer reaches the open dialog.
    ASSERT_TRUE(openOptions());
    kv::OptionsDialog* dialog = menus.optionsDialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    kvtest::click(dialog->Option2(1));  // "Ženskom rodu"
    kvtest::click(dialog->okButton());
    ASSERT_TRUE(kvtest::waitUntil([&] { return dialog->Status()->text() == stored; })) << trace();
    kvtest::click(dialog->exitButton());
    ASSERT_EQ(menus.optionsDialog(), nullptr);
    EXPECT_TRUE(lobby->isEnabled());

    // "Izlaz" at once after OK: the answer comes to a closed dialog.
    ASSERT_TRUE(openOptions());
    dialog = menus.optionsDialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    kvtest::click(dialog->Option2(0));  // "Muškom rodu"
    kvtest::click(dialog->okButton());
    kvtest::click(dialog->exitButton());
    ASSERT_EQ(menus.optionsDialog(), nullptr);
    ASSERT_TRUE(kvtest::waitUntil([&] { return menus.optionsDialog() != nullptr; })) << trace();
    dialog = menus.optionsDialog();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->Status()->text(), stored);
    EXPECT_TRUE(lobby->isEnabled());
    kvtest::spinEventsFor(100);
    EXPECT_FALSE(pane(*pera).contains(QStringLiteral("Vaš izbor"))) << pane(*pera).toStdString();

    // The member opens the options: the hidden dialog is dropped and a new
    // one loaded from the applied choices, open to change them again.
    const QPointer<kv::OptionsDialog> late = dialog;
    ASSERT_TRUE(openOptions());
    ASSERT_TRUE(kvtest::waitUntil([&] { return late.isNull(); })) << "the late answer's dialog is kept";
    dialog = menus.optionsDialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    EXPECT_EQ(dialog->Status()->text(), QStringLiteral("Posle izbora pritisnite 'OK'"));
    EXPECT_FALSE(lobby->isEnabled());
    EXPECT_TRUE(dialog->Option2(0)->isChecked());
    EXPECT_TRUE(dialog->Option2(1)->isEnabled());
    kvtest::click(dialog->exitButton());
    EXPECT_TRUE(lobby->isEnabled());
}

}  // namespace
