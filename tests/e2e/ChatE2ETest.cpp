// Two members chat in the practice club through their real lobby inputs: a
// line with a smiley code and an address reaches the other member drawn with
// the smiley's picture and a link; a private line; a command.
#include "E2EInput.h"
#include "LobbyListInput.h"
#include "PracticeClubFixture.h"
#include "app/client/Client.h"
#include "app/client/ClientChat.h"
#include "app/client/ClientReports.h"
#include "reports/ui/ReportPanesView.h"
#include "chat/ui/ChatPaneRenderer.h"
#include "lobby/ui/F9.h"
#include "protocol/Codecs.h"
#include "session/Settings.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

class ChatE2ETest : public kvtest::PracticeClubFixture {
protected:
    void SetUp() override { startServer({"Ana", "Pera"}); }

    std::unique_ptr<kv::Client> login(const QString& name, kvtest::ScratchDir& dir)
    {
        return loginMember(name, dir);
    }

    // Ana, then Pera, logged in; each in his lobby, Ana seeing Pera.
    void bothInLobby(kvtest::ScratchDir& anaDir, std::unique_ptr<kv::Client>& ana, kvtest::ScratchDir& peraDir,
                     std::unique_ptr<kv::Client>& pera)
    {
        ana = login(QStringLiteral("Ana"), anaDir);
        ASSERT_TRUE(kvtest::waitUntil([&] { return inLobby(*ana); })) << trace();
        pera = login(QStringLiteral("Pera"), peraDir);
        ASSERT_TRUE(kvtest::waitUntil([&] { return ana->F9().Grid1.find(QStringLiteral("Pera")) >= 0; })) << trace();
        ASSERT_TRUE(kvtest::waitUntil([&] { return inLobby(*pera); }));
    }

    // The member's lobby once it shows the welcome; null fails the test.
    kv::F9* welcomedLobby(kv::Client& c)
    {
        EXPECT_TRUE(kvtest::waitUntil([&] { return inLobby(c); })) << trace();
        kv::F9* lobby = c.accountView.existingLobbyWindow();
        EXPECT_TRUE(lobby && kvtest::waitUntil([&] {
            return lobby->chatPane(0)->toPlainText().contains(QStringLiteral("Dobrodošli"));
        })) << trace();
        return lobby;
    }
    // "Zapamti tekst" of the chat menu, opened on the club chat pane.
    static void saveExcerpt(kv::Client& c)
    {
        kvtest::clickAt(c.accountView.existingLobbyWindow()->chatPane(0)->viewport(), QPointF(20, 20), Qt::RightButton);
        QMenu* menu = c.chat().chatMenu();
        ASSERT_TRUE(kvtest::waitUntil([&] { return menu && menu->isVisible(); }));
        ASSERT_TRUE(kvtest::choose(menu, QStringLiteral("Zapamti tekst")));
        menu->hide();
    }
    // The welcome has shown the member's lobby.
    static bool inLobby(const kv::Client& c)
    {
        const kv::F9* lobby = c.accountView.existingLobbyWindow();
        return lobby && lobby->isVisible();
    }
    static void enter(kv::Client& c, const QString& text)
    {
        QLineEdit* input = c.accountView.existingLobbyWindow()->findChild<QLineEdit*>(QStringLiteral("lobbyChatInput"));
        ASSERT_NE(input, nullptr);
        kvtest::type(input, text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(input, &enter);
    }
    // A click on a member in the players list: he is the chat target.
    static void choose(kv::Client& c, const QString& name)
    {
        kv::F9* lobby = c.accountView.existingLobbyWindow();
        QTableView* list = lobby->playersGrid();
        ASSERT_TRUE(kvtest::waitUntil([&] { return kvtest::listRowOf(list, name) >= 0; }));
        kvtest::clickListRow(list, kvtest::listRowOf(list, name));
        ASSERT_EQ(lobby->chatTargetCaption()->text(), QStringLiteral("Slanje poruke igraču:   ") + name);
    }
};

TEST_F(ChatE2ETest, ALineWithASmileyAndALinkAPrivateLineAndACommand)
{
    kvtest::ScratchDir anaDir, peraDir;
    std::unique_ptr<kv::Client> ana, pera;
    ASSERT_NO_FATAL_FAILURE(bothInLobby(anaDir, ana, peraDir, pera));

    enter(*ana, QStringLiteral("zdravo :) vidi www.klub.rs"));
    kv::ChatPaneView* peraPane = pera->accountView.existingLobbyWindow()->chatPane(0);
    ASSERT_TRUE(kvtest::waitUntil([&] { return peraPane->toPlainText().contains(QStringLiteral("Ana: zdravo")); }))
        << trace();
    // Pera reads the smiley as its picture and the address as a link.
    const QTextBlock line = peraPane->document()->lastBlock();
    bool picture = false, link = false;
    for (auto it = line.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        picture = picture || (f.isImageFormat() && f.toImageFormat().name() == QStringLiteral("kv-smiley:0"));
        link = link || (f.isAnchor() && f.anchorHref() == QStringLiteral("http://www.klub.rs"));
    }
    EXPECT_TRUE(picture) << line.text().toStdString();
    EXPECT_TRUE(link) << line.text().toStdString();
    // An address before a smiley is written as text: only the text after a
    // line's last smiley is searched for links.
    enter(*ana, QStringLiteral("pre www.pre.rs :) posle www.posle.rs"));
    ASSERT_TRUE(kvtest::waitUntil([&] { return peraPane->toPlainText().contains(QStringLiteral("Ana: pre")); })) << trace();
    QStringList links;
    const QTextBlock both = peraPane->document()->lastBlock();
    for (auto it = both.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isAnchor())
            links << it.fragment().charFormat().anchorHref();
    EXPECT_EQ(links, QStringList{QStringLiteral("http://www.posle.rs")}) << both.text().toStdString();
    // Ana's own line is echoed in her club pane.
    EXPECT_TRUE(ana->accountView.existingLobbyWindow()->chatPane(0)->toPlainText().contains(QStringLiteral("Ana: zdravo")));

    // A private line: a click on Pera in the players list.
    choose(*ana, QStringLiteral("Pera"));
    enter(*ana, QStringLiteral("samo tebi"));
    EXPECT_TRUE(kvtest::waitUntil([&] {
        return pera->accountView.existingLobbyWindow()->chatPane(1)->toPlainText().contains(QStringLiteral("samo tebi"));
    })) << trace();
    EXPECT_TRUE(ana->accountView.existingLobbyWindow()->chatPane(1)->toPlainText().contains(
        QStringLiteral("Ana->Pera: samo tebi")));

    // A command goes out as its request and is echoed.
    enter(*ana, QStringLiteral("st/Pera/"));
    EXPECT_TRUE(kvtest::waitUntil([&] { return log.join(QLatin1Char('\n')).contains(QStringLiteral("G1Pera")); }))
        << trace();
    EXPECT_TRUE(ana->accountView.existingLobbyWindow()->chatPane(1)->toPlainText().contains(QStringLiteral("Ana: st/Pera/")));

    // Commands the club answers: the next-game status names the member asked
    // about; the ignore list stops Pera's private lines until he is taken off.
    enter(*ana, QStringLiteral("SP/Pera/"));
    kv::ChatPaneView* anaClub = ana->accountView.existingLobbyWindow()->chatPane(0);
    EXPECT_TRUE(kvtest::waitUntil([&] {
        return anaClub->toPlainText().contains(QStringLiteral("Server: Ni Liga ni Kup sa igračem Pera"));
    })) << trace();
    enter(*ana, QStringLiteral("pi/Pera/"));
    kv::ChatPaneView* anaOwn = ana->accountView.existingLobbyWindow()->chatPane(1);
    EXPECT_TRUE(kvtest::waitUntil([&] {
        return anaOwn->toPlainText().contains(QStringLiteral("Server: Igrač postavljen na 'Ignore' listu!"));
    })) << trace();
    choose(*pera, QStringLiteral("Ana"));
    enter(*pera, QStringLiteral("čuješ li me"));
    kv::ChatPaneView* peraClub = pera->accountView.existingLobbyWindow()->chatPane(0);
    EXPECT_TRUE(kvtest::waitUntil([&] {
        return peraClub->toPlainText().contains(QStringLiteral("Server: 'Ignore' - poruka nije prosleđena!"));
    })) << trace();
    EXPECT_FALSE(anaOwn->toPlainText().contains(QStringLiteral("čuješ li me")));
    enter(*ana, QStringLiteral("VI//"));
    EXPECT_TRUE(kvtest::waitUntil([&] {
        return anaOwn->toPlainText().contains(QStringLiteral("Server: Igrači na 'Ignore' listi: Pera"));
    })) << trace();
}

// A line with letters outside the club's character set (Cyrillic, an emoji):
// the others read "?" for each, and the sender's own pane shows the line as
// they read it, not as it was typed.
TEST_F(ChatE2ETest, TheOwnEchoShowsWhatTheOthersReceive)
{
    kvtest::ScratchDir anaDir, peraDir;
    std::unique_ptr<kv::Client> ana, pera;
    ASSERT_NO_FATAL_FAILURE(bothInLobby(anaDir, ana, peraDir, pera));

    QLineEdit* input = ana->accountView.existingLobbyWindow()->findChild<QLineEdit*>(QStringLiteral("lobbyChatInput"));
    ASSERT_NE(input, nullptr);
    kvtest::type(input, QStringLiteral("Здраво "));
    // The emoji comes as one key press of its two UTF-16 halves.
    QKeyEvent emoji(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xF0\x9F\x98\x80"));
    QCoreApplication::sendEvent(input, &emoji);
    kvtest::type(input, QStringLiteral(" čšž"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(input, &enter);

    const QString sent = QStringLiteral("Ana: ?????? ?? čšž");
    kv::ChatPaneView* peraPane = pera->accountView.existingLobbyWindow()->chatPane(0);
    ASSERT_TRUE(kvtest::waitUntil([&] { return peraPane->toPlainText().contains(sent); }))
        << peraPane->toPlainText().toStdString() << trace();
    const QString own = ana->accountView.existingLobbyWindow()->chatPane(0)->toPlainText();
    EXPECT_TRUE(own.contains(sent)) << own.toStdString();
    EXPECT_FALSE(own.contains(QStringLiteral("Здраво"))) << own.toStdString();
}

// "Zapamti tekst" where its file cannot be written tells the member so, as
// the other failed writes do, instead of saying nothing.
TEST_F(ChatE2ETest, AnExcerptThatCannotBeWrittenIsReported)
{
    kvtest::ScratchDir anaDir;
    auto ana = login(QStringLiteral("Ana"), anaDir);
    kv::F9* lobby = welcomedLobby(*ana);
    ASSERT_NE(lobby, nullptr);
    // A folder where the excerpt's file would go: the file cannot be made.
    ASSERT_TRUE(QDir(anaDir.path()).mkdir(QStringLiteral("ChatPoruke1.txt")));

    ASSERT_NO_FATAL_FAILURE(saveExcerpt(*ana));
    const auto panes = [&] { return lobby->chatPane(0)->toPlainText() + QLatin1Char('\n') + lobby->chatPane(1)->toPlainText(); };
    const QString told = QStringLiteral("Server: tekst nije zapamćen: datoteka ChatPoruke1.txt ne može da se upiše!");
    ASSERT_TRUE(kvtest::waitUntil([&] { return panes().contains(told); })) << panes().toStdString();
    EXPECT_FALSE(panes().contains(QStringLiteral("zapamtili ste tekst")));
}

// "Zapamti tekst" a second time keeps the first excerpt: it moves aside
// under the time it was written, and the new one takes the name the member
// is told.
TEST_F(ChatE2ETest, ASecondExcerptKeepsTheFirst)
{
    kvtest::ScratchDir anaDir;
    auto ana = login(QStringLiteral("Ana"), anaDir);
    kv::F9* lobby = welcomedLobby(*ana);
    ASSERT_NE(lobby, nullptr);
    const QString excerpt = anaDir.file(QStringLiteral("ChatPoruke1.txt"));
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString told = QStringLiteral("Server: zapamtili ste tekst u fajlu: ") + QDir::toNativeSeparators(excerpt);

    ASSERT_NO_FATAL_FAILURE(saveExcerpt(*ana));
    // What pane 1 reads (without the break chances of the long path).
    const auto personal = [&] { return kv::ChatPanePlainText(*lobby->chatPane(1)); };
    ASSERT_TRUE(kvtest::waitUntil([&] { return personal().contains(told); })) << personal().toStdString();
    const QByteArray first = read(excerpt);
    ASSERT_TRUE(first.contains("Dobrodo"));  // the welcome (the file is in Windows-1250)
    {
        QFile f(excerpt);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 3, 7), QTime(21, 5, 9)), QFileDevice::FileModificationTime));
    }
    enter(*ana, QStringLiteral("druga poruka"));
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->chatPane(0)->toPlainText().contains(QStringLiteral("druga poruka")); }))
        << trace();

    ASSERT_NO_FATAL_FAILURE(saveExcerpt(*ana));
    ASSERT_TRUE(kvtest::waitUntil([&] { return personal().count(told) == 2; })) << personal().toStdString();
    EXPECT_EQ(read(anaDir.file(QStringLiteral("ChatPoruke1-20260307-210509.txt"))), first);
    const QByteArray second = read(excerpt);
    EXPECT_TRUE(second.contains("druga poruka"));
    EXPECT_NE(second, first);
    EXPECT_EQ(QDir(anaDir.path()).entryList({QStringLiteral("ChatPoruke1*")}, QDir::Files).size(), 2);
}

// The lobby's info pane has the chat panes' links: an off-line message
// about a complaint is read there, its address shows the hand and its target
// under the pointer, and a click on it opens that address.
TEST_F(ChatE2ETest, ALinkInTheInfoPaneOpensWhereItIsClicked)
{
    kvtest::ScratchDir anaDir, peraDir;
    auto ana = login(QStringLiteral("Ana"), anaDir);
    ASSERT_TRUE(kvtest::waitUntil([&] { return inLobby(*ana); })) << trace();
    // Pera is not on line: the server keeps Ana's message for him.
    enter(*ana, QStringLiteral("/Pera/Reklamiran razgovor, vidi www.klub.rs i kraj"));
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return !server->received().filter(QStringLiteral("/Pera/Reklamiran razgovor")).isEmpty();
    })) << trace();

    auto pera = login(QStringLiteral("Pera"), peraDir);
    ASSERT_TRUE(kvtest::waitUntil([&] { return pera->reports().panesView() != nullptr; })) << trace();
    QTextEdit* info = pera->reports().panesView()->infoPane();
    ASSERT_TRUE(kvtest::waitUntil([&] { return info->isVisible() && info->toPlainText().contains(QStringLiteral("klub.rs")); }))
        << trace();
    kvtest::settleEvents();  // laid out
    const QString text = info->toPlainText();
    const auto pointAt = [&](const QString& word) {
        QTextCursor c(info->document());
        c.setPosition(int(text.indexOf(word)) + 2);
        return QPointF(info->cursorRect(c).center());
    };
    const auto move = [&](QPointF at) {
        QMouseEvent e(QEvent::MouseMove, at, info->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(info->viewport(), &e);
    };
    QWidget* view = info->viewport();
    move(pointAt(QStringLiteral("klub.rs")));
    EXPECT_EQ(view->toolTip(), QStringLiteral("http://www.klub.rs"));
    EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
    move(pointAt(QStringLiteral("razgovor")));
    EXPECT_TRUE(view->toolTip().isEmpty());
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
    // A click beside the link opens nothing; on it, the link.
    kvtest::clickAt(view, pointAt(QStringLiteral("kraj")));
    EXPECT_TRUE(opened.isEmpty());
    kvtest::clickAt(view, pointAt(QStringLiteral("klub.rs")));
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://www.klub.rs")});
    // Its right button is not the chat panes' menu.
    kvtest::clickAt(view, pointAt(QStringLiteral("razgovor")), Qt::RightButton);
    kvtest::spinEventsFor(50);
    QMenu* menu = pera->chat().chatMenu();
    EXPECT_FALSE(menu && menu->isVisible());
}

}  // namespace
