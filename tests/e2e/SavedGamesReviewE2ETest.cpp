// A member's games are recorded as they are played (three table models
// through the relay, each writing its records), and later the member opens
// "Pregled partija" from the real start window and steps through every hand
// of a game in the real table window, pressing its widgets.
// (The game against the practice server comes with the game start at the
// table; until then the relay harness plays it.)
#include "app/client/Client.h"
#include "records/RecordedGame.h"
#include "records/ReplayModel.h"
#include "records/ui/ReplayFrame.h"
#include "records/ui/ReviewFrame.h"
#include "session/ui/Form2.h"
#include "shell/ui/PictureButton.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace kvtest;

namespace {

struct NoBrowser final : kv::UrlOpener {
    bool openUrl(const QString&) override { return false; }
};

template <typename T>
T* childNamed(QWidget* w, const QString& text)
{
    for (T* c : w->findChildren<T*>())
        if (c->text() == text)
            return c;
    return nullptr;
}


int cardCell(QChar c)
{
    int code = kv::Asc(c);
    if (code > 83)
        code -= kv::kPlayedOffset;
    return code - kv::kFirstCard;
}

}  // namespace

TEST(SavedGamesReviewE2E, EveryHandOfAPlayedGameFromTheStartWindow)
{
    ScratchDir home, others;
    const QString folder = home.file(QStringLiteral("Kvirol"));
    // This member sat in seat 2 of game 125 and in seat 1 of game 121.
    RecordedGame older(21, {QString(), folder, others.path(), others.path()}, QStringLiteral("000121"));
    ASSERT_TRUE(older.play().finished);
    RecordedGame game(25, {QString(), others.path(), folder, others.path()}, QStringLiteral("000125"));
    const SeededGameResult played = game.play();
    ASSERT_TRUE(played.finished) << played.error.toStdString();
    ASSERT_EQ(played.hands, 16);

    int ends = 0;
    kv::ClientOptions o;
    o.dataFolder = folder;
    o.programFolder = assetsDir();
    o.urlOpener = std::make_unique<NoBrowser>();
    o.endProgram = [&ends] { ++ends; };
    kv::Client client(std::move(o));
    kv::Form2* start = client.showStartWindow(QString());

    auto* review = childNamed<QRadioButton>(start, QStringLiteral("Pregled partija"));
    ASSERT_NE(review, nullptr);
    ASSERT_TRUE(review->isEnabled());
    kvtest::clickWidget(review);
    kv::PictureButton* ok = nullptr;
    for (kv::PictureButton* b : start->findChildren<kv::PictureButton*>())
        if (b->caption()->text() == QStringLiteral("OK"))
            ok = b;
    ASSERT_NE(ok, nullptr);
    kvtest::clickWidget(ok);
    EXPECT_EQ(client.g.session.ReviewMode, 1);

    QWidget* table = client.existingTableWindow();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_FALSE(start->isVisible());
    auto* list = table->findChild<kv::ReviewFrame*>();
    auto* replay = table->findChild<kv::ReplayFrame*>();
    ASSERT_TRUE(list && replay);
    ASSERT_TRUE(list->isVisible());
    QTableWidget* grid = list->grid();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("000125"));
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("000121"));
    EXPECT_FALSE(list->cmdPregled()->isEnabled());

    kvtest::clickWidget(grid->viewport(), grid->visualItemRect(grid->item(0, 1)).center());
    ASSERT_TRUE(list->cmdPregled()->isEnabled());
    kvtest::clickWidget(list->cmdPregled());
    ASSERT_TRUE(replay->isVisible());
    const kv::ReplayModel& view = replay->model();
    EXPECT_EQ(view.lblRuka[1].Caption, QStringLiteral("(16)"));
    EXPECT_EQ(view.lblRuka[0].Caption, QStringLiteral("16"));
    EXPECT_EQ(view.Grid5.cell(0, 2).Text, QStringLiteral("Boris")) << "the member's own seat in the middle";

    // ">" from the last hand goes round to the first, then through them all.
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        kvtest::clickWidget(replay->stepButton(1));
        ASSERT_EQ(view.lblRuka[0].Caption, QString::number(n));
        EXPECT_EQ(view.Frame3Caption, QStringLiteral("Ruka broj: %1").arg(n));
        const EngineHand& hand = game.hands[2].at(n);
        for (int s = 1; s <= 3; ++s)
            for (int i = 0; i < 10; ++i)
                ASSERT_EQ(view.Grid4[s].cell(0, i).Picture, cardCell(hand.deal[10 * (s - 1) + i])) << s << "/" << i;
        for (int t = 1; t <= 10; ++t) {
            const QChar winner = hand.tricks[5 * t - 1];
            EXPECT_EQ(view.Grid5.cell(t, 4).Text,
                      winner == QLatin1Char('c') ? QString() : game.h.clients[2].g.table.PlayerNames[winner.unicode() - '0']);
        }
    }
    // "<" from the first hand goes round to the last.
    kvtest::clickWidget(replay->stepButton(1));
    ASSERT_EQ(view.lblRuka[0].Caption, QStringLiteral("1"));
    kvtest::clickWidget(replay->stepButton(0));
    EXPECT_EQ(view.lblRuka[0].Caption, QStringLiteral("16"));

    // Leaving the review from the start window ends the program.
    kvtest::clickWidget(list->cmdIzlazPregled());
    EXPECT_EQ(ends, 1);
}
