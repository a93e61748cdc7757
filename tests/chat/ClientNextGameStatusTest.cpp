// The next-game status asked with SP/ in the lobby: the member asked about is
// kept where the server's answer reads it, and the answer is written into the
// club pane even while the table window was never made.
#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "lobby/ClubDispatch.h"
#include "lobby/ui/F9.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

void enter(QLineEdit* input, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(input, &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(input, &enter);
}

TEST(ClientNextGameStatus, SpCommandKeepsTheNameTheAnswerNames)
{
    kvtest::ScratchDir data;
    kv::ClientOptions o;
    o.dataFolder = data.path();
    o.programFolder = kvtest::assetsDir();
    o.endProgram = [] {};
    auto client = std::make_unique<kv::Client>(std::move(o));
    client->g.session.UserName = QStringLiteral("Ana");
    kv::F9* lobby = client->lobby().window();
    client->lobby().show();
    auto* input = lobby->findChild<QLineEdit*>(QStringLiteral("lobbyChatInput"));
    ASSERT_NE(input, nullptr);
    kv::ClubState& club = client->clubView.club().s;
    club.NextGameStatusKind = QStringLiteral("3");

    enter(input, QStringLiteral("sp/Bora/"));
    EXPECT_EQ(club.NextGameStatusName, QStringLiteral("Bora"));
    EXPECT_EQ(club.NextGameStatusKind, QStringLiteral("0"));

    client->server.dispatcher().DispatchServerMessages(QStringLiteral("r3") + kv::Chr(255));
    EXPECT_TRUE(lobby->chatPane(0)->toPlainText().contains(QStringLiteral("Server: Mesečna liga sa igračem Bora")))
        << lobby->chatPane(0)->toPlainText().toStdString();
    EXPECT_TRUE(club.NextGameStatusKind.isEmpty());
    EXPECT_EQ(client->existingTableWindow(), nullptr);

    // "Neither" forgets the member; the own name is never asked about.
    client->server.dispatcher().DispatchServerMessages(QStringLiteral("r5") + kv::Chr(255));
    EXPECT_TRUE(lobby->chatPane(0)->toPlainText().contains(QStringLiteral("Server: Ni Liga ni Kup sa igračem Bora")));
    EXPECT_TRUE(club.NextGameStatusName.isEmpty());
    enter(input, QStringLiteral("SP/ANA/"));
    EXPECT_TRUE(club.NextGameStatusName.isEmpty());
    EXPECT_TRUE(club.NextGameStatusKind.isEmpty());
}

}  // namespace
