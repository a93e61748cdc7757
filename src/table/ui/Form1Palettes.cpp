// The table window's smiley and sound palettes: the two buttons beside the
// chat input open them, a pick shows the smiley in the own face picture (or
// plays the sound) and sends it to the table.
#include "chat/ChatPickers.h"
#include "engine/TableEngine.h"
#include "protocol/MessageSink.h"
#include "state/Globals.h"
#include "table/TableSession.h"
#include "table/ui/Form1.h"

#include <QDir>
#include <QLineEdit>
#include <QTextEdit>

namespace kv {

void Form1::buildPalettes()
{
    const QDir folder(programFolder_);
    Image2_ = new ChatPalette(PaletteKind::Smiley, folder.filePath(s_.SmileyPalette.isEmpty() ? QStringLiteral("smiley/s.gif") : s_.SmileyPalette),
                              pickerCell_, g_.window.DpiScale, this);
    Image10_ = new ChatPalette(PaletteKind::Sound, folder.filePath(s_.SoundPalette.isEmpty() ? QStringLiteral("smiley/sn.gif") : s_.SoundPalette),
                               pickerCell_, g_.window.DpiScale, this);
    // Above the chat pane, their right edges on the pane's.
    const QRect pane = Text2_->geometry();
    Image2_->move(pane.right() - Image2_->width(), pane.top() - Image2_->height() - 2);
    Image10_->move(pane.right() - Image10_->width(), pane.top() - Image10_->height() - 2);
    Image2_->onPick = [this] { Image3_Click(); };
    Image10_->onPick = [this] { Image9_Click(); };

    Image6_ = new PaletteButton(QStringLiteral(":)"), this);
    Image6_->setObjectName(QStringLiteral("Image6"));
    Image8_ = new PaletteButton(QStringLiteral("♪"), this);
    Image8_->setObjectName(QStringLiteral("Image8"));
    const QRect input = Text1_->geometry();
    Image6_->setGeometry(input.left() - 42, input.top(), 20, input.height());
    Image8_->setGeometry(input.left() - 21, input.top(), 20, input.height());
    Image6_->onRelease = [this] { Image6_MouseUp(); };
    Image8_->onRelease = [this] { Image8_MouseUp(); };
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
