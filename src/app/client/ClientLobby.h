#pragma once
// The client's side of the lobby window: it creates the window on first use
// and gives its model what the model asks of the client (sending, sounds,
// chat, the table window, menus, the exits).
#include "app/client/LobbyWindowSource.h"
#include "lobby/LobbyWindowHost.h"
#include "lobby/ui/F9.h"
#include "shell/ui/WindowFrame.h"

#include <QPointer>
#include <QTimer>
#include <memory>

namespace kv {

class Client;
class ClientMenus;
class ClientTrayMenu;
class LobbyWindowModel;

class ClientLobby final : public LobbyWindowHost,
                          public LobbyWindowClient,
                          public LobbyWindowSource,
                          private FramePainter {
public:
    explicit ClientLobby(Client& client);
    ~ClientLobby() override;

    // The lobby window: created and loaded on first use (not shown).
    F9* window() override;
    F9* existingWindow() const;
    LobbyWindowModel& model();
    // Shows the lobby window (creating it when needed).
    void show();
    // Draws the model's state again, when the window exists.
    void render();
    // Draws it on the window's next frame (WindowFrame): the server's
    // messages change the model as they come, and the reads of one refresh
    // are drawn once; a hidden window draws as it shows. A render in between
    // draws it sooner and leaves nothing pending.
    void scheduleRender();
    const WindowFrame& frame() const { return frame_; }
    // A left click on the tray icon: minimised windows come back.
    void RestoreFromTray();
    // The club and help menus' actions and dialogs.
    ClientMenus& clientMenus();
    // The notification-area icon's menu.
    ClientTrayMenu& trayMenu();

    // The session timer's interval for windows made from now on.
    int timer1IntervalMs = 5000;

    // LobbyWindowHost
    void SaljiS(const QString& text) override;
    void Salji(const QString& text) override;
    void PlaySoundFile(const QString& name) override;
    void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) override;
    bool IsTableWindowVisible() const override;
    bool IsTableWindowShown() const override;
    void FokusTekstC() override;
    void PopupMenu(LobbyMenu menu, int xTwips, int yTwips) override;
    void CloseInfoPanel() override;
    void UpdatePasswordMenu() override;
    void SaveAndQuit() override;
    bool BeginProgramEnd() override;
    void RemoveTrayIcon() override;
    void ProcessPendingEvents() override;
    void CloseConnectionAtExit() override;
    void EndProgram() override;
    void CloseServerSocket() override;
    bool OpenUrl(const QString& address) override;
    QString WebSiteAddress() const override;
    void OdgNaPredlog(bool accepted) override;
    void Form1uF9Kibic() override;
    void Form1uF9Igrac() override;
    void SaveP1(int mode) override;
    void ObrisiGrid2(const QString& gameId) override;
    bool fnNemaMe() override;
    void ClearLobbyLists() override;
    bool IsFrame22Visible() const override;
    bool TrayAvailable() const override;
    bool JoiningTable() const override;
    void SetJoiningTable(bool joining) override;
    void StopInterruptionCountdownTimer() override;

    // LobbyWindowClient
    void LobbyLineWritten(int pane) override;
    void LobbyPaneRightClick(int pane, QPoint global) override;
    void ApplyPaletteOutcome(const ChatOutcome& outcome) override;

private:
    // The window's frames (frame_).
    void renderFrame() override;
    void renderUnseen() override;

    Client& client_;
    // The judging menu's items on the window's binding.
    void bindJudgingMenu();

    QPointer<F9> window_;
    WindowFrame frame_;
    // Watches the window's showing, hiding and minimising for the client.
    std::unique_ptr<QObject> visibilityWatch_;
    std::unique_ptr<ClientMenus> menus_;
    std::unique_ptr<ClientTrayMenu> trayMenu_;
};

} // namespace kv
