/*
 * Drives the start window's state. Form_Load sets up the data folder, the screen scale, the texts
 * and marquee, the stored window position and the list of saved games, then confirms the start at
 * once if a start argument is given. The mouse handlers switch the button faces (PicL), their Top
 * and the Hover marks, and render only when something changes. Command1_MouseUp stores the window
 * position, records the chosen mode in g_.session and hands over to the host's table window.
 * Timer1_Timer moves the marquee one pixel per tick.
 */
#include "session/StartWindow.h"

#include "platform/DataFolder.h"
#include "platform/Text.h"
#include "session/Settings.h"
#include "session/Version.h"

#include <QDir>
#include <cmath>

namespace kv {

namespace {
// Button Top positions: mouse down moves a button to kPressedTop, mouse up puts it back at
// kReleasedTop.
constexpr int kReleasedTop = 90;
constexpr int kPressedTop = 110;
constexpr double kMaxPosition = 2147483647.0;
} // namespace

StartWindowModel::StartWindowModel(Globals& g, Settings& settings, StartWindowHost& host, StartWindowView& view)
    : g_(g)
    , settings_(settings)
    , host_(host)
    , view_(view)
{
    // Option 1 starts selected; option 2 stays disabled until Form_Load finds saved games.
    Option4_1.Value = true;
    Option4_2.Enabled = false;
}

void StartWindowModel::Form_Load(const QString& programFolder, double logicalDpi, const QString& commandLine)
{
    // 1 and 3: the data folder, with the settings template on the first run.
    if (g_.window.DataFolder.isEmpty())
        g_.window.DataFolder = dataFolderPath();
    prepareDataFolder(g_.window.DataFolder, programFolder);

    // 2: the screen scale.
    if (logicalDpi <= 0)
        logicalDpi = 96;
    // E.g. at 120 dpi DpiScale is 0.8 and TwipsPerPixel is 12; at 96 dpi they are 1 and 15.
    g_.window.DpiScale = 96.0 / logicalDpi;
    TwipsPerPixel = 1440.0 / logicalDpi;

    view_.applyStartOutline();
    Label1.Caption += QString::fromLatin1(kClientVersion);
    if (g_.window.DpiScale != 1.0)
        view_.scaleControls(g_.window.DpiScale);

    // The settings this start reads, in one load of the file.
    QString site, storedTop, storedLeft;
    {
        // The scope ends the batch, so the three reads share one load of the file.
        const Settings::ReadBatch oneRead(settings_);
        site = WebSiteAddress(settings_);
        storedTop = settings_.ReadIniValue(keys::Top1);
        storedLeft = settings_.ReadIniValue(keys::Left1);
    }
    Label9.Caption = site;
    MarqueeText = QString::fromUtf8("Dobrodošli! Izaberite opciju 'Klub' da bi ste igrali sa drugim članovima Kluba. "
                                    "Pogledajte na  ")
        + site + QStringLiteral("  sve o mogućnostima programa ") + QStringLiteral("Kvirol") + QStringLiteral("!")
        + QString(28, QLatin1Char(' ')) + QString::fromUtf8("•") + QString(28, QLatin1Char(' '));

    // 8: the marquee starts with its first character just beyond the right edge.
    MarqueeScrollRect = { 1, 2, view_.marqueeWidth(), view_.marqueeHeight() };
    // MarqueeIndex is 1-based; the first cell is built on the first tick, not here.
    MarqueeIndex = 1;
    MarqueeChar = MarqueeText.at(0);
    marqueeCellPending_ = true;
    iScroll.Visible = true;
    Timer1Enabled = true;

    PicL[0] = PicL[1] = 0;

    // 10: the stored position, when there is one.
    // A position no screen could have (beyond a 32-bit number) counts as none.
    const double top = Val(storedTop);
    // Only a positive top within the bound moves the window; a left may be negative and falls back
    // to 0 when out of range.
    if (top > 0 && top < kMaxPosition) {
        const double left = Val(storedLeft);
        Top = static_cast<int>(bankersRound(top));
        Left = std::abs(left) < kMaxPosition ? static_cast<int>(bankersRound(left)) : 0;
        view_.moveWindow(Top, Left);
    }

    view_.render();
    view_.showAndRepaint();

    // 13: saved games, looked at once.
    const QDir saved(g_.window.DataFolder + QStringLiteral("/Partije"));
    // Option 2 is enabled only when Partije holds at least one file matching Part*.
    if (saved.exists()) {
        File1 = saved.entryList({ QStringLiteral("Part*") }, QDir::Files, QDir::Name | QDir::IgnoreCase);
        if (!File1.isEmpty())
            Option4_2.Enabled = true;
    }
    view_.render();

    // 14: a start argument confirms the start without the user.
    if (!commandLine.isEmpty()) {
        Text6.Caption = commandLine;
        view_.render();
        Command1_MouseUp(Qt::LeftButton);
    }
}

void StartWindowModel::Command1_MouseDown(Qt::MouseButton)
{
    // PicL values: 2 pressed, 1 under the mouse, 0 plain.
    PicL[0] = 2;
    Command1.Top = kPressedTop;
    view_.render();
}

void StartWindowModel::Command2_MouseDown(Qt::MouseButton)
{
    PicL[1] = 2;
    Command2.Top = kPressedTop;
    view_.render();
}

void StartWindowModel::Command1_MouseMove()
{
    // The Hover mark makes only the first move over the button change the face and render.
    if (!Hover[0]) {
        PicL[0] = 1;
        Hover[0] = true;
        view_.render();
    }
}

void StartWindowModel::Command2_MouseMove()
{
    if (!Hover[1]) {
        PicL[1] = 1;
        Hover[1] = true;
        view_.render();
    }
}

void StartWindowModel::Form_MouseMove()
{
    // Any move over the form clears the marks of both buttons and of FLike (Hover[4]), rendering
    // once and only if a mark was set.
    bool changed = false;
    for (int i = 0; i < 2; ++i) {
        if (Hover[i]) {
            PicL[i] = 0;
            Hover[i] = false;
            changed = true;
        }
    }
    if (Hover[4]) {
        FLikeShown = 0;
        Hover[4] = false;
        changed = true;
    }
    if (changed)
        view_.render();
}

void StartWindowModel::FLike_MouseMove()
{
    if (!Hover[4]) {
        FLikeShown = 1;
        Hover[4] = true;
        view_.render();
    }
}

void StartWindowModel::Command1_MouseUp(Qt::MouseButton)
{
    PicL[0] = 0;
    Command1.Top = kReleasedTop;

    const int top = view_.windowTop();
    const int left = view_.windowLeft();
    // The position is saved before the hand-over; a refused write is reported by Settings and does
    // not stop the start.
    settings_.WriteIniValue(keys::Top1, SignedText(top));
    settings_.WriteIniValue(keys::Left1, SignedText(left));

    // Exactly one of the two is set: ReviewMode for the saved-games option, InvisibleLogin from
    // Check1 otherwise.
    if (Option4_2.Value)
        g_.session.ReviewMode = 1;
    else
        g_.session.InvisibleLogin = Check1.Value ? QStringLiteral("1") : QStringLiteral("0");

    // The marquee stops before the table window takes over.
    Timer1Enabled = false;
    iScroll.Visible = false;
    g_.session.CommandLineText = Text6.Caption;
    view_.render();
    host_.showTableWindow();
}

void StartWindowModel::Command2_MouseUp(Qt::MouseButton)
{
    PicL[1] = 0;
    Command2.Top = kReleasedTop;
    view_.render();
    host_.endProgram();
}

void StartWindowModel::Text6_KeyPress(int KeyAscii)
{
    // Enter confirms as the start button does.
    if (KeyAscii == 13)
        Command1_MouseUp(Qt::LeftButton);
}

void StartWindowModel::Option4_Click(int index)
{
    // Clicks on a disabled option 2 are ignored; otherwise exactly one option is left set.
    if (index == 2 && !Option4_2.Enabled)
        return;
    Option4_1.Value = index == 1;
    Option4_2.Value = index == 2;
}

void StartWindowModel::Form_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        view_.startDrag();
}

void StartWindowModel::Label9_Click()
{
    host_.openUrl(WebSiteAddress(settings_));
}

void StartWindowModel::FLike_Click()
{
    host_.openUrl(ShareAddress(settings_));
}

void StartWindowModel::newMarqueeCell()
{
    const int w = view_.marqueeWidth();
    // A new cell starts at the right edge and is as wide as its character.
    MarqueeCharRect = { w, 2, w + view_.marqueeCharWidth(MarqueeChar), view_.marqueeHeight() };
}

void StartWindowModel::Timer1_Timer()
{
    if (!Timer1Enabled || MarqueeText.isEmpty())
        return;
    if (marqueeCellPending_) {
        marqueeCellPending_ = false;
        newMarqueeCell();
    }
    // Once the cell has fully entered, the next character follows, wrapping to the first after the
    // last (with 5 characters, index 5 goes to 6 and back to 1).
    if (MarqueeCharRect.right <= view_.marqueeWidth()) {
        MarqueeIndex += 1;
        if (MarqueeIndex > MarqueeText.size())
            MarqueeIndex = 1;
        MarqueeChar = MarqueeText.at(MarqueeIndex - 1);
        newMarqueeCell();
    }
    // Copied before the shift, so the view draws the character at its previous position.
    const Rect cell = MarqueeCharRect;
    MarqueeCharRect.left -= 1;
    MarqueeCharRect.right -= 1;
    // The strip to refresh is the rightmost pixel column of the scroll area.
    MarqueeUpdateRect
        = { MarqueeScrollRect.right - 1, MarqueeScrollRect.top, MarqueeScrollRect.right, MarqueeScrollRect.bottom };
    view_.marqueeStep(MarqueeChar, cell, MarqueeScrollRect);
}

} // namespace kv
