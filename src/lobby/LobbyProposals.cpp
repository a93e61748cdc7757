/*
 * Sends the user's own game proposals from the lobby and keeps the partner slot beside the
 * sliders. PredloziPartiju either fills that slot, or builds and sends a proposal from it, the two
 * bule/refe labels and the club's next-game status. UkloniIgraca empties the slot. The slider
 * handlers update the labels only while no proposal is outstanding, so what was sent stays shown.
 */
#include "lobby/LobbyProposals.h"

#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "lobby/ClubDispatch.h"
#include "lobby/LobbyGridClicks.h"
#include "lobby/LobbyModel.h"
#include "state/Globals.h"
#include "state/MenuHolder.h"

namespace kv {

LobbyProposals::LobbyProposals(Globals& g, LobbyModel& lobby, ClubState& club, FrmMenuModel& frmMenu, ClubView& view,
                               std::function<TableEngine&()> table)
    : g_(g), F9_(lobby), club_(club), menu_(frmMenu), view_(view), table_(std::move(table))
{
}

void LobbyProposals::line(const QString& text, int colour) { view_.AddLobbyChatLine(text, colour, false, true, 10, 0); }

void LobbyProposals::PredloziPartiju(const QString& name, const QString& credit)
{
    auto& lobby = g_.lobby;
    auto& invited = lobby.InvitedPlayers;
    // One outstanding proposal at a time, and none while a received one waits for an answer.
    if (!invited[0].isEmpty()) {
        line(QStringLiteral("! Već ste uputili predlog za igru, sačekajte odgovor..."), 3);
        return;
    }
    if (!lobby.ProposalFrom.isEmpty()) {
        line(QStringLiteral("! Vi imate predlog za igru! Odgovorite..."), 3);
        return;
    }
    // While MPredPart's caption begins with "Izbor" the click only picks the partner: credit "0"
    // puts him in the second seat, any other credit in the third.
    if (Left(menu_.MPredPart.Caption, 5) == QLatin1String("Izbor")) {
        F9_.Igrac23.Caption = credit == QLatin1String("0") ? QStringLiteral("2. igrač:") : QStringLiteral("3. igrač:");
        F9_.ImeIgraca.Caption = lobby.SelectedPlayer;
        F9_.ImeIgraca.Visible = true;
        return;
    }
    const QString partner = F9_.ImeIgraca.Caption;
    // The partner slot emptied while the menu was open: there is nobody to
    // propose to in the partner's seat.
    if (partner.isEmpty() || name.isEmpty())
        return;

    QString kindText;
    // The stored status applies only to this exact pair, keyed as the partner padded to 10
    // characters followed by the member; any other pair clears it to kind "0".
    if (padRight(partner, 10) + name == club_.NextGameStatusName) {
        const QString& k = club_.NextGameStatusKind;
        if (k == QLatin1String("1"))
            kindText = QStringLiteral(", Kup");
        else if (k == QLatin1String("3"))
            kindText = QStringLiteral(", Mesečna liga");
        else if (k == QLatin1String("2"))
            kindText = QStringLiteral(", Nedeljna liga");
        else if (k == QLatin1String("4"))
            kindText = QStringLiteral(", Nastavak partije");
    } else {
        club_.NextGameStatusName.clear();
        club_.NextGameStatusKind = QStringLiteral("0");
    }
    const QString creditText = credit != QLatin1String("0") ? QStringLiteral(". U kredit!") : QString();
    const bool second = F9_.Igrac23.Caption.startsWith(QLatin1Char('2'));
    QString seat;
    // With two different players, the one in the second seat goes first: with the partner as "2.
    // igrač:" the order is partner, then member. Proposing to the partner himself fills only his
    // slot and sends the seat digit instead of a kind.
    if (name != partner) {
        invited[0] = second ? partner : name;
        invited[1] = second ? name : partner;
    } else {
        club_.NextGameStatusKind = QStringLiteral("0");
        seat = second ? QStringLiteral("2") : QStringLiteral("3");
        invited[second ? 0 : 1] = partner;
    }
    const int bule = int(bankersRound(Val(F9_.Label9.Caption)));
    const int refe = int(bankersRound(Val(F9_.Label10.Caption)));
    g_.table.SeatBule[1] = bule;
    table_().RefeLeft = refe;
    // Three zero-padded digits of bule, then refe: 150 and 3 give "1503", and 40 and 5 give
    // "0405".
    const QString terms = QStringLiteral("%1").arg(bule, 3, 10, QLatin1Char('0')) + QString::number(refe);
    const int colour = g_.session.MyStatus;
    if (!invited[0].isEmpty() && !invited[1].isEmpty()) {
        const QString kind = club_.NextGameStatusKind.isEmpty() ? QStringLiteral("0") : Left(club_.NextGameStatusKind, 1);
        // With kind "0" and credit "0" the text is "|001503" followed by the first name padded to
        // 10 and then the second name.
        view_.SaljiS(QStringLiteral("|") + credit + kind + terms + padRight(invited[0], 10) + invited[1]);
        line(QStringLiteral("! Predložili ste partiju igračima: ") + invited[0] + QStringLiteral(", ") + invited[1] + kindText
                 + creditText,
             colour);
    } else {
        view_.SaljiS(Chr(131) + credit + seat + terms + partner);
        line(QStringLiteral("! Predložili ste partiju igraču: ") + partner + creditText, colour);
    }
}

void LobbyProposals::UkloniIgraca()
{
    if (F9_.ImeIgraca.Caption == club_.ChatTarget2) {
        F9_.Label4.Caption = captions::kToOne + QStringLiteral("   ") + g_.lobby.ChatTarget;
        club_.ChatTarget2.clear();
    }
    F9_.ImeIgraca.Caption.clear();
    F9_.ImeIgraca.Visible = false;
    F9_.Igrac23.Caption.clear();
}

void LobbyProposals::HScroll1_Change(int value)
{
    if (g_.lobby.InvitedPlayers[0].isEmpty())
        F9_.Label9.Caption = QString::number(value);
}

void LobbyProposals::HScroll2_Change(int value)
{
    if (g_.lobby.InvitedPlayers[0].isEmpty())
        F9_.Label10.Caption = QString::number(value);
}

}  // namespace kv
