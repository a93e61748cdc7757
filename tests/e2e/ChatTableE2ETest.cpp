// Players chat at a table through their real table inputs: a line with a
// smiley code and an address reaches the other players drawn with the
// smiley's picture and a link; a bule proposal typed as a command reaches
// them as its question; a comment on a member typed at the table is answered
// by the club into the table chat.
#include "TableE2E.h"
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

}  // namespace
