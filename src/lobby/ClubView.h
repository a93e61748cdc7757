#pragma once
// What the club messages and the presence handlers do outside the lobby's
// model: sending, chat lines, sounds, balloons, the windows' visibility, the
// settings file, the way back to the lobby and the reports that other
// subsystems render. The client implements it; tests record it.
#include <QString>

namespace kv {

class ClubView {
public:
    virtual ~ClubView() = default;

    virtual void SaljiS(const QString& text) = 0;
    virtual void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) = 0;
    virtual void AddTableChatLine(const QString& text, bool bold) = 0;
    virtual void PlaySoundFile(const QString& name) = 0;
    virtual void ShowTrayBalloon(const QString& text) = 0;
    // Seconds since midnight, and the time of day as "hh:mm:ss".
    virtual double Timer() const = 0;
    virtual QString TimeOfDay() const = 0;
    // Milliseconds of a clock that never goes back (response-time queries).
    virtual qint64 MonotonicMs() const = 0;

    // The windows: visible, and minimised (the inner height is 0).
    virtual bool TableVisible() const = 0;
    virtual bool TableMinimized() const = 0;
    // The table is in view: visible or minimised (in the task bar or hidden
    // in the notification area), not hidden for the lobby. The client's one
    // answer, which every reader of the table's view asks.
    virtual bool TableInView() const = 0;
    virtual bool LobbyVisible() const = 0;
    virtual bool LobbyMinimized() const = 0;
    // The table shows its playing tips (from the account information).
    virtual bool TipsEnabled() const = 0;

    // The thread waits (the windows repaint first); a control repainted now.
    virtual void Pause(int ms) = 0;
    virtual void Repaint() = 0;
    // A system-modal information box titled "Kvirol"; returns when closed.
    virtual void ShowMessageBox(const QString& text) = 0;

    // Settings of section "Pref": read, written, and the account stored the
    // way the login dialog stores it (the password scrambled).
    virtual QString ReadPref(const QString& key) const = 0;
    virtual void WritePref(const QString& key, const QString& value) = 0;
    virtual void StoreAccount(const QString& name, const QString& password) = 0;

    // The program and the table session.
    virtual void SaveAndQuit() = 0;
    virtual void SaveP1(int mode) = 0;
    virtual void Form1uF9Igrac() = 0;
    virtual void Form1uF9Kibic() = 0;
    virtual void CloseServerSocket() = 0;
    // Focus to the table chat input (FokusTekstC).
    virtual void FokusTekstC() = 0;

    // The lobby window's own parts.
    virtual void RadiVatromet() = 0;
    virtual void ClearLobbyPane(int pane) = 0;
    // The info pane (pane 2, the report panes'): opened empty, or closed;
    // and whether it is shown.
    virtual void OpenInfoPanel() = 0;
    virtual void CloseInfoPanel() = 0;
    virtual bool InfoPanelShown() const = 0;
    virtual void MoveLobbyCaretToEnd(int pane) = 0;
    virtual void SetLobbyPaneFont(int pane, const QString& family) = 0;

    // Reports and lists of other subsystems, handed the body as it came.
    // The server's "Aq": the options dialog's status line shows `status`; a
    // dialog that is not loaded is loaded for it, hidden (nothing is shown).
    virtual void ShowOptionsStored(const QString& status) = 0;

    virtual void ShowComplaintOutcome(const QString& text) = 0;
    virtual void ShowPlayerStatistics(const QString& text) = 0;
    virtual void ShowInterruptedAndComplainedGames(const QString& text) = 0;
    virtual void ShowDuelScore(const QString& text) = 0;
    virtual void ShowClubStatistics(const QString& text) = 0;
    virtual void UpdateLeagueCupMenus(const QString& text) = 0;
    virtual void ShowCreditGifts(const QString& text) = 0;
    virtual void AddLobbyGame(const QString& record) = 0;
    virtual void MarkLobbyGame(const QString& gameNumber, bool clear) = 0;
};

}  // namespace kv
