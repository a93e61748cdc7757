#pragma once
// Sound effects: short WAV files of the program folder, played without
// waiting, one at a time (a new sound cuts off the one playing).
#include <QString>

namespace kv {

// Told that a sound could not be played.
class SoundFailures {
public:
    virtual ~SoundFailures() = default;
    virtual void SoundFailed() = 0;
};

// What actually makes the sound; the real one uses Qt Multimedia, tests
// record the calls.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts playing `path`, stopping whatever plays; returns at once. A
    // failure, now or while this sound plays, is told to `failures`.
    virtual void play(const QString& path, SoundFailures& failures) = 0;
};

// The two sound items of the menus, which a playing error switches off.
class SoundMenuItems {
public:
    virtual ~SoundMenuItems() = default;
    virtual bool isZvuk1Enabled() const = 0;
    virtual void disableSoundItems() = 0; // both Zvuk1 and mnZvuk
};

class SoundPlayer final : private SoundFailures {
public:
    // `SoundSetting` is the client's setting in use ("1" on); it is read at
    // every call, so a change takes effect at once.
    SoundPlayer(const QString& SoundSetting, QString programFolder, SoundOutput& output, SoundMenuItems& menu);

    // Plays a bare file name of the program folder ("s3.wav", "Sn12.wav")
    // when sound is on. A name that is not a plain WAV file name, or a file
    // that is not there, plays nothing; a playing error switches the sound
    // menu items off for the rest of the run, silently.
    void PlaySoundFile(const QString& name);

    static bool isPlainSoundName(const QString& name);

private:
    // A playing error switches the sound menu items off.
    void SoundFailed() override;

    const QString& SoundSetting_;
    QString programFolder_;
    SoundOutput& output_;
    SoundMenuItems& menu_;
};

} // namespace kv
