// The receive buffer: messages handed over whole at their end mark, and a
// message over the limit dropped whole however it arrives.
#include "platform/Text.h"
#include "protocol/MessageFramer.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {
QString m(const QString& body) { return body + MsgEnd(); }
}  // namespace

TEST(MessageFramer, HandsOverCompleteMessagesAndKeepsTheTail)
{
    MessageFramer f;
    f.append(QStringLiteral("Mx"));
    EXPECT_FALSE(f.hasComplete());
    f.append(m(QString()) + m(QStringLiteral("K")) + QStringLiteral("8ab"));
    EXPECT_EQ(f.takeComplete(), m(QStringLiteral("Mx")) + m(QStringLiteral("K")));
    EXPECT_EQ(f.buffer(), QStringLiteral("8ab"));
    EXPECT_EQ(f.takeDropped().count, 0);
}

TEST(MessageFramer, AMessageOverTheLimitIsDroppedWholeHoweverItArrives)
{
    const QString big(11, QLatin1Char('x'));
    const QString fits(10, QLatin1Char('y'));
    const QString wire = m(QStringLiteral("A")) + m(big) + m(fits) + m(QStringLiteral("M"));
    const QString expected = m(QStringLiteral("A")) + m(fits) + m(QStringLiteral("M"));
    // In one piece, character by character, and in pieces of three.
    for (int step : {int(wire.size()), 1, 3}) {
        MessageFramer f(10);
        QString got;
        for (qsizetype at = 0; at < wire.size(); at += step) {
            f.append(wire.mid(at, step));
            got += f.takeComplete();
        }
        EXPECT_EQ(got, expected) << step;
        EXPECT_TRUE(f.buffer().isEmpty()) << step;
        const MessageFramer::Dropped d = f.takeDropped();
        EXPECT_EQ(d.count, 1) << step;
        EXPECT_EQ(d.longest, 11) << step;
        EXPECT_EQ(f.takeDropped().count, 0);
    }
    // A long message still arriving holds no memory, and the connection's
    // end forgets it.
    MessageFramer f(10);
    for (int i = 0; i < 1000; ++i)
        f.append(QString(100, QLatin1Char('z')));
    EXPECT_TRUE(f.buffer().isEmpty());
    f.clear();
    f.append(m(QStringLiteral("K")));
    EXPECT_EQ(f.takeComplete(), m(QStringLiteral("K")));
    EXPECT_EQ(f.takeDropped().count, 0);
}

// The keep-alives a pause answers are taken out of what waits, whole and
// only they; the other messages keep their order and the incomplete tail
// stays.
TEST(MessageFramer, KeepAlivesAreTakenOutOfWhatWaits)
{
    const QString E = kv::MsgEnd();
    const struct {
        const char* what;
        QString in;
        qsizetype from;
        int taken;
        QString out;
    } cases[] = {
        {"none", "U" + E + "Gx" + E, 0, 0, "U" + E + "Gx" + E},
        {"first", "M" + E + "U" + E, 0, 1, "U" + E},
        {"among others", "U" + E + "M" + E + "Gx" + E + "Mpayload" + E, 0, 2, "U" + E + "Gx" + E},
        {"only whole messages", "UM" + E + "xM" + E, 0, 0, "UM" + E + "xM" + E},
        {"not before from", "M" + E + "U" + E + "M" + E, 2, 1, "M" + E + "U" + E},
        {"empty messages kept", E + "M" + E + E, 0, 1, E + E},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString text = c.in + QStringLiteral("Mtail");  // an incomplete message after the end
        qsizetype end = c.in.size();
        EXPECT_EQ(kv::RemoveMessagesOfKind(text, c.from, end, QLatin1Char('M')), c.taken);
        EXPECT_EQ(text, c.out + QStringLiteral("Mtail"));
        EXPECT_EQ(end, c.out.size());
    }

    kv::MessageFramer f;
    f.append("U" + E + "M" + E + "Gx" + E + "M");
    EXPECT_EQ(f.takeCompleteOfKind(QLatin1Char('M')), 1);
    EXPECT_EQ(f.takeComplete(), "U" + E + "Gx" + E);
    f.append(E);
    EXPECT_EQ(f.takeCompleteOfKind(QLatin1Char('M')), 1);
    EXPECT_FALSE(f.hasComplete());
}
