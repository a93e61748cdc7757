#pragma once
// The games broken off on the practice server in this run (by a player, or at
// the end of a countdown for a lost player), kept for the interrupted games
// report: for each member, the records of the games he played in, the latest
// first.
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace kv::practice {

class PracticeTables;
class PracticeResume;

class PracticeBrokenGames final : public QObject {
    Q_OBJECT
public:
    PracticeBrokenGames(PracticeTables& tables, PracticeResume& resume, QObject* parent = nullptr);

    // Today's date (tests fix it).
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    // The 53-character records of the broken-off games the member played in,
    // back to back, the latest first.
    QString recordsOf(const QString& member) const;
    // The game numbers kept, in the order broken off.
    QList<int> games() const;

private:
    void gameBroken(int gameNumber, const QStringList& players, const QString& results);

    struct Broken {
        int gameNumber = 0;
        QStringList players;
        QString record;
    };
    PracticeTables& tables_;
    QList<Broken> broken_;
};

}  // namespace kv::practice
