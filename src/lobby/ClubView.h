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
    virtual qint64 MonotonicMs() const { return 0; }

    // The windows: visible, and minimised (the inner height is 0).
    virtual bool TableVisible() const = 0;
    virtual bool TableMinimized() const = 0;
    virtual bool LobbyVisible() const = 0;
    virtual bool LobbyMinimized() const = 0;
    // The table shows its playing tips (from the account information).
    virtual bool TipsEnabled() const { return false; }

    // The thread waits (the windows repaint first); a control repainted now.
    virtual void Pause(int ms) {}
    virtual void Repaint() {}
    // A system-modal information box titled "Kvirol"; returns when closed.
    virtual void ShowMessageBox(const QString& text) {}

    // Settings of section "Pref": read, written, and the account stored the
    // way the login dialog stores it (the password scrambled).
    virtual QString ReadPref(const QString& key) const { return {}; }
    virtual void WritePref(const QString& key, const QString& value) {}
    virtual void StoreAccount(const QString& name, const QString& password) {}

    // The program and the table session.
    virtual void SaveAndQuit() {}
    virtual void SaveP1(int mode) {}
    virtual void Form1uF9Igrac() {}
    virtual void Form1uF9Kibic() {}
    virtual void CloseServerSocket() {}
    // Focus to the table chat input (FokusTekstC).
    virtual void FokusTekstC() {}

    // The lobby window's own parts.
    virtual void RadiVatromet() {}
    virtual void ClearLobbyPane(int pane) {}
    // The info pane (pane 2, the report panes'): opened empty, or closed.
    virtual void OpenInfoPanel() {}
    virtual void CloseInfoPanel() {}
    virtual void MoveLobbyCaretToEnd(int pane) {}
    virtual void SetLobbyPaneFont(int pane, const QString& family) {}

    // Reports and lists of other subsystems, handed the body as it came.
    // The server's "Aq": shown in the options dialog when it is open; false
    // when no dialog is open to show it.
    virtual bool ShowOptionsStored(const QString& status) { return false; }

    virtual void ShowComplaintOutcome(const QString& text) {}
    virtual void ShowPlayerStatistics(const QString& text) {}
    virtual void ShowInterruptedAndComplainedGames(const QString& text) {}
    virtual void ShowDuelScore(const QString& text) {}
    virtual void ShowClubStatistics(const QString& text) {}
    virtual void UpdateLeagueCupMenus(const QString& text) {}
    virtual void ShowCreditGifts(const QString& text) {}
    virtual void AddLobbyGame(const QString& record) {}
    virtual void MarkLobbyGame(const QString& gameNumber, bool clear) {}
};

}  // namespace kv
