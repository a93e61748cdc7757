#pragma once
// The lobby's fireworks: 901 frames, at least 14 ms apart, of rockets that
// rise from the bottom of a black picture and burst into sparks that fall,
// fade and smear. Every frame is computed in the pixel memory of a 32-bit
// surface (rows stored bottom-up) and then painted in one go. The window
// drives the frames with a timer; the model never waits for the clock.
#include <QString>
#include <QtGlobal>

#include <vector>

namespace kv {

class Clock;
class RandomSource;

// The window side of the show: the picture box, its surface and the frame
// clock.
class FireworksView {
public:
    virtual ~FireworksView() = default;
    // The picture's inner size in pixels.
    virtual int Picture7Width() const = 0;
    virtual int Picture7Height() const = 0;
    // Makes the surface (W x H, all black) and returns its bytes per scan line.
    virtual int CreateSurface(int width, int height) = 0;
    virtual void DestroySurface() = 0;
    // The surface's pixel memory, 0x00RRGGBB each, bottom row first; nullptr
    // when there is no surface. Every map is paired with an unmap.
    virtual quint32* MapPixels() = 0;
    virtual void UnmapPixels() = 0;
    // Paints the surface onto the picture box.
    virtual void PaintSurface() = 0;
    // Draws the picture box and the frame clock (the window's timer
    // `Timer2`) as the show's state has them now: the picture in front of
    // the other controls while shown, hidden with its picture cleared else.
    virtual void ShowFireworks() = 0;
    // The lobby window's inner height is 0 (it is minimised).
    virtual bool IsLobbyMinimized() const = 0;
};

// What the show sends and plays.
class FireworksHost {
public:
    virtual ~FireworksHost() = default;
    virtual void SaljiS(const QString& text) = 0;
    virtual void PlaySoundFile(const QString& name) = 0;
};

class LobbyFireworks {
public:
    static constexpr int kSlots = 15000;
    static constexpr int kLastFrame = 900;
    static constexpr qint64 kFrameMs = 14;

    // The show's frames are timed on the clock's monotonic milliseconds
    // (64-bit: they never wrap); `FireworksActive` is the shared flag the
    // club handlers set first.
    LobbyFireworks(bool& FireworksActive, RandomSource& random, const Clock& clock, FireworksView& view,
                   FireworksHost& host);

    // Starts the show (afresh when one runs).
    void RadiVatromet();
    // The frame clock's tick: draws one frame when its time has come and
    // returns whether it did.
    bool Timer2_Timer();
    // Milliseconds until the next frame may be drawn (0 when it may now).
    qint64 msUntilNextFrame() const;
    // A click on the show: the left button launches a burst at the point,
    // any other button ends the show 21 frames later.
    void Picture7_MouseDown(int button, double x, double y);

    bool Timer2Enabled() const { return FrameClockOn; }

    // The picture box `Picture7` is shown and the frame clock `Timer2`
    // runs, while the show is on.
    bool Picture7Visible = false;
    bool FrameClockOn = false;

    // The show's state, as the window and tests read it.
    int FireworksWidth = 0, FireworksHeight = 0, FireworksScanLine = 0;
    int FireworksFrame = 0;
    qint64 FireworksNextFrameTick = 0;
    qint64 FireworksNextBurstTick = 0;

    struct Particle {
        int State = 0;  // 0 free, 1 spark, 2 rising rocket
        double X = 0, Y = 0, VX = 0, VY = 0;
        int RocketX = 0, RocketY = 0;
        int Life = 0;
        int Kind = 0;
        quint32 Colour = 0;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    int liveParticles() const;

    // One frame on pixel memory of W x H (bottom row first); public for the
    // benchmark, which times it without a window.
    void FireworksStep(quint32* pixels, qint64 now);
    void FireworksBurst(int x, int y);

private:
    void endShow();
    void setPixel(quint32* pixels, int x, int y, quint32 value) const;
    double rnd();

    bool& FireworksActive_;
    RandomSource& random_;
    const Clock& clock_;
    FireworksView& view_;
    FireworksHost& host_;
    std::vector<Particle> particles_;
};

// One fade-and-smear pass over a W x H picture stored bottom row first.
void FireworksFade(quint32* pixels, int width, int height);

} // namespace kv
