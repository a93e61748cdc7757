// The table chat input of the table window: the model side is
// chat/TableCommands.h; here the window fills its context and carries out
// what a line comes to.
#include "chat/TableCommands.h"
#include "engine/TableEngine.h"
#include "protocol/MessageSink.h"
#include "state/Globals.h"
#include "table/ui/Form1.h"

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
    return c;
}

}  // namespace

void Form1::Text1_Change()
{
    QString text = Text1_->text();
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
    if (out.proposedBuleChange) {
        t_.BuleProposalAgreements = 0;
        t_.ProposedBuleChange = *out.proposedBuleChange;
    }
    render();
}

}  // namespace kv
