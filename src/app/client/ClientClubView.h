#pragma once
// The client's side of the club messages and presence: the club dispatch on
// the lobby's model, and what it does outside the model (the connection, the
// chat panes, sounds, the tray, the windows, the settings file).
#include "lobby/ClubDispatch.h"
#include "lobby/ClubView.h"
#include "records/ComplaintTexts.h"
#include "lobby/LobbyGridClicks.h"
#include "lobby/LobbyListUpdates.h"
#include "lobby/LobbyProposals.h"

#include <memory>

namespace kv {

class Client;

class ClientClubView final : public ClubView {
public:
    explicit ClientClubView(Client& client) : client_(client) {}

    // The club dispatch, made on first use.
    ClubDispatch& club();
    // The lobby's lists kept from the server, made on first use.
    LobbyListUpdates& lists();
    // The lists under the mouse and the user's own proposals.
    LobbyGridClicks& clicks();
    LobbyProposals& proposals();

    void SaljiS(const QString& text) override;
    void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) override;
    void AddTableChatLine(const QString& text, bool bold) override;
    void PlaySoundFile(const QString& name) override;
    void ShowTrayBalloon(const QString& text) override;
    double Timer() const override;
    QString TimeOfDay() const override;
    qint64 MonotonicMs() const override;
    void ShowOptionsStored(const QString& status) override;
    bool TableVisible() const override;
    bool TableMinimized() const override;
    bool TableInView() const override;
    bool LobbyVisible() const override;
    bool LobbyMinimized() const override;
    bool TipsEnabled() const override;
    void Pause(int ms) override;
    void Repaint() override;
    void ShowMessageBox(const QString& text) override;
    QString ReadPref(const QString& key) const override;
    void WritePref(const QString& key, const QString& value) override;
    void StoreAccount(const QString& name, const QString& password) override;
    void SaveAndQuit() override;
    void SaveP1(int mode) override;
    void Form1uF9Igrac() override;
    void Form1uF9Kibic() override;
    void CloseServerSocket() override;
    void RadiVatromet() override;
    // The info pane (pane 2) is the lobby's report panes' one; panes 0 and 1
    // are the lobby window's chat panes.
    void OpenInfoPanel() override;
    void CloseInfoPanel() override;
    bool InfoPanelShown() const override;
    void ClearLobbyPane(int pane) override;
    void MoveLobbyCaretToEnd(int pane) override;
    void SetLobbyPaneFont(int pane, const QString& family) override;
    void FokusTekstC() override;
    // "Ah": the competition periods (ClientReports.cpp).
    void UpdateLeagueCupMenus(const QString& text) override;
    // "A,": the outcome of a judged complaint, into the report pane
    // (ClientJudging.cpp).
    void ShowComplaintOutcome(const QString& text) override;
    // The member, club and gift reports (Client::statistics).
    void ShowPlayerStatistics(const QString& text) override;
    void ShowInterruptedAndComplainedGames(const QString& text) override;
    void ShowDuelScore(const QString& text) override;
    void ShowClubStatistics(const QString& text) override;
    void ShowCreditGifts(const QString& text) override;
    void AddLobbyGame(const QString& record) override;
    void MarkLobbyGame(const QString& gameNumber, bool closed) override;

private:
    Client& client_;
    std::unique_ptr<ClubDispatch> club_;
    ComplaintOutcome outcome_;
    std::unique_ptr<LobbyListUpdatesPort> listsPort_;
    std::unique_ptr<LobbyListUpdates> lists_;
    std::unique_ptr<LobbyGridClicksPort> clicksPort_;
    std::unique_ptr<LobbyGridClicks> clicks_;
    std::unique_ptr<LobbyProposals> proposals_;
};

}  // namespace kv
