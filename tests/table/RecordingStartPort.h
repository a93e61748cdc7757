#pragma once
// The session start's port, recorded: what the start and the table options
// asked of the windows and the lobby, and the periods they read, held here
// for the test to set.
#include "table/TableStart.h"

#include <QStringList>

namespace kvtest {

struct RecordingStartPort : kv::TableStartPort {
    void PrepareTableView() override { ++tableViews; }
    void DockLobbyPanel() override { ++docks; }
    bool TableWindowVisible() const override { return tableVisible; }
    void RestartLobbySessionTimer() override { ++timerRestarts; }
    bool LobbyShownNormal() const override { return lobbyShown; }
    void ShowLobbyBesideTable() override
    {
        lobbyShown = true;
        asked << QStringLiteral("ShowLobbyBesideTable");
    }
    void HideLobby() override
    {
        lobbyShown = false;
        asked << QStringLiteral("HideLobby");
    }
    bool ServerMessagesShown() const override { return messagesShown; }
    void ShowServerMessages() override
    {
        messagesShown = true;
        asked << QStringLiteral("ShowServerMessages");
    }
    void CloseServerMessages() override
    {
        messagesShown = false;
        asked << QStringLiteral("CloseServerMessages");
    }
    void HideServerMessages() override { asked << QStringLiteral("HideServerMessages"); }
    void FokusTekstC() override { asked << QStringLiteral("FokusTekstC"); }
    void ResetDisconnectSeq() override { ++disconnectSeqResets; }
    QString LeagueCupPeriods() const override { return leagueCupPeriods; }
    QString WeeklyLeagueNumber() const override { return weeklyLeagueNumber; }

    int tableViews = 0, docks = 0, timerRestarts = 0, disconnectSeqResets = 0;
    bool tableVisible = false, lobbyShown = false, messagesShown = false;
    QStringList asked;
    QString leagueCupPeriods, weeklyLeagueNumber;
};

}  // namespace kvtest
