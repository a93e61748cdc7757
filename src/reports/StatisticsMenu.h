#pragma once
// The click handlers of the statistics menu `mnStatistike`: each sends its
// one request; the answer is shown when it arrives.
#include <QString>
#include <functional>

namespace kv {

class StatisticsMenu {
public:
    explicit StatisticsMenu(std::function<void(const QString&)> saljiS) : saljiS_(std::move(saljiS)) {}

    void StatKlub_Click();
    void mnTop15Rejting1_Click();
    void mnTop15Rejting2_Click();
    // Items 0, 1, 2 and 4; 3 is the separator.
    void mnStatGraf_Click(int index);
    void mnStatGrafB_Click(int index);
    void mnPos10_Click();
    void mnPosOdjav_Click();

private:
    std::function<void(const QString&)> saljiS_;
};

}  // namespace kv
