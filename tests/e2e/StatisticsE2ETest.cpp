// A member asks for the club's statistics from the lobby's " Statistike "
// menu and gets a chart, a top-15 list and the club's statistics from the
// practice server; a yearly chart's year box asks for another year. With
// KV_SCREENSHOT_DIR set it draws the chart and the statistics card.
#include "ClientE2EFixture.h"
#include "app/client/ClientReports.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyMenus.h"
#include "reports/ui/ReportPanesView.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTableWidget>

namespace {

class StatisticsE2ETest : public kvtest::ClientE2ETest {
protected:
    kv::F9* lobby(kv::Client& c) { return c.accountView.existingLobbyWindow(); }

    // Opens the statistics menu by clicking " Statistike " and chooses the
    // item `name` of it (in its submenu `sub` when given).
    void choose(kv::Client& c, const char* sub, const char* name)
    {
        kv::F9* f9 = lobby(c);
        ASSERT_NE(f9, nullptr);
        QLabel* label = f9->menuLabel(0);
        ASSERT_EQ(label->text(), QStringLiteral(" Statistike "));
        kvtest::click(label);
        QMenu* menu = f9->menus().menu(kv::LobbyMenu::mnStatistike);
        ASSERT_TRUE(kvtest::waitUntil([&] { return menu->isVisible(); }));
        QMenu* from = sub ? menu->findChild<QMenu*>(QString::fromLatin1(sub)) : menu;
        ASSERT_NE(from, nullptr) << sub;
        QAction* item = from->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        menu->close();
    }

    // The chart the charts module made: a Qt Charts view.
    QChartView* chart(kv::Client& c)
    {
        kv::ReportPanesView* view = c.reports().panesView();
        return view ? qobject_cast<QChartView*>(view->chartWidget()) : nullptr;
    }
    // Its bars: the bar set of its bar series.
    static QBarSet* bars(QChartView* view)
    {
        for (QAbstractSeries* s : view->chart()->series())
            if (auto* series = qobject_cast<QBarSeries*>(s))
                return series->barSets().value(0);
        return nullptr;
    }

    void shoot(kv::Client& c, const QString& name)
    {
        const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        kvtest::waitUntil([] { return false; }, 300);  // let the window paint
        lobby(c)->grab().save(dir + QLatin1Char('/') + name);
    }
};

TEST_F(StatisticsE2ETest, AMemberGetsAChartAListAndTheClubStatistics)
{
    storeCredentials(QStringLiteral("Pera"), QStringLiteral("tajna12"));
    auto client = startClient();
    ASSERT_TRUE(kvtest::waitUntil([&] { return welcomed(*client); })) << trace();
    ASSERT_NE(lobby(*client), nullptr);
    kv::ReportPanesView* panes = client->reports().panesView();
    ASSERT_NE(panes, nullptr);
    ASSERT_NE(chart(*client), nullptr);

    // "Broj partija" / "Poslednjih 30 dana": a chart of 30 bars.
    choose(*client, "mnStatPart", "mnStatGraf(1)");
    ASSERT_TRUE(kvtest::waitUntil([&] { return panes->chartPane()->isVisible(); })) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return bars(chart(*client)) && bars(chart(*client))->count() == 30; }));
    EXPECT_EQ(chart(*client)->chart()->title(), QStringLiteral("Broj partija poslednjih  30 dana"));
    EXPECT_FALSE(panes->yearBox()->isVisible());
    shoot(*client, QStringLiteral("statistics-chart-30-days.png"));

    // "Broj bula" / "Godišnji": the year box lists the years up to this one;
    // picking another asks for its chart.
    choose(*client, "StatKlubB", "mnStatGrafB(2)");
    ASSERT_TRUE(kvtest::waitUntil([&] { return panes->yearBox()->isVisible(); })) << trace();
    QComboBox* years = panes->yearBox();
    const QString thisYear = QString::number(QDate::currentDate().year());
    EXPECT_EQ(years->itemText(0), QStringLiteral("2014"));
    EXPECT_EQ(years->currentText(), thisYear);
    EXPECT_EQ(chart(*client)->chart()->title(), QStringLiteral("Broj bula/100 za ") + thisYear + ". godinu");
    shoot(*client, QStringLiteral("statistics-chart-year.png"));
    // Typing a year chooses nothing; the arrow key picks the year before.
    kvtest::type(years, QStringLiteral("2015"));
    EXPECT_EQ(years->currentText(), thisYear);
    const QString lastYear = QString::number(QDate::currentDate().year() - 1);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(years, &up);
    ASSERT_TRUE(kvtest::waitUntil([&] { return chart(*client)->chart()->title().contains(lastYear); })) << trace();
    EXPECT_EQ(years->currentText(), lastYear);
    EXPECT_EQ(years->count(), QDate::currentDate().year() - 2013);

    // "Top 15 rejting" / "Ukupno": fifteen rows in the report grid.
    choose(*client, "mnTop15Rejting", "mnTop15Rejting2");
    ASSERT_TRUE(kvtest::waitUntil([&] { return panes->gridPane()->isVisible(); })) << trace();
    EXPECT_EQ(panes->gridTitle()->text(), QStringLiteral("Top 15 rejting ukupno"));
    // Fifteen rows under the header.
    EXPECT_EQ(client->reportPanes.grid().rows.size(), 16);
    EXPECT_EQ(client->reportPanes.Cell(1, 0), QStringLiteral("1."));
    EXPECT_EQ(client->reportPanes.Cell(15, 0), QStringLiteral("15."));

    // "Statistika Kluba": the club's statistics in the info pane.
    choose(*client, nullptr, "StatKlub");
    ASSERT_TRUE(kvtest::waitUntil([&] { return panes->infoPane()->isVisible(); })) << trace();
    EXPECT_TRUE(panes->infoPane()->toPlainText().contains(QStringLiteral("Statistika Kvirola:")));
    EXPECT_TRUE(panes->infoPane()->toPlainText().contains(QStringLiteral("Android/Windows:\t35%  / 65%")));

    // The member's own statistics card, the answer to "G0" and his name.
    client->server.connection().SaljiS(QStringLiteral("G0Pera"));
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return panes->infoPane()->toPlainText().contains(QStringLiteral("Statistika igrača Pera:"));
    })) << trace();
    EXPECT_TRUE(panes->infoPane()->toPlainText().contains(QStringLiteral("Reklamiranih partija:")));
    shoot(*client, QStringLiteral("statistics-card.png"));
}

}  // namespace
