// The lobby chat input on a real line edit: typed keys, the typing notice,
// shortcuts, the history and Enter through the dispatcher.
#include "chat/ui/LobbyChatInput.h"
#include "platform/Text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

void key(QWidget* w, int k, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

void type(QWidget* w, const QString& text)
{
    for (QChar c : text)
        key(w, 0, QString(c));
}

}  // namespace

TEST(LobbyChatInput, TypingShortcutsNoticeAndEnter)
{
    QLineEdit input;
    kv::LobbyChatContext context;
    context.userName = QStringLiteral("Pera");
    context.targetCaption = QStringLiteral("Slanje poruke igraču:   Mika");
    context.chatTarget = QStringLiteral("Mika");
    double now = 100;
    QStringList sent;
    QList<kv::ChatOutcome> outcomes;
    int activity = 0;
    kv::LobbyChatInput chat(input, {[&] { return context; },
                                    [&](const kv::ChatOutcome& o) {
                                        outcomes << o;
                                        sent += o.saljiS;
                                    },
                                    [&](const QString& r) { sent << r; }, [&] { return now; }, [&] { ++activity; }});
    EXPECT_EQ(input.maxLength(), 250);

    type(&input, QStringLiteral("ej"));
    EXPECT_EQ(sent, QStringList{"RMika"});  // one notice for quick typing
    now = 102.5;
    type(&input, QStringLiteral(" "));
    EXPECT_EQ(sent.size(), 2);
    type(&input, QString(kv::Chr(255)));
    EXPECT_EQ(input.text(), "ej ");
    key(&input, Qt::Key_Return);
    EXPECT_EQ(sent.last(), QString(kv::Chr(127)) + kv::Chr(34) + QStringLiteral("Mika      ej"));
    EXPECT_EQ(outcomes.last().lines.first().text, "Pera->Mika: ej ");
    EXPECT_EQ(input.text(), QString());
    EXPECT_EQ(activity, 1);

    // Two blanks become "/"; a command is echoed and sent.
    context.targetCaption = QStringLiteral("Slanje poruke svim igračima");
    type(&input, QStringLiteral("st  "));
    EXPECT_EQ(input.text(), "st/");
    type(&input, QStringLiteral("Mika/"));
    key(&input, Qt::Key_Return);
    EXPECT_EQ(sent.last(), "G1Mika");
    key(&input, Qt::Key_Up);
    EXPECT_EQ(input.text(), "st/Mika/");
    input.clear();

    // MyStatus 4: Enter neither sends nor clears.
    context.myStatus = 4;
    type(&input, QStringLiteral("x"));
    key(&input, Qt::Key_Return);
    EXPECT_EQ(input.text(), "x");
    EXPECT_EQ(activity, 2);
}
