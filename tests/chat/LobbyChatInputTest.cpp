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

// Records what the input asks of the client; the context and the chat
// target's owners are the test's.
struct RecordingChatPort final : kv::LobbyChatInputPort {
    kv::LobbyChatContext context;
    QString caption;
    QString chatTarget;
    QString chatTarget2;
    QString seated;
    double now = 100;
    QStringList sent;
    QList<kv::ChatOutcome> outcomes;
    int activity = 0;

    kv::LobbyChatContext Context() const override { return context; }
    kv::LobbyChatTarget Target() const override { return {caption, chatTarget, chatTarget2, seated}; }
    void Apply(const kv::ChatOutcome& o) override
    {
        outcomes << o;
        sent += o.saljiS;
    }
    void SaljiS(const QString& r) override { sent << r; }
    double Timer() const override { return now; }
    void Activity() override { ++activity; }
};

}  // namespace

TEST(LobbyChatInput, TypingShortcutsNoticeAndEnter)
{
    QLineEdit input;
    RecordingChatPort port;
    port.context.userName = QStringLiteral("Pera");
    port.caption = QStringLiteral("Slanje poruke igraču:   Mika");
    port.chatTarget = QStringLiteral("Mika");
    double& now = port.now;
    QStringList& sent = port.sent;
    const QList<kv::ChatOutcome>& outcomes = port.outcomes;
    const int& activity = port.activity;
    kv::LobbyChatInput chat(input, port);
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
    port.caption = QStringLiteral("Slanje poruke svim igračima");
    type(&input, QStringLiteral("st  "));
    EXPECT_EQ(input.text(), "st/");
    type(&input, QStringLiteral("Mika/"));
    key(&input, Qt::Key_Return);
    EXPECT_EQ(sent.last(), "G1Mika");
    key(&input, Qt::Key_Up);
    EXPECT_EQ(input.text(), "st/Mika/");
    input.clear();

    // MyStatus 4: Enter neither sends nor clears.
    port.context.myStatus = 4;
    type(&input, QStringLiteral("x"));
    key(&input, Qt::Key_Return);
    EXPECT_EQ(input.text(), "x");
    EXPECT_EQ(activity, 2);
}
