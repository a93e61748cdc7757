// The club family and the member services: every code reaches its own
// handler, in the order the codes are tested, and the handlers' effects.
#include "ClubRig.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

using kv::Chr;
using kvtest::ClubRig;

// Each row pairs a code, as a Latin-1 string, with the handler message the club table is expected
// to hold at that index. The two escaped entries are control-character codes, and the later tests
// send them with Chr(25) and Chr(20).
const char* const kClubOrder[][2] = {
    {"0", "ClubChatLine"}, {"\x19", "ClubChatLineLobby"}, {"1", "LobbyMarkP"}, {"2", "LobbyMarkClear"},
    {"g", "SpectatingEnded"}, {"f", "LobbyMarkZ"}, {"w", "LobbyMarkV"}, {"3", "OwnResponseTime"},
    {"4", "ResponseProbe"}, {"5", "ResponseProbeAlt"}, {"6", "PlayerResponseTime"}, {"y", "ProposalEcho"},
    {"%", "ProposalEchoAlt"}, {":", "GameInvitation"}, {"7", "GameInvitationFromTwo"},
    {"d", "CreditTooLowForCreditGame"}, {"j", "CreditTooLowToLend"}, {"n", "LendRefusedLimit"},
    {"p", "LendRefusedOverdrawn"}, {"o", "LendDone"}, {"m", "CreditReceived"}, {"e", "ProposalRefusedNoCredit"},
    {"t", "ProposalRefusedNoCreditPlay"}, {"C", "ProposalRefusedFriendsOnly"}, {"x", "ProposalRefusedCreditOnly"},
    {"z", "ProposalRefusedIgnore"}, {"#", "ProposalRefusedOwnInterrupted"}, {"$", "ProposalRefusedTheirInterrupted"},
    {"!", "MessageRefusedIgnore"}, {"8", "InvitationUnanswered"}, {".", "InvitationUnansweredQuiet"},
    {"9", "InvitationExpired"}, {"S", "ProposalPanelClose"}, {"T", "ProposalCleared"},
    {"a", "ProposalRefusedLoggedOut"}, {"b", "ProposalRefusedPlaying"}, {"c", "ProposalRefusedBusy"},
    {"A", "ProposalRefusedYouHaveOffer"}, {"B", "ProposalRefusedTheyHaveOffer"}, {"i", "AccountRenamedByServer"},
    {"D", "LobbyGameAdd"}, {"H", "SpectatorsFull"}, {"I", "SpectatorJoinMark"}, {"J", "SpectatorLeaveMark"},
    {"K", "OfflineMessageStored"}, {",", "ComplaintOutcome"}, {"L", "LoginMailbox"}, {"M", "PlayerStatistics"},
    {"N", "InterruptedAndComplainedGames"}, {"O", "DuelScore"}, {"P", "ClubStatistics"},
    {"\x14", "TableClosedReturn"}, {"Q", "TableJoinFailed"}, {"r", "ProposalAcceptedNotice"},
    {"?", "ProposalDeclinedNotice"}, {"V", "NameChanged"}, {"X", "LobbyGameMarkOff"}, {"Y", "LobbyGameMarkOn"},
    {"Z", "SpectatorsForbidden"}, {"h", "LeagueCupPeriodsUpdate"}, {"l", "PlayerLoginInfo"}, {"q", "OptionsStored"},
    {"s", "ProposalRefusedCategory"},
};

TEST(ClubDispatchTable, CodesAreTestedInTheClubsOrder)
{
    const auto& table = kv::ClubDispatch::clubTable();
    // The size is checked first, so an added or dropped code fails here instead of as a run of
    // index mismatches in the loop below.
    ASSERT_EQ(std::size(kClubOrder), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Each failing index is streamed out, so a reordered table shows exactly where the order
        // broke.
        EXPECT_EQ(kv::Asc(QString::fromLatin1(kClubOrder[i][0])), table[i].code) << i;
        EXPECT_STREQ(kClubOrder[i][1], table[i].message) << i;
    }
    const char* services = "012345678BCDEFGHIJQKLMNPRSXa";
    const auto& st = kv::ClubDispatch::serviceTable();
    QString expected = QString::fromLatin1(services).remove(QLatin1Char('3'));
    // Both sides are compared as qsizetype because QString::size and the table's size have
    // different types.
    ASSERT_EQ(expected.size(), qsizetype(st.size()));
    for (std::size_t i = 0; i < st.size(); ++i)
        EXPECT_EQ(kv::Asc(expected.at(qsizetype(i))), st[i].code) << i;
}

// Everything the rig's view saw, in one text, and the state the handlers set.
QString trace(ClubRig& r)
{
    // The texts, table lines, sent messages, calls and sounds are joined with '|', so one
    // substring search in has() can find a handler's effect in any of these channels.
    QStringList t = r.view.texts();
    t << r.view.tableLines << r.view.sent << r.view.calls << r.view.sounds;
    return t.join(QLatin1Char('|'));
}

// Each case is one raw message plus a predicate that is true only if that code's own handler ran.
struct CodeCase {
    QString message;                         // code + body
    std::function<bool(ClubRig&)> reached;   // the handler's own effect
};

TEST(ClubDispatchTable, OneBodyPerCodeReachesItsHandler)
{
    // Fragments are read as UTF-8, so expected texts with Serbian diacritics match the QString
    // trace.
    auto has = [](const char* fragment) {
        return [fragment](ClubRig& r) { return trace(r).contains(QString::fromUtf8(fragment)); };
    };
    // The cases follow the same order as kClubOrder. The names in the expected texts come from the
    // rig setup below. Zoki is the loan target, Laza is the proposer, and Ana and Boris are the
    // invited players, chosen by the digit after codes such as e, t, C, x, 8, a, b, c and B.
    const QList<CodeCase> cases = {
        {QStringLiteral("03Mika: zdravo"), has("Mika: zdravo")},
        {Chr(25) + QStringLiteral("3Mika->Pera: tiho"), has("Mika->Pera: tiho")},
        {QStringLiteral("1Mika "), [](ClubRig& r) { return r.F9.Grid1.TextMatrix(0, 4) == QLatin1String("p"); }},
        {QStringLiteral("2Mika"), [](ClubRig& r) { return r.F9.Grid1.TextMatrix(0, 4).isEmpty(); }},
        {QStringLiteral("gPera"), has("Form1uF9Kibic")},
        {QStringLiteral("fMika"), [](ClubRig& r) { return r.F9.Grid1.TextMatrix(0, 4) == QLatin1String("z"); }},
        {QStringLiteral("wMika"), [](ClubRig& r) { return r.F9.Grid1.TextMatrix(0, 4) == QLatin1String("v"); }},
        {QStringLiteral("3"), has("Vaše vreme odziva je")},
        {QStringLiteral("4"), [](ClubRig& r) { return r.view.sent == QStringList{QString(Chr(4))}; }},
        {QStringLiteral("5"), [](ClubRig& r) { return r.view.sent == QStringList{QString(Chr(5))}; }},
        {QStringLiteral("601x2Mika"), has("vreme odziva igrača Mika je 1.2 sekundi")},
        {QStringLiteral("y310150" "3Ana, Boris"), has("! Predložili ste Ana, Boris: 150(3), u kredit")},
        {QStringLiteral("%301150" "3"), has("! Predložili ste: 150(3) novu partiju Kup")},
        {QStringLiteral(":300150" "3Laza"), has("Poziv za igru od: Laza, 150(3)")},
        {QStringLiteral("7300150" "3Laza      Mika"), has("Poziv za igru od: Laza + Mika, 150(3)")},
        {QStringLiteral("d"), has("igrali u kredit")},
        {QStringLiteral("j"), has("pozajmili drugom igraču")},
        {QStringLiteral("n"), has("Igraču Zoki ste već pozajmili 3 kredita")},
        {QStringLiteral("p"), has("Igrač Zoki je prezadužen")},
        {QStringLiteral("o7"), has("Igraču Zoki ste uspešno pozajmili kredit! Sada imate 7 kredit(a)!")},
        {QStringLiteral("mDobili ste kredit"), has("Server: Dobili ste kredit")},
        {QStringLiteral("e1"), has("Ana nema potreban broj kredita")},
        {QStringLiteral("t2"), has("Boris ne igra u kredit")},
        {QStringLiteral("C1"), has("Ana igra samo sa svojim prijateljima")},
        {QStringLiteral("x1"), has("Ana igra samo u kredit")},
        {QStringLiteral("z"), has("Postoji 'Ignore'")},
        {QStringLiteral("#"), has("Imate više od tri prekinute")},
        {QStringLiteral("$2"), has("Boris ima više od tri prekinute partije u kredit. Predlog")},
        {QStringLiteral("!"), has("'Ignore' - poruka nije prosleđena!")},
        {QStringLiteral("81"), has("! Ana ne odgovara na poziv za igru! Možete")},
        {QStringLiteral("."), [](ClubRig& r) { return r.g.lobby.ProposalFrom.isEmpty(); }},
        {QStringLiteral("9"), has("Laza Vam je uputio poziv za igru. Niste odgovorili")},
        {QStringLiteral("S"), [](ClubRig& r) { return r.g.lobby.ProposalFrom.isEmpty() && r.g.lobby.InvitedPlayers[0].isEmpty(); }},
        {QStringLiteral("T"), [](ClubRig& r) { return r.g.lobby.InvitedPlayers[0].isEmpty() && !r.g.lobby.ProposalFrom.isEmpty(); }},
        {QStringLiteral("a1"), has("! Izabrani igrač Ana se odjavio")},
        {QStringLiteral("b1"), has("! Ana već igra")},
        {QStringLiteral("c2"), has("! Boris je zauzet")},
        {QStringLiteral("A"), has("! Vi imate ponudu za igru!")},
        {QStringLiteral("B1"), has("! Ana već ima predlog za igru!")},
        {QStringLiteral("iNovi      tajna"), has("StoreAccount Novi/tajna")},
        {QStringLiteral("Dxyz"), has("AddLobbyGame Dxyz")},
        {QStringLiteral("H"), has("maksimalno 5 kibicera")},
        {QStringLiteral("I") + kvtest::chars({0, 0, 42}) + QStringLiteral("Mika"),
         [](ClubRig& r) { return r.F9.Grid1.TextMatrix(0, 4) == QLatin1String("k"); }},
        {QStringLiteral("J") + kvtest::chars({0, 0, 42}) + QStringLiteral("Mika"),
         [](ClubRig& r) { return r.F9.Grid1.TextMatrix(0, 4).isEmpty() && r.F9.Grid2.TextMatrix(0, 1) == QLatin1String("0"); }},
        {QStringLiteral("K0"), has("poruka je zapamćena!")},
        {QStringLiteral(",ishod"), has("ShowComplaintOutcome ishod")},
        {QStringLiteral("L Mika      2026-12-14 10:00:00 zdravo"), has("Mika: zdravo")},
        {QStringLiteral("Mst"), has("ShowPlayerStatistics st")},
        {QStringLiteral("Npr"), has("ShowInterruptedAndComplainedGames pr")},
        {QStringLiteral("Odu"), has("ShowDuelScore du")},
        {QStringLiteral("Pkl"), has("ShowClubStatistics kl")},
        {QString(Chr(20)), has("Form1uF9Igrac")},
        {QStringLiteral("Q"), has("Form1uF9Igrac")},
        {QStringLiteral("rMika"), has("! Mika pristaje!")},
        {QStringLiteral("?Mika"), has("! Mika odbija predlog za igru!")},
        {QStringLiteral("VPetar"), has("promena korisničkog imena Pera-->Petar!")},
        {QStringLiteral("X812"), has("MarkLobbyGame 812 1")},
        {QStringLiteral("Y812"), has("MarkLobbyGame 812 0")},
        {QStringLiteral("Z"), has("Igrači su zabranili kibicovanje!")},
        {QStringLiteral("hperiodi"), has("UpdateLeagueCupMenus periodi")},
        {QStringLiteral("l2026-12-13"), has("vreme poslednje prijave: 2026-12-13")},
        {QStringLiteral("q"), [](ClubRig& r) { return r.club->s.OptionsStatus.startsWith(QStringLiteral("Vaš izbor")); }},
        {QStringLiteral("s3"), has("Neusklađene kategorije igrača Ana i Boris")},
    };
    // Each club code needs exactly one case, so a new code without a test fails here.
    ASSERT_EQ(cases.size(), kv::ClubDispatch::kClubCodes);
    for (const CodeCase& c : cases) {
        // A fresh rig for each case keeps one handler's effects from satisfying the next case's
        // predicate.
        ClubRig r;
        r.online(QStringLiteral("Mika"));
        // The mark starts as "x", so the checks for "p", "z", "v", "k" and an empty mark can only
        // pass if the handler changed it.
        r.F9.Grid1.SetPlayerMark(QStringLiteral("Mika"), QStringLiteral("x"));
        r.addBlock(42, {QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")});
        // Grid2 starts at "1", so the J case shows its effect by dropping the count to "0".
        r.F9.Grid2.SetTextMatrix(0, 1, QStringLiteral("1"));
        // Two invited players are needed because the S and T predicates check that
        // InvitedPlayers[0] becomes empty.
        r.g.lobby.InvitedPlayers = {QStringLiteral("Ana"), QStringLiteral("Boris")};
        r.g.lobby.ProposalFrom = QStringLiteral("Laza");
        r.g.lobby.LoanTarget = QStringLiteral("Zoki");
        // The spectating and at-table flags are set only for the codes whose asserted effect
        // depends on them: g, Z, Chr(20) and Q. Every other handler runs with them off.
        r.g.session.IsSpectating = c.message.startsWith(QLatin1Char('g')) || c.message.startsWith(QLatin1Char('Z'));
        r.g.session.IsAtTable = c.message.startsWith(Chr(20)) || c.message.startsWith(QLatin1Char('Q'));
        r.view.tableVisible = c.message.startsWith(QLatin1Char('Q'));
        // The response times answer queries of the user's.
        r.club->OwnQuery.ask(false);
        r.club->PlayerQuery.ask(false);
        // The setup above may write to the view, so it is cleared before the message is sent;
        // otherwise has() could match the setup's own output.
        r.view.clear();
        r.A(c.message);
        // On failure, the code and the whole trace are printed, so it is clear which handler
        // misfired.
        EXPECT_TRUE(c.reached(r)) << kv::Asc(c.message) << " " << trace(r).toStdString();
    }
}

TEST(ClubDispatchTable, UnknownCodesAndEmptyTextsDoNothing)
{
    ClubRig r;
    // An empty text has no code to dispatch on, so nothing may be written or sent.
    r.A(QString());
    r.A(QStringLiteral("~whatever"));
    r.service(QString());
    // '3' is a club code but not a service code, so the service path must ignore it.
    r.service(QStringLiteral("3"));
    r.service(QStringLiteral("z"));
    // An empty trace proves that no text, table line, sent message, call or sound came from any of
    // the five inputs.
    EXPECT_TRUE(trace(r).isEmpty());
}

// --- chat lines ---------------------------------------------------------------

TEST(ClubChat, PublicLineGoesToTheClubChatWithoutSound)
{
    ClubRig r;
    // The character after the code, here 5, becomes the line's colour. The body "Mika: ide gas ->
    // svi" has no "->" before the colon, so it stays a public line.
    r.A(QStringLiteral("05Mika: ide gas -> svi"));
    ASSERT_EQ(r.view.lines.size(), 1);
    const kvtest::LobbyLine& l = r.view.lines[0];
    EXPECT_EQ(l.text, QStringLiteral("Mika: ide gas -> svi"));  // "->" typed by a member stays public
    EXPECT_EQ(l.colour, 5);
    EXPECT_FALSE(l.bold);
    EXPECT_EQ(l.pane, 0);
    EXPECT_TRUE(r.view.sounds.isEmpty());
}

TEST(ClubChat, PrivateLineWhileLookingAtTheLobby)
{
    ClubRig r;
    // Any non-zero idle count works here; a private line must reset it to zero.
    r.g.lobby.IdleTicks = 9;
    r.A(QStringLiteral("01Mika->Pera: tajna"));
    ASSERT_EQ(r.view.lines.size(), 1);
    EXPECT_EQ(r.view.lines[0].text, QStringLiteral("Mika->Pera: tajna"));
    EXPECT_EQ(r.view.lines[0].pane, 1);
    EXPECT_EQ(r.view.lines[0].colour, 1);
    EXPECT_FALSE(r.view.lines[0].bold);
    // Only private lines play this sound. The public-line test above expects no sound at all.
    EXPECT_EQ(r.view.sounds, QStringList{QStringLiteral("s3.wav")});
    EXPECT_TRUE(r.view.balloons.isEmpty());
    EXPECT_EQ(r.g.lobby.IdleTicks, 0);
}

TEST(ClubChat, PrivateLineWhileTheTableIsShownGetsTheTimeAndABalloon)
{
    ClubRig r;
    r.view.tableVisible = true;
    // While the table is shown, the private line is stamped with the rig's time and a balloon
    // alerts the user. Because the user is not spectating, nothing is copied into the table chat.
    r.A(QStringLiteral("03Mika->Pera: tajna"));
    ASSERT_EQ(r.view.lines.size(), 1);
    EXPECT_EQ(r.view.lines[0].text, QStringLiteral("(14:05) Mika->Pera: tajna"));
    EXPECT_EQ(r.view.balloons, QStringList{QStringLiteral("Dobili ste ličnu poruku...")});
    EXPECT_TRUE(r.view.tableLines.isEmpty());  // not spectating
}

TEST(ClubChat, SpectatorSeesPrivateLinesAtTheTableOnlyForCodeZero)
{
    // The same private line is sent once with code "0" and once with Chr(25). Only code "0" copies
    // it into a spectator's table chat, while the lobby line is written in both runs.
    for (const bool lobbyCode : {false, true}) {
        ClubRig r;
        r.g.session.IsSpectating = true;
        r.view.tableVisible = true;
        r.A((lobbyCode ? QString(Chr(25)) : QStringLiteral("0")) + QStringLiteral("3Mika->Pera: tajna"));
        EXPECT_EQ(r.view.tableLines.size(), lobbyCode ? 0 : 1) << lobbyCode;
        EXPECT_EQ(r.view.lines.size(), 1);
    }
}

TEST(ClubChat, ServerLineWhileTheTableIsShownGoesToBothChats)
{
    ClubRig r;
    r.view.tableVisible = true;
    // A line starting with "Server:" is copied to the table chat when the table is shown, and it
    // still lands in pane 0 of the lobby.
    r.A(QStringLiteral("02Server: restart u 3h"));
    EXPECT_EQ(r.view.tableLines, QStringList{QStringLiteral("Server: restart u 3h")});
    ASSERT_EQ(r.view.lines.size(), 1);
    EXPECT_EQ(r.view.lines[0].pane, 0);
}

TEST(ClubChat, EmptyChatBodyIsAnEmptyPublicLine)
{
    ClubRig r;
    // A message that is only the code has no colour character, so it falls back to colour 0 and
    // still writes one line.
    r.A(QStringLiteral("0"));
    ASSERT_EQ(r.view.lines.size(), 1);
    EXPECT_EQ(r.view.lines[0].colour, 0);
}

// --- response times -------------------------------------------------------------

TEST(ClubResponseTimes, PlayerTimeReadsTheFourCharactersAsADecimal)
{
    ClubRig r;
    r.club->PlayerQuery.ask(false);
    // The worked example: the four characters "01x5" become 1.5 seconds, and the rest of the body,
    // "Mika", is the player's name. The answer also closes the query.
    r.A(QStringLiteral("601x5Mika"));
    EXPECT_EQ(r.view.texts(), QStringList{QStringLiteral("Server: vreme odziva igrača Mika je 1.5 sekundi")});
    EXPECT_FALSE(r.club->PlayerQuery.pending());
    r.view.clear();
    r.view.tableVisible = true;
    r.club->PlayerQuery.ask(false);
    // A message with no body still prints, with an empty name and 0.0. It goes to the table chat
    // because the table is visible.
    r.A(QStringLiteral("6"));  // short: no name, time 0
    EXPECT_EQ(r.view.tableLines, QStringList{QStringLiteral("Vreme odziva igrača  je 0.0 sekundi")});
}

TEST(ClubResponseTimes, OwnTimeIsMeasuredOnTheMonotonicClockAcrossMidnight)
{
    ClubRig r;
    // The day clock starts half a second before midnight, while the monotonic counter starts at an
    // arbitrary base.
    r.view.timer = 86399.5;
    r.view.monotonicMs = 5'000'000;
    r.club->OwnQuery.ask(false);
    // The day clock wraps at midnight; the measure does not.
    r.view.timer = 0.7;
    // The monotonic counter moves on 1200 ms while the day clock wraps to 0.7. The expected 1.2
    // seconds can only come from the monotonic difference.
    r.view.monotonicMs += 1200;
    r.A(QStringLiteral("3"));
    EXPECT_EQ(r.view.texts(), QStringList{QStringLiteral("Server: Vaše vreme odziva je 1.2 sekundi")});
    EXPECT_FALSE(r.club->OwnQuery.pending());
}

TEST(ClubResponseTimes, AnswersWithoutAPendingQueryAreIgnored)
{
    ClubRig r;
    // Never asked, answered twice, and asked but expired after 30 s.
    r.A(QStringLiteral("3"));
    r.A(QStringLiteral("601x5Mika"));
    r.club->OwnQuery.ask(false);
    // The first answer after asking is shown as 0.0 because no time has passed. The second answer
    // finds no pending query and is dropped.
    r.A(QStringLiteral("3"));
    r.A(QStringLiteral("3"));
    r.club->PlayerQuery.ask(false);
    r.view.monotonicMs += kv::ResponseTimeQuery::kExpiryMs;
    r.A(QStringLiteral("601x5Mika"));
    EXPECT_EQ(r.view.texts(), QStringList{QStringLiteral("Server: Vaše vreme odziva je 0.0 sekundi")});
    EXPECT_TRUE(r.view.tableLines.isEmpty());
}

TEST(ClubOptionsStored, TheAnswerGoesToTheOptionsDialogAndWritesNoChatLine)
{
    ClubRig r;
    // Code q writes its confirmation into the options dialog's status and adds nothing to the
    // lobby chat.
    r.A(QStringLiteral("q"));
    EXPECT_TRUE(r.view.lines.isEmpty());
    EXPECT_EQ(r.view.optionsStatus, QStringLiteral("Vaš izbor je zapamćen! Pritisnite 'Izlaz'"));
}

}  // namespace
