#pragma once
// Games one after another at one table: the three players' tables and a
// spectator's table of the spectator rig, kept from game to game as a running
// client keeps them, each with its game's end wired as the client wires it
// (the engine's end calls reach the table's GameEnd). A game is started with
// "Y" and "V" as the server starts it, played on seeded moves, and ended in
// one of the ways a game ends; the server's side of an end is played by the
// stand-in: the spectator is let go at any end ("Ag", "AJ"), a player who
// lost his connection gets nothing until the next game, the countdown's
// report is answered by the break "O", and a resume by a resumed "Y" with
// the last record a waiting player sent. A game ended while the talon turns
// over keeps its flips where the end found them: the next game's start finds
// them running, and must not rely on their last step.
#include "SpectatorRig.h"
#include "engine/SeededGame.h"
#include "records/ReplayModel.h"
#include "table/GameEnd.h"

#include <memory>
#include <random>

namespace kvtest {

// The ways a game ends.
enum class GameEndWay {
    Natural,            // played to its end, confirmed by all three
    AgreedBeforeDeal,   // an end agreed between two hands, before the next deal
    AgreedInBidding,
    AgreedAfterTalon,   // after the declarer's discard, before the play
    AgreedInPlay,
    AgreedBeforeOks,    // between a hand's last move and the players' "OK"
    Deleted,            // a deletion agreed during a hand
    BrokenOff,          // a player lost, the countdown ran out
    ResumedThenEnded,   // a player lost, the game resumed, then an agreed end
    BrokenOffInTheFlip, // a player breaks it off while the talon turns over
    BrokenOffWhileATakeBackWaits,  // the player who asked to take back his card breaks it off
                                   // before the last answer
    BrokenOffWhileABuleProposalWaits,  // a player lost, the countdown ran out, a bule proposal
                                       // answered once
    AgreedAfterABetlsClaim,  // the declarer of a Betl could no longer be made to take a trick;
                             // an agreed end before the hand's OKs
};

inline constexpr GameEndWay kEveryGameEnd[] = {
    GameEndWay::Natural,         GameEndWay::AgreedBeforeDeal, GameEndWay::AgreedInBidding,
    GameEndWay::AgreedAfterTalon, GameEndWay::AgreedInPlay,    GameEndWay::AgreedBeforeOks,
    GameEndWay::Deleted,         GameEndWay::BrokenOff,        GameEndWay::ResumedThenEnded,
    GameEndWay::BrokenOffInTheFlip, GameEndWay::BrokenOffWhileATakeBackWaits,
    GameEndWay::BrokenOffWhileABuleProposalWaits, GameEndWay::AgreedAfterABetlsClaim,
};

inline const char* GameEndName(GameEndWay w)
{
    switch (w) {
    case GameEndWay::Natural: return "natural end";
    case GameEndWay::AgreedBeforeDeal: return "agreed end before the deal";
    case GameEndWay::AgreedInBidding: return "agreed end during the bidding";
    case GameEndWay::AgreedAfterTalon: return "agreed end after the talon";
    case GameEndWay::AgreedInPlay: return "agreed end during play";
    case GameEndWay::AgreedBeforeOks: return "agreed end before the hand's OKs";
    case GameEndWay::Deleted: return "deletion";
    case GameEndWay::BrokenOff: return "break-off after the countdown";
    case GameEndWay::ResumedThenEnded: return "resume, then an agreed end";
    case GameEndWay::BrokenOffInTheFlip: return "break-off during the talon's flip";
    case GameEndWay::BrokenOffWhileATakeBackWaits: return "break-off with a take-back request open";
    case GameEndWay::BrokenOffWhileABuleProposalWaits: return "break-off with a bule proposal open";
    case GameEndWay::AgreedAfterABetlsClaim: return "agreed end after a Betl's claim";
    }
    return "?";
}

// The first game's bule: enough for the stages of an early end to come
// before the game's own end; a game played to its end is a short one.
inline int FirstGameBule(GameEndWay w) { return w == GameEndWay::Natural ? 20 : 100; }

// The windows around the table: nothing of them decides an end here.
struct QuietGameEndPort : kv::GameEndPort {
    bool TableWindowHidden() const override { return false; }
    void StartServerConnection() override {}
    void EmptyLobbyGrids() override {}
    void SaveAndQuit() override {}
    bool JudgingPanelVisible() const override { return false; }
    void AppendTableLogLine(const QString&) override {}
    void CloseReview() override {}
    void OdvojPoruke() override {}
    void mnPrethodneRuke_Click() override {}
};

class GameAfterGame {
public:
    // Seat `watched` is followed by the spectator.
    GameAfterGame(std::uint32_t seed, int watched)
        : rng(seed), h(seed, 1, kv::Chr(1 + int(seed % 20)), RelayHarness::Seating::Announced), club(h, seed)
    {
        for (int s = 1; s <= 3; ++s) {
            RecordingEnginePort& p = h.clients[s].port;
            ends[s] = std::make_unique<kv::GameEnd>(h.clients[s].g, *h.clients[s].engine, endPort);
            kv::GameEnd* end = ends[s].get();
            p.onKrajPartije1 = [end] { end->KrajPartije1(); };
            p.onReportGameEnd = [end] { end->ReportGameEnd(); };
            p.onEndDeletedGame = [end] { end->EndDeletedGame(); };
            replays[s] = std::make_unique<kv::ReplayModel>(h.clients[s].g, *h.clients[s].engine);
        }
        spectator = &club.addWatcher(QStringLiteral("Kibic"), watched);
        replays[0] = std::make_unique<kv::ReplayModel>(spectator->g, *spectator->engine);
        ends[0] = std::make_unique<kv::GameEnd>(spectator->g, *spectator->engine, endPort);
        kv::GameEnd* end = ends[0].get();
        spectator->port.onKrajPartije1 = [end] { end->KrajPartije1(); };
        spectator->port.onReportGameEnd = [end] { end->ReportGameEnd(); };
        spectator->port.onEndDeletedGame = [end] { end->EndDeletedGame(); };
        club.onBoundary = [this](const QString& m) {
            if (IsDeal(m))
                ++dealt;
        };
        // The talon's flips stand still while a test holds them.
        h.holdFlip = [this](const kv::TableEngine& e) {
            return holdingFlips && hand() >= stageHand && (e.TalonShowMode == 1 || e.TalonShowMode == 2);
        };
        const auto relayed = h.onPost;
        h.onPost = [this, relayed](int from, const QString& text) {
            relayed(from, text);
            if (offline)
                h.clients[offline].inbox.clear();
        };
    }

    // The server starts game number `game` of `bule` and `refe` at the table:
    // "Y" to each player, then "V". The spectator asks to watch it.
    void startGame(int game, int bule, int refe)
    {
        setGameNumber(game);
        dealt = 0;
        club.startGame(bule, refe);
        club.pump();
        watch();
    }

    // Only the game start "Y" of game `game` to each player (the table's
    // preparation), as startGame sends it; nothing else.
    void sendGameStart(int game, int bule, int refe)
    {
        setGameNumber(game);
        dealt = 0;
        for (int s = 1; s <= 3; ++s) {
            club.players[s]->start.BeginGameStart();
            club.players[s]->start.HandleGameStart(gameStartBody(s, bule, refe));
        }
    }

    // The table-ready "V" of the game sendGameStart started: its first hand
    // is dealt and played to its end (before any "OK"), `eachMove` looked at
    // before every move. False, with `failure`, when the table got stuck.
    template <class F>
    bool playTheFirstHand(F eachMove)
    {
        for (int s = 1; s <= 3; ++s)
            club.players[s]->start.HandleTableReady();
        club.pump();
        for (int i = 0; i < 3000; ++i) {
            if (HandIsOver(p(1)))
                return true;
            eachMove();
            if (!step())
                return false;
        }
        return fail(QStringLiteral("the first hand did not end"));
    }

    // The spectator's "D" for the seat he follows, as from the lobby.
    void watch()
    {
        spectator->g.session.CurrentGameId = h.clients[1].g.session.CurrentGameId;
        spectator->wentToClub = false;
        spectator->spectate();
        club.pump();
    }

    // Plays game 1 up to where `way` ends it, and ends it there. False, with
    // `failure`, when the table got stuck or the place was never reached.
    bool endGame(GameEndWay way)
    {
        switch (way) {
        case GameEndWay::Natural:
            if (!playUntil([](GameAfterGame& t) { return t.p(1).Kraj.Visible; }, 20000))
                return false;
            for (int s = 1; s <= 3; ++s) {
                p(s).ConfirmGameEnd();
                club.pump();
            }
            break;
        case GameEndWay::AgreedBeforeDeal:
            if (!playUntil([](GameAfterGame& t) { return t.hand() >= t.stageHand && HandIsOver(t.p(1)); }))
                return false;
            if (p(1).Kraj.Visible)
                return fail(QStringLiteral("the game ended at hand %1").arg(hand()));
            // Two players confirm the hand; the deal waits for the third.
            for (int s : {2, 3}) {
                h.press(s, 0);
                club.pump();
            }
            agree(1, false);
            break;
        case GameEndWay::AgreedInBidding:
            if (!playUntil([](GameAfterGame& t) {
                    return t.hand() >= t.stageHand && t.p(1).Phase == 2 && t.anyCall();
                }))
                return false;
            agree(1 + int(rng() % 3), false);
            break;
        case GameEndWay::AgreedAfterTalon:
            if (!playUntil([](GameAfterGame& t) {
                    return t.hand() >= t.stageHand && t.p(1).DiscardedCards.size() == 2 && t.p(1).Phase < 16;
                }))
                return false;
            agree(1 + int(rng() % 3), false);
            break;
        case GameEndWay::AgreedInPlay:
            if (!playUntil(inPlay))
                return false;
            agree(1 + int(rng() % 3), false);
            break;
        case GameEndWay::AgreedBeforeOks:
            if (!playUntil([](GameAfterGame& t) {
                    return t.hand() >= t.stageHand && HandIsOver(t.p(1)) && !t.p(1).Kraj.Visible;
                }))
                return false;
            agree(1 + int(rng() % 3), false);
            break;
        case GameEndWay::Deleted:
            if (!playUntil(inPlay))
                return false;
            agree(1 + int(rng() % 3), true);
            break;
        case GameEndWay::BrokenOff:
            if (!playUntil(inPlay))
                return false;
            breakAfterTheCountdown();
            break;
        case GameEndWay::ResumedThenEnded: {
            if (!playUntil(inPlay))
                return false;
            loseConnection(3);
            QString record;
            for (const QString& r : h.clients[1].link->requests)
                if (r.startsWith(QLatin1String("w1")))
                    record = r.mid(2);
            if (record.size() <= 17)
                return fail(QStringLiteral("no record to resume from"));
            offline = 0;
            h.clients[3].inbox.clear();
            resume(record);
            if (!playUntil([](GameAfterGame& t) { return t.p(1).Phase == 16 || HandIsOver(t.p(1)); }, 400))
                return false;
            agree(1 + int(rng() % 3), false);
            break;
        }
        case GameEndWay::BrokenOffInTheFlip:
            holdingFlips = true;
            if (!playUntil([](GameAfterGame& t) { return t.hand() >= t.stageHand && !t.turningTalons().empty(); }))
                return false;
            if (!breakOff(pick(turningTalons())))
                return false;
            break;
        case GameEndWay::BrokenOffWhileATakeBackWaits: {
            if (!playUntil([](GameAfterGame& t) {
                    return inPlay(t) && t.p(1).PlayOrder.size() == 3 && t.takeBackOffered() != 0 && !t.questionOpen();
                }))
                return false;
            const int asker = takeBackOffered();
            p(asker).VratiPotez();
            club.pump();
            // One of the two others allows it; the third has still to answer.
            const int allower = pick(asking(QStringLiteral("Dozvoljavate:")));
            if (allower == 0)
                return fail(QStringLiteral("nobody is asked to allow the take-back"));
            p(allower).cmdDa_MouseUp();
            club.pump();
            if (p(asker).UndoRequestSeat != asker || asking(QStringLiteral("Dozvoljavate:")).size() != 1)
                return fail(QStringLiteral("the take-back request does not wait for its last answer"));
            if (!breakOff(asker))
                return false;
            break;
        }
        case GameEndWay::BrokenOffWhileABuleProposalWaits: {
            if (!playUntil([](GameAfterGame& t) { return inPlay(t) && !t.questionOpen(); }))
                return false;
            // A player proposes to add 4 bule, as his table's chat command
            // does; the next seat agrees, the third has still to answer.
            const int proposer = 1 + int(rng() % 3);
            h.clients[proposer].link->Salji(QStringLiteral("#") + kv::Chr(1) + QString::number(proposer)
                                            + QStringLiteral("4"));
            p(proposer).ProposeBuleChange(true, 4);
            club.pump();
            const int agreeing = proposer % 3 + 1;
            if (!asking(QStringLiteral("Slažem se:  ")).contains(agreeing))
                return fail(QStringLiteral("seat %1 is not asked about the bule").arg(agreeing));
            p(agreeing).cmdDa_MouseUp();
            club.pump();
            if (p(proposer).BuleProposals[proposer].BuleProposalAgreements != 1)
                return fail(QStringLiteral("the bule proposal does not wait for its last answer"));
            breakAfterTheCountdown();
            break;
        }
        case GameEndWay::AgreedAfterABetlsClaim:
            if (!playUntil([](GameAfterGame& t) {
                    kv::TableEngine& e = t.p(1);
                    return t.hand() >= t.stageHand && e.Phase == 18 && e.ContractValue() == 6 && e.ClaimMade() == 1
                           && !e.Kraj.Visible;
                }, 60000))
                return false;
            agree(1 + int(rng() % 3), false);
            break;
        }
        finishEnd();
        holdingFlips = false;
        return failure.isEmpty();
    }

    // Everything after the end's last message: the leave timers run, the
    // spectator is let go, the lost player stays away until the next game.
    void finishEnd()
    {
        club.pump();
        for (int s = 1; s <= 3; ++s)
            if (h.clients[s].engine->TimerKraj.Enabled)
                club.players[s]->events.TimerKraj_Timer();
        if (spectator->engine->TimerKraj.Enabled)
            spectator->session->events.TimerKraj_Timer();
        letSpectatorGo();
        club.pump();
        offline = 0;
        for (int s = 1; s <= 3; ++s)
            h.clients[s].inbox.clear();
    }

    // One step of the game: a question answered, a confirmation, a tick while
    // a player waits for a spectator, or the seeded move. False when nobody
    // can go on (`failure` says why).
    bool step()
    {
        club.pump();
        for (int s = 1; s <= 3; ++s) {
            kv::TableEngine& e = p(s);
            if (e.PKrajP.Visible) {
                e.cmdDa_MouseUp();
                club.pump();
                return true;
            }
        }
        kv::TableEngine& e1 = p(1);
        if (HandIsOver(e1) && !e1.Kraj.Visible) {
            for (int s = 1; s <= 3; ++s) {
                kv::TableEngine& e = p(s);
                if (e.L[0].Enabled && e.L[0].Caption == QLatin1String("OK")) {
                    h.press(s, 0);
                    club.pump();
                    return true;
                }
            }
            if (club.holdsReadyReport()) {
                club.tick();
                return true;
            }
            return fail(QStringLiteral("nobody confirms hand %1").arg(hand()));
        }
        if (h.actingSeat() == 0 && e1.Phase != 16 && club.holdsReadyReport()) {
            club.tick();
            return true;
        }
        // Now and then a player thinks a while: the think clocks run.
        if (++steps % 23 == 0) {
            club.tick();
            return true;
        }
        const QString error = PlaySeededMove(h, rng);
        club.pump();
        if (!error.isEmpty())
            return fail(error);
        ++moves;
        return true;
    }

    // The hand being played or ended last (1 the first of the game).
    int hand() const { return dealt; }
    kv::TableEngine& p(int seat) { return *h.clients[seat].engine; }

    bool fail(const QString& why)
    {
        if (failure.isEmpty())
            failure = why;
        return false;
    }

    // The body of the "Y" that starts a new game for `seat`.
    QString gameStartBody(int seat, int bule, int refe) const
    {
        const QString digits = QStringLiteral("000") + h.clients[seat].g.session.CurrentGameId
                               + QStringLiteral("0000") + QStringLiteral("0");
        const QString terms = QString::number(bule).rightJustified(3, QLatin1Char('0')) + QString::number(refe);
        return QString::number(seat) + kv::PackDigitPairs(digits) + kv::PackDigitPairs(terms);
    }

    std::mt19937 rng;
    RelayHarness h;
    SpectatorClub club;
    QuietGameEndPort endPort;
    std::unique_ptr<kv::GameEnd> ends[4];  // 0: the spectator's
    // The previous hands' models, as each client has one beside its table.
    std::unique_ptr<kv::ReplayModel> replays[4];
    Watcher* spectator = nullptr;
    int offline = 0;    // the player whose connection is lost
    int stageHand = 1;  // the hand in which a stage ends the game
    int moves = 0;
    int steps = 0;
    int dealt = 0;      // the deals of the game being played
    bool holdingFlips = false;  // the talon's flips stand still
    QString failure;

private:
    static bool inPlay(GameAfterGame& t) { return t.hand() >= t.stageHand && t.p(1).Phase == 16 && t.p(1).TricksPlayed >= 1; }

    // The players whose talon is turning over.
    QList<int> turningTalons()
    {
        QList<int> seats;
        for (int s = 1; s <= 3; ++s)
            if (p(s).TimerFlip.Enabled && (p(s).TalonShowMode == 1 || p(s).TalonShowMode == 2))
                seats << s;
        return seats;
    }

    // The players whose panel asks `question`.
    QList<int> asking(const QString& question)
    {
        QList<int> seats;
        for (int s = 1; s <= 3; ++s)
            if (p(s).PKrajP.Visible && p(s).Frame1.Caption == question)
                seats << s;
        return seats;
    }

    bool questionOpen()
    {
        for (int s = 1; s <= 3; ++s)
            if (p(s).PKrajP.Visible || !p(s).PendingQuestions.isEmpty())
                return true;
        return false;
    }

    // The player whose take-back button offers his last move back, 0 when none.
    int takeBackOffered()
    {
        for (int s = 1; s <= 3; ++s)
            if (p(s).Image4.Enabled)
                return s;
        return 0;
    }

    // One of `seats`, drawn; 0 when there is none.
    int pick(const QList<int>& seats)
    {
        return seats.isEmpty() ? 0 : seats[int(rng() % std::uint32_t(seats.size()))];
    }

    // `seat` breaks the game off: his table's close button, and "Da" to the
    // question it asks. His click is not held back by a running flip.
    bool breakOff(int seat)
    {
        ends[seat]->j6_Click();
        kv::TableEngine& e = p(seat);
        if (!e.PKrajP.Visible || e.Frame1.Caption != QLatin1String("Prekid partije: "))
            return fail(QStringLiteral("seat %1 is not asked whether to break the game off").arg(seat));
        e.cmdDa_MouseUp();
        club.pump();
        return true;
    }

    // Seat 3's connection is lost and the countdown runs out at the other
    // two, who report it: the server's answer is the break.
    void breakAfterTheCountdown()
    {
        loseConnection(3);
        for (int s = 1; s <= 2; ++s)
            for (int i = 0; i < 200 && h.clients[s].engine->timerOdbrojava.Enabled; ++i)
                club.players[s]->events.timerOdbrojava_Timer();
        for (int s = 1; s <= 2; ++s)
            club.players[s]->events.HandleConnectionInterruption(breakSummary(3));
    }

    bool anyCall() const
    {
        for (int s = 1; s <= 3; ++s)
            if (!h.clients[1].engine->Igrac[s].Caption.isEmpty())
                return true;
        return false;
    }

    template <class Pred>
    bool playUntil(Pred reached, int limit = 3000)
    {
        for (int i = 0; i < limit; ++i) {
            club.pump();
            if (reached(*this))
                return true;
            if (p(1).Kraj.Visible)
                return fail(QStringLiteral("the game ended before the place of its end"));
            if (!step())
                return false;
        }
        return fail(QStringLiteral("the place of the end was not reached in hand %1, phase %2").arg(hand()).arg(p(1).Phase));
    }

    // `proposer` proposes the end (or the deletion); the other two accept.
    // The deletion, which a hand leaves offered, he chooses from his menu;
    // so the end where his menu offers it. This client offers the end only
    // between a hand's end and the member's "OK": an end agreed in the middle
    // of a hand is proposed by another client, one that offers it then. Its
    // relayed Chr(17) reaches the other two from his seat, and his own table
    // only sees their answers.
    void agree(int proposer, bool deletion)
    {
        kv::TableEngine& e = p(proposer);
        // A question open at the proposer is answered first.
        if (e.PKrajP.Visible) {
            e.cmdDa_MouseUp();
            club.pump();
        }
        if (deletion) {
            if (!e.frmMenu.mnBrisanjePartije.Enabled) {
                fail(QStringLiteral("seat %1 is not offered the deletion").arg(proposer));
                return;
            }
            e.mnBrisanjePartije_Click();
        } else if (e.frmMenu.mnZavPart.Enabled)
            e.mnZavPart_Click();
        else
            h.post(proposer, QString(kv::Chr(kv::relay::EndProposal)) + QString::number(proposer));
        club.pump();
        for (int round = 0; round < 6; ++round) {
            bool asked = false;
            for (int s = 1; s <= 3; ++s) {
                kv::TableEngine& other = p(s);
                if (other.PKrajP.Visible) {
                    other.cmdDa_MouseUp();
                    club.pump();
                    asked = true;
                }
            }
            if (!asked)
                break;
        }
    }

    void setGameNumber(int game)
    {
        const QString id = QString::number(game).rightJustified(6, QLatin1Char('0'));
        for (int s = 1; s <= 3; ++s)
            h.clients[s].g.session.CurrentGameId = id;
    }

    // Seat `seat`'s connection is lost: the other two are told (Chr(20)),
    // every member too, on which the spectator leaves.
    void loseConnection(int seat)
    {
        offline = seat;
        h.clients[seat].inbox.clear();
        letSpectatorGo();
        for (int s = 1; s <= 3; ++s)
            if (s != seat)
                club.players[s]->events.HandlePlayerDisconnectedAtTable(
                    QString::number(seat) + h.clients[s].g.table.PlayerNames[seat]);
        club.pump();
    }

    // The break "O" of the current game by `seat`'s lost connection.
    QString breakSummary(int seat) const
    {
        QString s = kv::PackDigitPairs(h.clients[1].g.session.CurrentGameId);
        for (int i = 1; i <= 3; ++i)
            s += h.clients[1].g.table.PlayerNames[i].leftJustified(10, QLatin1Char(' '));
        s += kv::EncodeInt16(0).repeated(3);
        s += h.clients[1].g.table.PlayerNames[seat].leftJustified(10, QLatin1Char(' ')) + QStringLiteral("0");
        return s;
    }

    // The lost player is back: the game resumes from `record` with a resumed
    // "Y" to all three, their "T" answered by "V".
    void resume(const QString& record)
    {
        const QString header = kv::UnpackDigitPairs(record.mid(1, 16));
        const QString pauses = header.mid(16, 12);
        for (int s = 1; s <= 3; ++s) {
            QString d = QStringLiteral("100") + h.clients[s].g.session.CurrentGameId + QStringLiteral("00000");
            club.players[s]->start.BeginGameStart();
            club.players[s]->start.HandleGameStart(QString::number(s) + kv::PackDigitPairs(d)
                                                   + kv::PackDigitPairs(pauses) + record.mid(4));
        }
        for (int s = 1; s <= 3; ++s)
            club.players[s]->start.HandleTableReady();
        club.pump();
    }

    // The stand-in lets the spectator go, as on his own "F".
    void letSpectatorGo()
    {
        if (spectator->at == Watcher::At::Lobby)
            return;
        spectator->at = Watcher::At::Lobby;
        spectator->eWaits = false;
        spectator->inbox.clear();
        for (int s = 1; s <= 3; ++s)
            club.players[s]->start.HandleSpectatorLeft(spectator->name, false);
        spectator->receive(QStringLiteral("Ag") + spectator->name);
        spectator->receive(QStringLiteral("AJ") + kv::PackDigitPairs(spectator->g.session.CurrentGameId)
                           + spectator->name);
    }
};

}  // namespace kvtest
