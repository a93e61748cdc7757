#pragma once
// The client's side of the lobby's report panes: lines for the chat panes go
// to the lobby chat, every change is drawn on the lobby window (and told to
// the lobby's model, whose club handlers read whether the info pane is
// shown), the year box asks the statistics for that year's chart, and a
// changed chart is drawn again.
#include "reports/ReportPanes.h"

namespace kv {

class Client;

class ClientReportPanes final : public ReportPanesPort {
public:
    explicit ClientReportPanes(Client& client) : client_(client) {}

    void AddChatPaneLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) override;
    void PanesChanged() override;
    void MessagesChangedPanes() override;
    void StillWriting() override;
    void YearChosen(int index, const QString& year) override;
    void ChartChanged() override;

private:
    Client& client_;
};

}  // namespace kv
