/*
 * Test doubles for the lobby window model. FakeLobbyHost and FakeLobbyView implement the host and
 * view interfaces by appending most calls to string lists or counters, and they answer queries
 * from public fields that a test sets beforehand. FakeLobbyView also backs the fireworks surface
 * with a vector of 32-bit words, with the pixel area placed between two bands of a guard word, so
 * a test can read pixels and detect writes past either end. LobbyRig owns the scratch folder,
 * globals, settings, random source and clock, and it builds the LobbyWindowModel last on
 * references to all of them. Tests drive the model and move the clock forward by hand.
 */
#pragma once
// A recording host and view for the lobby window's model, and a rig that
// builds the model on them with a seeded random source and a hand-moved
// millisecond clock.
#include "lobby/LobbyModel.h"
#include "lobby/LobbyWindowModel.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "state/Globals.h"
#include "session/Settings.h"
#include "state/MenuHolder.h"
#include "support/TestSupport.h"
#include "support/TestSettings.h"

#include <QStringList>
#include <vector>

namespace kvtest {

// Records every call as "Name(args)"; sent texts are kept apart too.
class FakeLobbyHost : public kv::LobbyWindowHost {
public:
    // Entries are kept in order of arrival, and tests match whole entries such as "OpenUrl(...)",
    // so the formats used below are part of what the tests compare.
    QStringList calls;
    QStringList sent;
    QStringList sounds;
    // Each lobby chat line is stored as "text|cib|size|pane", where the middle field is the colour
    // number followed by the italic and bold flags as 0 or 1.
    QStringList lines;
    // These are the answers to the matching queries, set by a test before it acts; urlOpened and
    // trayAvailable start true and the others start false.
    bool tableVisible = false;
    bool tableShown = false;
    bool frame22 = false;
    bool joining = false;
    bool nemaMe = false;
    bool urlOpened = true;
    bool trayAvailable = true;

    // Only the method name goes into calls, while the text itself goes into sent, which is the
    // list the tests compare.
    void SaljiS(const QString& t) override { sent << t; calls << QStringLiteral("SaljiS"); }
    void Salji(const QString& t) override { calls << QStringLiteral("Salji(%1)").arg(t); }
    void PlaySoundFile(const QString& n) override { sounds << n; }
    void AddLobbyChatLine(const QString& text, int c, bool i, bool b, int size, int pane) override
    {
        // For example, AddLobbyChatLine("hi", 3, false, true, 10, 0) records "hi|301|10|0".
        lines << QStringLiteral("%1|%2%3%4|%5|%6").arg(text).arg(c).arg(int(i)).arg(int(b)).arg(size).arg(pane);
    }
    bool IsTableWindowVisible() const override { return tableVisible; }
    bool IsTableWindowShown() const override { return tableShown; }
    void FokusTekstC() override { calls << QStringLiteral("FokusTekstC"); }
    bool TrayAvailable() const override { return trayAvailable; }
    void PopupMenu(kv::LobbyMenu m, int x, int y) override
    {
        calls << QStringLiteral("PopupMenu(%1,%2,%3)").arg(int(m)).arg(x).arg(y);
    }
    void CloseInfoPanel() override { calls << QStringLiteral("CloseInfoPanel"); }
    void UpdatePasswordMenu() override { calls << QStringLiteral("UpdatePasswordMenu"); }
    void SaveAndQuit() override { calls << QStringLiteral("SaveAndQuit"); }
    bool BeginProgramEnd() override
    {
        // Always returns true after recording the call.
        calls << QStringLiteral("BeginProgramEnd");
        return true;
    }
    void RemoveTrayIcon() override { calls << QStringLiteral("RemoveTrayIcon"); }
    void ProcessPendingEvents() override { calls << QStringLiteral("ProcessPendingEvents"); }
    void CloseConnectionAtExit() override { calls << QStringLiteral("CloseConnectionAtExit"); }
    void EndProgram() override { calls << QStringLiteral("EndProgram"); }
    void CloseServerSocket() override { calls << QStringLiteral("CloseServerSocket"); }
    bool OpenUrl(const QString& a) override
    {
        calls << QStringLiteral("OpenUrl(%1)").arg(a);
        // Returns urlOpened, so a test can simulate an address that fails to open.
        return urlOpened;
    }
    QString WebSiteAddress() const override { return QStringLiteral("https://klub.example"); }
    void OdgNaPredlog(bool a) override { calls << QStringLiteral("OdgNaPredlog(%1)").arg(int(a)); }
    void Form1uF9Kibic() override { calls << QStringLiteral("Form1uF9Kibic"); }
    void Form1uF9Igrac() override { calls << QStringLiteral("Form1uF9Igrac"); }
    void SaveP1(int mode) override { calls << QStringLiteral("SaveP1(%1)").arg(mode); }
    void ObrisiGrid2(const QString& id) override { calls << QStringLiteral("ObrisiGrid2(%1)").arg(id); }
    bool fnNemaMe() override { return nemaMe; }
    void ClearLobbyLists() override { calls << QStringLiteral("ClearLobbyLists"); }
    bool IsFrame22Visible() const override { return frame22; }
    bool JoiningTable() const override { return joining; }
    // The value is stored so that a later JoiningTable query returns what the model set.
    void SetJoiningTable(bool j) override { joining = j; }
    // Recorded under the shorter name StopCountdown.
    void StopInterruptionCountdownTimer() override { calls << QStringLiteral("StopCountdown"); }
};

// The window side: records what the model asks and keeps the fireworks'
// pixels in memory with a guard band on both sides.
class FakeLobbyView : public kv::LobbyWindowView {
public:
    // Word that fills both guard bands; any other value found there means a write landed outside
    // the pixel area.
    static constexpr quint32 kGuard = 0xA5A5A5A5u;
    // Length in words of the guard band on each side of the pixels.
    static constexpr int kGuardPixels = 4096;

    QStringList calls;
    // Picture size reported to the model; tests may change it before the surface is created.
    int width = 395, height = 599;
    bool minimized = false;
    int shows = 0;  // times the picture and frame clock were drawn
    std::vector<quint32> memory;  // guard, pixels, guard

    void ApplyLobbyOutline() override { calls << QStringLiteral("ApplyLobbyOutline"); }
    void ScaleForDpi() override { calls << QStringLiteral("ScaleForDpi"); }
    void LoadLobbySkinPictures() override { calls << QStringLiteral("LoadLobbySkinPictures"); }
    void HideWindow() override { calls << QStringLiteral("HideWindow"); }
    void MinimizeWindow() override { calls << QStringLiteral("MinimizeWindow"); }
    void FocusChatInput() override { calls << QStringLiteral("FocusChatInput"); }
    void StartWindowDrag() override { calls << QStringLiteral("StartWindowDrag"); }

    int Picture7Width() const override { return width; }
    int Picture7Height() const override { return height; }
    int CreateSurface(int w, int h) override
    {
        // Allocates w*h pixels plus both bands, fills everything with the guard word and then
        // zeroes only the pixel area. For the default 395 by 599 picture that is 236605 pixels
        // plus 8192 guard words.
        memory.assign(size_t(w) * size_t(h) + 2 * kGuardPixels, kGuard);
        std::fill(memory.begin() + kGuardPixels, memory.end() - kGuardPixels, 0u);
        calls << QStringLiteral("CreateSurface(%1,%2)").arg(w).arg(h);
        // Returns w*4, the byte length of one row of 32-bit pixels, which is 1580 for the default
        // width.
        return w * 4;
    }
    void DestroySurface() override
    {
        calls << QStringLiteral("DestroySurface");
        surfaceGone = true;
    }
    // Returns null until CreateSurface has filled memory; after that it points just past the
    // leading band.
    quint32* MapPixels() override { return memory.empty() ? nullptr : memory.data() + kGuardPixels; }
    void UnmapPixels() override {}
    void PaintSurface() override { ++paints; }
    void ShowFireworks() override { ++shows; }
    bool IsLobbyMinimized() const override { return minimized; }

    // The picture's pixel at column x, row y (rows from the top).
    quint32 pixel(int x, int y) const { return memory[size_t(kGuardPixels + (height - 1 - y) * width + x)]; }
    // True only when every word of the leading band and of the trailing band still holds kGuard.
    bool guardsIntact() const
    {
        for (int i = 0; i < kGuardPixels; ++i)
            if (memory[size_t(i)] != kGuard || memory[memory.size() - 1 - size_t(i)] != kGuard)
                return false;
        return true;
    }
    // Counts PaintSurface calls; in the fireworks tests this is one per frame.
    int paints = 0;
    // Set by DestroySurface; memory is kept, so the pixels stay readable afterwards.
    bool surfaceGone = false;
};

// Members are built in declaration order, so model comes last and receives references to parts
// that are already fully built.
struct LobbyRig {
    // The body runs after model has been constructed, so DataFolder, UserName and the 1000 ms
    // clock start are set on the globals and clock that the model already refers to.
    explicit LobbyRig(std::uint64_t seed = 7) : random(seed), settings(dir.path())
    {
        g.window.DataFolder = dir.path();
        g.session.UserName = QStringLiteral("Ana");
        clock.setMonotonicMs(1000);
    }
    // The show's clock, moved by hand.
    void advance(qint64 ms) { clock.setMonotonicMs(clock.MonotonicMs() + ms); }
    // Writes straight into the test settings' ini store under key.
    void setPref(const kv::SettingKey& key, const QString& value) { settings.WriteIniValue(key, value); }

    // Declared first because settings and g.window.DataFolder both use its path.
    ScratchDir dir;
    kv::Globals g;
    kv::LobbyModel lobby;
    kv::FrmMenuModel frmMenu;
    FakeLobbyHost host;
    FakeLobbyView view;
    kv::SeededRandom random;
    kv::ManualClock clock;
    kvtest::TestSettings settings;
    kv::LobbyWindowModel model{g, lobby, frmMenu, settings, host, view, random, clock};
};

}  // namespace kvtest
