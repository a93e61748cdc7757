#pragma once
// An INI file of sections and keys, read and written the way the club's
// program expects of its settings file: an absent key reads as "", values are
// Windows-1250 text, and writing one key keeps every other line as it was.
//
// Reading follows the classic profile rules: section and key names match
// without regard to case and surrounding blanks, the first matching section
// and key win, the value loses its surrounding blanks and one pair of
// enclosing quotes, and it is cut at 749 characters.
// Writing replaces the value of the first matching key in place, adds a
// missing key at the end of its section and a missing section at the end of
// the file. Line ends of the file are kept (new lines take the file's own).
#include <QString>

#include <memory>

namespace kv {

class IniFile {
public:
    // The longest value a read gives back.
    static constexpr int kMaxValueLength = 749;

    explicit IniFile(QString path);

    const QString& path() const { return path_; }

    // The value of `key` in `section`; "" when the file, section or key is absent.
    QString read(const QString& section, const QString& key) const;
    // Writes one key; false when the file could not be written. Never leaves a
    // half-written file behind (the new content replaces the file by a rename)
    // and keeps the file private to its owner (mode 0600).
    bool write(const QString& section, const QString& key, const QString& value);

    // What a read gives back of a value written as `value`: its first line in
    // Windows-1250, without surrounding blanks and one pair of enclosing
    // quotes, cut at kMaxValueLength.
    static QString readBack(const QString& value);
    // One form of a section or key name for all the spellings that the file
    // takes as the same name (" pref" and "Pref").
    static QString nameForm(const QString& name);

    // While a batch is open, reads share one load of the file (a write
    // through this object reloads it): for a burst of reads at one moment,
    // such as a window's start. Outside a batch every read loads the file.
    class ReadBatch {
    public:
        explicit ReadBatch(const IniFile& file);
        ~ReadBatch();
        ReadBatch(const ReadBatch&) = delete;
        ReadBatch& operator=(const ReadBatch&) = delete;

    private:
        const IniFile& file_;
    };

private:
    struct Loaded;
    const Loaded& loaded() const;

    QString path_;
    mutable int openBatches_ = 0;
    mutable std::shared_ptr<const Loaded> held_;
};

} // namespace kv
