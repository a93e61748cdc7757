#pragma once
// The calls of the bidding and the table's questions as one-character codes,
// and a seat's final call of the hand as two digits. The decoders write suit
// names in the deck naming the user has chosen.
#include <QString>

namespace kv {

class MessageSink;

// Suit name of suit 0..3 (pik, karo, herc, tref) in the naming of the deck
// with `cardSetOffset` (0 standard: Pik Karo Herc Tref; 33 Hungarian: List
// Tikva Srce Žir). Any other offset is taken as the standard deck, any other
// suit gives an empty text.
QString SuitName(int cardSetOffset, int suit);

// What the encoders and decoders need of the table: the deck naming and where
// a report of an input outside the tables goes ("4 "/"5 " & seat & " " &
// game number & " " & the input, through SaljiGresku). `sink` may be null
// (nothing is reported then).
struct CallCodeContext {
    MessageSink* sink = nullptr;
    int MySeat = 0;
    QString CurrentGameId;
    int CardSetOffset = 0;
};

// The call code of a call text; "" after reporting a text outside the table.
QString EncodeCall(const QString& callText, const CallCodeContext& ctx);

// The call text of a code (never reports).
QString DecodeCall(const QString& code, int cardSetOffset);

// The two-digit final-call code of a seat's final call. The caller's text is
// left as it was.
QString EncodeBidDigits(const QString& finalCall);

// The call text of a final-call code; the "Igra " prefix or "" after reporting
// a code outside the table.
QString DecodeBidDigits(const QString& code, const CallCodeContext& ctx);

}  // namespace kv
