#pragma once
// The client's wiring of the lobby's club and help menus to their actions:
// the busy and tips items, sound, the options dialog and the about box. The
// two response-time queries live here, shared by the table and the lobby.
#include "lobby/LobbyMenuActions.h"
#include "lobby/ui/AboutBox.h"
#include "lobby/ui/OptionsDialog.h"
#include "lobby/ui/PaymentDialog.h"
#include "shell/PaymentDialogModel.h"
#include "shell/ResponseTimeQuery.h"

#include <QPointer>
#include <memory>

class QWidget;

namespace kv {

class Client;
class F9;

class ClientMenus final : private LobbyMenuPort, public LobbyDialogClient, private OptionsEffectsPort {
public:
    explicit ClientMenus(Client& client);
    ~ClientMenus() override;

    // The club's two response-time queries, whose answers it handles.
    ResponseTimeQuery& ownQuery;
    ResponseTimeQuery& playerQuery;

    LobbyMenuActions& lobbyActions();
    // Connects the lobby window's club and help menus.
    void wireLobby(F9& window);

    // "Opcije...": the dialog over the lobby, which stays disabled until it closes.
    void showOptions();
    // "O programu...": the about box over `owner`.
    void showAbout(QWidget* owner);
    // "Izvršena uplata": the payment report over the lobby, which stays
    // disabled until "Izlaz".
    void showPayment();
    // The server's "Aq": the options dialog's status line, in a dialog
    // loaded hidden for it when none is loaded.
    void showOptionsStored();
    // The server's "0B"/"0M": shown in the payment dialog while it is open;
    // false when it is not (the caller writes them to the chat).
    bool showPaymentAnswer(const QString& status);
    // LobbyDialogClient
    void OptionsApplied(const OptionsValues& values) override;
    void OptionsClosed() override;
    void PaymentClosed() override;
    void AboutClosed() override;
    void OpenWebSite(const QString& url) override;

    OptionsDialog* optionsDialog() const { return options_.data(); }
    PaymentDialog* paymentDialog() const { return payment_.data(); }
    AboutBox* aboutBox() const { return about_.data(); }

private:
    // LobbyMenuPort
    void OwnResponseQuery() override;
    void PlayerResponseQuery() override;
    void ShowPayment() override { showPayment(); }
    void ShowOptions() override { showOptions(); }
    void PregledPartijaIzIgre() override;
    bool OpenUrl(const QString& url) override;
    QString WebSite() const override;
    // OptionsEffectsPort
    void WriteIniValue(const QString& key, const QString& value) override;
    void SaljiS(const QString& request) override;

    void wireHelp(F9& window);
    // The options dialog made from the globals, not shown.
    OptionsDialog* loadOptions(QWidget* owner);
    void wireListPopups(F9& window);
    // A response-time query from the lobby's member menus.
    void askResponseTime(ResponseTimeQuery& query, const QString& request);

    Client& client_;
    std::unique_ptr<LobbyMenuActions> lobbyActions_;
    std::unique_ptr<OptionsDialogModel> optionsModel_;
    QPointer<OptionsDialog> options_;
    std::unique_ptr<PaymentDialogModel> paymentModel_;
    QPointer<PaymentDialog> payment_;
    QPointer<AboutBox> about_;
};

}  // namespace kv
