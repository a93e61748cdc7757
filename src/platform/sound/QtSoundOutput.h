#pragma once
// Sound effects through Qt Multimedia: one effect object, so a new sound
// replaces the one playing.
#include "platform/SoundPlayer.h"

#include <QObject>

class QSoundEffect;

namespace kv {

class QtSoundOutput final : public QObject, public SoundOutput {
    Q_OBJECT
public:
    explicit QtSoundOutput(QObject* parent = nullptr);
    ~QtSoundOutput() override;

    void play(const QString& path, SoundFailures& failures) override;

private:
    QSoundEffect* effect_ = nullptr;
    // Told of an error of the sound playing now.
    SoundFailures* failures_ = nullptr;
};

} // namespace kv
