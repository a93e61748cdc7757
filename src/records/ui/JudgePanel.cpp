/*
 * Builds the judge panel's widgets at fixed pixel positions and connects them to JudgePanelModel
 * in both directions. Each click or edit calls the matching model handler and emits changed(). The
 * table window then renders, and render() writes the model back into the widgets through the
 * ControlBinding filled in bindControls(). The model holds the state: widgets are rewritten only
 * where their shown value differs. The rendering_ flag stops the description box's own change
 * signal from feeding a render back into the model. AttachJudgePanel connects that loop to a table
 * window.
 */
#include "records/ui/JudgePanel.h"

#include "records/JudgePanelModel.h"
#include "session/ui/FilteredLineEdit.h"
#include "shell/ui/TickCheckBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kv {

namespace {

// Makes a child label at a fixed pixel rectangle; the default height of 18 equals the row step of
// the case lines below.
QLabel* label(const QString& text, QWidget* parent, int x, int y, int w, int h = 18)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, h);
    return l;
}

// With no focus policy, a click on the button leaves the keyboard focus where it was, for example
// in the description box.
QPushButton* button(const QString& text, QWidget* parent, int x, int y, int w, int h = 22)
{
    auto* b = new QPushButton(text, parent);
    b->setGeometry(x, y, w, h);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// Lays the panel out from top to bottom: the title, four case lines, three verdict groups, the
// not-accepted tick, the description with its name keys, the Zapamti/Izlaz row and, from y 420
// down, the review's controls.
JudgePanel::JudgePanel(JudgePanelModel& model, QWidget* parent) : QFrame(parent), m_(model)
{
    setObjectName(QStringLiteral("FrameSudija"));
    setStyleSheet(QStringLiteral(
        "QFrame#FrameSudija { background: #1c5133; border: 2px solid #8a641f; border-radius: 4px; }"
        "QLabel, QCheckBox, QRadioButton { color: #f3e7c4; background: transparent; }"
        "QLabel:disabled, QRadioButton:disabled, QCheckBox:disabled { color: #9c8f6c; }"
        "QGroupBox { color: #f3e7c4; border: 1px solid #8a641f; border-radius: 3px; margin-top: 8px; }"
        "QGroupBox:disabled { color: #9c8f6c; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"
        "QLineEdit, QPlainTextEdit, QListWidget { background: #10281b; color: #f8e3a3; border: 1px solid #8a641f; }"
        "QLineEdit:disabled { color: #7d7455; }"
        "QRadioButton::indicator { width: 11px; height: 11px; border: 1px solid #c9a24a; border-radius: 6px;"
        " background: #10281b; }"
        "QRadioButton::indicator:checked { background: #e9c46a; }"
        "QCheckBox::indicator { width: 11px; height: 11px; border: 1px solid #c9a24a; background: #10281b; }"
        "QCheckBox::indicator:checked { background: #e9c46a; }"));
    auto* title = label(QStringLiteral("Podaci za suđenje:"), this, 8, 4, 300, 20);
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);

    const QString caseCaptions[4] = {QStringLiteral("Reklamirao:"), QStringLiteral("Žali se na:"),
                                     QStringLiteral("Razlog žalbe:"), QStringLiteral("Vrednost igre:")};
    // Case rows start at y 26 and step by 18 px (26, 44, 62, 80). Each caption at x 8 has its bold
    // value label at x 106; lblSudjenje_[4], the judge's name, is made at the bottom.
    for (int i = 0; i < 4; ++i) {
        label(caseCaptions[i], this, 8, 26 + 18 * i, 96);
        lblSudjenje_[i] = label(QString(), this, 106, 26 + 18 * i, 210);
        QFont f = lblSudjenje_[i]->font();
        f.setBold(true);
        lblSudjenje_[i]->setFont(f);
    }

    const QString groupCaptions[3] = {QStringLiteral("Kažnjava se:"), QStringLiteral("Dobija 1:"),
                                      QStringLiteral("Dobija  2:")};
    const QString signCaptions[3] = {QStringLiteral("(neg.broj)"), QStringLiteral("(poz.broj)"),
                                     QStringLiteral("(poz.broj)")};
    for (int g = 0; g < 3; ++g) {
        Frame5_[g] = new QGroupBox(groupCaptions[g], this);
        Frame5_[g]->setGeometry(8, 100 + 50 * g, 308, 46);
        for (int k = 0; k < 3; ++k) {
            // An option's index is 3*g+k for group g and choice A..C. For example, the second
            // group's C is 3*1+2 = 5, and that is the index passed to Option1_Click and read from
            // m_.Option1.
            const int index = 3 * g + k;
            Option1_[index] = new QRadioButton(QString(QChar(u'A' + k)), Frame5_[g]);
            Option1_[index]->setGeometry(8 + 40 * k, 18, 38, 22);
            // Left on, Qt would make the radios in one group box exclude each other by itself.
            // Turned off, a radio's checked state comes only from the model at render, so the
            // model decides what a click selects.
            Option1_[index]->setAutoExclusive(false);
            Option1_[index]->setFocusPolicy(Qt::NoFocus);
            connect(Option1_[index], &QRadioButton::clicked, this, [this, index] {
                m_.Option1_Click(index);
                emit changed();
            });
        }
        // Amount boxes use indices 1..3, and index 0 belongs to the description. Group g feeds box
        // g+1 in both TextZ_ and the model's TextZ.
        TextZ_[g + 1] = new FilteredLineEdit(Frame5_[g]);
        TextZ_[g + 1]->setGeometry(134, 18, 70, 22);
        // Each key maps to itself when the model's TextZ_KeyPress accepts it for that box, and to
        // 0 otherwise.
        TextZ_[g + 1]->keyFilter = [g](int key) { return JudgePanelModel::TextZ_KeyPress(g + 1, key) ? key : 0; };
        // textEdited fires only for the member's own edits and not for setText during render, so
        // these boxes need no rendering_ check.
        connect(TextZ_[g + 1], &QLineEdit::textEdited, this, [this, g](const QString& text) {
            m_.SetText(g + 1, text);
            emit changed();
        });
        label(signCaptions[g], Frame5_[g], 212, 20, 90);
    }

    // A tick goes to Check1_Click; the tick shown afterwards comes back from m_.Check1 at render.
    Check1_ = new TickCheckBox(QStringLiteral("Žalba nije usvojena"), this);
    Check1_->setGeometry(8, 252, 300, 22);
    Check1_->setFocusPolicy(Qt::NoFocus);
    connect(Check1_, &QCheckBox::clicked, this, [this](bool ticked) {
        m_.Check1_Click(ticked);
        emit changed();
    });

    label(QStringLiteral("Opis:"), this, 8, 278, 60);
    const QString keys[3] = {QStringLiteral("IgracA"), QStringLiteral("IgracB"), QStringLiteral("IgracC")};
    for (int i = 0; i < 3; ++i) {
        // Each name key sends its index 0..2. Its caption is then drawn from the model's
        // cmdIgracABC, which replaces the IgracA..C text set here.
        cmdIgracABC_[i] = button(keys[i], this, 70 + 82 * i, 276, 78);
        connect(cmdIgracABC_[i], &QPushButton::clicked, this, [this, i] {
            m_.cmdIgracABC_Click(i);
            emit changed();
        });
    }
    TextZ0_ = new QPlainTextEdit(this);
    TextZ0_->setGeometry(8, 302, 308, 76);
    connect(TextZ0_, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires when render calls setPlainText. Without this return, a render
        // would write the model's own text back into it and emit changed, asking the window for
        // yet another render.
        if (rendering_)
            return;
        m_.SetText(0, TextZ0_->toPlainText());
        emit changed();
    });

    CmdOK_ = button(QStringLiteral("Zapamti"), this, 8, 386, 96, 26);
    connect(CmdOK_, &QPushButton::clicked, this, [this] {
        m_.CmdOK_Click();
        emit changed();
    });
    CmdIzlaz_ = button(QStringLiteral("Izlaz"), this, 220, 386, 96, 26);
    connect(CmdIzlaz_, &QPushButton::clicked, this, [this] {
        m_.CmdIzlaz_Click();
        emit changed();
    });
    lblStatusZ_ = label(QString(), this, 108, 390, 110);
    lblStatusZ_->setAlignment(Qt::AlignCenter);

    Label2_8_ = label(QStringLiteral("Br.Part:"), this, 8, 422, 60);
    Text3_ = new QLineEdit(this);
    Text3_->setGeometry(70, 420, 150, 22);
    // Typing a game number only stores it in the model, and no redraw follows until a button is
    // pressed.
    connect(Text3_, &QLineEdit::textEdited, this, [this](const QString& text) { m_.Text3 = text; });
    Command2_ = button(QStringLiteral("OK"), this, 228, 420, 40);
    connect(Command2_, &QPushButton::clicked, this, [this] {
        m_.Command2_Click();
        emit changed();
    });
    List1_ = new QListWidget(this);
    List1_->setGeometry(8, 448, 212, 74);
    // The model gets the clicked row; the selection shown is set back from List1Index at render.
    connect(List1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        m_.List1_Click(List1_->row(item));
        emit changed();
    });
    Command3_ = button(QStringLiteral("OK"), this, 228, 448, 40);
    connect(Command3_, &QPushButton::clicked, this, [this] {
        m_.Command3_Click();
        emit changed();
    });
    Label2_9_ = label(QStringLiteral("Sudija: "), this, 8, 528, 60);
    lblSudjenje_[4] = label(QString(), this, 70, 528, 240);
    // Hidden until a render draws the model's Visible.
    hide();
    bindControls();
}

void JudgePanel::focusDescription()
{
    TextZ0_->setFocus();
    TextZ0_->moveCursor(QTextCursor::End);
}

void JudgePanel::focusGameNumber() { Text3_->setFocus(); }

void JudgePanel::render()
{
    // The flag is raised only while binding_.render() runs, which is where setPlainText can raise
    // textChanged.
    rendering_ = true;
    binding_.render();
    rendering_ = false;
}

// Gives the binding the model's control list. For each named control, or for a range of indexed
// controls with both the first and last index included, it also gives the widgets that show it and
// how to draw it.
void JudgePanel::bindControls()
{
    ControlBinding& b = binding_;
    b.setControls(m_.controls());
    // Wraps a single widget as the widget list a bind call takes.
    const auto one = [](QWidget* w) { return std::vector<QObject*>{w}; };

    // The panel in front while shown; its height takes the review's
    // controls below the verdict once they are shown.
    b.bind(QStringList{QStringLiteral("FrameSudija"), QStringLiteral("ReviewControls")},
           {this, Label2_8_, Text3_, Command2_, List1_, Command3_, Label2_9_, lblSudjenje_[4]}, [this] {
               const bool review = m_.ReviewControlsVisible;
               // A height of 552 reaches past the last review row, which ends at 528 + 18 = 546. A
               // height of 420 stops where the Br.Part row begins at y 420.
               setGeometry(612, 30, 324, review ? 552 : 420);
               for (QWidget* w : std::initializer_list<QWidget*>{Label2_8_, Text3_, Command2_, List1_, Command3_,
                                                                 Label2_9_, lblSudjenje_[4]})
                   w->setVisible(review);
               setVisible(m_.Visible);
               // Raised on every visible render, so the panel stays above the table window's other
               // children.
               if (m_.Visible)
                   raise();
           });
    // Indices 0..4 cover the four case values and the judge's name.
    b.bind(QStringLiteral("lblSudjenje"), 0, 4, [this, one](int i) { return one(lblSudjenje_[size_t(i)]); },
           [this](int i) { lblSudjenje_[size_t(i)]->setText(m_.lblSudjenje[size_t(i)]); });
    b.bind(QStringLiteral("lblStatusZ"), one(lblStatusZ_), [this] { lblStatusZ_->setText(m_.lblStatusZ); });
    const auto option = [](QAbstractButton* w, const ControlState& c) {
        // The caption is set only when it differs, so an unchanged caption is not reset on every
        // render.
        if (w->text() != c.Caption)
            w->setText(c.Caption);
        w->setChecked(c.Value);
        w->setEnabled(c.Enabled);
        w->setVisible(c.Visible);
    };
    b.bind(QStringLiteral("Check1"), one(Check1_), [this, option] { option(Check1_, m_.Check1); });
    // All nine options, 0..8, follow the 3*g+k scheme used in the constructor.
    b.bind(QStringLiteral("Option1"), 0, 8, [this, one](int i) { return one(Option1_[size_t(i)]); },
           [this, option](int i) { option(Option1_[size_t(i)], m_.Option1[size_t(i)]); });
    b.bind(QStringLiteral("Frame5"), 0, 2, [this, one](int i) { return one(Frame5_[size_t(i)]); },
           [this](int i) { Frame5_[size_t(i)]->setEnabled(m_.Frame5[size_t(i)]); });
    b.bind(QStringLiteral("TextZ(0)"), one(TextZ0_), [this] {
        const FieldState& f = m_.TextZ[0];
        // Setting equal text again would move the cursor to the start. When the text does change,
        // the cursor is put at the end, as focusDescription does.
        if (TextZ0_->toPlainText() != f.Text) {
            TextZ0_->setPlainText(f.Text);
            TextZ0_->moveCursor(QTextCursor::End);
        }
        TextZ0_->setEnabled(f.Enabled);
    });
    b.bind(QStringLiteral("TextZ"), 1, 3, [this, one](int i) { return one(TextZ_[size_t(i)]); }, [this](int i) {
        const FieldState& f = m_.TextZ[size_t(i)];
        if (TextZ_[size_t(i)]->text() != f.Text)
            TextZ_[size_t(i)]->setText(f.Text);
        TextZ_[size_t(i)]->setEnabled(f.Enabled);
    });
    b.ignores(QStringLiteral("TextZ"), QStringLiteral("Locked"),
              QStringLiteral("nothing locks the judge's boxes: the amounts are disabled instead, and the "
                             "description is always the judge's to write"));
    b.bind(QStringLiteral("cmdIgracABC"), 0, 2, [this, one](int i) { return one(cmdIgracABC_[size_t(i)]); },
           [this](int i) { cmdIgracABC_[size_t(i)]->setText(m_.cmdIgracABC[size_t(i)]); });
    b.bind(QStringLiteral("CmdOK"), one(CmdOK_), [this] { CmdOK_->setEnabled(m_.CmdOK); });
    b.bind(QStringLiteral("Text3"), one(Text3_), [this] {
        if (Text3_->text() != m_.Text3)
            Text3_->setText(m_.Text3);
    });
    b.bind(QStringList{QStringLiteral("List1"), QStringLiteral("List1.ListIndex")}, one(List1_), [this] {
        QStringList shown;
        for (int i = 0; i < List1_->count(); ++i)
            shown << List1_->item(i)->text();
        // The items are rebuilt only when their texts differ, so a render that changes nothing
        // keeps the list as it is.
        if (shown != m_.List1) {
            List1_->clear();
            List1_->addItems(m_.List1);
        }
        const int index = m_.List1Index;
        // An index outside the list clears the selection. For example, List1Index 3 with three
        // items, or -1, both give row -1.
        List1_->setCurrentRow(index >= 0 && index < List1_->count() ? index : -1);
    });
    b.bind(QStringLiteral("Command3"), one(Command3_), [this] { Command3_->setEnabled(m_.Command3); });
}

}  // namespace kv

#include "records/ui/RecordsWindowParts.h"
#include "table/ui/Form1.h"

namespace kv {

// The window is the panel's parent. A change makes the window render, and the window's render ends
// by drawing the panel, so one click leads to one full redraw.
JudgePanel* AttachJudgePanel(Form1& window, JudgePanelModel& model)
{
    auto* panel = new JudgePanel(model, &window);
    QObject::connect(panel, &JudgePanel::changed, &window, [&window] { window.render(); });
    RenderWithWindow(window, [panel] { panel->render(); });
    return panel;
}

}  // namespace kv
