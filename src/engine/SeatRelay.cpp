// Routing of the table messages that are not moves (seat events, smileys,
// proposals, pauses, take-back, the fall) and the helpers they share: seat
// fields and the agreement counters.
#include "engine/TableEngine.h"

#include "platform/Text.h"

namespace kv {

int TableEngine::SeatOf(const QString& field)
{
    if (field.size() != 1)
        return 0;
    const int seat = field[0].unicode() - u'0';
    return (seat >= 1 && seat <= 3) ? seat : 0;
}

bool TableEngine::CountAgreement(int& counter, unsigned& seats, int seat)
{
    if (seat < 1 || seat > 3)
        return false;
    if (counter == 0)
        seats = 0;  // the counter was zeroed elsewhere: start a new count
    const unsigned bit = 1u << seat;
    if (seats & bit)
        return false;
    seats |= bit;
    ++counter;
    return true;
}

bool TableEngine::IsOwnSeat(int seat) const
{
    const int me = g_.session.MySeat;
    return !g_.session.IsSpectating && me >= 1 && me <= 3 && seat == me;
}

bool TableEngine::IsDefender(int seat) const
{
    return seat >= 1 && seat <= 3 && DefenderOrder.size() == 2
        && (DefenderOrder[0] == QChar(u'0' + seat) || DefenderOrder[1] == QChar(u'0' + seat));
}

bool TableEngine::HandleSeatRelayCode(QChar code, const QString& payload)
{
    using Branch = void (TableEngine::*)(const QString&);
    struct Route {
        int code;
        Branch branch;
    };
    // The relay codes are tested in the table's order; these never collide
    // with the codes of the moves.
    static const Route routes[] = {
        {relay::SeatEvent, &TableEngine::OnSeatEventRelay},
        {relay::SmileyShown, &TableEngine::OnSmileyRelay},
        {'B', &TableEngine::OnSoundRelay},
        {relay::EndProposal, &TableEngine::OnEndProposalRelay},
        {relay::EndAccept, &TableEngine::OnEndAcceptRelay},
        {relay::EndRefuse, &TableEngine::OnEndRefuseRelay},
        {relay::EndConfirm, &TableEngine::OnEndConfirmRelay},
        {'a', &TableEngine::OnDeleteProposalRelay},
        {'b', &TableEngine::OnDeleteAcceptRelay},
        {'c', &TableEngine::OnDeleteRefuseRelay},
        {'L', &TableEngine::OnPausePermissionRelay},
        {'K', &TableEngine::OnPauseTimeoutRelay},
        {'I', &TableEngine::OnPausePenaltyRelay},
        {'M', &TableEngine::OnPauseMinutePenaltyRelay},
        {relay::UndoRequest, &TableEngine::OnUndoRequestRelay},
        {relay::UndoAllow, &TableEngine::OnUndoAllowRelay},
        {relay::UndoRefuse, &TableEngine::OnUndoRefuseRelay},
        {relay::TakeFallDone, &TableEngine::OnTakeFallRelay},
        {'l', &TableEngine::OnResignRelay},
        {relay::SelfPenaltyProposal, &TableEngine::OnSelfPenaltyProposalRelay},
        {relay::SelfPenaltyAgree, &TableEngine::OnSelfPenaltyAgreeRelay},
        {relay::SelfPenaltyRefuse, &TableEngine::OnSelfPenaltyRefuseRelay},
        {relay::BuleChange, &TableEngine::OnBuleChangeRelay},
    };
    for (const Route& r : routes) {
        if (code == Chr(r.code)) {
            (this->*r.branch)(payload);
            return true;
        }
    }
    return false;
}

}  // namespace kv
