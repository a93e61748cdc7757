#include "app/client/ClientSessionView.h"

#include "app/client/Client.h"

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

void ClientSessionView::SaveAndQuit() { client_.SaveAndQuit(); }

void ClientSessionView::SetTipsMenuItemVisible(bool visible) { client_.frmMenu.mnUputstva.Visible = visible; }

bool ClientSessionView::IsTipsMenuItemChecked() const { return client_.frmMenu.mnUputstva.Checked; }

}  // namespace kv
