// The account answers "0", the welcome and the server notices.
#include "AccountFakes.h"

#include "platform/Text.h"
#include "protocol/Codecs.h"

#include <gtest/gtest.h>

using namespace kv;
using kvtest::AccountFixture;

namespace {

// Welcome parts are joined with the protocol's list separator: text, notice, members, tables,
// games.
QString welcome(const QStringList& parts) { return parts.join(ListSeparator()); }

// R is the reminder appended to each successful account answer ("1", "H", "C").
const QString R = QStringLiteral(" Zapamtite dobro Vaše Korisničko ime i Lozinku! Pritisnite 'OK'!");

}  // namespace

// In each case, ok enables CmdOK and c1 together, and exit enables CmdSysInfo and c2. Locked locks
// both text fields, and ticked is the expected Check1 value.
TEST(AccountReply, EachAnswerWritesItsTextAndEnablesItsButtons)
{
    struct Case {
        const char* payload;
        QString status;
        bool ok, exit, locked, ticked;
    };
    const Case cases[] = {
        {"0",
         QStringLiteral("Korisnik sa imenom 'Ana' već postoji! Promenite ime i pokušajte ponovo!\r\n\r\n"
                        "Ako ste već registrovan korisnik, uneli ste pogrešnu lozinku!"),
         false, true, false, false},
        {"1", QStringLiteral("Uspešno ste se registrovali!") + R, true, false, true, true},
        {"H", QStringLiteral("Prijavili ste 2. igrača!") + R, true, false, true, true},
        {"C", QStringLiteral("Nova prijava sa istog računara!") + R, true, false, true, false},
        {"2",
         QStringLiteral("Vaša verzija programa je: Kvirol, ver.59. Trenutno aktuelna verzija programa je veća od vaše.  "
                        "Pritisnite 'OK' za download instalacije nove verzije programa!"),
         true, true, false, false},
    };
    for (const Case& c : cases) {
        AccountFixture f;
        f.form8.Text1[0].Text = QStringLiteral("Ana");
        f.form8.Text1[1].Text = QStringLiteral("tajna12");
        // As after a registration request: the dialog shown, both buttons
        // disabled.
        f.form8.Shown = true;
        // Both button pairs start disabled, so each case shows exactly which ones its answer turns
        // on.
        f.form8.CmdSysInfo.Enabled = f.form8.c2.Enabled = false;
        f.session.HandleAccountReply(QString::fromLatin1(c.payload));
        SCOPED_TRACE(c.payload);
        // Answer "0" quotes the name typed into Text1[0] in its status.
        EXPECT_EQ(f.form8.Status, c.status);
        EXPECT_EQ(f.form8.CmdOK.Enabled, c.ok);
        EXPECT_EQ(f.form8.c1.Enabled, c.ok);
        EXPECT_EQ(f.form8.CmdSysInfo.Enabled, c.exit);
        EXPECT_EQ(f.form8.c2.Enabled, c.exit);
        EXPECT_EQ(f.form8.Text1[0].Locked, c.locked);
        EXPECT_EQ(f.form8.Text1[1].Locked, c.locked);
        EXPECT_EQ(f.form8.Check1.Value, c.ticked);
        EXPECT_TRUE(f.form8.Loaded);
        // Only the too-old answer "2" forbids reconnecting.
        EXPECT_EQ(f.state.NoReconnect, QLatin1String(c.payload) == QLatin1String("2"));
        // None of these answers writes the settings file.
        EXPECT_FALSE(f.settingsFileExists());
    }
}

// A client too old for the server, answered on a login of the connect loop
// (the first or a reconnect's): no dialog is there to show it, so a box does,
// its OK opens the new version's page, and the program ends.
TEST(AccountReply, TooOldWithNoDialogInViewIsToldSentToTheNewVersionAndEnds)
{
    AccountFixture f;
    f.state.WebSiteAddress = QStringLiteral("https://www.kvirol.example");
    // The dialog stays unloaded and a reconnect is marked under way. The answer ends that attempt
    // once and clears the flag.
    f.state.ReconnectUnderWay = true;
    f.session.HandleAccountReply(QStringLiteral("2"));
    EXPECT_EQ(f.connection.attemptsEnded, 1);
    EXPECT_EQ(f.view.messageBoxes,
              QStringList{QStringLiteral("Vaša verzija programa je: Kvirol, ver.59. Trenutno aktuelna verzija programa je "
                                         "veća od vaše.  Pritisnite 'OK' za download instalacije nove verzije programa!")});
    // The page opened is the web site address with "/download/" appended.
    EXPECT_EQ(f.accountView.urls, QStringList{QStringLiteral("https://www.kvirol.example/download/")});
    EXPECT_EQ(f.view.quits, 1);
    EXPECT_TRUE(f.state.NoReconnect);
    EXPECT_FALSE(f.state.ReconnectUnderWay);
    EXPECT_FALSE(f.form8.Loaded);
}

TEST(AccountReply, NewLoginFromTheSameComputerKeepsTheTick)
{
    AccountFixture f;
    // For "C", Check1 keeps whatever value it had: true stays true here, and the table case shows
    // false staying false.
    f.form8.Check1.Value = true;
    f.session.HandleAccountReply(QStringLiteral("C"));
    EXPECT_TRUE(f.form8.Check1.Value);
}

TEST(AccountReply, AlreadyRegisteredFillsTheDialogAndStoresOnlyWhenTicked)
{
    // The payload is "4" followed by two fields of ten characters each. The name's leading blank
    // and both fields' padding are trimmed, leaving "Ana" and "tajna12".
    const QString payload = QStringLiteral("4") + padRight(QStringLiteral(" Ana"), 10) + padRight(QStringLiteral("tajna12"), 10);
    {
        AccountFixture f;
        f.session.HandleAccountReply(payload);
        EXPECT_EQ(f.form8.Status, "Vi ste već registovan korisnik! Pritisnite 'OK' za ulazak u Klub!");
        EXPECT_EQ(f.form8.Text1[0].Text, "Ana");
        EXPECT_EQ(f.form8.Text1[1].Text, "tajna12");
        EXPECT_EQ(f.g.session.UserName, "Ana");
        EXPECT_TRUE(f.form8.Text1[0].Locked && f.form8.Text1[1].Locked);
        EXPECT_TRUE(f.form8.CmdOK.Enabled && f.form8.c1.Enabled);
        // Without the tick, the answer fills the dialog and the session user name but writes no
        // settings.
        EXPECT_FALSE(f.settingsFileExists());  // nothing written at all
    }
    {
        AccountFixture f;
        f.form8.Check1.Value = true;
        f.session.HandleAccountReply(payload);
        EXPECT_EQ(f.pref("KorIme"), "Ana");
        // With the tick, the name is stored as is and the password only in its scrambled form.
        EXPECT_EQ(f.pref("Lozinka"), ScramblePassword(QStringLiteral("tajna12")));
    }
    {
        // A short payload leaves the fields empty rather than failing.
        AccountFixture f;
        // A payload shorter than its fields gives what is there: the name, and an empty password.
        f.session.HandleAccountReply(QStringLiteral("4Ana"));
        EXPECT_EQ(f.form8.Text1[0].Text, "Ana");
        EXPECT_EQ(f.form8.Text1[1].Text, "");
    }
}

TEST(AccountReply, ForcedDisconnectTakesTheUserToTheLobbyWithoutReconnecting)
{
    AccountFixture f;
    f.view.tableShown = true;
    f.g.session.CurrentGameId = QStringLiteral("123");
    // "8" closes the connection once, marks the session disconnected and forbids reconnecting. It
    // then runs the lobby handlers in the order checked below.
    f.session.HandleAccountReply(QStringLiteral("8"));
    EXPECT_TRUE(f.state.NoReconnect);
    EXPECT_FALSE(f.g.session.IsConnected);
    EXPECT_EQ(f.connection.closes, 1);
    EXPECT_EQ(f.handlers.calls,
              QStringList({"StopLobbySessionTimer()", "SaveP1(0)", "Form1uF9Igrac()", "ClearLobbyLists()"}));
    // The line's suffix fields are compared verbatim as the view receives them.
    EXPECT_EQ(f.view.lobbyLines, QStringList{"Prekinuta je veza sa Serverom!|2|0|1|14|0"});
}

TEST(AccountReply, ServerBreaksTheGame)
{
    AccountFixture f;
    f.view.tableShown = true;
    f.g.session.MySeat = 2;
    f.g.session.CurrentGameId = QStringLiteral("123");
    f.g.session.AwaitingReconnect = true;
    f.g.session.InterruptCountdownFlag = 1;
    // A seated player on "9" stops the waiting and the countdown and sends two messages. It also
    // saves with SaveP1(0) and returns to the lobby.
    f.session.HandleAccountReply(QStringLiteral("9"));
    EXPECT_FALSE(f.g.session.AwaitingReconnect);
    EXPECT_EQ(f.g.session.InterruptCountdownFlag, 0);
    EXPECT_EQ(f.sink.sent, QStringList({QStringLiteral("}") + Chr(15) + Chr(23), QStringLiteral("A")}));
    EXPECT_EQ(f.handlers.calls, QStringList({"StopInterruptionCountdown()", "SaveP1(0)", "Form1uF9Igrac()"}));

    AccountFixture s;  // a spectator only leaves the table
    s.view.tableShown = true;
    s.g.session.IsSpectating = true;
    s.g.session.MySeat = 4;
    s.g.session.CurrentGameId = QStringLiteral("123");
    // A spectator sends "F" last and skips SaveP1.
    s.session.HandleAccountReply(QStringLiteral("9"));
    EXPECT_EQ(s.sink.sent.last(), "F");
    EXPECT_FALSE(s.handlers.calls.contains("SaveP1(0)"));
}

TEST(AccountReply, ServiceResultsGoToThePaymentDialogAndUnknownCodesDoNothing)
{
    AccountFixture f;
    // "B" and "M" both put the text after the code letter into the payment status, followed by the
    // same return prompt.
    f.session.HandleAccountReply(QStringLiteral("BUplata je primljena."));
    EXPECT_EQ(f.accountView.paymentStatus, "Uplata je primljena. Pritisnite 'Izlaz' za povratak u Klub...");
    f.session.HandleAccountReply(QStringLiteral("MDrugi tekst."));
    EXPECT_EQ(f.accountView.paymentStatus, "Drugi tekst. Pritisnite 'Izlaz' za povratak u Klub...");

    AccountFixture g;
    for (const QString& p : {QString(), QStringLiteral("Z"), QStringLiteral("5"), QStringLiteral("x1")})
        g.session.HandleAccountReply(p);
    EXPECT_FALSE(g.form8.Loaded);
    EXPECT_TRUE(g.sink.sent.isEmpty());
    EXPECT_TRUE(g.handlers.calls.isEmpty());
}

TEST(Welcome, FreshLoginGreetsWithTwoOrThreeLinesAndFillsTheLists)
{
    AccountFixture f;
    f.g.lobby.SelectedPlayer = QStringLiteral("X");
    f.g.lobby.SelectedPlayer2 = QStringLiteral("Y");
    f.g.lobby.IdleTicks = 7;
    // A fresh welcome prints the padded greeting and the text, but not the empty notice. It fills
    // the three grids from parts 3 to 5 and starts the session timer last.
    f.session.ShowWelcome(welcome({"Zdravo!", "", "members", "tables", "games"}));
    const QString greeting = QString(27, QLatin1Char(' ')) + QStringLiteral("Dobrodošli u Kvirol!");
    EXPECT_EQ(f.view.lobbyLines, QStringList({greeting + "|3|0|1|12|0", "Zdravo!|3|0|0|10|0"}));
    EXPECT_EQ(f.handlers.calls,
              QStringList({"Form1uF9Igrac()", "FillOnlinePlayersGrid(members)", "FillOpenTablesGrid(tables)",
                           "FillRunningGamesGrid(games)", "StartLobbySessionTimer()"}));
    // The lobby's player selections and idle counter are reset on a fresh welcome.
    EXPECT_TRUE(f.g.lobby.SelectedPlayer.isEmpty());
    EXPECT_TRUE(f.g.lobby.SelectedPlayer2.isEmpty());
    EXPECT_EQ(f.g.lobby.IdleTicks, 0);

    AccountFixture g;
    // A non-empty notice adds a third line.
    g.session.ShowWelcome(welcome({"Zdravo!", "Obaveštenje", "", "", ""}));
    ASSERT_EQ(g.view.lobbyLines.size(), 3);
    EXPECT_EQ(g.view.lobbyLines.at(2), "Obaveštenje|3|0|0|10|0");
}

TEST(Welcome, RestrictedWelcomeShowsItsLinesButLeavesTheListsAlone)
{
    AccountFixture f;
    f.state.RestrictedWelcome = true;
    f.g.lobby.SelectedPlayer = QStringLiteral("X");
    f.g.lobby.IdleTicks = 7;
    // In a restricted welcome, only Form1uF9Igrac runs; the grids, selections and idle counter are
    // left as they were.
    f.session.ShowWelcome(welcome({"Ograničeno", "", "members", "tables", "games"}));
    EXPECT_EQ(f.view.lobbyLines.size(), 2);
    EXPECT_EQ(f.handlers.calls, QStringList{"Form1uF9Igrac()"});
    EXPECT_EQ(f.g.lobby.SelectedPlayer, "X");
    EXPECT_EQ(f.g.lobby.IdleTicks, 7);
}

TEST(Welcome, ReconnectInTheLobbyClearsTheWaitAndSaysSo)
{
    AccountFixture f;
    f.g.session.AwaitingReconnect = true;
    f.state.ReconnectUnderWay = true;
    f.g.session.IsSpectating = true;
    // A reconnect in the lobby prints one success line instead of the greeting and clears the
    // waiting, reconnect and spectating flags.
    f.session.ShowWelcome(welcome({"Zdravo!", "", "m", "t", "g"}));
    EXPECT_FALSE(f.g.session.AwaitingReconnect);
    EXPECT_FALSE(f.state.ReconnectUnderWay);
    EXPECT_FALSE(f.g.session.IsSpectating);
    EXPECT_EQ(f.view.lobbyLines, QStringList{"Server: uspešno povezivanje u klub!|2|0|1|10|0"});
    // No Form1uF9Igrac while a reconnect was awaited; the spectator goes back.
    EXPECT_FALSE(f.handlers.calls.contains("Form1uF9Igrac()"));
    EXPECT_EQ(f.handlers.calls.first(), "Form1uF9Kibic()");
}

TEST(Welcome, ReconnectAtTheTableWaitsForTheGameOnlyWithThreePlayers)
{
    AccountFixture f;
    f.g.session.AwaitingReconnect = true;
    f.g.session.IsAtTable = true;
    // Index 0 is left empty and seats 1 to 3 hold names; all three filled keeps the waiting and
    // the table.
    f.g.table.PlayerNames = {QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    f.session.ShowWelcome(welcome({"Zdravo!", "", "", "", ""}));
    EXPECT_TRUE(f.g.session.AwaitingReconnect);
    EXPECT_TRUE(f.g.session.IsAtTable);
    EXPECT_EQ(f.view.tableLines, QStringList{"Server: uspešno povezivanje u klub!|1"});
    EXPECT_TRUE(f.view.lobbyLines.isEmpty());

    AccountFixture g;
    g.g.session.AwaitingReconnect = true;
    g.g.session.IsAtTable = true;
    // With seat 2 empty, the reconnect leaves the table and prints no table line.
    g.g.table.PlayerNames = {QString(), QStringLiteral("A"), QString(), QStringLiteral("C")};
    g.session.ShowWelcome(welcome({"Zdravo!", "", "", "", ""}));
    EXPECT_FALSE(g.g.session.IsAtTable);
    EXPECT_TRUE(g.view.tableLines.isEmpty());
}

TEST(Welcome, AShortWelcomeSkipsWhatIsMissing)
{
    AccountFixture f;
    // A welcome with a single part still prints two lines and starts the timer, but fills no grid.
    f.session.ShowWelcome(QStringLiteral("Samo tekst"));
    EXPECT_EQ(f.view.lobbyLines.size(), 2);
    EXPECT_EQ(f.handlers.calls, QStringList({"Form1uF9Igrac()", "StartLobbySessionTimer()"}));
    AccountFixture g;
    g.session.ShowWelcome(QString());
    EXPECT_EQ(g.view.lobbyLines.size(), 2);
}

TEST(ServerNotice, PrefixAndBalloonFollowWhereTheUserIs)
{
    struct Case {
        const char* payload;
        bool table, minimized, spectating;
        QStringList lobby, tableLines, balloons;
    };
    // P is the prefix expected on personal notices that arrive while the table is shown or the
    // lobby is minimized.
    const QString P = QStringLiteral("(21:05) ");
    const Case cases[] = {
        {"0Svima", false, false, false, {"Server za sve: Svima|2|1|1|10|1"}, {}, {}},
        {"0Svima", true, false, false, {}, {"Poruka Servera:Svima|0"}, {}},
        {"0Svima", false, true, false, {"Server za sve: Svima|2|1|1|10|1"}, {}, {}},  // never a balloon
        {"1Tebi", false, false, false, {"Server za Vas: Tebi|2|1|1|10|1"}, {}, {}},
        {"1Tebi", true, false, false, {P + "Server za Vas: Tebi|2|1|1|10|1"}, {}, {"Imate poruku od Servera!"}},
        {"1Tebi", false, true, false, {P + "Server za Vas: Tebi|2|1|1|10|1"}, {}, {"Imate poruku od Servera!"}},
        {"1Tebi", false, false, true, {"Server za Vas: Tebi|2|1|1|10|1"}, {"Server: Tebi|1"}, {}},
        {"2Admin", false, false, false, {"Admin za sve: Admin|2|1|1|10|1"}, {}, {}},
        {"2Admin", false, true, false, {"Admin za sve: Admin|2|1|1|10|1"}, {}, {"Imate poruku od Admina!"}},
        {"2Admin", true, false, false, {}, {"Admin: Admin|1"}, {}},
        {"3Lično", false, false, false, {"Admin za Vas: Lično|2|1|1|10|1"}, {}, {}},
        {"3Lično", false, true, false, {P + "Admin za Vas: Lično|2|1|1|10|1"}, {}, {"Imate poruku od Admina!"}},
        {"3Lično", true, false, false, {}, {"Admin za Vas: Lično|1"}, {}},
        {"7Nepoznato", true, true, false, {}, {}, {}},
        {"", false, false, false, {}, {}, {}},
    };
    // "0" never raises a balloon. "2" raises one only when the lobby is minimized. "1" raises one
    // at the table or when minimized. "3" raises one only when minimized.
    for (const Case& c : cases) {
        AccountFixture f;
        f.view.tableShown = c.table;
        f.accountView.lobbyMinimized = c.minimized;
        // A spectator gets a personal notice both in the lobby and as a short table line.
        f.g.session.IsSpectating = c.spectating;
        f.g.lobby.IdleTicks = 5;
        f.session.ShowServerNotice(QString::fromUtf8(c.payload));
        SCOPED_TRACE(QString::fromUtf8(c.payload).toStdString() + (c.table ? " table" : "") + (c.minimized ? " min" : ""));
        EXPECT_EQ(f.view.lobbyLines, c.lobby);
        EXPECT_EQ(f.view.tableLines, c.tableLines);
        EXPECT_EQ(f.accountView.balloons, c.balloons);
        EXPECT_EQ(f.accountView.sounds, QStringList{"s5.wav"});  // every notice, known or not
        const QString kind = QString::fromUtf8(c.payload).left(1);
        // Only the personal kinds "1" and "3" reset the idle counter; the others leave it at 5.
        EXPECT_EQ(f.g.lobby.IdleTicks, kind == QLatin1String("1") || kind == QLatin1String("3") ? 0 : 5);
    }
}

// The welcome variants through the dispatcher into the account side.
TEST(Welcome, VariantsAroundTheSameWelcome)
{
    // The dispatcher's ShowWelcome is passed to the account session, so its calls are recorded on
    // h and the account's calls on f.handlers.
    struct Forwarding final : kvtest::RecordingHandlers {
        kv::AccountSession* account = nullptr;
        void ShowWelcome(const QString& p) override { account->ShowWelcome(p); }
    };
    const QString body = welcome({"Zdravo!", "", "m", "t", "g"}) + MsgEnd();
    {
        AccountFixture f;
        Forwarding h;
        h.account = &f.session;
        kv::ServerDispatcher d(f.g, f.state, f.form8, f.sink, h, f.view, &f.connection);
        // With "e", the dispatcher forbids reconnecting, fills the grids and disables label 4
        // while keeping label 3.
        d.DispatchServerMessages(QStringLiteral("e") + body);
        EXPECT_EQ(f.view.lobbyLines.size(), 2);  // the greeting and the text
        EXPECT_TRUE(f.state.NoReconnect);
        EXPECT_FALSE(f.state.RestrictedWelcome);  // the lists are filled
        EXPECT_TRUE(f.handlers.calls.contains("FillOnlinePlayersGrid(m)"));
        EXPECT_FALSE(h.calls.contains("SetLobbyMenuLabelEnabled(3,0)"));  // "e" keeps label 3
        EXPECT_TRUE(h.calls.contains("SetLobbyMenuLabelEnabled(4,0)"));
    }
    {
        AccountFixture f;
        Forwarding h;
        h.account = &f.session;
        kv::ServerDispatcher d(f.g, f.state, f.form8, f.sink, h, f.view, &f.connection);
        // With "4", the welcome is restricted: its lines print, but no grid is filled and no timer
        // starts.
        d.DispatchServerMessages(QStringLiteral("4") + body);
        EXPECT_EQ(f.view.lobbyLines.size(), 2);
        EXPECT_FALSE(f.handlers.calls.contains("FillOnlinePlayersGrid(m)"));
        EXPECT_FALSE(f.handlers.calls.contains("StartLobbySessionTimer()"));
    }
    {
        AccountFixture f;
        Forwarding h;
        h.account = &f.session;
        f.state.WebSiteAddress = QStringLiteral("https://www.kvirol.example");
        kv::ServerDispatcher d(f.g, f.state, f.form8, f.sink, h, f.view, &f.connection);
        // With "9", the welcome gets a third line that links to the web site address followed by
        // "/pref/".
        d.DispatchServerMessages(QStringLiteral("9") + body);
        ASSERT_EQ(f.view.lobbyLines.size(), 3);
        EXPECT_TRUE(f.view.lobbyLines.at(2).startsWith(QStringLiteral("Pogledajte (ovde)https://www.kvirol.example/pref/")));
    }
}
