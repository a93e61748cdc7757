// The statistics chart widget, the year box's typing guard and the
// statistics menu's Qt items.
#include "e2e/E2EInput.h"
#include "reports/StatisticsMenu.h"
#include "reports/ui/StatisticsMenuView.h"
#include "reports/ui/YearBox.h"
#include "reports/ui/charts/StatisticsChartView.h"
#include "state/MenuHolder.h"
#include "support/RecordingSink.h"

#include <QAction>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QLineSeries>
#include <QMenu>
#include <QValueAxis>
#include <gtest/gtest.h>

TEST(StatisticsChartView, DrawsBarsAxisMeanLineAndHoverValue)
{
    kv::StatisticsChartView view;
    view.resize(700, 350);
    view.show();
    kv::StatisticsChartState state;
    state.title = QStringLiteral("Broj partija poslednjih  7 dana ");
    state.top = 200;
    state.majorStep = 40;
    for (int i = 0; i < 7; ++i)
        state.bars.append({QStringLiteral("0%1.04.").arg(i + 1), 100 + 10 * i});
    view.render(state);

    EXPECT_EQ(view.chart()->title(), state.title);
    ASSERT_NE(view.bars(), nullptr);
    EXPECT_EQ(view.bars()->count(), 7);
    const auto axes = view.chart()->axes(Qt::Vertical);
    ASSERT_EQ(axes.size(), 1);
    const auto* y = qobject_cast<QValueAxis*>(axes.first());
    ASSERT_NE(y, nullptr);
    EXPECT_DOUBLE_EQ(y->max(), 200);
    EXPECT_DOUBLE_EQ(y->tickInterval(), 40);
    // The mean is (100 + 110 + … + 160) / 7 = 910 / 7 = 130, drawn as a flat line series named
    // "Sred".
    EXPECT_DOUBLE_EQ(view.mean(), 130);
    QLineSeries* mean = nullptr;
    // The last line series in the chart is taken as the mean line.
    for (auto* s : view.chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(s))
            mean = line;
    ASSERT_NE(mean, nullptr);
    EXPECT_EQ(mean->name(), QStringLiteral("Sred"));
    EXPECT_DOUBLE_EQ(mean->at(0).y(), 130);

    // Hovering bar 2 shows its value, 120, and selects the bar; leaving it clears both.
    emit view.bars()->hovered(true, 2);
    EXPECT_EQ(view.hoverText(), QStringLiteral("120"));
    EXPECT_TRUE(view.bars()->isBarSelected(2));
    emit view.bars()->hovered(false, 2);
    EXPECT_EQ(view.hoverText(), QString());
    EXPECT_FALSE(view.bars()->isBarSelected(2));

    // A new answer replaces the bars.
    state.bars.resize(3);
    // Resizing keeps the first three bars, and the view draws only those.
    view.render(state);
    EXPECT_EQ(view.bars()->count(), 3);
}

TEST(StatisticsChartView, TypingIntoTheYearBoxChoosesNothing)
{
    // A plain box picks an item by the typed characters; the year box does not.
    for (const bool guarded : {false, true}) {
        QComboBox box;
        box.addItems({QStringLiteral("2014"), QStringLiteral("2015"), QStringLiteral("2016")});
        box.setCurrentIndex(2);
        if (guarded)
            kv::IgnoreTypedCharacters(&box);
        box.show();
        int activated = 0;
        QObject::connect(&box, &QComboBox::activated, [&activated] { ++activated; });
        // In the unguarded box, typing "2014" moves it to index 0 and activates it. In the guarded
        // box, the selection stays at 2.
        kvtest::type(&box, QStringLiteral("2014"));
        EXPECT_EQ(activated > 0, !guarded);
        EXPECT_EQ(box.currentIndex(), guarded ? 2 : 0);
    }
}

TEST(StatisticsMenuView, EveryItemSendsItsRequest)
{
    kvtest::RecordingSink sink;
    kv::StatisticsMenu handlers(sink);
    kv::FrmMenu2Model items;
    QMenu menu;
    // The view is not deleted here. It is found later as a child of the menu, whose destruction
    // also deletes it.
    new kv::StatisticsMenuView(menu, items, handlers);
    // Indexed items are named with their index in parentheses, so a chosen subset of indices can
    // be triggered.
    const char* names[] = {"StatKlub", "mnTop15Rejting1", "mnTop15Rejting2", "mnStatGraf(0)", "mnStatGraf(2)",
                           "mnStatGraf(4)", "mnStatGrafB(1)", "mnStatGrafB(4)", "mnPos10", "mnPosOdjav"};
    for (const char* name : names) {
        auto* action = menu.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    // Each triggered action sends the same request as its handler in StatisticsMenu, in trigger
    // order.
    EXPECT_EQ(sink.sent, (QStringList{"J", "sA", "sB", "s0", "s2", "s4", ":1", ":4", QString(QChar(1)) + "a", "g"}));
    auto* yearly = menu.findChild<QAction*>(QStringLiteral("mnStatGraf(2)"));
    EXPECT_EQ(yearly->text(), QStringLiteral("Godišnji"));
    // A new view of the menu replaces the items and the earlier view.
    new kv::StatisticsMenuView(menu, items, handlers);
    // Building a second view leaves one action per name and one view, not two.
    EXPECT_EQ(menu.findChildren<QAction*>(QStringLiteral("StatKlub")).size(), 1);
    EXPECT_EQ(menu.findChildren<kv::StatisticsMenuView*>().size(), 1);
}
