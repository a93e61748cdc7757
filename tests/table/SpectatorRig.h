#pragma once
// Three players' tables and any number of spectators' tables around the
// in-memory relay, with a stand-in for the club's server on the spectators'
// side of the table, as the server answers them:
//   "D" (a spectator asks to watch a seat): "L" to him, "L" + his name to
//       the watched player;
//   "e" (a player's summary for the spectators waiting on his seat): "f" +
//       the summary to each of them;
//   "E" (the spectator has the summary): "g" + seat + name to the players,
//       and from then on every table message to him; a spectator let in late
//       has his "E" taken only at a chosen message boundary;
//   "F" (he leaves): "h" + name to the players, "Ag" + name and "AJ" + the
//       packed game number + name to him.
// Every client has its table session start beside its table model, which
// handles those messages ("L", "f", "g", "h") and runs the players' ready
// report timer; the players' summaries are built by the table's own game
// record; the pause clock and the ready-report timer tick when the test lets
// time pass. A spectator's client takes the club's answer to his leaving as
// the lobby would: his re-watch's, or back to the club.
#include "RecordingEventsPort.h"
#include "RecordingStartPort.h"
#include "engine/RelayHarness.h"
#include "protocol/Codecs.h"
#include "session/Settings.h"
#include "support/TestSupport.h"
#include "table/GameRecord.h"
#include "table/TableEvents.h"
#include "table/TableSession.h"
#include "table/TableStart.h"
#include "support/TestSettings.h"

#include <deque>
#include <memory>
#include <vector>

namespace kvtest {

// The table window's start-up port: nothing of it is used at a running table.
struct QuietSessionPort : kv::TableSessionPort {
    void ApplyRegion(const QByteArray&) override {}
    void ShowWindow() override {}
    void AddTrayIcon(const QString&, const QString&) override {}
    void MessageBox(const QString&, const QString&) override {}
    void Meni3_Click() override {}
    void StartServerConnection() override {}
    void UnloadStartWindow() override {}
    void HideStartWindow() override {}
    QStringList SavedGameNames() const override { return {}; }
};

// A client's table session beside its table model.
struct ClientSession {
    ClientSession(kv::Globals& g, kv::TableEngine& e, kv::MessageSink& sink, const QString& folder,
                  std::uint64_t seed = 1)
        : random(seed), settings(folder), session(g, e, settings, folder, sessionPort),
          start(g, e, session, settings, sink, random, startPort), events(e, eventsPort)
    {
    }
    kv::SeededRandom random;  // the table's key and first dealer
    QuietSessionPort sessionPort;
    RecordingStartPort startPort;
    RecordingEventsPort eventsPort;
    kvtest::TestSettings settings;
    kv::TableSession session;
    kv::TableStart start;
    kv::TableEvents events;
};

class SpectatorClub;

// A spectator's client.
struct Watcher {
    class Sink : public kv::MessageSink {
    public:
        Sink(SpectatorClub& club, Watcher& w) : club_(club), w_(w) {}
        void SaljiS(const QString& text) override;
        void Salji(const QString& text) override { tableMessages << text; }
        void SaljiGresku(const QString& reason) override { errors << reason; }
        QStringList requests, tableMessages, errors;

    private:
        SpectatorClub& club_;
        Watcher& w_;
    };

    enum class At { Lobby, Waiting, Joined };

    Watcher(SpectatorClub& club, const QString& name, int seat, const kv::Globals& player, const QString& folder,
            kv::Clock& clock)
        : name(name), seat(seat), sink(club, *this), random(77)
    {
        g.session.UserName = name;
        g.session.IsConnected = true;
        g.session.CurrentGameId = player.session.CurrentGameId;
        g.window.DataFolder = folder;
        engine = std::make_unique<kv::TableEngine>(g, sink, view, port, clock, random);
        session = std::make_unique<ClientSession>(g, *engine, sink, folder);
    }

    // The lobby's spectate command: watching `seat` of the game.
    void spectate()
    {
        g.session.IsSpectating = true;
        g.lobby.SpectatorViewSeat = QString::number(seat);
        sink.SaljiS(QStringLiteral("D") + g.session.CurrentGameId + g.lobby.SpectatorViewSeat);
    }

    // One message of his connection, or a step of his talon flip; false
    // when he has nothing to do.
    bool step()
    {
        kv::TableEngine& e = *engine;
        if (e.TimerFlip.Enabled) {
            e.TimerFlip_Timer();
            return true;
        }
        if (e.IsHoldingIncoming() || inbox.empty())
            return false;
        const QString m = inbox.front();
        inbox.pop_front();
        receive(m);
        return true;
    }

    // The dispatcher's branches a spectator's table and the club's list
    // updates take.
    void receive(const QString& m)
    {
        if (m.isEmpty())
            return;
        const QChar kind = m[0];
        const QString body = m.mid(1);
        if (kind == kv::Chr(223)) {
            engine->HandleTableRelayMessage(body);
        } else if (kind == QLatin1Char('L')) {
            session->start.HandleSpectatorWait(body);
        } else if (kind == QLatin1Char('f')) {
            session->start.HandleTableSnapshot(body);
        } else if (m.startsWith(QLatin1String("Ag")) || m.startsWith(QLatin1String("AJ"))) {
            const QString who = m.startsWith(QLatin1String("Ag")) ? m.mid(2) : m.mid(5);
            if (who == name && g.session.IsSpectating && !engine->TakeRewatchLeaveAnswer()) {
                // The club's list would bring the lobby back.
                g.session.IsSpectating = false;
                wentToClub = true;
            }
        }
    }

    bool following() const { return g.session.IsSpectating && !engine->TimerKibic1.Enabled; }

    QString name;
    int seat;
    kv::Globals g;
    Sink sink;
    RecordingTableView view;
    RecordingEnginePort port;
    kv::SeededRandom random;
    std::unique_ptr<kv::TableEngine> engine;
    std::unique_ptr<ClientSession> session;
    std::deque<QString> inbox;  // what the server sent him, in order, not yet handled
    bool wentToClub = false;

    // The stand-in's record of him.
    At at = At::Lobby;
    qsizetype letInAt = -1;  // the message boundary at which his "E" is taken; -1 when it comes
    bool eWaits = false;     // his "E" came and waits for that boundary
    int leaves = 0;         // his "F"s
    QList<qsizetype> joins;  // the boundaries at which he was let in
};

// The three players, their sessions and the spectators, with the stand-in.
class SpectatorClub {
public:
    SpectatorClub(RelayHarness& h, std::uint64_t seed) : h(h)
    {
        for (int s = 1; s <= 3; ++s) {
            RelayHarness::Client& c = h.clients[s];
            c.g.session.IsConnected = true;
            c.g.window.DataFolder = folder.path();
            c.engine->GameRecordFlag = s;
            // The client's port builds the record with the table's own SaveP1.
            c.port.onSaveP1 = [&c] { kv::SaveP1(*c.engine, c.port.saved.last()); };
            players[s] = std::make_unique<ClientSession>(c.g, *c.engine, *c.link, folder.path(), seed * 3 + s);
        }
        h.onRequest = [this](int seat, const QString& text) { fromPlayer(seat, text); };
        h.onPost = [this](int, const QString& text) { relayed(text); };
    }
    ~SpectatorClub()
    {
        h.onRequest = nullptr;
        h.onPost = nullptr;
    }

    // The server starts a new game of `bule` and `refe` at the table ("Y"
    // to each player) and tells the three the table is ready ("V"): they
    // announce themselves and the first hand is dealt.
    void startGame(int bule, int refe)
    {
        for (int s = 1; s <= 3; ++s) {
            const QString digits = QStringLiteral("00") + QStringLiteral("0") + h.clients[s].g.session.CurrentGameId
                                   + QStringLiteral("0") + QStringLiteral("000") + QStringLiteral("0");
            const QString terms = QString::number(bule).rightJustified(3, QLatin1Char('0')) + QString::number(refe);
            players[s]->start.BeginGameStart();
            players[s]->start.HandleGameStart(QString::number(s) + kv::PackDigitPairs(digits)
                                              + kv::PackDigitPairs(terms));
        }
        for (int s = 1; s <= 3; ++s)
            players[s]->start.HandleTableReady();
    }

    // A spectator's client for `seat`, not yet watching.
    Watcher& addWatcher(const QString& name, int seat)
    {
        watchers.push_back(std::make_unique<Watcher>(*this, name, seat, h.clients[seat].g, folder.path(), h.clock));
        return *watchers.back();
    }

    // A spectator who asked before the summary of `seat` was sent and whose
    // "E" the server takes only at the boundary `letInAt`: he holds what the
    // server sent him meanwhile ("L" and the summary).
    Watcher& addLateWatcher(const QString& name, int seat, const QString& summary, qsizetype letInAt)
    {
        Watcher& w = addWatcher(name, seat);
        w.g.session.IsSpectating = true;
        w.g.lobby.SpectatorViewSeat = QString::number(seat);
        w.at = Watcher::At::Waiting;
        w.letInAt = letInAt;
        w.inbox.push_back(QStringLiteral("L"));
        w.inbox.push_back(QStringLiteral("f") + summary);
        return w;
    }

    // Everybody handles what reached him, until the table is quiet.
    void pump()
    {
        for (bool moved = true; moved;) {
            moved = false;
            h.pump();
            for (std::size_t i = 0; i < watchers.size(); ++i)
                while (!(watchers[i]->engine->TimerFlip.Enabled && h.flipStandsStill(*watchers[i]->engine))
                       && watchers[i]->step())
                    moved = true;
        }
    }

    // Half a second passes: the ready-report timers tick, and every second
    // the pause clocks.
    void tick()
    {
        for (int s = 1; s <= 3; ++s) {
            if (h.clients[s].engine->TimerKibic.Enabled)
                players[s]->start.TimerKibic_Timer();
            if (halfSeconds % 2 == 1 && h.clients[s].engine->TimerV.Enabled)
                players[s]->events.TimerV_Timer();
        }
        ++halfSeconds;
        h.clock.setTimer(h.clock.Timer() + 0.5);
        pump();
    }

    bool holdsReadyReport() const
    {
        for (int s = 1; s <= 3; ++s)
            if (h.clients[s].engine->TimerKibic.Enabled)
                return true;
        return false;
    }

    // The server's side of a spectator's request.
    void fromSpectator(Watcher& w, const QString& text)
    {
        if (text.startsWith(QLatin1Char('D'))) {
            w.at = Watcher::At::Waiting;
            w.eWaits = false;
            w.letInAt = -1;
            w.inbox.push_back(QStringLiteral("L"));
            players[w.seat]->start.HandleSpectatorWait(w.name);
        } else if (text.startsWith(QLatin1Char('E')) && w.at == Watcher::At::Waiting
                   && text.mid(1) == QString::number(w.seat)) {
            if (h.sent.size() >= w.letInAt)
                letIn(w);
            else
                w.eWaits = true;
        } else if (text == QLatin1String("F") && w.at != Watcher::At::Lobby) {
            ++w.leaves;
            w.at = Watcher::At::Lobby;
            w.eWaits = false;
            for (int s = 1; s <= 3; ++s)
                players[s]->start.HandleSpectatorLeft(w.name, false);
            w.inbox.push_back(QStringLiteral("Ag") + w.name);
            w.inbox.push_back(QStringLiteral("AJ") + kv::PackDigitPairs(w.g.session.CurrentGameId) + w.name);
        }
    }

    // Every summary a player sends reaches the spectators waiting on his seat.
    void fromPlayer(int seat, const QString& text)
    {
        if (!text.startsWith(QLatin1Char('e')) || text.mid(1, 1) != QString::number(seat))
            return;
        const QString summary = text.mid(8);
        summaries[seat] = summary;
        summarySentAt[seat] = h.sent.size();
        for (auto& w : watchers)
            if (w->at == Watcher::At::Waiting && w->seat == seat)
                w->inbox.push_back(QStringLiteral("f") + summary);
        if (onSummary)
            onSummary(seat);
    }

    RelayHarness& h;
    ScratchDir folder;
    std::unique_ptr<ClientSession> players[4];
    std::vector<std::unique_ptr<Watcher>> watchers;
    QString summaries[4];
    qsizetype summarySentAt[4] = {};
    int halfSeconds = 0;
    // Told of each summary as it is sent, of each message boundary, and of
    // each spectator let in.
    std::function<void(int seat)> onSummary;
    std::function<void(const QString& posted)> onBoundary;
    std::function<void(Watcher& w)> onJoin;

private:
    void letIn(Watcher& w)
    {
        w.at = Watcher::At::Joined;
        w.eWaits = false;
        const qsizetype at = w.letInAt < 0 ? qsizetype(h.sent.size()) : w.letInAt;
        w.letInAt = -1;
        w.joins << at;
        for (int s = 1; s <= 3; ++s)
            players[s]->start.HandleSpectatorJoined(QString::number(w.seat) + w.name, false);
        // What was sent from his boundary on reaches him in order.
        for (qsizetype i = at; i < h.sent.size(); ++i)
            w.inbox.push_back(kv::Chr(223) + h.sent[i]);
        if (onJoin)
            onJoin(w);
    }

    void relayed(const QString& text)
    {
        for (auto& w : watchers)
            if (w->at == Watcher::At::Joined)
                w->inbox.push_back(kv::Chr(223) + text);
        for (auto& w : watchers)
            if (w->eWaits && w->at == Watcher::At::Waiting && h.sent.size() >= w->letInAt)
                letIn(*w);
        if (onBoundary)
            onBoundary(text);
    }
};

inline void Watcher::Sink::SaljiS(const QString& text)
{
    requests << text;
    club_.fromSpectator(w_, text);
}

// Whether a table message deals a hand: a game's first deal or a next one.
inline bool IsDeal(const QString& m)
{
    return !m.isEmpty() && (m[0] == kv::Chr(kv::relay::FirstDeal) || m[0] == kv::Chr(kv::relay::NextDeal));
}

// What every table of a game, a spectator's as the players', holds alike
// after a hand: the first field in which table b differs from table a,
// empty when none.
inline QString SheetDifference(const kv::TableEngine& a, const kv::Globals& ga, const kv::TableEngine& b,
                               const kv::Globals& gb)
{
    if (ga.table.ScoreSheet != gb.table.ScoreSheet)
        return QStringLiteral("ScoreSheet");
    if (ga.table.SeatBule != gb.table.SeatBule)
        return QStringLiteral("SeatBule %1 %2 %3, against %4 %5 %6")
            .arg(gb.table.SeatBule[1]).arg(gb.table.SeatBule[2]).arg(gb.table.SeatBule[3])
            .arg(ga.table.SeatBule[1]).arg(ga.table.SeatBule[2]).arg(ga.table.SeatBule[3]);
    if (ga.table.RefeMarks != gb.table.RefeMarks)
        return QStringLiteral("RefeMarks");
    if (a.SeatResults != b.SeatResults)
        return QStringLiteral("SeatResults");
    return {};
}

// The spectator's table against the watched player's.
inline QString SheetDifference(const Watcher& w, const RelayHarness::Client& player)
{
    return SheetDifference(*player.engine, player.g, *w.engine, w.g);
}

}  // namespace kvtest
