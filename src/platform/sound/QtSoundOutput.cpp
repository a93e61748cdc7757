/*
 * Plays a sound file through one QSoundEffect made at the first play. A missing output device, or
 * the effect's error status, is reported to the caller's SoundFailures.
 */
#include "platform/sound/QtSoundOutput.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace kv {

QtSoundOutput::QtSoundOutput(QObject* parent)
    : QObject(parent)
{
}

QtSoundOutput::~QtSoundOutput() = default;

void QtSoundOutput::play(const QString& path, SoundFailures& failures)
{
    // No output device at all: nothing could ever play.
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        failures.SoundFailed();
        return;
    }
    // Stored before the play, so an error of this sound reaches the failures passed with it, not
    // an earlier caller's.
    failures_ = &failures;
    if (!effect_) {
        effect_ = new QSoundEffect(this);
        connect(effect_, &QSoundEffect::statusChanged, this, [this] {
            if (effect_->status() == QSoundEffect::Error && failures_)
                failures_->SoundFailed();
        });
    }
    effect_->stop();
    effect_->setSource(QUrl::fromLocalFile(path));
    effect_->play();
}

} // namespace kv
