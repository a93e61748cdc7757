#include "platform/LazySoundOutput.h"

#include <QLibrary>

namespace kv {

namespace {

// Without a sound module there is no sound: every play fails, which switches
// the sound menu items off as any playing error does.
class NoSoundOutput final : public SoundOutput {
public:
    void play(const QString&, SoundFailures& failures) override { failures.SoundFailed(); }
};

}  // namespace

void LazySoundOutput::load()
{
    if (made_)
        return;
    made_ = true;
    output_ = make_ ? make_() : nullptr;
    if (!output_)
        output_ = std::make_unique<NoSoundOutput>();
}

void LazySoundOutput::play(const QString& path, SoundFailures& failures)
{
    load();
    output_->play(path, failures);
}

std::unique_ptr<SoundOutput> LoadSoundModule(const QStringList& candidates)
{
    using Factory = SoundOutput* (*)();
    for (const QString& path : candidates) {
        if (path.isEmpty())
            continue;
        QLibrary module(path);
        // The module stays loaded for the rest of the run.
        if (const auto make = reinterpret_cast<Factory>(module.resolve("kvCreateSoundOutput"))) {
            if (SoundOutput* out = make())
                return std::unique_ptr<SoundOutput>(out);
        }
    }
    return nullptr;
}

}  // namespace kv
