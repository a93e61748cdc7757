/*
 * Shows a blocking information box titled "Kvirol", modal over the whole application and kept
 * above other windows until Ok.
 */
#include "platform/ui/QtMessageBoxes.h"

#include <QMessageBox>

namespace kv {

void QtMessageBoxes::ShowMessageBox(const QString& text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Kvirol"), text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

}  // namespace kv
