#pragma once
// The client's wiring of the lobby's club and help menus to their actions:
// the busy and tips items, sound, the options dialog and the about box. The
// two response-time queries live here, shared by the table and the lobby.
#include "lobby/LobbyMenuActions.h"
#include "lobby/ui/AboutBox.h"
#include "lobby/ui/OptionsDialog.h"
#include "shell/ResponseTimeQuery.h"

#include <QElapsedTimer>
#include <QPointer>
#include <memory>

class QWidget;

namespace kv {

class Client;
class F9;

class ClientMenus {
public:
    explicit ClientMenus(Client& client);
    ~ClientMenus();

    ResponseTimeQuery ownQuery;
    ResponseTimeQuery playerQuery;

    LobbyMenuActions& lobbyActions();
    // Connects the lobby window's club and help menus.
    void wireLobby(F9& window);

    // "Opcije...": the dialog over the lobby, which stays disabled until it closes.
    void showOptions();
    // "O programu...": the about box over `owner`.
    void showAbout(QWidget* owner);
    OptionsDialog* optionsDialog() const { return options_.data(); }
    AboutBox* aboutBox() const { return about_.data(); }

private:
    Client& client_;
    QElapsedTimer monotonic_;
    std::unique_ptr<LobbyMenuActions> lobbyActions_;
    std::unique_ptr<OptionsDialogModel> optionsModel_;
    QPointer<OptionsDialog> options_;
    QPointer<AboutBox> about_;
};

}  // namespace kv
