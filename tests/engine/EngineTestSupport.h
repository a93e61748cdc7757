#pragma once
// Test doubles for the hand engine: a view that records what the engine asked
// of the window, a sink that records what it sent, and a port that records
// what it asked of the session and the windows around the table.
#include "engine/TableEnginePort.h"
#include "engine/TableView.h"
#include "protocol/MessageSink.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace kvtest {

class RecordingTableView : public kv::TableView {
public:
    void Pause(int ms) override { pausedMs += ms; }
    void Repaint() override { ++repaints; }
    void PlaySoundFile(const QString& name) override { sounds << name; }
    void BringToFront() override { ++broughtToFront; }
    void AddTableChatLine(const QString& text, bool bold) override
    {
        chat << text;
        chatBold << bold;
    }
    void FocusChatInput() override { ++chatFocus; }
    void ShowPopupMenu(kv::SeatMenu menu) override { menus.push_back(menu); }
    void ShowQuestion(const QString& caption) override
    {
        questions << caption;
        lineBeforeQuestion << (chat.isEmpty() ? QString() : chat.last());
    }
    void HideQuestion() override { ++questionsHidden; }
    bool IsTableWindowInView() const override { return inView; }
    void AddLobbyChatLine(const QString& text, int, bool, bool, int, int) override { lobby << text; }
    // Card play's animations are watched by PlayView; here they show nothing.
    void AnimateCardLift(int) override {}
    void AnimateCardFlight(int, int, int, int) override {}
    void AnimateTrickCollection(int) override {}

    long long pausedMs = 0;
    int repaints = 0;
    int broughtToFront = 0;
    int chatFocus = 0;
    QStringList sounds;
    QStringList chat;
    QList<bool> chatBold;
    QStringList questions;
    QStringList lineBeforeQuestion;  // the last chat line when each question was shown
    int questionsHidden = 0;
    bool inView = true;
    QStringList lobby;
    std::vector<kv::SeatMenu> menus;
};

class RecordingSink : public kv::MessageSink {
public:
    void SaljiS(const QString& text) override { requests << text; }
    void Salji(const QString& text) override { table << text; }
    void SaljiGresku(const QString& reason) override { errors << reason; }
    QStringList requests;
    QStringList table;
    QStringList errors;
};

// Counts every call by name (SaveP1 also as "SaveP1 <mode>", a rewritten hand
// record also as "SaveHandRecordRewrite"); a test may add an action to some.
class RecordingEnginePort : public kv::TableEnginePort {
public:
    void SetScoreHeading(int seat, const QString& name) override { headings.emplace_back(seat, name); }
    bool LobbyPlayerLabelEmpty() override { return lobbyPlayers.isEmpty(); }
    void ShowLobbyPlayer(const QString& name) override { lobbyPlayers << name; }
    void LoadPhotoWindow(int seat, const QString& url) override { photos.emplace_back(seat, url); }
    void PlaceTableWindow(int left, int top) override { placed.emplace_back(left, top); }
    void KrajPartije1() override { count("KrajPartije1", onKrajPartije1); }
    void ReportGameEnd() override { count("ReportGameEnd", onReportGameEnd); }
    void EndDeletedGame() override { count("EndDeletedGame", onEndDeletedGame); }
    void SaveP1(int mode) override
    {
        saved << mode;
        ++calls["SaveP1 " + QString::number(mode)];
        count("SaveP1", onSaveP1);
    }
    void SaveHandRecord(bool rewrite) override
    {
        if (rewrite)
            ++calls["SaveHandRecordRewrite"];
        ++calls["SaveHandRecord"];
        if (onSaveHandRecord)
            onSaveHandRecord(rewrite);
    }
    void Form1uF9Igrac() override { count("Form1uF9Igrac", {}); }
    void CmdIzlaz_Click() override { count("CmdIzlaz_Click", {}); }
    void OdgNaPredlog(bool accept) override { ++calls[accept ? "OdgNaPredlog(1)" : "OdgNaPredlog(0)"]; }

    std::map<QString, int> calls;
    QList<int> saved;  // the modes of SaveP1, in order
    std::function<void()> onKrajPartije1, onReportGameEnd, onEndDeletedGame, onSaveP1;
    std::function<void(bool)> onSaveHandRecord;
    std::vector<std::pair<int, QString>> headings;
    QStringList lobbyPlayers;
    std::vector<std::pair<int, QString>> photos;
    std::vector<std::pair<int, int>> placed;

private:
    void count(const char* name, const std::function<void()>& action)
    {
        ++calls[QString::fromLatin1(name)];
        if (action)
            action();
    }
};

// Holds an engine's recording port ahead of the engine, so that an engine
// subclass can hand its own port to the engine it is.
struct HoldsEnginePort {
    RecordingEnginePort recorded;
};

}  // namespace kvtest
