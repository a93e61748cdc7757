#pragma once
// The headless model of the game table window Form1: the control states the
// hand engine reads and writes, the state of the hand, and the procedures of
// the hand engine as methods. The window renders this model after every
// handler and forwards user events (L_MouseUp, PicL_MouseUp, ...) to it.
//
// Arrays are indexed as the table window indexes its controls: where the
// controls start at 1 the array has one more element and element 0 is unused.
#include "state/Controls.h"
#include "engine/RecordNotice.h"
#include "engine/ScoreRow.h"
#include "engine/ScoreSheetCache.h"
#include "engine/StatusText.h"
#include "engine/TableEnginePort.h"
#include "engine/TableView.h"
#include "state/Globals.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace kv {

class Clock;
class ControlList;
class MessageSink;
class RandomSource;

// Card codes: one character 48..79 per card, eight per suit; a played card
// keeps its place with its code raised by 40.
inline constexpr int kFirstCard = 48;
inline constexpr int kLastCard = 79;
inline constexpr int kPlayedOffset = 40;
// The bule a pause past its allowance costs: once when the allowance runs
// out, then every further minute. The pausing seat charges itself and tells
// the others ("I", "M"), who charge the same amounts.
inline constexpr int kPauseFirstPenalty = 10;
inline constexpr int kPauseMinutePenalty = 4;

// Codes of the table messages the engine writes (after the "}" of Salji).
namespace relay {
inline constexpr int FirstDeal = 3;
inline constexpr int Bid = 4;
inline constexpr int Contract = 5;
inline constexpr int CardPlay = 7;
inline constexpr int PlayerReady = 8;
inline constexpr int NextDeal = 9;
inline constexpr int EndConfirm = 21;
// Seat events, smileys, proposals, pauses, take-back and the fall.
inline constexpr int SmileyShown = 14;
inline constexpr int SeatEvent = 15;
inline constexpr int EndProposal = 17;
inline constexpr int EndAccept = 18;
inline constexpr int EndRefuse = 20;
inline constexpr int UndoRequest = 24;
inline constexpr int UndoAllow = 25;
inline constexpr int UndoRefuse = 26;
inline constexpr int TakeFallDone = 31;
inline constexpr int SelfPenaltyProposal = 32;
inline constexpr int SelfPenaltyAgree = 33;   // "!"
inline constexpr int SelfPenaltyRefuse = 34;
inline constexpr int BuleChange = 35;         // "#"
// Steps of the contract message.
inline constexpr int StepNewGame = 24;
inline constexpr int StepNaming = 25;
inline constexpr int StepTalonConfirm = 27;
inline constexpr int StepSans = 28;
}  // namespace relay

class TableEngine {
public:
    // `port`: what the engine asks of the session and the windows around
    // the table. `menus`: the client's menu holder model; without one the
    // engine keeps its own (headless runs).
    TableEngine(Globals& g, MessageSink& sink, TableView& view, TableEnginePort& port, const Clock& clock,
                RandomSource& random, FrmMenuModel* menus = nullptr);
    virtual ~TableEngine() = default;
    TableEngine(const TableEngine&) = delete;
    TableEngine& operator=(const TableEngine&) = delete;

    void setView(TableView& view) { view_ = &view; }
    TableView& view() { return *view_; }
    Globals& globals() { return g_; }
    MessageSink& sink() { return *sink_; }
    TableEnginePort& port() { return port_; }

    // ---------------------------------------------------------------
    // Controls of the table window (state only; Form1 renders them). Their
    // one list, each named as the window's design names it.
    ControlList controls();
    std::array<LabelState, 4> Igrac;         // seat call labels 1..3
    std::array<LabelState, 4> Igrac1;        // seat name labels 1..3
    std::array<LabelState, 6> L;             // action button captions 0..5
    std::array<PictureBoxState, 6> PicL;     // action button faces 0..5
    std::array<CardPictureState, 13> P;      // hand cards 1..12
    std::array<CardPictureState, 4> P1;      // trick cards 1..3 (1 bottom, 2 right, 3 left)
    std::array<ScoreGridState, 4> Grid1;     // score grids 1..3
    std::array<HandGridState, 4> Grid2;      // open-hand grids 2..3
    TricksGridState Odneto;                  // the user's taken tricks
    std::array<LabelState, 4> Konrez;        // result labels 1..3
    LabelState Igra_se;                      // score-sheet header line
    LabelState Kraj{QStringLiteral(" Kraj partije !"), true, false};
    RecordNotice Notice;                     // what of the game's records the disk refused
    std::array<LabelState, 7> Izvestaj;      // report lines 0..6
    LabelState Status;                       // the status line
    LabelState Label1;
    LabelState Label7;                       // the lobby's caption, taken on entering a table
    PictureState picFilm{false};             // early-end banner
    LabelState lblFilm;
    std::array<PictureState, 4> PicF;        // tool button pictures (1, 3 used)
    std::array<LabelState, 4> lblF;          // tool button labels (0 "Podsetnik", 1, 2 "Prethodne ruke")
    PictureState Refes;                      // strip of the refe marks "a".."j"
    TurnLight Moze = TurnLight::None;        // the turn light
    std::array<PictureState, 4> Faca1;       // smiley pictures 1..3
    TextBoxState Text1;                      // table chat input
    TextBoxState Text2;                      // table chat pane
    PictureState Picture4;
    PictureState Picture5;
    PictureState Image1;                     // take-back picture
    PictureState Image4;                     // take-back picture (DUndo(0) enabled / (1) disabled)
    PictureState PKrajP{false};              // the yes/no panel
    PictureState Frame3{false};              // previous-hands frame
    std::array<LabelState, 4> Vreme;         // think-time labels 1..3
    TimerState TimerKibic{false, 500, {}};
    TimerState TimerV{false, 1000, {}};
    TimerState timerOdbrojava{false, 1000, {}};
    TimerState TimerKraj;
    TimerState TimerFlip{false, 25, {}};
    TimerState TimerKibic1;                  // the spectator-wait notice
    // A spectator's first hand: its dealer is known from its first call.
    bool UnsureOfTheDealer = false;
    std::array<LabelState, 3> Label4;        // (2) the spectator-wait notice label
    FrmMenuModel& frmMenu;                   // the menu holder's items

    // ---------------------------------------------------------------
    // State of the table window.
    int Phase = 0;
    std::array<int, 17> HandState{};  // 1..16
    int& HandStep() { return HandState[1]; }
    int& MustRaise() { return HandState[2]; }
    int& KontraSeat() { return HandState[3]; }
    int& ContractValue() { return HandState[4]; }
    int& DeclarerSeat() { return HandState[5]; }
    int& ActionMode() { return HandState[6]; }
    int& DiscardSelected() { return HandState[8]; }
    int& BestGameCall() { return HandState[9]; }
    int& DoublingStep() { return HandState[10]; }
    int& ReportLine() { return HandState[11]; }
    int& LastHandOfGame() { return HandState[12]; }
    int& TakenTricksRow() { return HandState[14]; }
    int& ClaimMade() { return HandState[15]; }
    int& TrickWinner() { return HandState[16]; }

    int DealerSeat = 1;
    QString PlayOrder;
    int SeatToAct = 0;
    std::array<int, 5> CallButtonState{};     // (0) last SetTurn seat, (1) mode, (2) level
    std::array<bool, 2> CallButtonFlags{};    // (1) the last flag
    qint64 MoveCounter = 0;
    std::array<qint64, 4> FaceShownAt{};      // 1..3, whole seconds of Timer
    int ReadyReportsReceived = 0;
    QString DealtDeck;
    QString Talon;
    QString DealRecord;
    std::array<QString, 4> SeatCallText;
    std::array<int, 4> SeatBidLevel{};
    int BiddingLap = 0;
    bool CardSent = false;
    std::array<bool, 6> HoverFlags{};
    bool ButtonPressed = false;
    double ButtonPressTime = 0;
    QString ConfirmCode;
    QString DiscardedCards;
    std::array<QString, 4> FinalCalls;
    int HandCardTop = 0;
    int CardLifted = 0;  // index of the lifted hand picture P(1..10), 0 none
    int TalonShowMode = 0;
    bool HoldIncoming = false;
    int UndoRequestSeat = 0;
    QString UndoRequestData;
    bool UndoWasEnabled = false;
    int EndGameAgreements = 0;
    QString SavedGameRecord;
    std::array<QString, 5> PendingSpectators;
    int SpectatorWaitTicks = 0;
    std::array<QString, 4> TrickCards;
    std::array<QString, 4> TrickCardBySeat;
    std::array<int, 4> TrickCardLeft{};
    std::array<int, 4> TrickCardTop{};
    QString PlayedCard;
    int PlayedCardPos = 0;
    QString CompetitionKind;  // "0" or empty: no league or cup
    int LastStatusCode = 0;
    bool TableMinimized = false;

    // Table completion and the relay of the moves.
    std::array<LabelState, 4> Igrac3;        // name labels of the other table views 1..3
    std::array<LabelState, 4> Igrac4;
    std::array<LabelState, 4> LicDo1;        // each seat's final call of the bidding 1..3
    std::array<PictureState, 2> imgTalon;    // small talon cards (strip k1: code − 48)
    PictureState Frame2{false};              // the reminder panel
    QStringList ListKon;                     // players the table waits for
    QString SnapshotMark;                    // not empty: the table was rebuilt from a snapshot
    QString SnapshotText;                    // a snapshot received and not yet consumed
    QString ReportText;                      // report lines, compressed, Chr(254)-separated
    QString ReviewFileName;                  // the game's hand record file name
    QString PhotoUrl;
    QString WebSiteAddress;                  // the club's web site (configuration)
    QString CreditGame;                      // "1": a credit game
    bool PlayerPicturesOff = false;
    bool JoiningTable = false;

    // Bidding and contract.
    std::array<int, 4> GameCallValue{};      // 1..3: suit value named after "Igra"
    std::array<int, 3> FollowState{};        // 1..2 by position in DefenderOrder

    // The talon flip: the window paints the two talon places through
    // FlipPointsA while TimerFlip runs (angle in its Tag).
    std::array<QPoint, 3> FlipPointsA{};
    int FlipPictureWidth = 90;               // pixels of the talon places' picture
    int FlipPictureHeight = 126;

    // Score-sheet state.
    int ScoreRowCount = 0;
    int ScoreRowsWritten = 0;   // rows of the last hand's record, without the totals
    std::array<bool, 4> ScoreRowSeatFlags{};      // by role: (1),(2) defenders kept, (3) declarer made it
    std::array<int, 3> ScoreRowDefenderValues{};  // 1..2
    std::array<int, 4> SeatHandMark{0, 1, 1, 1};
    std::array<int, 4> SeatResults{};
    QString PackedSeatResults;
    int HandValue = 0;
    QString DefenderOrder;
    bool UnderRefe = false;
    int RefeLeft = 0;

    // ---------------------------------------------------------------
    // Word tables of the window.
    static QString SuitName(int deck, int suit);
    static QString GenderWord(int gender, int word);

    // ---------------------------------------------------------------
    // Phase machine.
    void RunPhase();
    void StartNewHand();
    void SetTurn(int seat, int level);
    int GetSeatAtOrderPos(int i) const;
    void ShowWaitLight();
    void ShowTurnLight();
    void UpdateCallControls(int mode);
    void FlashCallButtons();

    // Shuffle and deal. ShuffleDeck returns false (and leaves DealtDeck
    // empty) when the random source fails.
    bool ShuffleDeck();
    void DealHands();
    // The seat's ten cards in the deal record, as its hand now holds them.
    void WriteDealRecordHand(int seat, const QString& hand);

    // Action buttons.
    void ShowCallButtons(int mode, int level, bool flag);
    void L_MouseMove(int index);
    void L_MouseDown(int index);
    void L_MouseUp(int index);
    void PicL_MouseUp(int index) { L_MouseUp(index); }

    // Hand display.
    void SortHand(QString& hand, int n);
    void Prikazi(const QString& hand, int n = 10);

    // Seat labels.
    void SetCallCaption(int seat, const QString& caption);  // writes Igrac(seat) and fires Igrac_Change
    // Keeps a bidding call in FinalCalls(seat): a pass only as the first
    // call, a call after "Igra" as "Igra " + call, any other call as it is.
    void RecordFinalCall(int seat, const QString& call);
    // The seats of PlayOrder that passed; the last one that did not becomes
    // the declarer.
    int CountPassesSettingDeclarer();
    // Whether one of the three seat call labels reads `text`.
    bool AnySeatCallReads(QLatin1String text) const;
    void Igrac_Change(int index);
    void Igrac1_MouseMove(int index);
    void Igrac1_MouseDown(int index, int button);
    // A mouse move over the window's background (or passed on by the seat
    // call labels and the status line): hover looks taken back, lifted
    // cards lowered during play.
    void Form_MouseMove();

    // Score sheet.
    void WriteScoreRecord(int mode);
    void RecordRefe();
    void AdjustAllBule(int delta);
    void DrawScoreSheet();

    // The playing order for a dealer: "231", "312" or "123".
    static QString PlayOrderFor(int dealer);

    // Codecs keyed by the table (deck scrambling with ScrambleKey, call codes
    // in the user's deck naming).
    QString ScrambleText(const QString& text) const;
    QString UnscrambleText(const QString& text) const;
    QString EncodeCall(const QString& call);
    QString DecodeCall(const QString& code) const;
    QString EncodeInt16(int value) const;

    // A table message relayed by the server: code + payload.
    void HandleTableRelayMessage(const QString& msg);

    // A spectator who watches the table again (he was let in during a hand he
    // never saw dealt, or after a bule change was proposed) takes the club's
    // answer to his leaving that names him ("Ag", "AJ"): true when it was his
    // re-watch's (the first asks to watch again, a later one is only a mark),
    // false when he leaves for the club.
    bool TakeRewatchLeaveAnswer();
    // The spectator leaves the table he watches ("F"); a re-watch under way
    // ends, so the club's answer brings him back to the club.
    void LeaveSpectatedTable();

    // The status line text of a code (remembered in LastStatusCode unless 6).
    QString GetStatusText(int code);

    // ---------------------------------------------------------------
    // Table relay: the codes in the order they are tested (virtual, so that a
    // test can watch the order of the dispatch).
    void HandleSeatAnnounceRelay(const QString& payload);   // "J"
    void HandleCardPlayRelay(const QString& payload);       // Chr(7)
    void HandleBidRelay(const QString& payload);            // Chr(4)
    void HandleContractRelay(const QString& payload);       // Chr(5)
    void HandlePlayerReadyRelay(const QString& payload);    // Chr(8)
    void HandleNextDealRelay(const QString& payload);       // Chr(9)
    void HandleFirstDealRelay(const QString& payload);      // Chr(3)
    virtual void HandleSeatEventRelay(const QString& payload);   // Chr(15)
    virtual void HandleSmileyRelay(const QString& payload);      // Chr(14)
    virtual void HandleSoundRelay(const QString& payload);       // "B"
    virtual void HandleEndProposalRelay(const QString& payload); // Chr(17)
    virtual void HandleEndAcceptRelay(const QString& payload);   // Chr(18)
    virtual void HandleEndRefuseRelay(const QString& payload);   // Chr(20)
    virtual void HandleEndConfirmRelay(const QString& payload);  // Chr(21)
    virtual void HandleDeleteProposalRelay(const QString& payload); // "a"
    virtual void HandleDeleteAcceptRelay(const QString& payload); // "b"
    virtual void HandleDeleteRefuseRelay(const QString& payload); // "c"
    virtual void HandlePausePermissionRelay(const QString& payload); // "L"
    virtual void HandlePauseTimeoutRelay(const QString& payload); // "K"
    virtual void HandlePausePenaltyRelay(const QString& payload); // "I"
    virtual void HandlePauseMinutePenaltyRelay(const QString& payload); // "M"
    virtual void HandleUndoRequestRelay(const QString& payload); // Chr(24)
    virtual void HandleUndoAllowRelay(const QString& payload);   // Chr(25)
    virtual void HandleUndoRefuseRelay(const QString& payload);  // Chr(26)
    virtual void HandleTakeFallRelay(const QString& payload);    // Chr(31)
    virtual void HandleResignRelay(const QString& payload);      // "l"
    virtual void HandleSelfPenaltyProposalRelay(const QString& payload); // Chr(32)
    virtual void HandleSelfPenaltyAgreeRelay(const QString& payload); // "!"
    virtual void HandleSelfPenaltyRefuseRelay(const QString& payload); // Chr(34)
    virtual void HandleBuleChangeRelay(const QString& payload);  // "#"

    // The table start report "N" that seat 1 sends when its table is complete.
    QString TableStartReport() const;

    // Bidding.
    virtual void ProcessBid();
    virtual void ResolveBidding();
    int HighestBidLevel() const;
    void SetGameValueFromCall(int seat);

    // Contract, following, calling and the doubling chain.
    virtual void AnnounceContract();
    virtual void ProcessFirstFollow();
    virtual void ProcessSecondFollow();
    virtual void ProcessCallIn();
    virtual void ProcessKontra();
    virtual void ProcessSecondKontra();
    virtual void ProcessRekontra();
    virtual void ProcessSubkontra();
    virtual void ProcessMortkontra();
    void CheckUnderRefe();

    // Talon. The window runs TimerFlip_Timer every TimerFlip.Interval ms while
    // TimerFlip.Enabled, and holds received batches while HoldIncoming.
    virtual void ShowTalon(bool animate, bool reveal);
    void TakeTalon();
    virtual void StartDiscard();
    void TimerFlip_Timer();
    bool IsHoldingIncoming() const { return HoldIncoming; }
    // What talon place P1(index) shows while it is painted by the flip: a
    // picture index of Karta (a face past 90 degrees, else the back); −1 when
    // the place holds no talon card.
    int FlipPictureFor(int index) const;
    // The places of the first and second talon card and the hidden one, by
    // the viewer's seat.
    struct TalonPlaces {
        int first;
        int second;
        int hidden;
    };
    TalonPlaces TalonPlacesForViewer() const;

    // ---------------------------------------------------------------
    // Phase procedures and services of later work: named hooks.
    virtual void StartCardPlay();
    virtual void PlayCardStep();
    virtual void CompleteTrick();
    virtual void ScoreHand();
    virtual void SaveUndoSnapshot(const QString& kind);
    virtual void EnableUndoControls(bool enable);
    virtual void RestartThinkTimers();
    virtual void HideThinkTimers();
    virtual void DealNextHand();
    // Services of the session, the records and the lobby: the port's.
    void KrajPartije1() { port_.KrajPartije1(); }
    void SaveP1(int mode) { port_.SaveP1(mode); }
    void SaveHandRecord(bool rewrite) { port_.SaveHandRecord(rewrite); }

    // ---------------------------------------------------------------
    // What the players tell each other besides their moves: seat events,
    // smileys, proposals and their answers, pauses, take-back, the fall.

    // Controls of the yes/no panel PKrajP and of the interruption waiting panel.
    LabelState Frame1;                   // the question; its ending names it
    PictureState Frame22{false};         // waiting panel of an interruption
    TextBoxState Text11;                 // its log box

    // The bule changes proposed and not yet settled, by the proposer's seat.
    // Each is settled by the other two seats' answers alone, and an answer
    // names its proposal by the proposer's seat and ordinal, so proposals two
    // seats make at the same moment, or one seat makes again after a refusal,
    // are asked and settled one by one, alike on every client, whatever order
    // their messages take.
    struct BuleProposal {
        bool pending = false;
        bool adding = true;
        int ProposedBuleChange = 0;      // always positive; `adding` gives the direction
        QString amountText;              // the amount as the proposal wrote it
        int BuleProposalAgreements = 0;
        unsigned agreeSeats = 0;         // bit s: seat s agreed
        int ordinal = -1;                // the proposer's count mod 10; -1 unknown (a spectator's)
    };
    std::array<BuleProposal, 4> BuleProposals{};
    // The proposers whose proposal this user has still to answer, oldest first.
    QList<int> BuleQuestions;
    // Per seat, the ordinal (mod 10) of its last proposal since the game's
    // start; every client counts each seat's proposals, the proposer its own.
    std::array<int, 4> BuleProposalOrdinal{};
    // A spectator has not seen the proposals made before it came: per seat,
    // whether it has learnt the count from an answer (a player always knows).
    std::array<bool, 4> BuleOrdinalKnown{};
    // The proposer whose line the relay handler has just written: its question
    // needs no second line.
    int BuleLineJustWritten = 0;
    int UndoAgreements = 0;
    int GameRecordFlag = 0;
    // Seats counted per agreement counter (bit s for seat s). A seat counts
    // once; the set is forgotten whenever its counter is back at 0.
    unsigned EndAcceptSeats = 0;
    unsigned DeleteAcceptSeats = 0;
    unsigned EndConfirmSeats = 0;
    unsigned UndoAllowSeats = 0;
    unsigned ReadySeats = 0;             // ready reports (bit 0: a report without a seat)
    bool SelfPenaltyProposed = false;    // this client's own Chr(32) waits for its answer

    // The take-back store: per seat (index 1..3, the seat whose move was
    // saved) a copy of the model as it was before that seat's last move.
    std::array<std::array<QString, 28>, 4> UndoTexts;
    std::array<std::array<int, 30>, 4> UndoNumbers{};
    std::array<qint64, 4> UndoMoveCounter{};
    std::array<std::array<QString, 4>, 4> UndoSeatTexts;  // card moves: Hands(1..3)
    std::array<std::array<QString, 4>, 4> UndoStrings1;   // card moves: TrickCards(1..3)
    std::array<std::array<QString, 4>, 4> UndoStrings2;   // card moves: TrickCardBySeat(1..3)
    std::array<std::array<int, 4>, 4> UndoIntegers{};     // card moves: TrickSuits(1..3)
    std::array<std::array<bool, 4>, 4> UndoBooleans{};    // card moves: P1(1..3) visible


    // The yes/no panel: shows a question; the answers choose by its ending.
    void AskQuestion(const QString& caption);
    void HideQuestionPanel();
    // Closes the question `caption` if it is shown (the next waiting one
    // follows) or takes it out of the queue: a refusal or an expiry closes
    // its own question, never another one.
    void WithdrawQuestion(const QString& caption);
    // Forgets every question: the panel is closed and nothing waits.
    void ClearQuestions();
    // Questions asked while another was open, oldest first.
    QStringList PendingQuestions;
    void cmdDa_MouseUp();
    void cmdNe_MouseUp();
    // Table menu commands that start a proposal.
    void mnZavPart_Click();
    void mnBrisanjePartije_Click();
    void mnPreuzmiPad_Click();
    // The user's own bule change, sent by the table chat's DB/ or SB/: it
    // waits for the other two players' answers like a relayed one.
    void ProposeBuleChange(bool adding, int amount);
    // While the user's own bule change waits, he proposes no other: the
    // answers name a proposal by its proposer's seat.
    bool OwnBuleProposalPending() const;
    // A new table: no bule change waits, no question for one.
    void ForgetBuleProposals();
    // The proposer of the oldest adding (or removing) proposal the user has
    // still to answer: the one the panel's question of that kind stands for.
    int BuleQuestionFor(bool adding) const;
    // The user confirms the end of a finished game (the end command and the
    // close button while " Kraj partije !" shows): once, while L(0) is
    // enabled; the third confirmation of the table ends the game.
    void ConfirmGameEnd();
    // Shows the oldest waiting question once the panel is free.
    void ShowNextQuestion();

    // A bule penalty of one seat entered as a hand that seat lost.
    void ApplyBulePenalty(int seat, int amount);
    // The declarer gives up the hand.
    virtual void PredajRuku();
    // Moves the fall (or a self-penalty) onto this client's defender seat.
    void TakeFall();
    // Take-back: the user's request, and the rewind once allowed.
    void VratiPotez();
    void RestoreUndoSnapshot();

    void ReportGameEnd() { port_.ReportGameEnd(); }
    void EndDeletedGame() { port_.EndDeletedGame(); }
    void Form1uF9Igrac() { port_.Form1uF9Igrac(); }
    void CmdIzlaz_Click() { port_.CmdIzlaz_Click(); }
    void OdgNaPredlog(bool accept) { port_.OdgNaPredlog(accept); }

    // ---------------------------------------------------------------
    // Card play, early claims, end of trick, scoring and later hands.

    // Controls of the table window used by card play and scoring.
    PictureState Picture1;                   // gives way to the open-hand grids
    // The seats shown at the left, bottom and right places ("312" for viewer 1).
    QString SeatRotation = QStringLiteral("312");

    // State of card play (the contract's part is set by the bidding).
    std::array<int, 4> TrickSuits{};         // 1..3, suit codes by position in the trick
    int TrickWinnerPos = 0;
    int TricksPlayed = 0;
    // 1..10, five characters each: the leader, the cards of seats 1..3, the
    // winner; "c" where nothing was written.
    std::array<QString, 11> TrickRecords = EmptyTrickRecords();
    static std::array<QString, 11> EmptyTrickRecords();
    int CardSuitCaller = 0;
    int TrickPauseMs = 500;
    QString ClaimHand;

    // State of scoring.
    std::array<int, 3> DefenderBule{};       // 1..2
    std::array<QString, 4> SeatHandResults;  // 1..3, two digits
    QString FallTakenOver = QStringLiteral("0");
    // Set when this hand has been scored; cleared by the deal. Phase 18 may
    // be dispatched more than once for one hand; only the first scores.
    bool HandScored = false;

    // State of the new hand.
    QString LastScoreReport;
    bool TipsEnabled = false;

    // The card code's suit: pik 2, karo 3, herc 4, tref 5; anything that is
    // not a card gives 6 and is reported with the place CardSuitCaller names.
    int CardSuit(const QString& card);
    // The suit code of a card code by its range alone: 5 tref, 3 karo,
    // 2 pik, 4 herc, 6 for anything that is not a card.
    static int SuitOfCode(int code);
    // The game value of a suit given by its place in the card codes'
    // order: 1 tref 5, 2 karo 3, 3 pik 2, any other (herc) 4.
    static int SuitIndexToGameValue(int suit);
    void TryPlayCard(int index);
    bool IsCardPlayable(int index);
    void LiftCard(int index);
    void P_MouseDown(int index);
    void P_MouseUp(int index);
    void ShowTrickCount();
    void EndTrick();
    void CheckClaimSuit();
    void CheckClaimSans();
    void CheckClaimBetl();
    void SendCardPlay(const QString& card);
    virtual void ResetTableForNewHand();
    // The open-hand grids Grid2(2) and Grid2(3).
    virtual void DrawHandCards(int grid, int seat);
    void ClearHandCardGrids();
    // The open-hand grid (2 or 3) that shows `seat` to this viewer; 0 when the
    // seat is the viewer's own (or the viewer has no seat).
    int OpenHandGridOf(int seat) const;
    // Seconds as "mm:ss".
    static QString FormatMinutesSeconds(int seconds);

private:
    FrmMenuModel ownFrmMenu_;
    ScoreSheetCache scoreSheetCache_;  // DrawScoreSheet's, and only its
    StatusTextView statusView_;        // GetStatusText's: what it read last time
    StatusTextMemo statusMemo_;        // GetStatusText's: the texts it made last

protected:
    // A length of the window's design in twips, times the screen scale factor.
    int Twips(double designTwips) const;
    // Guard of the action buttons: a seated player at a running table with no
    // panel, countdown, talon display or take-back request in the way.
    bool ButtonGuard() const;
    bool DebounceElapsed() const;
    void ConfirmTalon();
    void ConfirmDiscard();
    void ConfirmHandEnd();
    void MakeCall(int index);
    // A score field that did not fit was clamped: report it to the server.
    void ReportFieldOverflow(const score::FieldWrite& w, const char* field);
    QString TotalsRow();
    // The seat of a one-digit field; 0 when it is not "1".."3".
    static int SeatOf(const QString& field);
    // Counts one agreement of `seat` into `counter`; false when the seat is
    // not a player's or was counted already.
    static bool CountAgreement(int& counter, unsigned& seats, int seat);
    // The same for any slot 0..31 (bit `slot`).
    static bool CountOnce(int& counter, unsigned& seats, int slot);
    // The hand has reached its end of play: no move can be taken back.
    bool PlayIsOver() const;
    void DropUndoRequest();
    // A relayed answer from a seat that is this client's own is not counted:
    // the own answer is counted where it is given.
    bool IsOwnSeat(int seat) const;
    // The bule changes: a proposal seen (the own one too), an answer counted,
    // one settled (applied or refused), and the panel's question for the
    // oldest proposal of each direction still to be answered here.
    void TakeBuleProposal(int proposer, bool adding, const QString& amount);
    // The proposer whose open proposal an answer names; kBuleAnswerIgnored for
    // a settled or unknown one, kBuleAnswerRejected for an answer without
    // the ordinal that cannot be told apart.
    static constexpr int kBuleAnswerIgnored = 0;
    static constexpr int kBuleAnswerRejected = -1;
    // A spectator's answer naming a seat whose open proposal he never saw.
    static constexpr int kBuleAnswerMissed = -2;
    int BuleProposalAnswered(const QString& payload, int answerer, bool adding);
    void WriteBuleProposalLine(int proposer);
    // A bule question coming up on the panel after it waited: its proposal's
    // line is written again, so the member sees which proposal it asks about.
    void RepeatBuleProposalLine(const QString& caption);
    void CountBuleAgreement(int proposer, int seat);
    void ApplyBuleChange(int proposer);
    void SettleBuleProposal(int proposer);
    void AskBuleQuestions();
    void AnswerBuleQuestion(bool adding, bool yes);
    void CountUndoAllowance(int seat);
    void BreakOffGame();
    bool IsDefender(int seat) const;
    // The final trick counts of a hand given up by its declarer.
    void SetResignTricks();
    // Moves the fall, or the self-penalty, of the scored hand onto `seat`,
    // the defender at `position` (1 or 2) of DefenderOrder.
    bool MoveFallOnto(int seat, int position);  // false when the fall was moved already
    bool TakeFallForm() const;
    // Restores a discard: the table as right after the talon was taken.
    void RestoreDiscard();

    // Relay checks: a relayed move that does not fit the table is dropped and
    // reported to the server ("7 " seat game code reason).
    void RejectRelay(QChar code, const char* reason);
    // A spectator waiting for the table's data: the dots run until the deal
    // of the next hand arrives.
    bool AwaitsFirstDeal() const;
    // A move of the hand being played reaching such a spectator: he watches
    // the table again; a take-over of the scored hand's fall is applied to
    // that hand rebuilt from the sheet.
    void HandleMoveBeforeFirstDeal(QChar code, const QString& payload);
    // Leaves the table ("F") to ask for it again on the answer; once.
    void WatchTableAgain();
    // A spectator's first deal turned out not to follow his summary's hand,
    // or the players may apply a bule change he never saw proposed: back to
    // the wait, watching the table again.
    void WaitForTheMissedHand();
    // The scored hand from the sheet's last rows, when they are exactly a hand
    // the declarer made, its defenders' falls and the totals, and `seat` is
    // one of its defenders; false (nothing changed) otherwise.
    bool RebuildScoredHand(int seat);
    static bool ValidDeck(const QString& deck);
    bool CallPhaseAccepts() const;
    // Steps 5 to 17 of a table that has just become complete; `again` for an
    // announcement on a table that was complete already.
    void CompleteTable(bool again);
    void LoadPhotoWindows();
    void PlaceTableWindowBySeat();
    // Bidding, contract and talon helpers.
    void NamingTurn();
    int FirstSeatInOrderWith(const QString& caption) const;
    QString SeatName(int seat) const;
    QString CallOf(int seat) const;
    void WriteReportLine(const QString& text, bool advance = true);
    int Defender(int position) const;
    void TalonStep();
    void SlideTalonToHand(int firstPlace, int secondPlace);
    // The legality steps shared by TryPlayCard and IsCardPlayable; the first
    // of the four reporting places is `firstCaller`; `card` is the card's code.
    bool CardIsLegal(int index, int firstCaller, QChar& card);
    // Ends play by a claim: status texts, banner, open hand, the button flash.
    void ShowClaimEnd(int openSeat);
    // The numeric value of a seat label (a trick count during play).
    int TrickCount(int seat) const;
    void SendScoreReport();

    Globals& g_;
    MessageSink* sink_;
    TableView* view_;
    TableEnginePort& port_;
    const Clock* clock_;
    RandomSource* random_;
};

// Inline: the legality and claim checks ask them for every card of a hand.
inline int TableEngine::SuitIndexToGameValue(int suit)
{
    switch (suit) {
    case 1: return 5;
    case 2: return 3;
    case 3: return 2;
    default: return 4;
    }
}

inline int TableEngine::SuitOfCode(int code)
{
    // Eight codes a suit, in the order tref, karo, pik, herc; 6 for no card.
    if (code < kFirstCard || code >= kFirstCard + 32)
        return 6;
    return SuitIndexToGameValue((code - kFirstCard) / 8 + 1);
}

}  // namespace kv
