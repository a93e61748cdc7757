// The server-messages log, the response-time query and the photo addresses.
#include "shell/PhotoAddress.h"
#include "shell/ResponseTimeQuery.h"
#include "shell/ServerMessagesLog.h"

#include <gtest/gtest.h>

using namespace kv;

TEST(ServerMessagesLog, LinesFollowLineBreaksExceptTheFirstAfterClearing)
{
    ServerMessagesLog log;
    log.append(QStringLiteral("Server: a"));
    // A log that starts fresh begins with the header line and CRLF. The selection covers only the
    // newly appended line.
    EXPECT_EQ(log.text(), QStringLiteral(" Poruke Servera \r\nServer: a"));
    EXPECT_EQ(log.text().mid(log.selectionStart(), log.selectionLength()), QLatin1String("Server: a"));
    log.clear();
    log.append(QStringLiteral("Server: b"));
    log.append(QStringLiteral("Server: c"));
    // After clear() the first line gets no leading break. selectionStart 11 is "Server: b" (9
    // characters) plus CRLF (2).
    EXPECT_EQ(log.text(), QStringLiteral("Server: b\r\nServer: c"));
    EXPECT_EQ(log.selectionStart(), 11);
    EXPECT_TRUE(ServerMessagesLog::isServerLine(QStringLiteral("Server: x")));
    // A server line needs "Server: " with its space, at the very start of the line.
    EXPECT_FALSE(ServerMessagesLog::isServerLine(QStringLiteral("Server:x")));
    EXPECT_FALSE(ServerMessagesLog::isServerLine(QStringLiteral("ana: Server: x")));
}

TEST(ServerMessagesLog, PlacedAboveTheTableWhichIsPushedDownWhenThereIsNoRoom)
{
    // With 100 and height 80: table top 30 is pushed down to 80 with the window at 20, top 200 is
    // kept with the window at 140, and top 80 is just enough and is kept. The window's x is 367 in
    // every case.
    struct Case {
        int tableTop, height, newTop, windowTop;
    } cases[] = {{30, 80, 80, 20}, {200, 80, 200, 140}, {80, 80, 80, 20}};
    for (const auto& c : cases) {
        const auto p = ServerMessagesLog::place(100, c.tableTop, c.height);
        EXPECT_EQ(p.tableTop, c.newTop);
        EXPECT_EQ(p.window, QPoint(367, c.windowTop));
    }
}

TEST(ResponseTimeQuery, RefusesWhilePendingAtTheTableAndExpires)
{
    qint64 now = 1000;
    // The clock is a lambda over `now`, so the test moves time by hand.
    ResponseTimeQuery q([&] { return now; });
    EXPECT_FALSE(q.answer().has_value());  // no query pending: ignored
    ASSERT_TRUE(q.ask(true));
    now += 5000;
    // At the table a second ask is refused while one is pending. From the lobby, ask(false)
    // restarts the query.
    EXPECT_FALSE(q.ask(true));
    EXPECT_TRUE(q.ask(false));  // from the lobby: restarted
    now += 2500;
    ASSERT_TRUE(q.answer().has_value());
    ASSERT_TRUE(q.ask(true));
    // After kExpiryMs the pending query lapses, so a new ask succeeds.
    now += ResponseTimeQuery::kExpiryMs;
    EXPECT_FALSE(q.pending());
    EXPECT_TRUE(q.ask(true));
    now += 1500;
    const auto t = q.answer();
    ASSERT_TRUE(t.has_value());
    // answer() gives seconds: 1500 ms later it gives 1.5, and it clears the query, so the next
    // answer() is empty.
    EXPECT_DOUBLE_EQ(*t, 1.5);
    EXPECT_FALSE(q.answer().has_value());
}

TEST(PhotoAddress, UrlsAndTheCaptionToggle)
{
    const QString site = QStringLiteral("http://klub.example");
    // The name is lowercased. The small photo is under mslikep with an "_m" suffix, the large one
    // under vslikep.
    EXPECT_EQ(PhotoAddress::url(site, QStringLiteral("Ana"), false), QLatin1String("http://klub.example/mslikep/ana_m.jpg"));
    EXPECT_EQ(PhotoAddress::url(site, QStringLiteral("Ana"), true), QLatin1String("http://klub.example/vslikep/ana.jpg"));
    // Slash, '?' and '#' are percent-encoded, so the name stays one path segment.
    EXPECT_EQ(PhotoAddress::url(site, QStringLiteral("../x?y#z"), true),
              QLatin1String("http://klub.example/vslikep/..%2Fx%3Fy%23z.jpg"));
    // Ž is lowercased, then percent-encoded as UTF-8.
    EXPECT_EQ(PhotoAddress::url(site, QStringLiteral("Žika"), false),
              QLatin1String("http://klub.example/mslikep/%C5%BEika_m.jpg"));

    MenuItemState item{QStringLiteral(" Veća slika")};
    item.Caption = QStringLiteral("Veća slika");
    // With mySeat 2, SlikaIgraca3 is seat 3. A caption of "Veća slika" gives the large photo and
    // switches the caption to "Manja slika". The next toggle turns both back.
    auto t = PhotoAddress::toggle(item, PhotoItem::SlikaIgraca3, 2, site, QStringLiteral("Mika"));
    EXPECT_EQ(t.seat, 3);
    EXPECT_EQ(t.url, QLatin1String("http://klub.example/vslikep/mika.jpg"));
    EXPECT_EQ(item.Caption, QLatin1String("Manja slika"));
    t = PhotoAddress::toggle(item, PhotoItem::SlikaIgraca3, 2, site, QStringLiteral("Mika"));
    EXPECT_EQ(t.url, QLatin1String("http://klub.example/mslikep/mika_m.jpg"));
    EXPECT_EQ(item.Caption, QStringLiteral("Veća slika"));
}

TEST(PhotoAddress, SeatsAndItemsBySeat)
{
    struct Case {
        // Per my seat, the seats of players 2 and 3 and the item each photo window 1–3 shows. A
        // seat outside 1–3, as in 5, gives seats 1 and 2 and items 2, 2, 3.
        int mySeat, seat2, seat3, item1, item2, item3;  // items: 0 own, 2, 3
    } cases[] = {{1, 2, 3, 0, 2, 3}, {2, 1, 3, 2, 0, 3}, {3, 1, 2, 2, 3, 0}, {5, 1, 2, 2, 2, 3}};
    auto code = [](PhotoItem i) { return i == PhotoItem::MojaSlika ? 0 : i == PhotoItem::SlikaIgraca2 ? 2 : 3; };
    for (const auto& c : cases) {
        EXPECT_EQ(PhotoAddress::seatOf(PhotoItem::SlikaIgraca2, c.mySeat), c.seat2) << c.mySeat;
        EXPECT_EQ(PhotoAddress::seatOf(PhotoItem::SlikaIgraca3, c.mySeat), c.seat3) << c.mySeat;
        EXPECT_EQ(code(PhotoAddress::itemOfWindow(1, c.mySeat)), c.item1) << c.mySeat;
        EXPECT_EQ(code(PhotoAddress::itemOfWindow(2, c.mySeat)), c.item2) << c.mySeat;
        EXPECT_EQ(code(PhotoAddress::itemOfWindow(3, c.mySeat)), c.item3) << c.mySeat;
    }
    // With seat 5, the own photo is in window 3.
    EXPECT_EQ(PhotoAddress::windowOf(PhotoItem::MojaSlika, 5), 3);
}
