// The bidding: every call of the hand (phase 2) and the settling of its
// result (phase 3): all passed, a game declared without the talon, the naming
// of games after "Igra", or a bid won with the talon. The steps read the calls
// only from the seat call labels, which hold the same captions on every client.
#include "engine/TableEngine.h"

#include "platform/Text.h"
#include "protocol/MessageSink.h"

namespace kv {

namespace {
const QString kPass = QStringLiteral("Dalje");
}  // namespace

QString TableEngine::CallOf(int seat) const
{
    return seat >= 1 && seat <= 3 ? Igrac[seat].Caption : QString();
}

int TableEngine::FirstSeatInOrderWith(const QString& caption) const
{
    for (int pos = 1; pos <= 3; ++pos) {
        const int seat = GetSeatAtOrderPos(pos);
        if (CallOf(seat) == caption)
            return seat;
    }
    return 0;
}

bool TableEngine::AnySeatCallReads(QLatin1String text) const
{
    for (int s = 1; s <= 3; ++s)
        if (Igrac[s].Caption == text)
            return true;
    return false;
}

int TableEngine::CountPassesSettingDeclarer()
{
    int passed = 0;
    for (int pos = 1; pos <= 3; ++pos) {
        const int seat = GetSeatAtOrderPos(pos);
        if (Igrac[seat].Caption == kPass)
            ++passed;
        else
            DeclarerSeat() = seat;
    }
    return passed;
}

int TableEngine::HighestBidLevel() const
{
    int h = 2;
    for (int s = 1; s <= 3; ++s) {
        const QString& c = Igrac[s].Caption;
        if (c.size() == 1)
            h = qMax(h, ValInt(c));
    }
    return h;
}

void TableEngine::SetGameValueFromCall(int seat)
{
    if (seat < 1 || seat > 3)
        return;
    GameCallValue[seat] = 0;
    const QString c = Igrac[seat].Caption.trimmed();
    for (int deck = 0; deck <= 1; ++deck)
        for (int suit = 0; suit <= 3; ++suit)
            if (c == SuitName(deck, suit))
                GameCallValue[seat] = suit + 2;
    if (GameCallValue[seat] > BestGameCall())
        BestGameCall() = GameCallValue[seat];
}

void TableEngine::ProcessBid()
{
    auto label = [&](int s) -> const QString& { return Igrac[s].Caption; };
    auto anyReads = [&](const char* text) { return AnySeatCallReads(QLatin1String(text)); };

    for (int s = 1; s <= 3; ++s) {
        if (label(s).isEmpty())
            continue;
        const QChar c = label(s).back();
        if (c >= QLatin1Char('2') && c <= QLatin1Char('7'))
            SeatBidLevel[s] = c.unicode() - '0';
        else if (c == QLatin1Char('l'))
            SeatBidLevel[s] = 6;
        else if (c == QLatin1Char('s'))
            SeatBidLevel[s] = 7;
    }
    HandStep() = qMin(HandStep() + 1, 9);

    if (HandStep() == 3) {
        BiddingLap = 2;
        if (label(1) == kPass && label(2) == kPass && label(3) == kPass) {
            Phase = 3;
            return;
        }
        if (anyReads("Igra") || anyReads("Betl") || anyReads("Sans")) {
            Phase = 3;
            return;
        }
    }
    // Nobody can bid above 7: the bidding ends at once.
    for (int s = 1; s <= 3; ++s) {
        if (label(s).endsWith(QLatin1Char('7'))) {
            DeclarerSeat() = s;
            ContractValue() = 7;
            Phase = 3;
            return;
        }
    }
    if (BiddingLap > 1) {
        if (CountPassesSettingDeclarer() == 2) {
            Phase = 3;
            return;
        }
        DeclarerSeat() = 0;
    }

    // The seat whose label changed made the call.
    const int c = label(1) != SeatCallText[1] ? 1 : label(2) != SeatCallText[2] ? 2 : 3;
    if (label(c) == kPass && HandStep() >= 2)
        MustRaise() = 1 - MustRaise();
    SeatCallText[c] = label(c);
    if (c == 1)
        SeatToAct = label(2) == kPass ? 3 : 2;
    else if (c == 2)
        SeatToAct = label(3) == kPass ? 1 : 3;
    else
        SeatToAct = label(1) == kPass ? 2 : 1;
    Status.Caption = GetStatusText(9);
    view_->Repaint();

    // After a game declared in the first lap only the higher games are open.
    if (anyReads("Sans")) {
        ShowCallButtons(1, 0, false);
        return;
    }
    if (anyReads("Betl")) {
        ShowCallButtons(2, 0, false);
        return;
    }
    if (anyReads("Igra")) {
        ShowCallButtons(3, 0, false);
        return;
    }

    if (!anyReads("Dalje")) {
        // With three bidders the one with priority may hold after every third call.
        const int n = HandStep();
        MustRaise() = (n == 3 || n == 6 || n == 8 || n == 9) ? 0 : 1;
    } else {
        MustRaise() = 1 - MustRaise();
        // The first player may hold the second player's 3.
        if (label(GetSeatAtOrderPos(1)).endsWith(QLatin1Char('2')) && label(GetSeatAtOrderPos(2)).endsWith(QLatin1Char('3'))
            && label(GetSeatAtOrderPos(3)) == kPass)
            MustRaise() = 0;
    }
    const int h = HighestBidLevel();
    const int mode = BiddingLap == 1 ? 0 : 4;
    if (MustRaise() == 0)
        ShowCallButtons(mode, h, true);
    else
        ShowCallButtons(mode, h + 1, false);
}

void TableEngine::ResolveBidding()
{
    auto label = [&](int s) -> const QString& { return Igrac[s].Caption; };
    auto anyReads = [&](const char* text) { return AnySeatCallReads(QLatin1String(text)); };
    auto takeLabels = [&] {
        for (int s = 1; s <= 3; ++s)
            SeatCallText[s] = label(s);
    };

    if (label(1) == kPass && label(2) == kPass && label(3) == kPass) {
        // All passed: the talon is only shown, and the next hand follows.
        TalonShowMode = 3;
        ShowTalon(true, true);
        TalonShowMode = 0;
        RecordRefe();
        UpdateCallControls(4);
        SaveHandRecord(false);
        return;
    }
    if (anyReads("Sans")) {
        ContractValue() = 7;
        DeclarerSeat() = FirstSeatInOrderWith(QStringLiteral("Sans"));
        Status.Caption = GetStatusText(10);
        BestGameCall() = 1;
        Phase = 4;
        return;
    }
    if (label(1).endsWith(QLatin1Char('7')) || label(2).endsWith(QLatin1Char('7'))
        || label(3).endsWith(QLatin1Char('7'))) {
        takeLabels();
        Status.Caption = GetStatusText(11);
        TalonShowMode = 1;
        ShowTalon(true, true);
        return;  // the flip's last step goes on to phase 4
    }
    if (anyReads("Betl")) {
        ContractValue() = 6;
        DeclarerSeat() = FirstSeatInOrderWith(QStringLiteral("Betl"));
        Status.Caption = GetStatusText(12);
        BestGameCall() = 1;
        Phase = 4;
        return;
    }
    if (anyReads("Igra")) {
        NamingTurn();
        return;
    }
    if (BestGameCall() > 0) {
        // The naming is over: the highest named suit wins; the values are
        // distinct, so exactly one seat has it.
        int v[4] = {};
        for (int pos = 1; pos <= 3; ++pos) {
            SetGameValueFromCall(GetSeatAtOrderPos(pos));
            v[pos] = GameCallValue[qBound(0, GetSeatAtOrderPos(pos), 3)];
        }
        int winner;
        if (v[1] > v[2] && v[1] > v[3])
            winner = GetSeatAtOrderPos(1);
        else if (v[2] > v[1] && v[2] > v[3])
            winner = GetSeatAtOrderPos(2);
        else
            winner = GetSeatAtOrderPos(3);
        ContractValue() = GameCallValue[qBound(0, winner, 3)];
        DeclarerSeat() = winner;
        if (ContractValue() >= 2 && ContractValue() <= 5)
            Status.Caption = GetStatusText(11 + ContractValue());
        Phase = 4;
        return;
    }

    // A bid won from the third call on: the talon goes to the winner.
    takeLabels();
    if (CountPassesSettingDeclarer() == 2) {
        Status.Caption = GetStatusText(11);
        TalonShowMode = 2;
        ShowTalon(true, true);
    }
}

void TableEngine::NamingTurn()
{
    BestGameCall() = 1;
    for (int s = 1; s <= 3; ++s) {
        SeatCallText[s] = Igrac[s].Caption;
        GameCallValue[s] = 0;
    }
    int k = 0;
    for (int pos = 1; pos <= 3 && k == 0; ++pos)
        if (CallOf(GetSeatAtOrderPos(pos)) == QLatin1String("Igra"))
            k = pos;
    if (k == 0)
        return;
    // The seats before the namer have named or passed already.
    for (int pos = 1; pos < k; ++pos)
        SetGameValueFromCall(GetSeatAtOrderPos(pos));
    const int namer = GetSeatAtOrderPos(k);
    if (g_.session.MySeat != namer)
        return;  // the other clients take the turn from the relayed naming step
    const QString seat = QString::number(namer);
    sink_->Salji(QString(Chr(relay::Contract)) + seat + Chr(relay::StepNaming) + seat
                 + QString::number(BestGameCall()));
    SetTurn(namer, BestGameCall());
}

}  // namespace kv
