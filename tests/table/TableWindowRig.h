#pragma once
// A game table window on a TableRig's models: the table's other models
// (the session start, the session's events, the end of the game) and a port
// that records what the window asked of the client.
#include "RecordingEventsPort.h"
#include "RecordingStartPort.h"
#include "TableRig.h"
#include "table/GameEnd.h"
#include "table/TableEvents.h"
#include "table/TableStart.h"
#include "table/ui/Form1.h"
#include "table/ui/TableWindowPort.h"

#include <QList>
#include <QPoint>
#include <QStringList>
#include <functional>
#include <memory>

namespace kvtest {

class RecordingTableWindowPort final : public kv::TableWindowPort {
public:
    void FKraj_MouseUp() override { ++closes; }
    void TableMenuItemChosen(const QString& item) override { chosen << item; }
    void TableWindowMinimised() override { ++minimised; }
    void TableWindowRestored() override { ++restored; }
    void TableWindowMoved() override { ++moved; }
    void TableWindowRaised() override { ++raised; }
    bool TakesKeyboard() override { return takesKeyboard; }
    bool TrayAvailable() override { return tray; }
    bool TableWindowInView() const override { return inView; }
    bool TableSeenMinimised() const override { return seenMinimised; }
    void AddLobbyChatLine(const QString& text, int, bool, bool, int, int pane) override
    {
        lobby << QStringLiteral("%1|%2").arg(pane).arg(text);
    }
    bool ServerMessagesLine(const QString& text) override
    {
        serverLines << text;
        return serverMessagesShown;
    }
    void PlaySound(const QString& fileName) override { sounds << fileName; }
    void WaitAnsweringKeepAlives(int ms) override { waited += ms; }
    void OpenUrl(const QString& address) override { urls << address; }
    void ArchiveTableChat(const QString& text) override { archived << text; }
    void ChatPaneRightClick(QPoint global) override { paneClicks << global; }
    void ChatInputRightClick(QPoint global) override { inputClicks << global; }

    int closes = 0;
    int waited = 0;  // ms the table's pauses waited
    int minimised = 0;  // the window told the client it was minimised
    int restored = 0;   // and that it came back
    int moved = 0;
    int raised = 0;
    bool tray = true;
    bool takesKeyboard = true;  // the client's answer for the table brought forward
    bool inView = false;  // the client's answer whether the table is in view
    bool seenMinimised = false;
    bool serverMessagesShown = false;
    QStringList chosen;
    QStringList lobby;
    QStringList serverLines;
    QStringList sounds;
    QStringList urls;
    QStringList archived;
    QList<QPoint> paneClicks;
    QList<QPoint> inputClicks;
};

// The end of the game's port, recorded; F8 reaches the previous hands
// through `onPrethodneRuke` when a test sets it.
struct RecordingGameEndPort final : kv::GameEndPort {
    bool TableWindowHidden() const override { return false; }
    void StartServerConnection() override { asked << QStringLiteral("StartServerConnection"); }
    void EmptyLobbyGrids() override { asked << QStringLiteral("EmptyLobbyGrids"); }
    void SaveAndQuit() override { asked << QStringLiteral("SaveAndQuit"); }
    bool JudgingPanelVisible() const override { return false; }
    void AppendTableLogLine(const QString& line) override { asked << line; }
    void CloseReview() override { asked << QStringLiteral("CloseReview"); }
    void OdvojPoruke() override { asked << QStringLiteral("OdvojPoruke"); }
    void mnPrethodneRuke_Click() override
    {
        asked << QStringLiteral("mnPrethodneRuke_Click");
        if (onPrethodneRuke)
            onPrethodneRuke();
    }
    QStringList asked;
    std::function<void()> onPrethodneRuke;
};

// The table's models besides the engine and the session of a TableRig, each
// on a recording port.
struct WindowModels {
    explicit WindowModels(TableRig& r)
        : rig(r), start(r.g, *r.engine, *r.session, *r.settings, r.sink, r.random, startPort),
          events(*r.engine, eventsPort), end(r.g, *r.engine, endPort)
    {
    }
    kv::TableWindowModels models() { return {*rig.engine, *rig.session, start, events, end}; }
    // A table window on the rig's models (its session as it is now).
    std::unique_ptr<kv::Form1> window(const QString& programFolder)
    {
        auto w = std::make_unique<kv::Form1>(rig.g, models(), port, programFolder);
        rig.attach(*w);
        return w;
    }

    TableRig& rig;
    RecordingStartPort startPort;
    RecordingEventsPort eventsPort;
    RecordingGameEndPort endPort;
    kv::TableStart start;
    kv::TableEvents events;
    kv::GameEnd end;
    RecordingTableWindowPort port;
};

}  // namespace kvtest
