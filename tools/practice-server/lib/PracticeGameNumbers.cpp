#include "PracticeGameNumbers.h"

#include "platform/WholeFile.h"

#include <QFile>
#include <algorithm>

namespace kv::practice {

namespace {

// The file holds one number of one to six digits, and nothing else but
// blanks and line ends around it; anything else is -1.
int numberIn(const QByteArray& text)
{
    const QByteArray t = text.trimmed();
    if (t.isEmpty() || t.size() > 6)
        return -1;
    for (const char c : t)
        if (c < '0' || c > '9')
            return -1;
    return t.toInt();
}

}  // namespace

QString PracticeGameNumbers::fileBeside(const QString& membersFile) { return membersFile + QStringLiteral(".last-game"); }

void PracticeGameNumbers::startAfter(int number) { last_ = std::max(last_, std::clamp(number, 0, kLast)); }

int PracticeGameNumbers::next() const { return last_ >= kLast ? kFirst : last_ + 1; }

bool PracticeGameNumbers::keepIn(const QString& path, QString* problem)
{
    file_ = path;
    QFile file(path);
    if (!file.exists())
        return true;
    // A number file is a few bytes: more is not one.
    const QByteArray text = file.open(QIODevice::ReadOnly) ? file.read(64) : QByteArray();
    const int number = numberIn(text);
    if (number < 0) {
        if (problem)
            *problem = QStringLiteral("%1 holds no game number; the next game is numbered %2").arg(path).arg(next());
        return false;
    }
    startAfter(number);
    return true;
}

int PracticeGameNumbers::take(const std::function<bool(int number)>& taken)
{
    int number = next();
    // Fewer tables than numbers are ever open, so a free one comes.
    for (int tries = 0; taken && taken(number) && tries <= kLast - kFirst; ++tries)
        number = number >= kLast ? kFirst : number + 1;
    last_ = number;
    if (file_.isEmpty())
        return number;
    if (!WriteWholeFile(file_, QByteArray::number(number) + '\n', WholeFileRights::Usual) && log_)
        log_(QStringLiteral("cannot write the game number file %1").arg(file_));
    return number;
}

}  // namespace kv::practice
