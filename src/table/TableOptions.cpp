// The table options of the menus: spectators and smileys forbidden, the
// lobby beside the table, the separate server-messages window and the
// spread or compact hand.
#include "table/TableStart.h"

#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"
#include "state/Globals.h"
#include "session/Settings.h"
#include "table/TableSession.h"

namespace kv {

namespace {
// The ini section where each of these options is saved, so the next session's preparation and load
// can read it back.
const QString kPref = QStringLiteral("Pref");
// Design left edges, in twips at 96 dpi, of the anchor hand card for the spread and the compact
// hand; both are multiplied by DpiScale before use.
constexpr int kSpreadLeft = 300;
constexpr int kCompactLeft = 1470;
}  // namespace

// A spectator's pickers are never enabled, so they stay as DisSmajli left them.
void TableStart::EnaSmajli()
{
    if (g_.session.IsSpectating)
        return;
    Image6Face = kPickerFaceEnabled;
    t_.Picture4.Enabled = true;
    Image8Face = kPickerFaceEnabled;
    t_.Picture5.Enabled = true;
}

void TableStart::DisSmajli()
{
    Image6Face = kPickerFaceDisabled;
    t_.Picture4.Enabled = false;
    Image8Face = kPickerFaceDisabled;
    t_.Picture5.Enabled = false;
}

// The check flips on each click and tells the server: "5" after Chr(1) when unchecking (allowed),
// "4" when checking. Nothing goes to the ini, and PrepareTable unchecks the item for each table.
void TableStart::ZabraniKibicere()
{
    if (menu.mnZabKibic.Checked) {
        menu.mnZabKibic.Checked = false;
        sink_.SaljiS(QString(Chr(1)) + QStringLiteral("5"));
        t_.view().AddTableChatLine(QStringLiteral("Dozvolili ste kibicovanje partija!"), false);
    } else {
        menu.mnZabKibic.Checked = true;
        sink_.SaljiS(QString(Chr(1)) + QStringLiteral("4"));
        t_.view().AddTableChatLine(QStringLiteral("Zabranili ste kibicovanje partija!"), false);
    }
}

void TableStart::ZabraniSmajlije()
{
    // The choice is saved as Pref/Smiley, "1" for forbidden, which PrepareTable reads back to
    // check the item.
    if (menu.mnZabSmajli.Checked) {
        menu.mnZabSmajli.Checked = false;
        t_.view().AddTableChatLine(QStringLiteral("Dozvolili ste prijem i slanje smajlija!"), false);
        EnaSmajli();
        settings_.WriteIniValue(kPref, QStringLiteral("Smiley"), QStringLiteral("0"));
    } else {
        menu.mnZabSmajli.Checked = true;
        t_.view().AddTableChatLine(QStringLiteral("Zabranili ste prijem i slanje smajlija!"), false);
        DisSmajli();
        settings_.WriteIniValue(kPref, QStringLiteral("Smiley"), QStringLiteral("1"));
    }
}

void TableStart::PrikaziOnLinePartije()
{
    // The choice follows the lobby window's actual state, as the port reports it, not the menu
    // check; the check is set to match.
    if (port_.LobbyShownNormal()) {
        port_.HideLobby();
        t_.frmMenu.IgraciPartije.Checked = false;
    } else {
        port_.ShowLobbyBesideTable();
        t_.frmMenu.IgraciPartije.Checked = true;
    }
    t_.view().Repaint();
}

void TableStart::OdvojPoruke()
{
    if (!port_.ServerMessagesShown()) {
        port_.ShowServerMessages();
        menu.mnPorServer.Checked = true;
        port_.FokusTekstC();
        settings_.WriteIniValue(kPref, QStringLiteral("Poruke"), QStringLiteral("1"));
    } else {
        port_.CloseServerMessages();
        menu.mnPorServer.Checked = false;
        settings_.WriteIniValue(kPref, QStringLiteral("Poruke"), QStringLiteral("0"));
    }
}

void TableStart::mnRasKarte_Click()
{
    // A visible twelfth card means the hand is still being taken from the talon, so the layout is
    // not changed then.
    if (t_.P[11].Visible) {
        t_.view().AddTableChatLine(QStringLiteral("Promena nije moguća god kupovine karata!"), true);
        return;
    }
    RasiriKarte();
}

void TableStart::RasiriKarte()
{
    const SessionGlobals& s = g_.session;
    // A spectator's seats 4 to 6 stand for the watched seats 1 to 3.
    const int seat = s.IsSpectating ? s.MySeat - 3 : s.MySeat;
    // The spread layout is carried by the anchor cards' place, in whole
    // twips as the hand display places them.
    const int spread = int(bankersRound(kSpreadLeft * g_.window.DpiScale));
    // At DpiScale 1.25 the spread left is 375 and the compact left is bankersRound(1837.5) = 1838,
    // so an anchor at 375 means the hand is spread.
    const bool isSpread = t_.P[1].Left == spread || t_.P[10].Left == spread || t_.P[12].Left == spread;
    const int cards = t_.P[12].Visible ? 12 : 10;
    // Without a seat (a review) there is no hand to draw again.
    const bool hasHand = seat >= 1 && seat <= 3;
    // Going compact moves all three anchor cards; going spread moves only P[1] and first hides the
    // server-messages window. Both redraw the hand with 12 cards when P[12] shows, else 10.
    if (isSpread) {
        s_.mnRasKarte.Checked = false;
        const int compact = int(bankersRound(kCompactLeft * g_.window.DpiScale));
        t_.P[1].Left = compact;
        t_.P[10].Left = compact;
        t_.P[12].Left = compact;
        if (hasHand)
            t_.Prikazi(g_.table.Hands[seat], cards);
        port_.FokusTekstC();
        settings_.WriteIniValue(kPref, QStringLiteral("RasiriK"), QStringLiteral("0"));
    } else {
        port_.HideServerMessages();
        t_.P[1].Left = spread;
        if (hasHand)
            t_.Prikazi(g_.table.Hands[seat], cards);
        s_.mnRasKarte.Checked = true;
        settings_.WriteIniValue(kPref, QStringLiteral("RasiriK"), QStringLiteral("1"));
    }
}

}  // namespace kv
