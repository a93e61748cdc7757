/*
 * Handles the chat panes' right-click menu and the quick-reply menus over a ChatPopupView, the
 * menu models and the Globals. The right-click handlers set ChatMenuSource and the items'
 * visibility and enabled state before the menu shows. The click handlers then clear panes, save an
 * excerpt with a sum trailer, or report text to the administrator in pieces. RTC is the shared
 * archive: clearing a pane appends its text in CR LF form, a successful save empties it, and a
 * report removes only what it sent. Every notice and server request goes out as a ChatOutcome
 * through view_.apply.
 */
#include "chat/ChatPopupActions.h"

#include "chat/ChatText.h"
#include "chat/LobbyCommands.h"
#include "platform/Text.h"
#include "platform/WholeFile.h"
#include "state/Globals.h"
#include "state/MenuHolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kv {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The panes keep "\n" between lines; the files have CR LF.
QString crlf(QString text)
{
    // Existing CR LF pairs are first reduced to "\n", so the second replace cannot turn them into
    // CR CR LF.
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), kCrLf);
    return text;
}

// An excerpt saved before is not overwritten: it moves aside to
// "<name>-yyyymmdd-HHmmss.txt" after the time it was last written ("-2",
// "-3", ... after that when such a file is there). False when it stays in
// the way (a folder of that name, a rename that fails).
bool moveAside(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    if (!info.isFile())
        return false;
    // The stem is the name without its last suffix, followed by the file's last modification time.
    const QString stem = info.completeBaseName() + QLatin1Char('-')
                         + info.lastModified().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString suffix = QStringLiteral(".txt");
    QString target = info.dir().filePath(stem + suffix);
    for (int n = 2; QFileInfo::exists(target); ++n) {
        // The search gives up after 1000 tries and returns false, so the save is refused instead
        // of looping forever.
        if (n > 1000)
            return false;
        target = info.dir().filePath(stem + QStringLiteral("-%1").arg(n) + suffix);
    }
    return QFile::rename(path, target);
}

bool separator(const MenuItemState& item) { return item.Caption == QStringLiteral("-"); }

}  // namespace

// The sum starts at kChatSumAddend, and each byte adds its unsigned value minus kChatSumOffset.
// The arithmetic is unsigned 32-bit, so overflow wraps as defined, and the result is read back as
// signed.
qint32 ChatExcerptSum(const QByteArray& bytes)
{
    quint32 sum = quint32(kChatSumAddend);  // wraps as the 32-bit sum does
    for (char b : bytes)
        sum += quint32(int(quint8(b)) - kChatSumOffset);
    return qint32(sum);
}

ChatPopupActions::ChatPopupActions(Globals& g, MenuHolderModel& menus, ChatPopupView& view,
                                   std::function<QDateTime()> now)
    : g_(g), menus_(menus), view_(view), now_(std::move(now))
{
}

void ChatPopupActions::RightClickTablePane()
{
    FrmMenuModel& m = menus_.frmMenu;
    // The lobby handler below sets 0, so the flag records which chat the menu was opened from.
    ChatMenuSource = 1;
    m.CRadiText.Visible = true;
    m.ZapamtiText.Visible = true;
    const bool hasText = !view_.paneText(ChatPaneId::Table).isEmpty();
    m.ObrisiProzor.Enabled = hasText;
    m.ZapamtiText.Enabled = hasText;
}

void ChatPopupActions::RightClickLobbyPane(int pane)
{
    FrmMenuModel& m = menus_.frmMenu;
    ChatMenuSource = 0;
    // The visibility of ZapamtiText doubles as the record of the lobby pane: lobbyPane1() reads it
    // back when an item is clicked.
    m.ZapamtiText.Visible = pane == 1;
    m.ObrisiProzor.Enabled = !view_.paneText(pane == 1 ? ChatPaneId::Lobby1 : ChatPaneId::Lobby0).isEmpty();
}

void ChatPopupActions::LobbyLineWritten(int pane)
{
    if (pane != 1)
        return;
    // Text reaching pane 1 re-enables clearing and saving, which ObrisiProzor_Click turned off for
    // the emptied pane.
    menus_.frmMenu.ObrisiProzor.Enabled = true;
    menus_.frmMenu.ZapamtiText.Enabled = true;
}

bool ChatPopupActions::lobbyPane1() const { return menus_.frmMenu.ZapamtiText.Visible; }

QString ChatPopupActions::path(const QString& name) const { return QDir(g_.window.DataFolder).filePath(name); }

void ChatPopupActions::tableNotice(const QString& text)
{
    ChatOutcome out;
    out.tableLine(text, false);
    view_.apply(out);
}

void ChatPopupActions::lobbyNotice(const QString& text)
{
    ChatOutcome out;
    out.lines << ChatEchoLine{QStringLiteral("Server: ") + text, 2, false, true, 10, 1};
    view_.apply(out);
}

void ChatPopupActions::KomandeUput_Click() { view_.apply(PisiUputstvo(fromTable())); }

void ChatPopupActions::ObrisiProzor_Click()
{
    if (fromTable()) {
        // Table text is archived into RTC before the pane is cleared, so a later save or report
        // still holds it.
        ArchiveTableChat(view_.paneText(ChatPaneId::Table));
        view_.clearPane(ChatPaneId::Table);
        view_.focusInput(true);
        return;
    }
    if (lobbyPane1()) {
        RTC += kCrLf + crlf(view_.paneText(ChatPaneId::Lobby1));
        view_.clearPane(ChatPaneId::Lobby1);
        menus_.frmMenu.ObrisiProzor.Enabled = false;
        menus_.frmMenu.ZapamtiText.Enabled = false;
    } else {
        // Lobby pane 0 is cleared without archiving, and its menu items stay as they were.
        view_.clearPane(ChatPaneId::Lobby0);
    }
    view_.focusInput(false);
}

void ChatPopupActions::ArchiveTableChat(const QString& paneText) { RTC += kCrLf + crlf(paneText); }

void ChatPopupActions::mnZapamtiTekst_Click()
{
    const bool table = fromTable();
    // The file holds the archive, a timestamp line, then the table pane, or lobby pane 0 and pane
    // 1 separated by CR LF.
    QString text = RTC + kCrLf + now_().toString(QStringLiteral("dd.MM.yyyy HH:mm")) + kCrLf;
    if (table)
        text += crlf(view_.paneText(ChatPaneId::Table));
    else
        text += crlf(view_.paneText(ChatPaneId::Lobby0)) + kCrLf + crlf(view_.paneText(ChatPaneId::Lobby1));
    const QString file = path(table ? QStringLiteral("ChatPoruke2.txt") : QStringLiteral("ChatPoruke1.txt"));
    QByteArray bytes = encodeCp1250(text);
    // The sum covers the encoded text only, before this trailer, and is written as 9 decimal
    // digits padded with zeros after a CR LF.
    bytes += encodeCp1250(kCrLf + QStringLiteral("%1").arg(ChatExcerptSum(bytes), 9, 10, QLatin1Char('0')));
    // An earlier excerpt is moved aside before the write. If either step fails, RTC is kept and
    // only a notice is shown.
    if (!moveAside(file) || !WriteWholeFile(file, bytes, WholeFileRights::Private)) {
        // The archive stays for the next try.
        const QString name = QFileInfo(file).fileName();
        if (table) {
            tableNotice(QStringLiteral("Tekst nije zapamćen: datoteka ") + name + QStringLiteral(" ne može da se upiše!"));
            view_.focusInput(true);
        } else {
            lobbyNotice(QStringLiteral("tekst nije zapamćen: datoteka ") + name + QStringLiteral(" ne može da se upiše!"));
            view_.focusInput(false);
        }
        return;
    }
    // The archive is emptied only after the file was written.
    RTC.clear();
    // The whole path: the folder is the member's own data folder.
    if (table) {
        tableNotice(QStringLiteral("Zapamtili ste tekst u fajlu: ") + QDir::toNativeSeparators(file));
        view_.focusInput(true);
    } else {
        lobbyNotice(QStringLiteral("zapamtili ste tekst u fajlu: ") + QDir::toNativeSeparators(file));
        view_.focusInput(false);
    }
}

void ChatPopupActions::ZapamtiText_Click()
{
    const bool table = fromTable();
    const QDateTime now = now_();
    // At most one report per 60 seconds. An invalid time means no report was sent yet, so the
    // first report always passes.
    if (LastChatReportTime.isValid() && LastChatReportTime.secsTo(now) < 60) {
        if (table)
            tableNotice(QStringLiteral("Tekst nije poslat, možete ga poslati najviše jednom u minuti!"));
        else
            lobbyNotice(QStringLiteral("tekst nije poslat, možete ga poslati najviše jednom u minuti!"));
        return;
    }
    // This check comes after the rate limit but before LastChatReportTime is set, so a refused
    // report in a friends' game does not start the 60-second wait.
    if (table && g_.table.FriendsGame != QStringLiteral("0")) {
        tableNotice(QStringLiteral("Prijatelji sporove rešavaju sami! Tekst NIJE poslat Adminu!"));
        return;
    }
    LastChatReportTime = now;
    if (table) {
        // Table text is preceded by two CR LF, lobby pane 1 text by one.
        RTC += kCrLf + kCrLf + crlf(view_.paneText(ChatPaneId::Table));
        view_.clearPane(ChatPaneId::Table);
        tableNotice(QStringLiteral("Poslali ste tekst Adminu..."));
    } else {
        RTC += kCrLf + crlf(view_.paneText(ChatPaneId::Lobby1));
        view_.clearPane(ChatPaneId::Lobby1);
        lobbyNotice(QStringLiteral("poslali ste tekst Adminu..."));
    }
    // The report goes through its file, as the administrator reads it.
    const QString file = path(QStringLiteral("ChatPoruke.txt"));
    const QString sent = RTC;
    QString remaining;
    // What is sent is the file's content read back as CP1250 and cleaned. Only when the write
    // fails is the archive text itself cleaned and sent.
    if (WriteWholeFile(file, encodeCp1250(sent), WholeFileRights::Private)) {
        QFile back(file);
        if (back.open(QIODevice::ReadOnly))
            remaining = CleanTypedText(decodeCp1250(back.readAll()));
    } else {
        remaining = CleanTypedText(sent);  // the file could not be written: the text itself
    }
    // The text goes out in pieces of kReportPiece characters, each sent as Chr(1)+"J"+piece, with
    // a 1000 ms pause after each full piece. For example, two and a half pieces give two full
    // sends with a pause after each, then the remainder.
    while (remaining.size() > kReportPiece) {
        ChatOutcome piece;
        piece.saljiS << Chr(1) + QStringLiteral("J") + remaining.left(kReportPiece);
        view_.apply(piece);
        remaining.remove(0, kReportPiece);
        // The pause lets other events run, so RTC can grow while the pieces are being sent.
        view_.yieldAndPause(1000);
    }
    if (!remaining.isEmpty()) {
        ChatOutcome piece;
        piece.saljiS << Chr(1) + QStringLiteral("J") + remaining;
        view_.apply(piece);
    }
    // Only what was sent leaves the archive: text archived meanwhile stays.
    if (RTC.startsWith(sent))
        RTC.remove(0, sent.size());
    // The file is removed even when it could not be read back.
    QFile::remove(file);
    view_.focusInput(false);
}

void ChatPopupActions::mnPorChat1_Click(int index)
{
    const auto& items = menus_.frmMenu2.mnPorChat1;
    // An index out of range or a separator line does nothing.
    if (index < 0 || index >= int(items.size()) || separator(items[size_t(index)]))
        return;
    const QString caption = CleanTypedText(items[size_t(index)].Caption);
    ChatOutcome out;
    // Before the reply, Chr(6)+"1" is sent, ProposalFrom is cleared and the proposal panel is
    // hidden.
    out.saljiS << Chr(6) + QStringLiteral("1");
    g_.lobby.ProposalFrom.clear();
    view_.hideProposalPanel();
    out.line(g_.session.UserName + QStringLiteral("->") + QuickReplyTarget + QStringLiteral(": ") + caption, 1,
             g_.session.MyStatus);
    // The target name is padded to 10 characters so the caption starts at a fixed offset.
    out.saljiS << QString(Chr(127)) + Chr(34) + padRight(QuickReplyTarget, 10) + caption;
    view_.apply(out);
}

void ChatPopupActions::mnPorIgra1_Click(int index)
{
    const auto& items = menus_.frmMenu2.mnPorIgra1;
    const int seat = g_.session.MySeat;
    // Only a player seated in 1..3 can send, because the seat indexes PlayerNames and picks the
    // code below.
    if (index < 0 || index >= int(items.size()) || separator(items[size_t(index)]) || seat < 1 || seat > 3)
        return;
    const QString caption = CleanTypedText(items[size_t(index)].Caption);
    ChatOutcome out;
    out.tableLine(g_.table.PlayerNames[size_t(seat)] + QStringLiteral(": ") + caption, false);
    // The second character is Chr(10×seat+2); seat 3, for example, gives Chr(32).
    out.salji << QString(Chr(15)) + Chr(10 * seat + 2) + caption;
    view_.apply(out);
    // The first item clears mnZauzetost and minimises the window for a pause; any other item
    // leaves the table after the message is sent.
    if (index == 0) {
        menus_.frmMenu.mnZauzetost.Checked = false;
        view_.minimiseForPause();
    } else {
        view_.leaveTable();
    }
}

}  // namespace kv
