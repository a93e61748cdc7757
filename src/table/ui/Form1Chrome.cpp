// The table window's chrome: the yes/no panel, the menu bar with the table's
// three menus, the take-back and side buttons, the side panels "Moji
// štihovi" and "Podsetnik", and the window's own events: minimising,
// closing, moving and the function keys.
#include "table/ui/Form1.h"

#include "engine/TableEngine.h"
#include "state/Globals.h"
#include "shell/ui/PictureButton.h"
#include "shell/ui/TitleButton.h"
#include "table/GameEnd.h"
#include "table/TableSession.h"
#include "table/ui/QuestionPanel.h"
#include "table/ui/TablePopupMenus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>

namespace kv {

namespace {

constexpr int kMenuBarBack = 0xE0E0E0;

// The caption of a picture button while pressed and released, in twips.
struct ButtonTops {
    int pressed, released;
};
constexpr ButtonTops kSideTops{120, 90};
constexpr ButtonTops kTakeBackTops{180, 140};

}  // namespace

void Form1::buildChrome()
{
    PKrajP_ = new QuestionPanel(t_, skin_, this);
    PKrajP_->move(300, 300);
    PKrajP_->onAnswered = [this] { render(); };

    // The menu bar: three labels that open the table's menus.
    const QString names[3] = {QStringLiteral(" Preferans"), QString::fromUtf8(" Pomoć "), QStringLiteral(" Opcije ")};
    // Right of the window's title, on the top band.
    int left = 196;
    for (int i = 0; i < 3; ++i) {
        auto* l = new ClickLabel(names[i], this);
        l->setMouseTracking(true);
        l->setStyleSheet(QStringLiteral("color: #f0dcaa; font-size: 12px;"));
        l->adjustSize();
        l->setGeometry(left, 4, l->width() + 4, 18);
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
    Odneto_ = new QTableWidget(10, 4, this);
    Odneto_->horizontalHeader()->hide();
    Odneto_->verticalHeader()->hide();
    Odneto_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Odneto_->setSelectionMode(QAbstractItemView::NoSelection);
    Odneto_->setFocusPolicy(Qt::NoFocus);
    Odneto_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Odneto_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Odneto_->setStyleSheet(QStringLiteral("QTableWidget { background: #f5f0dc; gridline-color: #b4aa96; font-size: 11px; }"));
    Odneto_->hide();
    Frame2_ = new QFrame(this);
    Frame2_->setObjectName(QStringLiteral("Frame2"));
    Frame2_->setStyleSheet(QStringLiteral("#Frame2 { background: #f5f0dc; border: 1px solid #b4aa96; }"));
    auto* caption = new QLabel(QStringLiteral("Podsetnik:"), Frame2_);
    caption->setGeometry(6, 2, 120, 16);
    auto* talon = new QLabel(QStringLiteral("Talon:"), Frame2_);
    talon->setGeometry(6, 22, 50, 16);
    for (int i = 0; i < 2; ++i) {
        imgTalon_[i] = new QLabel(Frame2_);
        imgTalon_[i]->setGeometry(56 + 40 * i, 20, 38, 56);
    }
    Frame2_->setGeometry(20, 420, 140, 82);
    Frame2_->hide();

    // The take-back button and the side buttons F4 and F5; they act on the
    // left button only, and not while the interruption countdown runs.
    Image1_ = new PictureButton(QStringLiteral("Vrati"), this);
    Image1_->setToolTip(QStringLiteral("Vrati potez"));
    // Right of the call buttons, clear of them.
    Image1_->setGeometry(424, 688, 52, 22);
    const QString side[2][2] = {{QStringLiteral("F4"), QStringLiteral("Podsetnik")},
                                {QStringLiteral("F5"), QString::fromUtf8("Moji štihovi")}};
    for (int i = 0; i < 2; ++i) {
        ImgF_[i] = new PictureButton(side[i][0], this);
        ImgF_[i]->setToolTip(side[i][1]);
        ImgF_[i]->setGeometry(482 + 32 * i, 689, 28, 20);
    }
    const auto wireButton = [this](PictureButton* b, ButtonTops tops, bool dpi, std::function<bool()> acts,
                                   std::function<void()> action) {
        const auto top = [this, dpi](int twips) { return dpi ? int(twips * g_.window.DpiScale) : twips; };
        b->setFace(skin_.Slika(SkinPictures::kNormalFace));
        b->setCaptionTop(top(tops.released));
        connect(b, &PictureButton::mouseMove, this, [this, b] { b->setFace(skin_.Slika(SkinPictures::kHoverFace)); });
        connect(b, &PictureButton::mouseDown, this, [this, b, tops, top, acts](Qt::MouseButton button) {
            if (button != Qt::LeftButton || !acts())
                return;
            b->setFace(skin_.Slika(SkinPictures::kPressedFace));
            b->setCaptionTop(top(tops.pressed));
        });
        connect(b, &PictureButton::mouseUp, this, [this, b, tops, top, acts, action](Qt::MouseButton button) {
            if (button != Qt::LeftButton || !acts())
                return;
            b->setFace(skin_.Slika(SkinPictures::kNormalFace));
            b->setCaptionTop(top(tops.released));
            action();
            render();
        });
    };
    wireButton(Image1_, kTakeBackTops, true, [this] { return !t_.PKrajP.Visible && !t_.timerOdbrojava.Enabled; },
               [this] { t_.VratiPotez(); });
    const auto sideActs = [this] { return !t_.timerOdbrojava.Enabled; };
    wireButton(ImgF_[0], kSideTops, false, sideActs, [this] {
        if (gameEnd)
            gameEnd->Istorija();
        FocusChatInput();
    });
    wireButton(ImgF_[1], kSideTops, false, sideActs, [this] {
        if (gameEnd)
            gameEnd->Meni1_Click();
        FocusChatInput();
    });

    // The keys reach the table whichever of its widgets has the focus.
    qApp->installEventFilter(this);
}

void Form1::renderChrome()
{
    PKrajP_->render();
    Image1_->setButtonEnabled(t_.Image1.Enabled && t_.Image4.Enabled);
    Image1_->setVisible(t_.Image1.Visible);

    const int deck = loadedDeck_ < 0 ? 0 : loadedDeck_;
    if (t_.Odneto.Visible) {
        // The grid's size and columns as the panel opens, in twips.
        Odneto_->setGeometry(px(2070), px(5400), px(2310), px(3600));
        Odneto_->setColumnWidth(0, px(330));
        for (int c = 1; c < 4; ++c)
            Odneto_->setColumnWidth(c, px(660));
        for (int row = 0; row < 10; ++row) {
            Odneto_->setRowHeight(row, px(360));
            QTableWidgetItem* item = Odneto_->item(row, 0);
            if (!item) {
                item = new QTableWidgetItem;
                Odneto_->setItem(row, 0, item);
            }
            item->setText(t_.Odneto.cell(row, 0).Text);
            for (int c = 1; c < 4; ++c) {
                auto* cell = qobject_cast<QLabel*>(Odneto_->cellWidget(row, c));
                if (!cell) {
                    cell = new QLabel;
                    cell->setAlignment(Qt::AlignCenter);
                    Odneto_->setCellWidget(row, c, cell);
                }
                const int picture = t_.Odneto.cell(row, c).Picture;
                cell->setPixmap(picture >= 0 ? smallDecks_[deck].cell(picture) : QPixmap());
            }
        }
        Odneto_->show();
        Odneto_->raise();
    } else {
        Odneto_->hide();
    }
    if (t_.Frame2.Visible) {
        for (int i = 0; i < 2; ++i) {
            const int picture = t_.imgTalon[i].Picture;
            imgTalon_[i]->setPixmap(picture >= 0 ? smallDecks_[deck].cell(picture) : QPixmap());
        }
        if (Frame2_->isHidden()) {
            Frame2_->show();
            Frame2_->raise();
        }
    } else {
        Frame2_->hide();
    }
}

void Form1::ShowQuestion(const QString&) { PKrajP_->render(); }
void Form1::HideQuestion() { PKrajP_->render(); }

void Form1::minimiseTable()
{
    showMinimized();
    if (onMinimiseLobby)
        onMinimiseLobby();
}

void Form1::popUpMenu(int index)
{
    if (!popupMenus)
        return;
    const TablePopup which[3] = {TablePopup::Meni, TablePopup::Meni10, TablePopup::dm1};
    popupMenus->render();
    QMenu* menu = popupMenus->menu(which[index]);
    menus_[index] = menu;
    QLabel* l = Label5_[index];
    menu->popup(mapToGlobal(QPoint(l->x(), l->y() + l->height())));
}

bool Form1::tableKey(QKeyEvent* e)
{
    if (!gameEnd || (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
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
    if (!gameEnd->Form_KeyDown(key))
        return false;
    if (key == TableKey::F7) {
        // The start of an off-line message to the administrator.
        Text1_->setText(QStringLiteral("/Admin/"));
        Text1_->setCursorPosition(Text1_->text().size());
    }
    render();
    return true;
}

bool Form1::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && (w == this || isAncestorOf(w)) && tableKey(static_cast<QKeyEvent*>(e)))
            return true;
    }
    return QWidget::eventFilter(watched, e);
}

void Form1::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange)
        return;
    const bool minimised = isMinimized();
    if (minimised == wasMinimised_)
        return;
    wasMinimised_ = minimised;
    // A minimised table leaves the task bar; the notification-area icon
    // brings it back. Without one it stays where the user can find it.
    if (minimised && (!trayAvailable || trayAvailable()))
        QMetaObject::invokeMethod(this, [this] {
            if (isMinimized())
                hide();
        }, Qt::QueuedConnection);
    if (gameEnd)
        gameEnd->Form_Resize(minimised);
    render();
}

void Form1::closeEvent(QCloseEvent* e)
{
    // The program ends through its orderly exit only.
    e->ignore();
}

void Form1::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    // While the system moves the window the release may never reach it: the
    // companion windows follow each move of a drag.
    if (followDrag_ && onDragged)
        onDragged();
}

}  // namespace kv
