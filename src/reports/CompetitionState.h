#pragma once
// The competition periods that the club message "Ah" announces (empty until
// then), and the items of the competitions menu `mnLigaKup` beyond the three
// that the menu holder's `frmMenu1` keeps for the presence messages.
#include "state/MenuHolder.h"

#include <QString>
#include <array>

namespace kv {

struct CompetitionGlobals {
    QString LeagueCupPeriods;    // 14 digits: offered, previous, current MMYY; rounds
    QString WeeklyLeagueNumber;  // 14 digits: offered, previous, current number; rounds
    QString CupRound;            // three-digit entries: round digit, day of the month
    QString LeagueMenuFlag;      // 1 monthly + 2 weekly + 4 cup; "0" none
};

// In design order. An item with a caption of one blank gets its caption from
// the periods ("Ah"); "-" is a separator.
struct LeagueCupItems {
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

// The whole competitions menu: the menu holder's three items and the rest.
struct CompetitionMenu {
    FrmMenu1Model& frmMenu1;
    LeagueCupItems& items;
};

}  // namespace kv
