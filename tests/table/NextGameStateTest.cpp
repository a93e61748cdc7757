// A table prepared for the next game holds nothing of the game before: after
// a game ended in each way a game ends, the next game's start leaves the
// three players' tables and a spectator's table, field by field, as it
// leaves the tables of clients that have just started. Every data member of
// the table's models is either compared or listed as kept from game to game
// with its reason; a member added later and on neither list fails the test.
#include "NextGameRig.h"
#include "support/SameFields.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kvtest;

namespace {

// One client's table models.
struct Table {
    const kv::TableEngine& e;
    const kv::Globals& g;
    const kv::TableStart& start;
};

struct Field {
    QString name;  // as declared: "Phase", "TableGlobals::Hands", "frmMenu.mnPreuzmiPad"
    std::function<QString(const Table&, const Table&)> differs;  // where, "" when alike
    // Compared at a seated player's table only: a spectator's preparation
    // leaves the seated player's items and tool buttons as they were.
    bool seatedOnly = false;
};

struct Kept {
    const char* name;
    const char* why;
};

#define ENGINE(m) Field{QStringLiteral(#m), [](const Table& a, const Table& b) { return DifferenceOf(a.e.m, b.e.m); }}
#define MENU(m)                                                                                                  \
    Field{QStringLiteral("frmMenu." #m), [](const Table& a, const Table& b) { return DifferenceOf(a.e.frmMenu.m, b.e.frmMenu.m); }}
#define TABLE(m)                                                                                                 \
    Field{QStringLiteral("TableGlobals::" #m), [](const Table& a, const Table& b) { return DifferenceOf(a.g.table.m, b.g.table.m); }}
#define SESSION(m)                                                                                               \
    Field{QStringLiteral("SessionGlobals::" #m),                                                                 \
          [](const Table& a, const Table& b) { return DifferenceOf(a.g.session.m, b.g.session.m); }}
#define TOOL(m, i)                                                                                               \
    Field{QStringLiteral(#m "[" #i "]"), [](const Table& a, const Table& b) { return DifferenceOf(a.e.m[i], b.e.m[i]); }}
#define START(m)                                                                                                 \
    Field{QStringLiteral("TableStart::" #m), [](const Table& a, const Table& b) { return DifferenceOf(a.start.m, b.start.m); }}

Field SeatedOnly(Field f)
{
    f.seatedOnly = true;
    return f;
}

// An engine field compared with a part of it left out: `leaveOut` clears
// that part on both sides first.
template <typename T, typename F>
Field EngineFieldBut(const QString& name, T kv::TableEngine::*field, F leaveOut)
{
    return {name, [field, leaveOut](const Table& a, const Table& b) {
                T x = a.e.*field;
                T y = b.e.*field;
                leaveOut(x);
                leaveOut(y);
                return DifferenceOf(x, y);
            }};
}

// The hand's cards but their Left: the first card's place carries the
// member's layout of the hand (spread or compact), which the hand display
// reads and keeps at every deal.
Field HandCards()
{
    return EngineFieldBut(QStringLiteral("P"), &kv::TableEngine::P, [](auto& cards) {
        for (kv::CardPictureState& c : cards)
            c.Left = 0;
    });
}

// The action buttons but their captions' Top: the look of the last press
// and release (the design place until the first press), not the game's.
Field CallButtons()
{
    return EngineFieldBut(QStringLiteral("L"), &kv::TableEngine::L, [](auto& buttons) {
        for (kv::LabelState& l : buttons)
            l.Top = 0;
    });
}

// The call buttons' state but element 0, the seat of the last turn: every
// hand's first turn writes it before the status line or the record reads it.
Field CallButtonStateButTheLastTurn()
{
    return EngineFieldBut(QStringLiteral("CallButtonState"), &kv::TableEngine::CallButtonState,
                          [](auto& state) { state[0] = 0; });
}

// The hand and game state: compared.
const std::vector<Field>& ComparedFields()
{
    static const std::vector<Field> fields = {
        // The table window's controls.
        ENGINE(Igrac), ENGINE(Igrac1), CallButtons(), ENGINE(PicL), HandCards(), ENGINE(P1), ENGINE(Grid1), ENGINE(Grid2),
        ENGINE(Odneto), ENGINE(Konrez), ENGINE(Igra_se), ENGINE(Kraj), ENGINE(Notice), ENGINE(Izvestaj), ENGINE(Status),
        ENGINE(Label1), ENGINE(picFilm), ENGINE(lblFilm), ENGINE(Refes), ENGINE(Moze),
        ENGINE(Faca1), ENGINE(Text1), ENGINE(Text2), ENGINE(Picture4), ENGINE(Picture5), ENGINE(Image1),
        ENGINE(Image4), ENGINE(PKrajP), ENGINE(Frame3), ENGINE(Vreme), ENGINE(TimerKibic), ENGINE(TimerV),
        ENGINE(timerOdbrojava), ENGINE(TimerKraj), ENGINE(TimerFlip), ENGINE(TimerKibic1),
        ENGINE(UnsureOfTheDealer), ENGINE(Label4),
        // The hand.
        ENGINE(Phase), ENGINE(HandState), ENGINE(DealerSeat), ENGINE(PlayOrder), ENGINE(SeatToAct),
        CallButtonStateButTheLastTurn(), ENGINE(CallButtonFlags), ENGINE(MoveCounter), ENGINE(FaceShownAt),
        ENGINE(ReadyReportsReceived), ENGINE(DealtDeck), ENGINE(Talon), ENGINE(DealRecord), ENGINE(SeatCallText),
        ENGINE(SeatBidLevel), ENGINE(BiddingLap), ENGINE(CardSent), ENGINE(HoverFlags), ENGINE(ButtonPressed),
        ENGINE(ButtonPressTime), ENGINE(ConfirmCode), ENGINE(DiscardedCards), ENGINE(FinalCalls),
        ENGINE(CardLifted), ENGINE(TalonShowMode), ENGINE(HoldIncoming), ENGINE(UndoRequestSeat),
        ENGINE(UndoRequestData), ENGINE(UndoWasEnabled), ENGINE(EndGameAgreements), ENGINE(SavedGameRecord),
        ENGINE(PendingSpectators), ENGINE(SpectatorWaitTicks), ENGINE(TrickCards), ENGINE(TrickCardBySeat),
        ENGINE(PlayedCard), ENGINE(PlayedCardPos),
        ENGINE(CompetitionKind), ENGINE(LastStatusCode),
        // Table completion and the relay.
        ENGINE(Igrac3), ENGINE(Igrac4), ENGINE(LicDo1), ENGINE(imgTalon), ENGINE(Frame2), ENGINE(ListKon),
        ENGINE(SnapshotMark), ENGINE(SnapshotText), ENGINE(ReportText), ENGINE(ReviewFileName), ENGINE(CreditGame),
        ENGINE(JoiningTable),
        // Bidding, contract, the talon flip and the sheet.
        ENGINE(GameCallValue), ENGINE(FollowState), ENGINE(FlipPointsA), ENGINE(ScoreRowCount),
        ENGINE(ScoreRowsWritten), ENGINE(ScoreRowSeatFlags), ENGINE(ScoreRowDefenderValues), ENGINE(SeatHandMark),
        ENGINE(SeatResults), ENGINE(PackedSeatResults), ENGINE(HandValue), ENGINE(DefenderOrder), ENGINE(UnderRefe),
        // Proposals, questions, pauses, the take-back.
        ENGINE(Frame1), ENGINE(Frame22), ENGINE(Text11), ENGINE(BuleProposals), ENGINE(BuleQuestions),
        ENGINE(BuleProposalOrdinal), ENGINE(BuleOrdinalKnown), ENGINE(BuleLineJustWritten), ENGINE(UndoAgreements),
        ENGINE(GameRecordFlag), ENGINE(EndAcceptSeats), ENGINE(DeleteAcceptSeats), ENGINE(EndConfirmSeats),
        ENGINE(UndoAllowSeats), ENGINE(ReadySeats), ENGINE(SelfPenaltyProposed), ENGINE(UndoTexts),
        ENGINE(UndoNumbers), ENGINE(UndoMoveCounter), ENGINE(UndoSeatTexts), ENGINE(UndoStrings1),
        ENGINE(UndoStrings2), ENGINE(UndoIntegers), ENGINE(UndoBooleans), ENGINE(PendingQuestions),
        // Card play and scoring.
        ENGINE(Picture1), ENGINE(TrickSuits), ENGINE(TrickWinnerPos), ENGINE(TricksPlayed),
        ENGINE(TrickRecords), ENGINE(CardSuitCaller), ENGINE(ClaimHand), ENGINE(DefenderBule),
        ENGINE(SeatHandResults), ENGINE(FallTakenOver), ENGINE(HandScored), ENGINE(LastScoreReport),
        // The tool buttons: F4's and F5's at a seated player's table only, the
        // rest (the complaint key among them) at every table.
        SeatedOnly(TOOL(PicF, 0)), SeatedOnly(TOOL(lblF, 0)), SeatedOnly(TOOL(PicF, 1)), TOOL(PicF, 2),
        TOOL(PicF, 3), SeatedOnly(TOOL(lblF, 1)), TOOL(lblF, 2), TOOL(lblF, 3),
        // The table's items of the client's menu holder.
        SeatedOnly(MENU(mnZavPart)), SeatedOnly(MENU(mnBrisanjePartije)), SeatedOnly(MENU(mnPreuzmiPad)),
        SeatedOnly(MENU(Meni3)), MENU(mnVratiPotez), SeatedOnly(MENU(mnPredajRuku)), SeatedOnly(MENU(mnIstorija)),
        SeatedOnly(MENU(Meni1)),
        MENU(mnPrethodneRuke), MENU(mnSlikaIgraca2), MENU(mnSlikaIgraca3), MENU(IgraciPartije),
        // The game at the table.
        TABLE(PlayerNames), TABLE(Hands), TABLE(PauseTotal), TABLE(SeatGender), TABLE(ScoreSheet),
        TABLE(RefeMarks), TABLE(HandNumber), TABLE(PendingSortOrder), TABLE(PauseCurrent), TABLE(PausePermitted),
        TABLE(EndGameAccepts), TABLE(EndGameProposed), TABLE(DeleteGameAccepts), TABLE(DeleteGameProposed),
        TABLE(FriendsGame),
        // The session at the table.
        SESSION(IsAtTable), SESSION(IsSpectating), SESSION(MySeat), SESSION(CurrentGameId), SESSION(ReviewMode),
        SESSION(AwaitingReconnect), SESSION(InterruptCountdownFlag), SESSION(Rewatch),
        // The session's start (its events keep nothing of a game: see below).
        START(menu), START(LkKr), START(Image6Face), START(Image8Face), START(ResumingGame), START(PendingBule),
        START(PendingRefe), START(ResponseQueryTime), START(ConnectTicks), START(GridR1), START(Grid4),
        START(LicDo), START(OdnRuke),
    };
    return fields;
}

// Kept from game to game on purpose.
const std::vector<Kept>& KeptFields()
{
    static const std::vector<Kept> kept = {
        {"Label7", "the lobby's caption, taken on entering a table"},
        {"frmMenu", "the client's menu holder; the table's items are compared one by one"},
        {"HandCardTop", "the window's layout, set when the window is loaded"},
        {"TrickCardLeft", "the places of the trick's cards, set at the window's load and by the deck's style"},
        {"TrickCardTop", "the places of the trick's cards, set at the window's load and by the deck's style"},
        {"PhotoUrl", "written with the web site's address before each photo is loaded"},
        {"WebSiteAddress", "configuration"},
        {"PlayerPicturesOff", "the member's option"},
        {"TableMinimized", "the window's state, not the game's"},
        {"FlipPictureWidth", "the size of the talon's pictures"},
        {"FlipPictureHeight", "the size of the talon's pictures"},
        {"TrickPauseMs", "configuration of the pause after a trick"},
        {"TipsEnabled", "the account's setting, from the login"},
        {"ownFrmMenu_", "the headless stand-in of the client's menu holder"},
        {"scoreSheetCache_", "the drawing's memo; it checks every row it keeps against the sheet it draws"},
        {"statusView_", "the status texts' memo; it checks what it read against the table"},
        {"statusMemo_", "the status texts' memo of the texts made"},
        {"g_", "the client's wiring"},
        {"sink_", "the client's wiring"},
        {"view_", "the client's wiring"},
        {"port_", "the client's wiring"},
        {"clock_", "the client's wiring"},
        {"random_", "the client's wiring"},
        {"SeatRotation", "set by the game start for a player and by the table's summary for a spectator, before any use"},
        {"RefeLeft", "the refe of an accepted invitation, which the game start takes (a spectator's: his summary)"},
        {"TableGlobals::SeatBule", "(1): the bule of an accepted invitation, which the game start takes; the game "
                                   "start (a spectator's summary) writes all three before any use"},
        {"TableGlobals::ScrambleKey", "drawn anew by every table-ready (or the spectator's summary) before any use"},
        {"TableGlobals::ClickedSeat", "written by each right click on a name before its menu reads it"},
        {"SessionGlobals::UserName", "the member's, for the whole run"},
        {"SessionGlobals::UserPassword", "the member's, for the whole run"},
        {"SessionGlobals::IsConnected", "the connection's"},
        {"SessionGlobals::MyStatus", "the member's, from the login"},
        {"SessionGlobals::JudgeLevel", "the member's, from the login"},
        {"SessionGlobals::MachineId", "the machine's"},
        {"SessionGlobals::InvisibleLogin", "the member's, from the login"},
        {"SessionGlobals::CommandLineText", "the program's start"},
        {"SessionGlobals::SavedPassword", "the member's setting"},
        {"SessionGlobals::CreditChoice", "the member's setting"},
        {"SessionGlobals::MessageGender", "the member's setting"},
        {"SessionGlobals::PlayWithCategories", "the member's setting"},
        {"SessionGlobals::FinishedGamesFilter", "the member's option"},
        {"SessionGlobals::DownloadUrl", "the club's, from the login"},
        {"SessionGlobals::ShellResult", "the last program started from the client"},
        {"SessionGlobals::UnwrittenPendingRecord",
         "the client's for the run: a game's record the disk refused, sent at the next login or written at the end"},
        {"TableStart::g_", "the client's wiring"},
        {"TableStart::t_", "the client's wiring"},
        {"TableStart::s_", "the client's wiring"},
        {"TableStart::settings_", "the client's wiring"},
        {"TableStart::sink_", "the client's wiring"},
        {"TableStart::random_", "the client's wiring"},
        {"TableStart::port_", "the client's wiring"},
        {"TableEvents::DisconnectSeq", "zeroed by the client's start port (ResetDisconnectSeq) as the table is prepared"},
        {"TableEvents::lblOdbrojava", "the countdown's label, written by every countdown's start before it shows"},
        {"TableEvents::CountdownStart", "configuration of the countdown"},
        {"TableEvents::CountdownFloor", "configuration of the countdown"},
        {"TableEvents::t_", "the client's wiring"},
        {"TableEvents::port_", "the client's wiring"},
    };
    return kept;
}

// The members each model declares, named as the lists name them.
QStringList DeclaredMembers()
{
    const QString src = QStringLiteral(KV_SOURCE_DIR "/src/");
    QStringList out = MemberNames(src + QStringLiteral("engine/TableEngine.h"), QStringLiteral("class"),
                                  QStringLiteral("TableEngine"));
    const struct {
        const char* header;
        const char* kind;
        const char* type;
    } models[] = {
        {"state/Globals.h", "struct", "TableGlobals"},
        {"state/Globals.h", "struct", "SessionGlobals"},
        {"table/TableStart.h", "class", "TableStart"},
        {"table/TableEvents.h", "class", "TableEvents"},
    };
    for (const auto& m : models) {
        const QStringList names = MemberNames(src + QLatin1String(m.header), QLatin1String(m.kind), QLatin1String(m.type));
        EXPECT_FALSE(names.isEmpty()) << m.type;
        for (const QString& n : names)
            out << QLatin1String(m.type) + QStringLiteral("::") + n;
    }
    return out;
}

QStringList Differences(const Table& played, const Table& fresh)
{
    QStringList out;
    const bool spectator = played.g.session.IsSpectating;
    for (const Field& f : ComparedFields())
        if (const QString d = f.seatedOnly && spectator ? QString() : f.differs(played, fresh); !d.isEmpty())
            out << f.name + (d == QLatin1String("=") ? QString() : d);
    return out;
}

Table PlayerTable(GameAfterGame& t, int seat)
{
    return {*t.h.clients[seat].engine, t.h.clients[seat].g, t.club.players[seat]->start};
}

Table SpectatorTable(GameAfterGame& t)
{
    return {*t.spectator->engine, t.spectator->g, t.spectator->session->start};
}

}  // namespace

TEST(NextGame, EveryMemberOfTheTablesModelsIsComparedOrKeptWithItsReason)
{
    const QStringList declared = DeclaredMembers();
    ASSERT_GT(declared.size(), 150);
    QStringList listed;
    for (const Field& f : ComparedFields())
        if (!f.name.startsWith(QLatin1String("frmMenu.")))
            listed << f.name.section(u'[', 0, 0);
    for (const Kept& k : KeptFields()) {
        EXPECT_GT(qstrlen(k.why), 0u) << k.name;
        EXPECT_FALSE(listed.contains(QLatin1String(k.name))) << k.name << " is compared and kept";
        listed << QLatin1String(k.name);
    }
    for (const QString& m : declared)
        EXPECT_TRUE(listed.contains(m)) << m.toStdString()
                                        << " is neither compared nor kept: compare it below, or list it as kept "
                                           "with the reason it outlives a game";
    for (const QString& m : listed)
        EXPECT_TRUE(m == QLatin1String("frmMenu") || declared.contains(m)) << m.toStdString() << " is not declared";
}

TEST(NextGame, AfterEveryEndTheNextGamesTablesAreThoseOfClientsThatHaveJustStarted)
{
    for (GameEndWay way : kEveryGameEnd) {
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(std::string(GameEndName(way)) + ", seed " + std::to_string(seed));
            const int watched = 1 + int(seed % 3);
            GameAfterGame played(seed, watched);
            played.stageHand = 1 + int(seed % 2);
            played.startGame(1, FirstGameBule(way), 2);
            ASSERT_TRUE(played.endGame(way)) << played.failure.toStdString();
            played.sendGameStart(2, 30, 1);
            played.watch();

            GameAfterGame fresh(seed, watched);
            fresh.sendGameStart(2, 30, 1);
            fresh.watch();

            for (int s = 1; s <= 3; ++s)
                EXPECT_EQ(Differences(PlayerTable(played, s), PlayerTable(fresh, s)).join(QStringLiteral(", ")).toStdString(),
                          "")
                    << "seat " << s;
            EXPECT_EQ(Differences(SpectatorTable(played), SpectatorTable(fresh)).join(QStringLiteral(", ")).toStdString(), "")
                << "the spectator";

            // "Predloži ZAVRŠETAK partije" waits for a hand's end: off after
            // the preparation and through the first hand, on while its "OK"
            // is offered, off at each player once he has pressed his own.
            auto proposable = [&](int s) { return played.p(s).frmMenu.mnZavPart.Enabled; };
            for (int s = 1; s <= 3; ++s)
                EXPECT_FALSE(proposable(s)) << "seat " << s << " after the preparation";
            int offeredInPlay = 0;
            ASSERT_TRUE(played.playTheFirstHand([&] {
                for (int s = 1; s <= 3; ++s)
                    offeredInPlay += proposable(s) ? 1 : 0;
            })) << played.failure.toStdString();
            EXPECT_EQ(offeredInPlay, 0) << "offered during the first hand";
            ASSERT_FALSE(played.p(1).Kraj.Visible);
            for (int s = 1; s <= 3; ++s)
                EXPECT_TRUE(proposable(s)) << "seat " << s << " at the first hand's OK";
            for (int s = 1; s <= 3; ++s) {
                played.h.press(s, 0);
                played.club.pump();
                EXPECT_FALSE(proposable(s)) << "seat " << s << " after his OK";
                if (s < 3) {
                    EXPECT_TRUE(proposable(s + 1)) << "seat " << s + 1 << " before his OK";
                }
            }
        }
    }
}
