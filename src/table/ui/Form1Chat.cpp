// The table chat of the table window: the pane Text2 and the input Text1. The
// model side of a typed line is chat/TableCommands.h; here the window fills
// its context and carries out what a line comes to. The input's text has one
// owner, the model's Text1.Text: the box shows it, and every change of the
// box (typing, the keys' history, a clearing) is written back to it.
#include "chat/TableCommands.h"
#include "chat/ui/ChatInputKeys.h"
#include "chat/ui/ChatPaneView.h"
#include "engine/TableEngine.h"
#include "protocol/MessageSink.h"
#include "state/Globals.h"
#include "table/ui/Form1.h"
#include "table/ui/TableDrawing.h"

#include <QLineEdit>

namespace kv {

namespace {

TableChatContext tableChatContext(const Globals& g, const TableEngine& t, const QString& typed)
{
    TableChatContext c;
    c.lobby.userName = g.session.UserName;
    c.lobby.myStatus = g.session.MyStatus;
    c.lobby.tableWindowVisible = true;
    c.lobby.tableInputText = typed;
    c.lobby.now = QTime::currentTime();
    c.isSpectating = g.session.IsSpectating;
    c.mySeat = g.session.MySeat;
    c.playerNames = g.table.PlayerNames;
    c.currentGameId = g.session.CurrentGameId;
    c.seatBule = g.table.SeatBule;
    c.scoreSheet = g.table.ScoreSheet;
    c.competitionKind = t.CompetitionKind.isEmpty() ? QStringLiteral("0") : t.CompetitionKind;
    c.endShown = t.Kraj.Visible || t.PKrajP.Visible;
    c.countdownRunning = t.timerOdbrojava.Enabled;
    c.ownBuleProposalPending = t.OwnBuleProposalPending();
    return c;
}

// The pane's and the input's colours of the design; the model's chat colour
// stands for them, any other colour (the white of a flash) shows as it is.
const QString kPaneBack = QStringLiteral("#f5f0dc");
const QString kInputBack = QStringLiteral("#fffaf0");

QString backOf(quint32 colour, const QString& design)
{
    return colour == kChatBack ? design : vbColour(colour).name();
}

}  // namespace

void Form1::buildChat()
{
    // The chat pane and its input sit on the score sheet's paper, below the
    // score grids, in the sheet's colours and lines.
    Text2_ = new ChatPaneView(this);
    Text2_->setObjectName(QStringLiteral("Text2"));
    Text2_->setGeometry(628, 614, 304, 64);
    Text2_->setFrameShape(QFrame::NoFrame);
    new ChatPaneLinks(*Text2_, *this);
    Text1_ = new QLineEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setGeometry(628, 680, 304, 17);
    Text1_->setEnabled(false);
    connect(Text1_, &QLineEdit::textChanged, this, [this](const QString& text) { t_.Text1.Text = text; });
    connect(Text1_, &QLineEdit::textEdited, this, [this] { Text1_Change(); });
    connect(Text1_, &QLineEdit::returnPressed, this, [this] { Text1_Enter(); });
    new ChatInputKeys(*Text1_, inputHistory_);
    Text1_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Text1_, &QLineEdit::customContextMenuRequested, this, [this](QPoint at) {
        // Not for spectators; the input's own edit menu never opens.
        if (!g_.session.IsSpectating) {
            Text1_->setFocus();
            port_.ChatInputRightClick(Text1_->mapToGlobal(at));
        }
    });
    buildPalettes();
}

// --- ChatPaneMouse: the mouse on the chat pane -----------------------------------

void Form1::OpenLink(const QWidget&, const QString& address) { port_.OpenUrl(address); }

void Form1::PaneTouched(const QWidget&)
{
    if (Text1_->isEnabled())
        Text1_->setFocus();
}

void Form1::PaneRightClicked(const QWidget&, QPoint global) { port_.ChatPaneRightClick(global); }

bool Form1::PaneDoubleClicked(const QWidget&)
{
    // The pane's text goes to the archive; the pictures are not kept.
    port_.ArchiveTableChat(ChatPanePlainText(*Text2_));
    t_.Text2.Text.clear();
    Text2_->clear();
    PaneTouched(*Text2_);
    return true;
}

void Form1::bindChat()
{
    ControlBinding& b = binding_;
    b.bind(QStringLiteral("Text2"), {Text2_}, [this] {
        const QString style = QStringLiteral(
            "QPlainTextEdit { background: %1; color: #402010; border: 1px solid #b4aa96; font-size: 11px; }"
            "QScrollBar:vertical { background: #ebe3c8; width: 10px; margin: 0; }"
            "QScrollBar::handle:vertical { background: #b4aa96; min-height: 16px; border-radius: 3px; }"
            "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }")
                                  .arg(backOf(t_.Text2.BackColor, kPaneBack));
        if (Text2_->styleSheet() != style)
            Text2_->setStyleSheet(style);
        Text2_->setVisible(t_.Text2.Visible);
        Text2_->setEnabled(t_.Text2.Enabled);
    });
    b.ignores(QStringLiteral("Text2"), QStringLiteral("Text"),
              QStringLiteral("the pane is written line by line as the lines arrive (AddTableChatLine), in their "
                             "senders' colours and with their smileys; the text is the record of those lines, and "
                             "its emptying is drawn"));
    b.bind(QStringLiteral("Text1"), {Text1_}, [this] {
        if (Text1_->text() != t_.Text1.Text)
            Text1_->setText(t_.Text1.Text);
        const QString style = QStringLiteral(
            "QLineEdit { background: %1; color: #402010; border: 1px solid #b4aa96; font-size: 11px; padding: 0 2px; }"
            "QLineEdit:disabled { background: #ebe3c8; }")
                                  .arg(backOf(t_.Text1.BackColor, kInputBack));
        if (Text1_->styleSheet() != style)
            Text1_->setStyleSheet(style);
        Text1_->setEnabled(t_.Text1.Enabled);
        Text1_->setVisible(t_.Text1.Visible);
    });
}

void Form1::Text1_Change()
{
    // The box tells an edit before its change: the model has it first, so
    // that a render on the way does not take the keystroke back.
    QString text = Text1_->text();
    t_.Text1.Text = text;
    const ChatOutcome out = TableInputChanged(text, tableChatContext(g_, t_, text));
    if (text != Text1_->text()) {
        Text1_->setText(text);
        Text1_->end(false);
    }
    for (const ChatEchoLine& line : out.lines)
        AddTableChatLine(line.text, line.bold);
    if (out.clearInput)
        Text1_->clear();
}

void Form1::Text1_Enter()
{
    const QString typed = Text1_->text();
    if (typed.trimmed().isEmpty())
        return;
    inputHistory_.add(typed);
    const ChatOutcome out = DispatchTableLine(typed, tableChatContext(g_, t_, typed));
    if (out.resetOwnPause && g_.session.MySeat >= 1 && g_.session.MySeat <= 3) {
        g_.table.PauseCurrent[g_.session.MySeat] = 0;
        t_.Vreme[g_.session.MySeat].Visible = false;
    }
    if (out.clearInput)
        Text1_->clear();
    for (const ChatEchoLine& line : out.lines) {
        if (line.toTable)
            AddTableChatLine(line.text, line.bold);
        else
            AddLobbyChatLine(line.text, line.colour, line.italic, line.bold, line.size, line.pane);
    }
    for (const QString& request : out.saljiS)
        t_.sink().SaljiS(request);
    for (const QString& message : out.salji)
        t_.sink().Salji(message);
    if (out.proposedBuleChange)
        t_.ProposeBuleChange(out.proposedBuleAdding, *out.proposedBuleChange);
    render();
}

}  // namespace kv
