#pragma once
// The lobby window `F9` without its widgets. For now it holds what the
// orderly exit reads: the proposal captions, the window's visibility and
// position, and the session timer's state.
#include <QString>

namespace kv {

class Settings;

struct LobbyLabel {
    QString Caption;
};

class LobbyModel {
public:
    // The proposal labels as the lobby's start-up fills them from the
    // settings ("150" bule and "3" refe when the stored values do not fit).
    void loadProposalSettings(const Settings& settings);

    static QString validBule(const QString& stored);
    static QString validRefe(const QString& stored);

    LobbyLabel Label9 { QStringLiteral("150") }; // bule offered
    LobbyLabel Label10 { QStringLiteral("3") }; // refe offered
    bool Visible = false;
    int Top = 0, Left = 0; // twips
    bool Timer1Enabled = false;
};

} // namespace kv
