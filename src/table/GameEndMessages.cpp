// The server's messages about the end and break of games: "H" finished,
// "J" interrupted, "O" broken by a lost connection, "W" the watched game
// broken, and "r" the next-game status answer.
#include "table/TableEvents.h"

#include "table/GameEnd.h"
#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "protocol/MessageSink.h"

#include <QStringList>

namespace kv {

namespace {

// Colours and panes passed to Lobby: the club pane takes the general lines, and the info pane
// takes only the user's own finished games.
constexpr int kServerColour = 2;
constexpr int kGameColour = 3;
constexpr int kClubPane = 0;
constexpr int kInfoPane = 2;

// Drops only trailing spaces, unlike trimmed(), so leading characters of a fixed ten-character
// name field are kept.
QString TrimRight(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// An empty name never matches, even when the user name is empty too, so empty seats never count as
// the user.
bool SameNameIgnoringCase(const QString& a, const QString& b)
{
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// " -Kup", " -N.liga", " -M.liga" or nothing, by the competition character.
QString ShortCompetition(const QString& c)
{
    // Any character other than empty, "0", "1" or "2" falls through to the monthly league, so "3"
    // gives " -M.liga".
    if (c.isEmpty() || c == QLatin1String("0"))
        return {};
    if (c == QLatin1String("1"))
        return QStringLiteral(" -Kup");
    if (c == QLatin1String("2"))
        return QStringLiteral(" -N.liga");
    return QStringLiteral(" -M.liga");
}

}  // namespace

// The fields ReadSummary cuts from a game message; only "J" and "O" give meaning to extraName and
// competition, since "H" uses those positions for its league figures.
struct TableEvents::Summary {
    QString number6;  // the game number as six digits
    QString number;   // as shown: without leading zeros
    QString names[3];
    QString results[3];
    QString extraName;    // "J"/"O": 43..52
    QString competition;  // "J"/"O": 53

    // With names A, B, C and results 10, -5, -5 this gives "! A - B - C     10 : -5 : -5".
    QString ResultLine() const
    {
        return QStringLiteral("! ") + names[0] + QStringLiteral(" - ") + names[1] + QStringLiteral(" - ") + names[2]
               + QStringLiteral("     ") + results[0] + QStringLiteral(" : ") + results[1] + QStringLiteral(" : ")
               + results[2];
    }
    QString ShortLine() const
    {
        return names[0] + QLatin1Char('-') + names[1] + QLatin1Char('-') + names[2] + QLatin1Char(' ') + results[0]
               + QLatin1Char(':') + results[1] + QLatin1Char(':') + results[2];
    }
    // ignoreCase chooses between SameNameIgnoringCase and an exact comparison; in both, empty seat
    // names never match.
    bool HasPlayer(const QString& user, bool ignoreCase) const
    {
        for (const QString& n : names)
            if (ignoreCase ? SameNameIgnoringCase(n, user) : (!n.isEmpty() && n == user))
                return true;
        return false;
    }
};

// Layout, counted from 1 as Mid takes it: three packed characters of game number, three
// ten-character names at 4, 14 and 24, three three-character results at 34, 37 and 40, then a
// ten-character name at 43 and the competition at 53.
TableEvents::Summary TableEvents::ReadSummary(const QString& body) const
{
    Summary s;
    s.number6 = UnpackDigitPairs(Mid(body, 1, 3));
    // Going through a number drops leading zeros, so "000123" is shown as "123" while number6
    // stays the key for CurrentGameId and ObrisiGrid2.
    s.number = QString::number(qint64(Val(s.number6)));
    for (int i = 0; i < 3; ++i) {
        s.names[i] = Mid(body, 4 + 10 * i, 10);
        s.results[i] = DecodeInt16(Mid(body, 34 + 3 * i, 3));
    }
    s.extraName = Mid(body, 43, 10).trimmed();
    s.competition = Mid(body, 53, 1);
    return s;
}

void TableEvents::HandleGameFinished(const QString& body)
{
    Summary s = ReadSummary(body);
    for (QString& n : s.names)
        n = TrimRight(n);
    const Globals& g = t_.globals();
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << g.window.MonthNames[m];

    QString suffix, league;
    // The league part is read only when the message reaches past position 42: three packed
    // characters unpack to three two-digit figures, so "051203" becomes "5 : 12 : 3", and the
    // character at 46 picks the suffix.
    if (body.size() > 42) {
        const QString figures = UnpackDigitPairs(Mid(body, 43, 3));
        QString abc;
        for (int i = 0; i < 3; ++i)
            abc += (i ? QStringLiteral(" : ") : QString()) + QString::number(ValInt(Mid(figures, 2 * i + 1, 2)));
        const QString c = Mid(body, 46, 1);
        if (c == QLatin1String("0")) {
        } else if (c == QLatin1String("1")) {
            suffix = QStringLiteral(" - Kup ") + FormatMonthYear(Mid(port_.LeagueCupPeriods(), 9, 4), months);
        } else if (c == QLatin1String("2")) {
            suffix = QStringLiteral(" - N.liga ") + QString::number(qint64(Val(Mid(port_.WeeklyLeagueNumber(), 9, 4))));
            league = QStringLiteral("\r\n Liga: ") + abc;
        } else {
            suffix = QStringLiteral(" - M.liga ") + FormatMonthYear(Mid(port_.LeagueCupPeriods(), 9, 4), months);
            league = QStringLiteral("\r\n! Liga: ") + abc;
        }
    }
    const QString finished = QStringLiteral("! Završena je partija ") + s.number + suffix + QLatin1Char(':');
    // The user's own game is matched ignoring case.
    const bool own = s.HasPlayer(g.session.UserName, true);
    TableView& v = t_.view();
    // For the user's own game the info pane gets a blank spacer line, then the title and the
    // result line.
    if (own) {
        Lobby(QStringLiteral(" "), kServerColour, false, 6, kInfoPane);
        Lobby(finished, kGameColour, false, 10, kInfoPane);
        Lobby(s.ResultLine() + league, kGameColour, true, 10, kInfoPane);
    }
    // Lines go to the club pane when the game is the user's own, when no table window is in view,
    // or when the user is spectating; otherwise a user playing elsewhere sees at most a table chat
    // line.
    if (own || !v.IsTableWindowInView() || g.session.IsSpectating) {
        Lobby(finished, kGameColour, false, 10, kClubPane);
        Lobby(s.ResultLine() + league, kGameColour, true, 10, kClubPane);
        // The tray balloon appears only while the table window is not minimised, the lobby is
        // minimised, and the notification setting's second character is "1".
        if (!port_.TableWindowMinimized() && port_.LobbyMinimized()
            && Mid(g.settings.Notifications, 2, 1) == QLatin1String("1"))
            port_.ShowTrayBalloon(QStringLiteral("Završena partija: ") + s.ShortLine());
    } else {
        const int filter = g.session.FinishedGamesFilter;
        // Filter 0 shows every finished game and filter 1 only competition games, whose suffix is
        // non-empty. Mid(suffix, 4, 1) takes the letter after " - ", so " - Kup ..." shows "(K)"
        // and an empty suffix shows "()".
        if (filter == 0 || (filter == 1 && !suffix.isEmpty()))
            v.AddTableChatLine(QStringLiteral("Server: Završena partija (") + Mid(suffix, 4, 1) + QStringLiteral(") ")
                                   + s.ShortLine(),
                               false);
    }
    // The six-digit number is passed to ObrisiGrid2 whatever was shown.
    port_.ObrisiGrid2(s.number6);
}

void TableEvents::HandleGameInterrupted(const QString& body)
{
    Summary s = ReadSummary(body);
    for (QString& n : s.names)
        n = n.trimmed();
    const Globals& g = t_.globals();
    // current is true only when the interrupted game is the one the client is at.
    const bool current = s.number6 == g.session.CurrentGameId;
    // Shown when it is the current game or no table is in view, and only to a player named in it
    // (exact case) or to someone not at a table.
    if ((current || !t_.view().IsTableWindowInView())
        && (s.HasPlayer(g.session.UserName, false) || !g.session.IsAtTable)) {
        Lobby(QStringLiteral("! Prekinuta je partija ") + s.number + ShortCompetition(s.competition)
                  + QLatin1Char(':'),
              kGameColour, false, 10, kClubPane);
        Lobby(s.ResultLine(), kGameColour, false, 10, kClubPane);
        Lobby(QStringLiteral("! Partiju prekida: ") + s.extraName + QStringLiteral(" !!"), kGameColour, false, 10,
              kClubPane);
    }
    port_.ObrisiGrid2(s.number6);
    // A spectator of the interrupted game is sent back to the lobby after the lobby lines.
    if (current && g.session.IsSpectating)
        HandleSpectatedGameInterrupted();
}

void TableEvents::HandleConnectionInterruption(const QString& body)
{
    Summary s = ReadSummary(body);
    for (QString& n : s.names)
        n = n.trimmed();
    Globals& g = t_.globals();
    const bool own = s.HasPlayer(g.session.UserName, true);
    // The name at 43 is the player whose connection is awaited.
    const QString& awaited = s.extraName;

    if (own && t_.LastHandOfGame() == 1 && g.session.IsAtTable && !g.session.IsSpectating) {
        // The game's last hand: the game counts as ended and one client reports it.
        const int reporter = SameNameIgnoringCase(awaited, s.names[0]) ? 2 : 1;
        if (g.session.MySeat == reporter)
            t_.sink().SaljiS(QStringLiteral("y") + Mid(body, 1, 3) + ScoreReportTail(t_, g));
        t_.timerOdbrojava.Enabled = false;
        g.session.AwaitingReconnect = false;
        t_.sink().SaljiS(QStringLiteral("A"));
        t_.Form1uF9Igrac();
        // This path skips the lobby lines and ObrisiGrid2.
        return;
    }
    if (own || !g.session.IsAtTable) {
        Lobby(QStringLiteral("! Prekinuta je partija ") + s.number + ShortCompetition(s.competition)
                  + QLatin1Char(':'),
              kGameColour, false, 10, kClubPane);
        Lobby(s.ResultLine(), kGameColour, false, 10, kClubPane);
        Lobby(QStringLiteral("* Konekcija: ") + awaited, kGameColour, false, 10, kClubPane);
    }
    if (own) {
        if (t_.Frame22.Visible) {
            // The break is decided: a countdown still running here would
            // report it again, without a game, after the user left.
            t_.timerOdbrojava.Enabled = false;
            g.session.AwaitingReconnect = false;
            t_.sink().SaljiS(QStringLiteral("A"));
            t_.Form1uF9Igrac();
        } else {
            // Without the disconnection panel, the lobby names the awaited player, stops
            // addressing chat to him and disables the proposal items.
            port_.SetLobbyAwaitedPlayer(QStringLiteral("Čekate igrača:"), awaited, true);
            if (g.lobby.ChatTarget == awaited || port_.ChatTarget2() == awaited)
                port_.SetLobbyChatTargetLabel(QStringLiteral("Slanje poruke svim igračima"));
            port_.DisableLobbyProposalItems();
        }
    }
    port_.ObrisiGrid2(s.number6);
}

void TableEvents::HandleSpectatedGameInterrupted()
{
    // Only a spectator leaves; a player at the table stays where he is.
    if (!t_.globals().session.IsSpectating)
        return;
    t_.view().AddTableChatLine(QStringLiteral("Server: Partija je prekinuta! Vraćate se u Klub..."), true);
    t_.view().Repaint();
    // The one-second pause keeps the notice readable before the table is left.
    t_.view().Pause(1000);
    t_.LeaveSpectatedTable();
}

void TableEvents::ShowNextGameStatus(const QString& body)
{
    static const char* const one[] = {"Kup sa igračem ", "Nedeljna liga sa igračem ", "Mesečna liga sa igračem ",
                                      "Imate prekinutu partiju sa igračem ", "Ni Liga ni Kup sa igračem "};
    static const char* const two[] = {"Kup sa igračima ", "Nedeljna liga sa igračima ", "Mesečna liga sa igračima ",
                                      "Imate prekinutu partiju sa igračima ", "Ni Liga ni Kup sa igračima "};
    // kind is 1..5 only for a one-character body "1".."5"; any other body gives 0 and no lobby
    // line, though the stored name and kind are still updated.
    const int kind = body.size() == 1 && body[0] >= u'1' && body[0] <= u'5' ? body[0].unicode() - u'0' : 0;
    QString& name = port_.NextGameStatusName();
    // The name field holds one ten-character name; eleven or more characters mean a second name
    // follows from position 11.
    if (name.size() < 11) {
        if (kind)
            Lobby(QStringLiteral("Server: ") + QString::fromUtf8(one[kind - 1]) + name, kServerColour, true, 10,
                  kClubPane);
        port_.NextGameStatusKind().clear();
        // Kind 5 (neither league nor cup) forgets the single partner's name.
        if (kind == 5)
            name.clear();
        return;
    }
    port_.NextGameStatusKind() = body;
    if (kind)
        Lobby(QStringLiteral("Server: ") + QString::fromUtf8(two[kind - 1]) + TrimRight(name.left(10))
                  + QStringLiteral(" i ") + name.mid(10),
              kServerColour, true, 10, kClubPane);
}

}  // namespace kv
