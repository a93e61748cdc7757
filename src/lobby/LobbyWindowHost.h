#pragma once
// What the lobby window's model asks of the rest of the client: sending,
// sounds, chat lines, the table window, the pop-up menus, the browser and the
// exit. The client implements it; tests record the calls.
#include "lobby/LobbyFireworks.h"

#include <QString>

namespace kv {

// The pop-up menus that the lobby's menu bar drops down.
enum class LobbyMenu { Zevak1, mnStatistike, mnLigaKup, mnSudjenje, Meni10 };

class LobbyWindowHost : public FireworksHost {
public:
    // Sending (nothing goes out while not connected; Salji only at a
    // table); SaljiS and PlaySoundFile come from FireworksHost.
    virtual void Salji(const QString& text) = 0;
    virtual void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) = 0;

    // The table window: visible, or visible or minimised.
    virtual bool IsTableWindowVisible() const = 0;
    virtual bool IsTableWindowShown() const = 0;
    // Focus into the table's chat input when it can take it.
    virtual void FokusTekstC() = 0;
    // Whether the notification-area icon is shown, so that a hidden window
    // can come back through it.
    virtual bool TrayAvailable() const = 0;

    // Menus, the info pane and the password items of the club menu.
    virtual void PopupMenu(LobbyMenu menu, int xTwips, int yTwips) = 0;
    virtual void CloseInfoPanel() = 0;
    virtual void UpdatePasswordMenu() = 0;

    // The exits: the orderly one, and the steps of the window system's
    // close. Each is one of the program's ends, which come one at a time:
    // BeginProgramEnd takes the end for the close, false while another end
    // is under way (its box waits for the member).
    virtual void SaveAndQuit() = 0;
    virtual bool BeginProgramEnd() = 0;
    virtual void RemoveTrayIcon() = 0;
    virtual void ProcessPendingEvents() = 0;
    // The connection closed for the end: its connect loop and its login's
    // watch stop, and a loss reported later is no loss.
    virtual void CloseConnectionAtExit() = 0;
    // The end's last steps: the lobby's timer stopped, what the disk refused
    // of the member's records tried once more and named, then the end.
    virtual void EndProgram() = 0;
    // The session timer's logout and silence: the socket closed, the
    // connection's handling of the loss to follow.
    virtual void CloseServerSocket() = 0;
    virtual bool OpenUrl(const QString& address) = 0;
    virtual QString WebSiteAddress() const = 0;

    // The answer to another member's game proposal.
    virtual void OdgNaPredlog(bool accepted) = 0;

    // What the session timer uses of the table and the lobby lists.
    virtual void Form1uF9Kibic() = 0;
    virtual void Form1uF9Igrac() = 0;
    virtual void SaveP1(int mode) = 0;
    virtual void ObrisiGrid2(const QString& gameId) = 0;
    virtual bool fnNemaMe() = 0;
    virtual void ClearLobbyLists() = 0;
    // Whether the table shows its "Prekid konekcije igrača:" frame.
    virtual bool IsFrame22Visible() const = 0;
    // The table's flag of a game start not yet confirmed, and its countdown.
    virtual bool JoiningTable() const = 0;
    virtual void SetJoiningTable(bool joining) = 0;
    virtual void StopInterruptionCountdownTimer() = 0;
};

} // namespace kv
