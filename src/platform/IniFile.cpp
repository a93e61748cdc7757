#include "platform/IniFile.h"

#include "platform/Text.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace kv {

namespace {

// The file as lines without their line ends, plus what is needed to put it
// back together byte for byte.
struct Lines {
    QStringList lines;
    QString eol = QStringLiteral("\r\n");
    bool endsWithEol = true;
};

Lines loadLines(const QString& path, bool* ok = nullptr)
{
    Lines out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return out;
    }
    if (ok)
        *ok = true;
    const QString text = decodeCp1250(f.readAll());
    if (text.isEmpty())
        return out;
    const int firstLf = text.indexOf(QLatin1Char('\n'));
    if (firstLf >= 0)
        out.eol = (firstLf > 0 && text.at(firstLf - 1) == QLatin1Char('\r')) ? QStringLiteral("\r\n")
                                                                             : QStringLiteral("\n");
    out.lines = text.split(QLatin1Char('\n'));
    out.endsWithEol = text.endsWith(QLatin1Char('\n'));
    if (out.endsWithEol)
        out.lines.removeLast();
    // A line's own '\r' stays part of it, so mixed line ends come back unchanged.
    return out;
}

QString withoutCr(const QString& line)
{
    return line.endsWith(QLatin1Char('\r')) ? line.left(line.size() - 1) : line;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimBlanks(const QString& s)
{
    int b = 0, e = s.size();
    while (b < e && isBlank(s.at(b)))
        ++b;
    while (e > b && isBlank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

// The section name of a "[name]" line, or a null string for any other line.
QString sectionName(const QString& rawLine)
{
    const QString line = trimBlanks(withoutCr(rawLine));
    if (!line.startsWith(QLatin1Char('[')))
        return {};
    int end = line.indexOf(QLatin1Char(']'));
    if (end < 0)
        end = line.size();
    const QString name = trimBlanks(line.mid(1, end - 1));
    return name.isNull() ? QStringLiteral("") : name;
}

bool sameName(const QString& a, const QString& b)
{
    return trimBlanks(a).compare(trimBlanks(b), Qt::CaseInsensitive) == 0;
}

// True when the line is "key=value" for `key`; the raw value goes to `value`.
bool keyLine(const QString& rawLine, const QString& key, QString* value)
{
    const QString line = withoutCr(rawLine);
    const QString t = trimBlanks(line);
    if (t.startsWith(QLatin1Char(';')))
        return false;
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || !sameName(line.left(eq), key))
        return false;
    if (value)
        *value = line.mid(eq + 1);
    return true;
}

QString cleanValue(const QString& raw)
{
    QString v = trimBlanks(raw);
    if (v.size() >= 2) {
        const QChar q = v.front();
        if ((q == QLatin1Char('"') || q == QLatin1Char('\'')) && v.back() == q)
            v = v.mid(1, v.size() - 2);
    }
    return v.left(IniFile::kMaxValueLength);
}

// Index range [begin, end) of the body of the first section named `section`;
// begin is -1 when there is none.
std::pair<int, int> findSection(const QStringList& lines, const QString& section)
{
    int begin = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(lines.at(i));
        if (name.isNull())
            continue;
        if (begin >= 0)
            return { begin, i };
        if (sameName(name, section))
            begin = i + 1;
    }
    return { begin, static_cast<int>(lines.size()) };
}

// A value must stay on its own line, or it would add keys of its own.
QString oneLine(const QString& value)
{
    int cut = value.size();
    for (int i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('\r') || value.at(i) == QLatin1Char('\n')) {
            cut = i;
            break;
        }
    }
    return value.left(cut);
}

} // namespace

QString IniFile::readBack(const QString& value)
{
    // The file holds Windows-1250 bytes: a character without one comes back "?".
    return cleanValue(decodeCp1250(encodeCp1250(oneLine(value))));
}

QString IniFile::nameForm(const QString& name) { return trimBlanks(name).toCaseFolded(); }

struct IniFile::Loaded {
    Lines file;
};

IniFile::IniFile(QString path)
    : path_(std::move(path))
{
}

IniFile::ReadBatch::ReadBatch(const IniFile& file)
    : file_(file)
{
    ++file_.openBatches_;
}

IniFile::ReadBatch::~ReadBatch()
{
    if (--file_.openBatches_ == 0)
        file_.held_.reset();
}

const IniFile::Loaded& IniFile::loaded() const
{
    if (!held_)
        held_ = std::make_shared<const Loaded>(Loaded { loadLines(path_) });
    return *held_;
}

QString IniFile::read(const QString& section, const QString& key) const
{
    // Outside a batch the load is dropped as soon as the read is done.
    Lines own;
    if (openBatches_ == 0)
        own = loadLines(path_);
    const Lines& file = openBatches_ > 0 ? loaded().file : own;
    const auto [begin, end] = findSection(file.lines, section);
    if (begin < 0)
        return QStringLiteral("");
    QString raw;
    for (int i = begin; i < end; ++i) {
        if (keyLine(file.lines.at(i), key, &raw))
            return cleanValue(raw);
    }
    return QStringLiteral("");
}

bool IniFile::write(const QString& section, const QString& key, const QString& value)
{
    held_.reset();
    bool readable = false;
    Lines file = loadLines(path_, &readable);
    // A file that is there but cannot be read would lose every other key.
    if (!readable && QFileInfo::exists(path_))
        return false;
    const QString cr = file.eol == QLatin1String("\r\n") ? QStringLiteral("\r") : QString();
    const QString newLine = trimBlanks(key) + QLatin1Char('=') + oneLine(value);

    // Lines added after the last one need that line ended first.
    auto endLastLineAt = [&](int at) {
        if (at == file.lines.size() && !file.endsWithEol && !file.lines.isEmpty()) {
            file.lines.last() += cr;
            file.endsWithEol = true;
        }
    };

    auto [begin, end] = findSection(file.lines, section);
    if (begin < 0) {
        endLastLineAt(file.lines.size());
        file.lines.append(QLatin1Char('[') + trimBlanks(section) + QLatin1Char(']') + cr);
        file.lines.append(newLine + cr);
        file.endsWithEol = true;
    } else {
        int found = -1;
        for (int i = begin; i < end; ++i) {
            if (keyLine(file.lines.at(i), key, nullptr)) {
                found = i;
                break;
            }
        }
        if (found >= 0) {
            const QString& old = file.lines.at(found);
            file.lines[found] = newLine + (old.endsWith(QLatin1Char('\r')) ? QStringLiteral("\r") : QString());
        } else {
            // After the section's last non-blank line, so blank lines that
            // separate it from the next section stay where they are.
            int at = end;
            while (at > begin && trimBlanks(withoutCr(file.lines.at(at - 1))).isEmpty())
                --at;
            endLastLineAt(at);
            file.lines.insert(at, newLine + cr);
        }
    }

    QString text = file.lines.join(QLatin1Char('\n'));
    if (file.endsWithEol && !file.lines.isEmpty())
        text += QLatin1Char('\n');

    return WriteWholeFile(path_, encodeCp1250(text), WholeFileRights::Private);
}

} // namespace kv
