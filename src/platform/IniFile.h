#pragma once
// An INI file of sections and keys, read and written the way the club's
// program expects of its settings file: an absent key reads as "", values are
// Windows-1250 text, and writing one key keeps every other line as it was.
#include <QString>

namespace kv {

class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return path_; }

    // The value of `key` in `section`; "" when the file, section or key is absent.
    QString read(const QString& section, const QString& key) const;
    // Writes one key; false when the file could not be written. Never leaves a
    // half-written file behind.
    bool write(const QString& section, const QString& key, const QString& value);

private:
    QString path_;
};

}  // namespace kv
