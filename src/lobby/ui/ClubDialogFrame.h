#pragma once
// The small club dialogs opened from the lobby's menus (options, payment)
// share the account dialogs' frame; this gives them the frame without its
// message box, with the title where the design has it.
#include "session/ui/SmallDialog.h"

namespace kv {

class ClubDialogFrame : public SmallDialog {
    Q_OBJECT
public:
    ClubDialogFrame(Globals& g, const SkinPictures& pictures, const QString& title, QWidget* parent = nullptr);

protected:
    // A control at a design place in twips.
    static QRect twips(int left, int top, int width, int height);
};

}  // namespace kv
