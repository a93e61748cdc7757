// Status line texts of the table, built from the seat name labels and the
// seat fields of the hand.
#include "engine/StatusText.h"
#include "engine/TableEngine.h"

namespace kv {

namespace {
// The names are copied only when they changed: the status line is built on
// nearly every step, and its names hardly ever change.
void keepName(QString& to, const QString& from)
{
    if (to.constData() != from.constData() || to.size() != from.size())
        to = from;
}
}  // namespace

QString TableEngine::GetStatusText(int code)
{
    StatusTextView& v = statusView_;
    for (int s = 1; s <= 3; ++s) {
        keepName(v.names[s], Igrac1[s].Caption);
        v.seatGender[s] = g_.table.SeatGender[s];
    }
    v.mySeat = g_.session.MySeat;
    v.seatToAct = SeatToAct;
    v.declarerSeat = HandState[5];
    v.dealerSeat = DealerSeat;
    v.kontraSeat = HandState[3];
    v.trickWinner = HandState[16];
    v.callSeat = CallButtonState[0];
    keepName(v.defenderOrder, DefenderOrder);
    v.cardSetOffset = g_.settings.CardSetOffset;
    return kv::GetStatusText(code, LastStatusCode, v, &statusMemo_);
}

}  // namespace kv
