#pragma once
// A seeded game played by three table models through the relay harness, each
// client writing its hand records into its own data folder, as the client
// does; what each engine held when it wrote a record is kept beside it, so a
// test can compare the file with the game. Used by the tests and by the tool
// that makes the committed fixtures.
#include "engine/SeededGame.h"
#include "records/ReplayModel.h"

#include <array>
#include <map>
#include <memory>

namespace kvtest {

// What the engine held when it wrote the record of a hand.
struct EngineHand {
    int dealer = 0;
    QString deal;
    QString discard;
    std::array<QString, 4> finalCalls;
    std::array<QString, 4> results;
    QString tricks;
    int value = 0;
    QString scores;
    QString fallMark;
    QString fallForm;  // the caption of the fall item: "Preuzmi pad" or "Kazni sebe"
    bool rewritten = false;
};

inline QString GameFileNameFor(const QString& game, int bule, int seat)
{
    return QStringLiteral("Part") + game + QStringLiteral("-Ana       -Boris     -Ceca      -")
           + QString::number(bule).rightJustified(3, QLatin1Char('0')) + QStringLiteral("-") + QString::number(seat);
}

struct RecordedGame {
    // `folders[s]` is seat s's data folder (1..3; one folder may serve all).
    RecordedGame(std::uint32_t seed, const std::array<QString, 4>& folders, const QString& game = QStringLiteral("000042"),
                 int bule = 6, int fallEvery = 4, int maxHands = 40)
        : h(seed * 7919u, int(seed % 3) + 1, kv::Chr(int(seed % 20) + 1))
    {
        options.seed = seed;
        options.bule = bule;
        options.fallEvery = fallEvery;
        options.maxHands = maxHands;
        options.prepare = [this, folders, game, bule](int s, RelayHarness::Client& c) {
            c.g.window.DataFolder = folders[s];
            c.g.session.CurrentGameId = game;
            c.engine->ReviewFileName = GameFileNameFor(game, bule, s);
            replay[s] = std::make_unique<kv::ReplayModel>(c.g, *c.engine);
            c.port.onSaveHandRecord = [this, s, &c](bool rewrite) {
                replay[s]->SaveHandRecord(rewrite);
                const kv::TableEngine& e = *c.engine;
                EngineHand x;
                x.dealer = e.DealerSeat;
                x.deal = e.DealRecord;
                x.discard = e.DiscardedCards;
                x.finalCalls = e.FinalCalls;
                x.results = e.SeatHandResults;
                for (int t = 1; t <= 10; ++t)
                    x.tricks += e.TrickRecords[t];
                x.value = e.HandValue;
                x.scores = e.PackedSeatResults;
                x.fallMark = e.Izvestaj[6].Caption;
                x.fallForm = e.frmMenu.mnPreuzmiPad.Caption;
                x.rewritten = rewrite;
                hands[s][c.g.table.HandNumber] = x;
            };
        };
    }

    SeededGameResult play() { return result = PlaySeededGame(h, options); }

    QString filePath(int seat) const { return replay[seat]->GameFilePath(); }

    RelayHarness h;
    SeededGameOptions options;
    SeededGameResult result;
    std::array<std::unique_ptr<kv::ReplayModel>, 4> replay;
    std::array<std::map<int, EngineHand>, 4> hands;  // by hand number
};

}  // namespace kvtest
