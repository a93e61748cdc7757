// Screenshots of the chat for scripts/screenshots.sh: the lobby window's pane
// and the table's chat pane with coloured lines, smileys and links.
#include "chat/LobbyChat.h"
#include "chat/ui/ChatPaneRenderer.h"
#include "chat/ui/ChatPaneView.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// A lobby pane drawn by the renderer, as the lobby window draws its panes.
class LobbyPane final : public kv::LobbyChatPane {
public:
    explicit LobbyPane(const QString& programFolder) : pictures_(programFolder) {}
    void appendLobbyChatLine(const kv::LobbyChatLine& line) override { kv::AddLobbyChatLineTo(pane, line, pictures_); }
    kv::ChatPaneView pane;

private:
    kv::SmileyPictures pictures_;
};

// The folder the pictures go to, and a lobby pane of `size` with its chat
// writer; skipped without a folder.
class ChatScreenshot : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (out.isEmpty())
            GTEST_SKIP() << "set KV_CHAT_SCREENSHOT_DIR to a folder";
    }
    // Shows the lobby pane at `size` and saves it as `file`.
    void shootLobby(QSize size, const QString& file)
    {
        lobby.pane.resize(size);
        lobby.pane.show();
        QApplication::processEvents();
        ASSERT_TRUE(lobby.pane.grab().save(QDir(out).filePath(file)));
    }

    const QString out = qEnvironmentVariable("KV_CHAT_SCREENSHOT_DIR");
    LobbyPane lobby{kvtest::assetsDir()};
    double scale = 1.0;
    kv::LobbyChat chat{scale, [this]() -> kv::LobbyChatPane* { return &lobby; }};
};

}  // namespace

TEST_F(ChatScreenshot, LobbyAndTableChat)
{
    chat.AddLobbyChatLine(QStringLiteral("Server: Dobro došli u Klub!"), 3, false, false, 10, 0);
    chat.AddLobbyChatLine(QStringLiteral("Pogledajte (ovde)http://klub.rs/pref/UplataKredita.htm kako možete uplatiti "
                                         "kredite za igranje!"),
                          2, false, false, 10, 0);
    chat.AddLobbyChatLine(QStringLiteral("! Ana je ušla u Klub"), 3, false, false, 10, 0);
    chat.AddLobbyChatLine(QStringLiteral("Ana: Zdravo svima :) ko je za partiju? :))"), 0, false, false, 10, 0);
    chat.AddLobbyChatLine(QStringLiteral("Boško: evo mene ;) pravila su na www.klub.rs/pravila, pročitaj"), 1, false,
                          false, 10, 0);
    chat.AddLobbyChatLine(QStringLiteral("Ćira: :D :P :p :O) :8) :B :Y"), 5, false, false, 10, 0);
    chat.AddLobbyChatLine(QStringLiteral("Admin: turnir počinje u 20:00"), 6, true, false, 10, 0);
    chat.AddLobbyChatLine(QStringLiteral("Komande:"), 3, false, true, 12, 0);
    shootLobby(QSize(760, 420), QStringLiteral("lobby-chat.png"));

    kv::SmileyPictures pictures(kvtest::assetsDir());
    kv::ChatPaneView table;
    table.resize(304 * 2, 74 * 3);
    const std::array<QString, 4> players = {QString(), QStringLiteral("Ana"), QStringLiteral("Boško"),
                                            QStringLiteral("Ćira")};
    for (const char* line : {"Server: igrač Ana igra Pik", "Ana: dobro je krenulo :)", "Boško: :( nemam sreće",
                             "Ćira: vidi (ovo)http://klub.rs/x", "Kibic: bravo :))", "Ana igra 2 bule više"})
        kv::AddTableChatLineTo(table, QString::fromUtf8(line), false, QStringLiteral("Ćira"), players, 1.0, pictures);
    table.show();
    QApplication::processEvents();
    ASSERT_TRUE(table.grab().save(QDir(out).filePath(QStringLiteral("table-chat.png"))));
}

// Every smiley as the chat shows it, seven a line in the order of their
// numbers (the palette's order).
TEST_F(ChatScreenshot, EverySmiley)
{
    const char* rows[4] = {":)  :(  ;)  :P  :))  :((  :x", ":*  :[  :O)  :X  :?  :>O  :D",
                           ":-  :O  :8)  :M  :Z  :p  :S", ":L  :R  :C  :B  :Y  :c  :s"};
    for (int row = 0; row < 4; ++row)
        chat.AddLobbyChatLine(QStringLiteral("Smajliji %1-%2: ").arg(row * 7).arg(row * 7 + 6)
                                  + QString::fromLatin1(rows[row]),
                              3, false, false, 10, 0);
    shootLobby(QSize(760, 260), QStringLiteral("chat-every-smiley.png"));
}
