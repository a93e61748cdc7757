/*
 * TableRig puts together a table session for tests: globals, a recording sink, view and engine
 * port, a manual clock, a seeded random source, settings over a scratch data folder, and an engine
 * and a session built over them. Derived rigs call load() to run Form_Load and then build further
 * objects over the same members. As TableSessionPort it counts or stores each start-up request,
 * and attach lets region and show requests also reach a real window. pref and writeMonths write
 * the data and program folders' files directly.
 */
#pragma once
// A table window model with its engine, a scratch data folder and program
// folder, and ports that record what the engine and the start-up asked of
// the client.
#include "engine/EngineTestSupport.h"
#include "engine/TableEngine.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Text.h"
#include "state/Globals.h"
#include "session/Settings.h"
#include "support/TestSupport.h"
#include "table/TableSession.h"
#include "support/TestSettings.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <functional>
#include <memory>
#include <optional>

namespace kvtest {

struct TableRig : kv::TableSessionPort {
    // The program folder gets a twelve-line Meseci.txt before the session is built with that
    // folder.
    explicit TableRig(int mySeat = 1)
    {
        g.session.MySeat = mySeat;
        g.window.DataFolder = data.path();
        writeMonths(12);
        settings = std::make_unique<kvtest::TestSettings>(data.path());
        // The members used here are declared before the unique_ptrs, so they exist before this
        // body runs and outlive the engine and session.
        engine = std::make_unique<kv::TableEngine>(g, sink, view, enginePort, clock, random);
        session = std::make_unique<kv::TableSession>(g, *engine, *settings, program.path(), *this);
    }

    // A window under test takes its outline and shows itself when the
    // start-up asks, as the client's side of the port has it do.
    template <typename Window>
    void attach(Window& w)
    {
        // Both lambdas keep a reference to w, so the window must outlive any later ApplyRegion or
        // ShowWindow call.
        applyRegion = [&w](const QByteArray& region) { w.applyRegion(region); };
        showWindow = [&w] { w.showAtStartPlace(); };
    }

    // The start-up's port, recorded.
    void ApplyRegion(const QByteArray& region) override
    {
        appliedRegion = region;
        if (applyRegion)
            applyRegion(region);
    }
    void ShowWindow() override
    {
        ++shows;
        if (showWindow)
            showWindow();
    }
    void AddTrayIcon(const QString& icon, const QString& tip) override
    {
        trayIcon = icon;
        trayTip = tip;
    }
    void MessageBox(const QString& text, const QString& title) override { boxes << title + QStringLiteral("|") + text; }
    void Meni3_Click() override { ++quits; }
    void StartServerConnection() override { ++connects; }
    void UnloadStartWindow() override { ++unloads; }
    void HideStartWindow() override { ++hides; }
    QStringList SavedGameNames() const override
    {
        // An unset savedGames falls back to scanning the data folder; a list set here, even an
        // empty one, is returned as it is.
        return savedGames ? *savedGames : kv::TableSession::savedGamesInFolder(g.window.DataFolder);
    }

    // Pref.ini written whole, as Windows-1250 text.
    void pref(const QString& section, const QString& key, const QString& value)
    {
        // Every value set so far is kept and the whole file rewritten; QMap orders sections and
        // keys by name, lines end in CRLF.
        ini[section][key] = value;
        QString text;
        for (auto s = ini.cbegin(); s != ini.cend(); ++s) {
            text += QStringLiteral("[%1]\r\n").arg(s.key());
            for (auto k = s->cbegin(); k != s->cend(); ++k)
                text += k.key() + QStringLiteral("=") + k.value() + QStringLiteral("\r\n");
        }
        QFile f(data.file(QStringLiteral("Pref.ini")));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(kv::encodeCp1250(text));
    }

    void writeMonths(int lines)
    {
        QByteArray bytes;
        // Lines run from 'Mesec1' to 'Mesec' plus the count, each ending in CRLF.
        for (int i = 1; i <= lines; ++i)
            bytes += "Mesec" + QByteArray::number(i) + "\r\n";
        QFile f(program.file(QStringLiteral("Meseci.txt")));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }

    void removeMonths() { QFile::remove(program.file(QStringLiteral("Meseci.txt"))); }

    // Runs the session's Form_Load; derived rigs call it before building TableStart.
    kv::TableSession::LoadResult load() { return session->Form_Load(); }

    ScratchDir data;
    ScratchDir program;
    kv::Globals g;
    RecordingSink sink;
    RecordingTableView view;
    RecordingEnginePort enginePort;
    kv::ManualClock clock;
    kv::SeededRandom random{3};
    std::unique_ptr<kvtest::TestSettings> settings;
    std::unique_ptr<kv::TableEngine> engine;
    std::unique_ptr<kv::TableSession> session;
    QMap<QString, QMap<QString, QString>> ini;

    int shows = 0;
    int quits = 0;
    int connects = 0;
    int unloads = 0;
    int hides = 0;
    QString trayIcon;
    QString trayTip;
    QByteArray appliedRegion;
    QStringList boxes;
    // The start window's file list; none: the data folder's saved games.
    std::optional<QStringList> savedGames;
    std::function<void(const QByteArray&)> applyRegion;
    std::function<void()> showWindow;
};

}  // namespace kvtest
