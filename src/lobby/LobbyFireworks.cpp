#include "lobby/LobbyFireworks.h"

#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Text.h"

#include <cmath>

namespace kv {

namespace {

constexpr quint32 kWhite = 0xFFFFFFFFu;

// Rounding to the nearest whole number, halves to even (the default
// rounding mode), for values that always fit an int here.
inline int nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

// The blue byte in bits 0-7 and the red byte in bits 32-39.
inline quint64 blueRed(quint32 p) { return quint64(p & 0xFF) | (quint64(p & 0xFF0000u) << 16); }

} // namespace

void FireworksFade(quint32* pixels, int width, int height)
{
    if (!pixels || width < 2 || height < 2)
        return;
    // Memory row 0 is the picture's bottom row; the top row (memory row
    // height - 1) is only read, as the row above the one below it.
    for (int m = 0; m <= height - 2; ++m) {
        quint32* row = pixels + qsizetype(m) * width;
        const quint32* up = row + width;
        row[0] = 0;
        row[width - 1] = 0;
        // In place: the left neighbour is already new, the pixel above and
        // the right neighbour are old; right of the last pixel is the first
        // pixel of the next memory row.
        // Each channel becomes (189 x (192 C + 64 C(up)) + 64 x 128 x
        // (C(right) + C(left))) div 65536; blue and red are worked out side
        // by side in the two halves of a 64-bit number.
        for (int k = 1; k < width; ++k) {
            const quint32 p = row[k], u = up[k], l = row[k - 1], r = row[k + 1];
            const quint64 rb = 36288 * blueRed(p) + 12096 * blueRed(u) + 8192 * (blueRed(r) + blueRed(l));
            const quint32 g = 36288 * ((p >> 8) & 0xFF) + 12096 * ((u >> 8) & 0xFF)
                              + 8192 * (((r >> 8) & 0xFF) + ((l >> 8) & 0xFF));
            row[k] = quint32((rb >> 16) & 0xFF) | quint32((rb >> 32) & 0xFF0000u) | ((g >> 8) & 0xFF00u);
        }
    }
}

LobbyFireworks::LobbyFireworks(bool& FireworksActive, RandomSource& random, const Clock& clock, FireworksView& view,
                               FireworksHost& host)
    : FireworksActive_(FireworksActive), random_(random), clock_(clock), view_(view), host_(host)
{
}

double LobbyFireworks::rnd() { return random_.Rnd(); }

int LobbyFireworks::liveParticles() const
{
    int n = 0;
    for (const Particle& p : particles_)
        n += p.State != 0;
    return n;
}

void LobbyFireworks::RadiVatromet()
{
    // The clock is 64-bit and never negative, so the show always starts.
    FireworksNextBurstTick = clock_.MonotonicMs() + 500;
    host_.SaljiS(Chr(1) + QStringLiteral("9"));
    FireworksWidth = view_.Picture7Width();
    FireworksHeight = view_.Picture7Height();
    FireworksScanLine = view_.CreateSurface(FireworksWidth, FireworksHeight);
    particles_.assign(kSlots + 1, Particle{});
    FireworksFrame = 0;
    Picture7Visible = true;
    FrameClockOn = true;
    view_.ShowFireworks();
}

qint64 LobbyFireworks::msUntilNextFrame() const
{
    const qint64 left = FireworksNextFrameTick - clock_.MonotonicMs();
    return left > 0 ? left : 0;
}

bool LobbyFireworks::Timer2_Timer()
{
    if (!FrameClockOn)
        return false;
    // The frame waits for its time by not being drawn yet: the timer asks
    // again, and the event loop runs meanwhile.
    const qint64 now = clock_.MonotonicMs();
    if (now < FireworksNextFrameTick)
        return false;
    quint32* pixels = view_.MapPixels();
    FireworksStep(pixels, now);
    view_.UnmapPixels();
    view_.PaintSurface();
    ++FireworksFrame;
    if (FireworksFrame > kLastFrame)
        endShow();
    return true;
}

void LobbyFireworks::endShow()
{
    FrameClockOn = false;
    Picture7Visible = false;
    view_.ShowFireworks();
    FireworksActive_ = false;
    view_.DestroySurface();
    particles_.clear();
    particles_.shrink_to_fit();
    host_.SaljiS(Chr(1) + (view_.IsLobbyMinimized() ? QStringLiteral("0") : QStringLiteral("1")));
    host_.PlaySoundFile(QStringLiteral("s5.wav"));
}

void LobbyFireworks::Picture7_MouseDown(int button, double x, double y)
{
    if (!FrameClockOn)
        return;
    if (button == 1) {
        host_.PlaySoundFile(QStringLiteral("s4.wav"));
        FireworksBurst(nearest(x), nearest(y));
    } else {
        FireworksFrame = kLastFrame - 20;
    }
}

void LobbyFireworks::setPixel(quint32* pixels, int x, int y, quint32 value) const
{
    // Nothing is ever written outside the picture.
    if (!pixels || x < 0 || x >= FireworksWidth || y < 0 || y >= FireworksHeight)
        return;
    pixels[qsizetype(FireworksHeight - 1 - y) * FireworksWidth + x] = value;
}

void LobbyFireworks::FireworksStep(quint32* pixels, qint64 now)
{
    const int W = FireworksWidth, H = FireworksHeight;
    FireworksNextFrameTick = now + kFrameMs;

    if (now > FireworksNextBurstTick) {
        if (nearest(rnd()) == 1) {
            host_.PlaySoundFile(QStringLiteral("s4.wav"));
            const double r1 = rnd();
            const double r2 = rnd();
            FireworksBurst(nearest(r1 * W), nearest(r2 * (H - 8) + 5));
        }
        FireworksNextBurstTick = now + 200;
    }

    FireworksFade(pixels, W, H);

    for (int i = 0; i < kSlots && i < int(particles_.size()); ++i) {
        Particle& p = particles_[size_t(i)];
        if (p.State == 2) {
            p.RocketY -= 5;
            if (p.RocketY <= p.Y)
                p.State = 1;
            if (nearest(10 * rnd()) == 0) {
                const double r1 = rnd();
                const double r2 = rnd();
                setPixel(pixels, p.RocketX + nearest(2 * r1), p.RocketY + nearest(4 * r2), kWhite);
            }
        } else if (p.State == 1) {
            p.VY += 0.02 * rnd();
            p.X += p.VX;
            p.Y += p.VY;
            p.Life -= 1;
            if (p.Life == 0 || p.X < 0 || p.X > W - 1 || p.Y < 1 || p.Y > H - 2) {
                p.Colour = 0;
                p.State = 0;
                continue;
            }
            if (p.Kind == 0) {
                if (nearest(rnd()) == 0)
                    setPixel(pixels, nearest(p.X), nearest(p.Y), kWhite);
            } else {
                setPixel(pixels, nearest(p.X), nearest(p.Y), p.Colour);
            }
        }
    }
}

void LobbyFireworks::FireworksBurst(int x, int y)
{
    if (y < 2)
        y = 2;
    const int n = nearest(220 * rnd() + 80);
    const int red = nearest(226 * rnd() + 30);
    const int green = nearest(240 * rnd() + 16);
    const int blue = nearest(220 * rnd() + 36);
    const quint32 colour = quint32(red) * 65536u + quint32(green) * 256u + quint32(blue);
    int filled = 0;
    for (int i = 0; i < kSlots && i < int(particles_.size()) && filled < n; ++i) {
        Particle& p = particles_[size_t(i)];
        if (p.State != 0)
            continue;
        p.X = x;
        p.Y = y;
        const double angle = 6.28 * rnd();
        const double speed = rnd();
        p.VX = std::sin(angle) * speed;
        p.VY = std::cos(angle) * speed;
        p.Life = nearest(100 * rnd() + 100);
        p.Kind = nearest(2 * rnd());
        p.Colour = colour;
        p.RocketX = x;
        p.RocketY = FireworksHeight - 5;
        p.State = 2;
        ++filled;
    }
}

} // namespace kv
