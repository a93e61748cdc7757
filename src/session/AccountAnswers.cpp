/*
 * Turns the server's account, welcome and notice messages into changes of the login dialog state,
 * the session globals and the chat views, all reached through one AccountContext.
 * HandleAccountReply dispatches on the payload's first character; most branches edit the login
 * dialog state and then call LoginDialogChanged. The disconnect and break-game branches stop
 * timers, send answers through the message sink and leave the table. ShowWelcome and
 * ShowServerNotice pick the lobby or the table chat by whether the table window is shown.
 */
#include "session/AccountAnswers.h"

#include "platform/Clock.h"
#include "platform/Text.h"
#include "session/AccountContext.h"
#include "session/AccountView.h"
#include "protocol/Codecs.h"
#include "state/Globals.h"
#include "session/LoginDialog.h"
#include "session/LoginDialogState.h"
#include "session/PasswordDialogs.h"
#include "protocol/MessageSink.h"
#include "protocol/ProtocolConstants.h"
#include "session/ServerDispatcher.h"
#include "session/ServerMessageHandlers.h"
#include "session/SessionState.h"
#include "session/SessionView.h"

namespace kv {

namespace {
// Used in the name-taken status to put an empty line between its two sentences.
const QString kCrLf = QStringLiteral("\r\n");
}

QString AccountAnswers::reminder()
{
    return QStringLiteral(" Zapamtite dobro Vaše Korisničko ime i Lozinku! Pritisnite 'OK'!");
}

bool AccountAnswers::atTable() const { return ctx_.view.IsTableWindowShown(); }

// --- account answers ---------------------------------------------------------

void AccountAnswers::HandleAccountReply(const QString& payload)
{
    // Only the first character is the code. An empty payload gives an empty code, which, like any
    // unknown code, matches no branch and changes nothing.
    const QString code = payload.left(1);
    if (code == QLatin1String("0"))
        nameTaken();
    else if (code == QLatin1String("1"))
        accountSettled(QStringLiteral("Uspešno ste se registrovali!") + reminder(), true);
    else if (code == QLatin1String("H"))
        accountSettled(QStringLiteral("Prijavili ste 2. igrača!") + reminder(), true);
    else if (code == QLatin1String("C"))
        accountSettled(QStringLiteral("Nova prijava sa istog računara!") + reminder(), false);
    else if (code == QLatin1String("2"))
        versionTooOld();
    else if (code == QLatin1String("4"))
        alreadyRegistered(payload);
    else if (code == QLatin1String("8"))
        ForcedDisconnect();
    else if (code == QLatin1String("9"))
        ServerBreaksGame();
    else if (code == QLatin1String("B") || code == QLatin1String("M"))
        ctx_.accountView.SetPaymentReportStatus(payload.mid(1) + QStringLiteral(" Pritisnite 'Izlaz' za povratak u Klub..."));
}

void AccountAnswers::nameTaken()
{
    LoginDialogState& d = ctx_.Form8;
    d.Loaded = true;
    d.Status = QStringLiteral("Korisnik sa imenom '") + d.Text1[0].Text
               + QStringLiteral("' već postoji! Promenite ime i pokušajte ponovo!") + kCrLf + kCrLf
               + QStringLiteral("Ako ste već registrovan korisnik, uneli ste pogrešnu lozinku!");
    // The name fields are not locked here, so the user can change the name and send again.
    d.CmdSysInfo.Enabled = d.c2.Enabled = true;
    ctx_.view.LoginDialogChanged();
}

void AccountAnswers::accountSettled(const QString& text, bool tickRemember)
{
    LoginDialogState& d = ctx_.Form8;
    d.Loaded = true;
    d.Status = text;
    // Both fields are locked, so the settled name and password can no longer be edited in the
    // dialog.
    d.Text1[0].Locked = d.Text1[1].Locked = true;
    if (tickRemember)
        d.Check1.Value = true;
    d.CmdOK.Enabled = d.c1.Enabled = true;
    ctx_.view.LoginDialogChanged();
}

void AccountAnswers::versionTooOld()
{
    LoginDialogState& d = ctx_.Form8;
    ctx_.state.LoginAnswered();
    const QString text = QStringLiteral("Vaša verzija programa je: ") + QStringLiteral("Kvirol") + QStringLiteral(", ver.")
                         + QLatin1String(kClientVersion)
                         + QStringLiteral(". Trenutno aktuelna verzija programa je veća od vaše.  Pritisnite 'OK' za "
                                          "download instalacije nove verzije programa!");
    if (!d.Shown && ctx_.connection) {
        // A login of the connect loop (the first or a reconnect's), or one
        // the dialog sent as it closed: no dialog shows the answer, so the
        // member is told in a box, whose OK takes him to the new version, and
        // the program ends, as after a failed connection.
        ctx_.state.NoReconnect = true;
        // Reconnects are barred and the attempt is ended before the box and SaveAndQuit, so the
        // run ends without a new attempt.
        ctx_.connection->EndConnectionAttempt();
        ctx_.view.ShowMessageBox(text);
        OpenNewVersionPage(ctx_);
        ctx_.view.SaveAndQuit();
        return;
    }
    d.Loaded = true;
    d.Status = text;
    d.CmdOK.Enabled = d.c1.Enabled = true;
    d.CmdSysInfo.Enabled = d.c2.Enabled = true;
    // Reconnects are barred on this path as well, so an outdated client's login is never repeated
    // automatically.
    ctx_.state.NoReconnect = true;
    ctx_.view.LoginDialogChanged();
}

void AccountAnswers::alreadyRegistered(const QString& payload)
{
    LoginDialogState& d = ctx_.Form8;
    d.Loaded = true;
    // The name and password sit in two consecutive ten-wide fields, starting at positions 2 and 12
    // as Mid counts them; trimmed() removes their space padding.
    const QString name = Mid(payload, 2, 10).trimmed();
    const QString password = Mid(payload, 12, 10).trimmed();
    d.Status = QStringLiteral("Vi ste već registovan korisnik! Pritisnite 'OK' za ulazak u Klub!");
    d.Text1[0].Locked = d.Text1[1].Locked = true;
    d.CmdOK.Enabled = d.c1.Enabled = true;
    // Written to the settings only when the remember box is ticked; the session name and the
    // dialog fields are set either way.
    if (d.Check1.Value) {
        ctx_.writePref("KorIme", name);
        StorePassword(ctx_, password);
    }
    ctx_.g.session.UserName = name;
    d.Text1[0].Text = name;
    d.Text1[1].Text = password;
    ctx_.view.LoginDialogChanged();
}

void AccountAnswers::ForcedDisconnect()
{
    SessionGlobals& s = ctx_.g.session;
    // Reconnects are barred and the session is marked disconnected before the socket closes and
    // the lobby lists are cleared.
    ctx_.state.NoReconnect = true;
    s.IsConnected = false;
    ctx_.handlers.StopLobbySessionTimer();
    if (ctx_.connection)
        ctx_.connection->CloseServerSocket();
    // A spectator leaves the watched table first. A seated player's game is saved, only when a
    // game id is set, before Form1uF9Igrac runs.
    if (s.IsSpectating)
        ctx_.handlers.Form1uF9Kibic();
    if (atTable()) {
        if (!s.CurrentGameId.isEmpty() && !s.IsSpectating)
            ctx_.handlers.SaveP1(0);
        ctx_.handlers.Form1uF9Igrac();
    }
    ctx_.view.AddLobbyChatLine(QStringLiteral("Prekinuta je veza sa Serverom!"), 2, false, true, 14, 0);
    ctx_.handlers.ClearLobbyLists();
}

void AccountAnswers::ServerBreaksGame()
{
    SessionGlobals& s = ctx_.g.session;
    s.InterruptCountdownFlag = 0;
    ctx_.handlers.StopInterruptionCountdown();
    s.AwaitingReconnect = false;
    // The seat number followed by "3" is packed as digit pairs after Chr(15); for example, seat 2
    // gives the digits "23".
    ctx_.sink.Salji(Chr(15) + PackDigitPairs(QString::number(s.MySeat) + QStringLiteral("3")));
    if (!s.CurrentGameId.isEmpty() && !s.IsSpectating)
        ctx_.handlers.SaveP1(0);
    if (atTable()) {
        if (!s.IsSpectating) {
            // A player answers "A" and then Form1uF9Igrac runs; a spectator answers "F" instead.
            ctx_.sink.SaljiS(QStringLiteral("A"));
            ctx_.handlers.Form1uF9Igrac();
        } else {
            s.Rewatch = SpectatorRewatch::None;  // the answer brings him to the club
            ctx_.sink.SaljiS(QStringLiteral("F"));
        }
    }
}

// --- welcome -----------------------------------------------------------------

void AccountAnswers::ShowWelcome(const QString& payload)
{
    SessionGlobals& s = ctx_.g.session;
    ctx_.state.LoginAnswered();
    // Form1uF9Igrac runs unless the player is seated or this welcome ends a reconnect.
    if (!s.IsAtTable && !s.AwaitingReconnect)
        ctx_.handlers.Form1uF9Igrac();
    if (s.IsSpectating)
        ctx_.handlers.Form1uF9Kibic();

    // A welcome with fewer parts than five skips the missing ones.
    const QStringList parts = payload.split(ListSeparator());
    const auto part = [&parts](int i) { return i < parts.size() ? parts.at(i) : QString(); };

    // The greeting and the first one or two text parts show only on a fresh login, not after a
    // reconnect.
    if (!s.AwaitingReconnect) {
        ctx_.view.AddLobbyChatLine(QString(27, QLatin1Char(' ')) + QStringLiteral("Dobrodošli u ") + QStringLiteral("Kvirol")
                                       + QStringLiteral("!"),
                                   3, false, true, 12, 0);
        ctx_.view.AddLobbyChatLine(part(0), 3, false, false, 10, 0);
        if (!part(1).isEmpty())
            ctx_.view.AddLobbyChatLine(part(1), 3, false, false, 10, 0);
    }
    // A reconnect while not seated ends here: both flags are cleared, and a table window that is
    // still shown gets Form1uF9Igrac.
    if (s.AwaitingReconnect && !s.IsAtTable) {
        ctx_.view.AddLobbyChatLine(QStringLiteral("Server: ") + QStringLiteral("uspešno povezivanje u klub!"), 2, false, true,
                                   10, 0);
        s.AwaitingReconnect = false;
        s.IsSpectating = false;
        if (atTable())
            ctx_.handlers.Form1uF9Igrac();
    }
    if (s.AwaitingReconnect && s.IsAtTable) {
        // The game waits to be resumed only while its three players are known.
        const auto& names = ctx_.g.table.PlayerNames;
        if (!names[1].isEmpty() && !names[2].isEmpty() && !names[3].isEmpty())
            ctx_.view.AddTableChatLine(QStringLiteral("Server: ") + QStringLiteral("uspešno povezivanje u klub!"), true);
        else
            s.IsAtTable = false;
    }
    // A restricted welcome leaves the selections, the grids and the session timer as they were.
    if (!ctx_.state.RestrictedWelcome) {
        LobbyGlobals& l = ctx_.g.lobby;
        l.SelectedPlayer.clear();
        l.SelectedPlayer2.clear();
        l.SelectedPlayer3.clear();
        // Each grid is filled only when its part was sent; for example, a four-part welcome fills
        // the players and open-tables grids and leaves the running games as they were.
        if (parts.size() > 2)
            ctx_.handlers.FillOnlinePlayersGrid(part(2));
        if (parts.size() > 3)
            ctx_.handlers.FillOpenTablesGrid(part(3));
        if (parts.size() > 4)
            ctx_.handlers.FillRunningGamesGrid(part(4));
        l.IdleTicks = 0;
        ctx_.handlers.StartLobbySessionTimer();
    }
}

// --- notices -----------------------------------------------------------------

QString AccountAnswers::timePrefix() const
{
    const QDateTime now = ctx_.clock.now();
    // An invalid clock time gives "(00:00) "; a time of 9:05 gives "(09:05) ".
    const QString hhmm = now.isValid() ? now.time().toString(QStringLiteral("HH:mm")) : QStringLiteral("00:00");
    return QStringLiteral("(") + hhmm + QStringLiteral(") ");
}

void AccountAnswers::ShowServerNotice(const QString& payload)
{
    // The first character picks the kind and the rest is the text T. Any other kind only plays the
    // sound.
    const QString kind = payload.left(1);
    const QString T = payload.mid(1);
    SessionGlobals& s = ctx_.g.session;
    const bool table = atTable();
    const bool minimized = ctx_.accountView.IsLobbyMinimized();

    if (kind == QLatin1String("0")) {
        if (table)
            ctx_.view.AddTableChatLine(QStringLiteral("Poruka Servera:") + T, false);
        else
            ctx_.view.AddLobbyChatLine(QStringLiteral("Server za sve: ") + T, 2, true, true, 10, 1);
    } else if (kind == QLatin1String("1")) {
        // Personal notices (kinds 1 and 3) reset the idle counter; broadcasts do not.
        ctx_.g.lobby.IdleTicks = 0;
        QString P;
        // The time prefix is added only while the lobby chat is out of view, at a table or
        // minimized. For kind 1 the balloon also shows in both cases, while kind 3 shows it only
        // when minimized.
        if (table || minimized) {
            P = timePrefix();
            ctx_.accountView.ShowTrayBalloon(QStringLiteral("Imate poruku od Servera!"));
        }
        ctx_.view.AddLobbyChatLine(P + QStringLiteral("Server za Vas: ") + T, 2, true, true, 10, 1);
        if (s.IsSpectating)
            ctx_.view.AddTableChatLine(QStringLiteral("Server: ") + T, true);
    } else if (kind == QLatin1String("2")) {
        if (table) {
            ctx_.view.AddTableChatLine(QStringLiteral("Admin: ") + T, true);
        } else {
            ctx_.view.AddLobbyChatLine(QStringLiteral("Admin za sve: ") + T, 2, true, true, 10, 1);
            if (minimized)
                ctx_.accountView.ShowTrayBalloon(QStringLiteral("Imate poruku od Admina!"));
        }
    } else if (kind == QLatin1String("3")) {
        ctx_.g.lobby.IdleTicks = 0;
        QString P;
        if (table || minimized) {
            P = timePrefix();
            if (minimized)
                ctx_.accountView.ShowTrayBalloon(QStringLiteral("Imate poruku od Admina!"));
        }
        if (table)
            ctx_.view.AddTableChatLine(QStringLiteral("Admin za Vas: ") + T, true);
        else
            ctx_.view.AddLobbyChatLine(P + QStringLiteral("Admin za Vas: ") + T, 2, true, true, 10, 1);
    }
    // Every payload, whatever its kind, plays the same sound, even one that showed nothing.
    ctx_.accountView.PlaySoundFile(QStringLiteral("s5.wav"));
}

}  // namespace kv
