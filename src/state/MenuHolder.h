#pragma once
// The one model of the pop-up menu holders `frmMenu`, `frmMenu1` and
// `frmMenu2`: the state of their items (caption, check mark, enabled,
// visible). The client owns it; every subsystem reads and sets the items of
// its own features here, and the windows mirror them into their menus.
#include <QString>
#include <array>

namespace kv {

struct MenuItemState {
    QString Caption;
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
};

// `frmMenu`: the menus of the table, the lobby's lists, the club, the photo
// windows and the notification-area icon.
struct FrmMenuModel {
    // The table menu and the seat menus.
    // Hidden until the table preparation offers them to a seated player; the
    // end is proposed only once a hand has ended, so it starts disabled.
    MenuItemState mnZavPart{QStringLiteral("Predloži ZAVRŠETAK partije"), false, false};
    MenuItemState mnBrisanjePartije{QStringLiteral("Predloži BRISANJE partije"), true, false};
    MenuItemState mnPreuzmiPad{QStringLiteral("Preuzmi pad")};
    MenuItemState Meni3{QStringLiteral(" Kraj")};
    // Hidden until the table preparation offers the take-back.
    MenuItemState mnVratiPotez{QStringLiteral("Vrati potez"), false, false};
    MenuItemState mnPredajRuku;
    MenuItemState mnIstorija{QStringLiteral("Podsetnik")};
    MenuItemState Meni1{QStringLiteral("Moji štihovi")};
    MenuItemState mnPrethodneRuke;
    MenuItemState dm2{QStringLiteral("Vidi karte igraca kada ne pratite")};
    // The tips item: the account information shows or hides it; its check
    // mark means the user does not want tips.
    MenuItemState mnUputstva;
    std::array<MenuItemState, 2> mnSortKart1{
        MenuItemState{QStringLiteral("Od manjih prema većim")},
        MenuItemState{QStringLiteral("Od većih prema manjim")}};
    // The sound items of the table menu and of the lobby menu; a playing
    // error disables both for the rest of the run.
    MenuItemState Zvuk1;
    MenuItemState mnZvuk;
    // The other seats' photo items wait for their photos.
    MenuItemState mnSlikaIgraca2{QStringLiteral(" Veća slika"), false};
    // Lobby pop-up items that the club messages and presence switch.
    MenuItemState mnZauzetost{QStringLiteral("Zauzetost")};
    MenuItemState mnPokloniKredite{QStringLiteral("Pokloni kredite"), false};
    MenuItemState MIzvUplata{QStringLiteral("Izvršena uplata"), false};
    MenuItemState Grid2_kibic;
    MenuItemState mnPregledC{{}, true, false};
    MenuItemState mnPregled{QStringLiteral("Pregled"), true, false};
    MenuItemState PromIgraca{QStringLiteral("Promeni igrača")};
    MenuItemState mnPozajmica{QStringLiteral("Pozajmi kredit"), false};
    MenuItemState mnSUcitajPartiju{QStringLiteral("Učitaj ruku")};
    // The rest of the judging menu (mnSudjenje "Suđenje").
    MenuItemState mnSBrojPartija{QStringLiteral("Broj ruku za suđenje")};
    MenuItemState mnSStatistika{QStringLiteral("Moja statistika")};
    MenuItemState mnSlikaIgraca3{QStringLiteral(" Veća slika"), false};
    // The password items of the club menu: remember or forget, change.
    MenuItemState BrisiSifru{QStringLiteral("Zapamti lozinku...")};
    // The notification-area icon's menu mnMinimiz.
    MenuItemState mnOtvori;
    MenuItemState mnCOtvori;  // a separator
    MenuItemState mnOKraj{QStringLiteral("Kraj")};
    MenuItemState PromenaSifre{QStringLiteral("Promeni lozinku..."), false};
    // The lobby lists' pop-up menus: the own row (Grid1_Ja), another member
    // (Grid1_On), a seat of a running game (Grid2_RM), a free seat of an open
    // table (mnGrid22) and the user's own seat there (mnGrid222).
    MenuItemState MPreosKred{QStringLiteral("Preostali krediti")};
    MenuItemState mnPozajmljeniK{QStringLiteral("Pozajmljeni krediti"), false};
    MenuItemState mnPoklonjeniKrediti{QStringLiteral("Poklonjeni krediti"), false};
    MenuItemState MPredPart{QStringLiteral(" "), false};
    MenuItemState MPredPartKredit{QStringLiteral(" "), false};
    MenuItemState mnUkloniIgraca{QStringLiteral("Ukloni igrača"), true, false};
    MenuItemState mnCrtaUkloniIgraca{QStringLiteral("-"), true, false};
    MenuItemState mnImaLigaKup{QStringLiteral("Status sledeće partije"), false};
    MenuItemState mnPrijatelj{QStringLiteral("Prijatelj"), false};
    MenuItemState mnStatusSledeceP;
    MenuItemState Grid2_odigrane;
    MenuItemState Grid2_igraci;
    MenuItemState mnDrNik{{}, true, false};
    // The member menus' report items, and the gift submenu's amounts 1, 5, 10.
    MenuItemState MStat{QStringLiteral("Moja statistika")};
    MenuItemState MVrOdziva{QStringLiteral("Moj odziv")};
    MenuItemState MPrekPart{QStringLiteral("Prekinute partije")};
    MenuItemState MMedjDueli{QStringLiteral("Međusobni dueli")};
    MenuItemState MStatIgraca{QStringLiteral("Statistika igrača")};
    MenuItemState mnDrugiNik{QStringLiteral("Drugi nik igrača"), true, false};
    MenuItemState MOdzivIgraca{QStringLiteral("Odziv igrača")};
    std::array<MenuItemState, 3> mnPoklon{MenuItemState{QStringLiteral("1")}, MenuItemState{QStringLiteral("5")},
                                          MenuItemState{QStringLiteral("10")}};
    MenuItemState mnUkljuciSeUPartiju{QStringLiteral("Uključi se u partiju")};
    MenuItemState mnIskljuciSeIzPartije{QStringLiteral("Isključi se iz partije")};
    // The table options item that shows the lobby beside the table: one item,
    // which the table and the lobby both set; checked while the lobby is
    // shown beside the table.
    MenuItemState IgraciPartije{QStringLiteral("Prikazi Online igrače i partije")};
    // The chat panes' pop-up menu `RadiText`, in its order (CRadiText is the
    // separator).
    MenuItemState ObrisiProzor{QStringLiteral("Obriši prozor"), false};
    MenuItemState KomandeUput{QStringLiteral("Komande")};
    MenuItemState CRadiText{QStringLiteral("-")};
    MenuItemState ZapamtiText{QStringLiteral("Reklamiraj tekst Administratoru"), false};
    MenuItemState mnZapamtiTekst{QStringLiteral("Zapamti tekst")};
};

// `frmMenu1`: the competitions menu. The sign-up items are disabled until the
// member's status allows them.
struct FrmMenu1Model {
    MenuItemState mnKupOnLine{QStringLiteral("Kup OnLine"), false};
    MenuItemState mnIgramLigu{QStringLiteral("Igram Ligu"), false};
    MenuItemState mnIgramVLigu{QStringLiteral("Igram Ligu"), false};
};

// `frmMenu2`: the statistics menu and the canned chat replies; their items
// keep their design state (all enabled and visible, none checked) until a
// feature changes one.
struct FrmMenu2Model {
    // The statistics menu `mnStatistike`.
    MenuItemState mnStatistike{QStringLiteral("Statistike")};
    MenuItemState StatKlub{QStringLiteral("Statistika Kluba")};
    MenuItemState mnTop15Rejting{QStringLiteral("Top 15 rejting")};
    MenuItemState mnTop15Rejting1{QStringLiteral("Poslednjih 30 dana")};
    MenuItemState mnTop15Rejting2{QStringLiteral("Ukupno")};
    MenuItemState mnStatPart{QStringLiteral("Broj partija")};
    std::array<MenuItemState, 5> mnStatGraf{
        MenuItemState{QStringLiteral("Poslednjih 7 dana")}, MenuItemState{QStringLiteral("Poslednjih 30 dana")},
        MenuItemState{QStringLiteral("Godišnji")}, MenuItemState{QStringLiteral("-")},
        MenuItemState{QStringLiteral("Top 15 dnevni")}};
    MenuItemState StatKlubB{QStringLiteral("Broj bula")};
    std::array<MenuItemState, 5> mnStatGrafB{
        MenuItemState{QStringLiteral("Poslednjih 7 dana")}, MenuItemState{QStringLiteral("Poslednjih 30 dana")},
        MenuItemState{QStringLiteral("Godišnji")}, MenuItemState{QStringLiteral("-")},
        MenuItemState{QStringLiteral("Top 15 dnevni")}};
    MenuItemState mnPos10{QStringLiteral("Poslednjih 10 partija")};
    MenuItemState mnPosOdjav{QStringLiteral("Poslednji odjavljeni")};
    // The canned replies to a waiting invitation (`mnPorChat`) and to the
    // other players at the table (`mnPorIgra`); "-" is a separator.
    std::array<MenuItemState, 6> mnPorChat1{
        MenuItemState{QStringLiteral("Ne mogu, već imam dogovorenu partiju...")},
        MenuItemState{QStringLiteral("Ne mogu, čekam igrača zbog prekinute partije...")},
        MenuItemState{QStringLiteral("Ne mogu, čekam nekog za Ligu...")},
        MenuItemState{QStringLiteral("Ne mogu, uskoro se isključujem...")},
        MenuItemState{QStringLiteral("-")},
        MenuItemState{QStringLiteral("Igraćemo, samo da završim nešto...")}};
    std::array<MenuItemState, 4> mnPorIgra1{
        MenuItemState{QStringLiteral("Pauziram, vraćam se za vrlo brzo...")},
        MenuItemState{QStringLiteral("-")},
        MenuItemState{QStringLiteral("Moram da prekinem, nastavićemo kasnije...")},
        MenuItemState{QStringLiteral("Moram da prekinem, nastavićemo neki drugi dan...")}};
};

struct MenuHolderModel {
    FrmMenuModel frmMenu;
    FrmMenu1Model frmMenu1;
    FrmMenu2Model frmMenu2;
};

} // namespace kv
