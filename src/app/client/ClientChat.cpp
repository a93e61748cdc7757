/*
 * Connects the chat menus and the lobby chat input to ChatPopupActions and carries out what they
 * decide on the lobby and table windows. The three pop-up menus are built once, on the first right
 * click or lobby wiring. Before each pop-up the chat menu's items are refreshed from the menu
 * model. Each right click first tells actions_ where it came from, then pops a menu whose items
 * call back into actions_. Outcomes from the menus and from the lobby input all pass through
 * apply, which routes echo lines to their pane and then sends the requests.
 */
#include "app/client/ClientChat.h"

#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "chat/ui/ChatPaneRenderer.h"
#include "chat/ui/ChatPaneView.h"
#include "chat/ui/LobbyChatInput.h"
#include "engine/TableEngine.h"
#include "lobby/ClubDispatch.h"
#include "lobby/LobbyWindowModel.h"
#include "lobby/ui/F9.h"
#include "shell/ui/MenuMirror.h"
#include "table/GameEnd.h"
#include "table/ui/Form1.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTime>

namespace kv {

namespace {

// Adds the items of a menu model: "-" captions are separators.
template <typename Items, typename OnClick>
void addItems(QMenu& menu, const Items& items, OnClick onClick)
{
    // The index counts separators too, so onClick gets the item's position in the model list, not
    // its position among the visible actions.
    for (int i = 0; i < int(items.size()); ++i) {
        const MenuItemState& item = items[size_t(i)];
        if (item.Caption == QStringLiteral("-")) {
            menu.addSeparator();
            continue;
        }
        QAction* action = addMirroredItem(menu, item);
        // The index is captured by value, and the menu is the context object, so the connection
        // ends when the menu is destroyed.
        QObject::connect(action, &QAction::triggered, &menu, [onClick, i] { onClick(i); });
    }
}

}  // namespace

ClientChat::ClientChat(Client& client)
    : client_(client), actions_(client.g, client.menus, *this, [] { return QDateTime::currentDateTime(); })
{
}

ClientChat::~ClientChat() = default;

void ClientChat::buildMenus()
{
    // radiText_ is built first, so once it exists all three menus exist.
    if (radiText_)
        return;
    FrmMenuModel& m = client_.menus.frmMenu;
    radiText_ = std::make_unique<QMenu>();
    radiText_->setObjectName(QStringLiteral("RadiText"));
    const std::array<MenuItemState*, 5> items = {&m.ObrisiProzor, &m.KomandeUput, &m.CRadiText, &m.ZapamtiText,
                                                 &m.mnZapamtiTekst};
    // The empty third entry makes CRadiText a separator. Both arrays, and the list in popUp, must
    // stay in the same order of five.
    const std::array<std::function<void()>, 5> clicks = {
        [this] { actions_.ObrisiProzor_Click(); }, [this] { actions_.KomandeUput_Click(); }, nullptr,
        [this] { actions_.ZapamtiText_Click(); }, [this] { actions_.mnZapamtiTekst_Click(); }};
    for (size_t i = 0; i < items.size(); ++i) {
        if (!clicks[i]) {
            radiText_->addSeparator();
            continue;
        }
        QAction* action = addMirroredItem(*radiText_, *items[i]);
        QObject::connect(action, &QAction::triggered, radiText_.get(), clicks[i]);
    }
    porChat_ = std::make_unique<QMenu>();
    porChat_->setObjectName(QStringLiteral("mnPorChat"));
    addItems(*porChat_, client_.menus.frmMenu2.mnPorChat1, [this](int i) { actions_.mnPorChat1_Click(i); });
    porIgra_ = std::make_unique<QMenu>();
    porIgra_->setObjectName(QStringLiteral("mnPorIgra"));
    addItems(*porIgra_, client_.menus.frmMenu2.mnPorIgra1, [this](int i) { actions_.mnPorIgra1_Click(i); });
}

void ClientChat::popUp(QMenu& menu, QPoint at)
{
    // The model's items as they stand now.
    FrmMenuModel& m = client_.menus.frmMenu;
    if (&menu == radiText_.get()) {
        const QList<QAction*> acts = menu.actions();
        const std::array<MenuItemState*, 5> items = {&m.ObrisiProzor, &m.KomandeUput, &m.CRadiText, &m.ZapamtiText,
                                                     &m.mnZapamtiTekst};
        // This walks the actions in the order buildMenus added them. A separator's visibility
        // follows its model item's Visible flag; every other action is mirrored in full.
        for (int i = 0; i < acts.size() && i < 5; ++i) {
            if (acts[i]->isSeparator())
                acts[i]->setVisible(items[size_t(i)]->Visible);
            else
                mirrorMenuItem(*acts[i], *items[size_t(i)]);
        }
    }
    // popup does not block; the item's slot runs later, when the member picks it.
    menu.popup(at);
}

LobbyChatContext ClientChat::Context() const
{
    LobbyChatContext c;
    const Globals& g = client_.g;
    c.userName = g.session.UserName;
    c.myStatus = g.session.MyStatus;
    QWidget* table = client_.existingTableWindow();
    // With no table window, the context reports it hidden and leaves tableInputText empty.
    c.tableWindowVisible = table && table->isVisible();
    // The table input's text has one owner, the table model.
    if (table)
        c.tableInputText = client_.tableEngine().Text1.Text;
    c.now = QTime::currentTime();
    return c;
}

// The caption is the lobby's, the first target the globals', the second
// target and the seated member the club's: each read where it is written.
LobbyChatTarget ClientChat::Target() const
{
    const ClubState& club = client_.clubView.club().s;
    return {client_.F9().Label4.Caption, client_.g.lobby.ChatTarget, club.ChatTarget2, club.SelectedTablePlayer};
}

void ClientChat::SaljiS(const QString& request) { client_.server.connection().SaljiS(request); }
// Seconds since midnight, with milliseconds as the fraction: 13:00:00.500 gives 46800.5. The value
// drops back to 0 at midnight.
double ClientChat::Timer() const { return QTime(0, 0).msecsTo(QTime::currentTime()) / 1000.0; }
void ClientChat::Activity() { client_.g.lobby.IdleTicks = 0; }

void ClientChat::wireLobby(F9& lobby)
{
    buildMenus();
    new LobbyChatInput(*lobby.chatInput(), static_cast<LobbyChatInputPort&>(*this));
    // A right click on the input while an invitation waits: the canned answers.
    QLineEdit* input = lobby.chatInput();
    input->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(input, &QLineEdit::customContextMenuRequested, input, [this, input](QPoint at) {
        // The canned answers only make sense while an invitation waits, so an empty ProposalFrom
        // shows no menu.
        if (client_.g.lobby.ProposalFrom.isEmpty())
            return;
        // The target is set before the pop-up, so the reply the member picks goes to whoever sent
        // the invitation.
        actions_.QuickReplyTarget = client_.g.lobby.ProposalFrom;
        input->setFocus();
        popUp(*porChat_, input->mapToGlobal(at));
    });
}

void ClientChat::lobbyPaneRightClick(int pane, QPoint global)
{
    buildMenus();
    actions_.RightClickLobbyPane(pane);
    popUp(*radiText_, global);
}

void ClientChat::ArchiveTableChat(const QString& text) { actions_.ArchiveTableChat(text); }

void ClientChat::TablePaneRightClick(QPoint global)
{
    buildMenus();
    actions_.RightClickTablePane();
    popUp(*radiText_, global);
}

void ClientChat::TableInputRightClick(QPoint global)
{
    buildMenus();
    // Unlike the lobby input, this menu pops up even when no invitation waits, and it forces
    // ZapamtiText visible first.
    actions_.QuickReplyTarget = client_.g.lobby.ProposalFrom;
    client_.menus.frmMenu.ZapamtiText.Visible = true;
    popUp(*porIgra_, global);
}

QString ClientChat::paneText(ChatPaneId pane) const
{
    if (pane == ChatPaneId::Table) {
        auto* table = qobject_cast<Form1*>(client_.existingTableWindow());
        return table ? ChatPanePlainText(*table->chatPane()) : QString();
    }
    F9* lobby = client_.lobby().existingWindow();
    // Lobby1 maps to the lobby's pane 1; any other id that is not the table maps to pane 0.
    return lobby ? ChatPanePlainText(*lobby->chatPane(pane == ChatPaneId::Lobby1 ? 1 : 0)) : QString();
}

void ClientChat::clearPane(ChatPaneId pane)
{
    if (pane == ChatPaneId::Table) {
        if (client_.existingTableWindow()) {
            // The table pane is emptied through the engine's Text2 model and then re-rendered, so
            // the window shows the model's text.
            client_.tableEngine().Text2.Text.clear();
            client_.renderTableWindow();
        }
        return;
    }
    if (F9* lobby = client_.lobby().existingWindow())
        lobby->chatPane(pane == ChatPaneId::Lobby1 ? 1 : 0)->clear();
}

void ClientChat::apply(const ChatOutcome& out)
{
    // Opening the info panel before the lines are added, and setting its caret to 0 afterwards,
    // leaves the pane showing from its start.
    if (out.openInfoPanel)
        client_.reportPanes.OpenInfoPanel();
    for (const ChatEchoLine& line : out.lines) {
        // Table lines are dropped when there is no table window. Pane 2 lines go to the report
        // panes; all others go to the lobby chat.
        if (line.toTable) {
            if (client_.existingTableWindow())
                client_.tableEngine().view().AddTableChatLine(line.text, line.bold);
        } else if (line.pane == 2) {
            client_.reportPanes.AddLobbyChatLine(line.text, line.colour, line.italic, line.bold, line.size, 2);
        } else {
            client_.lobbyChat.AddLobbyChatLine(line.text, line.colour, line.italic, line.bold, line.size, line.pane);
        }
    }
    if (out.openInfoPanel)
        client_.reportPanes.SetInfoSelStart(0);
    if (out.nextGameStatusName) {
        ClubState& club = client_.clubView.club().s;
        club.NextGameStatusName = *out.nextGameStatusName;
        // The status kind is reset to "0" whenever a new name is set.
        club.NextGameStatusKind = QStringLiteral("0");
    }
    // All saljiS requests go out before the salji messages, each list in its own order.
    for (const QString& request : out.saljiS)
        client_.server.connection().SaljiS(request);
    for (const QString& message : out.salji)
        client_.server.connection().Salji(message);
}

void ClientChat::yieldAndPause(int ms)
{
    // Pending events, such as paints, run before the pause, which handles none.
    QCoreApplication::processEvents();
    client_.server.PauseAnsweringKeepAlives(ms);
}

void ClientChat::focusInput(bool table)
{
    if (table) {
        // Focus on the table input goes through the lobby's FokusTekstC, which brings the table
        // forward.
        client_.lobby().FokusTekstC();
        return;
    }
    F9* lobby = client_.lobby().existingWindow();
    // Focus is given only when the lobby window is visible and its input is enabled.
    if (lobby && lobby->isVisible() && lobby->chatInput()->isEnabled())
        lobby->chatInput()->setFocus();
}

void ClientChat::hideProposalPanel()
{
    // The proposal panel is hidden in the model; render then applies that to the window.
    client_.F9().Picture8.Visible = false;
    client_.lobby().render();
}

void ClientChat::minimiseForPause()
{
    // The table window is minimised whenever it exists, but the lobby only when it is visible.
    if (QWidget* table = client_.existingTableWindow())
        table->showMinimized();
    F9* lobby = client_.lobby().existingWindow();
    if (lobby && lobby->isVisible())
        lobby->showMinimized();
}

// The canned reply that breaks off leaves the table as its leave button does.
void ClientChat::leaveTable()
{
    // The table window is re-rendered after j6_Click, so the window shows the state the leave
    // left.
    client_.gameEnd().j6_Click();
    client_.renderTableWindow();
}

}  // namespace kv
