// The table window's smiley and sound palettes: the two buttons beside the
// chat input open them, a pick shows the smiley in the own face picture (or
// plays the sound) and sends it to the table. The buttons stand in the
// picture boxes Picture4 and Picture5, which show the buttons' face and,
// disabled (smileys forbidden, a cup or league game, a spectator), pass no
// mouse event on.
#include "chat/ChatPickers.h"
#include "engine/TableEngine.h"
#include "protocol/MessageSink.h"
#include "state/Globals.h"
#include "table/TableSession.h"
#include "table/TableStart.h"
#include "table/ui/Form1.h"

#include <QDir>
#include <QLineEdit>
#include <QTextEdit>

namespace kv {

void Form1::buildPalettes()
{
    const QDir folder(programFolder_);
    Image2_ = new ChatPalette(PaletteKind::Smiley, folder.filePath(s_.SmileyPalette.isEmpty() ? QStringLiteral("smiley/s.gif") : s_.SmileyPalette),
                              pickerCell_, g_.window.DpiScale, *this, this);
    Image10_ = new ChatPalette(PaletteKind::Sound, folder.filePath(s_.SoundPalette.isEmpty() ? QStringLiteral("smiley/sn.gif") : s_.SoundPalette),
                               pickerCell_, g_.window.DpiScale, *this, this);
    // Above the chat pane, their right edges on the pane's.
    const QRect pane = Text2_->geometry();
    Image2_->move(pane.right() - Image2_->width(), pane.top() - Image2_->height() - 2);
    Image10_->move(pane.right() - Image10_->width(), pane.top() - Image10_->height() - 2);

    const QRect input = Text1_->geometry();
    const auto box = [this](const QString& name, QRect at) {
        auto* b = new PictureBox(this);
        b->setObjectName(name);
        b->setGeometry(at);
        return b;
    };
    Picture4_ = box(QStringLiteral("Picture4"), QRect(input.left() - 42, input.top(), 20, input.height()));
    Picture5_ = box(QStringLiteral("Picture5"), QRect(input.left() - 21, input.top(), 20, input.height()));
    // The icons stand on the box's face; a press drops them.
    const QString iconStyle = QStringLiteral("QLabel { background: transparent; border: none; color: #fff6dc; "
                                             "font-weight: bold; } QLabel:disabled { color: #a8a8a8; }");
    Image6_ = new PaletteButton(QStringLiteral(":)"), *this, Picture4_);
    Image6_->setObjectName(QStringLiteral("Image6"));
    Image8_ = new PaletteButton(QStringLiteral("♪"), *this, Picture5_);
    Image8_->setObjectName(QStringLiteral("Image8"));
    // The smiley button acts on any mouse button, the sound button on the
    // left one. The box under each shows the hover face once per visit (the
    // background's next move takes it back), the pressed face while held and
    // the normal face after the release.
    for (PaletteButton* b : {Image6_, Image8_}) {
        b->setStyleSheet(iconStyle);
        b->setGeometry(0, 0, 20, input.height());
        b->iconDrop = 1;
        b->setMouseTracking(true);
    }
    Image6_->actsOn = Qt::AllButtons;
}

// --- PaletteMouse ----------------------------------------------------------

bool Form1::PaletteButtonAccepts(const PaletteButton&) { return true; }

void Form1::PaletteButtonPressed(const PaletteButton& button)
{
    const std::size_t i = &button == Image6_ ? 0 : 1;
    paletteHover_[i] = true;
    paletteFace_[i] = SkinPictures::kPressedFace;
    render();
}

void Form1::PaletteButtonMoved(const PaletteButton& button)
{
    const std::size_t i = &button == Image6_ ? 0 : 1;
    if (paletteHover_[i])
        return;
    paletteHover_[i] = true;
    paletteFace_[i] = SkinPictures::kHoverFace;
    render();
}

void Form1::PalettePicked(const ChatPalette& palette) { &palette == Image2_ ? Image3_Click() : Image9_Click(); }

void Form1::PaletteButtonReleased(const PaletteButton& button)
{
    const bool smileys = &button == Image6_;
    paletteFace_[smileys ? 0 : 1] = SkinPictures::kNormalFace;
    smileys ? Image6_MouseUp() : Image8_MouseUp();
    render();
}

// The boxes and their faces: a disabled box shows the disabled face and
// passes no mouse event to its button. Only a seated player has them. The
// first hand of a game enables the boxes and leaves their faces: a box that
// still shows the disabled face stays unusable, so that smileys forbidden
// (by the member or by a cup or league game) stay forbidden.
void Form1::bindPalettes()
{
    ControlBinding& b = binding_;
    const auto draw = [this](PictureBox* box, const PictureState& state, int face) {
        // The mouse's faces stand on the enabled face only.
        const int mouseFace = paletteFace_[box == Picture4_ ? 0 : 1];
        box->setFace(skin_.Slika(face == kPickerFaceEnabled && mouseFace >= 0 ? mouseFace : face));
        box->setEnabled(state.Enabled && face != kPickerFaceDisabled && seated());
        box->setVisible(state.Visible);
        if (!box->isEnabled())
            (box == Picture4_ ? Image2_ : Image10_)->close();
    };
    b.bind(QStringList{QStringLiteral("Picture4"), QStringLiteral("Image6.Picture")}, {Picture4_},
           [this, draw] { draw(Picture4_, t_.Picture4, start_.Image6Face); });
    b.bind(QStringList{QStringLiteral("Picture5"), QStringLiteral("Image8.Picture")}, {Picture5_},
           [this, draw] { draw(Picture5_, t_.Picture5, start_.Image8Face); });
    const QString face = QStringLiteral("the box shows its button's face (Image6, Image8), which TableStart keeps");
    b.ignores(QStringLiteral("Picture4"), QStringLiteral("Picture"), face);
    b.ignores(QStringLiteral("Picture5"), QStringLiteral("Picture"), face);
}

void Form1::Image6_MouseUp() { Image2_->toggle(*Image10_, *Text1_); }

void Form1::Image8_MouseUp() { Image10_->toggle(*Image2_, *Text1_); }

void Form1::Image3_Click()
{
    const PickOutcome pick = TableSmileyPick(pickerCell_, g_.session.MySeat);
    Image2_->close();
    if (Text1_->isEnabled())
        Text1_->setFocus();
    if (pick.facePicture < 0)
        return;
    // The own face shows it as a received smiley would, with its sound.
    t_.HandleSmileyRelay(SmileyRelay(g_.session.MySeat, pick.facePicture).mid(1));
    for (const QString& message : pick.chat.salji)
        t_.sink().Salji(message);
    render();
}

void Form1::Image9_Click()
{
    const PickOutcome pick = TableSoundPick(pickerCell_, g_.session.MySeat);
    Image10_->close();
    if (Text1_->isEnabled())
        Text1_->setFocus();
    if (!pick.sound.isEmpty())
        PlaySoundFile(pick.sound);
    for (const QString& message : pick.chat.salji)
        t_.sink().Salji(message);
}

}  // namespace kv
