#pragma once
// Drawing chat runs into a chat pane: text runs in their format, smileys as
// image resources of the document, links as anchors. Any window that shows a
// chat pane writes its lines through these helpers.
#include "chat/ChatTokenizer.h"
#include "chat/LobbyChat.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>

class QTextEdit;

namespace kv {

class ChatPaneView;

// The smiley pictures "smiley/s<n>.gif" of the program folder, loaded once.
class SmileyPictures {
public:
    explicit SmileyPictures(QString programFolder) : folder_(std::move(programFolder)) {}
    // A null image when the file is missing.
    const QImage& picture(int number) const;

private:
    QString folder_;
    mutable QHash<int, QImage> cache_;
};

// Appends runs at the end of the pane and scrolls to them.
void AppendChatRuns(ChatPaneView& pane, const QList<ChatRun>& runs, const SmileyPictures& pictures);

// A lobby line (from LobbyChatPane::appendLobbyChatLine) into a pane.
void AddLobbyChatLineTo(ChatPaneView& pane, const LobbyChatLine& line, const SmileyPictures& pictures);
// Several lines in one edit: the pane lays out, trims to its bound and
// scrolls once for all of them.
void AddLobbyChatLinesTo(ChatPaneView& pane, const QList<LobbyChatLine>& lines, const SmileyPictures& pictures);

// A table line into the table pane; `playerNames` 1 to 3 are the seated players.
void AddTableChatLineTo(ChatPaneView& pane, const QString& text, bool bold, const QString& userName,
                        const std::array<QString, 4>& playerNames, double dpiScale, const SmileyPictures& pictures);

// The pane's text as the member reads it: without pictures and without the
// break chances of long words (for the archive and the saved files).
QString ChatPanePlainText(const ChatPaneView& pane);

// What the window that shows a text pane with links (a chat pane, the
// lobby's info pane) does with the mouse on it; `pane` tells which pane.
class ChatPaneMouse {
public:
    virtual ~ChatPaneMouse() = default;
    // A click (without a selection) on an http or https link of the pane.
    virtual void OpenLink(const QWidget& pane, const QString& address) = 0;
    // A mouse move (without a selection) or a click: the window's chat input
    // takes the focus back.
    virtual void PaneTouched(const QWidget& pane) = 0;
    // The right button pressed on the pane (the global position).
    virtual void PaneRightClicked(const QWidget& pane, QPoint global) = 0;
    // A double click on the pane (after the click has opened a link under
    // it): true when the window took it, false leaves it to the pane (which
    // selects the word).
    virtual bool PaneDoubleClicked(const QWidget& pane) = 0;
};

// The mouse over a pane's links: the hand pointer and the address as
// tooltip while over a link, and a click (without a selection) opens the link
// under the mouse; the rest of the mouse on the pane goes to `mouse`. For a
// chat pane and for a rich-text pane (the lobby's info pane) alike.
class ChatPaneLinks final : public QObject {
    Q_OBJECT
public:
    ChatPaneLinks(ChatPaneView& pane, ChatPaneMouse& mouse);
    ChatPaneLinks(QTextEdit& pane, ChatPaneMouse& mouse);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChatPaneLinks(QWidget& pane, QWidget* viewport, ChatPaneView* plain, QTextEdit* rich, ChatPaneMouse& mouse);
    QString anchorAt(QPoint viewportPoint) const;
    bool hasSelection() const;

    QWidget& pane_;
    ChatPaneView* plain_;
    QTextEdit* rich_;
    // Kept from the start: while the pane is being destroyed its viewport
    // still sends events, and the pane can no longer be asked for it.
    QWidget* viewport_;
    ChatPaneMouse& mouse_;
};

}  // namespace kv
