#include "PracticeAccounts.h"

#include "platform/WholeFile.h"

#include <QFile>

namespace kv::practice {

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
    parse(QString::fromUtf8(file.readAll()), problems);
    return true;
}

void PracticeAccounts::parse(const QString& text, QStringList* problems)
{
    parseLines(text, problems, false);
}

void PracticeAccounts::parseLines(const QString& text, QStringList* problems, bool kept)
{
    int lineNo = 0;
    for (const QString& asRead : text.split(QLatin1Char('\n'))) {
        ++lineNo;
        QString line = asRead;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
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
            if (problems)
                problems->append(QStringLiteral("line %1 cannot be read (expected name<TAB>password[<TAB>judge level"
                                                "[<TAB>computer[<TAB>self-rating 0..4]]], each at most 10 characters)%2")
                                     .arg(lineNo)
                                     .arg(kept ? QStringLiteral(": it stays in the file as it is") : QString()));
            if (kept)
                unreadable_ << asRead;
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
    parseLines(QString::fromUtf8(file.readAll()), problems, true);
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
    QString text = QStringLiteral("# Members registered with the practice server, or changed there:\n"
                                  "# name<TAB>password<TAB>judge level<TAB>computer that registered the member"
                                  "<TAB>self-rating\n");
    for (const QString& line : unreadable_)
        text += line + QLatin1Char('\n');
    for (const QString& name : order_) {
        const Account* a = find(name);
        if (a && a->kept)
            text += QStringList{a->name, a->password, a->judgeLevel, a->machineId, a->selfRating}.join(QLatin1Char('\t'))
                    + QLatin1Char('\n');
    }
    // The file holds passwords: its owner's alone, and written whole or not at all.
    return WriteWholeFile(membersFile_, text.toUtf8(), WholeFileRights::Private);
}

}  // namespace kv::practice
