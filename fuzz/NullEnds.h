#pragma once
// The ends the fuzz targets drop what the client sends into: a socket that
// goes nowhere (the targets feed the received side themselves), a message
// sink that takes everything, and table ports that ask nothing of anyone.
#include "engine/TableEnginePort.h"
#include "protocol/MessageSink.h"
#include "platform/ServerSocket.h"
#include "table/TableEvents.h"

namespace kvfuzz {

class NullSocket final : public kv::ServerSocket {
public:
    void connectToHost(const QString&, quint16) override { closed = false; }
    void close() override { closed = true; }
    bool isClosed() const override { return closed; }
    bool write(const QByteArray&) override { return !closed; }
    bool closed = false;
};

class NullSink final : public kv::MessageSink {
public:
    void SaljiS(const QString&) override {}
    void Salji(const QString&) override {}
    void SaljiGresku(const QString&) override {}
};

class NullEnginePort final : public kv::TableEnginePort {
public:
    void SetScoreHeading(int, const QString&) override {}
    bool LobbyPlayerLabelEmpty() override { return true; }
    void ShowLobbyPlayer(const QString&) override {}
    void LoadPhotoWindow(int, const QString&) override {}
    void PlaceTableWindow(int, int) override {}
    void KrajPartije1() override {}
    void ReportGameEnd() override {}
    void EndDeletedGame() override {}
    void SaveP1(int) override {}
    void SaveHandRecord(bool) override {}
    void Form1uF9Igrac() override {}
    void CmdIzlaz_Click() override {}
    void OdgNaPredlog(bool) override {}
};

class NullTableEventsPort final : public kv::TableEventsPort {
public:
    void ObrisiGrid2(const QString&) override {}
    void PrepareTableView() override {}
    void DockLobbyPanel() override {}
    bool TableWindowMinimized() const override { return false; }
    bool LobbyMinimized() const override { return false; }
    void ShowTrayBalloon(const QString&) override {}
    void SetLobbyAwaitedPlayer(const QString&, const QString& name, bool) override { awaited = name; }
    QString LobbyAwaitedPlayer() const override { return awaited; }
    void SetLobbyChatTargetLabel(const QString&) override {}
    void DisableLobbyProposalItems() override {}
    void AddLobbyChatLine(const QString&, int, bool, bool, int, int) override {}
    QString& NextGameStatusName() override { return nextName; }
    QString& NextGameStatusKind() override { return nextKind; }
    QString ChatTarget2() const override { return {}; }
    QString LeagueCupPeriods() const override { return QStringLiteral("01271126122610"); }
    QString WeeklyLeagueNumber() const override { return QStringLiteral("00120010001170"); }
    QString awaited, nextName, nextKind;
};

}  // namespace kvfuzz
