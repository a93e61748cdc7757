#pragma once
// The complaint dialog Form4 without its widgets: the two players the member
// may complain about, the two reasons, the OK key that waits for both, and
// the complaint request "b" built from the last hand's complaint text.
#include "state/Controls.h"

#include <QString>
#include <array>
#include <functional>

namespace kv {

class ControlList;

class ComplaintDialogModel {
public:
    // The instructions of the dialog, three paragraphs.
    static QString Instructions();

    // Option1(0), (1): the two other players; (2) bidding, (3) card play.
    std::array<ControlState, 4> Option1;
    bool CmdOK = false;  // the OK key and its caption
    // Shown under the instructions when OK could not send.
    QString Notice;
    // The dialog has done its work (sent, or left with "Izlaz").
    bool Closed = false;

    // `mySeat` 1..3; `seatName` gives the name label of a seat.
    void Form_Load(int mySeat, const std::function<QString(int)>& seatName);
    // A click on an option: it is selected in its group; OK is enabled once
    // both groups have one.
    void Option1_Click(int index);
    // The OK key released: the request, or an empty text when nothing goes
    // out. `handNumber` and `handText` are the replay's complaint globals.
    QString CmdOK_MouseUp(int handNumber, const QString& handText);
    void CmdSysInfo_MouseUp() { Closed = true; }

    // The one list of the dialog's controls.
    ControlList controls();

    // The seats the two player options stand for.
    int OptionSeat(int index) const { return index == 0 ? first_ : second_; }

private:
    int mySeat_ = 0;
    int first_ = 0;
    int second_ = 0;
};

}  // namespace kv
