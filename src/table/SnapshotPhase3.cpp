// The restore of a hand stopped after the bidding, before its result was
// applied (phase 3): the first case that fits the seats' call labels.
#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "table/SnapshotRestoreSteps.h"

namespace kv {

namespace {

bool Reads(const TableEngine& t, int seat, const char* text)
{
    // Seats outside 1 to 3, such as a position GetSeatAtOrderPos could not fill, never match.
    return seat >= 1 && seat <= 3 && t.Igrac[seat].Caption == QLatin1String(text);
}

// Gives the caption's last character as a number, for example 5 for a caption ending in '5', and 0
// for an empty caption.
int LastDigitOf(const QString& caption) { return caption.isEmpty() ? 0 : ValInt(caption.right(1)); }

int CaptionDigitOfDeclarer(const TableEngine& t)
{
    const int d = t.HandState[5];  // DeclarerSeat
    return d >= 1 && d <= 3 ? LastDigitOf(t.Igrac[d].Caption) : 0;
}

// Sans and Betl: the first seat in playing order whose label reads the game.
int FirstReading(const TableEngine& t, int p1, int p2, int p3, const char* text)
{
    // If neither p1 nor p2 reads the game, p3 is returned without being checked.
    if (Reads(t, p1, text))
        return p1;
    if (Reads(t, p2, text))
        return p2;
    return p3;
}

// The talon goes to the declarer (a seven or a passed game): the hands from
// the deal, the talon shown, and the declarer to act.
void TalonToDeclarer(TableEngine& t, bool seven)
{
    HandsFromDealtDeck(t);
    t.Status.Caption = t.GetStatusText(11);
    t.ShowTalon(true, false);
    // The contract value is the last digit of the declarer's label.
    t.ContractValue() = CaptionDigitOfDeclarer(t);
    t.SeatToAct = t.DeclarerSeat();
    const bool mine = t.globals().session.MySeat == t.DeclarerSeat();
    // The declarer takes the talon, and for a seven also gets the OK button. Other seats wait with
    // L[0] disabled, in mode 1 for a seven or mode 2 otherwise.
    if (mine) {
        t.TakeTalon();
        if (seven) {
            t.L[0].Caption = QStringLiteral("OK");
            t.L[0].Enabled = true;
            t.PicL[0].Enabled = true;
        }
        t.ShowTurnLight();
        if (!seven)
            t.UpdateCallControls(2);
        return;
    }
    if (seven)
        t.ActionMode() = 1;
    t.UpdateCallControls(2);
    t.L[0].Enabled = false;
    t.PicL[0].Enabled = false;
    t.ShowWaitLight();
    if (!seven)
        t.ActionMode() = 2;
}

}  // namespace

void RestorePhase3(TableEngine& t)
{
    // In mode 4, only the hands, the talon and the call controls are restored; the labels are not
    // examined.
    if (t.ActionMode() == 4) {
        HandsFromDealtDeck(t);
        t.ShowTalon(true, false);
        t.UpdateCallControls(4);
        return;
    }
    const QString c1 = t.Igrac[1].Caption, c2 = t.Igrac[2].Caption, c3 = t.Igrac[3].Caption;
    const int p1 = t.GetSeatAtOrderPos(1), p2 = t.GetSeatAtOrderPos(2), p3 = t.GetSeatAtOrderPos(3);
    const int me = t.globals().session.MySeat;
    auto any = [&](const char* text) {
        return c1 == QLatin1String(text) || c2 == QLatin1String(text) || c3 == QLatin1String(text);
    };
    // A Sans or Betl in the third label counts only while BestGameCall is still 0.
    auto firstTwoOrThirdAlone = [&](const char* text) {
        return c1 == QLatin1String(text) || c2 == QLatin1String(text)
               || (c3 == QLatin1String(text) && t.BestGameCall() == 0);
    };

    // Sans and Betl: the declarer is the first in playing order to call it.
    auto declareGame = [&](int value, const char* text, int status) {
        t.ContractValue() = value;
        t.DeclarerSeat() = FirstReading(t, p1, p2, p3, text);
        t.Status.Caption = t.GetStatusText(status);
        t.BestGameCall() = 1;
        t.Phase = 4;
        t.RunPhase();
    };
    // The cases are tried in this order: Sans, any seven, Betl, Igra, a best game call, and
    // finally passes. Only the first one that fits is applied.
    if (firstTwoOrThirdAlone("Sans")) {
        declareGame(7, "Sans", 10);
        return;
    }
    // Any label ending in '7' sends the talon to the declarer as a seven. The labels are copied
    // into SeatCallText first.
    if (c1.endsWith(QLatin1Char('7')) || c2.endsWith(QLatin1Char('7')) || c3.endsWith(QLatin1Char('7'))) {
        t.SeatCallText[1] = c1;
        t.SeatCallText[2] = c2;
        t.SeatCallText[3] = c3;
        TalonToDeclarer(t, true);
        t.Phase = 4;
        return;
    }
    if (firstTwoOrThirdAlone("Betl")) {
        declareGame(6, "Betl", 12);
        return;
    }
    if (any("Igra")) {
        t.BestGameCall() = 1;
        t.SeatCallText[1] = c1;
        t.SeatCallText[2] = c2;
        t.SeatCallText[3] = c3;
        t.GameCallValue = {};
        // The first seat in playing order reading "Igra" decides the outcome. The game values of
        // the seats before it are set from their calls, and the turn returns only if that seat is
        // the user.
        if (Reads(t, p1, "Igra")) {
            if (me == p1)
                t.SetTurn(p1, t.BestGameCall());
        } else if (Reads(t, p2, "Igra")) {
            t.SetGameValueFromCall(p1);
            if (me == p2)
                t.SetTurn(p2, t.BestGameCall());
        } else if (Reads(t, p3, "Igra")) {
            t.SetGameValueFromCall(p1);
            t.SetGameValueFromCall(p2);
            if (me == p3)
                t.SetTurn(p3, t.BestGameCall());
        }
        return;  // stays in phase 3
    }
    if (t.BestGameCall() > 0) {
        for (int p : {p1, p2, p3})
            if (p >= 1 && p <= 3)
                t.SetGameValueFromCall(p);
        auto value = [&](int seat) { return seat >= 1 && seat <= 3 ? t.GameCallValue[seat] : 0; };
        // A seat becomes declarer only with a value strictly above both others; any tie goes to
        // p3. For example, values 3, 3, 2 pick p3.
        if (value(p1) > value(p2) && value(p1) > value(p3))
            t.DeclarerSeat() = p1;
        else if (value(p2) > value(p1) && value(p2) > value(p3))
            t.DeclarerSeat() = p2;
        else
            t.DeclarerSeat() = p3;
        t.ContractValue() = value(t.DeclarerSeat());
        const int cv = t.ContractValue();
        // Contract values 5 down to 2 map to status texts 13 to 16. For example, cv 4 gives text
        // 14.
        if (cv >= 2 && cv <= 5)
            t.Status.Caption = t.GetStatusText(13 + (5 - cv));
        t.Phase = 4;
        return;
    }
    // With exactly two passes, the last seat in order that did not pass is declarer and gets the
    // talon. Otherwise the phase is left unchanged.
    int passes = 0;
    for (int p : {p1, p2, p3}) {
        if (Reads(t, p, "Dalje"))
            ++passes;
        else if (p >= 1 && p <= 3)
            t.DeclarerSeat() = p;
    }
    if (passes == 2) {
        TalonToDeclarer(t, false);
        t.Phase = 4;
    }
}

}  // namespace kv
