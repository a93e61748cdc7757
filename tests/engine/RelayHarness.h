#pragma once
// Three table models wired through an in-memory stand-in for the server's
// table relay: every table message one client sends with Salji reaches the
// other two as Chr(223) + text, in the order sent; the receiving side cuts the
// prefix off as the dispatcher does and hands the rest to the relay handler.
// A client whose talon flip runs holds its received messages back, as the
// window's receive path does, and gets them after the flip's last step.
#include "EngineTestSupport.h"
#include "engine/TableEngine.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Text.h"
#include "state/Globals.h"

#include <deque>
#include <functional>
#include <memory>
#include <random>

namespace kvtest {

class RelayHarness {
public:
    class Link : public kv::MessageSink {
    public:
        Link(RelayHarness& h, int seat) : h_(h), seat_(seat) {}
        void SaljiS(const QString& text) override
        {
            requests << text;
            if (h_.onRequest)
                h_.onRequest(seat_, text);
        }
        void Salji(const QString& text) override { h_.post(seat_, text); }
        void SaljiGresku(const QString& reason) override { errors << reason; }
        QStringList requests;
        QStringList errors;

    private:
        RelayHarness& h_;
        int seat_;
    };

    struct Client {
        kv::Globals g;
        std::unique_ptr<Link> link;
        RecordingTableView view;
        RecordingEnginePort port;
        std::unique_ptr<kv::SeededRandom> random;
        std::unique_ptr<kv::TableEngine> engine;
        std::deque<QString> inbox;  // received, not yet handed to the handler
    };

    enum class Seating { Preset, Announced };

    // Seats the three players; seat 1's key and first dealer hold for all.
    // Preset: every client knows every name already (startFirstHand starts
    // the hand). Announced: each knows only its own name and the table is
    // completed by the seat announcements of announce().
    RelayHarness(std::uint64_t seed, int dealer, QChar scrambleKey, Seating seating = Seating::Preset)
    {
        const QString names[4] = {QString(), QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")};
        for (int s = 1; s <= 3; ++s) {
            Client& c = clients[s];
            c.g.session.MySeat = s;
            c.g.session.IsAtTable = true;
            c.g.session.CurrentGameId = QStringLiteral("000042");
            c.g.session.UserName = names[s];
            c.link = std::make_unique<Link>(*this, s);
            // Only the dealer's source is drawn from; each client has its own.
            c.random = std::make_unique<kv::SeededRandom>(s == dealer ? seed : seed + 100 + s);
            c.engine = std::make_unique<kv::TableEngine>(c.g, *c.link, c.view, c.port, clock, *c.random);
            if (seating == Seating::Preset) {
                for (int i = 1; i <= 3; ++i) {
                    c.g.table.PlayerNames[i] = names[i];
                    c.engine->Igrac1[i].Caption = names[i];
                }
                c.g.table.ScrambleKey = QString(scrambleKey);
                c.engine->DealerSeat = dealer;
            } else {
                // Each seat draws its own key; seat 1 also the first dealer.
                c.g.table.PlayerNames[s] = names[s];
                c.g.table.ScrambleKey = s == 1 ? QString(scrambleKey) : QString(kv::Chr(1 + (s * 7 + seed) % 20));
                c.engine->DealerSeat = s == 1 ? dealer : 1;
            }
        }
    }

    // What the relay handler does when the table becomes complete: phase 20
    // and one step of the phase machine on every client.
    void startFirstHand()
    {
        for (int s = 1; s <= 3; ++s) {
            clients[s].engine->Phase = 20;
            clients[s].engine->RunPhase();
        }
    }

    // Every seated client announces itself, as on the server's table-ready.
    void announce()
    {
        for (int s = 1; s <= 3; ++s) {
            const Client& c = clients[s];
            post(s, QStringLiteral("J") + QString::number(s) + QString::number(c.engine->DealerSeat)
                        + c.g.table.ScrambleKey + c.g.session.UserName);
        }
    }

    // One turn of a client: a step of its running talon flip or, when it
    // holds nothing back, its next received message. False when idle.
    bool stepClient(int s)
    {
        Client& c = clients[s];
        kv::TableEngine& e = *c.engine;
        if (e.TimerFlip.Enabled) {
            if (flipStandsStill(e))
                return false;
            e.TimerFlip_Timer();
            return true;
        }
        if (e.IsHoldingIncoming() || c.inbox.empty())
            return false;
        const QString wire = QString(kv::Chr(223)) + c.inbox.front();
        c.inbox.pop_front();
        ++delivered;
        e.HandleTableRelayMessage(wire.mid(1));
        return true;
    }

    // Hands messages over and runs the talon flips until the relay is quiet,
    // the clients taking their turns in seat order.
    void pump()
    {
        for (bool moved = true; moved;) {
            moved = false;
            for (int s = 1; s <= 3; ++s)
                moved = stepClient(s) || moved;
        }
    }

    void post(int from, const QString& text)
    {
        sent << text;
        for (int s = 1; s <= 3; ++s)
            if (s != from)
                clients[s].inbox.push_back(text);
        if (onPost)
            onPost(from, text);
    }

    // The client whose action buttons are live, 0 when none.
    int actingSeat() const
    {
        for (int s = 1; s <= 3; ++s)
            for (int i = 0; i <= 5; ++i)
                if (clients[s].engine->L[i].Enabled)
                    return s;
        return 0;
    }

    // Presses button `index` of the seat's client as the user would.
    void press(int seat, int index)
    {
        clock.setTimer(clock.Timer() + 1.0);
        clients[seat].engine->L_MouseDown(index);
        clients[seat].engine->L_MouseUp(index);
    }

    // The declarer's choice of two cards to put away, which the card clicks
    // make during play: two of the twelve lifted and "OK" enabled.
    void liftTwo(int seat, std::mt19937& rng)
    {
        kv::TableEngine& e = *clients[seat].engine;
        std::uniform_int_distribution<int> pick(1, 12);
        const int a = pick(rng);
        int b = pick(rng);
        while (b == a)
            b = pick(rng);
        e.P[a].Top = e.HandCardTop - 400;
        e.P[b].Top = e.HandCardTop - 400;
        e.DiscardSelected() = 2;
        e.L[0].Enabled = true;
        e.PicL[0].Enabled = true;
    }

    // The game state every client must hold alike; the first difference
    // found, or an empty text.
    QString disagreement() const
    {
        const kv::TableEngine& a = *clients[1].engine;
        const kv::Globals& ga = clients[1].g;
        for (int s = 2; s <= 3; ++s) {
            const kv::TableEngine& b = *clients[s].engine;
            const kv::Globals& gb = clients[s].g;
            auto diff = [&](const char* what, const auto& x, const auto& y) -> QString {
                if (x == y)
                    return {};
                return QStringLiteral("client %1 differs in %2").arg(s).arg(QLatin1String(what));
            };
            QString d;
            auto check = [&](const QString& r) {
                if (d.isEmpty())
                    d = r;
            };
            check(diff("Phase", a.Phase, b.Phase));
            check(diff("SeatToAct", a.SeatToAct, b.SeatToAct));
            check(diff("MoveCounter", a.MoveCounter, b.MoveCounter));
            // The "OK" modes and the lifted cards are the acting client's own,
            // and so is the row of its own taken tricks (14).
            for (int i : {1, 2, 3, 4, 5, 9, 10, 11, 12, 15, 16})
                check(diff(qPrintable(QStringLiteral("HandState(%1)").arg(i)), a.HandState[i], b.HandState[i]));
            check(diff("DealerSeat", a.DealerSeat, b.DealerSeat));
            check(diff("PlayOrder", a.PlayOrder, b.PlayOrder));
            check(diff("DealtDeck", a.DealtDeck, b.DealtDeck));
            check(diff("Talon", a.Talon, b.Talon));
            check(diff("DealRecord", a.DealRecord, b.DealRecord));
            check(diff("DiscardedCards", a.DiscardedCards, b.DiscardedCards));
            // The naming step after "Igra" leaves its code only on the
            // receiving clients; the talon confirmation's code is everyone's.
            if (a.HandState[9] == 0)
                check(diff("ConfirmCode", a.ConfirmCode, b.ConfirmCode));
            check(diff("TalonShowMode", a.TalonShowMode, b.TalonShowMode));
            check(diff("BiddingLap", a.BiddingLap, b.BiddingLap));
            check(diff("SeatBidLevel", a.SeatBidLevel, b.SeatBidLevel));
            check(diff("GameCallValue", a.GameCallValue, b.GameCallValue));
            check(diff("FollowState", a.FollowState, b.FollowState));
            check(diff("DefenderOrder", a.DefenderOrder, b.DefenderOrder));
            check(diff("FinalCalls", a.FinalCalls, b.FinalCalls));
            check(diff("ScrambleKey", ga.table.ScrambleKey, gb.table.ScrambleKey));
            check(diff("PlayerNames", ga.table.PlayerNames, gb.table.PlayerNames));
            for (int i = 1; i <= 3; ++i) {
                check(diff("Igrac", a.Igrac[i].Caption, b.Igrac[i].Caption));
                check(diff("SeatCallText", a.SeatCallText[i], b.SeatCallText[i]));
                check(diff("LicDo1", a.LicDo1[i].Caption, b.LicDo1[i].Caption));
                // Between the talon step and the discard only the declarer's
                // own client holds twelve cards.
                if (ga.table.Hands[i].size() == gb.table.Hands[i].size())
                    check(diff("Hands", ga.table.Hands[i], gb.table.Hands[i]));
                else if (i != a.HandState[5])
                    check(diff("Hands", ga.table.Hands[i], gb.table.Hands[i]));
            }
            for (int i = 0; i <= 6; ++i)
                check(diff("Izvestaj", a.Izvestaj[i].Caption, b.Izvestaj[i].Caption));
            if (!d.isEmpty())
                return d;
        }
        return {};
    }

    // Whether a test holds this table's talon flip where it stands (its
    // received messages then wait, as behind a running flip).
    bool flipStandsStill(const kv::TableEngine& e) const { return holdFlip && holdFlip(e); }

    kv::ManualClock clock;
    Client clients[4];
    QStringList sent;
    int delivered = 0;
    // A test's stand-in for the rest of the server: told of every table
    // message as it is posted, and of every request a player sends (SaljiS).
    std::function<void(int from, const QString& text)> onPost;
    std::function<void(int seat, const QString& text)> onRequest;
    // A test's stop of the talon flips: a table whose flip it holds steps
    // its flip no further.
    std::function<bool(const kv::TableEngine&)> holdFlip;
};

}  // namespace kvtest
