// The table window's chat: typed lines and commands go out, are echoed in
// the pane with their sender's colour, and the typing hints appear.
#include "TableWindowRig.h"
#include "table/ui/Form1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <gtest/gtest.h>

using kvtest::TableRig;

namespace {

// Each character is sent as a single KeyPress with key code 0 and the character as its text, with
// no release; the line edit inserts on the press.
void type(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

void enter(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

}  // namespace

TEST(Form1Chat, SeatedLinesCommandsAndHints)
{
    // Seat 2 is the user's: PlayerNames[2] is "Pera", and the pause and clock checked below belong
    // to that seat.
    TableRig r(2);
    r.g.session.UserName = QStringLiteral("Pera");
    r.g.table.PlayerNames = {QString(), QStringLiteral("Mika"), QStringLiteral("Pera"), QStringLiteral("Zika")};
    r.g.table.SeatBule = {0, 50, 30, 20};
    r.g.table.ScoreSheet = QStringLiteral("00000050 ");
    r.g.table.PauseCurrent[2] = 17;
    r.engine->Vreme[2].Visible = true;
    r.engine->Kraj.Visible = false;
    kvtest::WindowModels m(r);
    auto window = m.window(kvtest::assetsDir());
    kv::Form1& w = *window;
    auto* input = w.chatInput();
    auto* pane = w.chatPane();
    ASSERT_TRUE(input && pane);
    input->setEnabled(true);

    type(input, QStringLiteral("zdravo :)"));
    enter(input);
    // Sending the line resets the seat's pause from 17 to 0 and hides its clock, as the next
    // checks show.
    EXPECT_EQ(r.sink.table, QStringList{QString(kv::Chr(15)) + kv::Chr(22) + QStringLiteral("zdravo :)")});
    EXPECT_EQ(input->text(), QString());
    EXPECT_EQ(r.g.table.PauseCurrent[2], 0);
    EXPECT_FALSE(r.engine->Vreme[2].Visible);
    // The own line reads "Ja" with the smiley as a picture.
    EXPECT_EQ(pane->toPlainText(), QStringLiteral("Ja: zdravo  ") + QChar(QChar::ObjectReplacementCharacter));

    // The hint appears as soon as "SB/" stands in the input, before the number is typed.
    type(input, QStringLiteral("SB"));
    type(input, QStringLiteral("/"));
    EXPECT_TRUE(pane->toPlainText().endsWith(QStringLiteral("Upišite paran broj od 2 do 32, dodajte '/' i pritisnite 'Enter'")));
    // The input then reads "SB/4/"; Enter sends the proposal to the table and records 4 in the
    // model.
    type(input, QStringLiteral("4/"));
    enter(input);
    EXPECT_EQ(r.sink.table.last(), QStringLiteral("#") + kv::Chr(10) + QStringLiteral("24"));
    EXPECT_EQ(r.engine->ProposedBuleChange, 4);

    // The two spaces typed after "ki" come out as a single "/".
    type(input, QStringLiteral("ki  "));
    EXPECT_EQ(input->text(), "ki/");
    type(input, QStringLiteral("Mika/dobar"));
    enter(input);
    // A line addressed to a player goes out as a request, not to the table.
    EXPECT_EQ(r.sink.requests.last(), kv::Chr(1) + QStringLiteral("QMika/dobar"));

    // Up and Down browse the lines entered; F7 writes "/Admin/".
    auto key = [input](int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(input, &press);
    };
    // Browsing starts from the newest line entered and goes back one line at a time; Down returns
    // to the newer one.
    key(Qt::Key_Up);
    EXPECT_EQ(input->text(), "ki/Mika/dobar");
    key(Qt::Key_Up);
    EXPECT_EQ(input->text(), "SB/4/");
    key(Qt::Key_Down);
    EXPECT_EQ(input->text(), "ki/Mika/dobar");
    key(Qt::Key_F7);
    EXPECT_EQ(input->text(), "/Admin/");

    // A double click keeps the pane's text in the archive and empties the pane.
    const QString shown = pane->toPlainText();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), pane->viewport()->mapToGlobal(QPointF(5, 5)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane->viewport(), &dbl);
    EXPECT_EQ(pane->toPlainText(), QString());
    ASSERT_EQ(m.port.archived.size(), 1);
    EXPECT_TRUE(m.port.archived[0].startsWith(QStringLiteral("Ja: zdravo  \n")));
    EXPECT_EQ(m.port.archived[0].size(), shown.size() - 1);  // without the picture
}
