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
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QGuiApplication>
#include <QTableWidget>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

namespace {

class StatisticsE2ETest : public kvtest::ClientE2ETest {
protected:
    kv::F9* lobby(kv::Client& c) { return c.accountView.existingLobbyWindow(); }

    // Pera's client, started with his stored login, welcomed, with its report
    // panes; null panes fail the test.
    void peraWelcomed(std::unique_ptr<kv::Client>& client, kv::ReportPanesView*& panes)
    {
        storeCredentials(QStringLiteral("Pera"), QStringLiteral("tajna12"));
        client = startClient();
        ASSERT_TRUE(kvtest::waitUntil([&] { return welcomed(*client); })) << trace();
        ASSERT_NE(lobby(*client), nullptr);
        panes = client->reports().panesView();
        ASSERT_NE(panes, nullptr);
    }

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

    // Where the info pane draws each line's text after its first and its
    // second run of tabs, and how far right its widest line reaches.
    struct Columns {
        QList<double> first, second;
        double right = 0;
    };
    static Columns columnsOf(QTextEdit* pane)
    {
        Columns out;
        QTextDocument* doc = pane->document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            doc->documentLayout()->blockBoundingRect(b);  // lays the line out
            QTextLayout* layout = b.layout();
            for (int i = 0; i < layout->lineCount(); ++i)
                out.right = std::max(out.right, layout->lineAt(i).x() + layout->lineAt(i).naturalTextWidth());
            const QString text = b.text();
            qsizetype at = text.indexOf(QLatin1Char('\t'));
            for (int run = 0; at > 0 && run < 2; ++run) {
                while (at < text.size() && text.at(at) == QLatin1Char('\t'))
                    ++at;
                const double x = layout->lineForTextPosition(int(at)).cursorToX(int(at));
                (run == 0 ? out.first : out.second) << x;
                at = text.indexOf(QLatin1Char('\t'), at);
            }
        }
        return out;
    }
    // The lobby's chat input takes a line and Enter.
    void enter(kv::Client& c, const QString& text)
    {
        QLineEdit* input = lobby(c)->chatInput();
        kvtest::type(input, text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(input, &enter);
    }

    // The lobby window into KV_SCREENSHOT_DIR; with KV_SCREENSHOT_SCREEN set
    // (the screen's size, "1024x768"), the whole screen, that name added.
    void shoot(kv::Client& c, const QString& name)
    {
        const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        kvtest::waitUntil([] { return false; }, 300);  // let the window paint
        const QString screen = qEnvironmentVariable("KV_SCREENSHOT_SCREEN");
        if (screen.isEmpty()) {
            lobby(c)->grab().save(dir + QLatin1Char('/') + name);
            return;
        }
        QString sized = name;
        sized.insert(sized.lastIndexOf(QLatin1Char('.')), QLatin1Char('-') + screen);
        QGuiApplication::primaryScreen()->grabWindow(0).save(dir + QLatin1Char('/') + sized);
    }
};

TEST_F(StatisticsE2ETest, AMemberGetsAChartAListAndTheClubStatistics)
{
    std::unique_ptr<kv::Client> client;
    kv::ReportPanesView* panes = nullptr;
    ASSERT_NO_FATAL_FAILURE(peraWelcomed(client, panes));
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

namespace {

// The club's statistics and a member's card put their figures in one column,
// and what follows them in another, whatever the labels' widths; every line
// stays inside the pane.
TEST_F(StatisticsE2ETest, TheCardsFiguresStandInColumnsInsideThePane)
{
    std::unique_ptr<kv::Client> client;
    kv::ReportPanesView* panes = nullptr;
    ASSERT_NO_FATAL_FAILURE(peraWelcomed(client, panes));
    QTextEdit* pane = panes->infoPane();
    auto expectColumns = [&](int firstLines, int secondLines) {
        const Columns c = columnsOf(pane);
        ASSERT_GE(c.first.size(), firstLines);
        ASSERT_GE(c.second.size(), secondLines);
        for (double x : c.first)
            EXPECT_NEAR(x, c.first.front(), 0.5) << "first column";
        for (double x : c.second) {
            EXPECT_NEAR(x, c.second.front(), 0.5) << "second column";
            EXPECT_GT(x, c.first.front());
        }
        EXPECT_LE(c.right, pane->viewport()->width());
    };

    choose(*client, nullptr, "StatKlub");
    ASSERT_TRUE(kvtest::waitUntil([&] { return pane->isVisible() && pane->toPlainText().contains(QStringLiteral("Android")); }))
        << trace();
    expectColumns(12, 3);
    shoot(*client, QStringLiteral("statistics-club.png"));

    enter(*client, QStringLiteral("ST/Mika/"));
    ASSERT_TRUE(kvtest::waitUntil([&] { return pane->toPlainText().contains(QStringLiteral("Statistika igrača Mika:")); }))
        << trace();
    expectColumns(16, 2);
    shoot(*client, QStringLiteral("statistics-card-other.png"));
}

// Another member's card, the first report of the session, opens at its first
// line with the name and the rating in view: the pane's caret stands there
// too, so that nothing that shows the caret (the pane's first showing, its
// window coming back) scrolls the card to its end. The info pane ends where
// the upper chat pane ends.
TEST_F(StatisticsE2ETest, AnotherMembersCardOpensAtItsFirstLine)
{
    std::unique_ptr<kv::Client> client;
    kv::ReportPanesView* panes = nullptr;
    ASSERT_NO_FATAL_FAILURE(peraWelcomed(client, panes));
    QTextEdit* pane = panes->infoPane();
    enter(*client, QStringLiteral("ST/Mika/"));
    ASSERT_TRUE(kvtest::waitUntil([&] { return pane->isVisible() && pane->toPlainText().contains(QStringLiteral("Nerešene")); }))
        << trace();
    QScrollBar* bar = pane->verticalScrollBar();
    // Longer than the pane, once laid out.
    ASSERT_TRUE(kvtest::waitUntil([&] { return bar->maximum() > 0; })) << bar->maximum();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(pane->textCursor().position(), 0);
    const QRect chat = lobby(*client)->chatPane(0)->geometry();
    EXPECT_EQ(pane->geometry().right(), chat.right());
    EXPECT_LE(pane->geometry().bottom(), chat.bottom());
    shoot(*client, QStringLiteral("statistics-card-opened.png"));
}

}  // namespace

namespace {

// "Poslednjih 10 partija" asks the practice server for the member's last ten
// games; the info pane shows them as a table under its title.
TEST_F(StatisticsE2ETest, TheLastTenGamesFillTheInfoPane)
{
    std::unique_ptr<kv::Client> client;
    kv::ReportPanesView* panes = nullptr;
    ASSERT_NO_FATAL_FAILURE(peraWelcomed(client, panes));
    QTextEdit* pane = panes->infoPane();

    choose(*client, nullptr, "mnPos10");
    ASSERT_TRUE(kvtest::waitUntil([&] { return pane->isVisible() && pane->document()->blockCount() >= 14; }))
        << trace();
    const QStringList lines = pane->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("Poslednjih 10 završenih partija"));
    EXPECT_EQ(lines.value(1), QStringLiteral("1. Igrač   2. Igrač   3. Igrač    Rez1  Rez2  Rez3  OdBula"));
    EXPECT_EQ(lines.value(2), QString(58, QLatin1Char('-')));
    for (int row = 3; row < 13; ++row) {
        EXPECT_EQ(lines.value(row).size(), 57) << row;
        EXPECT_TRUE(lines.value(row).left(32).contains(QStringLiteral("Pera"))) << lines.value(row).toStdString();
    }
    EXPECT_EQ(lines.value(13), QString(58, QLatin1Char('-')));
    shoot(*client, QStringLiteral("statistics-last-ten-games.png"));
}

}  // namespace
