// A chat pane's text keeps its latest lines only.
#include "shell/ChatLines.h"

#include <gtest/gtest.h>

using namespace kv;

TEST(ChatLines, TheOldestLinesGoBeyondTheLimit)
{
    const struct {
        QString text;
        int max;
        QString kept;
    } cases[] = {
        {"", 2, ""},
        {"a", 1, "a"},
        {"a\nb\nc", 3, "a\nb\nc"},
        {"a\nb\nc", 2, "b\nc"},
        {"a\nb\nc", 1, "c"},
        {"a\n\nc", 2, "\nc"},  // an empty line counts
        {"\nx", 1, "x"},
        {"a\nb", 0, ""},
    };
    // The last max lines are kept, counted by '\n'. A leading empty line is the first one dropped,
    // so "\nx" at 1 gives "x", and a limit of 0 empties the text.
    for (const auto& c : cases) {
        QString t = c.text;
        KeepLastLines(t, c.max);
        EXPECT_EQ(t, c.kept) << c.text.toStdString() << " / " << c.max;
    }
    QString many;
    for (int i = 0; i < kChatPaneMaxLines + 100; ++i)
        many += QStringLiteral("line %1\n").arg(i);
    // Dropping the final '\n' leaves exactly kChatPaneMaxLines + 100 lines.
    many.chop(1);
    KeepLastLines(many);
    EXPECT_EQ(many.count(QLatin1Char('\n')) + 1, kChatPaneMaxLines);
    // With the default limit the first 100 lines, 0 to 99, are gone.
    EXPECT_TRUE(many.startsWith(QStringLiteral("line 100\n")));
}

TEST(ChatLines, LongWordsGetBreakChances)
{
    const QChar z = kZeroWidthSpace;
    // A zero-width space goes after each full run of n characters within a word, but only when
    // more text follows it.
    EXPECT_EQ(BreakableText(QStringLiteral("abcdefg"), 3), QStringLiteral("abc") + z + QStringLiteral("def") + z + "g");
    EXPECT_EQ(BreakableText(QStringLiteral("ab cd ef"), 3), QStringLiteral("ab cd ef"));  // words shorter than a run
    EXPECT_EQ(BreakableText(QStringLiteral("abc d"), 3), QStringLiteral("abc") + z + QStringLiteral(" d"));
    EXPECT_EQ(BreakableText(QString(), 3), QString());
    QString shown = BreakableText(QString(1000, QLatin1Char('x')));
    EXPECT_EQ(shown.remove(z), QString(1000, QLatin1Char('x')));  // nothing else changes
}
