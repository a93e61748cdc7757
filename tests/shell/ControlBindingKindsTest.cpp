// The binding check on the kinds of the small windows and the records'
// frames: a window that leaves a field of them out is told which, and the
// keyboard focus a model moves counts as drawn.
#include "shell/ui/ControlBinding.h"
#include "support/ControlBindingCheck.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct Model {
    kv::ReplayGrid Grid{2, 3};
    kv::FieldState Field;
    kv::ControlState Option{QStringLiteral("Opcija")};
    QVector<quint32> RowColours{0x000000, 0x000000};
    int Focused = 0;

    kv::ControlList controls()
    {
        kv::ControlList l;
        l.drawn(QStringLiteral("Grid"), Grid)
            .drawn(QStringLiteral("Field"), Field)
            .drawn(QStringLiteral("Option"), Option)
            .drawn(QStringLiteral("RowColours"), RowColours)
            .drawn(QStringLiteral("Focused"), Focused);
        return l;
    }
};

// A window that draws the grid's texts of its first row only, the field
// without its lock and the option without its tick.
struct Window {
    Model m;
    QWidget top;
    QLabel* grid = new QLabel(&top);
    QLineEdit* fields[2] = {new QLineEdit(&top), new QLineEdit(&top)};
    QCheckBox* option = new QCheckBox(&top);
    QLabel* rows = new QLabel(&top);
    kv::ControlBinding binding{m.controls()};

    Window()
    {
        top.resize(400, 200);
        grid->setGeometry(0, 0, 300, 20);
        fields[0]->setGeometry(0, 30, 100, 20);
        fields[1]->setGeometry(0, 60, 100, 20);
        option->setGeometry(0, 90, 200, 20);
        rows->setGeometry(0, 120, 100, 40);
        binding.bind(QStringLiteral("Grid"), {grid}, [this] {
            QStringList texts;
            for (int c = 0; c < m.Grid.Cols; ++c)
                texts << m.Grid.cell(0, c).Text;
            grid->setText(texts.join(QLatin1Char(' ')));
        });
        binding.bind(QStringLiteral("Field"), {fields[0]}, [this] {
            fields[0]->setText(m.Field.Text);
            fields[0]->setEnabled(m.Field.Enabled);
        });
        binding.bind(QStringLiteral("Option"), {option}, [this] {
            option->setText(m.Option.Caption);
            option->setEnabled(m.Option.Enabled);
            option->setVisible(m.Option.Visible);
        });
        binding.bind(QStringLiteral("RowColours"), {rows}, [this] {
            const quint32 second = m.RowColours.value(1);
            rows->setStyleSheet(QStringLiteral("background: #%1;").arg(second, 6, 16, QLatin1Char('0')));
        });
        binding.bind(QStringLiteral("Focused"), {fields[0], fields[1]},
                     [this] { fields[m.Focused == 1 ? 1 : 0]->setFocus(); });
    }
};

TEST(ControlBindingKinds, TheSmallWindowsKindsAreToldWhatTheWindowLeavesOut)
{
    Window w;
    EXPECT_EQ(kvtest::CheckEveryControlDrawn(w.binding, [&] { w.binding.render(); }),
              (QStringList{QStringLiteral("Grid.Picture: nothing a member sees changed"),
                           QStringLiteral("Grid.BackColor: nothing a member sees changed"),
                           QStringLiteral("Grid.LastCell: nothing a member sees changed"),
                           QStringLiteral("Field.Locked: nothing a member sees changed"),
                           QStringLiteral("Option.Value: nothing a member sees changed")}));
    // The check leaves the model as it found it.
    EXPECT_TRUE(w.m.Field.Text.isEmpty());
    EXPECT_EQ(w.m.Focused, 0);
    EXPECT_EQ(w.m.RowColours, (QVector<quint32>{0x000000, 0x000000}));
}

}  // namespace
