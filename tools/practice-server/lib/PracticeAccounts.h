#pragma once
// The practice server's members: kept in memory, optionally read from a
// small text file, one member a line: name, a tab, password, and optionally
// a tab and the judge level digit. Blank lines and lines starting with "#"
// are skipped; a malformed line is reported and skipped.
#include <QHash>
#include <QString>
#include <QStringList>

namespace kv::practice {

struct Account {
    QString name;
    QString password;
    QString judgeLevel = QStringLiteral("0");
    QString machineId = {};  // the computer that registered it; empty for the file's members
};

class PracticeAccounts {
public:
    void add(const Account& account);
    const Account* find(const QString& name) const;
    Account* find(const QString& name);
    // The members registered from one computer, oldest first.
    QList<const Account*> registeredFrom(const QString& machineId) const;
    int size() const { return int(accounts_.size()); }

    // Reads the file (UTF-8); false when it cannot be opened. Problems of
    // single lines go into `problems`.
    bool load(const QString& path, QStringList* problems = nullptr);
    // The same from text.
    void parse(const QString& text, QStringList* problems = nullptr);

private:
    QHash<QString, Account> accounts_;
    QStringList order_;  // names in the order they were added
};

}  // namespace kv::practice
