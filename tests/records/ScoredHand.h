#pragma once
// A scored hand as the table holds it, for the tests of its record.
#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"

#include <QString>

namespace kvtest {

inline QString cards(int from, int count, int raise = 0)
{
    QString s;
    for (int c = from; c < from + count; ++c)
        s += kv::Chr(c + raise);
    return s;
}

// A hand as the table holds it when it has been scored: seat 1 declared
// "Pik", the deal in card order, `played` tricks played (each seat leading
// in turn, the leader taking it), the played cards marked.
inline void scoredHand(kv::TableEngine& e, int played, const QString& fallMark = QStringLiteral("0"))
{
    e.DealerSeat = 2;
    QString deal = cards(48, 32);
    for (int t = 1; t <= played; ++t) {
        const int lead = (t - 1) % 3 + 1;
        QString rec = QString::number(lead);
        for (int s = 1; s <= 3; ++s) {
            const int at = 10 * (s - 1) + t - 1;
            rec += deal[at];
            deal[at] = kv::Chr(kv::Asc(deal[at]) + kv::kPlayedOffset);
        }
        e.TrickRecords[t] = rec + QString::number(lead);
    }
    e.DealRecord = deal;
    e.DiscardedCards = QStringLiteral("NO");
    e.FinalCalls = {QString(), QStringLiteral("Pik"), QStringLiteral("Dalje"), QString()};
    e.SeatHandResults = {QString(), QStringLiteral("06"), QStringLiteral("03"), QStringLiteral("01")};
    e.HandValue = 4;
    e.PackedSeatResults.clear();
    for (int v : {0, -12, 30, 5, 40, 0, 0, -8, 100})
        e.PackedSeatResults += kv::EncodeInt16(v);
    e.Izvestaj[0].Caption = QStringLiteral("Ana je igrala");
    e.Izvestaj[6].Caption = fallMark;
}

}  // namespace kvtest
