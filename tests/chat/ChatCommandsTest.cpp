// The lobby's command language and the table's commands: what is sent, what
// is echoed and which error lines come out.
#include "chat/ChatInput.h"
#include "chat/TableCommands.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace {

// Expected error lines for a bad format and for a user name over 10 characters, and the caption
// for messages to everyone, which is the default target.
const QString kFormat = QStringLiteral("Pogrešan format komande! Komanda nije poslata...");
const QString kName = QStringLiteral("Korisničko ime je duže od 10 karaktera! Komanda nije poslata...");
const QString kAll = QStringLiteral("Slanje poruke svim igračima");

// Status 1 comes back as each echo's colour, and 9:05 as the time in a delayed message's echo.
kv::LobbyChatContext lobbyContext()
{
    kv::LobbyChatContext c;
    c.userName = QStringLiteral("Pera");
    c.myStatus = 1;
    c.now = QTime(9, 5);
    return c;
}

// The chat target's owners as the lists' clicks leave them.
struct Targets {
    // Defaults to the all-members caption, with no chosen or seated member.
    explicit Targets(QString caption = kAll, QString one = {}, QString two = {}, QString seated = {})
        : caption(std::move(caption)), chatTarget(std::move(one)), chatTarget2(std::move(two)),
          selectedTablePlayer(std::move(seated))
    {
    }
    QString caption;
    QString chatTarget;
    QString chatTarget2;
    QString selectedTablePlayer;
    kv::LobbyChatTarget refs() const { return {caption, chatTarget, chatTarget2, selectedTablePlayer}; }
};

// The dispatcher takes the line both as typed and as PrepareEnteredLine leaves it; the echoes
// below keep the typed spacing.
kv::ChatOutcome lobbyLine(const QString& typed, const Targets& t = Targets())
{
    return kv::DispatchLobbyLine(typed, kv::PrepareEnteredLine(typed), lobbyContext(), t.refs());
}

// Many expected requests start with character 1; c1 prefixes it.
QString c1(const char* rest) { return kv::Chr(1) + QString::fromUtf8(rest); }

QStringList texts(const kv::ChatOutcome& o)
{
    QStringList out;
    for (const kv::ChatEchoLine& l : o.lines)
        out << l.text;
    return out;
}

}  // namespace

TEST(LobbyCommands, CommandsSendTheirRequestOrAnError)
{
    struct Case {
        const char* typed;
        QString sent;     // empty: nothing sent
        QString error;    // the error line after the echo, if any
    };
    // Commands are case-insensitive (st, nl). A missing closing slash is a format error, and an
    // empty name counts as too long. MD pads each name with spaces to 10 characters: Mika plus six
    // spaces. TN sends its number zero-padded to four digits (K20012). For TM, 9999, 0000 and five
    // digits are refused, while 05ab passes as typed. RPR takes up to six digits, and an empty
    // number gets the too-long error.
    const Case cases[] = {
        {"ST/Mika/", QStringLiteral("G1Mika"), {}},
        {"st/Mika/", QStringLiteral("G1Mika"), {}},
        {"ST/Mika", {}, kFormat},
        {"ST//", {}, kName},
        {"ST/Jedanaestsl/", {}, kName},
        {"MD/Mika/Zika/", QStringLiteral("IMika      Zika      "), {}},
        {"PP/Mika/", QStringLiteral("hMika"), {}},
        {"DN/Mika/", QStringLiteral("rMika"), {}},
        {"ML/Mika/", QStringLiteral("L30Mika"), {}},
        {"nl/Mika/", QStringLiteral("L31Mika"), {}},
        {"KU/Mika/", QStringLiteral("LEMika"), {}},
        {"KI/Mika/dobar igrac", c1("QMika/dobar igrac"), {}},
        {"KI/Mika/dobar/", {}, kFormat},
        {"KI/Mika", {}, kFormat},
        {"KI/Jedanaestsl/x", {}, kName},
        {"PI/Mika/", c1("FMika"), {}},
        {"SI/Mika/", c1("GMika"), {}},
        {"VI/bilo sta", c1("H"), {}},
        {"BP/Mika/", c1("M4Mika"), {}},
        {"VP/Mika/", c1("M5Mika"), {}},
        {"TN/12/", c1("K20012"), {}},
        {"TM/0512/", c1("K10512"), {}},
        {"TK/0512/", c1("K30512"), {}},
        {"TM/9999/", {}, kFormat},
        {"TM/12345/", {}, kFormat},
        {"TM/0000/", {}, kFormat},
        {"TM/05ab/", c1("K105ab"), {}},
        {"TN/abc/", {}, kFormat},
        {"PRP/Mika/", QStringLiteral("HMika"), {}},
        {"PRP/Mika", {}, kFormat},
        {"RPR/123456/", QStringLiteral("a123456"), {}},
        {"RPR/1234567/", {}, QStringLiteral("Broj partije duži od 6 karaktera! Komanda nije poslata...")},
        {"RPR//", {}, QStringLiteral("Broj partije duži od 6 karaktera! Komanda nije poslata...")},
        {"RPR/12a4/", {}, QStringLiteral("Broj partije je numerik! Komanda nije poslata...")},
    };
    // For every case: the echo comes first, as Pera: and the typed line, in the status colour and
    // pane 1. At most one request is sent, the error, if any, is the second line, and the input is
    // cleared even on error.
    for (const Case& c : cases) {
        const kv::ChatOutcome o = lobbyLine(QString::fromUtf8(c.typed));
        ASSERT_FALSE(o.lines.isEmpty()) << c.typed;
        EXPECT_EQ(o.lines[0].text, QStringLiteral("Pera: ") + QString::fromUtf8(c.typed)) << c.typed;
        EXPECT_EQ(o.lines[0].colour, 1);  // MyStatus
        EXPECT_EQ(o.lines[0].pane, 1);
        EXPECT_EQ(o.saljiS, c.sent.isEmpty() ? QStringList() : QStringList{c.sent}) << c.typed;
        EXPECT_EQ(o.lines.size() > 1 ? o.lines[1].text : QString(), c.error) << c.typed;
        EXPECT_TRUE(o.clearInput);
    }
}

TEST(LobbyCommands, NextGameStatusAndDuelErrors)
{
    // SP records the named member in nextGameStatusName and sends m plus the name.
    EXPECT_EQ(*lobbyLine(QStringLiteral("SP/Mika/")).nextGameStatusName, "Mika");
    EXPECT_EQ(lobbyLine(QStringLiteral("SP/Mika/")).saljiS, QStringList{"mMika"});
    // The member's own name, in any letter case, sends nothing and gives only the echo.
    const kv::ChatOutcome own = lobbyLine(QStringLiteral("sp/PERA/"));
    EXPECT_TRUE(own.saljiS.isEmpty());
    EXPECT_EQ(own.lines.size(), 1);  // the echo only
    // An empty name is still sent, as a bare m, and recorded as empty.
    const kv::ChatOutcome empty = lobbyLine(QStringLiteral("SP//"));
    EXPECT_EQ(empty.saljiS, QStringList{"m"});
    EXPECT_EQ(*empty.nextGameStatusName, QString());
    // Too long: the echo, the name error, then Poruka nije poslata! in pane 0, while MD's same
    // line below goes to pane 1.
    const kv::ChatOutcome tooLong = lobbyLine(QStringLiteral("SP/Jedanaestsl/"));
    ASSERT_EQ(tooLong.lines.size(), 3);
    EXPECT_EQ(tooLong.lines[2].text, "Poruka nije poslata!");
    EXPECT_EQ(tooLong.lines[2].pane, 0);

    // MD with only one name fails with the name error.
    const kv::ChatOutcome oneName = lobbyLine(QStringLiteral("MD/Mika/"));
    EXPECT_EQ(texts(oneName).mid(1), (QStringList{kName, "Poruka nije poslata!"}));
    EXPECT_EQ(oneName.lines[2].pane, 1);
}

TEST(LobbyCommands, ChatLinesFollowTheTargetCaption)
{
    // To all: echo into pane 0.
    const kv::ChatOutcome all = lobbyLine(QStringLiteral("  zdravo  "));
    // The echo keeps the typed spaces; the message sent is trimmed and prefixed with character 127
    // and !.
    EXPECT_EQ(all.lines[0].text, "Pera:   zdravo  ");
    EXPECT_EQ(all.lines[0].pane, 0);
    EXPECT_EQ(all.saljiS, QStringList{kv::Chr(127) + QStringLiteral("!zdravo")});

    // One member: the first target, or the second when the first left.
    const Targets one(QStringLiteral("Slanje poruke igraču:   Mika"), QString(), QStringLiteral("Mika"));
    // chatTarget is empty here, so the second target, Mika, receives the message, padded to 10
    // characters after characters 127 and 34.
    const kv::ChatOutcome priv = lobbyLine(QStringLiteral("cao"), one);
    EXPECT_EQ(priv.lines[0].text, "Pera->Mika: cao");
    EXPECT_EQ(priv.saljiS, QStringList{QString(kv::Chr(127)) + kv::Chr(34) + QStringLiteral("Mika      cao")});

    const Targets two(QStringLiteral("Slanje poruke igračima:   Mika, Zika"), QStringLiteral("Mika"),
                      QStringLiteral("Zika"));
    // Two members: prefix #, with each name padded to 10 characters.
    const kv::ChatOutcome both = lobbyLine(QStringLiteral("cao"), two);
    EXPECT_EQ(both.lines[0].text, "Pera->Mika, Zika: cao");
    EXPECT_EQ(both.saljiS, QStringList{kv::Chr(127) + QStringLiteral("#Mika      Zika      cao")});

    const Targets delayed(QStringLiteral("Slanje odložene poruke igraču:   Zika"), QString(), QString(),
                          QStringLiteral("Neko"));
    // A delayed message echoes to the seated member Neko with the 09:05 time, but is sent, with
    // prefix *, to Zika from the caption.
    const kv::ChatOutcome later = lobbyLine(QStringLiteral("cao"), delayed);
    EXPECT_EQ(later.lines[0].text, "Pera->Neko: (09:05) cao");
    EXPECT_EQ(later.saljiS, QStringList{kv::Chr(127) + QStringLiteral("*Zika      cao")});

    // No caption: nothing echoed or sent, the input keeps its text.
    const kv::ChatOutcome none = lobbyLine(QStringLiteral("cao"), Targets(QString()));
    EXPECT_TRUE(none.lines.isEmpty() && none.saljiS.isEmpty());
    EXPECT_FALSE(none.clearInput);
    // A pasted message end never reaches a message.
    const kv::ChatOutcome pasted = lobbyLine(QStringLiteral("a") + kv::Chr(255) + QStringLiteral("b"));
    EXPECT_EQ(pasted.saljiS, QStringList{kv::Chr(127) + QStringLiteral("!a?b")});
}

TEST(LobbyCommands, OffLineAndPrivateLines)
{
    // An off-line message is sent whole, after character 127 and a space.
    const kv::ChatOutcome off = lobbyLine(QStringLiteral("/Mika/vidimo se"));
    EXPECT_EQ(off.saljiS, QStringList{kv::Chr(127) + QStringLiteral(" /Mika/vidimo se")});
    // Without the second slash: the format hint, then the not-sent line.
    const kv::ChatOutcome noName = lobbyLine(QStringLiteral("/Mika vidimo se"));
    EXPECT_EQ(texts(noName).mid(1),
              (QStringList{QStringLiteral("Format poruke je: /KorisničkoIme/tekst..."), "Poruka nije poslata!"}));
    // A name over 10 characters: the error in pane 0, the not-sent line in pane 1.
    const kv::ChatOutcome tooLong = lobbyLine(QStringLiteral("/Jedanaestsl/x"));
    ASSERT_EQ(tooLong.lines.size(), 3);
    EXPECT_EQ(tooLong.lines[1].pane, 0);
    EXPECT_EQ(tooLong.lines[2].pane, 1);

    // At a visible table window a "!" line is cut from the table input's text.
    kv::LobbyChatContext table = lobbyContext();
    table.tableWindowVisible = true;
    table.tableInputText = QStringLiteral("!Mika!ej") + kv::Chr(255);
    // With the table window visible, a ! line becomes a private message to Mika, prefixed like the
    // lobby's.
    const kv::ChatOutcome bang = kv::ObradiOffLine(QStringLiteral("!Mika!ej?"), table);
    EXPECT_EQ(bang.saljiS, QStringList{QString(kv::Chr(127)) + kv::Chr(34) + QStringLiteral("Mika      ej?")});
    // A malformed ! line gives two lines, both routed to the table.
    const kv::ChatOutcome bad = kv::ObradiOffLine(QStringLiteral("!Mika ej"), table);
    ASSERT_EQ(bad.lines.size(), 2);
    EXPECT_TRUE(bad.lines[0].toTable && bad.lines[1].toTable);
}

TEST(LobbyCommands, Help)
{
    // Table help: ten lines, all to the table and none bold, without the info panel.
    const kv::ChatOutcome table = kv::PisiUputstvo(true);
    EXPECT_EQ(table.lines.size(), 10);
    EXPECT_FALSE(table.openInfoPanel);
    for (const kv::ChatEchoLine& l : table.lines)
        EXPECT_TRUE(l.toTable && !l.bold);
    EXPECT_EQ(table.lines[4].text, "BR/broj_ruke/ - brisanje reklamirane ruke ");

    // Lobby help opens the info panel and writes every line in pane 2, with the heading at size
    // 12.
    const kv::ChatOutcome lobby = kv::PisiUputstvo(false);
    EXPECT_TRUE(lobby.openInfoPanel);
    EXPECT_EQ(lobby.lines.first().text, "Komande:");
    EXPECT_EQ(lobby.lines.first().size, 12);
    for (const kv::ChatEchoLine& l : lobby.lines)
        EXPECT_EQ(l.pane, 2);
    EXPECT_EQ(lobby.lines.last().text, "Komande možete kucati i velikim i malim slovima");
}

namespace {

// Seat 2 is Pera, so echoes read Pera and requests carry seat number 2; the game number 001234
// starts each BR request.
kv::TableChatContext tableContext()
{
    kv::TableChatContext c;
    c.lobby = lobbyContext();
    c.lobby.tableWindowVisible = true;
    c.mySeat = 2;
    c.playerNames = {QString(), QStringLiteral("Mika"), QStringLiteral("Pera"), QStringLiteral("Zika")};
    c.currentGameId = QStringLiteral("001234");
    c.seatBule = {0, 50, 30, 20};
    c.scoreSheet = QStringLiteral("00000050 ");
    return c;
}

}  // namespace

TEST(TableCommands, ChatLinesOfPlayersAndSpectators)
{
    kv::TableChatContext c = tableContext();
    // A seated player's line is trimmed, sent with characters 15 and 22 in front, echoed, and
    // resets the own pause.
    const kv::ChatOutcome seated = kv::DispatchTableLine(QStringLiteral(" zdravo "), c);
    EXPECT_EQ(seated.salji, QStringList{QString(kv::Chr(15)) + kv::Chr(22) + QStringLiteral("zdravo")});
    EXPECT_EQ(texts(seated), QStringList{"Pera: zdravo"});
    EXPECT_TRUE(seated.resetOwnPause);

    c.isSpectating = true;
    c.mySeat = 5;
    // A spectator (seat 5) sends through saljiS with the name inside the text, gets no echo and
    // keeps the pause.
    const kv::ChatOutcome spectator = kv::DispatchTableLine(QStringLiteral("zdravo"), c);
    EXPECT_EQ(spectator.saljiS, QStringList{"fPera: zdravo"});
    EXPECT_TRUE(spectator.lines.isEmpty());
    EXPECT_FALSE(spectator.resetOwnPause);
    // A spectator's DB/ is echoed and nothing more.
    const kv::ChatOutcome db = kv::DispatchTableLine(QStringLiteral("DB/4/"), c);
    EXPECT_EQ(texts(db), QStringList{"Pera: DB/4/"});
    EXPECT_TRUE(db.salji.isEmpty());

    // A blank line does nothing.
    EXPECT_TRUE(kv::DispatchTableLine(QStringLiteral("   "), tableContext()).lines.isEmpty());
}

TEST(TableCommands, BuleAndComplaintCommands)
{
    struct Case {
        const char* typed;
        QString salji;
        QString saljiS;
        const char* error;
    };
    // Adding and removing requests share # and the seat number 2, after characters 1 and 10
    // respectively.
    const QString add = QStringLiteral("#") + kv::Chr(1) + QStringLiteral("2");
    const QString remove = QStringLiteral("#") + kv::Chr(10) + QStringLiteral("2");
    // DB parses its number (04 is 4), wants it even and from 2 to 20, and reports an overflowing
    // number as out of range, not as a format error. SB's upper bound is MaxRemovableBule, 32
    // here. BR sends character 9, the game number, the seat and the hand number through saljiS.
    const Case cases[] = {
        {"DB/4/", add + "4", {}, nullptr},
        {"db/04/", add + "4", {}, nullptr},
        {"DB/3/", {}, {}, "Broj nije paran! Komanda nije izvršna..."},
        {"DB/22/", {}, {}, "Broj mora biti u opsegu 2 do 20! Komanda nije izvršna..."},
        {"DB/0/", {}, {}, "Broj mora biti u opsegu 2 do 20! Komanda nije izvršna..."},
        {"DB/4", {}, {}, "Pogrešan format komande! Komanda nije izvršna..."},
        {"DB//", {}, {}, "Pogrešan format komande! Komanda nije izvršna..."},
        {"DB/4a/", {}, {}, "Pogrešan format komande! Komanda nije izvršna..."},
        {"DB/99999999999999999998/", {}, {}, "Broj mora biti u opsegu 2 do 20! Komanda nije izvršna..."},
        {"SB/32/", remove + "32", {}, nullptr},
        {"SB/34/", {}, {}, "Broj mora biti u opsegu 2 do 32! Komanda nije izvršna..."},
        {"BR/12/", {}, kv::Chr(9) + QStringLiteral("0012342") + "12", nullptr},
        {"BR/13/", {}, kv::Chr(9) + QStringLiteral("0012342") + "13", nullptr},
    };
    // Each table command is echoed bold, with any error as the second line.
    for (const Case& c : cases) {
        const kv::ChatOutcome o = kv::DispatchTableLine(QString::fromUtf8(c.typed), tableContext());
        EXPECT_EQ(o.lines[0].text, QStringLiteral("Pera: ") + QString::fromUtf8(c.typed));
        EXPECT_TRUE(o.lines[0].bold);
        EXPECT_EQ(o.salji, c.salji.isEmpty() ? QStringList() : QStringList{c.salji}) << c.typed;
        EXPECT_EQ(o.saljiS, c.saljiS.isEmpty() ? QStringList() : QStringList{c.saljiS}) << c.typed;
        EXPECT_EQ(o.lines.size() > 1 ? o.lines[1].text : QString(), QString::fromUtf8(c.error ? c.error : ""))
            << c.typed;
    }
    // With score sheet 00000398, DB is refused; with endShown, SB is refused; while the countdown
    // runs, BR sends nothing.
    kv::TableChatContext full = tableContext();
    full.scoreSheet = QStringLiteral("00000398 ");
    EXPECT_EQ(kv::DispatchTableLine(QStringLiteral("DB/4/"), full).lines[1].text,
              "Broj bula se više NE MOŽE povećavati!");
    full.endShown = true;
    EXPECT_EQ(kv::DispatchTableLine(QStringLiteral("SB/4/"), full).lines[1].text,
              "Komanda nije izvršna u ovom trenutku...");
    kv::TableChatContext countdown = tableContext();
    countdown.countdownRunning = true;
    EXPECT_EQ(kv::DispatchTableLine(QStringLiteral("BR/12/"), countdown).saljiS, QStringList());
}

TEST(TableCommands, TypingHintsAndTheMostRemovableBule)
{
    kv::TableChatContext c = tableContext();
    // 32 with this context, 18 once the score sheet reads 00000020.
    EXPECT_EQ(kv::MaxRemovableBule(c), 32);
    QString text = QStringLiteral("SB/");
    // Typing SB/ shows the range hint with the current maximum.
    EXPECT_EQ(texts(kv::TableInputChanged(text, c)),
              QStringList{"Upišite paran broj od 2 do 32, dodajte '/' i pritisnite 'Enter'"});
    c.scoreSheet = QStringLiteral("00000020 ");
    EXPECT_EQ(kv::MaxRemovableBule(c), 18);
    c.seatBule = {0, 5, 3, 1};
    // With these seat values, SB/ is refused and the input is cleared.
    const kv::ChatOutcome small = kv::TableInputChanged(text, c);
    EXPECT_EQ(texts(small), QStringList{"Igra se za manje od 10 bula, ne možete skinuti bule!"});
    EXPECT_TRUE(small.clearInput);

    text = QStringLiteral("db/");
    EXPECT_EQ(texts(kv::TableInputChanged(text, c)),
              QStringList{"Upišite paran broj od 2 do 20, dodajte '/' i pritisnite 'Enter'"});
    // A competitionKind of 1 refuses changing the bule at all.
    c.competitionKind = QStringLiteral("1");
    EXPECT_EQ(texts(kv::TableInputChanged(text, c)),
              QStringList{"Kod takmičarskih partija broj bula se ne može povećavati ili smanjivati!"});

    // TableInputChanged edits text in place: two trailing spaces become the slash, and no hint is
    // shown.
    text = QStringLiteral("DB  ");
    EXPECT_TRUE(kv::TableInputChanged(text, c).lines.isEmpty());  // the "/" only
    EXPECT_EQ(text, "DB/");
}

TEST(ChatInput, ShortcutsHistoryAndTypingNotice)
{
    QString text = QStringLiteral("st  ");
    // Two spaces after a command become a slash; a. expands to /Admin/.
    kv::ApplyTypingShortcuts(text, false);
    EXPECT_EQ(text, "st/");
    text = QStringLiteral("a.");
    kv::ApplyTypingShortcuts(text, false);
    EXPECT_EQ(text, "/Admin/");

    kv::ChatInputHistory h;
    for (const char* l : {"prvi", "drugi", "treci"})
        h.add(QString::fromUtf8(l));
    // Neither the /ADMIN/ line nor the empty line is kept, so the count stays 3.
    h.add(QStringLiteral("/ADMIN/pomoc"));
    h.add(QString());
    EXPECT_EQ(h.count(), 3);
    // Right after an add, down gives empty; up walks back and stops at the oldest, and down walks
    // forward and stops at the newest.
    EXPECT_EQ(h.down(), QString());  // right after a line: empty
    EXPECT_EQ(h.up(), "treci");
    EXPECT_EQ(h.up(), "drugi");
    EXPECT_EQ(h.up(), "prvi");
    EXPECT_EQ(h.up(), "prvi");
    EXPECT_EQ(h.down(), "drugi");
    EXPECT_EQ(h.down(), "treci");
    EXPECT_EQ(h.down(), "treci");
    // The history holds 10 lines; adding nine more drops the two oldest, so twelve ups end at
    // treci.
    for (int i = 0; i < 9; ++i)
        h.add(QStringLiteral("linija %1").arg(i));
    EXPECT_EQ(h.count(), 10);
    for (int i = 0; i < 12; ++i)
        text = h.up();
    EXPECT_EQ(text, "treci");  // "prvi" and "drugi" are gone

    const QString one = QStringLiteral("Slanje poruke igraču:   Mika");
    double last = 0;
    // A typing notice goes to Mika on the first key at 100 s, not on a key 1 s later, and never
    // for backspace (8). Since c at 102.5 s sends one, backspace did not move last. For messages
    // to all members no notice goes.
    EXPECT_EQ(kv::LobbyKeyPress('a', 1, one, 100.0, last).typingNoticeTo, "Mika");
    EXPECT_EQ(kv::LobbyKeyPress('b', 1, one, 101.0, last).typingNoticeTo, QString());
    EXPECT_EQ(kv::LobbyKeyPress(8, 1, one, 103.0, last).typingNoticeTo, QString());
    EXPECT_EQ(kv::LobbyKeyPress('c', 1, one, 102.5, last).typingNoticeTo, "Mika");
    EXPECT_EQ(kv::LobbyKeyPress('d', 1, kAll, 200.0, last).typingNoticeTo, QString());
    // Characters 255 and 7 are discarded; Enter passes, but is blocked at status 4.
    EXPECT_TRUE(kv::LobbyKeyPress(255, 1, kAll, 0, last).discard);
    EXPECT_TRUE(kv::LobbyKeyPress(7, 1, kAll, 0, last).discard);
    EXPECT_FALSE(kv::LobbyKeyPress(13, 1, kAll, 0, last).discard);
    EXPECT_TRUE(kv::LobbyKeyPress(13, 4, kAll, 0, last).enterBlocked);
    // The entered line is trimmed and character 0 becomes ?.
    EXPECT_EQ(kv::PrepareEnteredLine(QStringLiteral("  x") + kv::Chr(0) + "  "), "x?");
}
