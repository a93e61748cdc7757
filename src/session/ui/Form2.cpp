/*
 * Builds the start window's widgets and serves as StartWindowModel's view. The constructor lays
 * out fixed controls and wires each widget's signals to the matching model handler. bindControls
 * ties each model control name to a lambda that copies that state into its widget. render() runs
 * those lambdas with rendering_ set, so signals fired by rendering are not fed back to the model.
 * MarqueeBox keeps its own pixmap canvas that each marquee step draws into and scrolls, and its
 * paint only copies that canvas. When systemMove_ reports ByHand, the window is dragged by hand
 * under a mouse grab.
 */
#include "session/ui/Form2.h"

#include "session/Settings.h"
#include "shell/ui/BandedGroupBox.h"
#include "shell/ui/DpiScaling.h"
#include "shell/ui/PictureButton.h"
#include "shell/ui/RasterBands.h"
#include "shell/ui/ShippedPicture.h"
#include "shell/ui/SkinPictures.h"
#include "shell/ui/TickCheckBox.h"
#include "shell/ui/WindowOutline.h"
#include "shell/ui/WindowPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>

namespace kv {

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 350;

const char* kLightText = "color: #f3e7c4; background: transparent;";

// While it is made, a QLineEdit lays out its empty text once in the
// application's font, before it takes the font of its window; where the two
// differ, the application's font is loaded for that alone (before the
// window's first paint, a second font file opened and read). Made while the
// application's font is its parent's, it uses the font already loaded.
QLineEdit* NewLineEditInParentFont(QWidget* parent)
{
    const QFont application = QApplication::font();
    if (application == parent->font())
        return new QLineEdit(parent);
    // The application's font is swapped only around this construction and restored at once, so
    // later widgets still default to it.
    QApplication::setFont(parent->font());
    auto* edit = new QLineEdit(parent);
    QApplication::setFont(application);
    return edit;
}

} // namespace

MarqueeBox::MarqueeBox(QWidget* parent)
    : QWidget(parent)
{
    // paintEvent draws the whole canvas, which is sized to the widget, so Qt need not erase the
    // widget before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MarqueeBox::clear()
{
    // A resize throws away everything the marquee has drawn: the canvas is rebuilt at the new size
    // and filled with the band's background colour.
    canvas_ = QPixmap(size());
    canvas_.fill(QColor(0x14, 0x2a, 0x1e));
}

void MarqueeBox::resizeEvent(QResizeEvent*)
{
    clear();
}

void MarqueeBox::step(QChar c, const StartWindowView::Rect& cell, const StartWindowView::Rect& scroll)
{
    // A step that comes before any resize event still gets a canvas.
    if (canvas_.isNull())
        clear();
    const QColor back(0x14, 0x2a, 0x1e);
    {
        QPainter p(&canvas_);
        p.setFont(font());
        p.setPen(QColor(0xf6, 0xd7, 0x7a));
        // The model's rects have exclusive right and bottom edges, while a QRect built from two
        // points includes both, hence the -1. A cell from left 0 to right 8 covers pixels 0 to 7.
        // Clipping keeps any part of a glyph outside the band off the canvas.
        p.setClipRect(QRect(QPoint(scroll.left, scroll.top), QPoint(scroll.right - 1, scroll.bottom - 1)));
        p.drawText(QRect(QPoint(cell.left, cell.top), QPoint(cell.right - 1, cell.bottom - 1)),
            Qt::AlignLeft | Qt::AlignVCenter, QString(c));
    }
    // Scroll the band one pixel to the left and clear the column left behind.
    const QRect band(QPoint(scroll.left, scroll.top), QPoint(scroll.right - 1, scroll.bottom - 1));
    // The scroll moves pixels only within the band; the rest of the canvas stays as it is.
    canvas_.scroll(-1, 0, band);
    QPainter p(&canvas_);
    p.setPen(back);
    p.drawLine(band.right(), band.top(), band.right(), band.bottom());
    // Nothing is drawn on the widget here; the scheduled paint copies the canvas to the screen.
    update();
}

void MarqueeBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, canvas_);
}

Form2::Form2(Globals& g, Settings& settings, StartWindowHost& host, const SkinPictures& frmMenuPictures, QString folder,
    QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , g_(g)
    , pictures_(frmMenuPictures)
    , folder_(std::move(folder))
    , model_(g, settings, host, *this)
{
    setWindowTitle(QStringLiteral("Kvirol"));
    setFixedSize(kWidth, kHeight);
    setMouseTracking(true);
    // When the read yields a null picture, paintEvent fills the window with a plain colour
    // instead.
    background_ = ReadShippedPicture(folder_ + QStringLiteral("/Form2.png"));
    likePictures_[0] = ReadShippedPicture(folder_ + QStringLiteral("/FLike0.png"));
    likePictures_[1] = ReadShippedPicture(folder_ + QStringLiteral("/FLike1.png"));

    QFont base(QStringLiteral("Arial"));
    base.setStyleHint(QFont::SansSerif);
    base.setPointSizeF(9);
    setFont(base);

    // Widgets take their first captions from the model; later changes arrive only through the
    // bindings in bindControls.
    Frame2 = new BandedGroupBox(model_.Frame2.Caption, this);
    Frame2->setGeometry(36, 150, 200, 112);
    Frame2->setStyleSheet(QStringLiteral(
        "QGroupBox { color: #f3e7c4; font-weight: bold; border: 1px solid rgba(243,231,196,110);"
        " border-radius: 6px; margin-top: 8px; background: rgba(0,0,0,60); }"
        "QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }"
        "QRadioButton, QCheckBox { color: #f3e7c4; background: transparent; }"
        "QRadioButton:disabled { color: rgba(243,231,196,110); }"
        "QRadioButton::indicator { width: 11px; height: 11px; border-radius: 6px; border: 1px solid #e9c46a;"
        " background: #14301f; }"
        "QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,"
        " stop:0 #f8e3a3, stop:0.45 #e9c46a, stop:0.55 #14301f); }"
        "QRadioButton::indicator:disabled { border-color: rgba(233,196,106,90); }"
        "QCheckBox::indicator { width: 11px; height: 11px; border-radius: 2px; border: 1px solid #e9c46a;"
        " background: #14301f; }"
        "QCheckBox::indicator:checked { background: #e9c46a; }"));
    // The model keeps the two options apart; each button shows its own value.
    Option4_1 = new QRadioButton(model_.Option4_1.Caption, Frame2);
    Option4_1->setGeometry(16, 24, 170, 22);
    // Without auto-exclusion, Qt toggles a checked button off on a click, so the click handlers
    // call render() at once to put back the Value the model chose for both options.
    Option4_1->setAutoExclusive(false);
    Option4_2 = new QRadioButton(model_.Option4_2.Caption, Frame2);
    Option4_2->setGeometry(16, 50, 170, 22);
    Option4_2->setAutoExclusive(false);
    Check1 = new TickCheckBox(model_.Check1.Caption, Frame2);
    Check1->setGeometry(16, 80, 170, 22);
    connect(Option4_1, &QRadioButton::clicked, this, [this] {
        model_.Option4_Click(1);
        render();
    });
    connect(Option4_2, &QRadioButton::clicked, this, [this] {
        model_.Option4_Click(2);
        render();
    });
    // toggled also fires when render() calls setChecked; rendering_ keeps that echo from reaching
    // the model as a user click.
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
        if (!rendering_)
            model_.Check1_Click(on);
    });

    Text6 = NewLineEditInParentFont(this);
    Text6->setGeometry(262, 166, 182, 22);
    Text6->setStyleSheet(QStringLiteral(
        "QLineEdit { color: #f3e7c4; background: rgba(0,0,0,70); border: 1px solid #8a641f; border-radius: 3px;"
        " padding: 0 4px; }"));
    // textEdited fires only for the user's edits, not for setText, so rendering does not loop back
    // into Text6_Change.
    connect(Text6, &QLineEdit::textEdited, this, [this](const QString& t) { model_.Text6_Change(t); });
    // The filter hands Return and Enter to the model as a key press.
    Text6->installEventFilter(this);

    for (int i = 0; i < 2; ++i) {
        PicL[i] = new PictureButton(i == 0 ? model_.Command1.Caption : model_.Command2.Caption, this);
        PicL[i]->setGeometry(i == 0 ? 262 : 364, 210, 80, 29);
    }
    connect(PicL[0], &PictureButton::mouseDown, this, [this](Qt::MouseButton b) { model_.Command1_MouseDown(b); });
    connect(PicL[0], &PictureButton::mouseMove, this, [this] { model_.Command1_MouseMove(); });
    connect(PicL[0], &PictureButton::mouseUp, this, [this](Qt::MouseButton b) { model_.Command1_MouseUp(b); });
    connect(PicL[1], &PictureButton::mouseDown, this, [this](Qt::MouseButton b) { model_.Command2_MouseDown(b); });
    connect(PicL[1], &PictureButton::mouseMove, this, [this] { model_.Command2_MouseMove(); });
    connect(PicL[1], &PictureButton::mouseUp, this, [this](Qt::MouseButton b) { model_.Command2_MouseUp(b); });

    // The box starts hidden; from then on its visibility follows model_.iScroll through its
    // binding.
    iScroll = new MarqueeBox(this);
    iScroll->setGeometry(24, 104, 432, 24);
    QFont marqueeFont = base;
    marqueeFont.setPointSizeF(10);
    iScroll->setFont(marqueeFont);
    iScroll->hide();

    Label1 = new QLabel(this);
    Label1->setGeometry(24, 318, 120, 18);
    Label1->setStyleSheet(QString::fromLatin1(kLightText));
    // A press on Label1 is forwarded as a press on the window, so the label does not block a drag.
    Label1->installEventFilter(this);

    Label9 = new QLabel(this);
    Label9->setGeometry(150, 292, 230, 20);
    Label9->setAlignment(Qt::AlignCenter);
    Label9->setStyleSheet(QStringLiteral("color: #f6d77a; background: transparent; text-decoration: underline;"));
    Label9->setCursor(Qt::PointingHandCursor);
    Label9->installEventFilter(this);

    FLike = new QLabel(this);
    FLike->setGeometry(420, 286, 32, 32);
    FLike->setScaledContents(true);
    FLike->setCursor(Label9->cursor());
    // Mouse tracking lets move events reach the filter without a button held, which the hover
    // highlight needs.
    FLike->setMouseTracking(true);
    FLike->installEventFilter(this);

    // Each 20 ms tick calls the model's Timer1_Timer; the timer is started or stopped only by the
    // Timer1 binding, following Timer1Enabled.
    Timer1.setInterval(20);
    connect(&Timer1, &QTimer::timeout, this, [this] { model_.Timer1_Timer(); });
    // Binding comes last because the lambdas use widget pointers that must already exist.
    bindControls();
}

Form2::~Form2() = default;

void Form2::load(const QString& commandLine)
{
    // Without a primary screen the window keeps its place and the model gets 96 dpi.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) // the design position: the middle of the screen
        MoveWithinReach(*this, screen->availableGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
    model_.Form_Load(folder_, screen ? screen->logicalDotsPerInchX() : 96.0, commandLine);
}

void Form2::applyStartOutline()
{
    applyOutline(this, Outline::Start, g_.window.RegionData, g_.window.RegionDataSize);
}

void Form2::scaleControls(double DpiScale)
{
    ScaleFormForDpi(this, DpiScale);
}

void Form2::moveWindow(int topTwips, int leftTwips)
{
    // Twips become pixels by dividing by the model's twips per pixel: with 15, a top of 1500 twips
    // is pixel row 100.
    const double tpp = model_.TwipsPerPixel;
    // A place saved on a bigger screen comes back within reach on this one.
    MoveWithinReach(*this, QPoint(static_cast<int>(leftTwips / tpp), static_cast<int>(topTwips / tpp)));
}

void Form2::showAndRepaint()
{
    show();
    repaint();
}

int Form2::windowTop() const
{
    // The inverse of moveWindow, truncated: y 100 with 15 twips per pixel gives 1500 twips.
    return static_cast<int>(y() * model_.TwipsPerPixel);
}

int Form2::windowLeft() const
{
    return static_cast<int>(x() * model_.TwipsPerPixel);
}

void Form2::startDrag()
{
    // Handed to the window system only while the button is held: a click
    // leaves the window where it is.
    if (systemMove_.start() != SystemMove::Start::ByHand)
        return;
    dragging_ = true;
    // The cursor's offset from the window's corner is kept, so mouseMoveEvent moves the window
    // without jumping under the cursor.
    dragOffset_ = QCursor::pos() - pos();
    // The grab sends moves and the release here even when the cursor leaves the window.
    grabMouse();
}

int Form2::marqueeWidth() const
{
    return iScroll->width();
}

int Form2::marqueeHeight() const
{
    return iScroll->height();
}

int Form2::marqueeCharWidth(QChar c) const
{
    // Measured in iScroll's font, the same font step() draws with, so the model's cells match the
    // drawn glyphs.
    return QFontMetrics(iScroll->font()).horizontalAdvance(c);
}

void Form2::marqueeStep(QChar c, const Rect& cell, const Rect& scroll)
{
    iScroll->step(c, cell, scroll);
}

void Form2::render()
{
    // rendering_ marks the signals the widgets emit during this pass as the program's own, not the
    // user's.
    rendering_ = true;
    binding_.render();
    rendering_ = false;
}

void Form2::bindControls()
{
    ControlBinding& b = binding_;
    StartWindowModel& m = model_;
    // The binding gets the model's one list of controls; each bind or ignores names an entry of
    // that list and a property that the widget does not show, with the reason.
    b.setControls(m.controls());
    const QString noValue = QStringLiteral("only option buttons and check boxes hold a value");

    b.bind(QStringLiteral("Frame2"), { Frame2 }, [this] {
        const ControlState& c = model_.Frame2;
        Frame2->setTitle(c.Caption);
        Frame2->setEnabled(c.Enabled);
        Frame2->setVisible(c.Visible);
    });
    b.ignores(QStringLiteral("Frame2"), QStringLiteral("Value"), noValue);
    const auto button = [](QAbstractButton* w, const ControlState& c) {
        if (w->text() != c.Caption)
            w->setText(c.Caption);
        w->setEnabled(c.Enabled);
        w->setVisible(c.Visible);
        // Only the option buttons and the check box show Value, as their checked state.
        w->setChecked(c.Value);
    };
    b.bind(QStringLiteral("Option4(1)"), { Option4_1 }, [this, button] { button(Option4_1, model_.Option4_1); });
    b.bind(QStringLiteral("Option4(2)"), { Option4_2 }, [this, button] { button(Option4_2, model_.Option4_2); });
    b.bind(QStringLiteral("Check1"), { Check1 }, [this, button] { button(Check1, model_.Check1); });
    b.bind(QStringLiteral("Text6"), { Text6 }, [this] {
        const ControlState& c = model_.Text6;
        // Setting the text only when it differs keeps the cursor and selection while the user
        // types, because setText resets both.
        if (Text6->text() != c.Caption)
            Text6->setText(c.Caption);
        Text6->setEnabled(c.Enabled);
        Text6->setVisible(c.Visible);
    });
    b.ignores(QStringLiteral("Text6"), QStringLiteral("Value"), noValue);
    const auto label = [](QLabel* w, const ControlState& c) {
        if (w->text() != c.Caption)
            w->setText(c.Caption);
        w->setEnabled(c.Enabled);
        w->setVisible(c.Visible);
    };
    b.bind(QStringLiteral("Label1"), { Label1 }, [this, label] { label(Label1, model_.Label1); });
    b.bind(QStringLiteral("Label9"), { Label9 }, [this, label] { label(Label9, model_.Label9); });
    b.ignores(QStringLiteral("Label1"), QStringLiteral("Value"), noValue);
    b.ignores(QStringLiteral("Label9"), QStringLiteral("Value"), noValue);
    b.bind(QStringLiteral("iScroll"), { iScroll }, [this] {
        iScroll->setEnabled(model_.iScroll.Enabled);
        iScroll->setVisible(model_.iScroll.Visible);
    });
    b.ignores(QStringLiteral("iScroll"), QStringLiteral("Caption"),
        QStringLiteral("the welcome line is drawn into the box a character at a time by the marquee's steps"));
    b.ignores(QStringLiteral("iScroll"), QStringLiteral("Value"), noValue);
    b.bind(QStringLiteral("Timer1"), { &Timer1 }, [this] {
        // start() is called only on an inactive timer, because restarting an active QTimer would
        // begin its 20 ms count again at each render.
        if (model_.Timer1Enabled && !Timer1.isActive())
            Timer1.start();
        else if (!model_.Timer1Enabled)
            Timer1.stop();
    });
    // A face and the label on it are one picture button.
    const QString commands[2] = { QStringLiteral("Command1"), QStringLiteral("Command2") };
    for (int i = 0; i < 2; ++i) {
        // One binding is keyed on both the face PicL(i) and Commandi, since they are one widget.
        b.bind(QStringList { ControlList::indexed(QStringLiteral("PicL"), i), commands[i] }, { PicL[i] }, [this, i] {
            const LabelState& c = i == 0 ? model_.Command1 : model_.Command2;
            // The face is the skin picture whose index the model keeps in PicL[i].
            PicL[i]->setFace(pictures_.Slika(model_.PicL[i]));
            PicL[i]->setCaptionTop(c.Top);
            QLabel* caption = PicL[i]->caption();
            if (caption->text() != c.Caption)
                caption->setText(c.Caption);
            // Enabled goes to the whole button, Visible only to its caption; the face stays shown.
            PicL[i]->setButtonEnabled(c.Enabled);
            caption->setVisible(c.Visible);
        });
        b.ignores(commands[i], QStringLiteral("Left"), QStringLiteral("the caption stands centred on its face"));
        for (const char* field : { "FontBold", "FontUnderline", "ForeColor", "BackStyle" })
            b.ignores(commands[i], QLatin1String(field),
                QStringLiteral("the buttons' captions keep the design's look; the model never changes it"));
    }
    // Any nonzero FLikeShown shows the highlighted picture.
    b.bind(QStringLiteral("FLike"), { FLike }, [this] { FLike->setPixmap(likePictures_[model_.FLikeShown ? 1 : 0]); });
}

void Form2::paintEvent(QPaintEvent*)
{
    // The program icon is not needed for the first paint: it follows it.
    if (!iconRequested_) {
        // Set once, so later paints do not queue the icon again.
        iconRequested_ = true;
        QTimer::singleShot(0, this, [this] { setWindowIcon(QIcon(folder_ + QStringLiteral("/icon.png"))); });
    }
    QPainter p(this);
    // Without the background picture the window is filled with a plain green instead.
    if (!background_.isNull())
        DrawPictureInBands(p, QPoint(0, 0), background_);
    else
        p.fillRect(rect(), QColor(0x1d, 0x4d, 0x34));
}

void Form2::mousePressEvent(QMouseEvent* e)
{
    // Every press on the window's background goes to the model, which may start a drag through
    // startDrag.
    model_.Form_MouseDown(e->button());
}

void Form2::mouseMoveEvent(QMouseEvent*)
{
    // During a hand drag, moves only place the window and do not reach the model.
    if (dragging_) {
        move(QCursor::pos() - dragOffset_);
        return;
    }
    model_.Form_MouseMove();
}

void Form2::mouseReleaseEvent(QMouseEvent*)
{
    if (dragging_) {
        // Any button's release ends a hand drag and its grab.
        dragging_ = false;
        releaseMouse();
    }
}

bool Form2::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Text6 && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Return and Enter reach the model as key code 13 and are consumed, so the line edit never
        // sees them; other keys pass on to it.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            model_.Text6_KeyPress(13);
            return true;
        }
    } else if (watched == Label1 && e->type() == QEvent::MouseButtonPress) {
        model_.Label1_MouseDown(static_cast<QMouseEvent*>(e)->button());
        return true;
    } else if (watched == Label9 && e->type() == QEvent::MouseButtonRelease) {
        model_.Label9_Click();
        return true;
    } else if (watched == FLike) {
        if (e->type() == QEvent::MouseMove) {
            // The move is passed on to the model and not consumed, so the label still gets it.
            model_.FLike_MouseMove();
        } else if (e->type() == QEvent::MouseButtonRelease) {
            model_.FLike_Click();
            return true;
        }
    }
    // Everything not handled above gets the base class's default treatment.
    return QWidget::eventFilter(watched, e);
}

} // namespace kv
