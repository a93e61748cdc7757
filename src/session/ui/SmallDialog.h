#pragma once
// What every small account dialog shares: a frameless window in the shared
// rounded dialog outline, drawn on the dialog picture P1, owned by the window
// it serves (centred on it when it opens, kept above it, and on top at every
// activation), dragged by a left-button press near its top edge, with a
// title, a read-only message box and the two picture buttons OK and "Izlaz"
// at their design size (pressed face and lowered caption while held, the
// action on release).
#include "session/LoginDialogState.h"

#include <QPointer>
#include <QWidget>

class QLabel;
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
    // A press at most this far below the top edge drags the dialog.
    static constexpr int kDragStripTwips = 360;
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

    // Renders the state the logic keeps.
    virtual void render() = 0;

protected:
    virtual void okReleased() = 0;
    virtual void exitReleased() = 0;
    virtual void statusPressed() {}

    QLabel* addLabel(const QString& text, int x, int y, int w, int h = 20);
    void renderStatus(const QString& text);
    void renderButtons(const LoginDialogState::Control& CmdOK, const LoginDialogState::Control& c1, const LoginDialogState::Control& CmdSysInfo,
                       const LoginDialogState::Control& c2);

    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    Globals& g_;
    const SkinPictures& pictures_;

private:
    void wireButton(PictureButton* button, bool ok);

    QPointer<QWidget> owner_;
    bool placed_ = false;
    QLabel* title_;
    QPlainTextEdit* status_;
    PictureButton* ok_;
    PictureButton* exit_;
};

}  // namespace kv
