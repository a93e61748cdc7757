/*
 * Plays a named effect only once three checks pass: the setting is exactly "1", the name is a
 * plain WAV name, and the file exists. As its own failure sink, it switches the menu's sound items
 * off when the output reports an error.
 */
#include "platform/SoundPlayer.h"

#include <QFileInfo>

namespace kv {

// SoundSetting_ keeps a reference, so the setting string must outlive the player.
SoundPlayer::SoundPlayer(const QString& SoundSetting, QString programFolder, SoundOutput& output, SoundMenuItems& menu)
    : SoundSetting_(SoundSetting)
    , programFolder_(std::move(programFolder))
    , output_(output)
    , menu_(menu)
{
}

bool SoundPlayer::isPlainSoundName(const QString& name)
{
    // Sound names are built from numbers that other players send, so only a
    // plain name may reach the path.
    if (name.size() < 5 || name.size() > 40 || !name.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
        return false;
    // Only the stem before ".wav" is checked: "Sn12.wav" passes, while "../a.wav" fails on its '.'
    // and '/'.
    for (int i = 0; i < name.size() - 4; ++i) {
        const QChar c = name.at(i);
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || c == QLatin1Char('_') || c == QLatin1Char('-');
        if (!ok)
            return false;
    }
    return true;
}

void SoundPlayer::PlaySoundFile(const QString& name)
{
    if (SoundSetting_ != QLatin1String("1"))
        return;
    if (!isPlainSoundName(name))
        return;
    const QString path = programFolder_ + QLatin1Char('/') + name;
    if (!QFileInfo(path).isFile())
        return;
    output_.play(path, *this);
}

void SoundPlayer::SoundFailed()
{
    // Disabling only while Zvuk1 is still on makes any later failure do nothing.
    if (menu_.isZvuk1Enabled())
        menu_.disableSoundItems();
}

} // namespace kv
