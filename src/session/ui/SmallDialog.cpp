#include "session/ui/SmallDialog.h"

#include "session/Globals.h"
#include "shell/ui/DpiScaling.h"
#include "shell/ui/PictureButton.h"
#include "shell/ui/SkinPictures.h"
#include "shell/ui/WindowOutline.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QWindow>

namespace kv {

namespace {
constexpr int kCaptionTopUp = 60;
constexpr int kCaptionTopDown = 80;
}  // namespace

SmallDialog::SmallDialog(Globals& g, const SkinPictures& pictures, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), g_(g), pictures_(pictures)
{
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setStyleSheet(QStringLiteral("SmallDialog, QWidget#dialogBack { background: #23563b; } QLabel { color: #f3e7c4; }"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x23, 0x56, 0x3b));
    setPalette(pal);

    title_ = addLabel(QString(), 20, 14, 560, 26);
    QFont tf = title_->font();
    tf.setBold(true);
    tf.setPointSizeF(11);
    title_->setFont(tf);
    title_->setAlignment(Qt::AlignCenter);

    addLabel(QStringLiteral("Obavezno pročitajte:"), 30, 196, 300);
    status_ = new QPlainTextEdit(this);
    status_->setReadOnly(true);
    status_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    status_->setGeometry(30, 218, 540, 130);
    status_->viewport()->installEventFilter(this);

    ok_ = new PictureButton(QStringLiteral("OK"), this);
    ok_->setGeometry(150, 370, 120, 40);
    exit_ = new PictureButton(QStringLiteral("Izlaz"), this);
    exit_->setGeometry(330, 370, 120, 40);
    wireButton(ok_, true);
    wireButton(exit_, false);

    applyOutline(this, Outline::Dialog, g_.window.RegionData, g_.window.RegionDataSize);
    if (g_.window.DpiScale != 1.0)
        ScaleFormForDpi(this, g_.window.DpiScale);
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
    connect(button, &PictureButton::mouseDown, this, [this, button](Qt::MouseButton b) {
        if (b != Qt::LeftButton)
            return;
        button->setFace(pictures_.Slika(SkinPictures::kPressedFace));
        button->setCaptionTop(kCaptionTopDown);
    });
    connect(button, &PictureButton::mouseUp, this, [this, button, ok](Qt::MouseButton b) {
        button->setFace(pictures_.Slika(SkinPictures::kNormalFace));
        button->setCaptionTop(kCaptionTopUp);
        if (b != Qt::LeftButton || !button->isEnabled())
            return;
        if (ok)
            okReleased();
        else
            exitReleased();
    });
}

void SmallDialog::renderStatus(const QString& text)
{
    if (status_->toPlainText() != QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
        status_->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void SmallDialog::renderButtons(const LoginDialogState::Control& CmdOK, const LoginDialogState::Control& c1, const LoginDialogState::Control& CmdSysInfo,
                                const LoginDialogState::Control& c2)
{
    ok_->setEnabled(CmdOK.Enabled);
    ok_->caption()->setEnabled(c1.Enabled);
    exit_->setEnabled(CmdSysInfo.Enabled);
    exit_->caption()->setEnabled(c2.Enabled);
}

void SmallDialog::mousePressEvent(QMouseEvent* e)
{
    const double scale = g_.window.DpiScale > 0 ? g_.window.DpiScale : 1.0;
    if (e->button() == Qt::LeftButton && e->position().y() <= kDragStripTwips / 15.0 * scale) {
        if (QWindow* w = windowHandle())
            w->startSystemMove();
        return;
    }
    QWidget::mousePressEvent(e);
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
    if (watched == status_->viewport() && e->type() == QEvent::MouseButtonPress)
        statusPressed();
    return QWidget::eventFilter(watched, e);
}

}  // namespace kv
