// The seat announcement "J": seat 1's key and first dealer, the completion of
// the table on the third name, the table start report and the game file name.
#include "RelayRig.h"
#include "protocol/Codecs.h"
#include "protocol/ReportCompression.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

using namespace kvtest;

namespace {

// A client at a table being formed: it knows only its own name.
void formTable(RelayRig& r)
{
    // Only a seated client (1 to 3) keeps its own name; a spectator seat keeps none.
    const int me = r.g.session.MySeat;
    const auto names = r.g.table.PlayerNames;
    r.g.table.PlayerNames = {};
    if (me >= 1 && me <= 3)
        r.g.table.PlayerNames[me] = names[me];
    for (int s = 1; s <= 3; ++s)
        r->Igrac1[s].Caption.clear();
    r->DealerSeat = 1;
    r->PlayOrder.clear();
    // The name slot is 32 spaces, characters 12 to 43 after the 11-character prefix and a
    // separator, ahead of the "-0-150" tail.
    r->ReviewFileName = QStringLiteral("Part000042-") + QString(32, QLatin1Char(' ')) + QStringLiteral("-0-150");
}

QString announce(int seat, int dealer, int key, const QString& name)
{
    // "J", the seat digit, the dealer digit, the key as one character via kv::Chr, then the name;
    // announce(3, 3, 17, "Ceca") gives "J33" + Chr(17) + "Ceca".
    return QStringLiteral("J") + QString::number(seat) + QString::number(dealer) + kv::Chr(key) + name;
}

}  // namespace

TEST(SeatAnnounce, SeatOneKeyAndDealerWinAndTheThirdNameCompletesTheTable)
{
    RelayRig r(2);
    formTable(r);
    // Seat 2's client hears seat 3 first; with two names known the table is not complete yet.
    r.relay(announce(3, 3, 17, QStringLiteral("Ceca")));
    // Seat 3's dealer and key are not used; two names only store the name.
    EXPECT_EQ(r->DealerSeat, 1);
    // Chr(5) is the key the rig starts with; seat 3's 17 is ignored.
    EXPECT_EQ(r.g.table.ScrambleKey, QString(kv::Chr(5)));
    EXPECT_EQ(r.g.table.PlayerNames[3], "Ceca");
    EXPECT_EQ(r->Phase, 0);
    EXPECT_FALSE(r->TimerV.Enabled);

    // Seat 1's announcement carries the key and dealer that win, and its name is the third,
    // completing the table.
    r.relay(announce(1, 3, 9, QStringLiteral("Ana")));
    EXPECT_EQ(r.g.table.ScrambleKey, QString(kv::Chr(9)));
    EXPECT_EQ(r->DealerSeat, 3);
    // Complete: the first hand waits in phase 1 for dealer 3's deck.
    EXPECT_EQ(r->Phase, 1);
    EXPECT_EQ(r->PlayOrder, "123");
    // The dealer's label is underlined: seat 3 here.
    EXPECT_TRUE(r->Igrac1[3].FontUnderline);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(r->Igrac1[s].Caption, r.g.table.PlayerNames[s]);
        EXPECT_EQ(r->Igrac4[s].Caption, r.g.table.PlayerNames[s]);
    }
    EXPECT_TRUE(r->TimerV.Enabled);
    EXPECT_TRUE(r.sink.requests.isEmpty()) << "only seat 1 reports the table";
    EXPECT_TRUE(r.sink.table.isEmpty()) << "seat 2 does not deal";
    EXPECT_TRUE(r.sink.errors.isEmpty());

    // A spectator changes nothing.
    RelayRig spect(4);
    // Seat 4 is a spectator: the announcement leaves names and dealer as formTable set them.
    formTable(spect);
    spect.relay(announce(1, 2, 3, QStringLiteral("Ana")));
    EXPECT_TRUE(spect.g.table.PlayerNames[1].isEmpty());
    EXPECT_EQ(spect->DealerSeat, 1);
}

TEST(SeatAnnounce, SnapshotKeepsTheDealerAndRestoresStatusAndReport)
{
    RelayRig r(3);
    formTable(r);
    // With a snapshot mark, completing the table keeps the dealer and phase already set and
    // rebuilds status and report.
    r->SnapshotMark = QStringLiteral("1");
    r->DealerSeat = 2;
    r->Phase = 16;
    r->LastStatusCode = 27;
    r->SeatToAct = 1;
    const kv::SeatNames names{QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")};
    const QStringList lines{QStringLiteral("Vodi: Ana"), QStringLiteral("Igra se: Herc"), QStringLiteral("Pošli: svi"),
                            QStringLiteral("Boris: kontra"), QString(), QString(), QString()};
    // The seven report lines are compressed with the names as the rig would store them, including
    // three empty trailing lines.
    r->ReportText = kv::CompressReportText(lines.join(kv::ListSeparator()), names, 0);
    r.relay(announce(1, 3, 4, QStringLiteral("Ana")));
    r.relay(announce(2, 1, 4, QStringLiteral("Boris")));
    EXPECT_EQ(r->DealerSeat, 2);
    EXPECT_EQ(r->Phase, 16) << "no hand is started after a snapshot";
    // LastStatusCode 27 with seat 1 to act yields the status line naming Ana.
    EXPECT_EQ(r->Status.Caption, "Ana na potezu...");
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(r->Izvestaj[i].Caption, lines[i]) << i;
}

TEST(SeatAnnounce, SeatOneReportsTheNewTableInFortySixCharacters)
{
    RelayRig r(1);
    formTable(r);
    r.g.session.CurrentGameId = QStringLiteral("123456");
    r.g.table.SeatBule = {0, -100, -100, -100};
    r->SeatResults = {0, -35, 12, 23};
    r->CompetitionKind = QStringLiteral("2");
    r->CreditGame = QStringLiteral("1");
    // Seat 1 reports only on the third name, so the first announcement sends nothing.
    r.relay(announce(2, 1, 4, QStringLiteral("Boris")));
    EXPECT_TRUE(r.sink.requests.isEmpty());
    r.relay(announce(3, 1, 4, QStringLiteral("Ceca")));
    ASSERT_EQ(r.sink.requests.size(), 1);
    const QString n = r.sink.requests[0];
    // 46 characters: "N", 3 for the packed game id, three 10-character padded names, 2 packed
    // digits, three 3-character results and 1 packed pair for CompetitionKind and CreditGame.
    ASSERT_EQ(n.size(), 46);
    EXPECT_EQ(n.left(1), "N");
    EXPECT_EQ(n.mid(1, 3), kv::PackDigitPairs("123456"));
    EXPECT_EQ(n.mid(4, 10), "Ana       ");
    EXPECT_EQ(n.mid(14, 10), "Boris     ");
    EXPECT_EQ(n.mid(24, 10), "Ceca      ");
    EXPECT_EQ(n.mid(34, 2), kv::PackDigitPairs("0300"));
    EXPECT_EQ(n.mid(36, 3), kv::EncodeInt16(-35));
    EXPECT_EQ(n.mid(39, 3), kv::EncodeInt16(12));
    EXPECT_EQ(n.mid(42, 3), kv::EncodeInt16(23));
    EXPECT_EQ(n.mid(45, 1), kv::PackDigitPairs("21"));
    // Seat 1 is the dealer here: it shuffled and sent the first deal.
    ASSERT_EQ(r.sink.table.size(), 1);
    EXPECT_EQ(r.sink.table[0][0], kv::Chr(3));

    // The game file name carries the three names at characters 12 to 43.
    EXPECT_EQ(kv::Mid(r->ReviewFileName, 12, 32), "Ana       -Boris     -Ceca      ");
    EXPECT_EQ(kv::Left(r->ReviewFileName, 11), "Part000042-");
    EXPECT_EQ(kv::Mid(r->ReviewFileName, 44, 6), "-0-150");
}

TEST(SeatAnnounce, NoReportWhileAwaitingReconnectAndNoneFromOtherSeats)
{
    RelayRig back(1);
    formTable(back);
    // Completion while awaiting a reconnect sends no table report and tears down the wait:
    // countdown, wait panel, waiting list and wait text.
    back.g.session.AwaitingReconnect = true;
    back->timerOdbrojava.Enabled = true;
    back->Frame22.Visible = true;
    back->Frame2.Visible = true;  // the reminder panel is not the wait's
    back->ListKon << QStringLiteral("Boris");
    back->Text11.Text = QStringLiteral("Boris. Sačekajte da se vrati u partiju...");
    back->Text1.Text = QStringLiteral("čekamo");
    back.relay(announce(2, 1, 4, QStringLiteral("Boris")));
    back.relay(announce(3, 1, 4, QStringLiteral("Ceca")));
    EXPECT_TRUE(back.sink.requests.isEmpty());
    EXPECT_FALSE(back.g.session.AwaitingReconnect);
    EXPECT_FALSE(back->timerOdbrojava.Enabled);
    EXPECT_FALSE(back->Frame22.Visible);
    EXPECT_TRUE(back->Frame2.Visible);
    EXPECT_TRUE(back->ListKon.isEmpty());
    EXPECT_TRUE(back->Text11.Text.isEmpty());
    EXPECT_EQ(back->Text1.Text, "čekamo");  // the chat input keeps what the user typed

    // Seats 2 and 3 also complete the table and reach phase 1, yet only seat 1 sends the report.
    for (int seat : {2, 3}) {
        RelayRig r(seat);
        formTable(r);
        for (int s = 1; s <= 3; ++s)
            if (s != seat)
                r.relay(announce(s, 1, 4, QStringLiteral("X%1").arg(s)));
        EXPECT_EQ(r->Phase, 1);
        EXPECT_TRUE(r.sink.requests.isEmpty()) << seat;
    }
}

TEST(SeatAnnounce, ALaterAnnouncementOnACompleteTableStartsNoSecondGame)
{
    // Seat 1 as dealer, so completion deals at once and reaches phase 2.
    RelayRig r(1, 1);
    formTable(r);
    r.relay(announce(2, 1, 4, QStringLiteral("Boris")));
    r.relay(announce(3, 1, 4, QStringLiteral("Ceca")));
    ASSERT_EQ(r->Phase, 2);
    ASSERT_EQ(r.sink.table.size(), 1);
    const QString deck = r->DealtDeck;
    const qint64 moves = r->MoveCounter;

    // Seat 3 comes back after an interruption and announces itself again.
    r.g.session.AwaitingReconnect = true;
    r->timerOdbrojava.Enabled = true;
    r->EndGameAgreements = 2;
    // A repeated third announcement on a complete table clears the reconnect wait and end-game
    // agreements but keeps the deal, move count and sinks unchanged.
    r.relay(announce(3, 1, 4, QStringLiteral("Ceca")));
    EXPECT_EQ(r->Phase, 2);
    EXPECT_EQ(r->DealtDeck, deck);
    EXPECT_EQ(r->MoveCounter, moves);
    EXPECT_EQ(r.sink.table.size(), 1) << "no second deal";
    EXPECT_EQ(r.sink.requests.size(), 1) << "no second table report";
    EXPECT_FALSE(r.g.session.AwaitingReconnect);
    EXPECT_FALSE(r->timerOdbrojava.Enabled);
    EXPECT_EQ(r->EndGameAgreements, 0);
}

TEST(SeatAnnounce, MalformedAnnouncementsAreDroppedAndReported)
{
    struct Case {
        QString payload;
        const char* reason;
    } cases[] = {
        {QStringLiteral("4") + QStringLiteral("1") + kv::Chr(4) + QStringLiteral("Dule"), "seat"},
        {QStringLiteral("0") + QStringLiteral("1") + kv::Chr(4) + QStringLiteral("Dule"), "seat"},
        {QStringLiteral("2") + QStringLiteral("1") + kv::Chr(4) + QStringLiteral("Dule"), "seat"},  // own seat
        {QStringLiteral("1"), "seat"},
        {QStringLiteral("1") + QStringLiteral("7") + kv::Chr(4) + QStringLiteral("Dule"), "key"},   // dealer 7
        {QStringLiteral("1") + QStringLiteral("2") + kv::Chr(40) + QStringLiteral("Dule"), "key"},  // key 40
    };
    for (const Case& c : cases) {
        RelayRig r(2);
        formTable(r);
        r.relay(QStringLiteral("J") + c.payload);
        // Each rejected case leaves the names, key and dealer formTable set and reports exactly
        // one error ending in the reason.
        EXPECT_EQ(r.g.table.PlayerNames[1], "");
        EXPECT_EQ(r.g.table.PlayerNames[2], "Boris");
        EXPECT_EQ(r.g.table.ScrambleKey, QString(kv::Chr(5)));
        EXPECT_EQ(r->DealerSeat, 1);
        ASSERT_EQ(r.sink.errors.size(), 1);
        EXPECT_EQ(r.sink.errors[0], QStringLiteral("7 2 000042 74 ") + c.reason);
    }
}

TEST(SeatAnnounce, CompletionServesPreviousHandsPhotosAndTheTestPlacement)
{
    RelayRig r(2);
    formTable(r);
    // HandNumber 3 means earlier hands exist, so completion enables the previous-hands menu.
    r.g.table.HandNumber = 3;
    r.g.session.MyStatus = 3;
    r.g.session.CommandLineText = QStringLiteral("!test");
    // A per-process folder under the temp directory, removed at the end, receives the "Partije"
    // subfolder.
    r.g.window.DataFolder = QDir::temp().filePath(QStringLiteral("kv-seat-%1").arg(QCoreApplication::applicationPid()));
    r->WebSiteAddress = QStringLiteral("https://club.example");
    const auto& photos = r->recorded.photos;
    const auto& placed = r->recorded.placed;
    const QStringList& lobby = r->recorded.lobbyPlayers;

    r.relay(announce(1, 1, 4, QStringLiteral("Ana")));
    r.relay(announce(3, 1, 4, QStringLiteral("Ce/ca?")));
    EXPECT_TRUE(r->frmMenu.mnPrethodneRuke.Enabled);
    EXPECT_TRUE(r->lblF[2].FontBold);
    // The other two seats' photos, the name encoded as one path segment.
    ASSERT_EQ(photos.size(), 2u);
    // Photo URLs use the lower-cased name with "/" and "?" percent-encoded, for the two seats
    // other than seat 2.
    EXPECT_EQ(photos[0], std::make_pair(1, QStringLiteral("https://club.example/mslikep/ana_m.jpg")));
    EXPECT_EQ(photos[1], std::make_pair(3, QStringLiteral("https://club.example/mslikep/ce%2Fca%3F_m.jpg")));
    ASSERT_EQ(placed.size(), 1u);
    // With status 3 and the "!test" command line the window is placed once, at 15000, 4800.
    EXPECT_EQ(placed[0], std::make_pair(15000, 4800));
    EXPECT_EQ(lobby, QStringList{"Ana"}) << "the lower other seat fills the lobby label";
    EXPECT_TRUE(QDir(r.g.window.DataFolder).exists(QStringLiteral("Partije")));
    // No path separator reaches the game file name; nothing else changes.
    EXPECT_EQ(kv::Mid(r->ReviewFileName, 34, 10), "Ce_ca?    ");
    QDir(r.g.window.DataFolder).removeRecursively();
}
