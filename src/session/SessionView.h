#pragma once
// What the connection and the dispatcher show on the screen, behind an
// interface: the client's windows implement it, tests replace it.
#include <QString>

namespace kv {

class SessionView {
public:
    virtual ~SessionView();

    // The table window's status line Status (repainted at once).
    virtual void SetStatusCaption(const QString& text) = 0;
    // The status line set to the table's status text of a code.
    virtual void ShowStatusCode(int code) = 0;
    // The progress-dots label Label4(2).
    virtual void SetConnectDots(bool visible, const QString& dots) = 0;
    // A system-modal information box titled "Kvirol"; returns when closed.
    virtual void ShowMessageBox(const QString& text) = 0;
    // The one orderly exit of the program.
    virtual void SaveAndQuit() = 0;
    // The orderly exit with a system-modal box of its own, `text`, under
    // which what the disk refused of the member's records is named (the
    // connection that could not be made again).
    virtual void SaveAndQuitWithBox(const QString& text) = 0;
    // The game table window enabled or disabled; whether it is visible or
    // minimised (the user is at the table).
    virtual void SetTableWindowEnabled(bool enabled) = 0;
    virtual bool IsTableWindowShown() const = 0;
    // The login dialog shown (not modal) from its state; its state changed.
    virtual void ShowLoginDialog() = 0;
    virtual void LoginDialogChanged() = 0;
    // The prompt for the password of a stored name; it starts the connect
    // loop itself when the user confirms.
    virtual void ShowPasswordPrompt() = 0;
    // The tips item mnUputstva of the table menu.
    virtual void SetTipsMenuItemVisible(bool visible) = 0;
    virtual bool IsTipsMenuItemChecked() const = 0;
    // Chat lines: (text, colour code, italic, bold, font size, pane) in the
    // lobby; (text, bold) at the table.
    virtual void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) = 0;
    virtual void AddTableChatLine(const QString& text, bool bold) = 0;
};

}  // namespace kv
