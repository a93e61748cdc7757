/*
 * Runs the complaint dialog "Reklamiraj Sudiji". It has two group boxes holding radio options 0–1
 * and 2–3 and a notice label, all bound by control name to the ComplaintDialogModel m_. Every
 * option click goes to the model and is followed by render(), which copies the model's state onto
 * the widgets. OK sends the request built from the replay's last-hand number and complaint text
 * through the sink. The dialog hides and deletes itself once the model reports Closed, or on exit.
 */
#include "records/ui/Form4.h"

#include "protocol/MessageSink.h"
#include "records/ReplayModel.h"
#include "state/Globals.h"
#include "shell/ui/PictureButton.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace kv {

Form4::Form4(Globals& g, const SkinPictures& pictures, const std::function<QString(int)>& seatName,
             const ReplayModel& replay, MessageSink& sink, QWidget* owner)
    : SmallDialog(g, pictures), replay_(replay), sink_(sink)
{
    setWindowTitle(QStringLiteral("Reklamiraj Sudiji"));
    titleLabel()->setText(QStringLiteral("Reklamiraj Sudiji"));
    setStyleSheet(styleSheet()
                  + QStringLiteral("QGroupBox { color: #f3e7c4; border: 1px solid #8a641f; border-radius: 3px;"
                                   " margin-top: 10px; padding-top: 6px; }"
                                   "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
                                   "QRadioButton { color: #f3e7c4; background: transparent; }"
                                   "QRadioButton:disabled { color: #9c8f6c; }"
                                   "QRadioButton::indicator { width: 11px; height: 11px; border: 1px solid #c9a24a; border-radius: 6px;"
                                   " background: #10281b; }"
                                   "QRadioButton::indicator:checked { background: #e9c46a; }"));
    Frame1_ = new QGroupBox(QStringLiteral("Žalite se na igrača:"), this);
    Frame1_->setGeometry(30, 56, 260, 120);
    Frame2_ = new QGroupBox(QStringLiteral("Razlog žalbe:"), this);
    Frame2_->setGeometry(310, 56, 260, 120);
    for (int i = 0; i < 4; ++i) {
        QGroupBox* frame = i < 2 ? Frame1_ : Frame2_;
        Option1_[i] = new QRadioButton(frame);
        Option1_[i]->setGeometry(16, 32 + 40 * (i % 2), 236, 24);
        // With auto-exclusivity off, Qt does not uncheck the other options; render sets each
        // checked state from the model.
        Option1_[i]->setAutoExclusive(false);
        connect(Option1_[i], &QRadioButton::clicked, this, [this, i] {
            m_.Option1_Click(i);
            render();
        });
    }
    notice_ = addLabel(QString(), 30, 354, 540, 22);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setStyleSheet(QStringLiteral("QLabel { color: #ffb3a0; font-weight: bold; }"));
    // The model is loaded with the user's seat before its controls are handed to the binding.
    m_.Form_Load(g.session.MySeat, seatName);
    setOwner(owner);
    // The instructions are the design's: the model never changes them.
    statusBox()->setPlainText(ComplaintDialogModel::Instructions());

    // The controls are set before binding, so each bind finds its name in the list.
    binding_.setControls(m_.controls());
    binding_.bind(QStringLiteral("Option1"), 0, 3, [this](int i) { return std::vector<QObject*>{Option1_[i]}; },
                  [this](int i) {
                      const ControlState& c = m_.Option1[i];
                      if (Option1_[i]->text() != c.Caption)
                          Option1_[i]->setText(c.Caption);
                      Option1_[i]->setChecked(c.Value);
                      Option1_[i]->setEnabled(c.Enabled);
                      Option1_[i]->setVisible(c.Visible);
                  });
    // One state for the OK key's click area and its caption.
    binding_.bind(QStringLiteral("CmdOK"), {okButton()}, [this] {
        okButton()->setEnabled(m_.CmdOK);
        okButton()->caption()->setEnabled(m_.CmdOK);
    });
    binding_.bind(QStringLiteral("Notice"), {notice_}, [this] { notice_->setText(m_.Notice); });
    render();
}

void Form4::okReleased()
{
    // An empty request sends nothing, but render still runs to show the model's notice.
    const QString request = m_.CmdOK_MouseUp(replay_.ComplaintHandNumber, replay_.ComplaintHandRecord);
    if (!request.isEmpty())
        sink_.SaljiS(request);
    render();
    if (m_.Closed)
        finish();
}

void Form4::exitReleased()
{
    m_.CmdSysInfo_MouseUp();
    finish();
}

void Form4::finish()
{
    hide();
    // The widget is hidden at once and deleted later by Qt's event loop.
    deleteLater();
}

}  // namespace kv
