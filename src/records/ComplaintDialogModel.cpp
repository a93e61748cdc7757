/*
 * Holds the complaint dialog's state apart from any widgets. Form_Load must run first: it works
 * out the two other seats from the member's own and resets the options. Clicks then pick one
 * player and one reason, and the OK release turns the picks into the "b" request once, after which
 * Closed stays set.
 */
#include "records/ComplaintDialogModel.h"

#include "state/ControlList.h"

namespace kv {

QString ComplaintDialogModel::Instructions()
{
    return QStringLiteral(
        "Pre reklamiranja pokušajte da rešite problem sa igračima!\n\n"
        "Popunite tražene podatke i zatim pritisnite 'OK' za  reklamiranje ruke. Zatim nastavite partiju. "
        "Naknadno ćete biti obavešteni o odluci Sudije.\n\n"
        "Pritisnite 'Izlaz' ako odustajete od reklamiranja!");
}

void ComplaintDialogModel::Form_Load(int mySeat, const std::function<QString(int)>& seatName)
{
    // A seat outside 1..3 becomes 0, which leaves both player options without a seat or caption
    // and makes OK close the dialog without sending anything.
    mySeat_ = mySeat >= 1 && mySeat <= 3 ? mySeat : 0;
    // The seat after the own, then the one after that.
    first_ = mySeat_ ? mySeat_ % 3 + 1 : 0;
    // For seat 3, first_ is 3 % 3 + 1 = 1 and second_ is 1 % 3 + 1 = 2.
    second_ = mySeat_ ? first_ % 3 + 1 : 0;
    Option1 = {};
    Option1[0].Caption = first_ ? seatName(first_) : QString();
    Option1[1].Caption = second_ ? seatName(second_) : QString();
    Option1[2].Caption = QStringLiteral("Nekorektna licitacija");
    Option1[3].Caption = QStringLiteral("Nekorektno vučena karta");
    CmdOK = false;
    Notice.clear();
    Closed = false;
}

void ComplaintDialogModel::Option1_Click(int index)
{
    if (index < 0 || index > 3 || !Option1[index].Enabled)
        return;
    // index ^ 1 pairs 0 with 1 and 2 with 3, so each click clears the other choice of its own
    // group; once OK is enabled, later clicks do not disable it.
    const int other = index ^ 1;
    Option1[index].Value = true;
    Option1[other].Value = false;
    if ((Option1[0].Value || Option1[1].Value) && (Option1[2].Value || Option1[3].Value))
        CmdOK = true;
}

QString ComplaintDialogModel::CmdOK_MouseUp(int handNumber, const QString& handText)
{
    if (!CmdOK || Closed)
        return {};
    // The view has left the last hand: the member is told, and may go back
    // to it and press OK again.
    if (handNumber <= 0) {
        Notice = QStringLiteral("Žalba nije poslata: izaberite ruku!");
        return {};
    }
    CmdOK = false;
    for (ControlState& o : Option1)
        o.Enabled = false;
    Closed = true;
    if (!mySeat_)
        return {};
    // Seat 2 complaining about seat 3 over the bidding sends "b230" followed by handText.
    const int accused = Option1[0].Value ? first_ : second_;
    const QChar reason = Option1[2].Value ? QLatin1Char('0') : QLatin1Char('1');
    return QStringLiteral("b") + QString::number(mySeat_) + QString::number(accused) + reason + handText;
}

ControlList ComplaintDialogModel::controls()
{
    ControlList l;
    l.drawn(QStringLiteral("Option1"), Option1, 0, 3)
        .drawn(QStringLiteral("CmdOK"), CmdOK)
        .drawn(QStringLiteral("Notice"), Notice)
        .stateOnly(QStringLiteral("Closed"), Closed,
                   QStringLiteral("the dialog's work is done: the window unloads itself on it"));
    return l;
}

}  // namespace kv
