#pragma once
// A headless account side: the dialogs' logic and the account answers wired
// to recorders, with a private data folder.
#include "platform/Clock.h"
#include "session/AccountSession.h"
#include "session/AccountView.h"
#include "state/Globals.h"
#include "session/LoginDialogState.h"
#include "session/ServerDispatcher.h"
#include "session/SessionState.h"
#include "session/Settings.h"
#include "session/SessionView.h"
#include "support/TestSupport.h"
#include "SessionFakes.h"

#include <QStringList>

namespace kvtest {

class AccountHandlers final : public RecordingHandlers {
public:
    void Form1uF9() override { add("Form1uF9"); }
    void FillOnlinePlayersGrid(const QString& p) override { add("FillOnlinePlayersGrid", p); }
    void FillOpenTablesGrid(const QString& p) override { add("FillOpenTablesGrid", p); }
    void FillRunningGamesGrid(const QString& p) override { add("FillRunningGamesGrid", p); }
    void StartLobbySessionTimer() override { add("StartLobbySessionTimer"); }
    void Meni3_Click() override { add("Meni3_Click"); }
    void StopInterruptionCountdown() override { add("StopInterruptionCountdown"); }
};

// Chat lines recorded with their whole style: "text|colour|italic|bold|size|pane".
class ChatView final : public kv::SessionView {
public:
    void SetTableWindowEnabled(bool enabled) override { tableEnabled = enabled; }
    bool IsTableWindowShown() const override { return tableShown; }
    void LoginDialogChanged() override { ++dialogChanges; }
    void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) override
    {
        lobbyLines << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(text).arg(colour).arg(int(italic)).arg(int(bold)).arg(size).arg(pane);
    }
    void AddTableChatLine(const QString& text, bool bold) override
    {
        tableLines << QStringLiteral("%1|%2").arg(text).arg(int(bold));
    }
    bool tableEnabled = false;
    bool tableShown = false;
    int dialogChanges = 0;
    QStringList lobbyLines;
    QStringList tableLines;
};

class FakeAccountView final : public kv::AccountView {
public:
    void PlaySoundFile(const QString& name) override { sounds << name; }
    void ShowTrayBalloon(const QString& text) override { balloons << text; }
    bool OpenUrl(const QString& address) override
    {
        urls << address;
        return true;
    }
    bool IsLobbyMinimized() const override { return lobbyMinimized; }
    void SetLobbyWindowEnabled(bool enabled) override { lobbyEnabled = enabled; }
    void UnloadLoginDialog() override { ++loginUnloads; }
    void ShowPasswordDialog(kv::PasswordDialogKind) override { ++passwordShows; }
    void UnloadPasswordDialog(kv::PasswordDialogKind) override { ++passwordUnloads; }
    void RunConnectLoop() override { ++connectLoops; }
    void SetPaymentReportStatus(const QString& text) override { paymentStatus = text; }

    QStringList sounds, balloons, urls;
    bool lobbyMinimized = false;
    bool lobbyEnabled = true;
    int loginUnloads = 0, passwordShows = 0, passwordUnloads = 0, connectLoops = 0;
    QString paymentStatus;
};

class FakeConnectionControl final : public kv::ConnectionControl {
public:
    void CloseServerSocket() override { ++closes; }
    void StopConnectLoop() override { ++stops; }
    void EndFailedConnection() override { ++failedEnds; }
    int closes = 0, stops = 0, failedEnds = 0;
};

struct AccountFixture {
    AccountFixture()
    {
        clock.setNow(QDateTime(QDate(2026, 3, 7), QTime(21, 5, 44)));
        g.session.MachineId = QStringLiteral("1234567890");
        g.session.IsConnected = true;
    }

    kv::Settings settings() const { return kv::Settings(dir.path()); }
    QString pref(const char* key) const
    {
        return settings().ReadIniValue(QStringLiteral("Pref"), QLatin1String(key));
    }
    void setPref(const char* key, const QString& value)
    {
        settings().WriteIniValue(QStringLiteral("Pref"), QLatin1String(key), value);
    }
    bool settingsFileExists() const;

    ScratchDir dir;
    kv::Globals g;
    kv::SessionState state;
    kv::LoginDialogState form8;
    RecordingSink sink;
    FakeConnectionControl connection;
    AccountHandlers handlers;
    ChatView view;
    FakeAccountView accountView;
    kv::ManualClock clock;
    kv::FrmMenuModel menus;
    kv::AccountSession session{kv::AccountContext{g, state, form8, kv::PasswordDialogs{}, menus, sink, &connection, handlers,
                                                  view, accountView, clock, [this] { return dir.path(); }}};
    kv::PasswordDialogs& dialogs = session.ctx.dialogs;
};

}  // namespace kvtest

#include <QFileInfo>
inline bool kvtest::AccountFixture::settingsFileExists() const { return QFileInfo::exists(dir.file(QStringLiteral("Pref.ini"))); }
