/*
 * Implements every override of kv::TableEventsPort with public fields: calls that act are counted
 * or appended to lists, setters store their arguments, and queries return whatever the test put in
 * the fields beforehand.
 */
#pragma once
// The table events' port, recorded: what the handlers asked of the lobby and
// the windows, and the client's state they read, held here for the test to set.
#include "table/TableEvents.h"

#include <QStringList>

namespace kvtest {

struct RecordingEventsPort : kv::TableEventsPort {

    void ObrisiGrid2(const QString& n) override { removed << n; }
    void PrepareTableView() override { ++prepared; }
    void DockLobbyPanel() override { ++docked; }
    bool TableWindowMinimized() const override { return tableMinimized; }
    bool LobbyMinimized() const override { return lobbyMinimized; }
    void ShowTrayBalloon(const QString& b) override { balloons << b; }
    // All three arguments are kept, and LobbyAwaitedPlayer reads back the name stored here, so a
    // handler that sets the awaited player and then asks for it sees its own value.
    void SetLobbyAwaitedPlayer(const QString& h, const QString& n, bool visible) override
    {
        lobbyHeading = h;
        lobbyAwaited = n;
        lobbyAwaitedVisible = visible;
    }
    QString LobbyAwaitedPlayer() const override { return lobbyAwaited; }
    void SetLobbyChatTargetLabel(const QString& c) override { chatTargetLabel = c; }
    void DisableLobbyProposalItems() override { ++proposalItemsDisabled; }
    // Only the text is recorded; the other arguments are ignored, so tests can check which lines
    // were added and in what order.
    void AddLobbyChatLine(const QString& text, int, bool, bool, int, int) override { lobbyLines << text; }
    // Returns references to the fields, so a handler that writes through them changes what the
    // test reads afterwards.
    QString& NextGameStatusName() override { return nextGameStatusName; }
    QString& NextGameStatusKind() override { return nextGameStatusKind; }
    QString ChatTarget2() const override { return chatTarget2; }
    QString LeagueCupPeriods() const override { return leagueCupPeriods; }
    QString WeeklyLeagueNumber() const override { return weeklyLeagueNumber; }

    QStringList removed, balloons, lobbyLines;
    int prepared = 0, docked = 0, proposalItemsDisabled = 0;
    QString lobbyHeading, lobbyAwaited, chatTargetLabel;
    bool lobbyAwaitedVisible = false, lobbyMinimized = false, tableMinimized = false;
    QString nextGameStatusName, nextGameStatusKind, chatTarget2, leagueCupPeriods, weeklyLeagueNumber;
};

}  // namespace kvtest
