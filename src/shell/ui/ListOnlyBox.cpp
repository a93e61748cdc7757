/*
 * Keeps a combo box from taking typed characters: an event filter swallows each key press whose
 * text begins with a printable character.
 */
#include "shell/ui/ListOnlyBox.h"

#include <QComboBox>
#include <QKeyEvent>

namespace kv {

namespace {

class TypedCharacterFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Keys with no text or a control character, such as the arrows and Enter, still reach
            // the box.
            if (!key->text().isEmpty() && key->text().at(0).isPrint())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void IgnoreTypedCharacters(QComboBox* box)
{
    // The filter is the box's child, so it goes with the box; a null box is ignored.
    if (box)
        box->installEventFilter(new TypedCharacterFilter(box));
}

}  // namespace kv
