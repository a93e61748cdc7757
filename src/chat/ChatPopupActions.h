#pragma once
// The chat panes' pop-up menu and the canned replies, without widgets: which
// items a right click shows, and what "Obriši prozor", "Komande", "Zapamti
// tekst" and "Reklamiraj tekst Administratoru" do with the panes and the chat
// archive; the canned answers to an invitation and to the table. The windows
// pop the menus up and hand the chosen item here.
#include "chat/ChatOutcome.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace kv {

struct Globals;
struct MenuHolderModel;

enum class ChatPaneId { Lobby0, Lobby1, Table };

// What the actions need of the windows.
class ChatPopupView {
public:
    virtual ~ChatPopupView() = default;
    // A pane's text as the member reads it ("\n" between lines).
    virtual QString paneText(ChatPaneId pane) const = 0;
    virtual void clearPane(ChatPaneId pane) = 0;
    // Lines into the panes (and the info pane it opens), requests and table
    // messages.
    virtual void apply(const ChatOutcome& out) = 0;
    // Pending window events handled once, then the thread waits `ms`.
    virtual void yieldAndPause(int ms) = 0;
    // The focus to the lobby's or the table's chat input, when it takes it.
    virtual void focusInput(bool table) = 0;
    // The lobby's question panel hidden (an invitation answered).
    virtual void hideProposalPanel() = 0;
    // The table window minimised, and the lobby window when it is shown.
    virtual void minimiseForPause() = 0;
    // The user leaves the table as with the table's leave button.
    virtual void leaveTable() = 0;
};

// The sum of a saved excerpt: each byte less kChatSumOffset, plus
// kChatSumAddend, as a 32-bit signed number (a checker uses the same values).
inline constexpr int kChatSumOffset = 32;
inline constexpr int kChatSumAddend = 314159;
qint32 ChatExcerptSum(const QByteArray& bytes);

// A report goes to the server in pieces of at most this many characters.
inline constexpr int kReportPiece = 30000;

class ChatPopupActions {
public:
    ChatPopupActions(Globals& g, MenuHolderModel& menus, ChatPopupView& view, std::function<QDateTime()> now);

    // --- opening the menus ----------------------------------------------------
    // A right click on the table pane, on lobby pane 0 or 1.
    void RightClickTablePane();
    void RightClickLobbyPane(int pane);
    // A line was written into a lobby pane (pane 1 enables the two items).
    void LobbyLineWritten(int pane);
    // The target of the canned replies, set as their menu opens.
    QString QuickReplyTarget;

    // --- the chat pop-up menu's items ---------------------------------------
    void KomandeUput_Click();
    void ObrisiProzor_Click();
    void mnZapamtiTekst_Click();
    void ZapamtiText_Click();

    // --- canned replies --------------------------------------------------------
    void mnPorChat1_Click(int index);
    void mnPorIgra1_Click(int index);

    // --- the archive (RTC) ----------------------------------------------------
    // The table pane's text taken out by a double click.
    void ArchiveTableChat(const QString& paneText);
    // Emptied at every move between the table and the lobby.
    void ClearArchive() { RTC.clear(); }
    const QString& archive() const { return RTC; }

    // 1 when the menu was opened on the table pane, 0 on a lobby pane.
    int ChatMenuSource = 0;
    QDateTime LastChatReportTime;

private:
    bool fromTable() const { return ChatMenuSource != 0; }
    bool lobbyPane1() const;
    QString path(const QString& name) const;
    void tableNotice(const QString& text);
    void lobbyNotice(const QString& text);

    Globals& g_;
    MenuHolderModel& menus_;
    ChatPopupView& view_;
    std::function<QDateTime()> now_;
    QString RTC;
};

}  // namespace kv
