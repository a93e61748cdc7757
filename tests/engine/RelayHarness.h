#pragma once
// Three table models wired through an in-memory stand-in for the server's
// table relay: every table message one client sends with Salji reaches the
// other two as Chr(223) + text, in the order sent; the receiving side cuts the
// prefix off as the dispatcher does and hands the rest to the relay handler.
#include "EngineTestSupport.h"
#include "engine/TableEngine.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Text.h"
#include "session/Globals.h"

#include <deque>
#include <memory>

namespace kvtest {

class RelayHarness {
public:
    class Link : public kv::MessageSink {
    public:
        Link(RelayHarness& h, int seat) : h_(h), seat_(seat) {}
        void SaljiS(const QString& text) override { requests << text; }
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
        std::unique_ptr<kv::SeededRandom> random;
        std::unique_ptr<kv::TableEngine> engine;
    };

    // Seats the three players; seat 1's key and first dealer hold for all.
    RelayHarness(std::uint64_t seed, int dealer, QChar scrambleKey)
    {
        const QString names[4] = {QString(), QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")};
        for (int s = 1; s <= 3; ++s) {
            Client& c = clients[s];
            c.g.session.MySeat = s;
            c.g.session.IsAtTable = true;
            c.g.session.CurrentGameId = QStringLiteral("000042");
            for (int i = 1; i <= 3; ++i)
                c.g.table.PlayerNames[i] = names[i];
            c.g.table.ScrambleKey = QString(scrambleKey);
            c.link = std::make_unique<Link>(*this, s);
            // Only the dealer's source is drawn from; each client has its own.
            c.random = std::make_unique<kv::SeededRandom>(s == dealer ? seed : seed + 100 + s);
            c.engine = std::make_unique<kv::TableEngine>(c.g, *c.link, c.view, clock, *c.random);
            c.engine->DealerSeat = dealer;
            for (int i = 1; i <= 3; ++i)
                c.engine->Igrac1[i].Caption = names[i];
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

    // Delivers queued messages until the relay is quiet.
    void pump()
    {
        while (!queue.empty()) {
            auto [from, text] = queue.front();
            queue.pop_front();
            for (int s = 1; s <= 3; ++s) {
                if (s == from)
                    continue;
                const QString wire = QString(kv::Chr(223)) + text;
                clients[s].engine->HandleTableRelayMessage(wire.mid(1));
            }
        }
    }

    void post(int from, const QString& text)
    {
        sent << text;
        queue.emplace_back(from, text);
    }

    kv::ManualClock clock;
    Client clients[4];
    std::deque<std::pair<int, QString>> queue;
    QStringList sent;
};

}  // namespace kvtest
