#pragma once
// A sound output made when it is first needed, or when asked to get ready:
// the real output and the libraries under it load after the first window,
// and the first sound waits for them only if it comes earlier.
#include "platform/SoundPlayer.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace kv {

class LazySoundOutput final : public SoundOutput {
public:
    explicit LazySoundOutput(std::function<std::unique_ptr<SoundOutput>()> make) : make_(std::move(make)) {}

    // Makes the real output now, if it is not there yet.
    void load();
    bool loaded() const { return made_; }
    void play(const QString& path, SoundFailures& failures) override;

private:
    std::function<std::unique_ptr<SoundOutput>()> make_;
    std::unique_ptr<SoundOutput> output_;
    bool made_ = false;
};

// The sound module's output from the first of `candidates` (paths of the
// module) that loads; an output that only reports failure when none does.
std::unique_ptr<SoundOutput> LoadSoundModule(const QStringList& candidates);

}  // namespace kv
