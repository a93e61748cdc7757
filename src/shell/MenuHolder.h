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
    MenuItemState mnZavPart{QStringLiteral("Predloži ZAVRŠETAK partije")};
    MenuItemState mnBrisanjePartije{QStringLiteral("Predloži BRISANJE partije")};
    MenuItemState mnPreuzmiPad{QStringLiteral("Preuzmi pad")};
    MenuItemState Meni3{QStringLiteral(" Kraj")};
    MenuItemState mnVratiPotez;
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
    MenuItemState mnSlikaIgraca2{QStringLiteral(" Veća slika")};
    // Lobby pop-up items that the club messages and presence switch.
    MenuItemState mnZauzetost{QStringLiteral("Zauzetost")};
    MenuItemState mnPokloniKredite{QStringLiteral("Pokloni kredite")};
    MenuItemState MIzvUplata{QStringLiteral("Izvršena uplata")};
    MenuItemState Grid2_kibic;
    MenuItemState mnPregledC{{}, true, false};
    MenuItemState mnPregled{{}, true, false};
    MenuItemState PromIgraca{QStringLiteral("Promeni igrača")};
    MenuItemState mnPozajmica{QStringLiteral("Pozajmi kredit")};
    MenuItemState mnSUcitajPartiju{QStringLiteral("Učitaj ruku")};
    MenuItemState mnSlikaIgraca3{QStringLiteral(" Veća slika")};
    // The password items of the club menu: remember or forget, change.
    MenuItemState BrisiSifru{QStringLiteral("Zapamti lozinku...")};
    MenuItemState PromenaSifre{QStringLiteral("Promeni lozinku..."), false};
    // The lobby's own state of the table menu's item that shows the lobby
    // beside the table.
    MenuItemState IgraciPartije{QStringLiteral("Prikazi Online igrače i partije")};
};

// `frmMenu1`: the competitions menu. The sign-up items are disabled until the
// member's status allows them.
struct FrmMenu1Model {
    MenuItemState mnKupOnLine{QStringLiteral("Kup OnLine"), false};
    MenuItemState mnIgramLigu{QStringLiteral("Igram Ligu"), false};
    MenuItemState mnIgramVLigu{QStringLiteral("Igram Ligu"), false};

    // The rest of the competitions menu `mnLigaKup`, in design order. An item
    // with a caption of one blank gets its caption from the periods ("Ah");
    // "-" is a separator.
    MenuItemState mnLiga{QStringLiteral("Mesečna Liga")};
    MenuItemState mnLPrijavaS{QStringLiteral(" ")};
    MenuItemState mnLPrijavljeniS{QStringLiteral(" ")};
    MenuItemState mnLCrtaS1{QStringLiteral("-")};
    MenuItemState mnLPrijavaS1{QStringLiteral(" ")};
    MenuItemState mnLPrijavljeniS1{QStringLiteral(" ")};
    MenuItemState mnLCrtaS3{QStringLiteral("-")};
    MenuItemState mnLTabelaS{QStringLiteral(" ")};
    MenuItemState mnLTabelaSBonus{QStringLiteral(" ")};
    MenuItemState mnLMojePS{QStringLiteral(" ")};
    MenuItemState mnLCrtaS2{QStringLiteral("-")};
    MenuItemState mnLKonacniS{QStringLiteral(" ")};
    MenuItemState mnCrtaLK{QStringLiteral("-")};
    MenuItemState mnLCrtaK4{QStringLiteral("-"), true, false};
    MenuItemState StampaLiga{QStringLiteral("Štampa liga"), true, false};
    MenuItemState mnVLiga{QStringLiteral("Nedeljna Liga")};
    MenuItemState mnVLPrijavaS{QStringLiteral(" ")};
    MenuItemState mnVLPrijavljeniS{QStringLiteral(" ")};
    MenuItemState mnVLCrtaS1{QStringLiteral("-")};
    MenuItemState mnVLPrijavaS1{QStringLiteral(" ")};
    MenuItemState mnVLPrijavljeniS1{QStringLiteral(" ")};
    MenuItemState mnVLCrtaS3{QStringLiteral("-")};
    MenuItemState mnVLTabelaS{QStringLiteral(" ")};
    MenuItemState mnVLTabelaSBonus{QStringLiteral(" ")};
    MenuItemState mnVLMojePS{QStringLiteral(" ")};
    MenuItemState mnVLCrtaS2{QStringLiteral("-")};
    MenuItemState mnVLKonacniS{QStringLiteral(" ")};
    MenuItemState mnVLCrtaIL{QStringLiteral("-")};
    MenuItemState mnKup{QStringLiteral("Kup")};
    MenuItemState mnKPrijavaS{QStringLiteral(" ")};
    MenuItemState mnKPrijavljeniS{QStringLiteral(" ")};
    MenuItemState mnKCrtaS1{QStringLiteral("-")};
    MenuItemState mnKPrijavljeniS1{QStringLiteral(" ")};
    MenuItemState mnKTekuceS{QStringLiteral(" ")};
    MenuItemState mnKSledeceS{QStringLiteral(" ")};
    MenuItemState mnKCrtaS2{QStringLiteral("-")};
    MenuItemState mnKTabelaS{QStringLiteral(" ")};
    MenuItemState mnKMojePS{QStringLiteral(" ")};
    MenuItemState mnKCrtaS3{QStringLiteral("-")};
    MenuItemState mnKKonacniS{QStringLiteral(" ")};
    MenuItemState mnRangListaS{QStringLiteral(" ")};
    MenuItemState mnCrtaLK1{QStringLiteral("-")};
    MenuItemState mnKCrtaK4{QStringLiteral("-"), true, false};
    MenuItemState StampaKup{QStringLiteral("Štampa kup"), true, false};
    MenuItemState mnCrtaPrijatelji2{QStringLiteral("-")};
    MenuItemState mnPrijatelji{QStringLiteral("Prijatelji")};
    std::array<MenuItemState, 2> mnPrijateljiTabela{MenuItemState{QStringLiteral("Tabela za tekući mesec")},
                                                    MenuItemState{QStringLiteral("Tabela za prethodni mesec")}};
    MenuItemState mnCrtaPrijatelji{QStringLiteral("-")};
    MenuItemState mnPartijePrijatelji{QStringLiteral("Partije u tekućem mesecu")};
    MenuItemState mnCrtaPrijatelji1{QStringLiteral("-")};
    MenuItemState mnIzabraniPrijatelji{QStringLiteral("Izabrani prijatelji")};
};

// `frmMenu2`: the statistics menu and the canned chat replies; their items
// keep their design state (all enabled and visible, none checked) until a
// feature changes one.
struct FrmMenu2Model {};

struct MenuHolderModel {
    FrmMenuModel frmMenu;
    FrmMenu1Model frmMenu1;
    FrmMenu2Model frmMenu2;
};

} // namespace kv
