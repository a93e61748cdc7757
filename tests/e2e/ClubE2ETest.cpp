// Two members in the practice club: each sees the other arrive, they chat to
// all and privately, and one leaves while the other watches.
#include "app/client/Client.h"
#include "E2EInput.h"
#include "LobbyE2E.h"
#include "PracticeClubFixture.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "session/Settings.h"
#include "support/TestSupport.h"

#include <QCloseEvent>
#include <QLabel>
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
