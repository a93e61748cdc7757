/*
 * Turns the name of a clicked table-window menu item into its action. `click` looks the name up in
 * a fixed table of handlers, then in the help pages, and reports whether either one took it. Some
 * handlers hand over to `TableEngine`, `TableStart` or `TableSession`. The rest act here: they
 * read and change the shared `Globals`, send wire messages through `MessageSink`, save choices
 * under the "Pref" settings section and post feedback lines to the table chat through `t_.view()`.
 * Response-time questions pass through a `ResponseTimeQuery`, so a second question waits until the
 * first is answered.
 */
#include "table/TableMenus.h"

#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"
#include "state/Globals.h"
#include "session/Settings.h"
#include "shell/ResponseTimeQuery.h"
#include "table/TableSession.h"
#include "table/TableStart.h"
#include "state/MenuHolder.h"

namespace kv {

namespace {
// Settings section that every preference written here goes under.
const QString kPref = QStringLiteral("Pref");
// Chat notice shown when the user tries to change the card sort while `P[11]` is visible.
const QString kBuyingRefusal = QStringLiteral("Promena nije moguća god kupovine karata!");
// Seat-indexed arrays (`PauseTotal`, `PlayerNames`, `Hands`, `Vreme`) are read only for seats
// 1..3, so seat 0 or an unparsed value is turned away.
bool validSeat(int seat) { return seat >= 1 && seat <= 3; }
}  // namespace

TableMenus::TableMenus(Globals& g, TableEngine& table, TableStart& start, TableSession& session, Settings& settings,
                       MessageSink& sink, ResponseTimeQuery& ownQuery, ResponseTimeQuery& playerQuery,
                       TableMenusPort& port)
    : g_(g),
      t_(table),
      start_(start),
      session_(session),
      settings_(settings),
      sink_(sink),
      ownQuery_(ownQuery),
      playerQuery_(playerQuery),
      port_(port)
{
}

// Scans the table in order and runs the first handler whose name matches exactly. Array items
// carry their index in the name, so "mnKarte1(1)" runs `mnKarte1_Click(1)`. Names found in neither
// table return false and are left to the caller.
bool TableMenus::click(const QString& item)
{
    using Handler = std::function<void()>;
    const std::pair<const char*, Handler> handlers[] = {
        {"mnPreuzmiPad", [this] { t_.mnPreuzmiPad_Click(); }},
        {"mnPredajRuku", [this] { t_.PredajRuku(); }},
        {"mnVratiPotez", [this] { mnVratiPotez_Click(); }},
        {"mnZavPart", [this] { mnZavPart_Click(); }},
        {"mnBrisanjePartije", [this] { mnBrisanjePartije_Click(); }},
        {"mnSlikaIgraca2", [this] { photo_Click(PhotoItem::SlikaIgraca2); }},
        {"mnSlikaIgraca3", [this] { photo_Click(PhotoItem::SlikaIgraca3); }},
        {"mnMojaSlika", [this] { photo_Click(PhotoItem::MojaSlika); }},
        {"OdzivIgraca", [this] { OdzivIgraca_Click(); }},
        {"mnMojOdziv", [this] { mnMojOdziv_Click(); }},
        {"mnVrPauze", [this] { mnVrPauze_Click(); }},
        {"mnVrPauzeJa", [this] { mnVrPauzeJa_Click(); }},
        {"mnDozPauza", [this] { mnDozPauza_Click(); }},
        {"mnZabKibic", [this] { start_.ZabraniKibicere(); }},
        {"mnZabSmajli", [this] { start_.ZabraniSmajlije(); }},
        {"mnPorServer", [this] { start_.OdvojPoruke(); }},
        {"IgraciPartije", [this] { start_.PrikaziOnLinePartije(); }},
        {"mnRasKarte", [this] { start_.mnRasKarte_Click(); }},
        {"mnRezZavPart1(0)", [this] { mnRezZavPart1_Click(0); }},
        {"mnRezZavPart1(1)", [this] { mnRezZavPart1_Click(1); }},
        {"mnRezZavPart1(2)", [this] { mnRezZavPart1_Click(2); }},
        {"mnKarte1(0)", [this] { session_.mnKarte1_Click(0); }},
        {"mnKarte1(1)", [this] { session_.mnKarte1_Click(1); }},
        {"mnSortKart1(0)", [this] { mnSortKart1_Click(0); }},
        {"mnSortKart1(1)", [this] { mnSortKart1_Click(1); }},
        {"Zvuk1", [this] { Zvuk_Click(t_.frmMenu.Zvuk1.Checked); }},
        {"Opr", [this] { Opr_Click(); }},
    };
    // A match runs its handler and stops the search, so the help pages are looked at only for
    // names missing from the handler table.
    for (const auto& [name, handler] : handlers) {
        if (item == QLatin1String(name)) {
            handler();
            return true;
        }
    }
    for (const HelpPage& page : kHelpPages) {
        if (item == QLatin1String(page.item)) {
            openHelpPage(QLatin1String(page.path));
            return true;
        }
    }
    return false;
}

// Undo is ignored while the yes/no panel `PKrajP` is showing.
void TableMenus::mnVratiPotez_Click()
{
    if (!t_.PKrajP.Visible)
        t_.VratiPotez();
}

// Nothing is proposed while `DeleteGameProposed` is set or the user is spectating.
void TableMenus::mnZavPart_Click()
{
    if (g_.table.DeleteGameProposed || g_.session.IsSpectating)
        return;
    t_.mnZavPart_Click();
}

void TableMenus::mnBrisanjePartije_Click()
{
    // A spectator's proposal would reach nobody: his table messages are
    // never sent.
    if (g_.table.EndGameProposed || g_.session.IsSpectating)
        return;
    t_.mnBrisanjePartije_Click();
}

// Finds the seat whose `Igrac1` caption equals the lobby's selected player, then reports that
// seat's pause total. A negative total is shown as zero. If no caption matches, nothing is shown.
void TableMenus::mnVrPauze_Click()
{
    const QString& name = g_.lobby.SelectedPlayer;
    for (int i = 1; i <= 3; ++i) {
        if (t_.Igrac1[i].Caption == name) {
            t_.view().AddTableChatLine(QStringLiteral("Ukupno vreme pauziranja igrača ") + name + QStringLiteral(" je: ")
                                           + TableEngine::FormatMinutesSeconds(qMax(0, g_.table.PauseTotal[i])),
                                       false);
            return;
        }
    }
}

// Reports the user's own pause total. If the user holds no seat from 1 to 3, nothing is shown.
void TableMenus::mnVrPauzeJa_Click()
{
    const int seat = g_.session.MySeat;
    if (!validSeat(seat))
        return;
    t_.view().AddTableChatLine(
        QStringLiteral("Vaše ukupno vreme pauziranja je ") + TableEngine::FormatMinutesSeconds(qMax(0, g_.table.PauseTotal[seat])), false);
}

// Sends "L" with the user's seat and then the clicked seat; for example, seat 1 clicking seat 3
// sends "L13". It then flips the local permission. Granting it also zeroes that seat's current
// pause and hides its `Vreme` label.
void TableMenus::mnDozPauza_Click()
{
    const int seat = g_.table.ClickedSeat;
    if (!validSeat(seat))
        return;
    // The permission keeps its wire form: every client toggles its own copy.
    sink_.Salji(QStringLiteral("L") + QString::number(g_.session.MySeat) + QString::number(seat));
    if (g_.table.PausePermitted[seat]) {
        t_.view().AddTableChatLine(
            QStringLiteral("Ukinuli ste dozvolu pauziranja igraču ") + g_.lobby.SelectedPlayer, false);
        g_.table.PausePermitted[seat] = false;
    } else {
        t_.view().AddTableChatLine(QStringLiteral("Dozvolili ste pauziranje igraču ") + g_.lobby.SelectedPlayer,
                                   false);
        g_.table.PausePermitted[seat] = true;
        g_.table.PauseCurrent[seat] = 0;
        t_.Vreme[seat].Visible = false;
    }
}

// The two players' photo items live in `frmMenu`, and the user's own photo item lives in the
// start-up menu.
MenuItemState& TableMenus::photoItem(PhotoItem item)
{
    switch (item) {
    case PhotoItem::SlikaIgraca2:
        return t_.frmMenu.mnSlikaIgraca2;
    case PhotoItem::SlikaIgraca3:
        return t_.frmMenu.mnSlikaIgraca3;
    case PhotoItem::MojaSlika:
        break;
    }
    return start_.menu.mnMojaSlika;
}

// When the photo's seat is not 1..3, an empty name is passed to `PhotoAddress::toggle`.
void TableMenus::photo_Click(PhotoItem item)
{
    const int seat = PhotoAddress::seatOf(item, g_.session.MySeat);
    const QString name = validSeat(seat) ? g_.table.PlayerNames[seat] : QString();
    const PhotoToggle toggle = PhotoAddress::toggle(photoItem(item), item, g_.session.MySeat, WebSite, name);
    port_.ReloadPhoto(toggle.seat, toggle.url);
}

// Returns false when `q.ask` allows the question to go out. Otherwise it posts "Sačekajte
// odgovor!" to the table chat and returns true, so the caller sends nothing.
bool TableMenus::refusedWhilePending(ResponseTimeQuery& q)
{
    if (q.ask(t_.view().IsTableWindowInView()))
        return false;
    t_.view().AddTableChatLine(QStringLiteral("Sačekajte odgovor!"), false);
    return true;
}

// Asks for the selected player's response time: Chr(3), then '1', then the name.
void TableMenus::OdzivIgraca_Click()
{
    if (!refusedWhilePending(playerQuery_))
        sink_.SaljiS(QString(Chr(3)) + QLatin1Char('1') + g_.lobby.SelectedPlayer);
}

// Asks for the user's own response time: Chr(3), then '0'.
void TableMenus::mnMojOdziv_Click()
{
    if (!refusedWhilePending(ownQuery_))
        sink_.SaljiS(QString(Chr(3)) + QLatin1Char('0'));
}

// Works like a radio group: only the chosen item of indices 0..2 stays checked. The index is saved
// as "RezultatiPartija" and becomes `FinishedGamesFilter`. Any other index is ignored.
void TableMenus::mnRezZavPart1_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    for (int i = 0; i <= 2; ++i)
        start_.menu.mnRezZavPart1[i].Checked = i == index;
    settings_.WriteIniValue(kPref, QStringLiteral("RezultatiPartija"), QString::number(index));
    g_.session.FinishedGamesFilter = index;
}

// Refused while `P[11]` is visible. Otherwise it checks one sort item and unchecks the other,
// saves "SortK" and recomputes the hand stacking. It then hides cards `P[1..12]` and redraws the
// 10 cards of the shown seat: the spectator's view seat or the user's own seat.
void TableMenus::mnSortKart1_Click(int index)
{
    if (index != 0 && index != 1)
        return;
    if (t_.P[11].Visible) {
        t_.view().AddTableChatLine(kBuyingRefusal, true);
        return;
    }
    t_.frmMenu.mnSortKart1[index].Checked = true;
    t_.frmMenu.mnSortKart1[1 - index].Checked = false;
    g_.settings.CardSortOrder = index;
    settings_.WriteIniValue(kPref, QStringLiteral("SortK"), QString::number(index));
    session_.HandCardStacking = TableSession::handCardStacking(index);
    for (int i = 1; i <= 12; ++i)
        t_.P[i].Visible = false;
    const int seat = g_.session.IsSpectating ? ValInt(g_.lobby.SpectatorViewSeat) : g_.session.MySeat;
    if (validSeat(seat))
        t_.Prikazi(g_.table.Hands[seat], 10);
}

// Sets `Zvuk1` and `mnZvuk` to the opposite of the state before the click and saves "1" for on and
// "3" for off. For example, `checkedBefore` = true turns sound off and saves "3".
void SwitchSound(FrmMenuModel& menu, Globals& g, Settings& settings, bool checkedBefore)
{
    const bool on = !checkedBefore;
    menu.Zvuk1.Checked = on;
    menu.mnZvuk.Checked = on;
    const QString value = on ? QStringLiteral("1") : QStringLiteral("3");
    g.settings.SoundSetting = value;
    settings.WriteIniValue(kPref, QStringLiteral("Zvuk"), value);
}

// Gets `Zvuk1.Checked` as it stood when the click was dispatched, and `SwitchSound` flips it.
void TableMenus::Zvuk_Click(bool checkedBefore) { SwitchSound(t_.frmMenu, g_, settings_, checkedBefore); }

// The page address is `WebSite` with the help page's path appended.
void TableMenus::openHelpPage(const QString& path)
{
    // A failure to open the page is not reported.
    port_.OpenUrl(WebSite + path);
}

void TableMenus::Opr_Click()
{
    port_.ShowAbout();
}

}  // namespace kv
