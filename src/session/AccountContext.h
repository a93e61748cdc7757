#pragma once
// Everything the account dialogs and the account answers work with, gathered
// once so that each of them takes one argument.
#include "session/PasswordDialogState.h"
#include "protocol/ProtocolConstants.h"
#include "session/ProtocolSettings.h"
#include "session/Settings.h"
#include "state/MenuHolder.h"

#include <QString>

namespace kv {

struct Globals;
struct SessionState;
struct LoginDialogState;
class AccountView;
class Clock;
class ConnectionControl;
class MessageSink;
class ServerMessageHandlers;
class SessionView;

struct PasswordDialogs {
    PasswordDialogState Form19;
    PasswordDialogState Form16;
    PasswordDialogState Form10;
    // The new password of a change request sent ("Z"), until its answer.
    QString PendingNewPassword;
};

struct AccountContext {
    Globals& g;
    SessionState& state;
    LoginDialogState& Form8;
    PasswordDialogs dialogs;
    // The menu holder's items (the password items BrisiSifru, PromenaSifre).
    FrmMenuModel& frmMenu;
    MessageSink& sink;
    ConnectionControl* connection;
    ServerMessageHandlers& handlers;
    SessionView& view;
    AccountView& accountView;
    const Clock& clock;
    Settings& settings;

    ProtocolKeys keys() const { return LoadProtocolKeys(settings); }
    // False when the settings file could not be written.
    bool writePref(const char* key, const QString& value) const
    {
        return settings.WriteIniValue(QStringLiteral("Pref"), QLatin1String(key), value);
    }
    // False when the settings file could not be written: every read in this
    // run then gives what it gave before the erase (a value kept from an
    // earlier write refused in this run, else the file's).
    bool erasePref(const char* key) const
    {
        return settings.EraseIniValue(QStringLiteral("Pref"), QLatin1String(key));
    }
    QString readPref(const char* key) const
    {
        return settings.ReadIniValue(QStringLiteral("Pref"), QLatin1String(key));
    }
};

}  // namespace kv
