// The club family's dispatch, its chat lines, response times and the life of
// a game proposal; the other branches live in ClubNotices.cpp,
// MemberServices.cpp and Presence.cpp.
#include "lobby/ClubDispatch.h"

#include "engine/TableEngine.h"
#include "lobby/ClubText.h"
#include "lobby/LobbyModel.h"
#include "platform/Text.h"
#include "state/Globals.h"

#include <cmath>

namespace kv {

using D = ClubDispatch;

// Maps the first character of a club message to its handler. Two rows use the control codes 20 and
// 25 rather than printable characters. The table is a function-local static, so it is built once,
// on the first call. Because find stops at the first row whose code matches, row order decides the
// winner whenever two rows share a code.
const std::array<D::Row, D::kClubCodes>& ClubDispatch::clubTable()
{
    static const std::array<Row, kClubCodes> rows{{
        {'0', "ClubChatLine", &D::ClubChatLine},
        {25, "ClubChatLineLobby", &D::ClubChatLineLobby},
        {'1', "LobbyMarkP", &D::LobbyMarkP},
        {'2', "LobbyMarkClear", &D::LobbyMarkClear},
        {'g', "SpectatingEnded", &D::SpectatingEnded},
        {'f', "LobbyMarkZ", &D::LobbyMarkZ},
        {'w', "LobbyMarkV", &D::LobbyMarkV},
        {'3', "OwnResponseTime", &D::OwnResponseTime},
        {'4', "ResponseProbe", &D::ResponseProbe},
        {'5', "ResponseProbeAlt", &D::ResponseProbeAlt},
        {'6', "PlayerResponseTime", &D::PlayerResponseTime},
        {'y', "ProposalEcho", &D::ProposalEcho},
        {'%', "ProposalEchoAlt", &D::ProposalEchoAlt},
        {':', "GameInvitation", &D::GameInvitation},
        {'7', "GameInvitationFromTwo", &D::GameInvitationFromTwo},
        {'d', "CreditTooLowForCreditGame", &D::CreditTooLowForCreditGame},
        {'j', "CreditTooLowToLend", &D::CreditTooLowToLend},
        {'n', "LendRefusedLimit", &D::LendRefusedLimit},
        {'p', "LendRefusedOverdrawn", &D::LendRefusedOverdrawn},
        {'o', "LendDone", &D::LendDone},
        {'m', "CreditReceived", &D::CreditReceived},
        {'e', "ProposalRefusedNoCredit", &D::ProposalRefusedNoCredit},
        {'t', "ProposalRefusedNoCreditPlay", &D::ProposalRefusedNoCreditPlay},
        {'C', "ProposalRefusedFriendsOnly", &D::ProposalRefusedFriendsOnly},
        {'x', "ProposalRefusedCreditOnly", &D::ProposalRefusedCreditOnly},
        {'z', "ProposalRefusedIgnore", &D::ProposalRefusedIgnore},
        {'#', "ProposalRefusedOwnInterrupted", &D::ProposalRefusedOwnInterrupted},
        {'$', "ProposalRefusedTheirInterrupted", &D::ProposalRefusedTheirInterrupted},
        {'!', "MessageRefusedIgnore", &D::MessageRefusedIgnore},
        {'8', "InvitationUnanswered", &D::InvitationUnanswered},
        {'.', "InvitationUnansweredQuiet", &D::InvitationUnansweredQuiet},
        {'9', "InvitationExpired", &D::InvitationExpired},
        {'S', "ProposalPanelClose", &D::ProposalPanelClose},
        {'T', "ProposalCleared", &D::ProposalCleared},
        {'a', "ProposalRefusedLoggedOut", &D::ProposalRefusedLoggedOut},
        {'b', "ProposalRefusedPlaying", &D::ProposalRefusedPlaying},
        {'c', "ProposalRefusedBusy", &D::ProposalRefusedBusy},
        {'A', "ProposalRefusedYouHaveOffer", &D::ProposalRefusedYouHaveOffer},
        {'B', "ProposalRefusedTheyHaveOffer", &D::ProposalRefusedTheyHaveOffer},
        {'i', "AccountRenamedByServer", &D::AccountRenamedByServer},
        {'D', "LobbyGameAdd", &D::LobbyGameAdd},
        {'H', "SpectatorsFull", &D::SpectatorsFull},
        {'I', "SpectatorJoinMark", &D::SpectatorJoinMark},
        {'J', "SpectatorLeaveMark", &D::SpectatorLeaveMark},
        {'K', "OfflineMessageStored", &D::OfflineMessageStored},
        {',', "ComplaintOutcome", &D::ComplaintOutcome},
        {'L', "LoginMailbox", &D::LoginMailbox},
        {'M', "PlayerStatistics", &D::PlayerStatistics},
        {'N', "InterruptedAndComplainedGames", &D::InterruptedAndComplainedGames},
        {'O', "DuelScore", &D::DuelScore},
        {'P', "ClubStatistics", &D::ClubStatistics},
        {20, "TableClosedReturn", &D::TableClosedReturn},
        {'Q', "TableJoinFailed", &D::TableJoinFailed},
        {'r', "ProposalAcceptedNotice", &D::ProposalAcceptedNotice},
        {'?', "ProposalDeclinedNotice", &D::ProposalDeclinedNotice},
        {'V', "NameChanged", &D::NameChanged},
        {'X', "LobbyGameMarkOff", &D::LobbyGameMarkOff},
        {'Y', "LobbyGameMarkOn", &D::LobbyGameMarkOn},
        {'Z', "SpectatorsForbidden", &D::SpectatorsForbidden},
        {'h', "LeagueCupPeriodsUpdate", &D::LeagueCupPeriodsUpdate},
        {'l', "PlayerLoginInfo", &D::PlayerLoginInfo},
        {'q', "OptionsStored", &D::OptionsStored},
        {'s', "ProposalRefusedCategory", &D::ProposalRefusedCategory},
    }};
    return rows;
}

// The member-service family has its own table, searched on its own. The same code character can
// therefore mean a different handler here than in clubTable, for example '0', which is
// GiftRefusedNoCredit here and ClubChatLine there.
const std::array<D::Row, D::kServiceCodes>& ClubDispatch::serviceTable()
{
    static const std::array<Row, kServiceCodes> rows{{
        {'0', "GiftRefusedNoCredit", &D::GiftRefusedNoCredit},
        {'1', "GiftDone", &D::GiftDone},
        {'2', "CreditGiftsReport", &D::CreditGiftsReport},
        {'4', "SoundMessage", &D::SoundMessage},
        {'5', "CommentOrIgnoreResult", &D::CommentOrIgnoreResult},
        {'6', "IgnoreRemoveResult", &D::IgnoreRemoveResult},
        {'7', "IgnoreListReport", &D::IgnoreListReport},
        {'8', "SavedHandRequest", &D::SavedHandRequest},
        {'B', "TableJoinFailedB", &D::TableJoinFailedB},
        {'C', "SpectatorCancelled", &D::SpectatorCancelled},
        {'D', "FriendshipMessage", &D::FriendshipMessage},
        {'E', "SpectatingAllowedNotice", &D::SpectatingAllowedNotice},
        {'F', "SpectatingForbiddenNotice", &D::SpectatingForbiddenNotice},
        {'G', "InvisibleTimeUp", &D::InvisibleTimeUp},
        {'H', "ComplaintErrorNotFound", &D::ComplaintErrorNotFound},
        {'I', "ComplaintErrorServerBreak", &D::ComplaintErrorServerBreak},
        {'J', "ComplaintErrorFinished", &D::ComplaintErrorFinished},
        {'Q', "ComplaintErrorFriends", &D::ComplaintErrorFriends},
        {'K', "ComplaintErrorNotYours", &D::ComplaintErrorNotYours},
        {'L', "ComplaintErrorTooEarly", &D::ComplaintErrorTooEarly},
        {'M', "ComplaintErrorRepeated", &D::ComplaintErrorRepeated},
        {'N', "ComplaintFiled", &D::ComplaintFiled},
        {'P', "JudgingHandCount", &D::JudgingHandCount},
        {'R', "GameDeletedNotice", &D::GameDeletedNotice},
        {'S', "PendingRecordReceived", &D::PendingRecordReceived},
        {'X', "LastTenGames", &D::LastTenGames},
        {'a', "PlayerConnectionWait", &D::PlayerConnectionWait},
    }};
    return rows;
}

// Both response-time queries read the view's monotonic milliseconds through lambdas, and those
// lambdas touch view_ only when they are called. The table engine is held as a function and
// fetched on each use through table_().
ClubDispatch::ClubDispatch(Globals& g, LobbyModel& lobby, FrmMenuModel& frmMenu, FrmMenu1Model& frmMenu1,
                           std::function<TableEngine&()> table, ClubView& view)
    : OwnQuery([this] { return view_.MonotonicMs(); }),
      PlayerQuery([this] { return view_.MonotonicMs(); }),
      g_(g),
      F9_(lobby),
      frmMenu_(frmMenu),
      frmMenu1_(frmMenu1),
      table_(std::move(table)),
      view_(view)
{
}

namespace {

template <std::size_t N>
const D::Row* find(const std::array<D::Row, N>& rows, const QString& text)
{
    // Empty text matches no row, so the message is dropped without a handler being called.
    if (text.isEmpty())
        return nullptr;
    // The code is compared as a number. That lets rows hold either a character literal or a raw
    // control code.
    const int code = Asc(text.at(0));
    for (const D::Row& r : rows)
        if (r.code == code)
            return &r;
    return nullptr;
}

}  // namespace

void ClubDispatch::HandleClubMessage(const QString& text)
{
    // Each handler receives the message without its code character, so every position its body
    // reads through Mid or digitAt counts from the character after the code. Text whose code has
    // no row is ignored.
    if (const Row* r = find(clubTable(), text))
        (this->*(r->handle))(text.mid(1));
}

void ClubDispatch::HandleMemberServiceMessage(const QString& text)
{
    if (const Row* r = find(serviceTable(), text))
        (this->*(r->handle))(text.mid(1));
}

// --- shared steps ------------------------------------------------------------

bool ClubDispatch::tableInView() const { return view_.TableInView(); }
// A minimized lobby still counts as in view. Handlers that ask this therefore act on the lobby
// panel rather than on the table question.
bool ClubDispatch::lobbyInView() const { return view_.LobbyVisible() || view_.LobbyMinimized(); }

void ClubDispatch::serverLine(const QString& text, int pane, int size)
{
    // The "Server: " line goes out with colour 2. Refusals passed colour 2 are routed here, so
    // they show with this prefix.
    view_.AddLobbyChatLine(QStringLiteral("Server: ") + text, 2, false, true, size, pane);
}

// --- chat lines --------------------------------------------------------------

void ClubDispatch::ClubChatLine(const QString& b) { chatLine(b, true); }
void ClubDispatch::ClubChatLineLobby(const QString& b) { chatLine(b, false); }

void ClubDispatch::chatLine(const QString& b, bool toSpectatorTable)
{
    // Layout of b: character 1 is the colour digit, and the chat line runs from character 2 to the
    // end.
    const int colour = digitAt(b, 1);
    const QString line = Mid(b, 2);
    // Admin and server lines are also copied to the table chat while the table is shown. The copy
    // happens before the private test, so such a line still goes on to the lobby as well.
    if ((line.startsWith(QLatin1String("Admin:")) || line.startsWith(QLatin1String("Server:"))) && tableInView())
        view_.AddTableChatLine(line, false);
    // Private only when the sender part (before the first ":") names a
    // recipient: a member typing "->" into a public line stays public.
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    // With no colon the whole line is taken as the sender part. Example: "Ana->Bob: hi" has sender
    // "Ana->Bob" and is private; "Ana: a->b" has sender "Ana" and stays public.
    const QString sender = colon < 0 ? line : line.left(colon);
    if (!sender.contains(QLatin1String("->"))) {
        view_.AddLobbyChatLine(line, colour, false, false, 10, 0);
        return;
    }
    // A private message resets the idle tick count; a public one leaves it as it is.
    g_.lobby.IdleTicks = 0;
    QString prefix;
    // When the user is not looking at the lobby (the table is shown or the lobby is minimized),
    // the line gets a time prefix such as "(14:05) ", cut from the first five characters of the
    // time of day, and a tray balloon is raised.
    const bool lookingAtLobby = !tableInView() && !view_.LobbyMinimized();
    if (!lookingAtLobby) {
        prefix = QLatin1Char('(') + view_.TimeOfDay().left(5) + QStringLiteral(") ");
        view_.ShowTrayBalloon(QStringLiteral("Dobili ste ličnu poruku..."));
    }
    // Only the ClubChatLine code passes true here. A private line under that code is also shown at
    // the table the user is watching, while ClubChatLineLobby lines stay in the lobby.
    if (toSpectatorTable && g_.session.IsSpectating)
        view_.AddTableChatLine(line, false);
    // Private lines go to pane 1 with the sound s3.wav, while public lines went to pane 0 without
    // a sound.
    view_.AddLobbyChatLine(prefix + line, colour, false, false, 10, 1);
    view_.PlaySoundFile(QStringLiteral("s3.wav"));
}

// --- response times ----------------------------------------------------------

void ClubDispatch::ResponseProbe(const QString&) { view_.SaljiS(Chr(4)); }
// Each probe is answered at once with a single character: Chr(4) for code '4' and Chr(5) for code
// '5'.
void ClubDispatch::ResponseProbeAlt(const QString&) { view_.SaljiS(Chr(5)); }

void ClubDispatch::OwnResponseTime(const QString&)
{
    // Nothing is shown unless OwnQuery yields a value. A reply that arrives without a matching
    // answer is dropped.
    const std::optional<double> seconds = OwnQuery.answer();
    if (!seconds)
        return;
    // The seconds are shown with one decimal, so 1.27 becomes "1.3".
    const QString t = QString::number(*seconds, 'f', 1);
    const QString text = QStringLiteral("Vaše vreme odziva je ") + t + QStringLiteral(" sekundi");
    if (tableInView())
        view_.AddTableChatLine(text, false);
    else
        serverLine(text);
}

void ClubDispatch::PlayerResponseTime(const QString& b)
{
    // As with the own time, a reply with no answer from PlayerQuery shows nothing. The time
    // printed, though, comes from the message, not from the query.
    if (!PlayerQuery.answer())
        return;
    // Characters 1 to 4 hold the time, and the third of them is overwritten with a point. Example:
    // "0123" becomes "01.3", which Val reads as 1.3 and which prints as "1.3". A field shorter
    // than three characters is parsed as it stands.
    QString time = Mid(b, 1, 4);
    if (time.size() >= 3)
        time[2] = QLatin1Char('.');
    const QString t = QString::number(Val(time), 'f', 1);
    // The player's name runs from character 5 to the end.
    const QString name = Mid(b, 5);
    if (tableInView())
        view_.AddTableChatLine(QStringLiteral("Vreme odziva igrača ") + name + QStringLiteral(" je ") + t
                                   + QStringLiteral(" sekundi"),
                               false);
    else
        serverLine(QStringLiteral("vreme odziva igrača ") + name + QStringLiteral(" je ") + t + QStringLiteral(" sekundi"));
}

// --- proposals and invitations ----------------------------------------------

namespace {

// The bule and refe of a proposal: ", 150(3)" or ": 150(3)".
QString buleRefe(const QString& lead, const QString& b)
{
    // The bule are the three digits at positions 4 to 6 and the refe is the single character at
    // position 7. Example: "1503" there, with lead ": ", gives ": " + Format00(150) + "(3)".
    return lead + Format00(numberAt(b, 4, 3)) + QLatin1Char('(') + Mid(b, 7, 1) + QLatin1Char(')');
}

QString kindName(const QString& kind)
{
    // Only kinds 1, 2 and 3 have a name. Every other kind, including 0, 4 and 5, yields an empty
    // text, and callers test for that emptiness.
    if (kind == QLatin1String("1"))
        return QStringLiteral("Kup");
    if (kind == QLatin1String("3"))
        return QStringLiteral("Mesečna liga");
    if (kind == QLatin1String("2"))
        return QStringLiteral("Nedeljna liga");
    return {};
}

}  // namespace

void ClubDispatch::ProposalEcho(const QString& b)
{
    // Character 2 is the credit flag, and only "1" adds ", u kredit". The invited names run from
    // character 8.
    const QString cr = Mid(b, 2, 1) == QLatin1String("1") ? QStringLiteral(", u kredit") : QString();
    view_.AddLobbyChatLine(QStringLiteral("! Predložili ste ") + Mid(b, 8) + buleRefe(QStringLiteral(": "), b) + cr,
                           digitAt(b, 1), false, true, 10, 0);
}

void ClubDispatch::ProposalEchoAlt(const QString& b)
{
    const QString kind = Mid(b, 3, 1);
    // The kind (character 3) is recorded in s.NextGameStatusKind before the text is built. A
    // continuation is therefore recorded as well.
    s.NextGameStatusKind = kind;
    QString br = buleRefe(QStringLiteral(": "), b);
    QString cr = Mid(b, 2, 1) == QLatin1String("1") ? QStringLiteral(", u kredit") : QString();
    QString suffix = QStringLiteral(" novu partiju ") + kindName(kind);
    // Kind 4 is a continuation: the bule, the refe and the credit note are all dropped from the
    // echo.
    if (kind == QLatin1String("4")) {
        suffix = QStringLiteral(" nastavak partije");
        br.clear();
        cr.clear();
    }
    view_.AddLobbyChatLine(QStringLiteral("! Predložili ste") + br + suffix + cr, digitAt(b, 1), false, true, 10, 0);
}

void ClubDispatch::GameInvitation(const QString& b) { invitation(b, false); }
void ClubDispatch::GameInvitationFromTwo(const QString& b) { invitation(b, true); }

void ClubDispatch::invitation(const QString& b, bool fromTwo)
{
    // Busy: the lobby already asks a question; the server hears so at once.
    if (F9_.Picture8.Visible) {
        // While the lobby's question panel is open, a new invitation is refused at once with
        // answer "2", next to the "0" and "1" that OdgNaPredlog sends. The from-two form also
        // sends back everything from character 5 on. No invitation state is changed.
        view_.SaljiS(Chr(6) + QStringLiteral("2") + (fromTwo ? Mid(b, 5) : QString()));
        return;
    }
    const bool credit = Mid(b, 2, 1) == QLatin1String("1");
    // The credit flag is stored before any branch, so it is already set on the spectator path too.
    s.CreditGame = credit ? QStringLiteral("1") : QStringLiteral("0");
    const int bule = numberAt(b, 4, 3);
    const int refe = numberAt(b, 7, 1);
    QString invitationText;
    QString lobbyText;
    if (!fromTwo) {
        QString d = buleRefe(QStringLiteral(", "), b);
        if (credit)
            d += QStringLiteral(", u kredit");
        // A single inviter's name is everything from character 8. ProposalPartner is not touched
        // on this path.
        g_.lobby.ProposalFrom = Mid(b, 8);
        invitationText = QStringLiteral("Poziv za igru od: ") + g_.lobby.ProposalFrom + d;
        lobbyText = invitationText;
    } else {
        const QString kind = Mid(b, 3, 1);
        s.NextGameStatusKind = kind;
        QString cr = credit ? QStringLiteral(", u kredit") : QString();
        QString br;
        QString suffix;
        // Kinds 0 and 5 show the bule and refe. A continuation (4) is forced to a non-credit game.
        // A named kind only adds its name, and any other kind adds nothing.
        if (kind == QLatin1String("0") || kind == QLatin1String("5")) {
            br = buleRefe(QStringLiteral(", "), b);
        } else if (kind == QLatin1String("4")) {
            suffix = QStringLiteral(", Nastavak partije");
            cr.clear();
            s.CreditGame = QStringLiteral("0");
        } else if (!kindName(kind).isEmpty()) {
            suffix = QStringLiteral(", ") + kindName(kind);
        }
        // In the two-inviter form, characters 8 to 17 hold the first name padded to ten
        // characters, and the partner runs from character 18. Example: "Ana       Bob" gives "Ana"
        // and "Bob".
        g_.lobby.ProposalFrom = rtrim(Mid(b, 8, 10));
        g_.lobby.ProposalPartner = Mid(b, 18);
        const QString head = QStringLiteral("Poziv za igru od: ") + g_.lobby.ProposalFrom;
        const QString tail = g_.lobby.ProposalPartner + br + cr + suffix;
        invitationText = head + QStringLiteral(" i ") + tail;
        lobbyText = head + QStringLiteral(" + ") + tail;
    }
    // A spectator is asked through the table's yes/no panel. AskQuestion queues the question if
    // another one is open. The bule and refe wait in the pending fields, and the return skips the
    // lobby panel and the seat values.
    if (g_.session.IsSpectating) {
        s.PendingBule = bule;
        s.PendingRefe = refe;
        TableEngine& t = table_();
        view_.AddTableChatLine(invitationText, true);
        t.AskQuestion(QStringLiteral("Prihvatate predlog:"));
        if (view_.TableMinimized())
            view_.ShowTrayBalloon(invitationText);
        view_.PlaySoundFile(QStringLiteral("s3.wav"));
        return;
    }
    // A member in the lobby gets the bule in seat 1's slot and the refe in the table engine's
    // RefeLeft, before any answer is given.
    g_.table.SeatBule[1] = bule;
    table_().RefeLeft = refe;
    const int colour = digitAt(b, 1);
    view_.AddLobbyChatLine(QStringLiteral("! ") + lobbyText, colour, false, true, 10, 0);
    F9_.Label7.Caption = invitationText;
    if (fromTwo)
        F9_.Label7.ForeColor = colour == 0 ? 0xC0u : (colour == 3 || colour == 6) ? 0u : 0x800080u;
    // A command line starting with '!' accepts a two-inviter invitation at once, without opening
    // the panel. The tray balloon and the sound below still follow.
    if (fromTwo && g_.session.CommandLineText.startsWith(QLatin1Char('!'))) {
        OdgNaPredlog(true);
    } else {
        F9_.Frame1.Caption = QStringLiteral("Prihvatate predlog:");
        F9_.Picture8.Visible = true;
    }
    if (view_.LobbyMinimized() || g_.session.ReviewMode == 2)
        view_.ShowTrayBalloon(invitationText);
    // A member who looks elsewhere hears the invitation.
    view_.PlaySoundFile(QStringLiteral("s3.wav"));
}

void ClubDispatch::OdgNaPredlog(bool accept)
{
    // The answer is sent first: "0" to accept, "1" to refuse. Answer "2" is sent only by the busy
    // path in invitation.
    view_.SaljiS(Chr(6) + (accept ? QStringLiteral("0") : QStringLiteral("1")));
    // An invitation without both an inviter and a partner recorded counts as joining a game, and
    // it gets the joining wording.
    const bool joining = g_.lobby.ProposalFrom.isEmpty() || g_.lobby.ProposalPartner.isEmpty();
    QString text;
    if (joining)
        text = accept ? QStringLiteral("Pristajete na uključenje u partiju!") : QStringLiteral("Odbijate uključenje!");
    else
        text = accept ? QStringLiteral("Pristajete na igru!") : QStringLiteral("Odbijate igru!");
    if (g_.session.IsSpectating)
        view_.AddTableChatLine(text, true);
    else
        view_.AddLobbyChatLine(QStringLiteral("! ") + text, 3, false, true, 10, 0);
    // A refusal clears the whole invitation. Accepting a two-inviter game marks ProposalAccepted,
    // which InvitationUnansweredQuiet reads later, while an accepted join leaves the invitation as
    // it is.
    if (!accept) {
        clearInvitation();
    } else if (!joining) {
        g_.lobby.ProposalAccepted = true;
    }
}

// --- refusals of the user's own proposal ------------------------------------

QString ClubDispatch::invited(const QString& b) const
{
    // The last character names the invited player, 1 or 2; anything else
    // names nobody.
    const QString n = Right(b, 1);
    // The names come from the user's own proposal in InvitedPlayers, not from the message. They
    // are empty once clearProposal has run.
    if (n == QLatin1String("1"))
        return g_.lobby.InvitedPlayers[0];
    if (n == QLatin1String("2"))
        return g_.lobby.InvitedPlayers[1];
    return {};
}

void ClubDispatch::refusal(const QString& line, int colour, const QString& sound)
{
    // Colour 2 refusals go through serverLine; the others go to lobby pane 0 with their own "! "
    // prefix. Either way, the invited players are cleared.
    if (colour == 2)
        serverLine(line);
    else
        view_.AddLobbyChatLine(line, colour, false, true, 10, 0);
    clearProposal();
    view_.PlaySoundFile(sound);
}

namespace {
// These are namespace-scope texts shared by the refusal handlers, built once at static
// initialisation rather than on each message.
const QString kS5 = QStringLiteral("s5.wav");
const QString kNotForwarded = QStringLiteral(". Predlog nije prosleđen!");
}  // namespace

void ClubDispatch::CreditTooLowForCreditGame(const QString&)
{
    refusal(QStringLiteral("morate imati najmanje 2 kredita da bi ste igrali u kredit!"), 2, kS5);
}
void ClubDispatch::ProposalRefusedNoCredit(const QString& b)
{
    refusal(invited(b) + QStringLiteral(" nema potreban broj kredita! Možete ponuditi partiju bez igre u kredit..."), 2,
            kS5);
}
void ClubDispatch::ProposalRefusedNoCreditPlay(const QString& b)
{
    refusal(invited(b) + QStringLiteral(" ne igra u kredit") + kNotForwarded, 2, kS5);
}
void ClubDispatch::ProposalRefusedFriendsOnly(const QString& b)
{
    refusal(invited(b) + QStringLiteral(" igra samo sa svojim prijateljima") + kNotForwarded, 2, kS5);
}
void ClubDispatch::ProposalRefusedCreditOnly(const QString& b)
{
    refusal(invited(b) + QStringLiteral(" igra samo u kredit") + kNotForwarded, 2, kS5);
}
void ClubDispatch::ProposalRefusedIgnore(const QString&)
{
    refusal(QStringLiteral("Postoji 'Ignore'") + kNotForwarded, 2, kS5);
}
void ClubDispatch::ProposalRefusedOwnInterrupted(const QString&)
{
    refusal(QStringLiteral("Imate više od tri prekinute partije u kredit") + kNotForwarded, 2, kS5);
}
void ClubDispatch::ProposalRefusedTheirInterrupted(const QString& b)
{
    refusal(invited(b) + QStringLiteral(" ima više od tri prekinute partije u kredit") + kNotForwarded, 2, kS5);
}
void ClubDispatch::ProposalRefusedLoggedOut(const QString& b)
{
    refusal(QStringLiteral("! Izabrani igrač ") + invited(b) + QStringLiteral(" se odjavio") + kNotForwarded, 3, kS5);
}
void ClubDispatch::ProposalRefusedPlaying(const QString& b)
{
    refusal(QStringLiteral("! ") + invited(b) + QStringLiteral(" već igra") + kNotForwarded, 3, kS5);
}
void ClubDispatch::ProposalRefusedBusy(const QString& b)
{
    refusal(QStringLiteral("! ") + invited(b) + QStringLiteral(" je zauzet") + kNotForwarded, 3, kS5);
}
void ClubDispatch::ProposalRefusedYouHaveOffer(const QString&)
{
    refusal(QStringLiteral("! Vi imate ponudu za igru! Predlog nije prosleđen..."), 3, kS5);
}
void ClubDispatch::ProposalRefusedTheyHaveOffer(const QString& b)
{
    refusal(QStringLiteral("! ") + invited(b) + QStringLiteral(" već ima predlog za igru! Pokušajte kasnije..."), 3,
            QStringLiteral("s1.wav"));
}

void ClubDispatch::ProposalRefusedCategory(const QString& b)
{
    // Character 1 names the mismatched pair: "1" is the user and the first invited player, "2" the
    // user and the second, and "3" the two invited players. Any other value shows nothing, yet the
    // proposal is still cleared.
    const QString who = Mid(b, 1, 1);
    const auto& p = g_.lobby.InvitedPlayers;
    const QString head = QStringLiteral("Neusklađene kategorije igrača ");
    if (who == QLatin1String("1"))
        serverLine(head + g_.session.UserName + QStringLiteral(" i ") + p[0] + kNotForwarded);
    else if (who == QLatin1String("2"))
        serverLine(head + g_.session.UserName + QStringLiteral(" i ") + p[1] + kNotForwarded);
    else if (who == QLatin1String("3"))
        serverLine(head + p[0] + QStringLiteral(" i ") + p[1] + kNotForwarded);
    clearProposal();
}

// --- answers, silences and withdrawals --------------------------------------

void ClubDispatch::clearInvitation()
{
    g_.lobby.ProposalFrom.clear();
    g_.lobby.ProposalPartner.clear();
    g_.lobby.ProposalAccepted = false;
}

void ClubDispatch::clearProposal()
{
    g_.lobby.InvitedPlayers[0].clear();
    g_.lobby.InvitedPlayers[1].clear();
}

void ClubDispatch::InvitationUnanswered(const QString& b)
{
    const QString tail = QStringLiteral(" na poziv za igru! Možete uputiti novi predlog za igru...");
    // A last character "3" reports that both invited players are silent. Any other value names one
    // player through invited, which is empty for anything but "1" or "2".
    if (Right(b, 1) == QLatin1String("3"))
        view_.AddLobbyChatLine(QStringLiteral("! Oba igrača ne odgovaraju") + tail, 3, false, true, 10, 0);
    else
        view_.AddLobbyChatLine(QStringLiteral("! ") + invited(b) + QStringLiteral(" ne odgovara") + tail, 3, false, true, 10, 0);
    view_.PlaySoundFile(QStringLiteral("s3.wav"));
    clearProposal();
}

void ClubDispatch::InvitationUnansweredQuiet(const QString&)
{
    // The partner's silence is reported only after the user has accepted a two-inviter invitation.
    // In every case the invitation is cleared.
    if (g_.lobby.ProposalAccepted) {
        const QString text = g_.lobby.ProposalPartner + QStringLiteral(" ne odgovara na poziv za igru!");
        if (g_.session.IsSpectating)
            view_.AddTableChatLine(text, true);
        else
            view_.AddLobbyChatLine(QStringLiteral("! ") + text, 3, false, true, 10, 0);
    }
    clearInvitation();
}

void ClubDispatch::InvitationExpired(const QString&)
{
    view_.PlaySoundFile(QStringLiteral("s1.wav"));
    const QString text = g_.lobby.ProposalFrom + QStringLiteral(" Vam je uputio poziv za igru. Niste odgovorili...");
    // While the table is shown, the table question is withdrawn; WithdrawQuestion also removes it
    // from the pending queue. Otherwise the lobby panel is hidden. The lobby panel is not hidden
    // on the table path.
    if (tableInView()) {
        table_().WithdrawQuestion(QStringLiteral("Prihvatate predlog:"));
        view_.AddTableChatLine(text, true);
    } else {
        F9_.Picture8.Visible = false;
        view_.AddLobbyChatLine(QStringLiteral("! ") + text, 3, false, true, 10, 0);
    }
    clearInvitation();
}

void ClubDispatch::ProposalPanelClose(const QString&)
{
    clearInvitation();
    clearProposal();
    // Both the received invitation and the user's own proposal are cleared. A minimized lobby
    // counts as in view, so its panel is hidden rather than the table question.
    if (lobbyInView())
        F9_.Picture8.Visible = false;
    else
        table_().WithdrawQuestion(QStringLiteral("Prihvatate predlog:"));
}

void ClubDispatch::ProposalCleared(const QString&) { clearProposal(); }

void ClubDispatch::ProposalAcceptedNotice(const QString& b)
{
    if (g_.session.IsSpectating)
        view_.AddTableChatLine(QStringLiteral("Server: ") + b + QStringLiteral(" pristaje!"), true);
    else
        view_.AddLobbyChatLine(QStringLiteral("! ") + b + QStringLiteral(" pristaje!"), 3, false, true, 10, 0);
    view_.PlaySoundFile(QStringLiteral("s3.wav"));
}

void ClubDispatch::ProposalDeclinedNotice(const QString& b)
{
    const QString text = b + QStringLiteral(" odbija predlog za igru!");
    if (g_.session.IsSpectating)
        view_.AddTableChatLine(text, true);
    else
        view_.AddLobbyChatLine(QStringLiteral("! ") + text, 3, false, true, 10, 0);
    TableEngine& t = table_();
    // The table question is withdrawn on every path. If nothing is asked or queued, this does
    // nothing.
    t.WithdrawQuestion(QStringLiteral("Prihvatate predlog:"));
    // A recorded inviter means the declined proposal was one received by the user, so the panel
    // and the invitation go. Otherwise the user's own proposal is cleared.
    if (!g_.lobby.ProposalFrom.isEmpty()) {
        F9_.Picture8.Visible = false;
        clearInvitation();
    } else {
        clearProposal();
    }
    view_.PlaySoundFile(QStringLiteral("s3.wav"));
}

}  // namespace kv
