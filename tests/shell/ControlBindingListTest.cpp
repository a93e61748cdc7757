// The binding check on a list control: a window that draws only the texts
// of a list is told which of the list's fields no member sees.
#include "shell/ui/ControlBinding.h"
#include "support/ControlBindingCheck.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(ControlBindingList, AListDrawnAsTextOnlyIsToldWhatItDoesNotShow)
{
    kv::LobbyGrid list;
    kv::ControlList controls;
    controls.drawn(QStringLiteral("Grid1"), list);
    QWidget top;
    top.resize(300, 200);
    auto* label = new QLabel(&top);
    label->setGeometry(0, 0, 300, 200);
    kv::ControlBinding binding(controls);
    binding.bind(QStringLiteral("Grid1"), {label}, [&] {
        QStringList rows;
        for (int r = 0; r < list.Rows(); ++r)
            rows << list.TextMatrix(r, 0) + QLatin1Char(' ') + list.TextMatrix(r, 1);
        label->setText(rows.join(QLatin1Char('\n')));
    });
    const QStringList failures = kvtest::CheckEveryControlDrawn(binding, [&] { binding.render(); });
    EXPECT_EQ(failures, QStringList({QStringLiteral("Grid1.ForeColor: nothing a member sees changed"),
                                     QStringLiteral("Grid1.BackColor: nothing a member sees changed"),
                                     QStringLiteral("Grid1.Strikethrough: nothing a member sees changed"),
                                     QStringLiteral("Grid1.FontSize: nothing a member sees changed"),
                                     QStringLiteral("Grid1.Picture: nothing a member sees changed"),
                                     QStringLiteral("Grid1.LeftCentred: nothing a member sees changed")}));
    // The check leaves the list as it found it.
    EXPECT_EQ(list.Rows(), 0);
}

}  // namespace
