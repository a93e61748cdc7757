// Every proposal ends once, and everyone in it is told, in the answers the
// club's clients show. Each case logs in the same members (Vesna on line
// invisibly), sets a scene, acts, and checks what every member received of
// the proposals, seats and presence while it acted: the proposer, those
// invited and every bystander.
#include "PracticeSupport.h"
#include "practice-server/lib/PracticeServer.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace kv::practice;
using kv::Chr;
using kvtest::RawMember;

namespace {

// Every case logs in all nine of these names, in this order, and a Step may only name one of them:
// members.at throws std::out_of_range for any other name, or for a member who has logged off.
const QStringList kMembers = {"Ana", "Bora", "Ceca", "Dule", "Lela", "Zoran", "Eva", "Fila", "Vesna"};
// Vesna is the default for both Case::invisible and begin(), so unless a case says otherwise she
// alone logs in invisibly.
const QString kInvisible = QStringLiteral("Vesna");

// One step of a case.
struct Step {
    // run() dispatches on this. Expire alone ignores `who`. Seat packs two names into `text`, and
    // Watch and Watching put a player's name there.
    enum Kind {
        Send,    // `who` sends `text`
        Busy,    // `who`'s client finds its panel busy and declines his invitation as the client does
        Join,    // `who` joins the open table
        Watch,   // `who` asks to watch the game of `text`, at that player's seat
        Watching,  // `who` watches the game of `text`, at that player's seat: asks, then joins ("E")
        BreakOff,  // the three players of `who`'s game leave it ("A"), as after a break-off
        LeavePartners,  // `who`, seated with the partners at his login, leaves their game ("A")
        LogOff,  // `who` closes his connection
        // The two other names travel in `text` joined by a comma, and run() splits them back
        // apart, so a name here must not contain a comma.
        Seat,    // the server seats `who` and the two names of `text` at a game, as the
                 // partners seat a member who shows himself
        Login,   // `who`, logged in, sends a login again: as himself invisibly, and a malformed one
        // Built with an empty `who`, so run() handles it before it looks up any member.
        Expire,  // the time of every live invitation runs out
    } kind;
    QString who;
    QString text;
};

// The helpers below mostly wrap send() or fill a Step directly. They keep the case table readable
// as a sequence of named actions.
Step send(const QString& who, const QString& text) { return {Step::Send, who, text}; }
// A proposal to two, and one to the partner alone at seat 2 (or 3).
QString toTwo(const QString& second, const QString& third) { return "|001003" + kv::padRight(second, 10) + third; }
// The text is built by concatenation. For example, toOne("Lela") gives Chr(131) followed by
// "021003Lela", and toOne("Lela", 3) gives Chr(131) followed by "031003Lela".
QString toOne(const QString& partner, int seat = 2) { return Chr(131) + QStringLiteral("0") + QString::number(seat) + "1003" + partner; }
// yes() sends Chr(6) followed by "0" and no() sends Chr(6) followed by "1". A busy reply uses "2"
// and is built in run(), because it may need text taken from the invitation.
Step yes(const QString& who) { return send(who, Chr(6) + QStringLiteral("0")); }
Step no(const QString& who) { return send(who, Chr(6) + QStringLiteral("1")); }
// Carries no text: run() first waits for the invitation to arrive and then builds the reply from
// it.
Step busy(const QString& who) { return {Step::Busy, who, {}}; }
Step join(const QString& who) { return {Step::Join, who, {}}; }
Step watch(const QString& who, const QString& player) { return {Step::Watch, who, player}; }
// Differs from watch() only in the extra "E" message that run() sends after the watch request.
Step watching(const QString& who, const QString& player) { return {Step::Watching, who, player}; }
// Any one player of the game may be named: run() finds that player's table and makes all three of
// its players leave.
Step breakOff(const QString& player) { return {Step::BreakOff, player, {}}; }
Step leavePartners(const QString& who) { return {Step::LeavePartners, who, {}}; }
Step logOff(const QString& who) { return {Step::LogOff, who, {}}; }
// For example, seat("Zoran", "Dule", "Ceca") yields who "Zoran" and text "Dule,Ceca", which run()
// turns back into three names.
Step seat(const QString& a, const QString& b, const QString& c) { return {Step::Seat, a, b + "," + c}; }
Step loginAgain(const QString& who) { return {Step::Login, who, {}}; }
// Has no member. The lobby's expiry is called directly, so no timer has to run out.
Step expire() { return {Step::Expire, {}, {}}; }

// One scenario in the table: a label, the steps that set it up, the steps under test, and the
// expected filtered messages for each member.
struct Case {
    // Used as the SCOPED_TRACE label, so a failure names the case it came from.
    const char* what;
    // Run before the per-member marks are taken, so nothing that these steps make members receive
    // is compared.
    std::vector<Step> scene;
    // Only what members receive from the first of these steps through the final settleAll is
    // compared against `received` and `others`.
    std::vector<Step> act;
    // What each member received while the case acted, in order; every member
    // not named here received `others`.
    std::map<QString, QStringList> received;
    // Left empty, it means every member not named in `received` must receive nothing that shown()
    // keeps.
    QStringList others = {};
    // The practice partners seat every member who logs in visibly; those
    // logged in invisibly.
    bool partners = false;
    // Names logged in invisibly. The last case passes allBut({"Dule"}), so only Dule is visible
    // and the partners seat only him, which is why its scene starts with leavePartners("Dule").
    QStringList invisible = {kInvisible};
};

// Every member but `visible`.
QStringList allBut(const QStringList& visible)
{
    // Keeps kMembers' order. For example, allBut({"Dule"}) yields the other eight names, from Ana
    // to Vesna.
    QStringList names;
    for (const QString& n : kMembers)
        if (!visible.contains(n))
            names << n;
    return names;
}

// The messages the cases watch, shortened: the start of a game to its seat
// ("Y2"), an open table to its two names, a refused join.
QString shown(const QString& m)
{
    // A game start is cut to its first two characters, so a "Y2…" message compares as "Y2"
    // whatever follows it.
    if (m.startsWith(QLatin1Char('Y')))
        return m.left(2);
    // The 20 characters after the leading one are read as two padded names. simplified() collapses
    // the padding, so "Vesna" and "Bora" padded to a column each read "open Vesna Bora".
    if (m.startsWith(Chr(205)))
        return QStringLiteral("open ") + m.mid(1, 20).simplified();
    // Only this exact message counts, not any message that merely starts with it.
    if (m == Chr(204) + QStringLiteral("B"))
        return QStringLiteral("join refused");
    // Reduced to one word, so the welcome's member list, which changes from run to run, does not
    // enter the comparison.
    if (m.startsWith(QLatin1Char('3')))
        return QStringLiteral("welcome");
    // Messages are matched by prefix, and a kept message appears whole with its whitespace
    // collapsed. "A3", the answer settle() waits for, is not listed, so the test's own traffic
    // never shows up in `got`.
    static const QStringList watched = {"A:", "A7", "Ay", "Ar", "A?", "Aa", "Ab", "Ac", "AA", "AB",
                                        "AS", "A8", "A9", "A.", "E", "F", "h"};
    for (const QString& kind : watched)
        if (m.startsWith(kind))
            return m.simplified();
    // An empty result drops the message from the comparison entirely.
    return {};
}

// Owns one server and the raw connections of the current case. begin() replaces both for each
// case.
class PracticeProposalsTest : public ::testing::Test {
protected:
    // ASSERT failures here return from begin() only, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the whole test.
    void begin(PracticeOptions options = {}, const QStringList& invisible = {kInvisible})
    {
        // Drops the previous case's connections before the old server is replaced by the
        // assignment below.
        members.clear();
        server = kvtest::startPracticeServer(options, kMembers);
        ASSERT_TRUE(server);
        for (const QString& n : kMembers) {
            // A member logs in invisibly when his name is in `invisible`. loggedIn() is then
            // checked for each member in turn.
            members[n] = std::make_unique<RawMember>(server->port(), n, kvtest::kMemberPassword, invisible.contains(n));
            ASSERT_TRUE(members[n]->loggedIn()) << n.toStdString();
        }
        // Makes the login and welcome traffic land before a case starts, so that it precedes every
        // mark taken later.
        settleAll();
    }
    // The server has handled everything `who` sent: the answer to his own
    // response time request comes after it.
    void settle(const QString& who)
    {
        // Throws for a member who has logged off, which is why the LogOff step returns before
        // reaching settle().
        RawMember& m = *members.at(who);
        // The search starts at this index, so an "A3" left over from an earlier settle cannot
        // satisfy this wait.
        const int from = m.all().size();
        // The response time request. The server answers it with "A3" only after handling
        // everything this member sent before it.
        m.send(Chr(3) + QStringLiteral("0"));
        // waitFor returns the index of the match, or a negative value if none arrives.
        ASSERT_GE(m.waitFor([](const QString& s) { return s == "A3"; }, from), 0) << who.toStdString();
    }
    void settleAll()
    {
        // std::map iterates in name order, so members settle alphabetically, and only members
        // still logged in take part.
        for (const auto& [name, m] : members)
            settle(name);
    }
    void run(const Step& s)
    {
        // Handled before the member lookup, because an Expire step has an empty `who`.
        if (s.kind == Step::Expire) {
            server->lobby().expireInvitations();
            return;
        }
        RawMember& m = *members.at(s.who);
        switch (s.kind) {
        case Step::Send:
            m.send(s.text);
            break;
        // Waits for an invitation of either the "A:" or the "A7" form, then declines it as busy.
        // For "A7" the reply carries the invitation's text from its seventh character on. For "A:"
        // the reply is a bare Chr(6) followed by "2".
        case Step::Busy: {
            const int i = m.waitFor([](const QString& x) { return x.startsWith("A:") || x.startsWith("A7"); });
            ASSERT_GE(i, 0);
            const QString invitation = m.all().at(i);
            m.send(Chr(6) + QStringLiteral("2") + (invitation.startsWith("A7") ? invitation.mid(6) : QString()));
            break;
        }
        case Step::Join:
            // Exactly one open table must exist, because the join names the first key the lobby
            // lists.
            ASSERT_EQ(server->lobby().openTableKeys().size(), 1);
            m.send(Chr(203) + server->lobby().openTableKeys().value(0) + s.who);
            break;
        case Step::Watch:
        case Step::Watching: {
            // `place` is one-based. For example, if Lela plays game 7 at index 0, the request is
            // "D0000071": the game number padded to six digits, followed by the seat.
            const int game = server->tables().tableOf(s.text);
            const int place = server->tables().tableState(game).players.indexOf(s.text) + 1;
            ASSERT_GT(game, 0);
            m.send(QStringLiteral("D%1%2").arg(game, 6, 10, QLatin1Char('0')).arg(place));
            // Watching follows the watch request with "E" and the same seat number.
            if (s.kind == Step::Watching)
                m.send(QStringLiteral("E%1").arg(place));
            break;
        }
        case Step::BreakOff: {
            // Each of the three players sends "A" and is settled before the next one does, in seat
            // order. The step then returns, because every player, including `who`, has already
            // been settled.
            const int game = server->tables().tableOf(s.who);
            ASSERT_GT(game, 0);
            for (const QString& player : server->tables().tableState(game).players) {
                members.at(player)->send(QStringLiteral("A"));
                ASSERT_NO_FATAL_FAILURE(settle(player));
            }
            return;
        }
        case Step::LeavePartners:
            // Waits until a Y1 message has arrived, so that the "A" is not sent before the
            // partners have seated him.
            ASSERT_GE(m.waitForKind(QStringLiteral("Y1")), 0);
            m.send(QStringLiteral("A"));
            break;
        case Step::LogOff: {
            // Erasing the entry destroys the RawMember, which closes its connection. The step then
            // waits for the server to count one connection fewer, and skips settle() because the
            // member is gone.
            const int before = server->connectionCount();
            members.erase(s.who);
            ASSERT_TRUE(kvtest::waitUntil([&] { return server->connectionCount() == before - 1; }));
            return;
        }
        case Step::Seat:
            // The server seats the three names itself and nothing was sent by a member, so there
            // is nothing to settle. A table number of zero or less fails the step.
            ASSERT_GT(server->seatTable(QStringList{s.who} + s.text.split(','), 100, 3), 0);
            return;
        case Step::Login: {
            // Sends two requests on a connection that is already logged in: a full login as
            // himself with InvisibleLogin set to "1", then "~" followed by his name.
            kv::LoginRequestFields f;
            f.UserName = s.who;
            f.UserPassword = kvtest::kMemberPassword;
            f.MachineId = QStringLiteral("0123456789");
            f.InvisibleLogin = QStringLiteral("1");
            m.send(kv::BuildLoginRequest(f));
            m.send(QStringLiteral("~") + s.who);
            break;
        }
        // Listed so the switch names every Kind. The early return above means this branch is never
        // reached.
        case Step::Expire:
            break;
        }
        // Every step that sent something from `who` ends here, so its effects reach the server
        // before the next step runs.
        settle(s.who);
    }

    // A fresh server for each case, created by begin().
    std::unique_ptr<PracticeServer> server;
    // Keyed by name and ordered by it. A member who logs off is erased, and the comparison then
    // skips him.
    std::map<QString, std::unique_ptr<RawMember>> members;
};

TEST_F(PracticeProposalsTest, EveryProposalEndsOnceAndEveryoneInItIsTold)
{
    // Each case lists, in order: its label, scene, act and `received`, and optionally `others`,
    // `partners` and `invisible`.
    const Case cases[] = {
        {"a member who plays is not invited: b, with his place",
         {seat("Lela", "Zoran", "Eva")},
         {send("Ana", toOne("Lela")), send("Ana", toTwo("Bora", "Zoran"))},
         {{"Ana", {"Ab1", "Ab2"}}}},
        {"nor one who waits at an open table",
         {send("Lela", toOne("Zoran")), yes("Zoran")},
         {send("Ana", toOne("Zoran")), send("Ana", toOne("Lela", 3))},
         {{"Ana", {"Ab1", "Ab2"}}}},
        {"a member has one invitation at a time: B, with his place",
         {send("Lela", toOne("Zoran"))},
         {send("Ana", toTwo("Bora", "Zoran"))},
         {{"Ana", {"AB2"}}}},
        {"also while he watches a game, where his client would put the second in place of the first",
         {seat("Lela", "Eva", "Fila"), watch("Zoran", "Lela"), send("Bora", toOne("Zoran"))},
         {send("Ana", toOne("Zoran"))},
         {{"Ana", {"AB1"}}}},
        {"a member whose own proposal waits is not invited either",
         {send("Lela", toOne("Zoran"))},
         {send("Ana", toOne("Lela"))},
         {{"Ana", {"AB1"}}}},
        {"crossing proposals: the proposer who has an invitation open hears A",
         {send("Bora", toOne("Ana"))},
         {send("Ana", toOne("Bora"))},
         {{"Ana", {"AA"}}}},
        {"a bare 2 answers only an invitation to the one",
         {send("Ana", toTwo("Bora", "Ceca")), send("Lela", toOne("Zoran"))},
         {send("Bora", Chr(6) + QStringLiteral("2")), send("Zoran", Chr(6) + QStringLiteral("2")), yes("Bora")},
         {{"Ana", {"ArBora"}}, {"Lela", {"Ac1"}}}},
        {"a busy invitee of two: c to the proposer, ? to the other, and no second refusal",
         {send("Ana", toTwo("Bora", "Ceca"))},
         {busy("Bora"), busy("Ceca")},
         {{"Ana", {"Ac1"}}, {"Ceca", {"A?Bora"}}}},
        {"both decline: one refusal, which the other hears too",
         {send("Ana", toTwo("Bora", "Ceca"))},
         {no("Bora"), no("Ceca")},
         {{"Ana", {"A?Bora"}}, {"Ceca", {"A?Bora"}}}},
        {"one accepts, the other declines: the one who accepted is told",
         {send("Ana", toTwo("Bora", "Ceca"))},
         {yes("Bora"), no("Ceca")},
         {{"Ana", {"ArBora", "A?Ceca"}}, {"Bora", {"A?Ceca"}}}},
        {"an invitee logs off: ? with his name before his departure, which leaves the other's question open",
         {send("Ana", toTwo("Bora", "Ceca"))},
         {logOff("Bora"), yes("Ceca"), send("Lela", toOne("Ceca"))},
         {{"Ana", {"A?Bora", "F31Bora"}},
          {"Ceca", {"A?Bora", "F31Bora", "A:3001003Lela"}},
          {"Lela", {"F31Bora", "Ay3001003Ceca"}}},
         {"F31Bora"}},
        {"the proposer logs off: ? with his name before his departure, also to the one who accepted",
         {send("Ana", toTwo("Bora", "Ceca")), yes("Bora")},
         {logOff("Ana"), send("Lela", toOne("Bora")), send("Dule", toOne("Ceca"))},
         {{"Bora", {"A?Ana", "F31Ana", "A:3001003Lela"}},
          {"Ceca", {"A?Ana", "F31Ana", "A:3001003Dule"}},
          {"Lela", {"F31Ana", "Ay3001003Bora"}},
          {"Dule", {"F31Ana", "Ay3001003Ceca"}}},
         {"F31Ana"}},
        {"an invisible invitee, who has no departure, logs off: ? with her name",
         {send("Ana", toTwo("Bora", "Vesna"))},
         {logOff("Vesna")},
         {{"Ana", {"A?Vesna"}}, {"Bora", {"A?Vesna"}}}},
        {"an invisible proposer logs off: ? with her name, also to the one who accepted",
         {send("Vesna", toTwo("Bora", "Ceca")), yes("Bora")},
         {logOff("Vesna")},
         {{"Bora", {"A?Vesna"}}, {"Ceca", {"A?Vesna"}}}},
        {"an invisible proposer's proposal accepted shows her, and the game starts",
         {send("Vesna", toTwo("Bora", "Ceca"))},
         {yes("Bora"), yes("Ceca")},
         {{"Vesna", {"ArBora", "ArCeca", "E3-00Vesna", "Y1"}},
          {"Bora", {"E3-00Vesna", "Y2"}},
          {"Ceca", {"E3-00Vesna", "Y3"}}},
         {"E3-00Vesna"}},
        {"an invisible proposer's open table shows her before its record names her",
         {send("Vesna", toOne("Bora"))},
         {yes("Bora"), join("Dule")},
         {{"Vesna", {"ArBora", "AS", "E3-00Vesna", "open Vesna Bora", "Y1"}},
          {"Bora", {"AS", "E3-00Vesna", "open Vesna Bora", "Y2"}},
          {"Dule", {"E3-00Vesna", "open Vesna Bora", "Y3"}}},
         {"E3-00Vesna", "open Vesna Bora"}},
        {"so does an invisible invitee's, and the game starts when it is joined",
         {send("Ana", toOne("Vesna"))},
         {yes("Vesna"), join("Dule")},
         {{"Ana", {"ArVesna", "AS", "E3-00Vesna", "open Ana Vesna", "Y1"}},
          {"Vesna", {"AS", "E3-00Vesna", "open Ana Vesna", "Y2"}},
          {"Dule", {"E3-00Vesna", "open Ana Vesna", "Y3"}}},
         {"E3-00Vesna", "open Ana Vesna"}},
        {"a member who joins a table leaves the proposal he is invited to as busy",
         {send("Lela", toOne("Zoran")), yes("Zoran"), send("Ana", toTwo("Bora", "Ceca"))},
         {join("Ceca")},
         {{"Lela", {"Y1"}}, {"Zoran", {"Y2"}}, {"Ceca", {"Y3"}}, {"Ana", {"Ab2"}}, {"Bora", {"A?Ceca"}}}},
        {"an invitee who watches a game accepts: he leaves it for his own",
         {seat("Lela", "Eva", "Fila"), watch("Zoran", "Lela"), send("Ana", toTwo("Bora", "Zoran"))},
         {yes("Bora"), yes("Zoran")},
         {{"Ana", {"ArBora", "ArZoran", "Y1"}},
          {"Bora", {"Y2"}},
          {"Zoran", {"Y3"}},
          {"Lela", {"hZoran"}},
          {"Eva", {"hZoran"}},
          {"Fila", {"hZoran"}}}},
        {"the open table of one who watches a game is joined: the three play",
         {seat("Lela", "Eva", "Fila"), watch("Zoran", "Lela"), send("Ana", toOne("Zoran")), yes("Zoran")},
         {join("Dule")},
         {{"Ana", {"Y1"}}, {"Zoran", {"Y2"}}, {"Dule", {"Y3"}}, {"Lela", {"hZoran"}}, {"Eva", {"hZoran"}}, {"Fila", {"hZoran"}}}},
        {"a join that cannot be seated is refused",
         {send("Lela", toOne("Zoran")), yes("Zoran"), seat("Zoran", "Eva", "Fila")},
         {join("Dule")},
         {{"Dule", {"join refused"}}}},
        {"an invitee seated elsewhere before the last yes: b to the proposer, ? to the other",
         {send("Ana", toTwo("Bora", "Ceca")), yes("Bora"), seat("Bora", "Eva", "Fila")},
         {yes("Ceca")},
         {{"Ana", {"ArCeca", "Ab1"}}, {"Ceca", {"A?Bora"}}}},
        {"an invitation to one nobody answers runs out: 8 with his place, 9 to him, also while he watches a game",
         {seat("Lela", "Eva", "Fila"), watch("Zoran", "Lela"), send("Ana", toOne("Zoran", 3))},
         {expire(), send("Bora", toOne("Zoran")), send("Ana", toOne("Ceca"))},
         {{"Ana", {"A82", "Ay3001003Ceca"}},
          {"Zoran", {"A9", "A:3001003Bora"}},
          {"Bora", {"Ay3001003Zoran"}},
          {"Ceca", {"A:3001003Ana"}}}},
        {"an invitation to two neither answers runs out: 8 3, 9 to each",
         {send("Ana", toTwo("Bora", "Ceca"))},
         {expire(), send("Lela", toTwo("Bora", "Ceca"))},
         {{"Ana", {"A83"}},
          {"Bora", {"A9", "A73001003Lela Ceca"}},
          {"Ceca", {"A9", "A73001003Lela Bora"}},
          {"Lela", {"Ay3001003Bora, Ceca"}}}},
        {"one of two accepted, the other did not answer: 8 with his place, . to the one who accepted",
         {send("Ana", toTwo("Bora", "Ceca")), yes("Bora")},
         {expire(), send("Ana", toOne("Bora")), send("Lela", toOne("Ceca"))},
         {{"Ana", {"A82", "Ay3001003Bora"}},
          {"Bora", {"A.", "A:3001003Ana"}},
          {"Ceca", {"A9", "A:3001003Lela"}},
          {"Lela", {"Ay3001003Ceca"}}}},
        {"a spectator invited, his game broken off: 8 with his place to the proposer at once, nothing to him, and "
         "a new proposal reaches him",
         {seat("Lela", "Eva", "Fila"), watching("Zoran", "Lela"), send("Ana", toOne("Zoran", 3))},
         {breakOff("Lela"), send("Bora", toOne("Zoran"))},
         {{"Ana", {"A82"}}, {"Zoran", {"A:3001003Bora"}}, {"Bora", {"Ay3001003Zoran"}}}},
        {"so when he leaves by F",
         {seat("Lela", "Eva", "Fila"), watching("Zoran", "Lela"), send("Ana", toOne("Zoran", 3))},
         {send("Zoran", "F"), send("Bora", toOne("Zoran"))},
         {{"Ana", {"A82"}},
          {"Zoran", {"A:3001003Bora"}},
          {"Bora", {"Ay3001003Zoran"}},
          {"Lela", {"hZoran"}},
          {"Eva", {"hZoran"}},
          {"Fila", {"hZoran"}}}},
        {"and when he still waits for the hand's end",
         {seat("Lela", "Eva", "Fila"), watch("Zoran", "Lela"), send("Ana", toOne("Zoran", 3))},
         {breakOff("Lela"), send("Bora", toOne("Zoran"))},
         {{"Ana", {"A82"}}, {"Zoran", {"A:3001003Bora"}}, {"Bora", {"Ay3001003Zoran"}}}},
        {"a spectator invited with one who accepted stops watching: . to her",
         {seat("Lela", "Eva", "Fila"), watching("Zoran", "Lela"), send("Ana", toTwo("Bora", "Zoran")), yes("Bora")},
         {breakOff("Lela"), send("Ana", toOne("Bora")), send("Dule", toOne("Zoran"))},
         {{"Ana", {"A82", "Ay3001003Bora"}},
          {"Bora", {"A.", "A:3001003Ana"}},
          {"Zoran", {"A:3001003Dule"}},
          {"Dule", {"Ay3001003Zoran"}}}},
        {"with one who did not answer either: 8 3 to the proposer, 9 to her",
         {seat("Lela", "Eva", "Fila"), watching("Zoran", "Lela"), send("Ana", toTwo("Bora", "Zoran"))},
         {breakOff("Lela"), send("Dule", toTwo("Bora", "Zoran"))},
         {{"Ana", {"A83"}},
          {"Bora", {"A9", "A73001003Dule Zoran"}},
          {"Zoran", {"A73001003Dule Bora"}},
          {"Dule", {"Ay3001003Bora, Zoran"}}}},
        // A spectator who said yes and then stops watching drops out as one
        // who declines: the proposer reads "! Zoran odbija predlog za igru!",
        // which closes the other's question too, and his own is closed.
        {"a spectator who accepted, his game over: ? with his name to the proposer and the other, S to him, and "
         "his own proposal goes out",
         {seat("Lela", "Eva", "Fila"), watching("Zoran", "Lela"), send("Ana", toTwo("Bora", "Zoran")), yes("Zoran")},
         {breakOff("Lela"), send("Zoran", toOne("Ceca")), send("Dule", toOne("Bora"))},
         {{"Ana", {"A?Zoran"}},
          {"Bora", {"A?Zoran", "A:3001003Dule"}},
          {"Zoran", {"AS", "Ay3001003Ceca"}},
          {"Ceca", {"A:3001003Zoran"}},
          {"Dule", {"Ay3001003Bora"}}}},
        {"so when he leaves it by its X (F)",
         {seat("Lela", "Eva", "Fila"), watching("Zoran", "Lela"), send("Ana", toTwo("Bora", "Zoran")), yes("Zoran")},
         {send("Zoran", "F"), send("Dule", toOne("Bora"))},
         {{"Ana", {"A?Zoran"}},
          {"Bora", {"A?Zoran", "A:3001003Dule"}},
          {"Zoran", {"AS"}},
          {"Dule", {"Ay3001003Bora"}},
          {"Lela", {"hZoran"}},
          {"Eva", {"hZoran"}},
          {"Fila", {"hZoran"}}}},
        // The routes on which he leaves quietly: a seat, or another table.
        {"so when he is seated at a game",
         {seat("Lela", "Eva", "Fila"), watching("Zoran", "Lela"), send("Ana", toTwo("Bora", "Zoran")), yes("Zoran")},
         {seat("Zoran", "Dule", "Ceca")},
         {{"Ana", {"A?Zoran"}},
          {"Bora", {"A?Zoran"}},
          {"Zoran", {"AS", "Y1"}},
          {"Dule", {"Y2"}},
          {"Ceca", {"Y3"}},
          {"Lela", {"hZoran"}},
          {"Eva", {"hZoran"}},
          {"Fila", {"hZoran"}}}},
        {"and when he asks to watch another table, where his question is closed",
         {seat("Lela", "Eva", "Fila"), seat("Dule", "Ceca", "Vesna"), watching("Zoran", "Lela"),
          send("Ana", toTwo("Bora", "Zoran")), yes("Zoran")},
         {watch("Zoran", "Dule")},
         {{"Ana", {"A?Zoran"}},
          {"Bora", {"A?Zoran"}},
          {"Zoran", {"AS"}},
          {"Lela", {"hZoran"}},
          {"Eva", {"hZoran"}},
          {"Fila", {"hZoran"}}},
         {},
         false,
         {}},
        {"a spectator invited logs off: ? with his name before his departure",
         {seat("Lela", "Eva", "Fila"), watching("Zoran", "Lela"), send("Ana", toTwo("Bora", "Zoran"))},
         {logOff("Zoran")},
         {{"Ana", {"A?Zoran", "F31Zoran"}},
          {"Bora", {"A?Zoran", "F31Zoran"}},
          {"Lela", {"hZoran", "F31Zoran"}},
          {"Eva", {"hZoran", "F31Zoran"}},
          {"Fila", {"hZoran", "F31Zoran"}}},
         {"F31Zoran"}},
        {"a login on a connection logged in already is ignored: the member stays, and so does his proposal",
         {send("Ana", toTwo("Bora", "Ceca"))},
         {loginAgain("Ana"), yes("Bora"), yes("Ceca")},
         {{"Ana", {"ArBora", "ArCeca", "Y1"}}, {"Bora", {"Y2"}}, {"Ceca", {"Y3"}}}},
        {"a proposer who proposes again ends his earlier proposal for those it invited",
         {send("Ana", toOne("Bora", 3))},
         {send("Ana", toOne("Ceca"))},
         {{"Ana", {"Ay3001003Ceca"}}, {"Bora", {"A?Ana"}}, {"Ceca", {"A:3001003Ana"}}}},
        {"with the partners on, two invisible members agree: no partners' game, their open table stands, and a "
         "third who left his partners' game joins it",
         {leavePartners("Dule")},
         {send("Vesna", toOne("Zoran")), yes("Zoran"), join("Dule")},
         {{"Vesna", {"Ay3001003Zoran", "ArZoran", "AS", "E3-00Vesna", "E3-00Zoran", "open Vesna Zoran", "Y1"}},
          {"Zoran", {"A:3001003Vesna", "AS", "E3-00Vesna", "E3-00Zoran", "open Vesna Zoran", "Y2"}},
          {"Dule", {"E3-00Vesna", "E3-00Zoran", "open Vesna Zoran", "Y3"}}},
         {"E3-00Vesna", "E3-00Zoran", "open Vesna Zoran"},
         true,
         allBut({"Dule"})},
    };
    // begin() restarts the server and logs everyone in again, so no case sees state left over from
    // another.
    for (const Case& c : cases) {
        // Tags every failure inside this iteration with the case's label.
        SCOPED_TRACE(c.what);
        PracticeOptions options;
        options.partners = c.partners;
        ASSERT_NO_FATAL_FAILURE(begin(options, c.invisible));
        for (const Step& s : c.scene)
            ASSERT_NO_FATAL_FAILURE(run(s));
        // Makes every message caused by the scene arrive before the marks are taken.
        settleAll();
        // Records how many messages each member had received before the act. Only messages after
        // this count are compared.
        std::map<QString, int> mark;
        for (const auto& [name, m] : members)
            mark[name] = m->all().size();
        for (const Step& s : c.act)
            ASSERT_NO_FATAL_FAILURE(run(s));
        // Each member's own "A3" follows everything sent to him before his settle request, so the
        // act's effects are in his list.
        settleAll();
        for (const auto& [name, m] : members) {
            QStringList got;
            // Walks only the messages that arrived after the member's mark, keeping those that
            // shown() does not reduce to empty.
            for (int i = mark[name]; i < m->all().size(); ++i)
                if (const QString s = shown(m->all().at(i)); !s.isEmpty())
                    got << s;
            const auto expected = c.received.find(name);
            // Members not named in `received` fall back to `others`, which in most cases is empty.
            const QStringList& want = expected == c.received.end() ? c.others : expected->second;
            // Joining with " | " compares order and count in a single string, and a failure prints
            // both sequences whole, tagged with the member's name.
            EXPECT_EQ(got.join(QStringLiteral(" | ")).toStdString(), want.join(QStringLiteral(" | ")).toStdString())
                << name.toStdString();
        }
    }
}

// The option itself: with a short timeout the invitation runs out by the
// server's clock, without a test's hand.
TEST_F(PracticeProposalsTest, AnInvitationRunsOutAfterTheTimeout)
{
    PracticeOptions o;
    // 200 ms is short enough that the server's own timer ends the invitation during the waits
    // below.
    o.invitationTimeoutMs = 200;
    ASSERT_NO_FATAL_FAILURE(begin(o));
    members.at("Ana")->send(toOne("Bora"));
    // Ana, the proposer, is expected to see "A81" and Bora, the invitee, "A9", with no call to
    // expireInvitations.
    EXPECT_GE(members.at("Ana")->waitFor([](const QString& m) { return m == "A81"; }), 0);
    EXPECT_GE(members.at("Bora")->waitFor([](const QString& m) { return m == "A9"; }), 0);
}

// Each invitation's timer ends that invitation only: one declined at once
// leaves its timer behind, which must not end the proposer's next.
TEST_F(PracticeProposalsTest, ATimerLeftFromAnEndedProposalLeavesTheNextInvitationOpen)
{
    // Under 2 s, where the server's timers fire in the order they were set.
    PracticeOptions o;
    // With 1900 ms, Ana's first timer fires about 1.9 s after her first proposal, and Lela's fires
    // shortly after that.
    o.invitationTimeoutMs = 1900;
    ASSERT_NO_FATAL_FAILURE(begin(o));
    RawMember& ana = *members.at("Ana");
    RawMember& ceca = *members.at("Ceca");
    RawMember& lela = *members.at("Lela");
    // Builds a predicate that matches one exact message. For example, is("A9") accepts "A9" only.
    const auto is = [](const char* kind) { return [kind](const QString& m) { return m == QLatin1String(kind); }; };
    // Started before Ana's first proposal, so it measures how long that proposal's timer has been
    // running.
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    ana.send(toOne("Bora"));
    // Ana's first invitation is open before Lela proposes, so its timer is set first.
    ASSERT_NO_FATAL_FAILURE(settle("Ana"));
    // Lela's invitation, set after Ana's first, runs out just after its
    // moment.
    lela.send(toOne("Zoran"));
    // Lela's invitation follows Ana's first, so its "A81" later shows that Ana's first timer has
    // already fired.
    ASSERT_NO_FATAL_FAILURE(settle("Lela"));
    // Ceca's invitation must run out well after Lela's, so that the moment
    // between the two leaves room for the checks below on a busy machine.
    {
        // A local event loop keeps Qt events processing while the test waits 800 ms. Ceca's
        // invitation therefore runs out at least 2.7 s after the first, well after Lela's.
        QEventLoop gap;
        QTimer::singleShot(800, &gap, &QEventLoop::quit);
        gap.exec();
    }
    // On a machine too slow to reach Ceca's invitation before Ana's first
    // timer could fire, the checks below would hold without meeting it.
    const auto tooLate = [&](const char* what) {
        // Builds the skip message with the elapsed time, so a slow run explains itself.
        return testing::Message() << what << " " << sinceFirst.elapsed() << " ms after Ana's first proposal was sent, "
                                  << "whose timer fires " << o.invitationTimeoutMs
                                  << " ms after it: the timer this test guards was not met";
    };
    // Bora declines, which ends Ana's first proposal but leaves its timer pending.
    members.at("Bora")->send(Chr(6) + QStringLiteral("1"));
    // Waits for whichever comes first: Bora's refusal or the first invitation's own timeout.
    const int answer = ana.waitFor([](const QString& m) { return m == "A?Bora" || m == "A81"; });
    ASSERT_GE(answer, 0);
    // If the timeout came first, the leftover timer never meets a second invitation, so the test
    // is skipped rather than passed.
    if (ana.all().at(answer) == "A81")
        GTEST_SKIP() << tooLate("Ana's first proposal ran out before Bora's no came,");
    // Measures the second invitation's age for the final check.
    QElapsedTimer sinceSecond;
    sinceSecond.start();
    ana.send(toOne("Ceca"));
    ASSERT_GE(ceca.waitFor(is("A:3001003Ana")), 0);
    // Past 1900 ms, the first timer may already have fired before Ceca's invitation existed, so
    // the checks below would prove nothing.
    if (sinceFirst.elapsed() >= o.invitationTimeoutMs)
        GTEST_SKIP() << tooLate("Ceca's invitation came");

    // Lela's timeout comes after Ana's first timer fires, so from here on the leftover timer has
    // fired.
    ASSERT_GE(lela.waitFor(is("A81")), 0);
    settleAll();
    // The leftover timer must not have ended the new invitation: Ceca has no "A9" and Ana has no
    // "A8".
    EXPECT_EQ(ceca.count(QStringLiteral("A9")), 0);
    EXPECT_EQ(ana.count(QStringLiteral("A8")), 0);
    // It runs out by its own time.
    EXPECT_GE(ceca.waitFor(is("A9"), 0, 10000), 0);
    EXPECT_GE(ana.waitFor(is("A81")), 0);
    // The second invitation lasted at least the full timeout, counted from when Ana sent it.
    EXPECT_GE(sinceSecond.elapsed(), o.invitationTimeoutMs);
}

}  // namespace
