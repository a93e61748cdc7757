/*
 * Checks that scaling a form for DPI multiplies the point size of its controls' fonts by the
 * factor exactly once, while pixel-sized fonts, every geometry, and the form's own font and size
 * stay as they were. It also checks that a picture button places its caption from a top given in
 * twips.
 */
#include "shell/ui/DpiScaling.h"
#include "shell/ui/PictureButton.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kv;

TEST(ScaleFormForDpi, FontsKeepTheirPixelHeightAndGeometryStays)
{
    QWidget form;
    form.resize(600, 440);
    QFont formFont = form.font();
    formFont.setPointSizeF(10);
    form.setFont(formFont);
    auto* button = new PictureButton(QStringLiteral("OK"), &form);
    button->setGeometry(100, 200, 73, 27);
    auto* inherits = new QLabel(QStringLiteral("x"), &form);  // takes the form's font
    inherits->setGeometry(5, 6, 70, 20);
    auto* pixels = new QLabel(QStringLiteral("y"), &form);
    QFont pf = pixels->font();
    pf.setPixelSize(13);
    pixels->setFont(pf);
    new QTimer(&form);  // not a control with a font: left alone

    // With factor 0.8, the inherited 10-point font becomes 8, and the button caption becomes 8.25
    // × 0.8 = 6.6.
    ScaleFormForDpi(&form, 0.8);
    EXPECT_DOUBLE_EQ(button->caption()->font().pointSizeF(), 8.25 * 0.8);
    EXPECT_DOUBLE_EQ(inherits->font().pointSizeF(), 8.0);  // scaled once, not twice
    EXPECT_EQ(pixels->font().pixelSize(), 13);
    EXPECT_EQ(button->geometry(), QRect(100, 200, 73, 27));
    EXPECT_EQ(inherits->geometry(), QRect(5, 6, 70, 20));
    EXPECT_DOUBLE_EQ(form.font().pointSizeF(), 10.0);  // the form itself is not changed
    EXPECT_EQ(form.size(), QSize(600, 440));
}

TEST(PictureButton, CaptionTopIsGivenInTwips)
{
    PictureButton b(QStringLiteral("OK"));
    b.resize(80, 29);
    // At 15 twips to a pixel, 90 gives y 6; 110 gives 7.33, which lands at 7.
    b.setCaptionTop(90);
    EXPECT_EQ(b.caption()->y(), 6);
    b.setCaptionTop(110);
    EXPECT_EQ(b.caption()->y(), 7);
    b.setButtonEnabled(false);
    EXPECT_FALSE(b.isEnabled());
    EXPECT_FALSE(b.caption()->isEnabled());
}
