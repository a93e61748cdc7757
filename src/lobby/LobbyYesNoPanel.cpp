// The lobby's yes/no panel: one question at a time (a new one replaces the
// one shown); the answer acts by the first four letters of the question key.
#include "lobby/LobbyModel.h"
#include "lobby/LobbyWindowModel.h"
#include "platform/Text.h"
#include "state/Globals.h"

namespace kv {

namespace {

// Caption offsets in twips inside a button: a press lowers the caption to 80 and a release leaves
// it at 60.
constexpr int kCaptionPressed = 80;
constexpr int kCaptionReleased = 60;

// Zero-pads to a minimum width of two, so 7 gives "07" and 12 gives "12".
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

void LobbyWindowModel::AskYesNo(const QString& text, const QString& key) { lobby_.AskYesNo(text, key); }

void LobbyWindowModel::cmdDa_MouseDown()
{
    cc11Face = kFacePressed;
    cc1.Top = kCaptionPressed;
}

void LobbyWindowModel::cmdNe_MouseDown()
{
    cc22Face = kFacePressed;
    cc2.Top = kCaptionPressed;
}

void LobbyWindowModel::cmdDa_MouseUp()
{
    cc11Face = kFaceNormal;
    cc1.Top = kCaptionReleased;
    // Only the yes answer closes the info panel, and it does so before the answer is acted on.
    host_.CloseInfoPanel();
    answer(true);
}

void LobbyWindowModel::cmdNe_MouseUp()
{
    cc22Face = kFaceNormal;
    cc2.Top = kCaptionReleased;
    answer(false);
}

void LobbyWindowModel::answer(bool yes)
{
    // The panel answers the question it shows now: a question that replaced
    // another is the one answered.
    lobby_.Picture8.Visible = false;
    LobbyGlobals& l = g_.lobby;
    // The key is read back from the frame's caption, not kept from AskYesNo; FriendshipMessage
    // sets it to "Pristajete:", which yields "Pris". A key matching no branch only hides the
    // panel.
    const QString key = lobby_.Frame1.Caption.left(4);
    const auto refusal = [this](const QString& text) { host_.AddLobbyChatLine(text, 2, false, true, 10, 0); };

    if (key == QLatin1String("Prih")) {
        host_.OdgNaPredlog(yes);
    } else if (key == QLatin1String("Sigu")) {
        // Both answers drop the pending request; a yes first sends it unchanged.
        if (yes)
            host_.SaljiS(l.PendingConfirmRequest);
        else
            refusal(QStringLiteral("! Odustali ste od prijave..."));
        l.PendingConfirmRequest.clear();
    } else if (key == QLatin1String("Poza")) {
        // The loan target is cleared only on refusal.
        if (yes) {
            host_.SaljiS(QStringLiteral("k") + l.LoanTarget);
        } else {
            refusal(QStringLiteral("! Odustali ste od pozajmljivanja..."));
            l.LoanTarget.clear();
        }
    } else if (key == QLatin1String("Pokl")) {
        if (yes) {
            // The gift message is Chr(1), "B", the target through padRight to 10 and two amount
            // digits. A yes keeps the target and amount, which GiftDone clears.
            host_.SaljiS(Chr(1) + QStringLiteral("B") + padRight(l.GiftTarget, 10) + twoDigits(l.GiftAmount));
        } else {
            refusal(QStringLiteral("! Odustali ste od poklanjanja..."));
            l.GiftTarget.clear();
            l.GiftAmount = 0;
        }
    } else if (key == QLatin1String("Pred")) {
        if (yes)
            host_.SaljiS(Chr(1) + QStringLiteral("M1") + l.FriendRequestTarget);
    } else if (key == QLatin1String("Pris")) {
        // Acts only on a request that FriendshipMessage marked with a leading "0": the mark is
        // dropped, so "0" plus a name sends Chr(1), "M2" or "M3", then the name.
        if (l.PendingConfirmRequest.startsWith(QLatin1Char('0'))) {
            host_.SaljiS(Chr(1) + (yes ? QStringLiteral("M2") : QStringLiteral("M3")) + l.PendingConfirmRequest.mid(1));
            l.PendingConfirmRequest.clear();
        }
    }
}

} // namespace kv
