// Random bodies for every club code, every member service, the reminder and
// the presence messages, in every combination of where the user is: nothing
// may crash or read outside a body, and the tables list keeps whole blocks.
#include "ClubRig.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using kvtest::ClubRig;

QString randomBody(std::mt19937& rng)
{
    // The length runs from 0 to 47, so empty bodies and bodies shorter than any field layout are
    // both produced.
    const int length = int(rng() % 48);
    QString s;
    for (int i = 0; i < length; ++i) {
        // Mostly digits, blanks and names; now and then any byte.
        const unsigned pick = rng() % 10;
        // Pick 0 to 3 gives a digit, 4 a blank and 5 to 7 a lowercase letter, while 8 and 9 give
        // any code from 0 to 255. So about four characters in ten are digits and two in ten are
        // arbitrary.
        const int code = pick < 4 ? '0' + int(rng() % 10) : pick < 5 ? ' ' : pick < 8 ? 'a' + int(rng() % 26) : int(rng() % 256);
        s += kv::Chr(code);
    }
    return s;
}

TEST(ClubFuzz, NoBodyBreaksTheDispatch)
{
    // The fixed seed makes every run send the same sequence, so a failure can be replayed exactly.
    std::mt19937 rng(20261214);
    kvtest::ScratchDir dir;
    for (int round = 0; round < 40; ++round) {
        ClubRig r;
        r.g.window.DataFolder = dir.path();
        // The five low bits of the round number set five independent flags. The 40 rounds
        // therefore cover all 32 combinations and repeat the first eight.
        r.g.session.IsSpectating = round & 1;
        r.g.session.IsAtTable = round & 2;
        r.view.tableVisible = round & 4;
        r.view.lobbyMinimized = round & 8;
        r.g.session.CommandLineText = round & 16 ? QStringLiteral("!Pera      Ana       Boris") : QString();
        r.g.session.CurrentGameId = QStringLiteral("000042");
        // The seat names include an empty entry and a purely numeric one, so handlers that look up
        // seats meet both.
        r.g.table.PlayerNames = {QString(), QStringLiteral("Pera"), QStringLiteral("Ana"), QStringLiteral("1")};
        r.online(QStringLiteral("Ana"));
        r.addBlock(42, {QStringLiteral("Ana"), QStringLiteral("1"), QStringLiteral("2")}, QStringLiteral("abc"));
        for (int i = 0; i < 400; ++i) {
            const QString body = randomBody(rng);
            const auto& club = kv::ClubDispatch::clubTable();
            const auto& services = kv::ClubDispatch::serviceTable();
            // Cases 0 to 2 make club codes the most frequent input, at three in twelve. The
            // default branch (11) adds a block with a game number below 100 and names cut from the
            // body.
            switch (rng() % 12) {
            case 0:
            case 1:
            // The code is drawn from the dispatch table itself, so every registered handler
            // receives random tails.
            case 2: r.A(kv::Chr(club[rng() % club.size()].code) + body); break;
            case 3:
            case 4: r.service(kv::Chr(services[rng() % services.size()].code) + body); break;
            case 5: r.club->Podsetnik(body); break;
            case 6: r.club->HandlePlayerOnline(body, rng() & 1); break;
            case 7: r.club->HandlePlayerOffline(body); break;
            case 8: r.club->HandlePlayerConnectionLost(body); r.club->HandlePlayerTableState(body); break;
            case 9: r.club->ObrisiGrid2(body); r.club->ObrisiDvaIgraca(body); break;
            case 10: r.club->HandlePrivateTargetLeft(); r.club->HandleLobbyFlash(); break;
            default: r.addBlock(int(rng() % 100), {body.left(5)}, body.left(3)); break;
            }
            // Each game block takes four rows in Grid2, so a row count that is not a multiple of 4
            // means a half-removed or half-added block. It is checked after every message so the
            // first bad one stops the round.
            ASSERT_EQ(r.F9.Grid2.Rows() % 4, 0);
            ASSERT_GE(r.F9.Grid1.Rows(), 0);
        }
    }
}

}  // namespace
