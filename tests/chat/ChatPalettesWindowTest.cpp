// The smiley and sound palettes of a real client's lobby and table windows,
// pressed with the mouse: what goes into the lobby input, what is sent, and
// which sound file the sound layer is asked for.
#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "e2e/E2EInput.h"
#include "engine/TableEngine.h"
#include "lobby/ui/F9.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "platform/ServerSocket.h"
#include "support/TestSupport.h"
#include "table/ui/Form1.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QSet>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace kv;

namespace {

class RecordingSound final : public SoundOutput {
public:
    void play(const QString& path, SoundFailures&) override { played << path; }
    QStringList played;
};

// The bytes the client writes, split into requests without their Chr(255).
class RecordingSocket final : public ServerSocket {
public:
    void connectToHost(const QString&, quint16) override {}
    void close() override {}
    bool isClosed() const override { return false; }
    bool write(const QByteArray& bytes) override
    {
        written += decodeCp1250(bytes);
        return true;
    }
    QStringList requests() const
    {
        QStringList out = written.split(Chr(255));
        out.removeLast();
        return out;
    }
    QString written;
};

struct PaletteRig {
    PaletteRig()
    {
        auto s = std::make_unique<RecordingSound>();
        auto k = std::make_unique<RecordingSocket>();
        sound = s.get();
        socket = k.get();
        ClientOptions o;
        o.dataFolder = data.path();
        o.programFolder = kvtest::assetsDir();
        o.sound = std::move(s);
        o.socket = std::move(k);
        o.endProgram = [] {};
        client = std::make_unique<Client>(std::move(o));
        // The table window's start-up connects to the recording socket; the
        // connect loop's further ticks wait for the test.
        client->server.connection().setManualTimers(true);
        client->g.settings.SoundSetting = QStringLiteral("1");
        client->g.session.IsConnected = true;
        client->g.session.UserName = QStringLiteral("Ana");
    }
    // The sound files asked for, by bare name.
    QStringList played() const
    {
        QStringList names;
        for (const QString& path : sound->played)
            names << path.section(QLatin1Char('/'), -1);
        return names;
    }

    kvtest::ScratchDir data;
    RecordingSound* sound = nullptr;
    RecordingSocket* socket = nullptr;
    std::unique_ptr<Client> client;
};

// The mouse moves onto the middle of a cell.
void hover(ChatPalette* palette, int col, int row)
{
    const QPointF at((col * 793 + 396) / 15.0, (row * 576 + 288) / 15.0);
    QMouseEvent move(QEvent::MouseMove, at, palette->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(palette, &move);
}

// The mouse moves onto a cell, then clicks the hover frame.
void pick(ChatPalette* palette, int col, int row)
{
    hover(palette, col, row);
    ASSERT_TRUE(palette->frame()->isVisible());
    kvtest::click(palette->frame());
}

}  // namespace

TEST(ChatPalettesWindow, LobbySmileyGoesToTheCaretAndASoundToTheOneMemberKeepingTheLine)
{
    PaletteRig r;
    r.client->lobby().show();
    F9& w = *r.client->lobby().window();
    QLineEdit* input = w.chatInput();
    input->setFocus();
    kvtest::type(input, QStringLiteral("abcdef"));
    input->setCursorPosition(3);

    // The first smiley lands between two blanks at the caret; nothing is sent.
    kvtest::click(w.smileyButton());
    ASSERT_TRUE(w.smileyPalette()->isVisible());
    pick(w.smileyPalette(), 0, 0);
    EXPECT_EQ(input->text(), "abc :) def");
    EXPECT_EQ(input->cursorPosition(), 7);
    EXPECT_FALSE(w.smileyPalette()->isVisible());
    EXPECT_EQ(r.played(), QStringList{"s5.wav"});

    // The sound button opens its palette and closes the other one.
    kvtest::click(w.smileyButton());
    kvtest::click(w.soundButton());
    EXPECT_FALSE(w.smileyPalette()->isVisible());
    ASSERT_TRUE(w.soundPalette()->isVisible());
    // With all members as the target the sound plays here only.
    pick(w.soundPalette(), 0, 2);
    EXPECT_EQ(r.played().last(), "Sn9.wav");
    EXPECT_TRUE(r.socket->requests().isEmpty());
    EXPECT_FALSE(w.soundPalette()->isVisible());

    // With one member as the target the fifth sound goes to him as a name10;
    // the line being typed stays.
    r.client->F9().Label4.Caption = QStringLiteral("Slanje poruke igraču:   Marko");
    r.client->g.lobby.ChatTarget = QStringLiteral("Marko");
    r.client->lobby().render();
    kvtest::click(w.soundButton());
    pick(w.soundPalette(), 0, 1);
    EXPECT_EQ(r.played().last(), "Sn5.wav");
    EXPECT_EQ(r.socket->requests(), QStringList{Chr(1) + QStringLiteral("EMarko     05")});
    EXPECT_TRUE(w.chatPane(1)->toPlainText().endsWith(QStringLiteral("Ana->Marko: zs 5")));
    EXPECT_EQ(input->text(), "abc :) def");
}

TEST(ChatPalettesWindow, LobbyButtonsOpenNothingForTheRestrictedWelcomeAChatTargetWithoutSoundOrDuringFireworks)
{
    PaletteRig r;
    r.client->lobby().show();
    F9& w = *r.client->lobby().window();
    r.client->g.session.MyStatus = 4;
    kvtest::click(w.smileyButton());
    kvtest::click(w.soundButton());
    EXPECT_FALSE(w.smileyPalette()->isVisible());
    EXPECT_FALSE(w.soundPalette()->isVisible());

    // An open sound palette closes when the chat target takes the sound away
    // (a delayed line), and back from a table its button stays off.
    r.client->g.session.MyStatus = 3;
    kvtest::click(w.soundButton());
    ASSERT_TRUE(w.soundPalette()->isVisible());
    r.client->F9().Image10.Visible = false;
    r.client->F9().Picture9.Enabled = false;
    r.client->lobby().render();
    EXPECT_FALSE(w.soundPalette()->isVisible());
    EXPECT_FALSE(w.soundButton()->isEnabled());

    // While the fireworks run the buttons do nothing.
    w.model().RadiVatromet();
    ASSERT_TRUE(w.model().fireworks.Timer2Enabled());
    kvtest::click(w.smileyButton());
    EXPECT_FALSE(w.smileyPalette()->isVisible());
}

TEST(ChatPalettesWindow, TableSoundSmileysPlayTheirFilesSentAndReceived)
{
    PaletteRig r;
    auto* table = qobject_cast<Form1*>(r.client->tableWindow());
    ASSERT_NE(table, nullptr);
    Globals& g = r.client->g;
    g.session.IsConnected = true;  // the table's start-up reset it
    g.session.IsAtTable = true;
    g.session.MySeat = 1;
    g.table.PlayerNames = {QString(), QStringLiteral("Ana"), QStringLiteral("Pera"), QStringLiteral("Mika")};
    r.client->renderTableWindow();

    // Received from seat 2: the twelfth sound, and its line in the chat.
    r.client->tableEngine().HandleTableRelayMessage(QStringLiteral("B212"));
    EXPECT_EQ(r.played(), QStringList{"Sn12.wav"});
    EXPECT_TRUE(table->chatPane()->toPlainText().contains(QStringLiteral("Pera: zs 12")));

    // Picked here: the ninth sound plays and goes to the table.
    kvtest::click(table->soundButton());
    ASSERT_TRUE(table->soundPalette()->isVisible());
    pick(table->soundPalette(), 0, 2);
    EXPECT_EQ(r.played().last(), "Sn9.wav");
    EXPECT_EQ(r.socket->requests(), QStringList{QStringLiteral("}B19")});
}

TEST(ChatPalettesWindow, EverySoundSmileyIsADistinctPcmWaveAmongTheAssets)
{
    QSet<QByteArray> digests;
    for (int n = 1; n <= 12; ++n) {
        QFile f(kvtest::assetsDir() + QStringLiteral("/Sn%1.wav").arg(n));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n;
        const QByteArray bytes = f.readAll();
        ASSERT_GT(bytes.size(), 44 + 22050 / 10) << n;  // header and at least a tenth of a second
        EXPECT_EQ(bytes.left(4), "RIFF");
        EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(bytes.mid(20, 2), QByteArray("\x01\x00", 2)) << n;  // PCM
        digests << QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    }
    EXPECT_EQ(digests.size(), 12);
}

// For scripts/screenshots.sh: each palette open with its hover frame, in the
// lobby and at the table.
TEST(ChatPalettesWindow, Screenshots)
{
    const QString out = qEnvironmentVariable("KV_CHAT_SCREENSHOT_DIR");
    if (out.isEmpty())
        GTEST_SKIP() << "set KV_CHAT_SCREENSHOT_DIR to a folder";
    const auto save = [&out](QWidget* w, const char* name) {
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->grab().save(out + QLatin1Char('/') + QLatin1String(name)));
    };

    PaletteRig r;
    r.client->lobby().show();
    F9& w = *r.client->lobby().window();
    kvtest::type(w.chatInput(), QStringLiteral("zdravo"));
    kvtest::click(w.smileyButton());
    hover(w.smileyPalette(), 2, 1);
    save(&w, "lobby-smiley-palette.png");
    kvtest::click(w.soundButton());
    hover(w.soundPalette(), 3, 2);
    save(&w, "lobby-sound-palette.png");

    auto* table = qobject_cast<Form1*>(r.client->tableWindow());
    ASSERT_NE(table, nullptr);
    r.client->g.session.MySeat = 1;
    r.client->renderTableWindow();
    kvtest::click(table->smileyButton());
    hover(table->smileyPalette(), 4, 0);
    save(table, "table-smiley-palette.png");
    kvtest::click(table->soundButton());
    hover(table->soundPalette(), 1, 1);
    save(table, "table-sound-palette.png");
}
