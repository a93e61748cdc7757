// The six action buttons L(0..5): the calls they offer, their faces, and the
// release that makes a call or confirms with "OK".
#include "engine/TableEngine.h"

#include "engine/NumberText.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"

namespace kv {

namespace {
// A press or release this soon after the last handled release is ignored.
constexpr double kDebounceSeconds = 0.07;
// Added to a negative elapsed time, since the timer restarts at midnight.
constexpr double kSecondsPerDay = 86400.0;
// The caption label's Top while pressed and after the release (not scaled).
constexpr int kPressedTop = 110;
constexpr int kReleasedTop = 80;

QString digit(int n) { return NumberText(n); }
}  // namespace

// Clears every caption and disables every button first, then writes captions for the mode, and
// enables a range only when this client's seat is to act; mode, level and flag are kept in
// CallButtonState[1], CallButtonState[2] and CallButtonFlags[1].
void TableEngine::ShowCallButtons(int mode, int level, bool flag)
{
    CallButtonState[1] = mode;
    CallButtonState[2] = level;
    CallButtonFlags[1] = flag;
    for (int i = 0; i <= 5; ++i) {
        L[i].Caption.clear();
        L[i].Enabled = false;
        PicL[i].Enabled = false;
    }

    // The integer quotient picks the SuitName deck: an offset of 40 gives deck 1, any offset under
    // 33 gives deck 0.
    const int deck = g_.settings.CardSetOffset / 33;
    // Writes the four suit names into four consecutive buttons, so suits(1) fills L[1] to L[4].
    auto suits = [&](int from) {
        for (int s = 0; s <= 3; ++s)
            L[from + s].Caption = SuitName(deck, s);
    };
    // Constant texts: the captions are copied on every move (the take-back
    // store), and a constant text is copied without an allocation or a
    // reference count.
    auto captions = [&](std::initializer_list<QString> texts) {
        // Assigns from L[0] upward; buttons past the list keep the empty caption set above.
        int i = 0;
        for (const QString& t : texts)
            L[i++].Caption = t;
    };
    const QString dalje = QStringLiteral("Dalje");
    switch (mode) {
    case 0: captions({dalje, QStringLiteral(""), QStringLiteral("Igra"), QStringLiteral("Betl"), QStringLiteral("Sans")}); break;
    case 4: captions({dalje, QStringLiteral("")}); break;
    case 1:
    case 2:
    case 3: captions({dalje, QStringLiteral("Igra"), QStringLiteral("Betl"), QStringLiteral("Sans")}); break;
    case 6:
        suits(0);
        L[4].Caption = QStringLiteral("Betl");
        L[5].Caption = QStringLiteral("Sans");
        break;
    case 12:
        L[0].Caption = dalje;
        suits(1);
        break;
    case 7: captions({QStringLiteral("Ne pratim"), QStringLiteral("Pratim")}); break;
    case 8: captions({dalje, QStringLiteral("Zovem")}); break;
    case 9: captions({dalje, QStringLiteral("Kontra")}); break;
    case 10: captions({dalje, QStringLiteral("Rekontra")}); break;
    case 15: captions({dalje, QStringLiteral("Mortkont.")}); break;
    case 16: L[0].Caption = QStringLiteral("OK"); break;
    default: break;  // 20 and anything else: all empty
    }
    // For modes below 6 a positive level overwrites L[1]: with the flag and level 3 or more it
    // reads "Moje 3", otherwise only the digit, e.g. level 2 gives "2".
    if (mode < 6 && level > 0)
        L[1].Caption = (flag && level >= 3) ? QStringLiteral("Moje ") + digit(level) : digit(level);

    RestartThinkTimers();
    // Every client shows the captions, but only the seat to act gets enabled buttons and the turn
    // light.
    if (g_.session.MySeat != SeatToAct)
        return;

    // Enables L and PicL from..to inclusive, clamped to 0..5; a from above to enables nothing.
    auto enable = [&](int from, int to) {
        for (int i = qMax(0, from); i <= qMin(5, to); ++i) {
            L[i].Enabled = true;
            PicL[i].Enabled = true;
        }
    };
    switch (mode) {
    case 0: enable(0, 4); break;
    case 4: enable(0, 1); break;
    case 1: enable(0, 0); break;
    case 2: enable(0, 0); enable(3, 3); break;
    case 3: enable(0, 3); break;
    case 6:
        // Lifting the contract value to at least 2 keeps the range start at 0 or above: with value
        // 2 and level 5, buttons 0 to 3 open.
        if (ContractValue() < 2)
            ContractValue() = 2;
        enable(ContractValue() - 2, level - 2);
        break;
    case 12:
        // Level 2 or more opens Dalje plus the suits from BestGameCall to 4 (BestGameCall 3 opens
        // L[3] and L[4]); below 2, Dalje stays closed and all four suits open.
        if (level >= 2) {
            enable(0, 0);
            if (BestGameCall() < 5)
                enable(BestGameCall(), 4);
        } else {
            enable(1, 4);
        }
        break;
    case 7:
    case 8:
    case 9:
    case 10:
    case 15: enable(0, 1); break;
    default: break;
    }
    ShowTurnLight();
}

// Every button handler checks this: the client must be playing, all three seats named, no talon
// being shown, PKrajP hidden, timerOdbrojava stopped, and no undo request or review active.
bool TableEngine::ButtonGuard() const
{
    const auto& s = g_.session;
    const auto& names = g_.table.PlayerNames;
    return !s.IsSpectating && !names[1].isEmpty() && !names[2].isEmpty() && !names[3].isEmpty()
        && TalonShowMode <= 0 && s.IsAtTable && !PKrajP.Visible && !timerOdbrojava.Enabled
        && UndoRequestSeat <= 0 && s.ReviewMode <= 0;
}

bool TableEngine::DebounceElapsed() const
{
    // Seconds since the last handled release, across midnight as well.
    double elapsed = clock_->Timer() - ButtonPressTime;
    // A release at 86399.98 and a press at 0.03 give -86399.95, plus 86400 is 0.05, still under
    // the 0.07 debounce.
    if (elapsed < 0)
        elapsed += kSecondsPerDay;
    return elapsed >= kDebounceSeconds;
}

void TableEngine::L_MouseMove(int index)
{
    if (index < 0 || index > 5 || !L[index].Enabled || !ButtonGuard())
        return;
    // The hover face and bold font are set once on entry; the loop below returns any other hovered
    // button to normal, so at most one is hovered.
    if (!HoverFlags[index]) {
        PicL[index].Face = ButtonFace::Hover;
        HoverFlags[index] = true;
        L[index].FontBold = true;
    }
    for (int i = 0; i <= 5; ++i) {
        if (i != index && HoverFlags[i]) {
            PicL[i].Face = ButtonFace::Normal;
            HoverFlags[i] = false;
            L[i].FontBold = false;
        }
    }
}

void TableEngine::L_MouseDown(int index)
{
    // A disabled button takes no mouse events.
    if (index < 0 || index > 5 || !L[index].Enabled || !ButtonGuard() || !DebounceElapsed())
        return;
    // L_MouseUp acts only on a release that follows a press accepted here.
    ButtonPressed = true;
    PicL[index].Face = ButtonFace::Pressed;
    L[index].Top = kPressedTop;
}

void TableEngine::L_MouseUp(int index)
{
    if (index < 0 || index > 5 || !L[index].Enabled || !ButtonGuard() || !ButtonPressed || !DebounceElapsed())
        return;

    // OK is the only caption mode 16 sets, so it marks a confirmation rather than a call, and
    // confirmations take no undo snapshot.
    const bool ok = L[0].Caption == QLatin1String("OK");
    if (!ok)
        SaveUndoSnapshot(QStringLiteral("0"));
    PicL[index].Face = ButtonFace::Normal;
    L[index].Top = kReleasedTop;
    if (Text1.Enabled && Text1.Visible)
        view_->FocusChatInput();
    view_->PlaySoundFile(QStringLiteral("s1.wav"));
    if (Phase != 3)
        HideThinkTimers();
    // All six stay disabled until the next ShowCallButtons, so a second release cannot act twice.
    for (int i = 0; i <= 5; ++i) {
        L[i].Enabled = false;
        PicL[i].Enabled = false;
    }
    if (Odneto.Visible) {
        Odneto.Visible = false;
        frmMenu.Meni1.Checked = false;
    }

    // OK leads to the talon, discard or hand-end confirmation by mode (1 or 2, 3, 4); any other
    // release makes the call of the released button.
    const int mode = ActionMode();
    if (ok && (mode == 1 || mode == 2))
        ConfirmTalon();
    else if (ok && mode == 3)
        ConfirmDiscard();
    else if (ok && mode == 4)
        ConfirmHandEnd();
    else
        MakeCall(index);

    ButtonPressed = false;
    // Stamped after the action, so the debounce runs from this release.
    ButtonPressTime = clock_->Timer();
}

// Sorts and shows the declarer's 12 cards, then switches the buttons to the OK of discarding.
void TableEngine::ConfirmTalon()
{
    QString& hand = g_.table.Hands[qBound(0, DeclarerSeat(), 3)];
    SortHand(hand, 12);
    Prikazi(hand, 12);
    ++MoveCounter;
    Status.Caption = GetStatusText(3);
    // Chr(28) in mode 1, Chr(25) otherwise; ConfirmDiscard sends the same code again.
    ConfirmCode = ActionMode() == 1 ? QString(Chr(28)) : QString(Chr(25));
    StartDiscard();
    sink_->Salji(QString(Chr(relay::Contract)) + digit(g_.session.MySeat) + Chr(27) + ConfirmCode);
    RestartThinkTimers();
}

void TableEngine::StartDiscard()
{
    ActionMode() = 3;
    DiscardSelected() = 0;
    ShowCallButtons(16, 0, false);
}

void TableEngine::ConfirmDiscard()
{
    const int me = g_.session.MySeat;
    L[0].Enabled = false;
    PicL[0].Enabled = false;
    ShowWaitLight();
    L[0].Caption.clear();
    view_->Repaint();
    P[11].Visible = false;
    P[12].Visible = false;

    QString& hand = g_.table.Hands[qBound(0, me, 3)];
    DiscardedCards.clear();
    QString kept;
    // Cards whose picture was moved off HandCardTop are the discards, the rest in order the 10
    // kept; P is numbered from 1 against the string's index from 0.
    for (int i = 1; i <= 12 && i <= hand.size(); ++i) {
        if (P[i].Top != HandCardTop)
            DiscardedCards.append(hand[i - 1]);
        else
            kept.append(hand[i - 1]);
    }
    hand = kept;
    SortHand(hand, 10);
    WriteDealRecordHand(me, hand);
    Prikazi(hand, 10);

    SetTurn(DeclarerSeat(), 7);
    Phase = 4;
    // The message repeats ConfirmCode, then the declarer's seat, "7" and the scrambled discards.
    sink_->Salji(QString(Chr(relay::Contract)) + digit(me) + ConfirmCode + digit(DeclarerSeat()) + QStringLiteral("7")
                 + ScrambleText(DiscardedCards));
    RestartThinkTimers();
    if (BestGameCall() == 0)
        UndoRequestData = QStringLiteral("2");
    EnableUndoControls(true);
}

// Two paths: while Kraj is visible it reports agreement to end the game; otherwise it reports
// readiness for the next deal, first sending the game so far to waiting spectators.
void TableEngine::ConfirmHandEnd()
{
    const int me = g_.session.MySeat;
    if (PicF[3].Visible)
        PicF[3].Visible = false;

    if (Kraj.Visible) {
        if (me >= 1 && me <= 3)
            Igrac1[me].ForeColor = kYellow;
        Status.Caption = GetStatusText(8);
        sink_->Salji(QString(Chr(relay::EndConfirm)) + digit(me));
        ++EndGameAgreements;
        // The count includes this client's confirmation; at 3 KrajPartije1 ends the game.
        if (EndGameAgreements == 3)
            KrajPartije1();
        return;
    }

    L[0].Enabled = false;
    PicL[0].Enabled = false;
    ShowWaitLight();
    L[0].Caption.clear();
    view_->Repaint();
    Grid2[2].Visible = false;
    Grid2[3].Visible = false;
    Status.Caption = GetStatusText(6);
    if (me >= 1 && me <= 3)
        Igrac1[me].ForeColor = kYellow;
    frmMenu.mnZavPart.Enabled = false;

    // Spectators waiting to join get the game so far before the next deal.
    SavedGameRecord.clear();
    for (int i = 0; i <= 4; ++i) {
        if (PendingSpectators[i].isEmpty())
            continue;
        // The record is built by SaveP1(2) only for the first waiting spectator and reused for the
        // rest.
        if (SavedGameRecord.isEmpty())
            SaveP1(2);
        sink_->SaljiS(QStringLiteral("e") + digit(me) + g_.session.CurrentGameId + SavedGameRecord);
        SpectatorWaitTicks = 0;
    }
    // Starting a stopped spectator timer defers the ready report; if the timer was already
    // running, the report is sent here.
    if (!SavedGameRecord.isEmpty() && !TimerKibic.Enabled) {
        TimerKibic.Enabled = true;
        return;  // the spectator timer sends the ready report
    }
    sink_->Salji(QString(Chr(relay::PlayerReady)) + digit(me)
                 + QString::number(me >= 1 && me <= 3 ? g_.table.PauseTotal[me] : 0));
    ActionMode() = 0;
    HideThinkTimers();
    // Only the dealer deals, and only once ReadyReportsReceived is 2.
    if (ReadyReportsReceived == 2 && me == DealerSeat)
        DealNextHand();
}

// A first pass is recorded, a call X after "Igra" becomes "Igra X", any other call replaces the
// entry, and a pass after a call leaves the call.
void TableEngine::RecordFinalCall(int seat, const QString& call)
{
    QString& final = FinalCalls[seat];
    const bool pass = call == QLatin1String("Dalje");
    if (final.isEmpty() && pass)
        final = call;
    else if (final == QLatin1String("Igra") && !pass)
        final = QStringLiteral("Igra ") + call;
    else if (!pass)
        final = call;
}

void TableEngine::MakeCall(int index)
{
    const QString call = L[index].Caption.trimmed();
    SetCallCaption(SeatToAct, call);
    if (Phase < 4 && SeatToAct >= 1 && SeatToAct <= 3)
        RecordFinalCall(SeatToAct, call);
    // In phase 4 the button index sets the contract: index 0 gives 2, index 5 gives 7.
    if (Phase == 4)
        ContractValue() = index + 2;

    ShowWaitLight();
    // A player seat sends its label caption as SetCallCaption left it.
    const QString caption = (SeatToAct >= 1 && SeatToAct <= 3) ? Igrac[SeatToAct].Caption : call;
    // The second character packs seat and button as 10*seat+index: seat 2 pressing button 3 sends
    // code 23.
    const QChar head[2] = {Chr(relay::Bid), Chr(10 * qBound(0, SeatToAct, 9) + index)};
    sink_->Salji(JoinedText({QStringView(head, 2), EncodeCall(caption)}));
    RestartThinkTimers();

    // Each check reads the phase the previous run left, so phases that go on without a message (3,
    // 4 with a named game, 6 with contract 6, 14, 18, and 20 twice) run at once.
    RunPhase();
    if (Phase == 3)
        RunPhase();
    if (BestGameCall() > 0 && Phase == 4)
        RunPhase();
    if (ContractValue() == 6 && Phase == 6)
        RunPhase();
    if (Phase == 14)
        RunPhase();
    if (Phase == 18)
        RunPhase();
    if (Phase == 20) {
        RunPhase();
        RunPhase();
    }
}

}  // namespace kv
