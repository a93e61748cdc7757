/*
 * Wires an AccountSession to fakes and recorders held together in one fixture, with its settings
 * file in a private scratch folder, so each fixture starts from its own empty data folder. The
 * constructor pins the clock and marks the session connected with a machine id before any test
 * step runs. Reading the file afresh lets tests compare it with what the live settings object
 * returns.
 */
#pragma once
// A headless account side: the dialogs' logic and the account answers wired
// to recorders, with a private data folder.
#include "platform/Clock.h"
#include "session/AccountSession.h"
#include "state/Globals.h"
#include "session/LoginDialogState.h"
#include "session/ServerDispatcher.h"
#include "session/SessionState.h"
#include "session/Settings.h"
#include "support/TestSupport.h"
#include "SessionFakes.h"
#include "support/TestSettings.h"

#include <QStringList>

namespace kvtest {

// Each override only bumps its counter, so tests can assert how often the session closed, stopped
// or ended a connection.
class FakeConnectionControl final : public kv::ConnectionControl {
public:
    void CloseServerSocket() override { ++closes; }
    void StopConnectLoop() override { ++stops; }
    void EndConnectionAttempt() override { ++attemptsEnded; }
    int closes = 0, stops = 0, attemptsEnded = 0;
};

struct AccountFixture {
    AccountFixture()
    {
        clock.setNow(QDateTime(QDate(2026, 3, 7), QTime(21, 5, 44)));
        g.session.MachineId = QStringLiteral("1234567890");
        g.session.IsConnected = true;
    }

    // What a read of the client's settings gives, and what the file holds.
    QString pref(const char* key) const
    {
        return settings.ReadIniValue(QStringLiteral("Pref"), QLatin1String(key));
    }
    QString storedPref(const char* key) const
    {
        return kvtest::TestSettings(dir.path()).ReadIniValue(QStringLiteral("Pref"), QLatin1String(key));
    }
    void setPref(const char* key, const QString& value)
    {
        settings.WriteIniValue(QStringLiteral("Pref"), QLatin1String(key), value);
    }
    bool settingsFileExists() const;

    ScratchDir dir;
    // Members are built in declaration order: dir must precede settings, which takes its path, and
    // session must follow everything its context refers to.
    kvtest::TestSettings settings{dir.path()};
    kv::Globals g;
    kv::SessionState state;
    kv::LoginDialogState form8;
    RecordingSink sink;
    FakeConnectionControl connection;
    RecordingHandlers handlers;
    RecordingSessionView view;
    FakeAccountView accountView;
    kv::ManualClock clock;
    kv::FrmMenuModel menus;
    kv::AccountSession session{kv::AccountContext{g, state, form8, kv::PasswordDialogs{}, menus, sink, &connection, handlers,
                                                  view, accountView, clock, settings}};
    // Binds to the dialogs stored in session's context rather than the temporary passed in, so it
    // must be declared after session.
    kv::PasswordDialogs& dialogs = session.ctx.dialogs;
};

}  // namespace kvtest

#include <QFileInfo>
inline bool kvtest::AccountFixture::settingsFileExists() const { return QFileInfo::exists(dir.file(QStringLiteral("Pref.ini"))); }
