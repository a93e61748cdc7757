// The table's chat pane on the screen after the docked panel covered it and
// the table came up over the panel again: what the screen shows of the pane
// is the pane's own drawing. Under X only (ctest runs it under xvfb-run on a
// 1024 × 768 screen, where the panel stands over the table's right part and
// its chat pane); offscreen the screen is the window's stored pixels.
#include "TableE2E.h"
#include "chat/ui/ChatPaneRenderer.h"
#include "chat/ui/ChatPaneView.h"
#include "lobby/ui/F9.h"
#include "shell/ui/OpaqueViewport.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace kvtest::e2e {
namespace {

class ChatPaneExposeE2E : public TableE2EBase {
protected:
    // What the screen shows where the pane's viewport stands, and what the
    // pane draws there (a widget's grab draws it anew), less the corners the
    // viewport leaves to the pane's border.
    static QImage onTheScreen(QWidget* viewport)
    {
        const QPoint at = viewport->mapToGlobal(QPoint(0, 0));
        return kvtest::withoutCorners(
            QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), viewport->width(), viewport->height()).toImage(),
            kv::OpaqueViewport::kCorner);
    }
    static QImage drawnByThePane(QWidget* viewport)
    {
        return kvtest::withoutCorners(viewport->grab().toImage(), kv::OpaqueViewport::kCorner);
    }

    // The member writes a line into the table's chat input and sends it; the
    // server's echo puts it in the pane.
    void say(Member& m, const QString& text)
    {
        sayAtTable(m, text);
        const kv::ChatPaneView* pane = m.table()->chatPane();
        ASSERT_TRUE(kvtest::waitUntil([&] { return kv::ChatPanePlainText(*pane).endsWith(text); })) << trace();
    }
};

// The member hides the docked panel and shows it again from the table's
// " Opcije ", chats, passes to the hand's end, opens "Prethodne ruke" (F8)
// and the complaint dialog and leaves it, and the table comes up over the
// panel: the pane shows its lines, not the panel's pixels.
TEST_F(ChatPaneExposeE2E, ThePaneShowsItsLinesWhenTheTableComesUpOverThePanel)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the screen's pixels are the window system's";
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Pera"), 71));
    ASSERT_GT(server->seatWithPartners({m.name}, 100, 3), 0);
    kv::F9* lobby = lobbyOf(m);
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return m.g().session.IsAtTable && m.engine().Phase >= 2 && m.table() && m.table()->isVisible()
               && lobby->isVisible();
    }, 20000)) << trace();
    kv::Form1* table = m.table();
    QWidget* viewport = table->chatPane()->viewport();

    ASSERT_TRUE(choosePanelItem(m));
    ASSERT_TRUE(kvtest::waitUntil([&] { return !lobby->isVisible(); }));
    for (int i = 1; i <= 8; ++i)
        ASSERT_NO_FATAL_FAILURE(say(m, QStringLiteral("red broj %1 zdravo").arg(i)));
    ASSERT_TRUE(choosePanelItem(m));
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->isVisible(); }));
    // Where the panel stands over the pane, lines come in while it covers it.
    const QRect pane(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    const QRegion panel = (lobby->mask().isEmpty() ? QRegion(lobby->rect()) : lobby->mask()).translated(lobby->pos());
    const bool covered = panel.intersects(pane);
    if (covered) {
        ASSERT_TRUE(kvtest::waitUntil([&] { return onTheScreen(viewport) != drawnByThePane(viewport); }))
            << "the panel does not cover the pane";
        for (int i = 9; i <= 10; ++i)
            ASSERT_NO_FATAL_FAILURE(say(m, QStringLiteral("red broj %1 ispod panela").arg(i)));
    }

    // The member passes until the hand ends, opens the previous hands and
    // the complaint dialog, and leaves the dialog by "Izlaz".
    ASSERT_TRUE(kvtest::waitUntil([&] {
        if (offersHandEnd(m))
            return true;
        QWidget* first = table->callButton(0);
        if (first->isVisible() && first->isEnabled())
            m.press(first);
        return false;
    }, 30000)) << trace();
    kv::Form4* dialog = openComplaintDialog(m);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(kvtest::waitUntil([&] { return dialog->isVisible(); }));
    click(dialog->exitButton());
    ASSERT_TRUE(kvtest::waitUntil([&] { return !dialog->isVisible(); }));

    // The window system brings the table up over the panel.
    table->raise();
    kvtest::waitUntil([&] { return onTheScreen(viewport) == drawnByThePane(viewport); }, 3000);
    EXPECT_EQ(onTheScreen(viewport), drawnByThePane(viewport)) << (covered ? "covered" : "beside");
}

}  // namespace
}  // namespace kvtest::e2e
