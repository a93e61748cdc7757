#pragma once
// What the hand engine asks of the table session, the records, the lobby and
// the windows around the table. The engine takes it at construction: the app
// layer implements every function, tests record them.
#include <QString>

namespace kv {

class TableEnginePort {
public:
    virtual ~TableEnginePort() = default;

    // The table's completion. The score heading Igrac2(seat) shows the
    // seat's player.
    virtual void SetScoreHeading(int seat, const QString& name) = 0;
    // The lobby's partner label ImeIgraca: whether it is empty, and showing
    // another player of the table there (ImeIgraca := name, Igrac23 :=
    // "2. igrač:", ImeIgraca shown).
    virtual bool LobbyPlayerLabelEmpty() = 0;
    virtual void ShowLobbyPlayer(const QString& name) = 0;
    // Loads (does not show) the photo window of the seat unless it is
    // loaded; its load starts fetching `photoUrl`.
    virtual void LoadPhotoWindow(int seat, const QString& photoUrl) = 0;
    // Moves the table window (twips).
    virtual void PlaceTableWindow(int left, int top) = 0;

    // The end of a game: all three confirmed a finished game; the others
    // accepted an early end; the game was deleted.
    virtual void KrajPartije1() = 0;
    virtual void ReportGameEnd() = 0;
    virtual void EndDeletedGame() = 0;
    // The game record: 0 a break, 1 a lost player, 2 the short summary a
    // waiting spectator gets.
    virtual void SaveP1(int mode) = 0;
    // The finished hand's record (rewrite: it replaces the last one).
    virtual void SaveHandRecord(bool rewrite) = 0;
    // A seated player back to the lobby.
    virtual void Form1uF9Igrac() = 0;
    // The judge panel's "Izlaz", which "Da" on "Prekid suđenja:" takes.
    virtual void CmdIzlaz_Click() = 0;
    // A game invitation asked on the table's question panel (while
    // spectating), answered as the lobby answers it.
    virtual void OdgNaPredlog(bool accept) = 0;
};

}  // namespace kv
