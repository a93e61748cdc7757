#pragma once
// One table model in card play, set up from a constructed deal and contract,
// with the hooks of later work counted and the window's animations recorded.
#include "EngineTestSupport.h"
#include "engine/TableEngine.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Text.h"
#include "state/Globals.h"

#include <map>
#include <memory>
#include <vector>

namespace kvtest {

class PlayView : public RecordingTableView {
public:
    void AnimateCardLift(int index) override { lifts.push_back(index); }
    void AnimateCardFlight(int seat, int screenPos, int fromLeft, int fromTop) override
    {
        flights.push_back({seat, screenPos});
    }
    void AnimateTrickCollection(int winnerScreenPos) override { collections.push_back(winnerScreenPos); }
    std::vector<int> lifts;
    std::vector<std::pair<int, int>> flights;
    std::vector<int> collections;
};

// The engine with the hooks of later work counted (the play, scoring and
// new-hand procedures are the real ones).
class PlayEngine : public HoldsEnginePort, public kv::TableEngine {
public:
    PlayEngine(kv::Globals& g, kv::MessageSink& sink, kv::TableView& view, const kv::Clock& clock,
               kv::RandomSource& random)
        : kv::TableEngine(g, sink, view, recorded, clock, random)
    {
    }
    std::map<QString, int>& calls = recorded.calls;
    void SaveUndoSnapshot(const QString& kind) override { ++calls["SaveUndoSnapshot" + kind]; }
    void ShowTalon(bool, bool) override { ++calls["ShowTalon"]; }
};

// Card codes by name: suit letter (t tref, k karo, p pik, h herc) and rank
// (7, 8, 9, 0 for the ten, J, Q, K, A).
inline QChar card(const char* name)
{
    static const char ranks[] = "7890JQKA";
    int base = 48;
    switch (name[0]) {
    case 't': base = 48; break;
    case 'k': base = 56; break;
    case 'p': base = 64; break;
    case 'h': base = 72; break;
    default: break;
    }
    int r = 0;
    while (ranks[r] && ranks[r] != name[1])
        ++r;
    return kv::Chr(base + r);
}

// "pA pK h7" as a hand string.
inline QString hand(const char* names)
{
    QString s;
    const QStringList parts = QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& p : parts)
        s += card(p.toLatin1().constData());
    return s;
}

enum Contract { Pik = 2, Karo = 3, Herc = 4, Tref = 5, Betl = 6, Sans = 7 };

struct PlayRig {
    explicit PlayRig(int mySeat = 1) : random(11)
    {
        g.session.MySeat = mySeat;
        g.session.IsAtTable = true;
        g.session.CurrentGameId = QStringLiteral("000042");
        g.table.PlayerNames = {QString(), QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")};
        engine = std::make_unique<PlayEngine>(g, sink, view, clock, random);
        for (int s = 1; s <= 3; ++s)
            engine->Igrac1[s].Caption = g.table.PlayerNames[s];
        static const char* const rotations[4] = {"312", "312", "123", "231"};
        engine->SeatRotation = QString::fromLatin1(rotations[mySeat >= 1 && mySeat <= 3 ? mySeat : 1]);
        newGame(30);
    }

    // A new game for `bule` each and no refe.
    void newGame(int bule)
    {
        const QString block = QStringLiteral("00001") + QString::number(bule).rightJustified(3, QLatin1Char('0'))
            + QStringLiteral("0000");
        g.table.ScoreSheet = block.repeated(3).repeated(2);
        g.table.SeatBule = {0, -bule, -bule, -bule};
        g.table.RefeMarks = QStringLiteral("0000000");
        engine->RefeLeft = 0;
    }

    // Deals the three hands (ten codes each) and fixes the contract as the
    // bidding would leave it, then starts play (phase 14).
    void contract(const QString& h1, const QString& h2, const QString& h3, int declarer, int value, int follow1 = 1,
                  int follow2 = 1, int dealer = 3)
    {
        auto& e = *engine;
        g.table.Hands[1] = h1;
        g.table.Hands[2] = h2;
        g.table.Hands[3] = h3;
        e.DealRecord = h1 + h2 + h3 + hand("t7 t8");
        e.DealerSeat = dealer;
        e.PlayOrder = kv::TableEngine::PlayOrderFor(dealer);
        e.DeclarerSeat() = declarer;
        e.ContractValue() = value;
        // Defenders in the order of play after the declarer.
        QString order;
        for (int k = 1; k <= 2; ++k)
            order += QString::number((declarer + k - 1) % 3 + 1);
        e.DefenderOrder = order;
        e.FollowState[1] = follow1;
        e.FollowState[2] = follow2;
        for (int s = 1; s <= 3; ++s)
            e.Igrac[s].Caption = s == declarer ? QString::number(value) : QStringLiteral("Pratim");
        e.Phase = 14;
    }
    void start()
    {
        engine->RunPhase();
        if (engine->Phase == 18)
            engine->RunPhase();
    }

    // The seat to act plays the card: on its own client through the legality
    // check, on another as the relayed card.
    void play(const char* name)
    {
        auto& e = *engine;
        const QString c(card(name));
        if (e.SeatToAct == g.session.MySeat) {
            const int index = int(g.table.Hands[e.SeatToAct].indexOf(c)) + 1;
            e.CardSent = true;
            e.TryPlayCard(index);
        } else {
            e.HandleCardPlayRelay(c);
        }
    }

    PlayEngine& e() { return *engine; }

    kv::Globals g;
    RecordingSink sink;
    PlayView view;
    kv::ManualClock clock;
    kv::SeededRandom random;
    std::unique_ptr<PlayEngine> engine;
};

}  // namespace kvtest
