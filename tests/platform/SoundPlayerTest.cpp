/*
 * Checks SoundPlayer, which is given the sound setting string, the program folder, an output and
 * the sound menu items. It plays a file only when the setting is exactly "1" and the name is a
 * plain name of an existing file in that folder. A failure reported through SoundFailures switches
 * the menu items off. RecordingOutput keeps the failure sink so that a failure can also arrive
 * after play returns.
 */
#include "platform/SoundPlayer.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kv;

namespace {

class RecordingOutput : public SoundOutput {
public:
    // Records the full path and keeps the sink for failLater.
    void play(const QString& path, SoundFailures& failures) override
    {
        played.append(path);
        failures_ = &failures;
        if (failNext)
            failures.SoundFailed();
    }
    // An error of the sound still playing.
    void failLater() { failures_->SoundFailed(); }
    QStringList played;
    bool failNext = false;

private:
    SoundFailures* failures_ = nullptr;
};

class Items : public SoundMenuItems {
public:
    bool isZvuk1Enabled() const override { return zvuk1; }
    // Switches zvuk1 off so that any repeated disabling would show up in the count.
    void disableSoundItems() override
    {
        ++disabledCalls;
        zvuk1 = false;
    }
    bool zvuk1 = true;
    int disabledCalls = 0;
};

struct Fixture {
    // Two files are made in the program folder, so that only the chosen names decide what plays.
    Fixture()
    {
        for (const char* name : {"s1.wav", "Sn12.wav"}) {
            QFile f(program.file(name));
            f.open(QIODevice::WriteOnly);
            f.write("RIFF");
        }
    }
    kvtest::ScratchDir program;
    QString SoundSetting = QStringLiteral("1");
    RecordingOutput out;
    Items items;
    // Declared last, so SoundSetting, out and items exist before the player. The player sees later
    // changes to SoundSetting.
    SoundPlayer player{SoundSetting, program.path(), out, items};
};

}  // namespace

TEST(SoundPlayer, PlaysOnlyWhenTheSettingIsExactlyOne)
{
    Fixture f;
    // Blanks around the 1, other digits, "11" and words are all refused.
    for (const char* setting : {"", "3", "0", " 1", "1 ", "11", "on"}) {
        f.SoundSetting = QString::fromLatin1(setting);
        f.player.PlaySoundFile("s1.wav");
        EXPECT_TRUE(f.out.played.isEmpty()) << '"' << setting << '"';
    }
    f.SoundSetting = "1";
    f.player.PlaySoundFile("s1.wav");
    f.player.PlaySoundFile("Sn12.wav");
    EXPECT_EQ(f.out.played, QStringList({f.program.file("s1.wav"), f.program.file("Sn12.wav")}));
}

TEST(SoundPlayer, OnlyPlainNamesOfExistingFilesReachTheOutput)
{
    Fixture f;
    // Path parts, a blank, another extension, a bare ".wav", the missing s9.wav and an empty name.
    for (const char* name : {"../s1.wav", "/etc/s1.wav", "s1.wav/..", "s 1.wav", "s1.txt", ".wav", "s9.wav", ""})
        f.player.PlaySoundFile(QString::fromLatin1(name));
    EXPECT_TRUE(f.out.played.isEmpty()) << f.out.played.join(',').toStdString();
}

TEST(SoundPlayer, AFailureDisablesTheSoundItemsOnce)
{
    Fixture f;
    f.out.failNext = true;
    f.player.PlaySoundFile("s1.wav");
    EXPECT_FALSE(f.items.zvuk1);
    EXPECT_EQ(f.items.disabledCalls, 1);
    // A later failure (while playing) finds the items already off.
    f.out.failLater();
    // With zvuk1 already off, a later failure does not call disableSoundItems again.
    EXPECT_EQ(f.items.disabledCalls, 1);
}
