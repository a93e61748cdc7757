// The table's codecs as the engine calls them: keyed by the table's
// ScrambleKey, named in the user's deck, reporting to the table's server.
#include "engine/TableEngine.h"

#include "protocol/CallCodes.h"
#include "protocol/Codecs.h"
#include "protocol/DeckScrambler.h"

namespace kv {

QString TableEngine::ScrambleText(const QString& text) const { return kv::ScrambleText(text, g_.table.ScrambleKey); }

QString TableEngine::UnscrambleText(const QString& text) const
{
    return kv::UnscrambleText(text, g_.table.ScrambleKey);
}

QString TableEngine::EncodeCall(const QString& call)
{
    CallCodeContext ctx;
    ctx.sink = sink_;
    ctx.MySeat = g_.session.MySeat;
    ctx.CurrentGameId = g_.session.CurrentGameId;
    ctx.CardSetOffset = g_.settings.CardSetOffset;
    return kv::EncodeCall(call, ctx);
}

QString TableEngine::DecodeCall(const QString& code) const { return kv::DecodeCall(code, g_.settings.CardSetOffset); }

QString TableEngine::EncodeInt16(int value) const { return kv::EncodeInt16(value); }

}  // namespace kv
