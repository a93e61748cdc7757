#include "records/ui/JudgePanel.h"

#include "records/JudgePanelModel.h"
#include "session/ui/FilteredLineEdit.h"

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

QLabel* label(const QString& text, QWidget* parent, int x, int y, int w, int h = 18)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, h);
    return l;
}

QPushButton* button(const QString& text, QWidget* parent, int x, int y, int w, int h = 22)
{
    auto* b = new QPushButton(text, parent);
    b->setGeometry(x, y, w, h);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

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
            const int index = 3 * g + k;
            Option1_[index] = new QRadioButton(QString(QChar(u'A' + k)), Frame5_[g]);
            Option1_[index]->setGeometry(8 + 40 * k, 18, 38, 22);
            Option1_[index]->setAutoExclusive(false);
            Option1_[index]->setFocusPolicy(Qt::NoFocus);
            connect(Option1_[index], &QRadioButton::clicked, this, [this, index] {
                m_.Option1_Click(index);
                emit changed();
            });
        }
        TextZ_[g + 1] = new FilteredLineEdit(Frame5_[g]);
        TextZ_[g + 1]->setGeometry(134, 18, 70, 22);
        TextZ_[g + 1]->keyFilter = [g](int key) { return JudgePanelModel::TextZ_KeyPress(g + 1, key) ? key : 0; };
        connect(TextZ_[g + 1], &QLineEdit::textEdited, this, [this, g](const QString& text) {
            m_.SetText(g + 1, text);
            emit changed();
        });
        label(signCaptions[g], Frame5_[g], 212, 20, 90);
    }

    Check1_ = new QCheckBox(QStringLiteral("Žalba nije usvojena"), this);
    Check1_->setGeometry(8, 252, 300, 22);
    Check1_->setFocusPolicy(Qt::NoFocus);
    connect(Check1_, &QCheckBox::clicked, this, [this](bool ticked) {
        m_.Check1_Click(ticked);
        emit changed();
    });

    label(QStringLiteral("Opis:"), this, 8, 278, 60);
    const QString keys[3] = {QStringLiteral("IgracA"), QStringLiteral("IgracB"), QStringLiteral("IgracC")};
    for (int i = 0; i < 3; ++i) {
        cmdIgracABC_[i] = button(keys[i], this, 70 + 82 * i, 276, 78);
        connect(cmdIgracABC_[i], &QPushButton::clicked, this, [this, i] {
            m_.cmdIgracABC_Click(i);
            emit changed();
        });
    }
    TextZ0_ = new QPlainTextEdit(this);
    TextZ0_->setGeometry(8, 302, 308, 76);
    connect(TextZ0_, &QPlainTextEdit::textChanged, this, [this] {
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
    connect(Text3_, &QLineEdit::textEdited, this, [this](const QString& text) { m_.Text3 = text; });
    Command2_ = button(QStringLiteral("OK"), this, 228, 420, 40);
    connect(Command2_, &QPushButton::clicked, this, [this] {
        m_.Command2_Click();
        emit changed();
    });
    List1_ = new QListWidget(this);
    List1_->setGeometry(8, 448, 212, 74);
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
    hide();
}

void JudgePanel::focusDescription()
{
    TextZ0_->setFocus();
    TextZ0_->moveCursor(QTextCursor::End);
}

void JudgePanel::focusGameNumber() { Text3_->setFocus(); }

void JudgePanel::render()
{
    rendering_ = true;
    const bool review = m_.ReviewControlsVisible;
    setGeometry(612, 30, 324, review ? 552 : 420);
    for (int i = 0; i < 5; ++i)
        lblSudjenje_[i]->setText(m_.lblSudjenje[i]);
    for (int g = 0; g < 3; ++g) {
        Frame5_[g]->setEnabled(m_.Frame5[g]);
        TextZ_[g + 1]->setEnabled(m_.TextZ[g + 1].Enabled);
        if (TextZ_[g + 1]->text() != m_.TextZ[g + 1].Text)
            TextZ_[g + 1]->setText(m_.TextZ[g + 1].Text);
    }
    for (int i = 0; i < 9; ++i)
        Option1_[i]->setChecked(m_.Option1[i].Value);
    Check1_->setChecked(m_.Check1.Value);
    for (int i = 0; i < 3; ++i)
        cmdIgracABC_[i]->setText(m_.cmdIgracABC[i]);
    if (TextZ0_->toPlainText() != m_.TextZ[0].Text) {
        TextZ0_->setPlainText(m_.TextZ[0].Text);
        TextZ0_->moveCursor(QTextCursor::End);
    }
    CmdOK_->setEnabled(m_.CmdOK);
    lblStatusZ_->setText(m_.lblStatusZ);
    for (QWidget* w : std::initializer_list<QWidget*>{Label2_8_, Text3_, Command2_, List1_, Command3_, Label2_9_,
                                                      lblSudjenje_[4]})
        w->setVisible(review);
    if (Text3_->text() != m_.Text3)
        Text3_->setText(m_.Text3);
    if (List1_->count() != m_.List1.size()) {
        List1_->clear();
        List1_->addItems(m_.List1);
    }
    if (m_.List1Index >= 0 && m_.List1Index < List1_->count())
        List1_->setCurrentRow(m_.List1Index);
    Command3_->setEnabled(m_.Command3);
    setVisible(m_.Visible);
    if (m_.Visible)
        raise();
    rendering_ = false;
}

}  // namespace kv

#include "records/ui/RecordsWindowParts.h"
#include "table/ui/Form1.h"

namespace kv {

JudgePanel* AttachJudgePanel(Form1& window, JudgePanelModel& model)
{
    auto* panel = new JudgePanel(model, &window);
    QObject::connect(panel, &JudgePanel::changed, &window, [&window] { window.render(); });
    RenderWithWindow(window, [panel] { panel->render(); });
    return panel;
}

}  // namespace kv
