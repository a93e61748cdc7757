/*
 * Picks the game server's endpoint: the first --server= argument with a non-empty host wins,
 * otherwise [Pref] ServerAddress and ServerPort are read, and an empty address means the practice
 * server on 127.0.0.1. A port that does not parse or lies outside 1..65535 counts as absent and
 * takes the default.
 */
#include "session/ServerConfig.h"

#include "session/Settings.h"

namespace kv {

namespace {
const QLatin1String kServerOption("--server=");

// A port of 1..65535, else 0.
int portFrom(const QString& text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    return ok && port > 0 && port <= 65535 ? port : 0;
}

// "host" or "host:port"; an IPv6 address in brackets: "[::1]:port".
ServerEndpoint parseHostPort(const QString& text)
{
    ServerEndpoint e;
    QString host = text.trimmed();
    QString port;
    if (host.startsWith(QLatin1Char('['))) {
        const qsizetype close = host.indexOf(QLatin1Char(']'));
        if (close > 0) {
            // For "[::1]:8080" close is 4, so the host becomes "::1" and the port "8080"; text
            // after the bracket that does not start with ':' is ignored and the club port is used.
            port = host.mid(close + 1).startsWith(QLatin1Char(':')) ? host.mid(close + 2) : QString();
            host = host.mid(1, close - 1);
        }
    } else if (host.count(QLatin1Char(':')) == 1) {
        const qsizetype colon = host.indexOf(QLatin1Char(':'));
        port = host.mid(colon + 1);
        host = host.left(colon);
    }
    e.address = host;
    e.port = port.isEmpty() ? kClubServerPort : portFrom(port);
    if (e.port == 0)
        e.port = kClubServerPort;
    return e;
}
}  // namespace

ServerEndpoint ResolveServerEndpoint(const Settings& settings, const QStringList& arguments)
{
    for (const QString& arg : arguments) {
        if (arg.startsWith(kServerOption)) {
            const ServerEndpoint e = parseHostPort(arg.mid(kServerOption.size()));
            // An empty host, as in "--server=:8080", skips this option and the next one is tried.
            if (!e.address.isEmpty())
                return e;
        }
    }
    ServerEndpoint e;
    e.address = settings.ReadIniValue(keys::ServerAddress).trimmed();
    const int port = portFrom(settings.ReadIniValue(keys::ServerPort));
    if (e.address.isEmpty()) {
        e.address = QStringLiteral("127.0.0.1");
        e.port = port ? port : kPracticeServerPort;
    } else {
        e.port = port ? port : kClubServerPort;
    }
    return e;
}

QStringList WithoutServerOptions(const QStringList& arguments)
{
    QStringList rest;
    for (const QString& arg : arguments)
        if (!arg.startsWith(kServerOption))
            rest << arg;
    return rest;
}

}  // namespace kv
