#include "PracticeAccounts.h"

#include "platform/Text.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace kv::practice {

namespace {
// The server's own lines at the top of its members file.
const QByteArray kHeader[2] = {
    "# Members registered with the practice server, or changed there:",
    "# name<TAB>password<TAB>judge level<TAB>computer that registered the member<TAB>self-rating"};
}  // namespace

bool IsSelfRating(const QString& digit)
{
    return digit.size() == 1 && digit.at(0) >= QLatin1Char('0') && digit.at(0) <= QLatin1Char('4');
}

bool FileCanHold(const Account& account)
{
    // A line per member, a tab between his fields.
    for (const QString* field : {&account.name, &account.password, &account.judgeLevel, &account.machineId,
                                 &account.selfRating})
        for (const char splits : {'\t', '\n', '\r'})
            if (field->contains(QLatin1Char(splits)))
                return false;
    return !account.name.startsWith(QLatin1Char('#'));
}

bool ListsCanCarry(const QString& name)
{
    return std::none_of(name.begin(), name.end(), [](QChar c) { return c == ListSeparator() || c.unicode() < 32; });
}

const Account* PracticeAccounts::find(const QString& name) const
{
    const auto it = accounts_.constFind(name);
    return it == accounts_.constEnd() ? nullptr : &it.value();
}

Account* PracticeAccounts::find(const QString& name)
{
    const auto it = accounts_.find(name);
    return it == accounts_.end() ? nullptr : &it.value();
}

void PracticeAccounts::add(const Account& account)
{
    if (!accounts_.contains(account.name))
        order_ << account.name;
    accounts_.insert(account.name, account);
}

QList<const Account*> PracticeAccounts::registeredFrom(const QString& machineId) const
{
    QList<const Account*> out;
    if (machineId.isEmpty())
        return out;
    for (const QString& name : order_) {
        const Account* a = find(name);
        if (a && a->machineId == machineId)
            out << a;
    }
    return out;
}

bool PracticeAccounts::load(const QString& path, QStringList* problems)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    parseLines(file.readAll(), problems, false);
    return true;
}

void PracticeAccounts::parse(const QString& text, QStringList* problems)
{
    parseLines(text.toUtf8(), problems, false);
}

namespace {

// The lines the server writes at the top of its members file, in every form
// it has had: they are written anew at every write, never kept as comments.
bool ServersOwnHeaderLine(const QByteArray& line)
{
    return line == kHeader[0] || line == kHeader[1]
           || line == "# Members registered with the practice server, or whose password changed there:"
           || line == "# name<TAB>password<TAB>judge level<TAB>computer that registered the member";
}

// What an editor saving "UTF-8 with BOM" puts before the first line.
const QByteArray kByteOrderMark = "\xEF\xBB\xBF";

// One line of the file as read.
struct FileLine {
    // Skipped: a blank line, or the server's own header, written anew at
    // every write.
    enum Kind { Skipped, Comment, Member, Unreadable };
    Kind kind = Skipped;
    QByteArray asRead;  // with its carriage return, if it had one
    Account member;     // a Member's
    QString why;        // why an Unreadable line cannot be read
};

FileLine ReadFileLine(const QByteArray& asRead)
{
    FileLine line;
    line.asRead = asRead;
    const QByteArray raw = asRead.endsWith('\r') ? asRead.chopped(1) : asRead;
    if (raw.trimmed().isEmpty())
        return line;
    if (raw.startsWith('#')) {
        line.kind = ServersOwnHeaderLine(raw) ? FileLine::Skipped : FileLine::Comment;
        return line;
    }
    line.kind = FileLine::Unreadable;
    // A line that is not UTF-8 (a name typed in an editor of another
    // encoding) is one that cannot be read, and the others are read all the
    // same.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(raw);
    if (utf8.hasError()) {
        line.why = QStringLiteral("not UTF-8 text");
        return line;
    }
    const QStringList f = text.split(QLatin1Char('\t'));
    Account& a = line.member;
    a.name = f.value(0).trimmed();
    a.password = f.value(1).trimmed();
    if (f.size() > 2 && !f.at(2).trimmed().isEmpty())
        a.judgeLevel = f.at(2).trimmed().left(1);
    a.machineId = f.value(3).trimmed();
    const QString rating = f.value(4).trimmed();
    if (!rating.isEmpty())
        a.selfRating = rating;
    // The login carries ten characters of each; longer could never log in.
    if (f.size() < 2 || f.size() > 5 || a.name.isEmpty() || a.name.size() > 10 || a.password.size() > 10
        || a.machineId.size() > 10 || !IsSelfRating(a.selfRating)) {
        line.why = QStringLiteral("expected name<TAB>password[<TAB>judge level"
                                  "[<TAB>computer[<TAB>self-rating 0..4]]], each at most 10 characters");
        return line;
    }
    line.kind = FileLine::Member;
    return line;
}

}  // namespace

void PracticeAccounts::parseLines(const QByteArray& bytes, QStringList* problems, bool kept)
{
    // The mark is read as no part of the first line, and so is not written back.
    const QByteArray text = bytes.startsWith(kByteOrderMark) ? bytes.mid(kByteOrderMark.size()) : bytes;
    QList<FileLine> lines;
    QHash<QString, int> lastLineOf;  // a member's name: the number of the last line naming him
    for (const QByteArray& asRead : text.split('\n')) {
        lines << ReadFileLine(asRead);
        if (lines.last().kind == FileLine::Member)
            lastLineOf.insert(lines.last().member.name, int(lines.size()));
    }
    int lineNo = 0;
    for (FileLine& line : lines) {
        ++lineNo;
        // Of two lines of one member the later is read (a line added below
        // to mend one); the earlier stays for the owner to see, as a line
        // that cannot be read does, and is not lost at the next write.
        if (line.kind == FileLine::Member && lastLineOf.value(line.member.name) != lineNo) {
            line.kind = FileLine::Unreadable;
            line.why = QStringLiteral("line %1 has the same name and is read instead")
                           .arg(lastLineOf.value(line.member.name));
        }
        switch (line.kind) {
        case FileLine::Skipped:
            break;
        case FileLine::Comment:
            // A comment of the member's own stays where the server keeps
            // what it does not read.
            if (kept)
                asTheyWere_ << line.asRead;
            break;
        case FileLine::Unreadable:
            if (problems)
                problems->append(
                    QStringLiteral("line %1 cannot be read (%2)%3")
                        .arg(lineNo)
                        .arg(line.why, kept ? QStringLiteral(": it stays in the file as it is") : QString()));
            if (kept)
                asTheyWere_ << line.asRead;
            break;
        case FileLine::Member:
            line.member.kept = kept;
            add(line.member);
            break;
        }
    }
}

bool PracticeAccounts::keepIn(const QString& path, QStringList* problems)
{
    membersFile_ = path;
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    parseLines(file.readAll(), problems, true);
    return true;
}

bool PracticeAccounts::keep(Account account)
{
    account.kept = true;
    add(account);
    return membersFile_.isEmpty() || save();
}

bool PracticeAccounts::save() const
{
    QByteArray text = kHeader[0] + QByteArray("\n") + kHeader[1] + QByteArray("\n");
    for (const QByteArray& line : asTheyWere_)
        text += line + '\n';
    for (const QString& name : order_) {
        const Account* a = find(name);
        if (a && a->kept)
            text += QStringList{a->name, a->password, a->judgeLevel, a->machineId, a->selfRating}
                        .join(QLatin1Char('\t'))
                        .toUtf8()
                    + '\n';
    }
    // The file holds passwords: its owner's alone, and written whole or not at all.
    return WriteWholeFile(membersFile_, text, WholeFileRights::Private);
}

}  // namespace kv::practice
