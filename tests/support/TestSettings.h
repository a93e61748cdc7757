#pragma once
// The settings file of a data folder as a test writes and reads it, outside
// a client or for a model under test: the store of the client's own kind,
// with the lobby lines it would send recorded.
#include "session/Settings.h"

#include <QStringList>

namespace kvtest {

class RecordingSettingsPort final : public kv::SettingsPort {
public:
    void SettingsNotSaved(const QString& notice) override { notices << notice; }
    QStringList notices;
};

// The port comes first, so that it is there for the store that tells it.
struct SettingsNotices {
    RecordingSettingsPort port;
};

class TestSettings final : public SettingsNotices, public kv::Settings {
public:
    explicit TestSettings(const QString& dataFolder) : kv::Settings(dataFolder, port) {}
    // A copy's store would still tell the port of the object it was copied from.
    TestSettings(const TestSettings&) = delete;
    TestSettings& operator=(const TestSettings&) = delete;

    const QStringList& notices() const { return port.notices; }
};

}  // namespace kvtest
