#include "reports/StatisticsMenu.h"

#include "platform/Text.h"

namespace kv {

void StatisticsMenu::StatKlub_Click() { saljiS_(QStringLiteral("J")); }
void StatisticsMenu::mnTop15Rejting1_Click() { saljiS_(QStringLiteral("sA")); }
void StatisticsMenu::mnTop15Rejting2_Click() { saljiS_(QStringLiteral("sB")); }

void StatisticsMenu::mnStatGraf_Click(int index)
{
    if (index >= 0 && index <= 9 && index != 3)
        saljiS_(QStringLiteral("s") + QString::number(index));
}

void StatisticsMenu::mnStatGrafB_Click(int index)
{
    if (index >= 0 && index <= 9 && index != 3)
        saljiS_(QStringLiteral(":") + QString::number(index));
}

void StatisticsMenu::mnPos10_Click() { saljiS_(Chr(1) + QStringLiteral("a")); }
void StatisticsMenu::mnPosOdjav_Click() { saljiS_(QStringLiteral("g")); }

}  // namespace kv
