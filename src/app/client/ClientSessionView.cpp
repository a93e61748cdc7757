#include "app/client/ClientSessionView.h"

#include "app/client/Client.h"
#include "engine/TableEngine.h"

namespace kv {

// The connection writes into the table window's controls; the window shows
// them at once, since the connect loop does not wait for the event loop.
void ClientSessionView::SetStatusCaption(const QString& text)
{
    TableEngine& t = client_.tableEngine();
    t.Status.Caption = text;
    t.view().Repaint();
}

void ClientSessionView::ShowStatusCode(int code)
{
    TableEngine& t = client_.tableEngine();
    t.Status.Caption = t.GetStatusText(code);
    t.view().Repaint();
}

void ClientSessionView::SetConnectDots(bool visible, const QString& dots)
{
    TableEngine& t = client_.tableEngine();
    t.Label4[2].Visible = visible;
    t.Label4[2].Caption = dots;
    t.view().Repaint();
}

void ClientSessionView::AddTableChatLine(const QString& text, bool bold)
{
    client_.tableEngine().view().AddTableChatLine(text, bold);
}

void ClientSessionView::ShowMessageBox(const QString& text) { client_.messageBoxes().ShowMessageBox(text); }

void ClientSessionView::SaveAndQuit() { client_.SaveAndQuit(); }

void ClientSessionView::SaveAndQuitWithBox(const QString& text) { client_.SaveAndQuitWithBox(text); }

void ClientSessionView::SetTipsMenuItemVisible(bool visible) { client_.menus.frmMenu.mnUputstva.Visible = visible; }

bool ClientSessionView::IsTipsMenuItemChecked() const { return client_.menus.frmMenu.mnUputstva.Checked; }

}  // namespace kv
