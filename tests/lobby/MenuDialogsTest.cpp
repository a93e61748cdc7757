// The options and payment dialogs, the about box and the server-messages
// window, pressed through their widgets.
#include "e2e/E2EInput.h"
#include "lobby/ui/AboutBox.h"
#include "lobby/ui/OptionsDialog.h"
#include "lobby/ui/PaymentDialog.h"
#include "state/Globals.h"
#include "session/ui/FilteredLineEdit.h"
#include "shell/PaymentDialogModel.h"
#include "shell/ui/PictureButton.h"
#include "shell/ui/ServerMessagesWindow.h"
#include "shell/ui/SkinPictures.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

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

struct DialogRig {
    Globals g;
    SkinPictures pictures{kvtest::assetsDir()};
    QStringList ini;
    QStringList sent;
    RecordingOpener opener;
};
}  // namespace

TEST(OptionsDialogWindow, ClicksChangeTheCodeAndOkAppliesIt)
{
    DialogRig r;
    OptionsDialogModel model({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("00"),
                              QStringLiteral("0")},
                             3, QStringLiteral("2"),
                             {[&](const QString& k, const QString& v) { r.ini << k + "=" + v; },
                              [&](const QString& s) { r.sent << s; }});
    OptionsDialog dialog(r.g, r.pictures, model, r.opener);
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
    dialog.Combo1()->setCurrentText(QStringLiteral("EUR"));
    click(dialog.okButton());
    ASSERT_EQ(r.sent.size(), 2);
    EXPECT_TRUE(r.sent[1].startsWith(QStringLiteral("cAna Anić")));
    EXPECT_TRUE(r.sent[1].endsWith(QChar(10) + QStringLiteral("25") + QChar(10) + QStringLiteral("EUR")));
    EXPECT_FALSE(dialog.Text1(0)->isEnabled());
    EXPECT_TRUE(r.opener.calls.isEmpty());
    click(dialog.exitButton());
    EXPECT_EQ(r.opener.calls, QStringList({"PaymentClosed"}));
    EXPECT_FALSE(busy.Checked);
}

TEST(AboutBoxWindow, VersionLinkAndHiddenSystemInfo)
{
    DialogRig r;
    AboutBox box(r.g, r.pictures, QStringLiteral("http://klub.test"), r.opener);
    box.show();
    EXPECT_EQ(box.lblVer()->text(), QLatin1String("ver. 59"));
    EXPECT_FALSE(box.CmdSysInfo()->isVisible());
    click(box.Label1());
    EXPECT_EQ(r.opener.calls, QStringList({"OpenWebSite(http://klub.test)"}));
    click(box.CmdOK());
    EXPECT_EQ(r.opener.calls, QStringList({"OpenWebSite(http://klub.test)", "AboutClosed"}));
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

TEST(MenuDialogsScreens, OptionsAndAbout)
{
    const QString out = qEnvironmentVariable("KV_MENU_SCREENSHOTS");
    if (out.isEmpty())
        GTEST_SKIP() << "set KV_MENU_SCREENSHOTS to a folder";
    DialogRig r;
    OptionsDialogModel model({QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("10"),
                              QStringLiteral("1")},
                             3, QStringLiteral("4"), {});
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
