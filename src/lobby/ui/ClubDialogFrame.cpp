#include "lobby/ui/ClubDialogFrame.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace kv {

ClubDialogFrame::ClubDialogFrame(Globals& g, const SkinPictures& pictures, const QString& title, QWidget* parent)
    : SmallDialog(g, pictures, parent)
{
    setWindowTitle(QStringLiteral("Kvirol"));
    titleLabel()->setText(title);
    statusBox()->hide();
    // The account dialogs' heading over their message box has no place here.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Obavezno pročitajte:"))
            label->hide();
}

QRect ClubDialogFrame::twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

}  // namespace kv
