/*
 * Each menu click sends one fixed request through the sink and waits for nothing.
 */
#include "reports/StatisticsMenu.h"

#include "platform/Text.h"

namespace kv {

void StatisticsMenu::StatKlub_Click() { sink_.SaljiS(QStringLiteral("J")); }
void StatisticsMenu::mnTop15Rejting1_Click() { sink_.SaljiS(QStringLiteral("sA")); }
void StatisticsMenu::mnTop15Rejting2_Click() { sink_.SaljiS(QStringLiteral("sB")); }

void StatisticsMenu::mnStatGraf_Click(int index)
{
    // Index 3 and anything outside 0..9 send nothing; index 4 sends "s4".
    if (index >= 0 && index <= 9 && index != 3)
        sink_.SaljiS(QStringLiteral("s") + QString::number(index));
}

void StatisticsMenu::mnStatGrafB_Click(int index)
{
    // Accepts the same indexes as mnStatGraf_Click, with ":" in place of "s".
    if (index >= 0 && index <= 9 && index != 3)
        sink_.SaljiS(QStringLiteral(":") + QString::number(index));
}

void StatisticsMenu::mnPos10_Click() { sink_.SaljiS(Chr(1) + QStringLiteral("a")); }
void StatisticsMenu::mnPosOdjav_Click() { sink_.SaljiS(QStringLiteral("g")); }

}  // namespace kv
