#pragma once
// The table chat input: a seated player's line goes to the table, a
// spectator's to the server; "!" and "/" lines and KI/ go through the lobby's
// language, and DB/ SB/ BR/ are the table's own commands (with typing hints).
#include "chat/LobbyCommands.h"

#include <array>

namespace kv {

struct TableChatContext {
    // For KI/ and the "!" and "/" lines (tableWindowVisible and
    // tableInputText are filled from the table window).
    LobbyChatContext lobby;
    bool isSpectating = false;
    int mySeat = 0;
    std::array<QString, 4> playerNames;
    QString currentGameId;
    std::array<int, 4> seatBule{};
    // The score sheet's text; positions 6 to 8 hold seat 3's bule of the first row.
    QString scoreSheet;
    QString competitionKind = QStringLiteral("0");
    // The end-of-game label Kraj or the end panel PKrajP is visible.
    bool endShown = false;
    // The interruption countdown is running.
    bool countdownRunning = false;
    // The user's own bule change still waits for the other players' answers.
    bool ownBuleProposalPending = false;
};

// Enter in the table input with `text` as typed.
ChatOutcome DispatchTableLine(const QString& text, const TableChatContext& context);

// The most bule that SB/ may remove (0: none).
int MaxRemovableBule(const TableChatContext& context);

// A change of the table input's text: the shortcuts (two blanks become "/",
// "a." becomes "/Admin/") and the hints of DB/ and SB/. `text` may be changed.
ChatOutcome TableInputChanged(QString& text, const TableChatContext& context);

}  // namespace kv
