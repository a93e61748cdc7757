/*
 * Exercises the lobby's yes/no panel. `AskYesNo` shows `Picture8`, with the question and a key
 * caption in `Frame1`. The Da and Ne handlers hide the panel and act by key: they send a request,
 * print a line, or call the host. They build requests from the targets that `prepare` stores in
 * `g.lobby`, as the lobby's menus would. Each answer row runs on a fresh rig, and a last test
 * checks the faces and caption offsets of the two buttons.
 */
#include "lobby/LobbyFakes.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

using namespace kv;
using kvtest::LobbyRig;

namespace {

// One row per key and answer. An empty `sent`, `line` or `call` means that effect must be absent.
struct Answer {
    const char* key;
    bool yes;
    QString sent;  // empty: nothing sent
    QString line;  // empty: no line
    QString call;  // an extra host call expected, or empty
};

void prepare(LobbyRig& r)
{
    LobbyGlobals& l = r.g.lobby;
    l.LoanTarget = QStringLiteral("Bora");
    l.GiftTarget = QStringLiteral("Ana");
    // Shown as two digits in the gift request: 5 becomes "05".
    l.GiftAmount = 5;
    l.FriendRequestTarget = QStringLiteral("Cica");
}

} // namespace

// The questions whose data the lobby's own menus store. The sign-up and the
// friendship questions, whose request other parts of the client store, are
// answered through real clients (LeaguesE2ETest, LobbyControlsE2ETest).
TEST(LobbyYesNoPanel, EachKeyActsOnItsAnswer)
{
    const QString one = Chr(1);
    // A loan sends "k" + the name with no padding. A gift pads the name to ten characters and the
    // amount to two. Declining a friendship is silent, and an unknown key only closes the panel.
    const Answer answers[] = {
        {"Prihvatate predlog:", true, {}, {}, "OdgNaPredlog(1)"},
        {"Prihvatate predlog:", false, {}, {}, "OdgNaPredlog(0)"},
        {"Pozajmljujete:", true, "kBora", {}, {}},
        {"Pozajmljujete:", false, {}, "! Odustali ste od pozajmljivanja...|201|10|0", {}},
        {"Poklanjate:", true, one + "BAna       05", {}, {}},
        {"Poklanjate:", false, {}, "! Odustali ste od poklanjanja...|201|10|0", {}},
        {"Predlažete:", true, one + "M1Cica", {}, {}},
        {"Predlažete:", false, {}, {}, {}},
        {"Nešto drugo", true, {}, {}, {}},
    };
    for (const Answer& a : answers) {
        LobbyRig r;
        prepare(r);
        const QString key = QString::fromUtf8(a.key);
        r.model.AskYesNo(QStringLiteral("Pitanje"), key);
        EXPECT_TRUE(r.lobby.Picture8.Visible);
        if (a.yes) {
            // Down then up, as a real click. The last test shows that up alone already answers.
            r.model.cmdDa_MouseDown();
            r.model.cmdDa_MouseUp();
        } else {
            r.model.cmdNe_MouseDown();
            r.model.cmdNe_MouseUp();
        }
        const std::string what = a.key + std::string(a.yes ? " Da" : " Ne");
        EXPECT_FALSE(r.lobby.Picture8.Visible) << what;
        EXPECT_EQ(r.host.sent, a.sent.isEmpty() ? QStringList() : QStringList({a.sent})) << what;
        EXPECT_EQ(r.host.lines, a.line.isEmpty() ? QStringList() : QStringList({a.line})) << what;
        if (!a.call.isEmpty()) {
            EXPECT_TRUE(r.host.calls.contains(a.call)) << what;
        }
        // "Da" closes the info pane, "Ne" leaves it.
        EXPECT_EQ(r.host.calls.contains("CloseInfoPanel"), a.yes) << what;
        // Answering never rewrites the key caption.
        EXPECT_EQ(r.lobby.Frame1.Caption, key) << what;  // left as it was
    }
}

TEST(LobbyYesNoPanel, TheAnswersDataStaysOrGoesAsTheServerNeedsIt)
{
    LobbyRig r;
    prepare(r);
    r.model.AskYesNo(QStringLiteral("Bora"), QStringLiteral("Pozajmljujete:"));
    r.model.cmdDa_MouseUp();
    EXPECT_EQ(r.g.lobby.LoanTarget, "Bora");  // the server's answer prints it
    // Declining the gift clears both its target and its amount.
    r.model.AskYesNo(QStringLiteral("Ana"), QStringLiteral("Poklanjate:"));
    r.model.cmdNe_MouseUp();
    EXPECT_TRUE(r.g.lobby.GiftTarget.isEmpty());
    EXPECT_EQ(r.g.lobby.GiftAmount, 0);
    // Declining the friendship keeps its target.
    r.model.AskYesNo(QStringLiteral("Cica"), QStringLiteral("Predlažete:"));
    r.model.cmdNe_MouseUp();
    EXPECT_EQ(r.g.lobby.FriendRequestTarget, "Cica");
}

TEST(LobbyYesNoPanel, PressedButtonsShowTheirPressedFaceAndLowerTheCaption)
{
    LobbyRig r;
    // The Da caption starts at 90, drops to 80 while pressed and ends at 60 after release, not
    // back at 90. The Ne caption does the same from 80 to 60.
    EXPECT_EQ(r.model.cc1.Top, 90);
    r.model.cmdDa_MouseDown();
    EXPECT_EQ(r.model.cc11Face, LobbyWindowModel::kFacePressed);
    EXPECT_EQ(r.model.cc1.Top, 80);
    r.model.cmdDa_MouseUp();
    EXPECT_EQ(r.model.cc11Face, LobbyWindowModel::kFaceNormal);
    EXPECT_EQ(r.model.cc1.Top, 60);
    r.model.cmdNe_MouseDown();
    EXPECT_EQ(r.model.cc22Face, LobbyWindowModel::kFacePressed);
    EXPECT_EQ(r.model.cc2.Top, 80);
    r.model.cmdNe_MouseUp();
    EXPECT_EQ(r.model.cc2.Top, 60);
}
