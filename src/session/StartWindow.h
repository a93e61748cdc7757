#pragma once
// The start window `Form2` without its widgets: it prepares the data folder,
// fixes the screen scale, runs the welcome marquee and records the user's
// choice (club, invisible, or the review of saved games) before the game
// table window takes over. The widget renders this state and forwards the
// user's actions.
#include "state/Controls.h"
#include "state/Globals.h"

#include <QString>
#include <QStringList>
#include <array>

namespace kv {

class ControlList;
class Settings;

// What the start window asks of the rest of the client.
class StartWindowHost {
public:
    virtual ~StartWindowHost() = default;
    virtual void showTableWindow() = 0; // `Form1` shown; its start-up does the rest
    virtual void endProgram() = 0; // ends at once, nothing saved
    virtual bool openUrl(const QString& address) = 0;
};

// What the model asks of its window.
class StartWindowView {
public:
    virtual ~StartWindowView() = default;
    virtual void applyStartOutline() = 0;
    virtual void scaleControls(double DpiScale) = 0;
    virtual void moveWindow(int topTwips, int leftTwips) = 0;
    virtual void showAndRepaint() = 0;
    virtual int windowTop() const = 0; // twips
    virtual int windowLeft() const = 0; // twips
    virtual void startDrag() = 0;
    // The marquee box: its inner size in pixels and a character's width.
    virtual int marqueeWidth() const = 0;
    virtual int marqueeHeight() const = 0;
    virtual int marqueeCharWidth(QChar c) const = 0;
    // One marquee step: draw `c` into `cell`, then scroll `scroll` one pixel
    // left and clear the column left behind.
    struct Rect {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Rect&) const = default;
    };
    virtual void marqueeStep(QChar c, const Rect& cell, const Rect& scroll) = 0;
    // Called after every handler: render the controls' state.
    virtual void render() = 0;
};

class StartWindowModel {
public:
    using Rect = StartWindowView::Rect;

    StartWindowModel(Globals& g, Settings& settings, StartWindowHost& host, StartWindowView& view);

    // The window's load. `programFolder` holds the settings template,
    // `logicalDpi` is the screen's, `commandLine` the program's arguments.
    void Form_Load(const QString& programFolder, double logicalDpi, const QString& commandLine);

    void Command1_MouseDown(Qt::MouseButton button);
    void Command1_MouseMove();
    void Command1_MouseUp(Qt::MouseButton button);
    void Command2_MouseDown(Qt::MouseButton button);
    void Command2_MouseMove();
    void Command2_MouseUp(Qt::MouseButton button);
    void Text6_KeyPress(int KeyAscii);
    void Text6_Change(const QString& text) { Text6.Caption = text; }
    void Option4_Click(int index);
    void Check1_Click(bool checked) { Check1.Value = checked; }
    void Form_MouseDown(Qt::MouseButton button);
    void Label1_MouseDown(Qt::MouseButton button) { Form_MouseDown(button); }
    void Form_MouseMove();
    void FLike_MouseMove();
    void Label9_Click();
    void FLike_Click();
    void Timer1_Timer();

    // Controls.
    ControlState Frame2 { QStringLiteral("Prijava:") };
    ControlState Option4_1 { QStringLiteral("Klub") };
    ControlState Option4_2 { QStringLiteral("Pregled partija") };
    ControlState Check1 { QStringLiteral("nevidljiv") };
    ControlState Text6;
    ControlState Label1 { QStringLiteral("verzija: ") };
    ControlState Label9;
    ControlState iScroll;
    bool Timer1Enabled = false;
    std::array<int, 2> PicL { 0, 0 }; // face shown: index into frmMenu.Slika
    // OK and "Kraj": labels used as buttons, each over its face PicL; the
    // caption drops (Top, twips) while the button is held.
    LabelState Command1 { .Caption = QStringLiteral("OK"), .Top = 90 };
    LabelState Command2 { .Caption = QStringLiteral("Kraj"), .Top = 90 };
    int FLikeShown = 0; // 0 normal, 1 highlighted share icon
    std::array<bool, 5> Hover {}; // 0 OK, 1 "Kraj", 4 the share icon
    QStringList File1; // saved games of DataFolder/Partije

    // The one list of the window's controls.
    ControlList controls();

    // Marquee.
    QString MarqueeText;
    int MarqueeIndex = 1;
    QChar MarqueeChar;
    Rect MarqueeCharRect, MarqueeScrollRect, MarqueeUpdateRect;

    // Where the window stands, in twips, and the screen's twips per pixel.
    int Top = 0, Left = 0;
    double TwipsPerPixel = 15;

private:
    void newMarqueeCell();

    // The first character's cell is measured at the marquee's first step:
    // the marquee's font is not needed before the window's first paint.
    bool marqueeCellPending_ = false;

    Globals& g_;
    Settings& settings_;
    StartWindowHost& host_;
    StartWindowView& view_;
};

} // namespace kv
