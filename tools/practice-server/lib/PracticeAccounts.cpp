#include "PracticeAccounts.h"

#include "platform/WholeFile.h"

#include <QFile>
#include <QStringDecoder>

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

}  // namespace

void PracticeAccounts::parseLines(const QByteArray& bytes, QStringList* problems, bool kept)
{
    // Line by line: a line that is not UTF-8 (a name typed in an editor of
    // another encoding) is one that cannot be read, and the others are read
    // all the same.
    int lineNo = 0;
    for (const QByteArray& asRead : bytes.split('\n')) {
        ++lineNo;
        const QByteArray raw = asRead.endsWith('\r') ? asRead.chopped(1) : asRead;
        if (raw.trimmed().isEmpty())
            continue;
        if (raw.startsWith('#')) {
            // A comment of the member's own stays where the server keeps
            // what it does not read.
            if (kept && !ServersOwnHeaderLine(raw))
                asTheyWere_ << asRead;
            continue;
        }
        const auto unreadable = [&](const QString& why) {
            if (problems)
                problems->append(QStringLiteral("line %1 cannot be read (%2)%3")
                                     .arg(lineNo)
                                     .arg(why, kept ? QStringLiteral(": it stays in the file as it is") : QString()));
            if (kept)
                asTheyWere_ << asRead;
        };
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = utf8(raw);
        if (utf8.hasError()) {
            unreadable(QStringLiteral("not UTF-8 text"));
            continue;
        }
        const QStringList f = line.split(QLatin1Char('\t'));
        Account a;
        a.name = f.value(0).trimmed();
        a.password = f.value(1).trimmed();
        if (f.size() > 2 && !f.at(2).trimmed().isEmpty())
            a.judgeLevel = f.at(2).trimmed().left(1);
        a.machineId = f.value(3).trimmed();
        a.kept = kept;
        const QString rating = f.value(4).trimmed();
        if (!rating.isEmpty())
            a.selfRating = rating;
        // The login carries ten characters of each; longer could never log in.
        if (f.size() < 2 || f.size() > 5 || a.name.isEmpty() || a.name.size() > 10 || a.password.size() > 10
            || a.machineId.size() > 10 || !IsSelfRating(a.selfRating)) {
            unreadable(QStringLiteral("expected name<TAB>password[<TAB>judge level"
                                      "[<TAB>computer[<TAB>self-rating 0..4]]], each at most 10 characters"));
            continue;
        }
        add(a);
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
