#pragma once
// The club dispatch on a lobby model, a table model and a view that records
// everything it is asked to do.
#include "engine/EngineTestSupport.h"
#include "engine/TableEngine.h"
#include "engine/TableView.h"
#include "lobby/ClubDispatch.h"
#include "lobby/LobbyModel.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"
#include "state/Globals.h"
#include "state/MenuHolder.h"

#include <QMap>
#include <QStringList>
#include <memory>

namespace kvtest {

struct LobbyLine {
    QString text;
    int colour;
    bool italic;
    bool bold;
    int size;
    int pane;
};

class RecordingClubView final : public kv::ClubView {
public:
    QStringList sent, tableLines, sounds, balloons, calls;
    QList<LobbyLine> lines;
    QMap<QString, QString> prefs;
    double timer = 0;
    qint64 monotonicMs = 0;
    bool optionsOpen = false;
    QString optionsStatus;
    QString timeOfDay = QStringLiteral("14:05:33");
    bool tableVisible = false, tableMinimized = false, lobbyVisible = true, lobbyMinimized = false, tips = false;

    void SaljiS(const QString& text) override { sent << text; }
    void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) override
    {
        lines.append({text, colour, italic, bold, size, pane});
    }
    void AddTableChatLine(const QString& text, bool bold) override
    {
        tableLines << (bold ? QStringLiteral("[b]") : QString()) + text;
    }
    void PlaySoundFile(const QString& name) override { sounds << name; }
    void ShowTrayBalloon(const QString& text) override { balloons << text; }
    double Timer() const override { return timer; }
    qint64 MonotonicMs() const override { return monotonicMs; }
    bool ShowOptionsStored(const QString& status) override
    {
        optionsStatus = status;
        return optionsOpen;
    }
    QString TimeOfDay() const override { return timeOfDay; }
    bool TableVisible() const override { return tableVisible; }
    bool TableMinimized() const override { return tableMinimized; }
    bool LobbyVisible() const override { return lobbyVisible; }
    bool LobbyMinimized() const override { return lobbyMinimized; }
    bool TipsEnabled() const override { return tips; }
    void Pause(int ms) override { calls << QStringLiteral("Pause %1").arg(ms); }
    void ShowMessageBox(const QString& text) override { calls << QStringLiteral("MessageBox ") + text; }
    QString ReadPref(const QString& key) const override { return prefs.value(key); }
    void WritePref(const QString& key, const QString& value) override { prefs[key] = value; }
    void StoreAccount(const QString& name, const QString& password) override
    {
        calls << QStringLiteral("StoreAccount ") + name + QLatin1Char('/') + password;
    }
    void SaveAndQuit() override { calls << QStringLiteral("SaveAndQuit"); }
    void SaveP1(int mode) override { calls << QStringLiteral("SaveP1 %1").arg(mode); }
    void Form1uF9Igrac() override { calls << QStringLiteral("Form1uF9Igrac"); }
    void Form1uF9Kibic() override { calls << QStringLiteral("Form1uF9Kibic"); }
    void CloseServerSocket() override { calls << QStringLiteral("CloseServerSocket"); }
    void FokusTekstC() override { calls << QStringLiteral("FokusTekstC"); }
    void RadiVatromet() override { calls << QStringLiteral("RadiVatromet"); }
    void ClearLobbyPane(int pane) override { calls << QStringLiteral("ClearLobbyPane %1").arg(pane); }
    void MoveLobbyCaretToEnd(int pane) override { calls << QStringLiteral("MoveLobbyCaretToEnd %1").arg(pane); }
    void ShowComplaintOutcome(const QString& t) override { calls << QStringLiteral("ShowComplaintOutcome ") + t; }
    void ShowPlayerStatistics(const QString& t) override { calls << QStringLiteral("ShowPlayerStatistics ") + t; }
    void ShowInterruptedAndComplainedGames(const QString& t) override
    {
        calls << QStringLiteral("ShowInterruptedAndComplainedGames ") + t;
    }
    void ShowDuelScore(const QString& t) override { calls << QStringLiteral("ShowDuelScore ") + t; }
    void ShowClubStatistics(const QString& t) override { calls << QStringLiteral("ShowClubStatistics ") + t; }
    void UpdateLeagueCupMenus(const QString& t) override { calls << QStringLiteral("UpdateLeagueCupMenus ") + t; }
    void ShowCreditGifts(const QString& t) override { calls << QStringLiteral("ShowCreditGifts ") + t; }
    void AddLobbyGame(const QString& t) override { calls << QStringLiteral("AddLobbyGame ") + t; }
    void MarkLobbyGame(const QString& n, bool clear) override
    {
        calls << QStringLiteral("MarkLobbyGame %1 %2").arg(n).arg(clear);
    }

    QStringList texts() const
    {
        QStringList t;
        for (const LobbyLine& l : lines)
            t << l.text;
        return t;
    }
    void clear()
    {
        sent.clear();
        tableLines.clear();
        sounds.clear();
        balloons.clear();
        calls.clear();
        lines.clear();
    }
};

class NullSink final : public kv::MessageSink {
public:
    void SaljiS(const QString&) override {}
    void Salji(const QString&) override {}
    void SaljiGresku(const QString&) override {}
};

struct ClubRig {
    ClubRig()
    {
        table = std::make_unique<kv::TableEngine>(g, sink, tableView, tablePort, clock, random);
        club = std::make_unique<kv::ClubDispatch>(g, F9, frmMenu, frmMenu1, [this]() -> kv::TableEngine& { return *table; },
                                                  view);
        g.session.UserName = QStringLiteral("Pera");
    }
    void A(const QString& codeAndBody) { club->HandleClubMessage(codeAndBody); }
    void service(const QString& codeAndBody) { club->HandleMemberServiceMessage(codeAndBody); }
    // A member on line: "E" body with state, category, rating, flag.
    void online(const QString& name, const QString& fields = QStringLiteral("3-00"), bool quiet = false)
    {
        club->HandlePlayerOnline(fields + name, quiet);
    }
    // A block of four rows in the tables list for a running game or an open table.
    void addBlock(int gameNumber, const QStringList& seats, const QString& key = QString())
    {
        kv::TablesList& t = F9.Grid2;
        const int h = t.Rows();
        t.SetRows(h + 4);
        t.row(h).gameNumber = gameNumber;
        t.row(h).tableKey = key;
        t.row(h).game = key.isEmpty();
        t.SetTextMatrix(h, 0, QString::number(gameNumber) + QStringLiteral("-150"));
        t.SetTextMatrix(h, 1, QStringLiteral("0"));
        t.SetTextMatrix(h, 2, key);
        for (int i = 0; i < 3 && i < seats.size(); ++i)
            t.SetTextMatrix(h + 1 + i, 0, seats[i]);
    }

    kv::Globals g;
    kv::LobbyModel F9;
    kv::FrmMenuModel frmMenu;
    kv::FrmMenu1Model frmMenu1;
    NullSink sink;
    kv::NullTableView tableView;
    RecordingEnginePort tablePort;
    kv::ManualClock clock;
    kv::SeededRandom random{3};
    std::unique_ptr<kv::TableEngine> table;
    RecordingClubView view;
    std::unique_ptr<kv::ClubDispatch> club;
};

}  // namespace kvtest
