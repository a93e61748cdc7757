// The practice server: a local stand-in for the club's game server.
//   practice-server [--port N] [--photo-port N] [--accounts FILE] [--members FILE] [--games-after N]
//                   [--members-per-computer N]
//                   [--ping-interval MS] [--refuse KIND] [--registration-answer CODE]
//                   [--invitation-timeout SECONDS]
//                   [--table NAME1,NAME2,NAME3]... [--bule N] [--refe N] [--partners] [--partner-delay MS]
#include "lib/PracticePartner.h"
#include "lib/PracticePhotos.h"
#include "lib/PracticeServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

using kv::practice::PracticeOptions;
using kv::practice::PracticeServer;

// Builds the server's options from the command line, loads the accounts and members files, seats
// the requested tables, then listens on the game port and the photo port before entering the event
// loop. A bad option value or an unreadable file ends the program with exit code 2 and a line on
// stderr; a port that cannot listen ends it with 1.
int main(int argc, char** argv)
{
    // The application object has to exist before the parser runs, because parser.process(app)
    // reads its arguments from it.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("practice-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the club's game server (127.0.0.1 only)."));
    parser.addHelpOption();
    // An option given a default value here always yields that value from value() when it is
    // absent, so the later checks for port, ping, members per computer, bule and refe always have
    // a string to test.
    const QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("Port to listen on (default 10000)."),
                                     QStringLiteral("N"), QStringLiteral("10000"));
    // This option has no default, so isSet() is what tells a given port from an absent one.
    const QCommandLineOption photoPortOpt(QStringLiteral("photo-port"),
                                          QStringLiteral("Port of the photo site (default: the next after --port)."),
                                          QStringLiteral("N"));
    const QCommandLineOption accountsOpt(QStringLiteral("accounts"),
                                         QStringLiteral("Accounts to start with: name<TAB>password[<TAB>judge level] "
                                                        "per line."),
                                         QStringLiteral("FILE"));
    const QCommandLineOption membersOpt(QStringLiteral("members"),
                                        QStringLiteral("Members file of the server's own: the members registered "
                                                       "here and the passwords and self-ratings changed here are kept "
                                                       "in it and read again at the next start (without it they are "
                                                       "forgotten), and the last game number in FILE.last-game."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption gamesAfterOpt(QStringLiteral("games-after"),
                                           QStringLiteral("Number the games after N (and after the last number "
                                                          "kept beside the members file, which keeps the last one "
                                                          "used; without a members file the numbers start at 100001 "
                                                          "at every start)."),
                                           QStringLiteral("N"));
    const QCommandLineOption perComputerOpt(QStringLiteral("members-per-computer"),
                                            QStringLiteral("Members one computer may register (default 100; the "
                                                           "club allows 2). The next registration is answered with "
                                                           "the computer's first member."),
                                            QStringLiteral("N"), QStringLiteral("100"));
    const QCommandLineOption pingOpt(QStringLiteral("ping-interval"),
                                     QStringLiteral("Keep-alive interval in milliseconds, 0 for none (default 20000)."),
                                     QStringLiteral("MS"), QStringLiteral("20000"));
    const QCommandLineOption refuseOpt(QStringLiteral("refuse"),
                                       QStringLiteral("Answer every login with KIND: 5, C, 6, a, 2 (refusals) "
                                                      "or 4, 7, 9, e (welcome variants)."),
                                       QStringLiteral("KIND"));
    const QCommandLineOption registrationOpt(QStringLiteral("registration-answer"),
                                             QStringLiteral("Answer every registration with CODE: 0 (name taken), "
                                                            "2 (old client), 4 (already registered), C or H."),
                                             QStringLiteral("CODE"));
    // The option's default is the server's own.
    const QString invitationDefault = QString::number(PracticeOptions{}.invitationTimeoutMs / 1000);
    // The same string is both the default shown in the help and the value parsed when the option
    // is absent, so the text and the behaviour agree.
    const QCommandLineOption invitationOpt(QStringLiteral("invitation-timeout"),
                                           QStringLiteral("Seconds an invitation to a game waits for its answers "
                                                          "before it runs out (default %1).")
                                               .arg(invitationDefault),
                                           QStringLiteral("SECONDS"), invitationDefault);
    // The option may be repeated; values() returns every occurrence in order, one table each.
    const QCommandLineOption tableOpt(QStringLiteral("table"),
                                      QStringLiteral("Seat these three members (seats 1, 2, 3) at a table and start "
                                                     "their game as soon as all three are logged in. May be repeated."),
                                      QStringLiteral("NAME1,NAME2,NAME3"));
    const QCommandLineOption buleOpt(QStringLiteral("bule"), QStringLiteral("Bule of the games started here, 1..999 (default 100)."),
                                     QStringLiteral("N"), QStringLiteral("100"));
    const QCommandLineOption refeOpt(QStringLiteral("refe"), QStringLiteral("Refe of the games started here, 0..9 (default 3)."),
                                     QStringLiteral("N"), QStringLiteral("3"));
    // A flag without a value name: only isSet() is read for it.
    const QCommandLineOption partnersOpt(QStringLiteral("partners"),
                                         QStringLiteral("Seat every member who logs in visibly, or becomes "
                                                        "visible, (and holds no seat, at a game or at an "
                                                        "open table) with two practice partners of "
                                                        "the server, so one person can play a whole game alone. "
                                                        "After a game the partners wait in the club and accept "
                                                        "his proposal of the next; they log off when he leaves."));
    const QCommandLineOption partnerDelayOpt(QStringLiteral("partner-delay"),
                                             QStringLiteral("Milliseconds a practice partner waits before each move "
                                                            "(default 700)."),
                                             QStringLiteral("MS"), QStringLiteral("700"));
    parser.addOptions({portOpt, photoPortOpt, accountsOpt, membersOpt, gamesAfterOpt, perComputerOpt, pingOpt, refuseOpt, registrationOpt,
                       invitationOpt, tableOpt,
                       buleOpt, refeOpt, partnersOpt, partnerDelayOpt});
    // process() handles --help itself and ends the program there, and it also stops on an unknown
    // option.
    parser.process(app);

    PracticeOptions options;
    // One flag serves every toInt call below; each call overwrites it before it is tested.
    bool ok = false;
    const int port = parser.value(portOpt).toInt(&ok);
    // The range 0..65535 is exactly what quint16 holds, so the cast on the next line cannot wrap.
    if (!ok || port < 0 || port > 65535) {
        std::fprintf(stderr, "practice-server: bad --port\n");
        return 2;
    }
    options.port = quint16(port);
    // Left at -1 when the option is absent and resolved only after listen(), so it follows the
    // port the server reports then.
    int photoPort = -1;  // the next port after the one listened on
    if (parser.isSet(photoPortOpt)) {
        photoPort = parser.value(photoPortOpt).toInt(&ok);
        if (!ok || photoPort < 0 || photoPort > 65535) {
            std::fprintf(stderr, "practice-server: bad --photo-port\n");
            return 2;
        }
    }
    const int ping = parser.value(pingOpt).toInt(&ok);
    // Zero is accepted and means no keep-alive, as the help says.
    if (!ok || ping < 0) {
        std::fprintf(stderr, "practice-server: bad --ping-interval\n");
        return 2;
    }
    options.pingIntervalMs = ping;
    const int perComputer = parser.value(perComputerOpt).toInt(&ok);
    // At least one registration per computer; there is no upper bound.
    if (!ok || perComputer < 1) {
        std::fprintf(stderr, "practice-server: bad --members-per-computer\n");
        return 2;
    }
    options.membersPerComputer = perComputer;
    // The refusal kind and the registration answer are copied as given, unchecked; each is an
    // empty string when its option is absent.
    options.refuseKind = parser.value(refuseOpt);
    const int invitationTimeout = parser.value(invitationOpt).toInt(&ok);
    // The upper bound of 24*3600 = 86400 seconds keeps the product on the line after it,
    // 86,400,000 ms, well inside int.
    if (!ok || invitationTimeout < 1 || invitationTimeout > 24 * 3600) {
        std::fprintf(stderr, "practice-server: bad --invitation-timeout\n");
        return 2;
    }
    options.invitationTimeoutMs = invitationTimeout * 1000;
    options.registrationAnswer = parser.value(registrationOpt);

    // Parsed here, but it can only be applied after the server is built, because it goes into the
    // server's partner options.
    const int partnerDelay = parser.value(partnerDelayOpt).toInt(&ok);
    if (!ok || partnerDelay < 0) {
        std::fprintf(stderr, "practice-server: bad --partner-delay\n");
        return 2;
    }
    options.partners = parser.isSet(partnersOpt);
    // The program's members always find a competition season running.
    options.season = true;

    // Options changed after this point go through the server's own accessors
    // (partners().options(), options()), not through the local struct.
    PracticeServer server(options);
    server.partners().options().moveDelayMs = partnerDelay;
    if (parser.isSet(accountsOpt)) {
        QStringList problems;
        // False ends the start; the per-line problems it collects are only printed, and the start
        // goes on.
        if (!server.accounts().load(parser.value(accountsOpt), &problems)) {
            std::fprintf(stderr, "practice-server: cannot read %s\n", qPrintable(parser.value(accountsOpt)));
            return 2;
        }
        for (const QString& p : problems)
            std::fprintf(stderr, "practice-server: %s\n", qPrintable(p));
    }
    // The games-after number is applied before the members file is read.
    if (parser.isSet(gamesAfterOpt)) {
        const QString after = parser.value(gamesAfterOpt);
        const int number = after.toInt(&ok);
        // Range 0..kLast; 0 is the smallest accepted value.
        if (!ok || number < 0 || number > kv::practice::PracticeGameNumbers::kLast) {
            std::fprintf(stderr, "practice-server: bad --games-after\n");
            return 2;
        }
        server.tables().gameNumbers().startAfter(number);
    }
    // Read after the accounts file: a password changed here stands.
    if (parser.isSet(membersOpt)) {
        const QString path = parser.value(membersOpt);
        QStringList problems;
        // Read after the accounts file, so what the members file keeps takes effect after the
        // accounts are loaded; a failure ends with 2, while its listed problems are only printed.
        if (!server.keepMembersIn(path, &problems)) {
            std::fprintf(stderr, "practice-server: cannot read %s\n", qPrintable(path));
            return 2;
        }
        for (const QString& p : problems)
            std::fprintf(stderr, "practice-server: %s\n", qPrintable(p));
        std::fprintf(stderr, "practice-server: members kept in %s\n", qPrintable(path));
    }
    // Bule and refe are checked only after the account and member files are read, so a bad value
    // still exits with 2 but after that reading. Their ranges, 1..999 and 0..9, match those of
    // GameTerms.
    const int bule = parser.value(buleOpt).toInt(&ok);
    if (!ok || bule < 1 || bule > 999) {
        std::fprintf(stderr, "practice-server: bad --bule\n");
        return 2;
    }
    const int refe = parser.value(refeOpt).toInt(&ok);
    if (!ok || refe < 0 || refe > 9) {
        std::fprintf(stderr, "practice-server: bad --refe\n");
        return 2;
    }
    // The partners' games use the same bule and refe as the tables seated from --table below.
    server.options().partnerBule = bule;
    server.options().partnerRefe = refe;
    // Each value is split on commas and seated before the server listens, so these tables wait for
    // their members to log in; one refused table ends the start with 2, even when others were
    // already seated.
    for (const QString& names : parser.values(tableOpt)) {
        if (!server.seatTable(names.split(QLatin1Char(',')), bule, refe)) {
            std::fprintf(stderr, "practice-server: cannot seat --table %s (three different names, each at one table)\n",
                         qPrintable(names));
            return 2;
        }
    }
    // A game port that cannot listen ends with 1 and starts no photo site.
    if (!server.listen())
        return 1;
    // The club's web site with the members' photos. A client pointed at it
    // would find no photos without it, so a site that cannot listen ends the
    // server as a game port that cannot does.
    if (photoPort < 0)
        photoPort = server.port() + 1;
    // The photo site is a separate listener, held for as long as the event loop runs.
    kv::practice::PracticePhotos photos;
    // With the game port at 65535 the default photo port becomes 65536; that case is tested before
    // the quint16 cast, which would otherwise wrap it to 0.
    if (photoPort > 65535 || !photos.listen(QHostAddress::LocalHost, quint16(photoPort))) {
        std::fprintf(stderr, "practice-server: cannot listen on 127.0.0.1:%d for the photo site: %s\n", photoPort,
                     photoPort > 65535 ? "no such port" : qPrintable(photos.errorString()));
        return 1;
    }
    // The site's address is printed so a client can be pointed at it.
    std::fprintf(stderr, "practice-server: photos at %s\n", qPrintable(photos.siteAddress()));
    // The event loop runs until the application quits, and its return value becomes the process's
    // exit code.
    return app.exec();
}
