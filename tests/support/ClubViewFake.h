/*
 * Each call from the club's code is recorded into public members that a test reads afterwards, and
 * each query is answered from a public field that a test sets beforehand. Calls that only act,
 * such as message boxes, pauses, window actions and panel actions, go into `calls` as one
 * formatted string each, in call order, so a test can compare them as plain text. Chat lines keep
 * every argument in a LobbyLine. Preferences live in a map, so a write is seen by any later read.
 * clear() empties only the recorded lists; settings, counters, prefs and window states a test set
 * stay as they were.
 */
#pragma once
// A club view that records everything the club messages and presence ask of
// the client: sends, chat lines, sounds, balloons, settings and the calls on
// the windows ("Name arguments" in `calls`). The one stand-in for the club's
// port, shared by every test of the club without a client.
#include "lobby/ClubView.h"

#include <QList>
#include <QMap>
#include <QStringList>

namespace kvtest {

// One AddLobbyChatLine call, with its fields in the order of that method's parameters, because
// that method fills them by brace initialisation in that order.
struct LobbyLine {
    QString text;
    int colour;
    bool italic;
    bool bold;
    int size;
    int pane;
};

class RecordingClubView final : public kv::ClubView {
public:
    // Each list grows by one entry per call, oldest first, until clear().
    QStringList sent, tableLines, sounds, balloons, calls;
    QList<LobbyLine> lines;
    QMap<QString, QString> prefs;
    int repaints = 0;
    // Returned as they stand by Timer() and MonotonicMs(); nothing here advances them, so a test
    // moves time by setting them.
    double timer = 0;
    qint64 monotonicMs = 0;
    bool infoShown = false;  // the info pane, opened and closed through the view
    QString optionsStatus;
    // The fixed answer of TimeOfDay(), so a test can expect lines stamped with exactly this text.
    QString timeOfDay = QStringLiteral("14:05:33");
    // States a test sets; the matching queries below return them unchanged.
    bool tableVisible = false, tableMinimized = false, lobbyVisible = true, lobbyMinimized = false, tips = false;

    void SaljiS(const QString& text) override { sent << text; }
    void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) override
    {
        lines.append({text, colour, italic, bold, size, pane});
    }
    void AddTableChatLine(const QString& text, bool bold) override
    {
        // A bold line gets a "[b]" prefix, so a test checks its style and text in one string.
        tableLines << (bold ? QStringLiteral("[b]") : QString()) + text;
    }
    void PlaySoundFile(const QString& name) override { sounds << name; }
    void ShowTrayBalloon(const QString& text) override { balloons << text; }
    double Timer() const override { return timer; }
    qint64 MonotonicMs() const override { return monotonicMs; }
    void ShowOptionsStored(const QString& status) override { optionsStatus = status; }
    QString TimeOfDay() const override { return timeOfDay; }
    bool TableVisible() const override { return tableVisible; }
    bool TableMinimized() const override { return tableMinimized; }
    // The client's answer from the two states a test sets.
    bool TableInView() const override { return tableVisible || tableMinimized; }
    bool LobbyVisible() const override { return lobbyVisible; }
    bool LobbyMinimized() const override { return lobbyMinimized; }
    bool TipsEnabled() const override { return tips; }
    void Pause(int ms) override { calls << QStringLiteral("Pause %1").arg(ms); }
    void ShowMessageBox(const QString& text) override { calls << QStringLiteral("MessageBox ") + text; }
    // A key never written reads as an empty QString, which is what QMap::value gives for a missing
    // key.
    QString ReadPref(const QString& key) const override { return prefs.value(key); }
    void WritePref(const QString& key, const QString& value) override { prefs[key] = value; }
    void StoreAccount(const QString& name, const QString& password) override
    {
        // Name and password are joined by '/' in one entry, so a test sees both in the order of
        // the other calls.
        calls << QStringLiteral("StoreAccount ") + name + QLatin1Char('/') + password;
    }
    void SaveAndQuit() override { calls << QStringLiteral("SaveAndQuit"); }
    void SaveP1(int mode) override { calls << QStringLiteral("SaveP1 %1").arg(mode); }
    void Form1uF9Igrac() override { calls << QStringLiteral("Form1uF9Igrac"); }
    void Form1uF9Kibic() override { calls << QStringLiteral("Form1uF9Kibic"); }
    void CloseServerSocket() override { calls << QStringLiteral("CloseServerSocket"); }
    void FokusTekstC() override { calls << QStringLiteral("FokusTekstC"); }
    void Repaint() override { ++repaints; }
    void OpenInfoPanel() override
    {
        calls << QStringLiteral("OpenInfoPanel");
        infoShown = true;
    }
    void CloseInfoPanel() override
    {
        calls << QStringLiteral("CloseInfoPanel");
        infoShown = false;
    }
    // Follows the last Open/CloseInfoPanel call made through the view, so the client reads back
    // its own last action.
    bool InfoPanelShown() const override { return infoShown; }
    void SetLobbyPaneFont(int pane, const QString& family) override
    {
        calls << QStringLiteral("SetLobbyPaneFont %1 %2").arg(pane).arg(family);
    }
    void RadiVatromet() override { calls << QStringLiteral("RadiVatromet"); }
    void ClearLobbyPane(int pane) override { calls << QStringLiteral("ClearLobbyPane %1").arg(pane); }
    void MoveLobbyCaretToEnd(int pane) override { calls << QStringLiteral("MoveLobbyCaretToEnd %1").arg(pane); }
    void ShowComplaintOutcome(const QString& t) override { calls << QStringLiteral("ShowComplaintOutcome ") + t; }
    void ShowPlayerStatistics(const QString& t) override { calls << QStringLiteral("ShowPlayerStatistics ") + t; }
    void ShowInterruptedAndComplainedGames(const QString& t) override
    {
        calls << QStringLiteral("ShowInterruptedAndComplainedGames ") + t;
    }
    void ShowDuelScore(const QString& t) override { calls << QStringLiteral("ShowDuelScore ") + t; }
    void ShowClubStatistics(const QString& t) override { calls << QStringLiteral("ShowClubStatistics ") + t; }
    void UpdateLeagueCupMenus(const QString& t) override { calls << QStringLiteral("UpdateLeagueCupMenus ") + t; }
    void ShowCreditGifts(const QString& t) override { calls << QStringLiteral("ShowCreditGifts ") + t; }
    void AddLobbyGame(const QString& t) override { calls << QStringLiteral("AddLobbyGame ") + t; }
    void MarkLobbyGame(const QString& n, bool clear) override
    {
        // The bool is formatted through arg's integer overload, so the entry ends in 1 or 0.
        calls << QStringLiteral("MarkLobbyGame %1 %2").arg(n).arg(clear);
    }

    // Only the text of each lobby line, in order, for tests that ignore colour, style and pane.
    QStringList texts() const
    {
        QStringList t;
        for (const LobbyLine& l : lines)
            t << l.text;
        return t;
    }
    // The settings, prefs, counters, optionsStatus and window states are kept, so a test can clear
    // between steps without setting them up again.
    void clear()
    {
        sent.clear();
        tableLines.clear();
        sounds.clear();
        balloons.clear();
        calls.clear();
        lines.clear();
    }
};

}  // namespace kvtest
