// Players chat at a table through their real table inputs: a line with a
// smiley code and an address reaches the other players drawn with the
// smiley's picture and a link; a bule proposal typed as a command reaches
// them as its question; two proposals typed at the same moment are asked one
// after the other, each under its own line, and agreed alike at every table;
// a comment on a member typed at the table is answered by the club into the
// table chat.
#include "TableE2E.h"
#include "shell/ui/PictureButton.h"
#include "table/ui/QuestionPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

using namespace kvtest::e2e;

class ChatTableE2E : public TableE2EBase {
public:
    static void enter(Member& m, const QString& text)
    {
        QLineEdit* input = m.table()->chatInput();
        ASSERT_TRUE(input->isEnabled());
        type(input, text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(input, &enter);
    }
    static QString tableChat(const Member& m) { return m.table()->chatPane()->toPlainText(); }
    static QString lastChatLine(const Member& m)
    {
        const QStringList lines = tableChat(m).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return lines.isEmpty() ? QString() : lines.last();
    }
    // The member's panel asks a bule question; he presses its "Da".
    static bool agree(Member& m)
    {
        kv::QuestionPanel* panel = m.table()->questionPanel();
        if (!kvtest::waitUntil([&] { return panel->isVisible(); }, 5000))
            return false;
        m.press(panel->yesButton());
        return true;
    }
};

TEST_F(ChatTableE2E, PlayersExchangeALineProposeBuleAndCommentOnAMember)
{
    const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
    for (int s = 1; s <= 3; ++s) {
        join(players[s], names[s - 1], 5000 + s);
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_GT(server->seatTable(names, 100, 3), 0);
    ASSERT_TRUE(kvtest::waitUntil([&] { return firstHandDealt(); }, 15000)) << trace();
    Member& ana = players[1];
    Member& bora = players[2];

    enter(ana, QStringLiteral("zdravo :) vidi www.klub.rs"));
    ASSERT_TRUE(kvtest::waitUntil([&] { return tableChat(bora).contains(QStringLiteral("Ana: zdravo")); })) << trace();
    QTextDocument* doc = bora.table()->chatPane()->document();
    bool picture = false, link = false;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (!b.text().contains(QStringLiteral("zdravo")))
            continue;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            picture = picture || (f.isImageFormat() && f.toImageFormat().name() == QStringLiteral("kv-smiley:0"));
            link = link || (f.isAnchor() && f.anchorHref() == QStringLiteral("http://www.klub.rs"));
        }
    }
    EXPECT_TRUE(picture) << tableChat(bora).toStdString();
    EXPECT_TRUE(link) << tableChat(bora).toStdString();
    EXPECT_TRUE(tableChat(ana).contains(QStringLiteral("Ja: zdravo"))) << tableChat(ana).toStdString();
    EXPECT_TRUE(ana.table()->chatInput()->text().isEmpty());

    // Letters the club's text cannot carry reach the others as "?", and
    // Ana's own line shows them so too.
    enter(ana, QStringLiteral("привет ok"));
    ASSERT_TRUE(kvtest::waitUntil([&] { return tableChat(bora).contains(QStringLiteral("Ana: ?????? ok")); }))
        << tableChat(bora).toStdString();
    EXPECT_TRUE(tableChat(ana).contains(QStringLiteral("Ja: ?????? ok"))) << tableChat(ana).toStdString();
    EXPECT_FALSE(tableChat(ana).contains(QStringLiteral("привет")));

    // DB/4/ proposes four more bule to every player: echoed at Ana's table
    // (her own name shows as "Ja"), asked at the others'.
    enter(ana, QStringLiteral("db/4/"));
    EXPECT_TRUE(tableChat(ana).contains(QStringLiteral("Ja: db/4/")));
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return tableChat(bora).contains(QStringLiteral("Igrač Ana želi da se igračima DODA po 4 bula!"));
    })) << trace();
    kv::QuestionPanel* question = bora.table()->questionPanel();
    EXPECT_TRUE(kvtest::waitUntil([&] { return question->isVisible(); }));
    EXPECT_EQ(question->question()->text(), QStringLiteral("Slažem se:  "));

    // A comment on a member, typed at the table, is answered by the club.
    enter(bora, QStringLiteral("KI/Ceca/fer igra"));
    EXPECT_TRUE(kvtest::waitUntil([&] {
        return tableChat(bora).contains(QStringLiteral("Server: Upamćen komentar o igraču"));
    })) << trace();
    enter(bora, QStringLiteral("KI/Ceca/ipak odlična"));
    EXPECT_TRUE(kvtest::waitUntil([&] {
        return tableChat(bora).contains(QStringLiteral("Server: Upamćen komentar o igraču. Stari je obrisan"));
    })) << trace();
    screenshot(bora.table(), QStringLiteral("table-chat-commands"));
}

TEST_F(ChatTableE2E, TwoBuleProposalsTypedAtOnceAreAskedEachUnderItsLineAndAgreedAlike)
{
    const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};
    for (int s = 1; s <= 3; ++s) {
        join(players[s], names[s - 1], 5100 + s);
        ASSERT_FALSE(HasFatalFailure());
    }
    const int game = server->seatTable(names, 100, 3);
    ASSERT_GT(game, 0);
    ASSERT_TRUE(kvtest::waitUntil([&] { return firstHandDealt(); }, 15000)) << trace();
    Member& ana = players[1];
    Member& bora = players[2];
    Member& ceca = players[3];

    // Ana and Bora propose more bule before either has read the other's.
    enter(ana, QStringLiteral("db/10/"));
    enter(bora, QStringLiteral("db/4/"));
    const QString anaLine = QStringLiteral("Igrač Ana želi da se igračima DODA po 10 bula!");
    const QString boraLine = QStringLiteral("Igrač Bora želi da se igračima DODA po 4 bula!");
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return tableChat(ceca).contains(anaLine) && tableChat(ceca).contains(boraLine)
               && ceca.table()->questionPanel()->isVisible();
    })) << trace();
    // Ceca is asked about the first that reached her; the second's line is
    // written again when its question, which reads the same, comes up.
    const bool anaFirst = tableChat(ceca).indexOf(anaLine) < tableChat(ceca).indexOf(boraLine);
    const QString second = anaFirst ? boraLine : anaLine;
    EXPECT_EQ(ceca.table()->questionPanel()->question()->text(), QStringLiteral("Slažem se:  "));
    ASSERT_TRUE(agree(ceca));
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return tableChat(ceca).count(second) == 2 && ceca.table()->questionPanel()->isVisible();
    })) << tableChat(ceca).toStdString();
    EXPECT_EQ(lastChatLine(ceca), second);
    EXPECT_EQ(ceca.table()->questionPanel()->question()->text(), QStringLiteral("Slažem se:  "));
    screenshot(ceca.table(), QStringLiteral("table-bule-question-again"));
    ASSERT_TRUE(agree(ceca));
    ASSERT_TRUE(agree(ana));
    ASSERT_TRUE(agree(bora));

    ASSERT_TRUE(kvtest::waitUntil([&] {
        for (int s = 1; s <= 3; ++s)
            if (players[s].g().table.SeatBule != std::array<int, 4>{0, -114, -114, -114})
                return false;
        return true;
    })) << trace();
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(players[s].g().table.ScoreSheet, ana.g().table.ScoreSheet) << s;
        EXPECT_TRUE(tableChat(players[s]).contains(QStringLiteral("Broj bula je povećan za  10"))) << s;
        EXPECT_TRUE(tableChat(players[s]).contains(QStringLiteral("Broj bula je povećan za  4"))) << s;
        EXPECT_FALSE(players[s].table()->questionPanel()->isVisible()) << s;
    }
    // Seat 1 told the club of each change once.
    const QString reported = QStringLiteral("<- <1>S%1").arg(game, 6, 10, QLatin1Char('0'));
    ASSERT_TRUE(kvtest::waitUntil([&] { return log.filter(reported).size() == 2; })) << trace();
    QStringList reports = log.filter(reported);
    for (QString& r : reports)
        r = r.mid(r.indexOf(reported) + reported.size());
    reports.sort();
    EXPECT_EQ(reports, (QStringList{QStringLiteral("010"), QStringLiteral("04")}));
}

}  // namespace
