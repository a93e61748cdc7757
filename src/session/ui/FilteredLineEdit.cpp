/*
 * Turns a key press into a code for keyFilter before QLineEdit sees it. Only backspace and single
 * printable characters typed without Ctrl, Alt or Meta are filtered, and a result of 0 swallows
 * the key.
 */
#include "session/ui/FilteredLineEdit.h"

#include "session/DialogInput.h"

#include <QKeyEvent>

namespace kv {

void FilteredLineEdit::keyPressEvent(QKeyEvent* e)
{
    const bool command = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    int code = -1;
    if (e->key() == Qt::Key_Backspace)
        code = kKeyBackspace;
    else if (!command && e->text().size() == 1 && e->text().at(0).isPrint())
        code = KeyCodeOf(e->text().at(0));
    if (code >= 0 && keyFilter && keyFilter(code) == 0) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

}  // namespace kv
