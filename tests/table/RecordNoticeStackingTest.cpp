// The record notice in the stack of the table's controls: over the felt and
// over the previous-hands frame, whose seat rows it stands beside (F8), and
// under the panels that come over the felt where they meet it: the reminder
// the member opens ("Podsetnik") and the game's end. Where it stands on the
// screen is the end-to-end test's (ScreensE2E).
#include "app/client/Client.h"
#include "engine/TableEngine.h"
#include "records/ui/ReplayFrame.h"
#include "support/OfflineClient.h"
#include "support/TestSupport.h"
#include "table/ui/Form1.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// `upper` stands over `lower` where the two meet.
::testing::AssertionResult over(const QWidget* upper, const QWidget* lower)
{
    const QWidget* table = upper->parentWidget();
    if (!upper->isVisibleTo(table) || !lower->isVisibleTo(table) || !upper->geometry().intersects(lower->geometry()))
        return ::testing::AssertionFailure() << "they do not meet";
    if (table->children().indexOf(upper) < table->children().indexOf(lower))
        return ::testing::AssertionFailure() << "it stands under";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(TableRecordNotice, StandsOverThePreviousHandsFrameAndUnderThePanelsOverTheFelt)
{
    kvtest::ScratchDir home;
    auto client = kvtest::MakeOfflineClient(home.path());
    auto* table = qobject_cast<Form1*>(client->tableWindow());
    ASSERT_NE(table, nullptr);
    TableEngine& t = client->tableEngine();
    // All three lines: the notice reaches down to the game's end label.
    t.Notice.SetLine(RecordNotice::KeptHands, QStringLiteral("Ruke 8 i 9 nisu upisane: disk ih ne prima. Čuvaju se "
                                                             "dok se na disku ne oslobodi mesto."));
    t.Notice.SetLine(RecordNotice::LostHands, QStringLiteral("Ruke 3 i 4 ove partije nisu sačuvane: program je "
                                                             "zatvoren pre nego što su upisane."));
    t.Notice.SetLine(RecordNotice::PendingRecord, QStringLiteral("Zapis partije za Server nije upisan: disk ga ne "
                                                                 "prima. Oslobodite mesto na disku."));
    t.Kraj.Caption = QStringLiteral("Kraj");
    t.Kraj.Visible = true;
    t.Frame2.Visible = true;
    table->render();
    QLabel* notice = table->recordNotice();
    QLabel* end = nullptr;
    for (QLabel* l : table->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l != notice && l->text() == QStringLiteral("Kraj"))
            end = l;
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(over(table->reminderPanel(), notice)) << "the reminder";
    EXPECT_TRUE(over(end, notice)) << "the game's end";
    // Rendered again, the order holds.
    table->render();
    EXPECT_TRUE(over(table->reminderPanel(), notice)) << "the reminder, at the next render";

    t.Frame2.Visible = false;
    t.Kraj.Visible = false;
    t.Frame3.Visible = true;
    table->render();
    auto* frame = table->findChild<ReplayFrame*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(over(notice, frame)) << "the previous-hands frame";
}
