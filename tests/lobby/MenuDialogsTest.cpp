// The options and payment dialogs, the about box and the server-messages
// window, pressed through their widgets.
#include "e2e/E2EInput.h"
#include "lobby/ui/AboutBox.h"
#include "lobby/ui/OptionsDialog.h"
#include "lobby/ui/PaymentDialog.h"
#include "state/Globals.h"
#include "session/ui/FilteredLineEdit.h"
#include "shell/ChatLines.h"
#include "shell/PaymentDialogModel.h"
#include "shell/ui/PictureButton.h"
#include "shell/ui/ServerMessagesWindow.h"
#include "shell/ui/SkinPictures.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <cstdio>

using namespace kv;
using kvtest::click;
using kvtest::type;

namespace {
// What the dialogs tell their opener, in order.
struct RecordingOpener final : LobbyDialogClient {
    QStringList calls;
    std::optional<OptionsValues> applied;
    void OptionsApplied(const OptionsValues& v) override
    {
        applied = v;
        calls << QStringLiteral("OptionsApplied");
    }
    void OptionsClosed() override { calls << QStringLiteral("OptionsClosed"); }
    void PaymentClosed() override { calls << QStringLiteral("PaymentClosed"); }
    void AboutClosed() override { calls << QStringLiteral("AboutClosed"); }
    void OpenWebSite(const QString& url) override { calls << QStringLiteral("OpenWebSite(%1)").arg(url); }
};

struct DialogRig final : OptionsEffectsPort {
    Globals g;
    SkinPictures pictures{kvtest::assetsDir()};
    QStringList ini;
    QStringList sent;
    RecordingOpener opener;
    void WriteIniValue(const QString& k, const QString& v) override { ini << k + "=" + v; }
    void SaljiS(const QString& s) override { sent << s; }
};
// The options dialog of a member who may choose credit (status 3), over the
// stored choices "1", "0", "0", "00", "0".
struct OptionsRig {
    DialogRig r;
    OptionsDialogModel model{{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("00"),
                              QStringLiteral("0")},
                             3,
                             QStringLiteral("2"),
                             r};
    OptionsDialog dialog{r.g, r.pictures, model, r.opener};
};
}  // namespace

TEST(OptionsDialogWindow, ClicksChangeTheCodeAndOkAppliesIt)
{
    OptionsRig o;
    DialogRig& r = o.r;
    OptionsDialog& dialog = o.dialog;
    dialog.show();
    EXPECT_TRUE(dialog.Option1(1)->isChecked());
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    click(dialog.Check1());
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    click(dialog.Check1());
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    click(dialog.Check1());
    click(dialog.okButton());
    ASSERT_TRUE(r.opener.applied.has_value());
    EXPECT_EQ(r.opener.applied->CreditChoice, QLatin1String("4"));
    EXPECT_EQ(r.sent, QStringList({"p4000"}));
    EXPECT_FALSE(dialog.Check1()->isEnabled());
    EXPECT_EQ(dialog.Status()->text(), QStringLiteral("Sačekajte..."));
    click(dialog.exitButton());
    EXPECT_EQ(r.opener.calls, QStringList({"OptionsApplied", "OptionsClosed"}));
}

namespace {
// How far apart two colours are, channel by channel.
int colourDistance(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The middle of an option's mark as the window draws it, and a pixel of the
// row beside it.
struct MarkPicture {
    QColor centre, background;
};
MarkPicture markOf(QWidget* window, QRadioButton* b)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    const QRect mark = b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, b);
    const QImage picture = window->grab().toImage();
    return {picture.pixelColor(b->mapTo(window, mark.center())),
            picture.pixelColor(b->mapTo(window, QPoint(b->width() - 3, b->height() / 2)))};
}
}  // namespace

// The self-rating rows are navy, yellow, green and red: on every row the
// mark stands out of the row's colour, and a chosen mark differs from one
// not chosen.
TEST(OptionsDialogWindow, TheChosenMarkShowsOnEveryColouredRow)
{
    DialogRig r;
    OptionsDialogModel model({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("00"),
                              QStringLiteral("0")},
                             3, QStringLiteral("2"), r);
    OptionsDialog dialog(r.g, r.pictures, model, r.opener);
    dialog.show();
    // The first row is chosen at the start, so it comes last.
    for (int row : {1, 2, 3, 4, 0}) {
        SCOPED_TRACE(row);
        ASSERT_FALSE(dialog.Ocena(row)->isChecked());
        const MarkPicture unchosen = markOf(&dialog, dialog.Ocena(row));
        click(dialog.Ocena(row));
        ASSERT_TRUE(dialog.Ocena(row)->isChecked());
        const MarkPicture chosen = markOf(&dialog, dialog.Ocena(row));
        EXPECT_GT(colourDistance(unchosen.centre, unchosen.background), 200);
        EXPECT_GT(colourDistance(chosen.centre, unchosen.centre), 200);
    }
}

// Each of the dialog's check boxes, ticked by the member, shows the tick on
// its gold fill; unticked again it shows neither.
TEST(OptionsDialogWindow, ATickedBoxShowsItsTick)
{
    OptionsRig o;
    OptionsDialog& dialog = o.dialog;
    dialog.show();
    for (QCheckBox* box : {dialog.Check1(), dialog.Check2(0), dialog.Check2(1)}) {
        SCOPED_TRACE(box->text().toStdString());
        ASSERT_FALSE(box->isChecked());
        const kvtest::IndicatorPixels unticked = kvtest::indicatorPixels(box);
        EXPECT_EQ(unticked.gold, 0);
        click(box);
        ASSERT_TRUE(box->isChecked());
        const kvtest::IndicatorPixels ticked = kvtest::indicatorPixels(box);
        EXPECT_GE(ticked.gold, 20);
        EXPECT_GE(ticked.tick, 6);
        click(box);
        EXPECT_EQ(kvtest::indicatorPixels(box).gold, 0);
    }
}

TEST(PaymentDialogWindow, AmountFieldDropsLettersAndOkSendsTheReport)
{
    DialogRig r;
    MenuItemState busy;
    PaymentDialogModel model(busy, [&](const QString& s) { r.sent << s; });
    PaymentDialog dialog(r.g, r.pictures, model, QStringLiteral("Ana"), r.opener);
    dialog.show();
    type(dialog.Text1(5), QStringLiteral("1a.5,0"));
    EXPECT_EQ(dialog.Text1(5)->text(), QLatin1String("150"));
    dialog.Text1(5)->setText(QStringLiteral("2x5"));  // as a paste would
    EXPECT_EQ(dialog.Text1(5)->text(), QLatin1String("25"));
    const char* values[] = {"Ana Anić", "01.02.2026.", "Niš", "Pošta"};
    for (int i = 0; i < 4; ++i)
        type(dialog.Text1(i), QString::fromUtf8(values[i]));
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    // The currency is chosen from the list only: typed letters choose nothing.
    type(dialog.Combo1(), QStringLiteral("eu"));
    EXPECT_EQ(dialog.Combo1()->currentText(), QStringLiteral("RSD"));
    dialog.Combo1()->setCurrentText(QStringLiteral("EUR"));
    click(dialog.okButton());
    ASSERT_EQ(r.sent.size(), 2);
    EXPECT_TRUE(r.sent[1].startsWith(QStringLiteral("cAna Anić")));
    EXPECT_TRUE(r.sent[1].endsWith(QChar(10) + QStringLiteral("25") + QChar(10) + QStringLiteral("EUR")));
    EXPECT_FALSE(dialog.Text1(0)->isEnabled());
    EXPECT_TRUE(r.opener.calls.isEmpty());
    // The picture buttons take any mouse button, the right one too.
    click(dialog.exitButton(), Qt::RightButton);
    EXPECT_EQ(r.opener.calls, QStringList({"PaymentClosed"}));
    EXPECT_FALSE(busy.Checked);
}

TEST(AboutBoxWindow, VersionLinkAndHiddenSystemInfo)
{
    DialogRig r;
    AboutBox box(r.g, r.pictures, QStringLiteral("http://klub.test"), r.opener);
    box.show();
    EXPECT_EQ(box.lblVer()->text(), QLatin1String("ver. 59"));
    // Every label of the box is shown, each with its text.
    for (QLabel* label : {box.Label3(), box.Label4(1), box.Label4(2), box.Label5(), box.lblDisclaimer(), box.Label1()}) {
        EXPECT_TRUE(label->isVisible()) << label->text().toStdString();
        EXPECT_FALSE(label->text().trimmed().isEmpty());
    }
    EXPECT_EQ(box.Label5()->text(), QStringLiteral("Verzija za Android:"));
    EXPECT_FALSE(box.CmdSysInfo()->isVisible());
    click(box.Label1());
    EXPECT_EQ(r.opener.calls, QStringList({"OpenWebSite(http://klub.test)"}));
    click(box.CmdOK());
    EXPECT_EQ(r.opener.calls, QStringList({"OpenWebSite(http://klub.test)", "AboutClosed"}));
}

// "Verzija za Android:" has its picture beside it: our own 200 x 200
// picture, shown whole in the room between the label and "Izlaz", clear of
// every other control of the box.
TEST(AboutBoxWindow, TheAndroidLineHasItsPicture)
{
    DialogRig r;
    AboutBox box(r.g, r.pictures, QStringLiteral("http://klub.test"), r.opener);
    box.show();
    QLabel* image = box.Image1();
    ASSERT_TRUE(image->isVisible());
    const QImage source(kvtest::assetsDir() + QStringLiteral("/Android.png"));
    ASSERT_EQ(source.size(), QSize(200, 200));
    EXPECT_FALSE(image->pixmap().isNull());
    const QRect place = image->geometry();
    EXPECT_TRUE(box.rect().contains(place));
    EXPECT_EQ(place.width(), place.height());
    EXPECT_GE(place.width(), 100);
    // Under the label, beside it on the right of the box.
    EXPECT_GE(place.top(), box.Label5()->geometry().bottom());
    EXPECT_LE(std::abs(place.center().x() - box.Label5()->geometry().center().x()), 40);
    for (QWidget* other : box.findChildren<QWidget*>()) {
        if (other == image || !other->isVisible() || other->parentWidget() != &box)
            continue;
        EXPECT_FALSE(place.intersects(other->geometry())) << other->metaObject()->className();
    }
    // The picture is drawn: the phone's dark body stands in its middle.
    const QImage shot = box.grab().toImage();
    EXPECT_LT(shot.pixelColor(place.center().x(), place.top() + place.height() / 10).lightness(), 80);
}

namespace {
// A left press at `y` pixels below the box's top and a move of the held
// button: whether the box followed the pointer.
bool dragsFrom(QWidget& box, int y)
{
    box.move(100, 100);
    const QPoint home = box.pos();
    const QPoint at(box.width() / 2, y);
    const auto send = [&box](QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(local), QPointF(box.mapToGlobal(local)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &e);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, at + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
    const bool moved = box.pos() != home;
    box.move(home);
    return moved;
}
}  // namespace

// A dialog drags by its top strip of 360 twips of the screen: 24 pixels at
// 96 dots per inch, where a pixel is 15 twips, and 30 pixels at 120, where
// it is 12; a press below the strip, or with the right button, drags
// nothing (the offscreen platform has no system move, so the box follows
// the pointer itself).
TEST(AboutBoxWindow, DragsByItsTopStripOf360TwipsOfTheScreen)
{
    DialogRig r;
    AboutBox box(r.g, r.pictures, QStringLiteral("http://klub.test"), r.opener);
    box.show();
    struct Screen {
        double DpiScale;
        int lastRow;
    };
    for (const Screen screen : {Screen{1.0, 24}, Screen{0.8, 30}}) {
        SCOPED_TRACE(screen.DpiScale);
        r.g.window.DpiScale = screen.DpiScale;
        EXPECT_DOUBLE_EQ(SmallDialog::dragStripHeight(screen.DpiScale), screen.lastRow);
        EXPECT_TRUE(dragsFrom(box, 2));
        EXPECT_TRUE(dragsFrom(box, screen.lastRow));
        EXPECT_FALSE(dragsFrom(box, screen.lastRow + 1));
    }
    r.g.window.DpiScale = 1.0;
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(300, 10), QPointF(box.mapToGlobal(QPoint(300, 10))),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    const QPoint home = box.pos();
    QCoreApplication::sendEvent(&box, &right);
    QMouseEvent move(QEvent::MouseMove, QPointF(330, 30), QPointF(box.mapToGlobal(QPoint(330, 30))), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &move);
    EXPECT_EQ(box.pos(), home);
}

TEST(ServerMessagesWindowTest, DoubleClickEmptiesAndTheNextLineStartsAtTheTop)
{
    struct Focus final : TableChatFocus {
        int calls = 0;
        void FocusTableChat() override { ++calls; }
    } focus;
    ServerMessagesWindow w(focus);
    w.show();
    w.append(QStringLiteral("Server: prva"));
    EXPECT_EQ(w.Text1()->toPlainText(), QStringLiteral(" Poruke Servera \nServer: prva"));
    EXPECT_EQ(w.Text1()->textCursor().selectedText(), QLatin1String("Server: prva"));
    QWidget* viewport = w.Text1()->viewport();
    const QPointF at(10, 10);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &dbl);
    EXPECT_TRUE(w.Text1()->toPlainText().isEmpty());
    EXPECT_EQ(focus.calls, 1);
    w.append(QStringLiteral("Server: druga"));
    EXPECT_EQ(w.Text1()->toPlainText(), QLatin1String("Server: druga"));
}

// The window keeps its latest lines: each line is appended (setting the
// whole text again grew with the square of the lines), the oldest goes
// beyond the bound, and a line at the bound costs little more than in an
// almost empty window. A long word wraps.
TEST(ServerMessagesWindowTest, AppendsInConstantTimeAndKeepsItsLatestLines)
{
    struct Focus final : TableChatFocus {
        void FocusTableChat() override {}
    } focus;
    ServerMessagesWindow w(focus);
    w.show();
    auto perLine = [&w](int from, int count) {
        QElapsedTimer t;
        t.start();
        for (int i = from; i < from + count; ++i)
            w.append(QStringLiteral("Server: poruka %1").arg(i));
        return double(t.nsecsElapsed()) / 1000.0 / count;
    };
    const double small = perLine(0, 200);
    for (int i = 200; i < 3000; ++i)
        w.append(QStringLiteral("Server: poruka %1").arg(i));
    const double bound = perLine(3000, 200);
    std::printf("a server message line: %.1f µs almost empty, %.1f µs at the bound\n", small, bound);
    // What stays is the bounded copy of the log's text; under the sanitizers
    // every copy is checked byte by byte, hence the generous factor.
    EXPECT_LT(bound, 40 * small + 500) << small << " µs against " << bound << " µs a line";
    QPlainTextEdit* box = w.Text1();
    EXPECT_EQ(box->document()->blockCount(), ServerMessagesLog::kMaxLines);
    EXPECT_EQ(box->document()->firstBlock().text(),
              QStringLiteral("Server: poruka %1").arg(3200 - ServerMessagesLog::kMaxLines));
    EXPECT_EQ(box->document()->lastBlock().text(), QStringLiteral("Server: poruka 3199"));
    EXPECT_EQ(box->textCursor().selectedText(), QLatin1String("Server: poruka 3199"));
    EXPECT_EQ(w.log().text().count(QStringLiteral("\r\n")) + 1, ServerMessagesLog::kMaxLines);

    const QString word(20000, QLatin1Char('z'));
    w.append(QStringLiteral("Server: ") + word);
    EXPECT_EQ(box->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    EXPECT_EQ(box->document()->lastBlock().text().remove(kZeroWidthSpace), QStringLiteral("Server: ") + word);
    EXPECT_EQ(box->document()->blockCount(), ServerMessagesLog::kMaxLines);
}

TEST(MenuDialogsScreens, OptionsAndAbout)
{
    const QString out = qEnvironmentVariable("KV_MENU_SCREENSHOTS");
    if (out.isEmpty())
        GTEST_SKIP() << "set KV_MENU_SCREENSHOTS to a folder";
    DialogRig r;
    OptionsDialogModel model({QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("10"),
                              QStringLiteral("1")},
                             3, QStringLiteral("4"), r);
    OptionsDialog options(r.g, r.pictures, model, r.opener);
    options.show();
    kvtest::spinEventsFor(200);
    ASSERT_TRUE(options.grab().save(out + QStringLiteral("/options-dialog.png")));
    AboutBox about(r.g, r.pictures, QStringLiteral("http://www.kvirol.example"), r.opener);
    about.show();
    kvtest::spinEventsFor(200);
    ASSERT_TRUE(about.grab().save(out + QStringLiteral("/about-box.png")));
    MenuItemState busy;
    PaymentDialogModel payment(busy, {});
    PaymentDialog pay(r.g, r.pictures, payment, QStringLiteral("Ana"), r.opener);
    pay.show();
    kvtest::spinEventsFor(200);
    ASSERT_TRUE(pay.grab().save(out + QStringLiteral("/payment-dialog.png")));
    // A report filled in and sent: the fields show what the model kept (the
    // amount's digits only), locked until "Izlaz".
    const char* values[] = {"Ana Anić", "01.02.2026.", "Niš", "Pošta 18000", "12345", "2a500"};
    for (int i = 0; i < 6; ++i)
        type(pay.Text1(i), QString::fromUtf8(values[i]));
    pay.Combo1()->setCurrentText(QStringLiteral("EUR"));
    click(pay.okButton());
    kvtest::spinEventsFor(200);
    ASSERT_TRUE(pay.grab().save(out + QStringLiteral("/payment-dialog-sent.png")));
}

// Each coloured row of the self-rating chosen in turn, as a member sees it.
TEST(MenuDialogsScreens, OptionsWithAChoiceOnEachRow)
{
    const QString out = qEnvironmentVariable("KV_MENU_SCREENSHOTS");
    if (out.isEmpty())
        GTEST_SKIP() << "set KV_MENU_SCREENSHOTS to a folder";
    DialogRig r;
    OptionsDialogModel model({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("11"),
                              QStringLiteral("0")},
                             3, QStringLiteral("4"), r);
    OptionsDialog options(r.g, r.pictures, model, r.opener);
    options.show();
    for (int row = 1; row < 5; ++row) {
        click(options.Ocena(row));
        kvtest::spinEventsFor(100);
        ASSERT_TRUE(options.grab().save(out + QStringLiteral("/options-dialog-row%1.png").arg(row)));
    }
}
