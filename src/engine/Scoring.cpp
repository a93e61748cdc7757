// Scoring of a hand on every client of the table: who fell, the hand value
// in bule, the bule accounts, the defenders' supe, the rows of the score
// sheet, the outcome texts and the last hand of the game.
#include "engine/TableEngine.h"

#include "engine/NumberText.h"
#include "platform/Text.h"

#include <cstdlib>

namespace kv {

namespace {
constexpr int kBetl = 6;
}  // namespace

void TableEngine::ScoreHand()
{
    // Phase 18 may be dispatched more than once for one hand; the hand is
    // scored once, whatever the time between the runs.
    if (HandScored)
        return;
    HandScored = true;
    DropUndoRequest();

    auto& bule = g_.table.SeatBule;
    auto& flags = ScoreRowSeatFlags;
    const int declarer = DeclarerSeat();
    const int d1 = DigitAt(DefenderOrder, 1);
    const int d2 = DigitAt(DefenderOrder, 2);
    const int f1 = FollowState[1];
    const int f2 = FollowState[2];
    const bool betl = ContractValue() == kBetl;
    const bool kontra = f1 == 3 || f2 == 3;
    // A label holding a call instead of a count counts no tricks.
    auto countOf = [&](int seat) {
        if (seat < 1 || seat > 3 || Igrac[seat].Caption.size() >= 3)
            return 0;
        return ValInt(Igrac[seat].Caption);
    };

    // A pair of follow states outside the table below leaves everybody kept.
    flags[1] = flags[2] = flags[3] = true;
    int t1 = 0, t2 = 0;
    if (betl) {
        flags[3] = TrickCount(declarer) <= 0;
        if (!flags[3]) {
            flags[1] = true;
            flags[2] = true;
        } else {
            // A defender who said kontra against a made Betl falls.
            flags[1] = f1 != 3;
            flags[2] = f2 != 3;
        }
    } else {
        t1 = countOf(d1);
        t2 = countOf(d2);
        const int s = t1 + t2;
        if (f1 == 0 && f2 == 0) {
            flags[1] = flags[2] = true;
            t1 = t2 = 0;
            flags[3] = true;
        } else if (f1 == 1 && f2 == 0) {
            flags[1] = t1 >= 2;
            flags[2] = true;
            t2 = 0;
            t1 = qMin(t1, 5);
            flags[3] = t1 <= 4;
        } else if (f1 == 0 && f2 == 1) {
            flags[1] = true;
            flags[2] = t2 >= 2;
            t1 = 0;
            t2 = qMin(t2, 5);
            flags[3] = t2 <= 4;
        } else if (f1 == 1 && f2 == 1) {
            flags[1] = s >= 4 || t1 >= 2;
            flags[2] = s >= 4 || t2 >= 2;
            if (s > 5) {
                if (t1 > t2)
                    t1 = 5 - t2;
                else
                    t2 = 5 - t1;
            }
            flags[3] = t1 + t2 <= 4;
        } else if (f1 == 1 && f2 == 2) {
            flags[1] = s >= 4;
            flags[2] = true;
            t1 = qMin(s, 5);
            t2 = 0;
            flags[3] = t1 <= 4;
        } else if (f1 == 2 && f2 == 1) {
            flags[1] = true;
            flags[2] = s >= 4;
            t2 = qMin(s, 5);
            t1 = 0;
            flags[3] = t2 <= 4;
        } else if (f1 == 3) {
            flags[1] = s >= 5;
            flags[2] = true;
            t1 = qMin(s, 5);
            t2 = 0;
            flags[3] = t1 <= 4;
        } else if (f2 == 3) {
            flags[1] = true;
            flags[2] = s >= 5;
            t2 = qMin(s, 5);
            t1 = 0;
            flags[3] = t2 <= 4;
        }
    }

    const bool undoubledTwo = ContractValue() == 2 && !kontra && BestGameCall() == 0 && !UnderRefe;
    if (undoubledTwo) {
        flags[1] = true;
        flags[2] = true;
    }

    const int base = 2 * ContractValue() + (BestGameCall() > 0 ? 2 : 0);
    HandValue = base;
    if (UnderRefe)
        HandValue *= 2;
    if (DoublingStep() > 0)
        HandValue *= 4 * DoublingStep();
    else if (kontra)
        HandValue *= 2;

    for (int s = 1; s <= 3; ++s)
        SeatHandResults[s] = Igrac[s].Caption.size() < 3
            ? QString::number(ValInt(Igrac[s].Caption)).rightJustified(2, QLatin1Char('0'))
            : QStringLiteral("00");

    if (undoubledTwo) {
        // Not played: a refe when refe are left, else the declarer is credited.
        flags[1] = flags[2] = flags[3] = true;
        if (RefeLeft > 0) {
            RecordRefe();
            UpdateCallControls(4);
            SaveHandRecord(false);
            return;
        }
    }

    const int me = g_.session.MySeat;
    const auto name = [&](int seat) { return (seat >= 1 && seat <= 3) ? Igrac1[seat].Caption : QString(); };
    const int sum = bule[1] + bule[2] + bule[3];
    bool doubleFall = false;
    if (!flags[3]) {
        Status.Caption = GetStatusText(30);
        Izvestaj[5].Caption = name(declarer) + QStringLiteral(" je pao");
        if (sum + base > 0) {
            // Fewer bule are left in the game than the hand is worth.
            HandValue *= 2;
            view_->AddTableChatLine(QStringLiteral("Server: ") + QStringLiteral("duplo padanje!"), true);
            doubleFall = true;
        }
    } else if (!flags[1] && !flags[2]) {
        Status.Caption = GetStatusText(31);
        Izvestaj[5].Caption = Status.Caption.left(qMax(0, int(Status.Caption.size()) - 3));
        frmMenu.mnPreuzmiPad.Caption = QStringLiteral("Preuzmi pad");
        if (FallTakenOver == QLatin1String("0") && (me == d1 || me == d2))
            frmMenu.mnPreuzmiPad.Enabled = true;
    } else if (!flags[1]) {
        Status.Caption = GetStatusText(32);
        Izvestaj[5].Caption = name(d1) + QStringLiteral(" je pao");
        frmMenu.mnPreuzmiPad.Caption = QStringLiteral("Preuzmi pad");
        if (FallTakenOver == QLatin1String("0") && me == d2)
            frmMenu.mnPreuzmiPad.Enabled = true;
    } else if (!flags[2]) {
        Status.Caption = GetStatusText(33);
        Izvestaj[5].Caption = name(d2) + QStringLiteral(" je pao");
        frmMenu.mnPreuzmiPad.Caption = QStringLiteral("Preuzmi pad");
        if (FallTakenOver == QLatin1String("0") && me == d1)
            frmMenu.mnPreuzmiPad.Enabled = true;
    } else {
        Status.Caption = GetStatusText(29);
        Izvestaj[5].Caption = Status.Caption.left(13);
        if (sum + HandValue >= 0) {
            // This hand plays off the bule still in the game.
            HandValue = std::abs(sum);
            LastHandOfGame() = 1;
        }
        if (PlayOrder.size() == 3) {
            frmMenu.mnPreuzmiPad.Caption = QStringLiteral("Kazni sebe");
            if (FallTakenOver == QLatin1String("0") && (me == d1 || me == d2))
                frmMenu.mnPreuzmiPad.Enabled = true;
        }
    }

    const int tricks[3] = {0, t1, t2};
    for (int k = 1; k <= 2; ++k) {
        const int f = FollowState[k];
        int v = 0;
        if (betl) {
            if (!flags[3])
                v = f == 1 ? 5 * HandValue : f == 3 ? 10 * HandValue : 0;
        } else if (f == 1 || f == 3) {
            v = tricks[k] * HandValue;
        }
        if (doubleFall)
            v /= 2;  // the supe stay those of the undoubled fall
        ScoreRowDefenderValues[k] = v;
    }

    if (declarer >= 1 && declarer <= 3)
        bule[declarer] += flags[3] ? HandValue : -HandValue;
    const int defenders[3] = {0, d1, d2};
    for (int k = 1; k <= 2; ++k) {
        const int d = defenders[k];
        if (d < 1 || d > 3)
            continue;
        DefenderBule[k] = bule[d];
        if (!flags[k])
            bule[d] -= HandValue;
    }

    if (HandValue > 0)
        WriteScoreRecord(0);
    if (LastHandOfGame() == 1)
        for (int s = 1; s <= 3; ++s)
            SeatCallText[s] = Igrac[s].Caption;
    DrawScoreSheet();

    if (LastHandOfGame() != 1) {
        if (BestGameCall() > 0) {
            // The talon of a game named without taking it is shown to all.
            TalonShowMode = 3;
            ShowTalon(1, 1);
            TalonShowMode = 0;
        }
        for (int i = 1; i <= 3; ++i) {
            TrickCards[i].clear();
            TrickCardBySeat[i].clear();
        }
        UpdateCallControls(4);
        SaveHandRecord(false);
        return;
    }

    FlashCallButtons();
    Kraj.Visible = true;
    EnableUndoControls(false);
    frmMenu.Meni3.Enabled = false;
    frmMenu.mnBrisanjePartije.Enabled = false;
    frmMenu.mnZavPart.Enabled = false;
    view_->Repaint();
    for (int s = 1; s <= 3; ++s)
        Igrac1[s].ForeColor = kWhite;
    Status.Caption = GetStatusText(g_.session.IsSpectating ? 8 : 34);
    UpdateCallControls(4);
    SaveHandRecord(false);
    EndGameAgreements = 0;
    EndConfirmSeats = 0;
}

}  // namespace kv
