#pragma once
// What the connection and the dispatcher show on the screen, behind an
// interface: the client's windows implement it, tests replace it. Every
// method does nothing by default.
#include <QString>

namespace kv {

class SessionView {
public:
    virtual ~SessionView();

    // The table window's status line Status (repainted at once).
    virtual void SetStatusCaption(const QString& text) {}
    // The status line set to the table's status text of a code.
    virtual void ShowStatusCode(int code) { SetStatusCaption(QString()); }
    // The progress-dots label Label4(2).
    virtual void SetConnectDots(bool visible, const QString& dots) {}
    // A system-modal information box titled "Kvirol"; returns when closed.
    virtual void ShowMessageBox(const QString& text) {}
    // The one orderly exit of the program.
    virtual void SaveAndQuit() {}
    // The game table window enabled or disabled; whether it is visible or
    // minimised (the user is at the table).
    virtual void SetTableWindowEnabled(bool enabled) {}
    virtual bool IsTableWindowShown() const { return false; }
    // The login dialog shown (not modal) from its state; its state changed.
    virtual void ShowLoginDialog() {}
    virtual void LoginDialogChanged() {}
    // The prompt for the password of a stored name; it starts the connect
    // loop itself when the user confirms.
    virtual void ShowPasswordPrompt() {}
    // The tips item mnUputstva of the table menu.
    virtual void SetTipsMenuItemVisible(bool visible) {}
    virtual bool IsTipsMenuItemChecked() const { return false; }
    // Chat lines: (text, colour code, italic, bold, font size, pane) in the
    // lobby; (text, bold) at the table.
    virtual void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) {}
    virtual void AddTableChatLine(const QString& text, bool bold) {}
};

}  // namespace kv
