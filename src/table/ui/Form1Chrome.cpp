// The table window's chrome: the yes/no panel, the menu bar with the table's
// three menus, the take-back and side buttons, the side panels "Moji
// štihovi" and "Podsetnik", and the window's own events: minimising,
// closing, moving and the function keys.
#include "table/ui/Form1.h"

#include "engine/TableEngine.h"
#include "platform/ui/WindowManagerHints.h"
#include "platform/ui/WindowManagerState.h"
#include "shell/ui/PictureButton.h"
#include "shell/ui/TitleButton.h"
#include "state/Globals.h"
#include "table/GameEnd.h"
#include "table/TableLayout.h"
#include "table/TableSession.h"
#include "table/TableStart.h"
#include "table/ui/QuestionPanel.h"
#include "table/ui/TableDrawing.h"
#include "table/ui/TablePopupMenus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>

namespace kv {

namespace {

constexpr int kMenuBarBack = 0xE0E0E0;
// Where the menu bar starts on the left tab (pixels).
constexpr int kMenuBarLeft = 58;
constexpr int kMenuBarTop = 4;

// The caption of a picture button while pressed and released, in twips.
struct ButtonTops {
    int pressed, released;
};
constexpr ButtonTops kSideTops{120, 90};
constexpr ButtonTops kTakeBackTops{180, 140};

// "Podsetnik" stands on the felt below the report lines and above the
// trick, clear of the hand and of the seats' labels (pixels).
constexpr QRect kReminder{160, 132, 200, 78};

// The take-back button and the side keys F4 and F5 (pixels).
constexpr QRect kTakeBackPlace{546, 664, 38, 20};
constexpr int kSideKeysLeft = 514;
constexpr int kSideKeysTop = 688;

}  // namespace

void Form1::buildChrome()
{
    PKrajP_ = new QuestionPanel(t_, skin_, this);
    const layout::Place& question = layout::kQuestionPanelPixels;
    PKrajP_->setGeometry(question.Left, question.Top, question.Width, question.Height);
    PKrajP_->onAnswered = [this] { render(); };

    // The table's pop-up menus; a chosen item goes to its handler.
    popupMenus_ = new TablePopupMenus(t_.frmMenu, start_.menu, s_, this);
    popupMenus_->chosen = [this](const QString& item) {
        port_.TableMenuItemChosen(item);
        render();
    };

    // The menu bar: three labels that open the table's menus, on the left
    // tab of the window's outline (above the felt only the two tabs are the
    // window's; the title stands in the band right of the tab).
    const QString names[3] = {QStringLiteral(" Preferans"), QString::fromUtf8(" Pomoć "), QStringLiteral(" Opcije ")};
    int left = kMenuBarLeft;
    for (int i = 0; i < 3; ++i) {
        auto* l = new ClickLabel(names[i], this);
        l->setMouseTracking(true);
        l->setStyleSheet(QStringLiteral("color: #f0dcaa; font-size: 12px;"));
        l->adjustSize();
        l->setGeometry(left, kMenuBarTop, l->width() + 4, 16);
        left += l->width() + 2;
        l->onMove = [l] {
            l->setStyleSheet(QStringLiteral("color: #202020; font-size: 12px; background: #%1;")
                                 .arg(kMenuBarBack, 6, 16, QLatin1Char('0')));
        };
        // Pressing draws a border only for the left button, and only at a
        // full table outside a review; the click opens the menu then.
        const auto live = [this] {
            for (int s = 1; s <= 3; ++s)
                if (t_.Igrac1[s].Caption.isEmpty())
                    return false;
            return g_.session.ReviewMode == 0;
        };
        l->onPress = [l, live](Qt::MouseButton b) {
            if (live())
                l->setFrameShape(b == Qt::LeftButton ? QFrame::Box : QFrame::NoFrame);
        };
        l->onRelease = [l, live](Qt::MouseButton b) {
            if (live())
                l->setFrameShape(b == Qt::LeftButton ? QFrame::NoFrame : QFrame::Box);
        };
        l->onClick = [this, i, live] {
            if (live())
                popUpMenu(i);
        };
        Label5_[i] = l;
    }

    // The side panels.
    Odneto_ = makeTableGrid(this, 10, 4);
    Odneto_->setObjectName(QStringLiteral("Odneto"));
    Odneto_->setStyleSheet(QStringLiteral("QTableWidget { background: #f5f0dc; gridline-color: #b4aa96; font-size: 11px; }"));
    Odneto_->hide();
    Frame2_ = new QFrame(this);
    Frame2_->setObjectName(QStringLiteral("Frame2"));
    Frame2_->setStyleSheet(QStringLiteral("#Frame2 { background: #f5f0dc; border: 1px solid #b4aa96; }"
                                          "QLabel { color: #402010; font-size: 11px; }"));
    auto* caption = new QLabel(QStringLiteral("Podsetnik:"), Frame2_);
    caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    caption->setGeometry(6, 2, 120, 16);
    // Each seat's name and its final call of the bidding, one row a seat.
    for (int s = 1; s <= 3; ++s) {
        Igrac4_[s] = new QLabel(Frame2_);
        Igrac4_[s]->setGeometry(6, 4 + 16 * s, 64, 16);
        LicDo1_[s] = new QLabel(Frame2_);
        LicDo1_[s]->setObjectName(QStringLiteral("LicDo1%1").arg(s));
        LicDo1_[s]->setStyleSheet(QStringLiteral("font-weight: bold;"));
        LicDo1_[s]->setGeometry(72, 4 + 16 * s, 72, 16);
    }
    // The talon, in a column of its own on the right.
    auto* talon = new QLabel(QStringLiteral("Talon:"), Frame2_);
    talon->setGeometry(148, 2, 48, 16);
    for (int i = 0; i < 2; ++i) {
        imgTalon_[i] = new QLabel(Frame2_);
        imgTalon_[i]->setGeometry(148, 20 + 28 * i, 44, 24);
    }
    Frame2_->setGeometry(kReminder);
    Frame2_->hide();

    // The take-back button and the side keys F4 and F5 stand right of the
    // six call buttons, whose row ends at 494: the take-back button right of
    // the keys F8 and R above the call buttons' top, F4 and F5 below it,
    // clear of the chat's palette keys. The take-back button acts on the left
    // button only, and neither while the yes/no panel is open nor while the
    // interruption countdown runs.
    Image1_ = new PictureButton(QStringLiteral("Vrati"), this);
    Image1_->setToolTip(QStringLiteral("Vrati potez"));
    Image1_->setGeometry(kTakeBackPlace);
    wirePictureButton(Image1_, kTakeBackKey);
    addSideButton(0, QStringLiteral("F4"), QStringLiteral("Podsetnik"), QRect(kSideKeysLeft, kSideKeysTop, 28, 20));
    addSideButton(1, QStringLiteral("F5"), QString::fromUtf8("Moji štihovi"),
                  QRect(kSideKeysLeft + 32, kSideKeysTop, 28, 20));

    // The keys reach the table whichever of its widgets has the focus.
    qApp->installEventFilter(this);
}

PictureButton* Form1::addSideButton(int index, const QString& caption, const QString& tip, QRect place)
{
    auto* b = new PictureButton(caption, this);
    b->setObjectName(QStringLiteral("ImgF%1").arg(index));
    b->setToolTip(tip);
    b->setGeometry(place);
    ImgF_[std::size_t(index)] = b;
    wirePictureButton(b, index);
    return b;
}

bool Form1::keyActs(int key) const
{
    if (t_.timerOdbrojava.Enabled)
        return false;
    return key != kTakeBackKey || !t_.PKrajP.Visible;
}

void Form1::runKey(int key)
{
    switch (key) {
    case kTakeBackKey: t_.VratiPotez(); return;
    case 0: gameEnd_.Istorija(); break;
    case 1: gameEnd_.Meni1_Click(); break;
    default: emit sideKeyReleased(key); break;
    }
    FocusChatInput();
}

void Form1::wirePictureButton(PictureButton* b, int key)
{
    // The take-back button's caption tops are scaled with the window; the
    // side keys' stand as they are.
    const bool takeBack = key == kTakeBackKey;
    const ButtonTops tops = takeBack ? kTakeBackTops : kSideTops;
    const auto top = [this, takeBack](int twips) { return takeBack ? int(twips * g_.window.DpiScale) : twips; };
    // The hover flag: the take-back button's first, then the side keys'.
    bool& hover = buttonHover_[std::size_t(key + 1)];
    // The hover face shows once per visit; the background's next move takes
    // it back (resetButtonHover).
    b->setFace(skin_.Slika(SkinPictures::kNormalFace));
    b->setCaptionTop(top(tops.released));
    connect(b, &PictureButton::mouseMove, this, [this, b, &hover] {
        if (hover)
            return;
        b->setFace(skin_.Slika(SkinPictures::kHoverFace));
        hover = true;
    });
    connect(b, &PictureButton::mouseDown, this, [this, b, key, tops, top](Qt::MouseButton button) {
        if (button != Qt::LeftButton || !keyActs(key))
            return;
        b->setFace(skin_.Slika(SkinPictures::kPressedFace));
        b->setCaptionTop(top(tops.pressed));
    });
    connect(b, &PictureButton::mouseUp, this, [this, b, key, tops, top](Qt::MouseButton button) {
        if (button != Qt::LeftButton || !keyActs(key))
            return;
        b->setFace(skin_.Slika(SkinPictures::kNormalFace));
        b->setCaptionTop(top(tops.released));
        runKey(key);
        render();
    });
}

void Form1::bindChrome()
{
    ControlBinding& b = binding_;
    const QString designLook = QStringLiteral("the design's look; the model never changes it");

    // The take-back button: the picture Image1 and the icon Image4 on it
    // are one widget, enabled while both are.
    b.bind(QStringList{QStringLiteral("Image1"), QStringLiteral("Image4")}, {Image1_}, [this] {
        Image1_->setButtonEnabled(t_.Image1.Enabled && t_.Image4.Enabled);
        Image1_->setVisible(t_.Image1.Visible);
    });
    const QString followsMouse = QStringLiteral(
        "the face follows the mouse (normal, hover, pressed) as every picture button's does; the model only "
        "sets the normal face at start-up");
    b.ignores(QStringLiteral("Image1"), QStringLiteral("Picture"), followsMouse);
    b.ignores(QStringLiteral("Image4"), QStringLiteral("Picture"),
              QStringLiteral("the icon's two pictures stand for its Enabled, which the button shows greyed"));
    b.ignores(QStringLiteral("Image4"), QStringLiteral("Visible"),
              QStringLiteral("the icon stands on the take-back button, which Image1 shows or hides"));

    // The side buttons F4 and F5: the box PicF and the caption lblF on it
    // act and show together; a disabled one takes no mouse, a bold caption
    // says it has something to show.
    for (int i = 0; i <= 1; ++i)
        b.bind(QStringList{ControlList::indexed(QStringLiteral("PicF"), i),
                           ControlList::indexed(QStringLiteral("lblF"), i)},
               {ImgF_[i]}, [this, i] {
                   const PictureState& box = t_.PicF[std::size_t(i)];
                   const LabelState& caption = t_.lblF[std::size_t(i)];
                   ImgF_[i]->setVisible(box.Visible && caption.Visible);
                   ImgF_[i]->setButtonEnabled(box.Enabled && caption.Enabled);
                   QFont f = ImgF_[i]->caption()->font();
                   if (f.bold() != caption.FontBold) {
                       f.setBold(caption.FontBold);
                       ImgF_[i]->caption()->setFont(f);
                   }
               });
    b.ignores(QStringLiteral("PicF"), QStringLiteral("Picture"), followsMouse);
    b.ignores(QStringLiteral("lblF"), QStringLiteral("Caption"),
              QStringLiteral("the keys' captions are the design's (\"F4\", \"F5\", \"F8\", \"R\"); the model never "
                             "writes them"));
    const QString drops = QStringLiteral("the caption drops while the button is pressed, as the window places it");
    b.ignores(QStringLiteral("lblF"), QStringLiteral("Left"), drops);
    b.ignores(QStringLiteral("lblF"), QStringLiteral("Top"), drops);
    for (const char* field : {"FontUnderline", "ForeColor", "BackStyle"})
        b.ignores(QStringLiteral("lblF"), QLatin1String(field), designLook);

    // "Moji štihovi": the trick numbers and the small cards of the tricks taken.
    b.bind(QStringLiteral("Odneto"), {Odneto_}, [this] {
        if (!t_.Odneto.Visible) {
            Odneto_->hide();
            return;
        }
        // The grid's size and columns as the panel opens, in twips.
        Odneto_->setGeometry(px(2070), px(5400), px(2310), px(3600));
        Odneto_->setColumnWidth(0, px(330));
        for (int c = 1; c < 4; ++c)
            Odneto_->setColumnWidth(c, px(660));
        for (int row = 0; row < 10; ++row) {
            Odneto_->setRowHeight(row, px(360));
            for (int c = 0; c < 4; ++c)
                drawGridCell(Odneto_, row, c, t_.Odneto.cell(row, c), c == 0 ? 0 : 4, smallDecks_[loadedDeck_],
                             loadedDeck_);
        }
        Odneto_->show();
        Odneto_->raise();
    });

    // "Podsetnik": each seat's name and final call, and the talon.
    // In front of the cards while it shows.
    b.bind(QStringLiteral("Frame2"), {Frame2_}, [this] {
        Frame2_->setVisible(t_.Frame2.Visible);
        if (t_.Frame2.Visible)
            Frame2_->raise();
        Frame2_->setEnabled(t_.Frame2.Enabled);
    });
    b.ignores(QStringLiteral("Frame2"), QStringLiteral("Picture"),
              QStringLiteral("the panel's back is the window's design; the model never sets a picture"));
    b.bind(QStringLiteral("Igrac4"), 1, 3, [this](int s) { return std::vector<QObject*>{Igrac4_[s], Frame2_}; },
           [this](int s) { drawLabelState(Igrac4_[s], t_.Igrac4[s]); });
    b.bind(QStringLiteral("LicDo1"), 1, 3, [this](int s) { return std::vector<QObject*>{LicDo1_[s], Frame2_}; },
           [this](int s) { drawLabelState(LicDo1_[s], t_.LicDo1[s]); });
    const QString inReminder = QStringLiteral("a row of the reminder panel, where the window's design puts it");
    for (const char* name : {"Igrac4", "LicDo1"}) {
        b.ignores(QLatin1String(name), QStringLiteral("Left"), inReminder);
        b.ignores(QLatin1String(name), QStringLiteral("Top"), inReminder);
        for (const char* field : {"FontBold", "FontUnderline", "ForeColor", "BackStyle"})
            b.ignores(QLatin1String(name), QLatin1String(field), designLook);
    }
    b.bind(QStringLiteral("imgTalon"), 0, 1, [this](int i) { return std::vector<QObject*>{imgTalon_[i], Frame2_}; },
           [this](int i) {
               const PictureState& p = t_.imgTalon[std::size_t(i)];
               const QPixmap picture = smallCard(p.Picture);
               if (imgTalon_[i]->pixmap().cacheKey() != picture.cacheKey())
                   imgTalon_[i]->setPixmap(picture);
               imgTalon_[i]->setVisible(p.Visible);
               imgTalon_[i]->setEnabled(p.Enabled);
           });
}

void Form1::ShowQuestion(const QString&) { PKrajP_->render(); }
void Form1::HideQuestion() { PKrajP_->render(); }

void Form1::minimiseTable()
{
    // With a notification area the table goes straight into it. Asked of
    // the window system, the minimise is answered later, and an answer
    // crossing it (a window manager still reporting the last restore) left
    // the table minimised where the icon could not bring it back.
    if (port_.TrayAvailable()) {
        g_.window.TableInTray = true;
        hide();
        minimisedStateChanged();
    } else {
        showMinimized();
    }
}

void Form1::showNormalWithdrawn()
{
    g_.window.TableInTray = false;
    ShowNormalWithdrawn(*this);
    // The edge, where the change of state told nothing (the table was
    // hidden into the notification area normal).
    minimisedStateChanged();
}

void Form1::popUpMenu(int index)
{
    const TablePopup which[3] = {TablePopup::Meni, TablePopup::Meni10, TablePopup::dm1};
    popupMenus_->render();
    QMenu* menu = popupMenus_->menu(which[index]);
    menus_[index] = menu;
    QLabel* l = Label5_[index];
    menu->popup(mapToGlobal(QPoint(l->x(), l->y() + l->height())));
}

bool Form1::tableKey(QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    TableKey key;
    switch (e->key()) {
    case Qt::Key_F7: key = TableKey::F7; break;
    case Qt::Key_F1: key = TableKey::F1; break;
    case Qt::Key_F9: key = TableKey::F9; break;
    case Qt::Key_F4: key = TableKey::F4; break;
    case Qt::Key_F8: key = TableKey::F8; break;
    case Qt::Key_F5: key = TableKey::F5; break;
    default: return false;
    }
    if (!gameEnd_.Form_KeyDown(key))
        return false;
    if (key == TableKey::F7) {
        // The start of an off-line message to the administrator.
        t_.Text1.Text = QStringLiteral("/Admin/");
        render();
        Text1_->setCursorPosition(Text1_->text().size());
    }
    render();
    return true;
}

bool Form1::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type type = e->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, e);
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || (w != this && !isAncestorOf(w)))
        return QWidget::eventFilter(watched, e);
    // The window manager raises a window the member presses on. (A press
    // passed on to the widget's parents comes here again: raising the panel
    // twice does no harm.)
    if (type == QEvent::MouseButtonPress)
        port_.TableWindowRaised();
    else if (tableKey(static_cast<QKeyEvent*>(e)))
        return true;
    return QWidget::eventFilter(watched, e);
}

void Form1::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange)
        minimisedStateChanged();
    // The member switched to the table: the window manager raised it.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        port_.TableWindowRaised();
}

void Form1::showEvent(QShowEvent* e)
{
    // Minimised by its "_" and brought back by the window manager, the
    // table still asked the window manager to come up minimised.
    AskToComeUpAsItStands(*this);
    QWidget::showEvent(e);
    // Shown again, by the notification area or by the program itself: out
    // of the tray. (The window system's own show, sent when a window stops
    // being minimised, comes also to a hidden window.)
    if (!e->spontaneous() && g_.window.TableInTray) {
        g_.window.TableInTray = false;
        minimisedStateChanged();
    }
}

void Form1::minimisedStateChanged()
{
    // The edge reads Qt's state and the tray, not the client's answer to
    // "minimised" or "in view": it decides when the pause goes out to the
    // table and when its end does (Form_Resize), so it moves only on the
    // changes the window is told of. The client's answer also counts a table
    // the window manager holds minimised behind Qt's back, which comes with
    // no event: read here, it would start a pause on some later event whose
    // end no event would ever send.
    const bool minimised = isMinimized() || g_.window.TableInTray;
    if (minimised == wasMinimised_)
        return;
    wasMinimised_ = minimised;
    // A minimised table leaves the task bar; the notification-area icon
    // brings it back. Without one it stays where the user can find it.
    if (minimised && port_.TrayAvailable())
        QMetaObject::invokeMethod(this, [this] {
            if (isMinimized() && isVisible()) {
                g_.window.TableInTray = true;
                hide();
            }
        }, Qt::QueuedConnection);
    gameEnd_.Form_Resize(minimised);
    render();
    // The lobby's panel goes and comes with the table, however the window
    // manager minimised or restored it.
    if (minimised)
        port_.TableWindowMinimised();
    else
        port_.TableWindowRestored();
}

void Form1::closeEvent(QCloseEvent* e)
{
    // The program ends through its orderly exit only.
    e->ignore();
}

void Form1::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    // The companion windows follow every move: a move by the window system
    // ends with no release the window could wait for.
    if (isVisible())
        port_.TableWindowMoved();
}

}  // namespace kv
