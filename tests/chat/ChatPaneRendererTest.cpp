// Chat runs drawn into a QTextEdit: text and formats, smiley pictures,
// anchors, and the mouse over a link.
#include "chat/ui/ChatPaneRenderer.h"
#include "shell/ChatLines.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

QTextCharFormat formatAt(QTextEdit& pane, int position)
{
    QTextCursor c(pane.document());
    c.setPosition(position + 1);
    return c.charFormat();
}

// The viewport point of a document position.
QPoint pointOf(QTextEdit& pane, int position)
{
    QTextCursor c(pane.document());
    c.setPosition(position);
    return pane.cursorRect(c).center() + QPoint(2, 0);
}

void mouse(QWidget* w, QEvent::Type type, QPoint at)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(ChatPaneRenderer, LobbyLinesWithColoursSmileysAndLinks)
{
    kv::SmileyPictures pictures(kvtest::assetsDir());
    QTextEdit pane;
    pane.setReadOnly(true);
    kv::AddLobbyChatLineTo(pane, kv::MakeLobbyChatLine(QStringLiteral("Server: dobro došli"), 3, false, false, 10, 0, 1.0),
                           pictures);
    kv::AddLobbyChatLineTo(pane, kv::MakeLobbyChatLine(QStringLiteral("Pera: vidi :) www.klub.rs"), 1, false, false, 10, 0, 1.0),
                           pictures);
    QTextDocument* doc = pane.document();
    ASSERT_EQ(doc->blockCount(), 2);
    EXPECT_EQ(doc->firstBlock().text(), "Server: dobro došli");
    // The picture stands as one object character.
    EXPECT_EQ(doc->lastBlock().text(), QStringLiteral("Pera: vidi  ") + QChar(QChar::ObjectReplacementCharacter)
                                           + QStringLiteral("   www.klub.rs  "));
    EXPECT_FALSE(doc->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("kv-smiley:0"))).isNull());

    const QTextCharFormat server = formatAt(pane, 0);
    EXPECT_EQ(server.foreground().color(), QColor(0x00, 0x30, 0x58));
    EXPECT_EQ(server.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(server.fontPointSize(), 12);

    const int linkAt = doc->lastBlock().position() + doc->lastBlock().text().indexOf(QStringLiteral("www"));
    const QTextCharFormat link = formatAt(pane, linkAt);
    EXPECT_TRUE(link.isAnchor());
    EXPECT_EQ(link.anchorHref(), "http://www.klub.rs");
    EXPECT_TRUE(link.fontUnderline());
    EXPECT_EQ(link.foreground().color(), QColor(0x00, 0x00, 0x80));
    const QTextCharFormat green = formatAt(pane, doc->lastBlock().position() + 6);
    EXPECT_EQ(green.foreground().color(), QColor(0x00, 0x80, 0x00));
    EXPECT_FALSE(green.isAnchor());
}

TEST(ChatPaneRenderer, HoverShowsTheAddressAndAClickOpensTheLinkUnderTheMouse)
{
    kv::SmileyPictures pictures(kvtest::assetsDir());
    QTextEdit pane;
    pane.setReadOnly(true);
    pane.resize(500, 200);
    QStringList opened;
    new kv::ChatPaneLinks(pane, [&opened](const QString& a) { opened << a; });
    const std::array<QString, 4> players;
    kv::AddTableChatLineTo(pane, QStringLiteral("Pera: (ovde)http://a.rs/1 i (ovde)https://b.rs/2"), false,
                           QStringLiteral("Pera"), players, 1.0, pictures);
    pane.show();
    QApplication::processEvents();
    const QString text = pane.document()->firstBlock().text();
    const int first = text.indexOf(QStringLiteral("ovde"));
    const int second = text.indexOf(QStringLiteral("ovde"), first + 1);
    QWidget* view = pane.viewport();

    mouse(view, QEvent::MouseMove, pointOf(pane, second + 1));
    EXPECT_EQ(view->toolTip(), "https://b.rs/2");
    EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
    mouse(view, QEvent::MouseMove, pointOf(pane, 1));
    EXPECT_EQ(view->toolTip(), QString());
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);

    // Two links with the same caption: each click opens its own address.
    for (int at : {second, first}) {
        mouse(view, QEvent::MouseButtonPress, pointOf(pane, at + 1));
        mouse(view, QEvent::MouseButtonRelease, pointOf(pane, at + 1));
    }
    EXPECT_EQ(opened, (QStringList{"https://b.rs/2", "http://a.rs/1"}));
}

TEST(ChatPaneRenderer, TableLinesColouredByWhoWroteThem)
{
    kv::SmileyPictures pictures(QStringLiteral("/nonexistent"));
    QTextEdit pane;
    const std::array<QString, 4> players = {QString(), QStringLiteral("Mika"), QString(), QString()};
    kv::AddTableChatLineTo(pane, QStringLiteral("Mika: :) zdravo"), false, QStringLiteral("Pera"), players, 1.0, pictures);
    kv::AddTableChatLineTo(pane, QStringLiteral("Pera: :("), true, QStringLiteral("Pera"), players, 1.0, pictures);
    // Missing pictures show nothing; the rest of the line is written.
    EXPECT_EQ(pane.toPlainText().toStdString(), "Mika:   zdravo\nJa:  ");
    EXPECT_EQ(formatAt(pane, 0).foreground().color(), QColor(0xC0, 0x00, 0x00));
    const int own = pane.document()->lastBlock().position();
    EXPECT_EQ(formatAt(pane, own).foreground().color(), QColor(0x80, 0x40, 0x40));
    EXPECT_EQ(formatAt(pane, own).fontWeight(), QFont::Bold);
}

TEST(ChatPaneRenderer, PanesKeepTheirLatestLinesAndBreakLongWords)
{
    kv::SmileyPictures pictures(kvtest::assetsDir());
    QTextEdit pane;
    const std::array<QString, 4> players{};
    for (int i = 0; i < kv::kChatPaneMaxLines + 100; ++i)
        kv::AddTableChatLineTo(pane, QStringLiteral("red %1 :)").arg(i), false, QStringLiteral("Pera"), players, 1.0,
                               pictures);
    EXPECT_EQ(pane.document()->blockCount(), kv::kChatPaneMaxLines);
    EXPECT_TRUE(pane.document()->lastBlock().text().startsWith(QStringLiteral("red 599")));

    // A long word and a long link caption get break chances in the pane, and
    // lose them again in the pane's plain text; the address stays whole.
    QTextEdit other;
    const QString word(60, QLatin1Char('x'));
    const QString address = QStringLiteral("http://klub.rs/") + QString(40, QLatin1Char('a'));
    kv::AddTableChatLineTo(other, word + QLatin1Char(' ') + address, false, QStringLiteral("Pera"), players, 1.0,
                           pictures);
    EXPECT_TRUE(other.toPlainText().contains(kv::kZeroWidthSpace));
    EXPECT_EQ(kv::ChatPanePlainText(other), word + QStringLiteral("   ") + address + QStringLiteral("  "));
    QTextCursor c(other.document());
    c.setPosition(word.size() + 8);
    EXPECT_EQ(c.charFormat().anchorHref(), address);
}
