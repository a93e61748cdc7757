/*
 * Implements the shared dialog frame. The constructor lays out the title, message box and buttons,
 * styles them, and applies the outline, then the DPI scale. The bind helpers register one render
 * closure per control with the binding. Those closures hold references to the model's fields, so
 * the model must outlive the dialog. Mouse handling splits presses: the drag strip moves the
 * window, the buttons act on release, and a press in the message box calls statusPressed.
 * showEvent places the dialog once per owner.
 */
#include "session/ui/SmallDialog.h"

#include "state/Globals.h"
#include "shell/ui/DpiScaling.h"
#include "shell/ui/PictureButton.h"
#include "shell/ui/SkinPictures.h"
#include "shell/ui/WindowOutline.h"
#include "shell/ui/WindowPlacement.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QWindow>

namespace kv {

namespace {
constexpr int kCaptionTopUp = 60;
constexpr int kCaptionTopDown = 80;
}  // namespace

SmallDialog::SmallDialog(Globals& g, const SkinPictures& pictures, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), g_(g), pictures_(pictures)
{
    // The fixed size holds until the scaling at the end of the constructor.
    setFixedSize(kWidth, kHeight);
    // Closing only hides the dialog; its creator keeps the object.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Labels, fields and the message box in the colours of the felt and its
    // gold frame.
    setStyleSheet(QStringLiteral(
        "QLabel { color: #f3e7c4; background: transparent; }"
        "QLineEdit, QPlainTextEdit { background: #10281b; color: #f8e3a3; border: 1px solid #8a641f;"
        " border-radius: 3px; selection-background-color: #8a641f; selection-color: #fff6dc; }"
        "QLineEdit { padding: 1px 4px; }"
        "QLineEdit:focus { border-color: #e9c46a; }"
        "QLineEdit[readOnly=\"true\"] { color: #c8b27a; }"
        "QPlainTextEdit { padding: 2px; }"
        "QScrollBar:vertical { background: #0c2015; width: 11px; margin: 0; border: none; }"
        "QScrollBar::handle:vertical { background: #8a641f; min-height: 18px; border-radius: 4px; margin: 1px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"
        "QCheckBox { color: #f3e7c4; background: transparent; }"
        "QCheckBox::indicator { width: 13px; height: 13px; border: 1px solid #8a641f; border-radius: 2px;"
        " background: #10281b; }"
        "QCheckBox::indicator:checked { background: #e9c46a; }"));

    title_ = addLabel(QString(), 20, 14, 560, 26);
    QFont tf = title_->font();
    tf.setBold(true);
    tf.setPointSizeF(11);
    title_->setFont(tf);
    title_->setAlignment(Qt::AlignCenter);

    addLabel(QStringLiteral("Obavezno pročitajte:"), 30, 196, 300);
    // The dialog has no setter for the message box; only bindStatus fills it.
    status_ = new QPlainTextEdit(this);
    status_->setReadOnly(true);
    status_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    status_->setGeometry(30, 218, 540, 130);
    // Presses in a QPlainTextEdit arrive at its viewport, so the filter is installed there.
    status_->viewport()->installEventFilter(this);

    ok_ = new PictureButton(QStringLiteral("OK"), this);
    ok_->setGeometry(200, 384, kButtonWidth, kButtonHeight);
    exit_ = new PictureButton(QStringLiteral("Izlaz"), this);
    exit_->setGeometry(327, 384, kButtonWidth, kButtonHeight);
    wireButton(ok_, true);
    wireButton(exit_, false);

    // Scaling runs last, after every child is placed. A scale of exactly 1.0 skips it.
    applyOutline(this, Outline::Dialog, g_.window.RegionData, g_.window.RegionDataSize);
    if (g_.window.DpiScale != 1.0)
        ScaleFormForDpi(this, g_.window.DpiScale);
}

void SmallDialog::setOwner(QWidget* owner)
{
    owner_ = owner;
    // A new owner makes the next show centre the dialog on it again.
    placed_ = false;
}

void SmallDialog::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!owner_)
        return;
    // Making the owner's window the transient parent lets the window system keep the dialog above
    // it.
    if (QWindow* own = owner_->window()->windowHandle(); own && windowHandle())
        windowHandle()->setTransientParent(own);
    // Centred on the owner when it opens, whole on the screen where it fits
    // (the owner may stand mostly off it); later the member may drag it.
    if (!placed_) {
        placed_ = true;
        const QRect o = owner_->window()->frameGeometry();
        // At scale 1, an owner frame centred at (500, 400) gives the 600 × 440 dialog a target
        // top-left of (200, 180).
        MoveWhole(*this, o.center() - QPoint(width() / 2, height() / 2));
    }
}

void SmallDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPixmap& back = pictures_.P1();
    // Without the picture, the dialog is filled with a plain green.
    if (!back.isNull())
        p.drawPixmap(0, 0, back);
    else
        p.fillRect(rect(), QColor(0x23, 0x56, 0x3b));
}

QLabel* SmallDialog::addLabel(const QString& text, int x, int y, int w, int h)
{
    auto* label = new QLabel(text, this);
    label->setGeometry(x, y, w, h);
    return label;
}

void SmallDialog::wireButton(PictureButton* button, bool ok)
{
    button->setFace(pictures_.Slika(SkinPictures::kNormalFace));
    button->setCaptionTop(kCaptionTopUp);
    // Any mouse button presses a picture button, as on the other windows.
    connect(button, &PictureButton::mouseDown, this, [this, button](Qt::MouseButton) {
        button->setFace(pictures_.Slika(SkinPictures::kPressedFace));
        button->setCaptionTop(kCaptionTopDown);
    });
    connect(button, &PictureButton::mouseUp, this, [this, button, ok](Qt::MouseButton) {
        // The face and caption are restored on every release, even of a disabled button. Only the
        // action depends on isEnabled at the moment of release.
        button->setFace(pictures_.Slika(SkinPictures::kNormalFace));
        button->setCaptionTop(kCaptionTopUp);
        if (!button->isEnabled())
            return;
        if (ok)
            okReleased();
        else
            exitReleased();
    });
}

void SmallDialog::bindTitle(const QString& name, const QString& title)
{
    // title is captured by reference, so the binding shows whatever the model holds at each
    // render.
    binding_.bind(name, {title_}, [this, &title] { title_->setText(title); });
}

void SmallDialog::bindStatus(const QString& name, const QString& status)
{
    binding_.bind(name, {status_}, [this, &status] {
        // Line breaks are normalised before comparing. The box is rewritten only when its text
        // differs, so a render with no new text leaves its scroll position alone.
        const QString text = QString(status).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (status_->toPlainText() != text)
            status_->setPlainText(text);
    });
}

void SmallDialog::bindButtons(const ControlState& CmdOK, const ControlState& c1, const ControlState& CmdSysInfo,
                              const ControlState& c2)
{
    // The mouse label is the button's hot area over its face, the caption
    // the text on it: a disabled mouse label takes no click, a disabled
    // caption greys.
    const auto bindButton = [this](PictureButton* button, const QString& area, const ControlState& mouse,
                                   const QString& captionName, const ControlState& caption) {
        // One closure serves both control names, the hot area and the caption.
        binding_.bind(QStringList{area, captionName}, {button}, [button, &mouse, &caption] {
            button->setVisible(mouse.Visible);
            button->setEnabled(mouse.Enabled);
            QLabel* text = button->caption();
            if (text->text() != caption.Caption)
                text->setText(caption.Caption);
            text->setEnabled(caption.Enabled);
            text->setVisible(caption.Visible);
        });
        binding_.ignores(area, QStringLiteral("Caption"),
                         QStringLiteral("the mouse label is a transparent hot area; the caption label holds the text"));
        for (const QString& name : {area, captionName})
            binding_.ignores(name, QStringLiteral("Value"), QStringLiteral("a button holds no value"));
    };
    bindButton(ok_, QStringLiteral("CmdOK"), CmdOK, QStringLiteral("c1"), c1);
    bindButton(exit_, QStringLiteral("CmdSysInfo"), CmdSysInfo, QStringLiteral("c2"), c2);
}

void SmallDialog::bindField(const QString& name, QLineEdit* field, const FieldState& state)
{
    binding_.bind(name, {field}, [field, &state] {
        // Setting the text only when it differs keeps the cursor in place and fires no
        // textChanged.
        if (field->text() != state.Text)
            field->setText(state.Text);
        field->setEnabled(state.Enabled);
        if (field->isReadOnly() != state.Locked) {
            // A locked field takes the muted colour of its style.
            field->setReadOnly(state.Locked);
            // Repolishing makes the style sheet's readOnly selector take effect after the property
            // changes.
            field->style()->unpolish(field);
            field->style()->polish(field);
        }
    });
}

void SmallDialog::bindFocus(const QString& name, const int& focused, std::vector<QLineEdit*> fields)
{
    std::vector<QObject*> shown(fields.begin(), fields.end());
    // fields is copied into the closure; focused is read through its reference at each render.
    binding_.bind(name, std::move(shown), [this, &focused, fields] {
        // Example: with focused 1 and renderedFocus_ −1, field 1 takes the focus and 1 is
        // remembered. If the user then clicks field 0, later renders leave it there until the
        // model moves the focus or refocus runs. An index outside the list is ignored.
        if (renderedFocus_ == focused || focused < 0 || focused >= int(fields.size()))
            return;
        renderedFocus_ = focused;
        fields[size_t(focused)]->setFocus();
    });
}

double SmallDialog::dragStripHeight(double DpiScale)
{
    // A scale of zero or below counts as 1. Example: scale 2 gives 30 twips per pixel, so the
    // strip is 360 / 30 = 12 pixels.
    const double twipsPerPixel = 15.0 * (DpiScale > 0 ? DpiScale : 1.0);
    return kDragStripTwips / twipsPerPixel;
}

void SmallDialog::mousePressEvent(QMouseEvent* e)
{
    // position() is in the dialog's own pixels, so the strip is measured from its top edge.
    if (e->button() == Qt::LeftButton && e->position().y() <= dragStripHeight(g_.window.DpiScale)) {
        // The window system moves the dialog as by a title bar while the
        // button is held; where it cannot, the dialog follows the mouse
        // itself.
        if (systemMove_.start() == SystemMove::Start::ByHand)
            dragFrom_ = e->globalPosition().toPoint() - pos();
        // Returning here keeps a strip press from reaching the base handler.
        return;
    }
    QWidget::mousePressEvent(e);
}

void SmallDialog::mouseMoveEvent(QMouseEvent* e)
{
    // The dialog follows only while the left button is still held. Any other move ends the drag,
    // so a stale offset cannot move it later.
    if (dragFrom_ && (e->buttons() & Qt::LeftButton)) {
        move(e->globalPosition().toPoint() - *dragFrom_);
        return;
    }
    dragFrom_.reset();
    QWidget::mouseMoveEvent(e);
}

void SmallDialog::mouseReleaseEvent(QMouseEvent* e)
{
    dragFrom_.reset();
    QWidget::mouseReleaseEvent(e);
}

void SmallDialog::changeEvent(QEvent* e)
{
    // Every activation puts the dialog on top again, without moving it.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        raise();
    QWidget::changeEvent(e);
}

bool SmallDialog::eventFilter(QObject* watched, QEvent* e)
{
    // The press is not consumed: the box still receives it after statusPressed runs.
    if (watched == status_->viewport() && e->type() == QEvent::MouseButtonPress)
        statusPressed();
    return QWidget::eventFilter(watched, e);
}

}  // namespace kv
