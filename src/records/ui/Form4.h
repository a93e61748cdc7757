#pragma once
// The complaint dialog "Reklamiraj Sudiji": a small dialog over the game
// table window in which the member picks the player he complains about and
// the reason, and sends the complaint with OK. It draws its model and
// forwards the clicks; the request is built by the model.
#include "records/ComplaintDialogModel.h"
#include "session/ui/SmallDialog.h"

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QRadioButton;

namespace kv {

class MessageSink;
class ReplayModel;

class Form4 final : public SmallDialog {
    Q_OBJECT
public:
    // `seatName` gives the table's name label of a seat; the replay's
    // complaint hand is read at the moment OK is released, and the complaint
    // goes to the server through `sink`.
    Form4(Globals& g, const SkinPictures& pictures, const std::function<QString(int)>& seatName,
          const ReplayModel& replay, MessageSink& sink, QWidget* owner);

    ComplaintDialogModel& model() { return m_; }
    QRadioButton* option(int index) const { return Option1_[index]; }
    QLabel* noticeLabel() const { return notice_; }

protected:
    void okReleased() override;
    void exitReleased() override;

private:
    void finish();

    const ReplayModel& replay_;
    MessageSink& sink_;
    ComplaintDialogModel m_;
    std::array<QRadioButton*, 4> Option1_{};
    QGroupBox* Frame1_;
    QGroupBox* Frame2_;
    QLabel* notice_;
};

}  // namespace kv
