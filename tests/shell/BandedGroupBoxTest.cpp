#include "shell/ui/BandedGroupBox.h"

#include <QFont>
#include <QImage>
#include <QRadioButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// A window of one group box as the start window has it: a translucent
// frame with rounded corners, a bold title and a control inside, over a
// coloured window.
QImage drawn(QGroupBox* box)
{
    QWidget window;
    window.resize(260, 180);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0x1d, 0x4d, 0x34));
    window.setPalette(palette);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    window.setFont(font);
    box->setParent(&window);
    box->setGeometry(20, 30, 200, 112);
    box->setStyleSheet(QStringLiteral(
        "QGroupBox { color: #f3e7c4; font-weight: bold; border: 1px solid rgba(243,231,196,110);"
        " border-radius: 6px; margin-top: 8px; background: rgba(0,0,0,60); }"
        "QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }"
        "QRadioButton { color: #f3e7c4; background: transparent; }"));
    auto* option = new QRadioButton(QStringLiteral("Klub"), box);
    option->setGeometry(16, 24, 170, 22);
    option->setChecked(true);
    window.ensurePolished();
    return window.grab().toImage();
}

}  // namespace

// The frame drawn band by band is the frame a group box draws: its outline,
// its translucent fill, its title in the box's own (style sheet) font, and the
// controls over it.
TEST(BandedGroupBox, LooksAsAGroupBox)
{
    const QImage plain = drawn(new QGroupBox(QStringLiteral("Prijava:")));
    const QImage banded = drawn(new BandedGroupBox(QStringLiteral("Prijava:")));
    ASSERT_EQ(plain.size(), banded.size());
    EXPECT_TRUE(plain == banded);
}

// Its bands follow its height, so a box made taller is drawn whole.
TEST(BandedGroupBox, ATallerBoxIsDrawnWhole)
{
    QImage pictures[2];
    for (int banded = 0; banded < 2; ++banded) {
        QWidget window;
        window.resize(120, 170);
        QGroupBox* box = banded ? new BandedGroupBox(QStringLiteral("A"), &window)
                                : new QGroupBox(QStringLiteral("A"), &window);
        box->setStyleSheet(QStringLiteral("QGroupBox { border: 2px solid red; background: blue; }"));
        box->setGeometry(0, 0, 100, 50);
        window.grab();
        box->resize(100, 150);
        pictures[banded] = window.grab().toImage();
    }
    EXPECT_TRUE(pictures[0] == pictures[1]);
}
