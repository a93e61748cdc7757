#pragma once
// The headless model of the game table window Form1: the control states the
// hand engine reads and writes, the state of the hand, and the procedures of
// the hand engine as methods. The window renders this model after every
// handler and forwards user events (L_MouseUp, PicL_MouseUp, ...) to it.
//
// Arrays are indexed as the table window indexes its controls: where the
// controls start at 1 the array has one more element and element 0 is unused.
#include "engine/Controls.h"
#include "engine/ScoreRow.h"
#include "engine/TableView.h"
#include "session/Globals.h"

#include <QString>
#include <QStringList>
#include <array>

namespace kv {

class Clock;
class MessageSink;
class RandomSource;

// Card codes: one character 48..79 per card, eight per suit; a played card
// keeps its place with its code raised by 40.
inline constexpr int kFirstCard = 48;
inline constexpr int kLastCard = 79;
inline constexpr int kPlayedOffset = 40;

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
}  // namespace relay

class TableEngine {
public:
    TableEngine(Globals& g, MessageSink& sink, TableView& view, const Clock& clock, RandomSource& random);
    virtual ~TableEngine() = default;
    TableEngine(const TableEngine&) = delete;
    TableEngine& operator=(const TableEngine&) = delete;

    void setView(TableView& view) { view_ = &view; }
    TableView& view() { return *view_; }
    Globals& globals() { return g_; }
    MessageSink& sink() { return *sink_; }

    // ---------------------------------------------------------------
    // Controls of the table window (state only; Form1 renders them).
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
    std::array<LabelState, 7> Izvestaj;      // report lines 0..6
    LabelState Status;                       // the status line
    LabelState Label1;
    PictureState picFilm{false};             // early-end banner
    LabelState lblFilm;
    std::array<PictureState, 4> PicF;        // tool button pictures (1, 3 used)
    std::array<LabelState, 2> lblF;          // tool button labels (1 used)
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
    FrmMenuModel frmMenu;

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
    bool CardLifted = false;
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

    // Score-sheet state.
    int ScoreRowCount = 0;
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
    void Igrac_Change(int index);
    void Igrac1_MouseMove(int index);
    void Igrac1_MouseDown(int index, int button);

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

    // Status line texts (the table window's; replaced when that lands).
    QString GetStatusText(int code);

    // ---------------------------------------------------------------
    // Phase procedures and services of later work: named hooks.
    virtual void ProcessBid() {}
    virtual void ResolveBidding() {}
    virtual void AnnounceContract() {}
    virtual void ProcessFirstFollow() {}
    virtual void ProcessSecondFollow() {}
    virtual void ProcessCallIn() {}
    virtual void ProcessKontra() {}
    virtual void ProcessSecondKontra() {}
    virtual void ProcessRekontra() {}
    virtual void StartCardPlay() {}
    virtual void PlayCardStep() {}
    virtual void CompleteTrick() {}
    virtual void ScoreHand() {}
    virtual void ProcessSubkontra() {}
    virtual void ProcessMortkontra() {}
    virtual void StartDiscard();
    virtual void ShowTalon(int a, int b) {}
    virtual void SaveUndoSnapshot(const QString& kind);
    virtual void EnableUndoControls(bool enable);
    virtual void RestartThinkTimers() {}
    virtual void HideThinkTimers() {}
    virtual void DealNextHand() {}
    virtual void KrajPartije1() {}
    virtual void SaveP1(int mode) {}
    virtual void SaveHandRecord(bool rewrite) {}

    // ---------------------------------------------------------------
    // What the players tell each other besides their moves: seat events,
    // smileys, proposals and their answers, pauses, take-back, the fall.

    // Controls of the yes/no panel PKrajP and of the interruption waiting panel.
    LabelState Frame1;                   // the question; its ending names it
    PictureState Frame22{false};         // waiting panel of an interruption
    TextBoxState Text11;                 // its log box
    QStringList ListKon;                 // the players the table waits for

    int BuleProposalAgreements = 0;
    int ProposedBuleChange = 0;          // always positive; the step gives the direction
    int UndoAgreements = 0;
    int GameRecordFlag = 0;
    // Seats counted per agreement counter (bit s for seat s). A seat counts
    // once; the set is forgotten whenever its counter is back at 0.
    unsigned EndAcceptSeats = 0;
    unsigned DeleteAcceptSeats = 0;
    unsigned EndConfirmSeats = 0;
    unsigned BuleAgreeSeats = 0;
    unsigned UndoAllowSeats = 0;
    bool SelfPenaltyProposed = false;    // this client's own Chr(32) waits for its answer

    // Hand state that card play and scoring write and these steps read.
    std::array<int, 3> FollowState{};        // 1..2: 0 passes, 1 follows, 2 calls in, 3 kontra
    std::array<QString, 4> SeatHandResults;  // 1..3
    int TricksPlayed = 0;
    std::array<int, 4> TrickSuits{};         // 1..3
    std::array<int, 3> DefenderBule{};       // 1..2, by position in DefenderOrder
    QString FallTakenOver;                   // "1" once the fall was moved in this hand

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

    // Routes a relay code of these families to its branch; false when the
    // code is not one of them.
    bool HandleSeatRelayCode(QChar code, const QString& payload);
    // The branches; each gets the payload after the relay code.
    void OnSeatEventRelay(const QString& payload);
    void OnSmileyRelay(const QString& payload);
    void OnSoundRelay(const QString& payload);
    void OnEndProposalRelay(const QString& payload);
    void OnEndAcceptRelay(const QString& payload);
    void OnEndRefuseRelay(const QString& payload);
    void OnEndConfirmRelay(const QString& payload);
    void OnDeleteProposalRelay(const QString& payload);
    void OnDeleteAcceptRelay(const QString& payload);
    void OnDeleteRefuseRelay(const QString& payload);
    void OnBuleChangeRelay(const QString& payload);
    void OnPausePermissionRelay(const QString& payload);
    void OnPauseTimeoutRelay(const QString& payload);
    void OnPausePenaltyRelay(const QString& payload);
    void OnPauseMinutePenaltyRelay(const QString& payload);
    void OnResignRelay(const QString& payload);
    void OnUndoRequestRelay(const QString& payload);
    void OnUndoAllowRelay(const QString& payload);
    void OnUndoRefuseRelay(const QString& payload);
    void OnTakeFallRelay(const QString& payload);
    void OnSelfPenaltyProposalRelay(const QString& payload);
    void OnSelfPenaltyAgreeRelay(const QString& payload);
    void OnSelfPenaltyRefuseRelay(const QString& payload);

    // The yes/no panel: shows a question; the answers choose by its ending.
    void AskQuestion(const QString& caption);
    void HideQuestionPanel();
    void cmdDa_MouseUp();
    void cmdNe_MouseUp();
    // Table menu commands that start a proposal.
    void mnZavPart_Click();
    void mnBrisanjePartije_Click();
    void mnPreuzmiPad_Click();

    // A bule penalty of one seat entered as a hand that seat lost.
    void ApplyBulePenalty(int seat, int amount);
    // The declarer gives up the hand.
    void PredajRuku();
    // Moves the fall (or a self-penalty) onto this client's defender seat.
    void TakeFall();
    // Take-back: the user's request, and the rewind once allowed.
    void VratiPotez();
    void RestoreUndoSnapshot();

    // Services of the table session and the lobby reached from here.
    virtual void ReportGameEnd() {}
    virtual void EndDeletedGame() {}
    virtual void Form1uF9Igrac() {}
    virtual void TakeTalon() {}
    virtual void DrawHandCards(int gridIndex, int seat) {}
    virtual void CmdIzlaz_Click() {}
    virtual void OdgNaPredlog(bool accept) {}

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
    // A relayed answer from a seat that is this client's own is not counted:
    // the own answer is counted where it is given.
    bool IsOwnSeat(int seat) const;
    void ApplyBuleChange(bool adding);
    void CountBuleAgreement(int seat, bool adding);
    void CountUndoAllowance(int seat);
    void BreakOffGame();
    bool IsDefender(int seat) const;
    // The final trick counts of a hand given up by its declarer.
    void SetResignTricks();
    // Moves the fall, or the self-penalty, of the scored hand onto `seat`,
    // the defender at `position` (1 or 2) of DefenderOrder.
    void MoveFallOnto(int seat, int position);
    bool TakeFallForm() const;
    // Restores a discard: the table as right after the talon was taken.
    void RestoreDiscard();

    Globals& g_;
    MessageSink* sink_;
    TableView* view_;
    const Clock* clock_;
    RandomSource* random_;
};

}  // namespace kv
