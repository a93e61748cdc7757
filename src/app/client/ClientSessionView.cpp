#include "app/client/ClientSessionView.h"

#include "app/client/Client.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace kv {

void ClientSessionView::ShowMessageBox(const QString& text)
{
    if (messageBox) {
        messageBox(text);
        return;
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("Kvirol"), text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

void ClientSessionView::SaveAndQuit()
{
    if (saveAndQuit) {
        saveAndQuit();
        return;
    }
    client_.SaveAndQuit();
}

}  // namespace kv
