#pragma once
// A table window model with its engine, a scratch data folder and program
// folder, and hooks that record what the start-up asked of the window.
#include "engine/EngineTestSupport.h"
#include "engine/TableEngine.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Text.h"
#include "state/Globals.h"
#include "session/Settings.h"
#include "support/TestSupport.h"
#include "table/TableSession.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <memory>

namespace kvtest {

struct TableRig {
    explicit TableRig(int mySeat = 1)
    {
        g.session.MySeat = mySeat;
        g.window.DataFolder = data.path();
        writeMonths(12);
        settings = std::make_unique<kv::Settings>(data.path());
        engine = std::make_unique<kv::TableEngine>(g, sink, view, clock, random);
        session = std::make_unique<kv::TableSession>(g, *engine, *settings, program.path());
        auto& h = session->hooks;
        h.ApplyRegion = [this](const QByteArray& data) { appliedRegion = data; };
        h.ShowWindow = [this] { ++shows; };
        h.AddTrayIcon = [this](const QString& icon, const QString& tip) { trayTip = tip; };
        h.MessageBox = [this](const QString& text, const QString& title) { boxes << title + QStringLiteral("|") + text; };
        h.Meni3_Click = [this] { ++quits; };
        h.StartServerConnection = [this] { ++connects; };
        h.UnloadStartWindow = [this] { ++unloads; };
        h.HideStartWindow = [this] { ++hides; };
    }

    // Pref.ini written whole, as Windows-1250 text.
    void pref(const QString& section, const QString& key, const QString& value)
    {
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
        for (int i = 1; i <= lines; ++i)
            bytes += "Mesec" + QByteArray::number(i) + "\r\n";
        QFile f(program.file(QStringLiteral("Meseci.txt")));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }

    void removeMonths() { QFile::remove(program.file(QStringLiteral("Meseci.txt"))); }

    kv::TableSession::LoadResult load() { return session->Form_Load(); }

    ScratchDir data;
    ScratchDir program;
    kv::Globals g;
    RecordingSink sink;
    RecordingTableView view;
    kv::ManualClock clock;
    kv::SeededRandom random{3};
    std::unique_ptr<kv::Settings> settings;
    std::unique_ptr<kv::TableEngine> engine;
    std::unique_ptr<kv::TableSession> session;
    QMap<QString, QMap<QString, QString>> ini;

    int shows = 0;
    int quits = 0;
    int connects = 0;
    int unloads = 0;
    int hides = 0;
    QString trayTip;
    QByteArray appliedRegion;
    QStringList boxes;
};

}  // namespace kvtest
