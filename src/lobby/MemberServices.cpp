// The member services (Chr(204)): gifts, sound messages, the ignore list and
// comments, hand-record uploads, friendship, complaints and judging, the
// outbox deletion, table and session notices; the last ten games and the
// daily reminder.
#include "engine/TableEngine.h"
#include "lobby/ClubDispatch.h"
#include "lobby/ClubText.h"
#include "lobby/LobbyModel.h"
#include "protocol/Codecs.h"
#include "state/Globals.h"
#include "state/MenuHolder.h"
#include "table/GameRecord.h"

#include <QDir>
#include <QFile>

namespace kv {

namespace {
// Played by serviceNotice when asked, and for a friendship proposal.
const QString kS1 = QStringLiteral("s1.wav");
}  // namespace

void ClubDispatch::serviceNotice(const QString& text, bool sound)
{
    serverLine(text, 1);
    if (sound)
        view_.PlaySoundFile(kS1);
}

// --- credit gifts ----------------------------------------------------------------

void ClubDispatch::GiftRefusedNoCredit(const QString&)
{
    serviceNotice(QStringLiteral("ne možete pokloniti kredite, nemate dovoljno!"), false);
}

void ClubDispatch::GiftDone(const QString&)
{
    // Non-negative amounts get a leading space and negative ones only their own minus sign: 5
    // gives " 5", -3 gives "-3".
    const QString amount = (g_.lobby.GiftAmount < 0 ? QString() : QStringLiteral(" ")) + QString::number(g_.lobby.GiftAmount);
    serviceNotice(QStringLiteral("Igraču ") + g_.lobby.GiftTarget + QStringLiteral(" ste uspešno poklonili ") + amount
                      + QStringLiteral(" kredit(a)!"),
                  false);
    // Clears the gift that the yes/no panel's "Pokl" answer left in place.
    g_.lobby.GiftTarget.clear();
    g_.lobby.GiftAmount = 0;
    view_.PlaySoundFile(QStringLiteral("s5.wav"));
}

void ClubDispatch::CreditGiftsReport(const QString& b) { view_.ShowCreditGifts(b); }

// --- sound message ---------------------------------------------------------------

void ClubDispatch::SoundMessage(const QString& b)
{
    // Any number still gets a chat line below, but only 1 to 12 plays a file: 7 plays Sn7.wav.
    const int n = numberAt(b, 1, 2);
    // Only the sounds the program carries: the name never comes from the server.
    if (n >= 1 && n <= 12)
        view_.PlaySoundFile(QStringLiteral("Sn") + QString::number(n) + QStringLiteral(".wav"));
    // The sender's name starts at position 4 and the line's colour is the digit at position 3.
    view_.AddLobbyChatLine(Mid(b, 4) + QStringLiteral("->") + g_.session.UserName + QStringLiteral(": zs ")
                               + QString::number(n),
                           digitAt(b, 3), false, false, 10, 1);
}

// --- ignore list and comments ------------------------------------------------------

void ClubDispatch::CommentOrIgnoreResult(const QString& b)
{
    // The last character picks the outcome. "0" always goes to the lobby, and an unknown character
    // shows nothing.
    const QString last = Right(b, 1);
    if (last == QLatin1String("0")) {
        serviceNotice(QStringLiteral("Igrač postavljen na 'Ignore' listu!"), false);
        return;
    }
    QString lobbyText;
    QString tableText;
    if (last == QLatin1String("1")) {
        lobbyText = tableText = QStringLiteral("Igrač nije pronađen u bazi!");
    } else if (last == QLatin1String("2")) {
        lobbyText = tableText = QStringLiteral("Upamćen komentar o igraču");
    } else if (last == QLatin1String("3")) {
        lobbyText = QStringLiteral("Upamćen novi komentar o igraču. Stari je obrisan");
        tableText = QStringLiteral("Upamćen komentar o igraču. Stari je obrisan");
    } else {
        return;
    }
    // At a table the table chat gets the shorter "3" text with a "Server: " prefix; otherwise the
    // lobby notice is used.
    if (g_.session.IsAtTable)
        view_.AddTableChatLine(QStringLiteral("Server: ") + tableText, true);
    else
        serviceNotice(lobbyText, false);
}

void ClubDispatch::IgnoreRemoveResult(const QString& b)
{
    const QString last = Right(b, 1);
    // Any last character other than "0" or "1" gives the administrator message.
    if (last == QLatin1String("0"))
        serviceNotice(QStringLiteral("Igrač obrisan sa 'Ignore' liste!"), false);
    else if (last == QLatin1String("1"))
        serviceNotice(QStringLiteral("Igrač nije pronađen u 'Ignore' listi!"), false);
    else
        serviceNotice(QStringLiteral("Ne možete skinuti Ignore koji je postavio Administrator"), false);
}

void ClubDispatch::IgnoreListReport(const QString& b)
{
    // A "1" in the second character means an empty list; otherwise the names follow from the third
    // character.
    if (Mid(b, 1, 1) == QLatin1String("1"))
        serviceNotice(QStringLiteral("Nemate igrače na 'Ignore' listi!"), false);
    else
        serviceNotice(QStringLiteral("Igrači na 'Ignore' listi: ") + Mid(b, 2), false);
}

// --- hand record upload ------------------------------------------------------------

void ClubDispatch::SavedHandRequest(const QString& b)
{
    const QDir folder(g_.window.DataFolder + QStringLiteral("/Partije"));
    // The empty-folder check matters because an empty DataFolder would make the path "/Partije", a
    // folder at the root.
    if (g_.window.DataFolder.isEmpty() || !folder.exists())
        return;
    // Chr(1) plus "6" sent alone is the reply for every case without a file; a found file appends
    // its name, a comma and its text.
    const QString none = Chr(1) + QStringLiteral("6");
    // The name pattern is built from the number alone.
    const long long n = bankersRound(Val(b));
    // The range keeps the pattern at six digits: 42 gives "Part000042*", while a number above
    // 999999 would widen it.
    if (n < 0 || n > 999999) {
        view_.SaljiS(none);
        return;
    }
    const QString pattern = QStringLiteral("Part%1*").arg(n, 6, 10, QLatin1Char('0'));
    // Files are sorted by name, so when several share the number the first in that order is sent.
    const QStringList names = folder.entryList(QStringList{pattern}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        view_.SaljiS(none);
        return;
    }
    QFile file(folder.filePath(names.first()));
    if (!file.open(QIODevice::ReadOnly)) {
        view_.SaljiS(none);
        return;
    }
    const QString contents = decodeCp1250(file.readAll());
    // Chr(255) would end the message early: such a file is not sent.
    if (contents.contains(MsgEnd())) {
        view_.SaljiS(none);
        return;
    }
    view_.SaljiS(none + names.first() + QLatin1Char(',') + contents);
}

// --- friendship -------------------------------------------------------------------

void ClubDispatch::FriendshipMessage(const QString& b)
{
    const QString sub = Mid(b, 1, 1);
    const QString name = Mid(b, 2);
    // Messages 3 to 6 name the player the user proposed to, not the name in the body. Sub-codes
    // outside 1 to 6 do nothing.
    const QString& target = g_.lobby.FriendRequestTarget;
    if (sub == QLatin1String("1")) {
        // Sub-code 1 puts the proposal on the lobby's yes/no panel. The "0" prefix stored below is
        // what the panel's "Pris" answer requires.
        F9_.Label7.Caption = QStringLiteral("Igrač ") + name + QStringLiteral(" predlaže da budete prijatelji!");
        F9_.Label7.ForeColor = 0;
        F9_.Frame1.Caption = QStringLiteral("Pristajete:");
        F9_.Picture8.Visible = true;
        g_.lobby.PendingConfirmRequest = QStringLiteral("0") + name;
        view_.PlaySoundFile(kS1);
    } else if (sub == QLatin1String("2")) {
        serviceNotice(name + QStringLiteral(" ne prihvata da budete prijatelji!"), true);
    } else if (sub == QLatin1String("3")) {
        serviceNotice(QStringLiteral("ne može predlog, več ste prijatelj sa ") + target + QStringLiteral("!"), true);
    } else if (sub == QLatin1String("4")) {
        serviceNotice(QStringLiteral("ne može predlog, ") + target + QStringLiteral(" ima drugu grupu prijatelja!"), true);
    } else if (sub == QLatin1String("5")) {
        serviceNotice(QStringLiteral("ne može predlog, vaša grupa ima maksimalnih 6 prijatelja!"), true);
    } else if (sub == QLatin1String("6")) {
        serviceNotice(QStringLiteral("ne može predlog, ") + target + QStringLiteral(" je u grupi sa maksimalnih 6 prijatelja!"),
                      true);
    }
}

// --- complaints and judging ---------------------------------------------------------

void ClubDispatch::ComplaintErrorNotFound(const QString&)
{
    serviceNotice(QStringLiteral("Greška! Partija nije nađena!"), true);
}
void ClubDispatch::ComplaintErrorServerBreak(const QString&)
{
    serviceNotice(QStringLiteral("Prekid se vodi na Server! Reklamacija nije usvojena..."), true);
}
void ClubDispatch::ComplaintErrorFinished(const QString&)
{
    serviceNotice(QStringLiteral("Greška! Ne možete reklamirati partiju koja je završena..."), true);
}
void ClubDispatch::ComplaintErrorFriends(const QString&)
{
    serviceNotice(QStringLiteral("Greška! Ne možete reklamirati partiju koju ste igrali sa Prijateljima..."), true);
}
void ClubDispatch::ComplaintErrorNotYours(const QString&)
{
    serviceNotice(QStringLiteral("Greška! Ne možete reklamirati partiju koju niste Vi igrali..."), true);
}
void ClubDispatch::ComplaintErrorTooEarly(const QString&)
{
    serviceNotice(
        QStringLiteral("Greška! Partiju možete reklamirati kada prođe najmanje 2 dana od početka partije..."), true);
}
void ClubDispatch::ComplaintErrorRepeated(const QString&)
{
    serviceNotice(QStringLiteral("Greška! Partija je već reklamirana..."), true);
}
void ClubDispatch::ComplaintFiled(const QString&)
{
    serviceNotice(QStringLiteral("Reklamacija upisana! Admin će u naredniom periodu analizirati partiju..."), true);
}

void ClubDispatch::JudgingHandCount(const QString& b)
{
    serviceNotice(QStringLiteral("broj ruku za suđenje: ") + b, true);
    // Only the exact text "0" disables loading a hand for judging; any other text enables it.
    frmMenu_.mnSUcitajPartiju.Enabled = b != QLatin1String("0");
}

void ClubDispatch::GameDeletedNotice(const QString& b)
{
    // The game number is packed as digit pairs in three characters.
    serviceNotice(QStringLiteral("Obrisana je partija broj: ") + FormatNumber(UnpackDigitPairs(Mid(b, 1, 3))), false);
}

// --- outbox, table and session notices -------------------------------------------

void ClubDispatch::PendingRecordReceived(const QString&)
{
    // The kv:: qualification calls the free function of the same name, not this member. Only while
    // a disk-refused record is held is that record confirmed through the table engine.
    kv::PendingRecordReceived(g_.window.DataFolder);
    // A record the disk refused went in the file's place: the server has it.
    // (Nothing kept, no table is made for it.)
    if (!g_.session.UnwrittenPendingRecord.isEmpty())
        PendingRecordConfirmed(table_());
}

void ClubDispatch::TableJoinFailedB(const QString&) { tableJoinFailed(); }

void ClubDispatch::SpectatorCancelled(const QString& b)
{
    // Only sub-code "1" acts. The first matching slot is emptied rather than removed, so the other
    // slots keep their places.
    if (Mid(b, 1, 1) != QLatin1String("1"))
        return;
    const QString name = Mid(b, 2);
    for (QString& slot : table_().PendingSpectators) {
        if (slot == name) {
            slot.clear();
            return;
        }
    }
}

void ClubDispatch::SpectatingAllowedNotice(const QString& b)
{
    view_.AddTableChatLine(QStringLiteral("Igrač ") + b + QStringLiteral(" je dozvolio kibicovanje partije!"), false);
}

void ClubDispatch::SpectatingForbiddenNotice(const QString& b)
{
    view_.AddTableChatLine(QStringLiteral("Igrač ") + b + QStringLiteral(" je zabranio kibicovanje partije!"), false);
}

void ClubDispatch::InvisibleTimeUp(const QString&)
{
    serviceNotice(QStringLiteral("Prošla su 2 minuta, koliko možete biti nevidljivi..."), false);
    // Ends the session on the client side: the socket is closed, the session timer stops and both
    // lobby grids are emptied.
    g_.session.IsConnected = false;
    view_.CloseServerSocket();
    F9_.Timer1Enabled = false;
    F9_.Grid1.SetRows(0);
    F9_.Grid2.SetRows(0);
}

void ClubDispatch::PlayerConnectionWait(const QString&)
{
    view_.AddTableChatLine(QStringLiteral("Server: prekid konekcije kod igrača. Čekate da se vrati u partiju..."), false);
}

void ClubDispatch::LastTenGames(const QString& b) { Poslednih10Partija(b); }

// --- the last ten games --------------------------------------------------------------

void ClubDispatch::Poslednih10Partija(const QString& records)
{
    OpenInfoPanel();
    view_.AddLobbyChatLine(QString(Chr(9)) + Chr(9) + QStringLiteral("Poslednjih 10 završenih partija"), 2, false, true, 10, 2);
    const QString courier = QStringLiteral("Courier New");
    const QString rule(58, QLatin1Char('-'));
    // The fixed-width font is set again before each column line so that the columns line up.
    view_.SetLobbyPaneFont(2, courier);
    view_.AddLobbyChatLine(QStringLiteral("1. Igrač   2. Igrač   3. Igrač    Rez1  Rez2  Rez3  OdBula"), 3, false, false, 9, 2);
    view_.SetLobbyPaneFont(2, courier);
    view_.AddLobbyChatLine(rule, 3, false, false, 9, 2);
    // A positive width pads on the left, so "35" becomes "    35".
    auto right6 = [](const QString& t) { return QStringLiteral("%1").arg(t, 6); };
    // An empty result field leaves its column blank instead of being decoded.
    auto result = [](const QString& field) { return field.isEmpty() ? QString() : DecodeInt16(field); };
    // Each record is 41 characters: three 10-character names at 1, 11 and 21, three 3-character
    // results at 31, 34 and 37, and a digit pair at 40. For example, 410 characters give ten rows.
    for (int p = 1; p <= records.size(); p += 41) {
        const QString r = Mid(records, p, 41);
        const QString bule = FormatNumber(UnpackDigitPairs(Mid(r, 40, 2)));
        view_.SetLobbyPaneFont(2, courier);
        view_.AddLobbyChatLine(Mid(r, 1, 10) + QLatin1Char(' ') + Mid(r, 11, 10) + QLatin1Char(' ') + Mid(r, 21, 10)
                                   + right6(result(Mid(r, 31, 3))) + right6(result(Mid(r, 34, 3)))
                                   + right6(result(Mid(r, 37, 3))) + QLatin1Char(' ') + right6(bule),
                               3, false, false, 9, 2);
    }
    view_.AddLobbyChatLine(rule, 3, false, false, 9, 2);
}

// --- the daily reminder ----------------------------------------------------------------

void ClubDispatch::Podsetnik(const QString& text)
{
    // value() gives an empty string for a missing part. Part 1 is always shown, and part 0 holds
    // two lines separated by Chr(10).
    const QStringList parts = text.split(ListSeparator());
    const QString part0 = parts.value(0);
    const QString part1 = parts.value(1);
    view_.AddLobbyChatLine(QStringLiteral("Podsetnik: ") + part1, 3, false, false, 10, 0);
    const QStringList lines = part0.split(Chr(10));
    const QString line0 = lines.value(0);
    const QString line1 = lines.value(1);
    // Without a second line, only the reminder itself is shown.
    if (line1.isEmpty())
        return;
    view_.AddLobbyChatLine(QStringLiteral(" "), 3, false, false, 8, 0);
    view_.AddLobbyChatLine(QStringLiteral("Najaktivniji prethodnog dana:    ") + line0 + QStringLiteral(" bula"), 3, false,
                           true, 10, 0);
    // The most-successful line appears only when the second line is longer than six characters.
    if (line1.size() > 6)
        view_.AddLobbyChatLine(QStringLiteral("Najuspešniji prethodnog dana: ") + line1 + QStringLiteral(" povećan rejting"),
                               3, false, true, 10, 0);
    const QString& me = g_.session.UserName;
    // The name must not be empty, because "," alone would match any list that contains a comma.
    if (!me.isEmpty() && line0.contains(me + QLatin1Char(',')))
        startFireworks();
}

}  // namespace kv
