#pragma once
// Sound effects: short WAV files of the program folder, played without
// waiting, one at a time (a new sound cuts off the one playing).
#include <QString>

#include <functional>

namespace kv {

// What actually makes the sound; the real one uses Qt Multimedia, tests
// record the calls.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts playing `path`, stopping whatever plays; returns at once. A
    // failure, now or while playing, is reported through the handler.
    virtual void play(const QString& path) = 0;
    void setFailureHandler(std::function<void()> handler) { onFailure_ = std::move(handler); }

protected:
    void reportFailure()
    {
        if (onFailure_)
            onFailure_();
    }

private:
    std::function<void()> onFailure_;
};

// The two sound items of the menus, which a playing error switches off.
class SoundMenuItems {
public:
    virtual ~SoundMenuItems() = default;
    virtual bool isZvuk1Enabled() const = 0;
    virtual void disableSoundItems() = 0; // both Zvuk1 and mnZvuk
};

class SoundPlayer {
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
    void failed();

    const QString& SoundSetting_;
    QString programFolder_;
    SoundOutput& output_;
    SoundMenuItems& menu_;
};

} // namespace kv
