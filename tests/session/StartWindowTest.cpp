/*
 * Drives StartWindowModel through its event handlers and checks what it leaves in Globals, in its
 * own fields, in the settings file and in the calls it makes on a FakeHost and a FakeView. Each
 * test builds a StartFixture with two scratch folders: the program folder holds a template
 * Pref.ini, and the home folder's Kvirol subfolder is the data folder that the model and the
 * TestSettings both use. A test may first seed the data folder through existingSettings, then
 * calls load(), which runs Form_Load, and only then fires handlers, in the order a user's clicks,
 * mouse moves and timer ticks would come.
 */
#include "session/Settings.h"
#include "session/StartWindow.h"
#include "support/TestSupport.h"
#include "support/TestSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>

using namespace kv;

namespace {

// Counts each request to show the table window and to end the program, records every address it is
// asked to open, and always answers that the opening succeeded.
class FakeHost : public StartWindowHost {
public:
    void showTableWindow() override { ++tableShown; }
    void endProgram() override { ++ended; }
    bool openUrl(const QString& a) override
    {
        opened.append(a);
        return true;
    }
    int tableShown = 0, ended = 0;
    QStringList opened;
};

// Fixed geometry makes the marquee's arithmetic checkable: a 100 by 20 pixel area, and every
// character 3 pixels wide.
class FakeView : public StartWindowView {
public:
    void scaleControls(double s) override { scaled = s; }
    void moveWindow(int top, int left) override { moved = std::make_pair(top, left); }
    int windowTop() const override { return top; }
    int windowLeft() const override { return left; }
    int marqueeWidth() const override { return 100; }
    int marqueeHeight() const override { return 20; }
    // Const in the view's interface, so the counter it bumps is mutable; the count shows when the
    // model first measures the font.
    int marqueeCharWidth(QChar) const override
    {
        ++measured;
        return 3;
    }
    // Records each drawn character with the cell it enters.
    void marqueeStep(QChar c, const Rect& cell, const Rect&) override { steps.append({c, cell}); }
    void applyStartOutline() override { ++outlined; }
    void showAndRepaint() override { ++shown; }
    void startDrag() override { ++drags; }
    void render() override {}

    std::optional<double> scaled;
    std::optional<std::pair<int, int>> moved;
    // The window position that the model reads back when it stores Top1 and Left1; a test may
    // change it after load to see what gets saved.
    int top = 1500, left = 300, outlined = 0, shown = 0, drags = 0;
    mutable int measured = 0;
    QList<std::pair<QChar, Rect>> steps;
};

struct StartFixture {
    StartFixture()
    {
        // The data folder is chosen before load, so Form_Load prepares it and copies in the
        // template from the program folder.
        g.window.DataFolder = home.file("Kvirol");
        EXPECT_TRUE(kvtest::writeFileBytes(program.file("Pref.ini"), "[Pref]\r\nZvuk=1\r\n"));
    }
    // The data folder as the user left it from an earlier run.
    void existingSettings(const QByteArray& ini)
    {
        ASSERT_TRUE(kvtest::writeFileBytes(g.window.DataFolder + "/Pref.ini", ini));
    }
    // At 96 dpi the scale stays 1.0 and nothing is resized.
    void load(const QString& commandLine = {}, double dpi = 96) { model.Form_Load(program.path(), dpi, commandLine); }

    kvtest::ScratchDir home, program;
    Globals g;
    kvtest::TestSettings settings{home.file("Kvirol")};
    FakeHost host;
    FakeView view;
    StartWindowModel model{g, settings, host, view};
};

}  // namespace

TEST(StartWindow, LoadPreparesTheDataFolderAndShowsVersionAndMarquee)
{
    StartFixture f;
    f.load();
    // With no Pref.ini in the data folder, load copies the template unchanged.
    EXPECT_EQ(kvtest::fileBytes(f.g.window.DataFolder + "/Pref.ini"), QByteArray("[Pref]\r\nZvuk=1\r\n"));
    EXPECT_EQ(f.view.outlined, 1);
    EXPECT_EQ(f.model.Label1.Caption, "verzija: 59");
    EXPECT_TRUE(f.model.Option4_1.Value);
    EXPECT_FALSE(f.model.Option4_2.Enabled);
    EXPECT_TRUE(f.model.Timer1Enabled);
    EXPECT_TRUE(f.model.iScroll.Visible);
    // PicL holds the face index of each button: 0 for OK and 1 for Kraj, with face 0 normal, 1
    // hovered and 2 pressed.
    EXPECT_EQ(f.model.PicL[0], 0);
    EXPECT_EQ(f.model.PicL[1], 0);
    EXPECT_TRUE(f.model.MarqueeText.startsWith(QString::fromUtf8("Dobrodošli! Izaberite opciju 'Klub'")));
    EXPECT_TRUE(f.model.MarqueeText.contains("Pogledajte na  https://www.kvirol.example  sve o"));
    EXPECT_TRUE(f.model.MarqueeText.endsWith(QString(28, ' ') + QString::fromUtf8("•") + QString(28, ' ')));
    EXPECT_EQ(f.host.tableShown, 0);
}

TEST(StartWindow, ScreenScaleIsComputedAndOnlyAnUnusualOneScales)
{
    StartFixture f;
    f.load({}, 120);
    // 96 over 120 gives 0.8; scaleControls is called only when the scale differs from 1.0.
    EXPECT_DOUBLE_EQ(f.g.window.DpiScale, 0.8);
    ASSERT_TRUE(f.view.scaled.has_value());
    EXPECT_DOUBLE_EQ(*f.view.scaled, 0.8);
    StartFixture plain;
    plain.load({}, 96);
    EXPECT_EQ(plain.g.window.DpiScale, 1.0);
    EXPECT_FALSE(plain.view.scaled.has_value());
}

TEST(StartWindow, StoredPositionIsUsedOnlyWhenTopIsAboveZero)
{
    const struct {
        const char* top;
        const char* left;
        std::optional<std::pair<int, int>> want;
    } cases[] = {
        {nullptr, nullptr, std::nullopt},
        {"0", " 300", std::nullopt},
        {"-15", " 300", std::nullopt},
        {"abc", " 300", std::nullopt},
        {"99999999999999999999", " 300", std::nullopt},
        {" 1500", "-99999999999999999999", std::make_pair(1500, 0)},
        {" 1500", " 300", std::make_pair(1500, 300)},
        {" 1500", nullptr, std::make_pair(1500, 0)},
        {" 1500", "-45", std::make_pair(1500, -45)},
    };
    // Top1 missing, zero, negative, non-numeric or too large for an int leaves the window where it
    // is; once Top1 holds, a missing or overflowing Left1 reads as 0 and a negative one is kept.
    for (const auto& c : cases) {
        StartFixture f;
        QByteArray ini = "[PrefC]\r\n";
        if (c.top)
            ini += QByteArray("Top1=") + c.top + "\r\n";
        if (c.left)
            ini += QByteArray("Left1=") + c.left + "\r\n";
        f.existingSettings(ini);
        f.load();
        // nullopt means moveWindow was never called.
        EXPECT_EQ(f.view.moved, c.want) << (c.top ? c.top : "(none)");
    }
}

TEST(StartWindow, ReviewOptionNeedsASavedGame)
{
    const struct {
        const char* name;
        QStringList files;
        bool folder;
        bool enabled;
    } cases[] = {
        {"no folder", {}, false, false},
        {"empty folder", {}, true, false},
        {"other files only", {"notes.txt"}, true, false},
        {"one saved game", {"Part000123-Pera      -Mika      -Zika      -100-1"}, true, true},
    };
    for (const auto& c : cases) {
        StartFixture f;
        // An empty settings file keeps the template out and makes the data folder exist, so that
        // only the Partije subfolder differs between the cases.
        f.existingSettings("");
        if (c.folder)
            QDir().mkpath(f.g.window.DataFolder + "/Partije");
        for (const QString& name : c.files)
            ASSERT_TRUE(kvtest::writeFileBytes(f.g.window.DataFolder + "/Partije/" + name, "x"));
        f.load();
        EXPECT_EQ(f.model.Option4_2.Enabled, c.enabled) << c.name;
        // File1 lists the saved games found; "notes.txt" is not one of them.
        EXPECT_EQ(f.model.File1.size(), c.enabled ? 1 : 0) << c.name;
    }
}

TEST(StartWindow, AStartArgumentConfirmsAtOnce)
{
    StartFixture f;
    // A start argument acts as an immediate OK: the table is shown during load, the timer and the
    // marquee stop, and the window position is saved.
    f.load("!Pera 2");
    EXPECT_EQ(f.model.Text6.Caption, "!Pera 2");
    EXPECT_EQ(f.g.session.CommandLineText, "!Pera 2");
    EXPECT_EQ(f.host.tableShown, 1);
    EXPECT_EQ(f.g.session.InvisibleLogin, "0");
    EXPECT_EQ(f.g.session.ReviewMode, 0);
    EXPECT_FALSE(f.model.Timer1Enabled);
    EXPECT_FALSE(f.model.iScroll.Visible);
    // The position is stored as signed text.
    EXPECT_EQ(f.settings.ReadIniValue(keys::Top1), "1500");
    // A non-negative number is written with a space in the sign's place, as " 1500"; a negative
    // one keeps its minus sign, as in "Left1=-30".
    EXPECT_TRUE(kvtest::fileBytes(f.settings.path()).contains("Top1= 1500\r\nLeft1= 300\r\n"));
}

TEST(StartWindow, OkRecordsTheChoice)
{
    {  // club, invisible; a negative position has its minus sign
        StartFixture f;
        f.load();
        // Changed after load, so the saved Left1 comes from where the window stands when OK is
        // pressed.
        f.view.left = -30;
        f.model.Check1_Click(true);
        f.model.Text6_Change("abc");
        f.model.Command1_MouseUp(Qt::LeftButton);
        EXPECT_EQ(f.g.session.InvisibleLogin, "1");
        EXPECT_EQ(f.g.session.ReviewMode, 0);
        EXPECT_EQ(f.g.session.CommandLineText, "abc");
        EXPECT_TRUE(kvtest::fileBytes(f.settings.path()).contains("Left1=-30\r\n"));
        EXPECT_EQ(f.host.tableShown, 1);
    }
    {  // review of saved games leaves the invisible choice alone
        StartFixture f;
        f.existingSettings("");
        ASSERT_TRUE(kvtest::writeFileBytes(f.g.window.DataFolder + "/Partije/Part000001-a", "x"));
        f.load();
        // Preset to "0" and then ticked; the review choice must leave it at "0".
        f.g.session.InvisibleLogin = "0";
        f.model.Check1_Click(true);
        f.model.Option4_Click(2);
        f.model.Command1_MouseUp(Qt::LeftButton);
        EXPECT_EQ(f.g.session.ReviewMode, 1);
        EXPECT_EQ(f.g.session.InvisibleLogin, "0");
        EXPECT_EQ(f.host.tableShown, 1);
    }
    {  // Enter in the text box is OK; the disabled review option cannot be chosen
        StartFixture f;
        f.load();
        f.model.Option4_Click(2);
        // Clicking the disabled option does not select it, so OK still chooses the club.
        EXPECT_FALSE(f.model.Option4_2.Value);
        f.model.Text6_KeyPress('a');
        EXPECT_EQ(f.host.tableShown, 0);
        // 13 is the carriage-return code that Enter produces.
        f.model.Text6_KeyPress(13);
        EXPECT_EQ(f.host.tableShown, 1);
        EXPECT_EQ(f.g.session.ReviewMode, 0);
    }
}

TEST(StartWindow, KrajEndsWithoutWritingAnything)
{
    StartFixture f;
    const QByteArray before = "[Pref]\r\nZvuk=3\r\n";
    f.existingSettings(before);
    f.load();
    f.model.Command2_MouseDown(Qt::LeftButton);
    EXPECT_EQ(f.model.PicL[1], 2);
    f.model.Command2_MouseUp(Qt::LeftButton);
    EXPECT_EQ(f.host.ended, 1);
    EXPECT_EQ(f.host.tableShown, 0);
    EXPECT_EQ(f.model.PicL[1], 0);
    // The data folder's settings file is byte-identical after Kraj.
    EXPECT_EQ(kvtest::fileBytes(f.settings.path()), before);
}

TEST(StartWindow, ButtonFacesFollowTheMouse)
{
    StartFixture f;
    f.load();
    f.model.Command1_MouseMove();
    f.model.Command2_MouseMove();
    EXPECT_EQ(f.model.PicL[0], 1);
    EXPECT_EQ(f.model.PicL[1], 1);
    f.model.FLike_MouseMove();
    EXPECT_EQ(f.model.FLikeShown, 1);
    f.model.Form_MouseMove();
    EXPECT_EQ(f.model.PicL[0], 0);
    EXPECT_EQ(f.model.PicL[1], 0);
    EXPECT_EQ(f.model.FLikeShown, 0);
    f.model.Command1_MouseDown(Qt::LeftButton);
    EXPECT_EQ(f.model.PicL[0], 2);
    // While pressed, the OK button sits 20 pixels lower: 110 instead of 90.
    EXPECT_EQ(f.model.Command1.Top, 110);
    f.model.Command1_MouseUp(Qt::LeftButton);
    EXPECT_EQ(f.model.PicL[0], 0);
    EXPECT_EQ(f.model.Command1.Top, 90);
}

TEST(StartWindow, LinksOpenTheConfiguredAddresses)
{
    {
        StartFixture f;
        f.load();
        f.model.Label9_Click();
        f.model.FLike_Click();
        // The share address carries the site address percent-encoded in its adresa parameter.
        EXPECT_EQ(f.host.opened, QStringList({"https://www.kvirol.example",
                                              "https://www.kvirol.example/podeli?adresa=https%3A%2F%2Fwww.kvirol.example"}));
        EXPECT_EQ(f.model.Label9.Caption, "https://www.kvirol.example");
    }
    {
        StartFixture f;
        f.existingSettings("[Pref]\r\nWebSite=http://klub.test\r\nShareUrl=http://deli.test/?u=%1&x=1\r\n");
        f.load();
        f.model.Label9_Click();
        f.model.FLike_Click();
        // The configured ShareUrl has its %1 replaced by the encoded WebSite, and the rest of it,
        // "&x=1", is kept.
        EXPECT_EQ(f.host.opened, QStringList({"http://klub.test", "http://deli.test/?u=http%3A%2F%2Fklub.test&x=1"}));
        EXPECT_TRUE(f.model.MarqueeText.contains("na  http://klub.test  sve"));
    }
}

TEST(StartWindow, MarqueeFeedsOneCharacterAtATimeFromTheRightEdge)
{
    StartFixture f;
    f.load();
    // The loading measures no character: the marquee's font waits for the
    // first step, after the window's first paint.
    EXPECT_EQ(f.view.measured, 0);
    const QString text = f.model.MarqueeText;
    // Each character is 3 pixels wide and enters 1 pixel per tick.
    for (int i = 0; i < 7; ++i)
        f.model.Timer1_Timer();
    ASSERT_EQ(f.view.steps.size(), 7);
    using R = StartWindowView::Rect;
    // Each character takes 3 ticks, and its cell starts at x 100, the marquee's width, then moves
    // left 1 pixel per tick: 100, 99, 98. Tick 4 starts character 1 at 100 again, and tick 7
    // starts character 2, leaving MarqueeIndex at 3.
    EXPECT_EQ(f.view.steps[0], std::make_pair(text.at(0), R{100, 2, 103, 20}));
    EXPECT_EQ(f.view.steps[2], std::make_pair(text.at(0), R{98, 2, 101, 20}));
    EXPECT_EQ(f.view.steps[3], std::make_pair(text.at(1), R{100, 2, 103, 20}));
    EXPECT_EQ(f.view.steps[6], std::make_pair(text.at(2), R{100, 2, 103, 20}));
    EXPECT_EQ(f.model.MarqueeIndex, 3);
    EXPECT_EQ(f.model.MarqueeScrollRect, (R{1, 2, 100, 20}));

    // Past the end the text starts again.
    for (int i = 0; i < 3 * (text.size() - 2); ++i)
        f.model.Timer1_Timer();
    EXPECT_EQ(f.model.MarqueeIndex, 1);
    EXPECT_EQ(f.model.MarqueeChar, text.at(0));

    // Stopped by OK.
    f.model.Command1_MouseUp(Qt::LeftButton);
    // Once OK has stopped the timer, a tick draws nothing more.
    const auto count = f.view.steps.size();
    f.model.Timer1_Timer();
    EXPECT_EQ(f.view.steps.size(), count);
}
