// The lobby window's smiley and sound palettes: the two buttons above the
// chat input open them; a smiley goes into the input as its code, a sound
// plays and, when the chat target is one member, goes to that member.
#include "chat/ChatPickers.h"
#include "lobby/LobbyModel.h"
#include "lobby/ui/F9.h"
#include "state/Globals.h"

#include <QDir>
#include <QLineEdit>

namespace kv {

namespace {

// The buttons sit at the right end of the chat-target line, the palettes
// stand above them with their right edges on the chat panes' right edge.
const QRect kSmileyButton(692, 604, 22, 20);
const QRect kSoundButton(716, 604, 22, 20);
constexpr int kPalettesRight = 738;
constexpr int kPalettesBottom = 602;

// The restricted welcome status: the buttons press but open nothing.
constexpr int kRestrictedStatus = 4;

}  // namespace

void F9::buildPalettes()
{
    const QDir folder(programFolder_);
    Image2_ = new ChatPalette(PaletteKind::Smiley, folder.filePath(QStringLiteral("smiley/s.gif")), pickerCell_,
                              g_.window.DpiScale, *this, this);
    Image10_ = new ChatPalette(PaletteKind::Sound, folder.filePath(QStringLiteral("smiley/sn.gif")), pickerCell_,
                               g_.window.DpiScale, *this, this);
    for (ChatPalette* palette : {Image2_, Image10_})
        palette->move(kPalettesRight - palette->width(), kPalettesBottom - palette->height());

    Image6_ = new PaletteButton(QStringLiteral(":)"), *this, this);
    Image6_->setObjectName(QStringLiteral("Image6"));
    Image6_->setGeometry(kSmileyButton);
    Image6_->iconDrop = 1;
    Image8_ = new PaletteButton(QStringLiteral("♪"), *this, this);
    Image8_->setObjectName(QStringLiteral("Image8"));
    Image8_->setGeometry(kSoundButton);
    Image8_->iconDrop = 2;
}

// --- PaletteMouse ----------------------------------------------------------

// The buttons do nothing while the fireworks run.
bool F9::PaletteButtonAccepts(const PaletteButton&) { return !model_.fireworks.Timer2Enabled(); }

// The lobby's buttons show only their own pressed look: no face of the
// window's skin under them follows the mouse.
void F9::PaletteButtonPressed(const PaletteButton&) {}
void F9::PaletteButtonMoved(const PaletteButton&) {}

void F9::PalettePicked(const ChatPalette& palette) { &palette == Image2_ ? Image3_Click() : Image9_Click(); }

void F9::PaletteButtonReleased(const PaletteButton& button)
{
    &button == Image6_ ? Image6_MouseUp() : Image8_MouseUp();
}

void F9::resetSoundPicker()
{
    lobby_.Image10.Visible = false;
    lobby_.Picture9.Enabled = false;
    Image8_->showReleased();
    render();
}

void F9::Image6_MouseUp()
{
    if (g_.session.MyStatus == kRestrictedStatus)
        return;
    Image2_->toggle(*Image10_, *Text1_);
    lobby_.Image10.Visible = false;
}

void F9::Image8_MouseUp()
{
    if (g_.session.MyStatus == kRestrictedStatus)
        return;
    lobby_.Image10.Visible = Image10_->toggle(*Image2_, *Text1_);
}

void F9::Image3_Click()
{
    const PickOutcome pick = LobbySmileyPick(pickerCell_, Text1_->text(), Text1_->cursorPosition());
    Image2_->close();
    if (pick.inputChanged) {
        Text1_->setText(pick.inputText);
        Text1_->setCursorPosition(pick.inputCaret);
    }
    if (Text1_->isEnabled())
        Text1_->setFocus();
    if (!pick.sound.isEmpty())
        host_.PlaySoundFile(pick.sound);
}

void F9::Image9_Click()
{
    const PickOutcome pick = LobbySoundPick(pickerCell_, g_.session.UserName, g_.lobby.ChatTarget,
                                            lobby_.Label4.Caption, g_.session.MyStatus);
    if (!pick.sound.isEmpty())
        host_.PlaySoundFile(pick.sound);
    Image10_->close();
    lobby_.Image10.Visible = false;
    if (!pick.chat.lines.isEmpty() || !pick.chat.saljiS.isEmpty())
        client_.ApplyPaletteOutcome(pick.chat);
    if (Text1_->isEnabled())
        Text1_->setFocus();
}

}  // namespace kv
