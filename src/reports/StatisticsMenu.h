#pragma once
// The click handlers of the statistics menu `mnStatistike`: each sends its
// one request; the answer is shown when it arrives.
#include "protocol/MessageSink.h"

#include <QString>

namespace kv {

class StatisticsMenu {
public:
    explicit StatisticsMenu(MessageSink& sink) : sink_(sink) {}

    void StatKlub_Click();
    void mnTop15Rejting1_Click();
    void mnTop15Rejting2_Click();
    // Items 0, 1, 2 and 4; 3 is the separator.
    void mnStatGraf_Click(int index);
    void mnStatGrafB_Click(int index);
    void mnPos10_Click();
    void mnPosOdjav_Click();

private:
    MessageSink& sink_;
};

}  // namespace kv
