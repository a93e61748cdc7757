// The phase machine of a hand: the phase table, the first hand of a game,
// the playing order, the turn light and the "OK" step after a hand.
#include "engine/TableEngine.h"
#include "engine/WordTables.h"

#include "platform/Clock.h"
#include "engine/NumberText.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"

#include <cmath>

namespace kv {

namespace {
// A smiley stays this many seconds after it was shown (exactly 20 keeps it).
constexpr double kSmileyLifetime = 20.0;
}  // namespace

// frmMenu is bound to the caller's menu model when one is given, otherwise to the engine's own;
// the body lays out the window's fixed controls.
TableEngine::TableEngine(Globals& g, MessageSink& sink, TableView& view, TableEnginePort& port, const Clock& clock,
                         RandomSource& random, FrmMenuModel* menus)
    : frmMenu(menus ? *menus : ownFrmMenu_), g_(g), sink_(&sink), view_(&view), port_(port), clock_(&clock),
      random_(&random)
{
    // The action buttons form one row in the window's design.
    for (int i = 0; i <= 5; ++i) {
        // Action button i sits 1200 twips right of button i−1: i 0 at 210, i 5 at 6210, all on one
        // row at 10260.
        PicL[i].Left = 210 + 1200 * i;
        PicL[i].Top = 10260;
        L[i].Left = 0;
        L[i].Top = 60;
        L[i].ForeColor = 0;
    }
    // The think-time labels, the two open-hand grids and the taken-tricks grid begin hidden.
    for (int s = 1; s <= 3; ++s)
        Vreme[s].Visible = false;
    Grid2[2].Visible = false;
    Grid2[3].Visible = false;
    Odneto.Visible = false;
}

QString TableEngine::SuitName(int deck, int suit)
{
    // Built once on the first call; a deck outside 0..1 or a suit outside 0..3 gives "" instead of
    // indexing the table.
    static const SuitNameTable names = defaultSuitNames();
    if (deck < 0 || deck > 1 || suit < 0 || suit > 3)
        return QString();
    return names[deck][suit];
}

QString TableEngine::GenderWord(int gender, int word)
{
    // Same pattern as SuitName: gender 0..1 and word 0..3, otherwise "".
    static const GenderWordTable words = defaultGenderWords();
    if (gender < 0 || gender > 1 || word < 0 || word > 3)
        return QString();
    return words[gender][word];
}

void TableEngine::RunPhase()
{
    // Every dispatch counts as a move, even for a phase with no procedure.
    ++MoveCounter;

    const double now = clock_->Timer();
    for (int seat = 1; seat <= 3; ++seat) {
        // FaceShownAt holds whole seconds, 0 meaning no smiley; a smiley shown at 100 is dropped
        // at 120.5 but kept at exactly 120. fabs also drops one whose time lies more than 20
        // seconds ahead of now.
        if (FaceShownAt[seat] > 0 && std::fabs(now - double(FaceShownAt[seat])) > kSmileyLifetime) {
            FaceShownAt[seat] = 0;
            Faca1[seat].Picture = -1;
        }
    }

    // Exactly one procedure per call; phases without one do nothing more.
    switch (Phase) {
    case 1: DealHands(); break;
    case 2: ProcessBid(); break;
    case 3: ResolveBidding(); break;
    case 4: AnnounceContract(); break;
    case 5: ProcessFirstFollow(); break;
    case 6: ProcessSecondFollow(); break;
    case 7: ProcessCallIn(); break;
    case 10: ProcessKontra(); break;
    case 11: ProcessSecondKontra(); break;
    case 12: ProcessRekontra(); break;
    case 14: StartCardPlay(); break;
    case 16: PlayCardStep(); break;
    case 17: CompleteTrick(); break;
    case 18: ScoreHand(); break;
    case 20: StartNewHand(); break;
    case 21: ProcessSubkontra(); break;
    case 22: ProcessMortkontra(); break;
    // Phases 8, 9, 13, 15, 19 and any other unlisted value fall here.
    default: break;
    }
}

// The order starts with the seat after the dealer; a dealer outside 2..3 (1 or an unset value)
// gets "231".
QString TableEngine::PlayOrderFor(int dealer)
{
    if (dealer == 2)
        return QStringLiteral("312");
    if (dealer == 3)
        return QStringLiteral("123");
    return QStringLiteral("231");
}

void TableEngine::StartNewHand()
{
    if (g_.session.MySeat < 4)
        frmMenu.Meni3.Enabled = false;
    Status.Caption = GetStatusText(7);

    Text1.Enabled = true;
    Text2.Enabled = true;
    view_->FocusChatInput();
    Picture4.Enabled = true;
    Picture5.Enabled = true;

    for (int seat = 1; seat <= 3; ++seat) {
        Igrac1[seat].FontUnderline = (seat == DealerSeat);
        // Called once per seat, but it only sets the light to the other-turn state, so the outcome
        // is the same as one call.
        ShowWaitLight();
    }
    for (int i = 1; i <= 12; ++i) {
        P[i].Visible = false;
        // Face −1 clears each of the 12 hand pictures so no card of the last hand survives into
        // the deal.
        P[i].Face = -1;
    }
    PlayOrder = PlayOrderFor(DealerSeat);
    if (Odneto.Visible) {
        Odneto.Visible = false;
        frmMenu.Meni1.Checked = false;
    }
    // Phase and the ready count are reset before the dealer deals, so the RunPhase below runs
    // DealHands.
    Phase = 1;
    ReadyReportsReceived = 0;

    // Only the dealer shuffles, sends the scrambled deck as the first deal and deals at once; the
    // other seats deal when that relay arrives. A failed shuffle returns here, leaving Phase 1
    // with nothing sent.
    if (g_.session.MySeat == DealerSeat) {
        if (!ShuffleDeck())
            return;
        sink_->Salji(QString(Chr(relay::FirstDeal)) + ScrambleText(DealtDeck));
        RunPhase();
    }
}

void TableEngine::SetTurn(int seat, int level)
{
    SeatToAct = seat;
    // CallButtonState(0) keeps the seat, which the status texts read as the calling seat.
    CallButtonState[0] = seat;
    ++MoveCounter;
    Status.Caption = GetStatusText(g_.session.MySeat == seat ? 36 : 37);
    // Button mode 12 once some game call is known (BestGameCall > 0), mode 6 before that.
    ShowCallButtons(BestGameCall() > 0 ? 12 : 6, level, false);
}

int TableEngine::GetSeatAtOrderPos(int i) const
{
    // The i-th digit of PlayOrder: for "312", position 1 gives seat 3.
    return DigitAt(PlayOrder, i);
}

void TableEngine::ShowWaitLight() { Moze = TurnLight::OtherTurn; }

void TableEngine::ShowTurnLight()
{
    Moze = TurnLight::MyTurn;
    // Only the user's own turn raises the window.
    view_->BringToFront();
}

void TableEngine::UpdateCallControls(int mode)
{
    // Mode 16 buttons are shown first; spectators get no enabled first button and no turn light.
    ShowCallButtons(16, 0, false);
    if (!g_.session.IsSpectating) {
        L[0].Enabled = true;
        PicL[0].Enabled = true;
        ShowTurnLight();
    }
    ActionMode() = mode;
    // Everything below applies only to mode 4.
    if (mode != 4)
        return;

    EnableUndoControls(false);
    if (!Kraj.Visible) {
        for (int seat = 1; seat <= 3; ++seat)
            Igrac1[seat].ForeColor = kWhite;
    }
    if (!g_.session.IsSpectating && !Kraj.Visible) {
        frmMenu.mnBrisanjePartije.Enabled = true;
        // This also enables the end-game item that the competition check below may disable again;
        // for a spectator nothing is enabled here.
        frmMenu.mnZavPart.Enabled = true;
    }
    // Equal results for all three seats, or a finished game, leave the menu items as set above.
    if ((SeatResults[1] == SeatResults[2] && SeatResults[2] == SeatResults[3]) || Kraj.Visible)
        return;

    if (CompetitionKind.isEmpty() || CompetitionKind == QLatin1String("0")) {
        frmMenu.mnZavPart.Enabled = true;
        return;
    }
    // A league or cup game may be ended once 30 % of its bule are played off.
    // Without a starting bule on the sheet the share is undefined: leave the
    // item as it is.
    const int startBule = ValInt(Mid(g_.table.ScoreSheet, 18, 3));
    if (startBule == 0)
        return;
    const double left = std::abs(g_.table.SeatBule[1] + g_.table.SeatBule[2] + g_.table.SeatBule[3]);
    frmMenu.mnZavPart.Enabled = left / (3.0 * startBule) <= 0.7;
}

void TableEngine::FlashCallButtons()
{
    view_->PlaySoundFile(QStringLiteral("s2.wav"));
    // Each of the 5 rounds empties all six captions and then refills them one by one with a
    // repaint and a 5 ms pause: 35 repaints and 150 ms of pauses in all, ending with every caption
    // reading "!!!!".
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i <= 5; ++i)
            L[i].Caption.clear();
        view_->Repaint();
        for (int i = 0; i <= 5; ++i) {
            L[i].Caption = QStringLiteral("!!!!");
            view_->Repaint();
            view_->Pause(5);
        }
    }
}

void TableEngine::EnableUndoControls(bool enable)
{
    // A spectator's take-back controls are never touched.
    if (g_.session.IsSpectating)
        return;
    frmMenu.mnVratiPotez.Enabled = enable;
    Image1.Enabled = enable;
    Image4.Enabled = enable;
    Image4.Picture = enable ? 0 : 1;  // DUndo(0) enabled, DUndo(1) disabled
}

}  // namespace kv
