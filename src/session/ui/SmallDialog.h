#pragma once
// What every small account dialog shares: a frameless window in the shared
// rounded dialog outline, drawn on the dialog picture P1, owned by the window
// it serves (centred on it when it opens, kept above it, and on top at every
// activation), dragged by a left-button press near its top edge, with a
// title, a read-only message box and the two picture buttons OK and "Izlaz"
// at their design size (pressed face and lowered caption while held, the
// action on release). Each dialog draws its model through one binding; the
// controls they share are bound here.
#include "platform/ui/SystemMove.h"
#include "shell/ui/ControlBinding.h"
#include "state/Controls.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kv {

struct Globals;
class PictureButton;
class SkinPictures;

class SmallDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 440;
    // A press at most this far below the top edge drags the dialog: 360
    // twips of the screen, whatever its scale.
    static constexpr int kDragStripTwips = 360;
    // That strip in pixels on a screen of scale `DpiScale`: 360 divided by
    // the screen's twips per pixel (15 × DpiScale), 24 at 96 dots per inch
    // and 30 at 120.
    static double dragStripHeight(double DpiScale);
    // The picture buttons' design size: 1095 × 405 twips.
    static constexpr int kButtonWidth = 73;
    static constexpr int kButtonHeight = 27;

    SmallDialog(Globals& g, const SkinPictures& pictures, QWidget* parent = nullptr);

    // The window the dialog serves: the dialog opens centred on it and the
    // desktop keeps the dialog above it. The dialog is not its child, so
    // disabling the owner leaves the dialog usable.
    void setOwner(QWidget* owner);
    QWidget* owner() const { return owner_; }

    PictureButton* okButton() const { return ok_; }
    PictureButton* exitButton() const { return exit_; }
    QPlainTextEdit* statusBox() const { return status_; }
    QLabel* titleLabel() const { return title_; }

    // Renders the state the logic keeps, through the binding.
    virtual void render() { binding_.render(); }
    // Every control of the dialog's model with the widgets it shows on.
    const ControlBinding& binding() const { return binding_; }

protected:
    virtual void okReleased() = 0;
    virtual void exitReleased() = 0;
    virtual void statusPressed() {}

    QLabel* addLabel(const QString& text, int x, int y, int w, int h = 20);

    // Binding the controls the dialogs share: the title, the message box,
    // the two picture buttons (each a mouse label and its caption), an input
    // field, and which field has the focus (moved only when the model moves
    // it, so that a render leaves the member's own choice alone).
    void bindTitle(const QString& name, const QString& title);
    void bindStatus(const QString& name, const QString& status);
    void bindButtons(const ControlState& CmdOK, const ControlState& c1, const ControlState& CmdSysInfo,
                     const ControlState& c2);
    void bindField(const QString& name, QLineEdit* field, const FieldState& state);
    void bindFocus(const QString& name, const int& focused, std::vector<QLineEdit*> fields);
    // The model moved the focus again to the field it names (after a
    // refusal, say): the next render gives it the focus even if it had it.
    void refocus() { renderedFocus_ = -1; }

    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    Globals& g_;
    const SkinPictures& pictures_;
    ControlBinding binding_;

private:
    void wireButton(PictureButton* button, bool ok);

    QPointer<QWidget> owner_;
    // The window system's move while the button is held.
    SystemMove systemMove_{*this};
    // Where the pointer holds the dialog while it follows the mouse itself
    // (a platform without a system move); empty otherwise.
    std::optional<QPoint> dragFrom_;
    int renderedFocus_ = -1;
    bool placed_ = false;
    QLabel* title_;
    QPlainTextEdit* status_;
    PictureButton* ok_;
    PictureButton* exit_;
};

}  // namespace kv
