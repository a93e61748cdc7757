/*
 * Tests the lobby's fireworks show through LobbyRig. RadiVatromet starts the show, each
 * Timer2_Timer call runs at most one frame once 14 ms have passed on the manual clock, and
 * Picture7_MouseDown adds bursts or shortens the show. The checks cover the frame count and the
 * messages, sounds and surface calls at both ends of the show. They also cover burst timing under
 * a fixed seed, the rise of the rockets, and the bounds of the pixel writes. FireworksFade's
 * channel arithmetic is compared against a plain reference loop.
 */
#include "lobby/LobbyFakes.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

using namespace kv;
using kvtest::LobbyRig;

namespace {

// Runs frames 14 ms apart until the show ends (or `limit` frames).
int runShow(LobbyRig& r, int limit = 2000)
{
    // Timer2_Timer returns whether a frame ran; because 14 ms are added before each call, every
    // call counts one frame. limit ends a show that would otherwise run on.
    int frames = 0;
    while (r.model.fireworks.Timer2Enabled() && frames < limit) {
        r.advance(14);
        frames += r.model.fireworks.Timer2_Timer();
    }
    return frames;
}

} // namespace

TEST(LobbyFireworks, AShowHas901FramesAndReportsThePresenceAtItsEnd)
{
    LobbyRig r;
    r.g.lobby.FireworksActive = true;
    r.model.RadiVatromet();
    EXPECT_EQ(r.host.sent, QStringList({Chr(1) + QStringLiteral("9")}));
    EXPECT_TRUE(r.view.calls.contains("CreateSurface(395,599)"));
    // 1580 is the row length CreateSurface returned: 395 pixels of 4 bytes each.
    EXPECT_EQ(r.model.fireworks.FireworksScanLine, 1580);
    EXPECT_TRUE(r.model.fireworks.Picture7Visible);
    EXPECT_TRUE(r.model.fireworks.FrameClockOn);
    EXPECT_EQ(r.view.shows, 1);

    // At 14 ms a frame, 901 frames take about 12.6 s of clock time.
    EXPECT_EQ(runShow(r), 901);
    EXPECT_FALSE(r.model.fireworks.FrameClockOn);
    EXPECT_FALSE(r.model.fireworks.Picture7Visible);
    // One ShowFireworks at the start and one at the end give two; paints equals the frame count.
    EXPECT_EQ(r.view.shows, 2);
    EXPECT_TRUE(r.view.surfaceGone);
    EXPECT_FALSE(r.g.lobby.FireworksActive);
    EXPECT_EQ(r.view.paints, 901);
    // FireworksActive was set before the start, and the closing message here ends in 1; the
    // minimized rig below, with the flag left unset, ends in 0.
    EXPECT_EQ(r.host.sent.last(), Chr(1) + QStringLiteral("1"));
    EXPECT_EQ(r.host.sounds.last(), "s5.wav");
    EXPECT_TRUE(r.model.fireworks.particles().empty());

    LobbyRig hidden;
    hidden.view.minimized = true;
    hidden.model.RadiVatromet();
    runShow(hidden);
    EXPECT_EQ(hidden.host.sent.last(), Chr(1) + QStringLiteral("0"));
}

TEST(LobbyFireworks, FramesWaitFourteenMillisecondsWithoutBlocking)
{
    LobbyRig r;
    r.model.RadiVatromet();
    // The first call runs a frame without waiting and sets the next one 14 ms later, so a call at
    // 13 ms returns false and leaves FireworksFrame at 1.
    EXPECT_TRUE(r.model.fireworks.Timer2_Timer());  // the first frame at once
    EXPECT_EQ(r.model.fireworks.msUntilNextFrame(), 14);
    r.advance(13);
    EXPECT_FALSE(r.model.fireworks.Timer2_Timer());
    EXPECT_EQ(r.model.fireworks.FireworksFrame, 1);
    r.advance(1);
    EXPECT_TRUE(r.model.fireworks.Timer2_Timer());
    EXPECT_EQ(r.model.fireworks.FireworksFrame, 2);
}

TEST(LobbyFireworks, RandomBurstsComeAfterHalfASecondAtLeast200msApart)
{
    LobbyRig r(12345);
    r.model.RadiVatromet();
    const qint64 start = r.clock.MonotonicMs();
    QList<qint64> bursts;
    while (r.model.fireworks.Timer2Enabled()) {
        r.advance(14);
        // A burst is detected as a new s4.wav sound during a frame, and its time is the clock
        // reading after the advance.
        const int before = r.host.sounds.count("s4.wav");
        r.model.fireworks.Timer2_Timer();
        if (r.host.sounds.count("s4.wav") > before)
            bursts << r.clock.MonotonicMs();
    }
    // 12.6 s of show: 60 chances, about half of them a burst.
    ASSERT_GT(bursts.size(), 10);
    EXPECT_LT(bursts.size(), 50);
    // Bursts start after the first 500 ms and are more than 200 ms apart; the bounds on the count
    // leave room for the random draws.
    EXPECT_GT(bursts.first() - start, 500);
    for (int i = 1; i < bursts.size(); ++i)
        EXPECT_GT(bursts[i] - bursts[i - 1], 200);

    // The same seed gives the same show.
    LobbyRig again(12345);
    again.model.RadiVatromet();
    runShow(again);
    // Equal sound lists from two rigs seeded 12345 show that the show depends only on the seed and
    // the clock.
    EXPECT_EQ(again.host.sounds, r.host.sounds);
}

TEST(LobbyFireworks, BurstsRiseFromTheBottomAndExplodeAtTheirPoint)
{
    LobbyRig r;
    r.model.RadiVatromet();
    // The left button at 100.4, 0.3 gives rockets at X 100 with Y raised to 2, each starting at
    // RocketY 594, which is 5 above the 599-row height.
    r.model.fireworks.Picture7_MouseDown(1, 100.4, 0.3);  // never above row 2
    EXPECT_EQ(r.host.sounds, QStringList({"s4.wav"}));
    int rockets = 0;
    for (const LobbyFireworks::Particle& p : r.model.fireworks.particles()) {
        if (p.State != 2)
            continue;
        ++rockets;
        EXPECT_EQ(p.X, 100);
        EXPECT_EQ(p.Y, 2);
        EXPECT_EQ(p.RocketY, 599 - 5);
        // Each rocket's Life is drawn between 100 and 200 inclusive.
        EXPECT_GE(p.Life, 100);
        EXPECT_LE(p.Life, 200);
    }
    EXPECT_GE(rockets, 80);
    EXPECT_LE(rockets, 300);
    // 594 rows at 5 a frame: the rockets turn into sparks on the 119th frame.
    for (int i = 0; i < 118; ++i) {
        r.advance(14);
        r.model.fireworks.Timer2_Timer();
    }
    EXPECT_EQ(r.model.fireworks.particles()[0].State, 2);
    r.advance(14);
    r.model.fireworks.Timer2_Timer();
    EXPECT_EQ(r.model.fireworks.particles()[0].State, 1);
}

TEST(LobbyFireworks, ARightClickEndsTheShow21FramesLater)
{
    LobbyRig r;
    r.model.RadiVatromet();
    for (int i = 0; i < 10; ++i) {
        r.advance(14);
        r.model.fireworks.Timer2_Timer();
    }
    // A right click sets the frame counter to 880, so the show is still running 10 frames later.
    // The second click, at frame 890, puts the counter back to 880, leaving 21 frames up to 901.
    r.model.fireworks.Picture7_MouseDown(2, 5, 5);
    EXPECT_EQ(runShow(r, 10), 10);
    r.model.fireworks.Picture7_MouseDown(2, 5, 5);  // back to 880 again
    EXPECT_EQ(runShow(r), 21);
}

TEST(LobbyFireworks, NothingIsDrawnOutsideThePictureAndItsTopRowNeverDims)
{
    // The small 40 by 30 picture lets edge clicks reach past it. Memory row 29 is the picture's
    // top row because rows are stored bottom up.
    LobbyRig r(99);
    r.view.width = 40;
    r.view.height = 30;
    r.model.RadiVatromet();
    quint32* pixels = r.view.MapPixels();
    for (int x = 0; x < 40; ++x)
        pixels[29 * 40 + x] = 0x00808080;  // the picture's top row
    // Clicks at the edges: trails there fall outside the picture.
    for (int i = 0; i < 300; ++i) {
        r.advance(14);
        if (i % 10 == 0) {
            // Every tenth frame, three bursts are placed at corners and edges of the picture.
            r.model.fireworks.Picture7_MouseDown(1, 39, 0);
            r.model.fireworks.Picture7_MouseDown(1, 38, 1);
            r.model.fireworks.Picture7_MouseDown(1, 0, 29);
        }
        r.model.fireworks.Timer2_Timer();
    }
    // The guard bands catch writes beyond either end of the pixels, and pixel(17, 0) reads the top
    // row, which FireworksFade never changes.
    EXPECT_TRUE(r.view.guardsIntact());
    EXPECT_EQ(r.view.pixel(17, 0), 0x00808080u);
}

TEST(LobbyFireworks, TheFadeDimsAndSpreadsThePictureInPlace)
{
    // One memory row of three pixels under a top row: the middle pixel
    // keeps 189/256 of three quarters of itself.
    quint32 pixels[6] = {0, 0x00FF0000u, 0, 0, 0, 0};
    // With width 3 and height 2, only the lower memory row is faded; its two end pixels are
    // cleared before the pixels are recomputed.
    FireworksFade(pixels, 3, 2);
    // 192*255 is three quarters of full red at scale 256. Multiplied by 189 that gives 9253440,
    // which masks to 0x8D0000, a red value of 141.
    const quint32 r = (189u * 192 * 255) & 0xFF0000u;
    EXPECT_EQ(pixels[1], r);
    EXPECT_EQ(pixels[0], 0u);
    // The last pixel takes light from its new left neighbour.
    EXPECT_EQ(pixels[2], ((64u * 128 * (r >> 16)) & 0xFF0000u));

    // In a 2 by 2 white picture, the lower row's only interior pixel is also its last one.
    quint32 white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    FireworksFade(white, 2, 2);
    EXPECT_EQ(white[2], 0xFFFFFFFFu);  // the top row is not touched
    EXPECT_EQ(white[0], 0u);
    EXPECT_EQ(white[1] >> 24, 0u);  // the fourth byte becomes 0
}

TEST(LobbyFireworks, TheFadeKeepsTheChannelArithmeticOnAnyPicture)
{
    // The fade's channels against their plain arithmetic, pixel by pixel in
    // place, on a picture of random colours.
    const int w = 23, h = 17;
    SeededRandom random(5);
    std::vector<quint32> pixels(size_t(w) * h), expected;
    for (quint32& p : pixels)
        p = *random.below(0xFFFFFFFFu);
    expected = pixels;
    // Reads the 8-bit channel at the given bit shift.
    const auto ch = [](quint32 p, int shift) { return (p >> shift) & 0xFF; };
    // Covers every row except the top one, in memory order and in place, so l has already been
    // faded while r and u have not.
    for (int m = 0; m <= h - 2; ++m) {
        quint32* row = expected.data() + m * w;
        // Both edge pixels are cleared first. The last one is then recomputed when k reaches w-1,
        // using the first pixel of the next row as its right neighbour.
        row[0] = row[w - 1] = 0;
        for (int k = 1; k < w; ++k) {
            const quint32 p = row[k], u = row[k + w], l = row[k - 1], r = row[k + 1];
            const quint32 b = 192 * ch(p, 0) + 64 * ch(u, 0), b2 = 128 * ch(r, 0) + 128 * ch(l, 0);
            const quint32 g = 192 * ch(p, 8) + 64 * ch(u, 8), g2 = 128 * ch(r, 8) + 128 * ch(l, 8);
            const quint32 rr = 192 * ch(p, 16) + 64 * ch(u, 16), r2 = 128 * ch(r, 16) + 128 * ch(l, 16);
            // Each channel sum carries a factor of 65536. Red is masked where it already lands,
            // green is divided by 256 and blue by 65536 to bring them down to their bytes, and the
            // fourth byte is never set.
            row[k] = (((189 * g + 64 * g2) / 256) & 0xFF00) + ((189 * rr + 64 * r2) & 0xFF0000)
                     + ((189 * b + 64 * b2) / 65536);
        }
    }
    FireworksFade(pixels.data(), w, h);
    EXPECT_EQ(pixels, expected);
}
