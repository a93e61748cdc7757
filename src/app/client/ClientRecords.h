#pragma once
// The client's side of the hand records: what the saved-games review, the
// judge panel and the records' parts of the table window ask of the windows
// and the connection.
#include "records/JudgePanelModel.h"
#include "records/ReviewModel.h"
#include "records/ui/RecordsWindowParts.h"

#include <QPointer>

namespace kv {

class Client;
class F9LobbyPort;
class JudgePanel;

class ClientRecords final : public ReviewPort, public JudgingPort, public RecordsWindowPort {
public:
    ClientRecords(Client& client, F9LobbyPort& lobby);
    ~ClientRecords() override;

    // The judge panel of the table window, once the window is made.
    void setJudgePanel(JudgePanel* panel);

    // ReviewPort and JudgingPort: the table window takes the lobby's place,
    // and the lobby becomes the narrow panel beside it.
    void PrepareTableView() override;
    void DockLobbyPanel() override;

    // ReviewPort
    void HideStartWindow() override;
    void RotateSeatsForward() override;
    void RotateSeatsBackward() override;
    void ReturnToLobby() override;
    void RemoveTrayIcon() override;
    void StopLobbyTimer() override;
    void EndProgram() override;

    // JudgingPort
    void SaljiS(const QString& text) override;
    void LobbyLine(const QString& text, int pane) override;
    void Form1uF9Igrac() override;
    void FocusDescription() override;
    void FocusText3() override;

    // RecordsWindowPort
    void OpenComplaintDialog() override;

private:
    Client& c_;
    F9LobbyPort& lobby_;
    QPointer<JudgePanel> panel_;
};

}  // namespace kv
