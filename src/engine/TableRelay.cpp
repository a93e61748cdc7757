// The entry of the table messages that the server relays from the other
// clients of the table (the dispatcher has cut off the relay prefix).
// Only the deal is handled so far; the other codes are ignored.
#include "engine/TableEngine.h"

#include "platform/Text.h"

namespace kv {

void TableEngine::HandleTableRelayMessage(const QString& msg)
{
    if (!g_.session.IsAtTable && !g_.session.IsSpectating)
        return;
    if (msg.isEmpty())
        return;
    const QChar code = msg[0];
    const QString payload = msg.mid(1);

    if (code == Chr(relay::FirstDeal)) {
        DealtDeck = UnscrambleText(Left(payload, 32));
        RunPhase();
        return;
    }
    HandleSeatRelayCode(code, payload);
}

}  // namespace kv
