#pragma once
// What the game table window asks of the client: what a member's click on the
// window reaches outside the table's own models (the end command, the lobby
// beside the table, the browser, the chat menus, the sound, the
// server-messages window, the handlers of the table's pop-up menus). The
// client implements it; tests implement it with a recorder.
#include <QPoint>
#include <QString>

namespace kv {

class TableWindowPort {
public:
    virtual ~TableWindowPort() = default;

    // The window's close button was released: out of a review, the end of a
    // finished game, or the table's end command.
    virtual void FKraj_MouseUp() = 0;
    // An item of the table's pop-up menus (the menu bar's, the seat menus)
    // was chosen, by its name ("mnKarte1(1)" for an item of an array).
    virtual void TableMenuItemChosen(const QString& item) = 0;
    // The table window was minimised (its "_", or the window manager), and
    // it came back (by the window manager, the notification area or the
    // client): the lobby beside it goes and comes with it.
    virtual void TableWindowMinimised() = 0;
    virtual void TableWindowRestored() = 0;
    // The table window moved (the member dragged it, or the client placed
    // it): the lobby standing beside it as its panel and the server-messages
    // window above it follow.
    virtual void TableWindowMoved() = 0;
    // The table window came up over the other windows: it brought itself
    // forward, or the member clicked it or switched to it (the window
    // manager raises such a window). The lobby's panel beside it comes up
    // over it again.
    virtual void TableWindowRaised() = 0;
    // Whether the table the program brings to the front by itself (the
    // member's turn, the chat input's focus) takes the keyboard as well: the
    // client's rule, which leaves the keys of a member who works in another
    // program there.
    virtual bool TakesKeyboard() = 0;
    // Whether the desktop has a notification area: without one a minimised
    // table window stays in the task bar, or it could never come back.
    virtual bool TrayAvailable() = 0;
    // Whether the table window is in view (shown, or minimised to the task
    // bar or into the notification area): the client's one answer, which
    // the window gives the table's engine.
    virtual bool TableWindowInView() const = 0;
    // Whether the member sees the table minimised (in the task bar or the
    // notification area): the client's answer, which reads what the window
    // manager holds, so that a minimise the window has not yet been told of
    // counts too.
    virtual bool TableSeenMinimised() const = 0;
    // A line into a lobby chat pane (colour code, italic, bold, size, pane).
    virtual void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) = 0;
    // A "Server: " line of the table chat: true when the server-messages
    // window is shown and took it.
    virtual bool ServerMessagesLine(const QString& text) = 0;
    // A sound file of the program folder ("s1.wav"); the client obeys the
    // sound setting.
    virtual void PlaySound(const QString& fileName) = 0;
    // Part of a pause of the table: waits `ms` handling no event and no
    // message, while the connection answers the server's keep-alives.
    virtual void WaitAnsweringKeepAlives(int ms) = 0;
    // A link of the table chat was clicked.
    virtual void OpenUrl(const QString& address) = 0;
    // The table chat taken out of its pane by a double click, as plain text.
    virtual void ArchiveTableChat(const QString& text) = 0;
    // A right click on the chat pane, and on the chat input of a seated
    // member (global position): the chat pop-up menu and the canned replies.
    virtual void ChatPaneRightClick(QPoint global) = 0;
    virtual void ChatInputRightClick(QPoint global) = 0;
};

}  // namespace kv
