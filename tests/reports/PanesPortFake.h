#pragma once
// The report panes' port as the tests see it: the lines for the lobby's chat
// panes, the changes, the years chosen in the year box and the chart's
// redraws, recorded in order.
#include "reports/ReportPanes.h"

#include <QList>
#include <QStringList>

namespace kvtest {

struct ChatLine {
    QString text;
    int colour = 0;
    bool bold = false;
    int size = 0;
    int pane = 0;
};

class RecordingPanesPort : public kv::ReportPanesPort {
public:
    QList<ChatLine> chat;
    int changes = 0;
    QStringList yearsChosen;
    int chartRedraws = 0;
    int stillWriting = 0;

    void AddChatPaneLine(const QString& text, int colour, bool, bool bold, int size, int pane) override
    {
        chat.append({text, colour, bold, size, pane});
    }
    void PanesChanged() override { ++changes; }
    void MessagesChangedPanes() override { ++changes; }
    void StillWriting() override { ++stillWriting; }
    void YearChosen(int, const QString& year) override { yearsChosen << year; }
    void ChartChanged() override { ++chartRedraws; }
};

}  // namespace kvtest
