// The chat pop-up menu and the canned replies over a fake pair of windows:
// which items a right click shows, the archive, the saved excerpts with their
// sum, the report with its one-minute rule and its pieces.
#include "chat/ChatPopupActions.h"
#include "platform/Text.h"
#include "state/Globals.h"
#include "state/MenuHolder.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

#include <map>

namespace {

// Records everything the actions send or show as plain strings that tests can compare. Echo lines
// are flattened with a prefix, "T " for the table and "L<pane> " for a lobby pane, and the two
// outgoing lists are appended in order.
class FakeView final : public kv::ChatPopupView {
public:
    // A pane the test never filled reads as empty, so right-clicking an untouched pane behaves
    // like right-clicking an empty one.
    QString paneText(kv::ChatPaneId pane) const override
    {
        const auto it = panes.find(pane);
        return it == panes.end() ? QString() : it->second;
    }
    // operator[] creates the entry if it is missing, so clearing a pane that was never set leaves
    // it present but empty.
    void clearPane(kv::ChatPaneId pane) override { panes[pane].clear(); }
    void apply(const kv::ChatOutcome& out) override
    {
        // For example, "Server: ..." echoed to lobby pane 1 is recorded as "L1 Server: ...".
        for (const kv::ChatEchoLine& l : out.lines)
            lines << (l.toTable ? QStringLiteral("T ") : QStringLiteral("L%1 ").arg(l.pane)) + l.text;
        saljiS += out.saljiS;
        salji += out.salji;
        // The info panel request is logged as a line of its own, so its place among the echo lines
        // can be checked.
        if (out.openInfoPanel)
            lines << QStringLiteral("open info");
    }
    // Logs the pause length and then runs the optional hook. This lets a test change state between
    // two pieces of a multi-piece report.
    void yieldAndPause(int ms) override
    {
        pauses << ms;
        if (duringPause)
            duringPause();
    }
    void focusInput(bool table) override { focus << table; }
    void hideProposalPanel() override { proposalHidden = true; }
    void minimiseForPause() override { minimised = true; }
    void leaveTable() override { left = true; }

    std::map<kv::ChatPaneId, QString> panes;
    QStringList lines, saljiS, salji;
    QList<int> pauses;
    QList<bool> focus;
    // Empty by default. It is tested before the call because calling an empty std::function
    // throws.
    std::function<void()> duringPause;
    bool proposalHidden = false, minimised = false, left = false;
};

// Gives each test its own scratch data folder, a user Pera with status 1, and a clock that the
// test moves by assigning to now.
struct Rig {
    kvtest::ScratchDir dir;
    kv::Globals g;
    kv::MenuHolderModel menus;
    FakeView view;
    QDateTime now{QDate(2026, 3, 7), QTime(21, 5, 0)};
    // Declared last, so g, menus, view and now are already constructed when actions receives them.
    // The lambda reads now on every call, so later changes to r.now take effect.
    kv::ChatPopupActions actions{g, menus, view, [this] { return now; }};
    Rig()
    {
        g.window.DataFolder = dir.path();
        g.session.UserName = QStringLiteral("Pera");
        g.session.MyStatus = 1;
    }
    QByteArray file(const char* name) const
    {
        QFile f(dir.file(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
};

// The excerpt's text and its sum line.
void expectSummed(const QByteArray& bytes, const QByteArray& text)
{
    // rightJustified pads with zeros but does not truncate. For example, 1234 becomes "000001234",
    // and a ten-digit sum stays whole.
    const QByteArray sum = QByteArray::number(kv::ChatExcerptSum(text)).rightJustified(9, '0');
    // The sum follows one CRLF, with no line break after it.
    EXPECT_EQ(bytes, text + "\r\n" + sum);
}

}  // namespace

TEST(ChatPopupActions, RightClicksChooseTheItemsAndLinesInPaneOneEnableThem)
{
    Rig r;
    kv::FrmMenuModel& m = r.menus.frmMenu;
    // Both items start disabled and only right clicks or written lines change them.
    EXPECT_FALSE(m.ObrisiProzor.Enabled || m.ZapamtiText.Enabled);  // as designed

    // A table right click sets source 1 and shows the save and report items. An empty pane leaves
    // clear and save disabled.
    r.actions.RightClickTablePane();  // an empty table pane
    EXPECT_EQ(r.actions.ChatMenuSource, 1);
    EXPECT_TRUE(m.ZapamtiText.Visible && m.CRadiText.Visible);
    EXPECT_FALSE(m.ObrisiProzor.Enabled || m.ZapamtiText.Enabled);

    // Lobby pane 0 with text: source 0, the save item hidden, clear enabled.
    r.view.panes[kv::ChatPaneId::Lobby0] = QStringLiteral("x");
    r.actions.RightClickLobbyPane(0);
    EXPECT_EQ(r.actions.ChatMenuSource, 0);
    EXPECT_FALSE(m.ZapamtiText.Visible);
    EXPECT_TRUE(m.ObrisiProzor.Enabled);

    // The report item stays as the table left it until a line reaches pane 1.
    r.actions.RightClickLobbyPane(1);
    EXPECT_TRUE(m.ZapamtiText.Visible);
    EXPECT_FALSE(m.ObrisiProzor.Enabled || m.ZapamtiText.Enabled);
    // A line in pane 0 does not enable the items; only a line in pane 1 enables both.
    r.actions.LobbyLineWritten(0);
    EXPECT_FALSE(m.ZapamtiText.Enabled);
    r.actions.LobbyLineWritten(1);
    EXPECT_TRUE(m.ObrisiProzor.Enabled && m.ZapamtiText.Enabled);
}

TEST(ChatPopupActions, ClearingArchivesPaneOneAndTheTableButNotPaneZero)
{
    Rig r;
    r.view.panes[kv::ChatPaneId::Lobby0] = QStringLiteral("javno");
    r.actions.RightClickLobbyPane(0);
    // Clearing pane 0 empties it without archiving anything.
    r.actions.ObrisiProzor_Click();
    EXPECT_TRUE(r.view.paneText(kv::ChatPaneId::Lobby0).isEmpty());
    EXPECT_TRUE(r.actions.archive().isEmpty());

    // Each round archives pane 1 before clearing it. The archive gains CRLF plus the text with \n
    // turned into CRLF: "prvi\ndrugi" adds "\r\nprvi\r\ndrugi", then "treći" adds "\r\ntreći".
    for (const char* text : {"prvi\ndrugi", "treći"}) {
        r.view.panes[kv::ChatPaneId::Lobby1] = QString::fromUtf8(text);
        r.actions.LobbyLineWritten(1);
        r.actions.RightClickLobbyPane(1);
        r.actions.ObrisiProzor_Click();
    }
    EXPECT_EQ(r.actions.archive(), QStringLiteral("\r\nprvi\r\ndrugi\r\ntreći"));
    // Clearing pane 1 disables both items until a new line reaches it.
    EXPECT_FALSE(r.menus.frmMenu.ObrisiProzor.Enabled || r.menus.frmMenu.ZapamtiText.Enabled);

    r.view.panes[kv::ChatPaneId::Table] = QStringLiteral("sto");
    r.actions.RightClickTablePane();
    r.actions.ObrisiProzor_Click();
    EXPECT_TRUE(r.actions.archive().endsWith(QStringLiteral("\r\nsto")));
    EXPECT_TRUE(r.view.paneText(kv::ChatPaneId::Table).isEmpty());
    // Each of the three lobby clears focuses the lobby input (false), and the table clear focuses
    // the table input (true).
    EXPECT_EQ(r.view.focus, (QList<bool>{false, false, false, true}));
}

TEST(ChatPopupActions, SavedExcerptsCarryTheArchiveTheDateThePanesAndTheirSum)
{
    Rig r;
    // Archived table text comes first in the next table excerpt, before the date.
    r.actions.ArchiveTableChat(QStringLiteral("staro"));
    r.view.panes[kv::ChatPaneId::Table] = QStringLiteral("Ana: ćao\nJa: zdravo");
    r.actions.RightClickTablePane();
    r.actions.mnZapamtiTekst_Click();
    // The expected excerpt is the archive, then CRLF, then the clock as dd.MM.yyyy HH:mm, then the
    // pane with CRLF breaks, encoded as CP1250.
    const QByteArray table = kv::encodeCp1250(QStringLiteral("\r\nstaro\r\n07.03.2026 21:05\r\nAna: ćao\r\nJa: zdravo"));
    expectSummed(r.file("ChatPoruke2.txt"), table);
    // A successful save empties the archive.
    EXPECT_TRUE(r.actions.archive().isEmpty());
    ASSERT_FALSE(r.view.lines.isEmpty());
    // The notice names the whole folder.
    EXPECT_EQ(r.view.lines.back(), "T Zapamtili ste tekst u fajlu: " + r.dir.file(QStringLiteral("ChatPoruke2.txt")));

    // Saved again: the date and the chat once more, nothing of the first
    // save, which moved aside under the time it was written; a third save
    // from the same second moves the second one beside it.
    const QByteArray first = r.file("ChatPoruke2.txt");
    const QDateTime written(QDate(2026, 3, 7), QTime(21, 5, 9));
    // Fixes the file's modification time at 21:05:09, so the name it is moved aside to is
    // predictable. A second move in the same second adds "-2".
    const auto stamp = [&](const char* name) {
        QFile f(r.dir.file(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime));
    };
    stamp("ChatPoruke2.txt");
    r.actions.mnZapamtiTekst_Click();
    const QByteArray second = kv::encodeCp1250(QStringLiteral("\r\n07.03.2026 21:05\r\nAna: ćao\r\nJa: zdravo"));
    expectSummed(r.file("ChatPoruke2.txt"), second);
    EXPECT_EQ(r.file("ChatPoruke2-20260307-210509.txt"), first);
    EXPECT_EQ(r.view.lines.back(), "T Zapamtili ste tekst u fajlu: " + r.dir.file(QStringLiteral("ChatPoruke2.txt")));
    stamp("ChatPoruke2.txt");
    r.actions.mnZapamtiTekst_Click();
    EXPECT_EQ(r.file("ChatPoruke2-20260307-210509.txt"), first);
    expectSummed(r.file("ChatPoruke2-20260307-210509-2.txt"), second);

    // A lobby excerpt holds pane 0 and then pane 1, and its notice goes to pane 1 in the "Server:"
    // form.
    r.view.panes[kv::ChatPaneId::Lobby0] = QStringLiteral("javno");
    r.view.panes[kv::ChatPaneId::Lobby1] = QStringLiteral("lično");
    r.actions.RightClickLobbyPane(1);
    r.actions.mnZapamtiTekst_Click();
    expectSummed(r.file("ChatPoruke1.txt"), kv::encodeCp1250(QStringLiteral("\r\n07.03.2026 21:05\r\njavno\r\nlično")));
    EXPECT_EQ(r.view.lines.back(),
              "L1 Server: zapamtili ste tekst u fajlu: " + r.dir.file(QStringLiteral("ChatPoruke1.txt")));

    // The sum is a wrapping 32-bit number of at least nine digits.
    EXPECT_EQ(kv::ChatExcerptSum(QByteArray()), kv::kChatSumAddend);
    EXPECT_EQ(kv::ChatExcerptSum(QByteArray(" ", 1)), kv::kChatSumAddend);  // a blank adds nothing
    EXPECT_EQ(kv::ChatExcerptSum(QByteArray(1, char(255))), kv::kChatSumAddend + 255 - kv::kChatSumOffset);
}

// The two files the chat writes, on a full disk: the excerpt is not saved and
// the member is told so, his archive kept for the next try and his earlier
// excerpt (moved aside) whole; the report goes from the text itself, not
// from a cut file.
TEST(ChatPopupActions, OnAFullDiskNothingIsCutOrLost)
{
    Rig r;
    r.view.panes[kv::ChatPaneId::Table] = QStringLiteral("Ana: ćao\nJa: zdravo");
    r.actions.RightClickTablePane();
    r.actions.mnZapamtiTekst_Click();
    // Kept so the moved-aside copy can be compared byte for byte after the failed save.
    const QByteArray earlier = r.file("ChatPoruke2.txt");
    {
        QFile f(r.dir.file(QStringLiteral("ChatPoruke2.txt")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 3, 7), QTime(21, 5, 9)), QFileDevice::FileModificationTime));
    }
    r.actions.ArchiveTableChat(QStringLiteral("arhiva"));
    {
        // The disk is full only inside this scope, so the checks after it read files normally.
        kvtest::FullDisk disk;
        ASSERT_TRUE(disk.full());
        r.actions.mnZapamtiTekst_Click();
    }
    EXPECT_EQ(r.view.lines.back().toStdString(), "T Tekst nije zapamćen: datoteka ChatPoruke2.txt ne može da se upiše!");
    // The archive is kept after the failed save, ready for the next attempt.
    EXPECT_EQ(r.actions.archive().toStdString(), "\r\narhiva");
    // The earlier excerpt was still moved aside whole, and no partial ChatPoruke2.txt remains.
    EXPECT_EQ(r.file("ChatPoruke2-20260307-210509.txt").toStdString(), earlier.toStdString());
    EXPECT_EQ(r.file("ChatPoruke2.txt").toStdString(), "<none>");

    r.view.panes[kv::ChatPaneId::Lobby1] = QStringLiteral("Boris: nepristojno");
    r.actions.RightClickLobbyPane(1);
    {
        kvtest::FullDisk disk;
        ASSERT_TRUE(disk.full());
        // The report is sent from the text in memory even though nothing can be written. It
        // carries the archive, then the pane.
        r.actions.ZapamtiText_Click();
    }
    EXPECT_EQ(r.view.saljiS.join('|').toStdString(),
              (kv::Chr(1) + QStringLiteral("J\r\narhiva\r\nBoris: nepristojno")).toStdString());
    EXPECT_EQ(r.file("ChatPoruke.txt"), "<none>");
}

TEST(ChatPopupActions, ReportsOnceAMinuteInPiecesAndNeverAtAFriendsTable)
{
    Rig r;
    const QString piece = kv::Chr(1) + QStringLiteral("J");
    // With an empty archive the report is "\r\n" plus this pane. Cut into kReportPiece-character
    // pieces, each behind Chr(1)+"J", it leaves "aab" for the second piece.
    r.view.panes[kv::ChatPaneId::Lobby1] = QString(kv::kReportPiece, QLatin1Char('a')) + QStringLiteral("b");
    r.actions.RightClickLobbyPane(1);
    r.actions.ZapamtiText_Click();
    // The archive's line break, the pane: 30,003 characters in two pieces with a second between.
    ASSERT_EQ(r.view.saljiS.size(), 2);
    EXPECT_EQ(r.view.saljiS[0], piece + QStringLiteral("\r\n") + QString(kv::kReportPiece - 2, QLatin1Char('a')));
    EXPECT_EQ(r.view.saljiS[1], piece + QStringLiteral("aab"));
    // One one-second pause falls between the two pieces, with none after the last.
    EXPECT_EQ(r.view.pauses, QList<int>{1000});
    // After sending, the pane is cleared, a notice is shown, the temporary file is deleted and the
    // archive is emptied.
    EXPECT_TRUE(r.view.paneText(kv::ChatPaneId::Lobby1).isEmpty());
    EXPECT_TRUE(r.view.lines.contains(QStringLiteral("L1 Server: poslali ste tekst Adminu...")));
    EXPECT_EQ(r.file("ChatPoruke.txt"), "<none>");  // deleted after sending
    EXPECT_TRUE(r.actions.archive().isEmpty());

    // 59 seconds later it is refused; at 60 it goes (in one piece).
    r.view.saljiS.clear();
    // 59 seconds after the last report is still inside the minute, so nothing is sent.
    r.now = r.now.addSecs(59);
    r.actions.ZapamtiText_Click();
    EXPECT_TRUE(r.view.saljiS.isEmpty());
    EXPECT_EQ(r.view.lines.back(), "L1 Server: tekst nije poslat, možete ga poslati najviše jednom u minuti!");
    r.now = r.now.addSecs(1);
    // The Chr(255) character is sent as "?".
    r.view.panes[kv::ChatPaneId::Lobby1] = QStringLiteral("x") + kv::Chr(255);
    r.actions.ZapamtiText_Click();
    EXPECT_EQ(r.view.saljiS, QStringList{piece + QStringLiteral("\r\nx?")});

    // At a friends' table it is refused and the minute does not start again.
    r.g.table.FriendsGame = QStringLiteral("1");
    r.now = r.now.addSecs(60);
    r.view.panes[kv::ChatPaneId::Table] = QStringLiteral("sto");
    r.actions.RightClickTablePane();
    r.actions.ZapamtiText_Click();
    EXPECT_EQ(r.view.lines.back(), "T Prijatelji sporove rešavaju sami! Tekst NIJE poslat Adminu!");
    r.g.table.FriendsGame = QStringLiteral("0");
    r.actions.ZapamtiText_Click();
    // The table report carries one more line break before the pane than the lobby reports do.
    EXPECT_EQ(r.view.saljiS.back(), piece + QStringLiteral("\r\n\r\nsto"));
    EXPECT_EQ(r.view.lines.back(), "T Poslali ste tekst Adminu...");
}

TEST(ChatPopupActions, TextArchivedWhileAReportIsSentStays)
{
    Rig r;
    r.view.panes[kv::ChatPaneId::Lobby1] = QString(kv::kReportPiece + 10, QLatin1Char('a'));
    // Text archived during the pause between pieces survives the clearing that follows a
    // successful send.
    r.view.duringPause = [&r] { r.actions.ArchiveTableChat(QStringLiteral("kasnije")); };
    r.actions.RightClickLobbyPane(1);
    r.actions.ZapamtiText_Click();
    EXPECT_EQ(r.view.saljiS.size(), 2);
    EXPECT_EQ(r.actions.archive(), QStringLiteral("\r\nkasnije"));
}

TEST(ChatPopupActions, CannedReplies)
{
    Rig r;
    r.g.lobby.ProposalFrom = QStringLiteral("Marko");
    r.actions.QuickReplyTarget = QStringLiteral("Marko");
    // With a pending proposal from the target, the invitation is refused first. The reply follows
    // with the name padded to ten characters, "Marko" plus five blanks.
    r.actions.mnPorChat1_Click(5);
    const QString caption = QStringLiteral("Igraćemo, samo da završim nešto...");
    // The invitation is refused first, then the text goes to the proposer.
    EXPECT_EQ(r.view.saljiS, (QStringList{QString(kv::Chr(6)) + QStringLiteral("1"), QString(kv::Chr(127)) + kv::Chr(34) + "Marko     " + caption}));
    EXPECT_EQ(r.view.lines, QStringList{"L1 Pera->Marko: " + caption});
    // The refusal also clears the proposer and hides the proposal panel.
    EXPECT_TRUE(r.g.lobby.ProposalFrom.isEmpty() && r.view.proposalHidden);
    r.view.saljiS.clear();
    // Index 4 is the separator and sends nothing.
    r.actions.mnPorChat1_Click(4);  // the separator
    EXPECT_TRUE(r.view.saljiS.isEmpty());

    r.g.session.MySeat = 2;
    r.g.table.PlayerNames = {QString(), QStringLiteral("Ana"), QStringLiteral("Pera"), QStringLiteral("Bora")};
    // Item 0 sends the pause line to the table, shows it under the seated name, minimises the
    // window and unchecks the busy mark.
    r.menus.frmMenu.mnZauzetost.Checked = true;
    r.actions.mnPorIgra1_Click(0);
    const QString pause = QStringLiteral("Pauziram, vraćam se za vrlo brzo...");
    EXPECT_EQ(r.view.salji, QStringList{QString(kv::Chr(15)) + kv::Chr(22) + pause});
    EXPECT_EQ(r.view.lines.back(), "T Pera: " + pause);
    EXPECT_TRUE(r.view.minimised);
    EXPECT_FALSE(r.view.left || r.menus.frmMenu.mnZauzetost.Checked);
    // Items 2 and 3 leave the table. Each also sends one table message, which gives three in all.
    for (int index : {2, 3}) {
        r.view.left = false;
        r.actions.mnPorIgra1_Click(index);
        EXPECT_TRUE(r.view.left) << index;
    }
    EXPECT_EQ(r.view.salji.size(), 3);
}

TEST(ChatPopupActions, CommandsHelpGoesWhereTheMenuWasOpened)
{
    Rig r;
    // Opened from the table, help goes to the table as ten lines.
    r.actions.RightClickTablePane();
    r.actions.KomandeUput_Click();
    EXPECT_EQ(r.view.lines.size(), 10);
    EXPECT_TRUE(r.view.lines.front().startsWith(QStringLiteral("T /KorisIme/")));
    r.view.lines.clear();
    // Opened from the lobby, help goes to pane 2 and then asks for the info panel.
    r.actions.RightClickLobbyPane(0);
    r.actions.KomandeUput_Click();
    EXPECT_EQ(r.view.lines.back(), "open info");
    EXPECT_EQ(r.view.lines.front(), "L2 Komande:");
}
