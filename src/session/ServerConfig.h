#pragma once
// Where the game server is: [Pref] "ServerAddress" and "ServerPort" of the
// settings file, overridable by the command-line option --server=HOST[:PORT].
// A configured address without a port uses the club's port 10551; with no
// address configured at all the client goes to the practice server on this
// machine (127.0.0.1, port 10000).
#include <QString>
#include <QStringList>

namespace kv {

class Settings;

struct ServerEndpoint {
    QString address;
    int port = 0;
};

inline constexpr int kClubServerPort = 10551;
inline constexpr int kPracticeServerPort = 10000;

ServerEndpoint ResolveServerEndpoint(const Settings& settings, const QStringList& arguments);

// The arguments without the options this file reads (what is left is the
// start argument and the like).
QStringList WithoutServerOptions(const QStringList& arguments);

}  // namespace kv
