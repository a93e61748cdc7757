#pragma once
// The practice server's members: kept in memory, optionally read from a
// small text file, one member a line: name, a tab, password, and optionally
// a tab and the judge level digit, a tab and the id of the computer that
// registered the member, and a tab and the member's self-rating digit (0 to
// 4, as he chose it in his options), in UTF-8; a byte-order mark before the
// first line (an editor's "UTF-8 with BOM") is no part of it. Blank lines
// and lines starting with "#" are skipped; a malformed line, one that is not
// UTF-8, or a member's line followed by a later line of the same name (the
// later is read), is reported and skipped (and in the members file kept as
// it is, with the comments, see keep()).
//
// The members registered here, and every password or self-rating changed
// here, are also written to the members file (same layout) when one is
// named, so they outlive a restart of the server: a client that remembers
// its member finds him again, rated as he rated himself.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kv::practice {

struct Account {
    QString name;
    QString password;
    QString judgeLevel = QStringLiteral("0");
    QString machineId = {};  // the computer that registered it; empty for the file's members
    bool kept = false;       // registered or changed here: written to the members file
    QString selfRating = QStringLiteral("0");  // "0" (not rated) to "4"
};

// Whether the text is a self-rating digit, "0" to "4".
bool IsSelfRating(const QString& digit);

// Whether a line of the members file can hold the member, for the next
// start to read him back: his name does not begin with "#" (a comment there)
// and none of his fields has a tab or a line end.
bool FileCanHold(const Account& account);

// Whether every member's lists can carry the name: it holds neither their
// separator Chr(254) nor a control character (a byte below 32).
bool ListsCanCarry(const QString& name);

class PracticeAccounts {
public:
    void add(const Account& account);
    const Account* find(const QString& name) const;
    Account* find(const QString& name);
    // The members registered from one computer, oldest first.
    QList<const Account*> registeredFrom(const QString& machineId) const;
    int size() const { return int(accounts_.size()); }

    // Reads the file, line by line; false when it cannot be opened.
    // Problems of single lines go into `problems`.
    bool load(const QString& path, QStringList* problems = nullptr);
    // The same from text.
    void parse(const QString& text, QStringList* problems = nullptr);

    // Names the members file: the members it holds are read now (over
    // members of the same name added before) and every member kept from now
    // on is written to it. A file not there yet is made with the first
    // member kept; false when the file is there but cannot be read.
    bool keepIn(const QString& path, QStringList* problems = nullptr);
    const QString& membersFile() const { return membersFile_; }
    // Adds or replaces a member registered or changed here and rewrites the
    // members file (readable by its owner alone); false when the file could
    // not be written (the member is kept in memory all the same). The lines
    // of the file that could not be read are written back byte for byte as
    // they were, for their owner to mend (a hand edit gone wrong loses no
    // member for good), and so are his own comments, between the server's
    // header, written once at the top, and the members. The caller keeps
    // only an account the file can hold (FileCanHold()).
    bool keep(Account account);

private:
    void parseLines(const QByteArray& bytes, QStringList* problems, bool kept);
    bool save() const;

    QHash<QString, Account> accounts_;
    QStringList order_;  // names in the order they were added
    // The members file's comments and the lines that could not be read,
    // byte for byte as they were.
    QList<QByteArray> asTheyWere_;
    QString membersFile_;
};

}  // namespace kv::practice
