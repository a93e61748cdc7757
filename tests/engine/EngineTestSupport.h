#pragma once
// Test doubles for the hand engine: a view that records what the engine asked
// of the window, a sink that records what it sent.
#include "engine/TableView.h"
#include "protocol/MessageSink.h"

#include <QString>
#include <QStringList>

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
    void ShowQuestion(const QString& caption) override { questions << caption; }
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

}  // namespace kvtest
