#pragma once
// The status line texts of the table window: a status code 0..50 names what
// the table waits for. The undo step, the game record and the snapshot keep
// the code, so the text is always rebuilt from the code and the table's
// current names.
#include "engine/WordTables.h"

#include <QString>
#include <array>

namespace kv {

// What the status texts read of the table: the seat name labels and the seat
// fields of the hand. Seats outside 1..3 name nobody ("").
struct StatusTextView {
    std::array<QString, 4> names;   // Igrac1(s).Caption, index = seat 1..3
    std::array<int, 4> seatGender{};  // SeatGender(s): 0 male, 1 female
    int mySeat = 0;
    int seatToAct = 0;
    int declarerSeat = 0;  // HandState(5)
    int dealerSeat = 0;
    int kontraSeat = 0;    // HandState(3)
    int trickWinner = 0;   // HandState(16)
    int callSeat = 0;      // CallButtonState(0)
    QString defenderOrder; // e.g. "23": d1 and d2
    int cardSetOffset = 0; // 0 standard deck, 33 Hungarian deck
    // The word tables; null reads the default ones (not built per text).
    const SuitNameTable* suitNames = nullptr;
    const GenderWordTable* genderWords = nullptr;
};

// The last texts made of names, per code, handed out again when a text reads
// the same: the status line is set on nearly every step of a hand and mostly
// repeats a few texts (a code with each seat's name), and handing one out
// again spares building it.
struct StatusTextMemo {
    static constexpr int kPerCode = 4;
    std::array<std::array<QString, kPerCode>, 51> texts;  // [code][slot]
    std::array<int, 51> next{};                            // [code]: the slot written next
};

// The text of `code`; "" for 38 and for codes outside 0..50. Every code but 6
// (the neutral "wait") is remembered in `lastStatusCode`, also one outside the
// range, so the status line can be rebuilt later. A `memo` only changes how
// the text is made, never what it reads.
QString GetStatusText(int code, int& lastStatusCode, const StatusTextView& view, StatusTextMemo* memo = nullptr);

}  // namespace kv
