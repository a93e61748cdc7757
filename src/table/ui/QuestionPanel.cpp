/*
 * Builds the yes/no panel as a frame holding the question label and two picture buttons, hidden at
 * start. The TableEngine owns the panel's state: render() copies its caption, visibility and
 * enabled flags onto the widgets. Each button's release calls the model's answer for Da or Ne,
 * then onAnswered so the window redraws. bind() registers render() as the redraw of both controls.
 */
#include "table/ui/QuestionPanel.h"

#include "engine/TableEngine.h"
#include "shell/ui/ControlBinding.h"
#include "shell/ui/PictureButton.h"
#include "shell/ui/SkinPictures.h"

#include <QLabel>

namespace kv {

namespace {
// Caption offsets in twips: the pressed caption sits lower (80) than the released one (60).
constexpr int kPressedTop = 80;   // twips
constexpr int kReleasedTop = 60;
}  // namespace

QuestionPanel::QuestionPanel(TableEngine& table, const SkinPictures& skin, QWidget* parent)
    : QFrame(parent), t_(table), skin_(skin)
{
    setObjectName(QStringLiteral("PKrajP"));
    setStyleSheet(QStringLiteral("#PKrajP { background: #6b3c1e; border: 2px solid #f0dcaa; border-radius: 4px; }"));
    Frame1_ = new QLabel(this);
    Frame1_->setGeometry(8, 6, 164, 20);
    Frame1_->setStyleSheet(QStringLiteral("color: #ffff80; font-weight: bold; font-size: 12px;"));
    da_ = new PictureButton(QStringLiteral("Da"), this);
    ne_ = new PictureButton(QStringLiteral("Ne"), this);
    da_->setGeometry(16, 30, 64, 24);
    ne_->setGeometry(100, 30, 64, 24);
    wire(da_, true);
    wire(ne_, false);
    hide();
}

void QuestionPanel::wire(PictureButton* button, bool yes)
{
    button->setFace(skin_.Slika(SkinPictures::kNormalFace));
    button->setCaptionTop(kReleasedTop);
    // Any mouse button presses the face; the button argument is ignored.
    connect(button, &PictureButton::mouseDown, this, [this, button](Qt::MouseButton) {
        button->setFace(skin_.Slika(SkinPictures::kPressedFace));
        button->setCaptionTop(kPressedTop);
    });
    connect(button, &PictureButton::mouseUp, this, [this, button, yes](Qt::MouseButton) {
        button->setFace(skin_.Slika(SkinPictures::kNormalFace));
        button->setCaptionTop(kReleasedTop);
        // The panel goes before the answer acts.
        hide();
        // repaint() paints now rather than queuing, so the hidden panel is already off the screen
        // when the model's answer runs.
        repaint();
        yes ? t_.cmdDa_MouseUp() : t_.cmdNe_MouseUp();
        if (onAnswered)
            onAnswered();
    });
}

void QuestionPanel::render()
{
    if (Frame1_->text() != t_.Frame1.Caption)
        Frame1_->setText(t_.Frame1.Caption);
    Frame1_->setVisible(t_.Frame1.Visible);
    Frame1_->setEnabled(t_.Frame1.Enabled);
    setEnabled(t_.PKrajP.Enabled);
    // In front of the table while it shows.
    setVisible(t_.PKrajP.Visible);
    // raise() puts the panel above its sibling widgets, and only when it is shown.
    if (t_.PKrajP.Visible)
        raise();
}

void QuestionPanel::bind(ControlBinding& b)
{
    b.bind(QStringList{QStringLiteral("PKrajP"), QStringLiteral("Frame1")}, {this, Frame1_}, [this] { render(); });
    // Properties the model may name but the panel does not follow are listed as ignored, each with
    // its reason.
    b.ignores(QStringLiteral("PKrajP"), QStringLiteral("Picture"),
              QStringLiteral("the panel's back is the window's design; the model never sets a picture"));
    const QString inPanel = QStringLiteral("the question stands in the panel, where the window's design puts it");
    b.ignores(QStringLiteral("Frame1"), QStringLiteral("Left"), inPanel);
    b.ignores(QStringLiteral("Frame1"), QStringLiteral("Top"), inPanel);
    for (const char* field : {"FontBold", "FontUnderline", "ForeColor", "BackStyle"})
        b.ignores(QStringLiteral("Frame1"), QLatin1String(field),
                  QStringLiteral("the design's look; the model never changes it"));
}

}  // namespace kv
