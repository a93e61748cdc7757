// The sound output as a module of its own: the program loads it (and with it
// Qt Multimedia and the sound server's libraries) once its first window is
// on the screen, so that the start does not wait for them.
#include "platform/sound/QtSoundOutput.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT kv::SoundOutput* kvCreateSoundOutput()
{
    return new kv::QtSoundOutput();
}
