#include "table/ui/Form1.h"

#include "chat/ui/ChatInputKeys.h"
#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "state/Globals.h"
#include "shell/ui/TitleButton.h"
#include "shell/ChatLines.h"
#include "shell/ui/ChatPane.h"
#include "shell/ui/WindowOutline.h"
#include "table/DeckStyle.h"
#include "table/TableLayout.h"
#include "table/TableSession.h"
#include "table/GameEnd.h"
#include "table/ui/CardAnimator.h"
#include "table/ui/TablePopupMenus.h"
#include "table/ui/TalonFlipPainter.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace kv {

namespace {

// The models keep colours as &HBBGGRR (blue in the high byte).
QColor vbColour(quint32 c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QTableWidget* makeGrid(QWidget* parent, int rows, int cols)
{
    auto* grid = new QTableWidget(rows, cols, parent);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setStyleSheet(QStringLiteral("QTableWidget { background: #f5f0dc; gridline-color: #b4aa96; font-size: 11px; }"
                                       "QTableWidget::item { padding: 0px; }"));
    // A score is shown whole or not at all: an elided "-1…" reads as a
    // different number.
    grid->setTextElideMode(Qt::ElideNone);
    grid->setWordWrap(false);
    return grid;
}

void setGridText(QTableWidget* grid, int row, int col, const QString& text, int alignment)
{
    QTableWidgetItem* item = grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, col, item);
    }
    item->setText(text);
    // Grid alignment codes: 2 left-bottom, 4 centre-centre, 7 right-centre.
    Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter;
    if (alignment == 2)
        a = Qt::AlignLeft | Qt::AlignBottom;
    else if (alignment == 4)
        a = Qt::AlignCenter;
    else if (alignment == 7)
        a = Qt::AlignRight | Qt::AlignVCenter;
    item->setTextAlignment(a);
}

}  // namespace

void ClickLabel::mousePressEvent(QMouseEvent* e)
{
    if (onPress)
        onPress(e->button());
    QLabel::mousePressEvent(e);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (onRelease)
        onRelease(e->button());
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick)
        onClick();
    QLabel::mouseReleaseEvent(e);
}

void ClickLabel::mouseMoveEvent(QMouseEvent* e)
{
    if (onMove)
        onMove();
    QLabel::mouseMoveEvent(e);
}

void ClickLabel::paintEvent(QPaintEvent* e)
{
    if (!face.isNull()) {
        QPainter p(this);
        p.drawPixmap(rect(), face);
    }
    QLabel::paintEvent(e);
}

Form1::Form1(Globals& g, TableEngine& table, TableSession& session, QString programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), g_(g), t_(table), s_(session),
      programFolder_(std::move(programFolder)), skin_(programFolder_)
{
    setWindowTitle(QStringLiteral("Kvirol"));
    setFixedSize(layout::kWindow.Width / 15, layout::kWindow.Height / 15);
    setMouseTracking(true);
    loadPictures();
    build();
}

Form1::~Form1() = default;

int Form1::px(int twips) const
{
    const double perPixel = 15.0 * (g_.window.DpiScale > 0 ? g_.window.DpiScale : 1.0);
    return int(bankersRound(twips / perPixel));
}

void Form1::loadPictures()
{
    const QDir dir(programFolder_);
    background_ = loadPicture(dir.filePath(QStringLiteral("slike/sto.png")));
    for (int d = 0; d < 2; ++d) {
        const DeckStyle& style = deckStyle(d);
        decks_[d].load(dir.filePath(style.stripFile), 33, 1);
        smallDecks_[d].load(dir.filePath(style.smallStripFile), 8, 4);
    }
}

QPixmap Form1::karta(int n) const
{
    if (n >= 0 && n <= 32)
        return decks_[0].cell(n);
    if (n >= 33 && n <= 65)
        return decks_[1].cell(n - 33);
    return {};
}

void Form1::flipStep()
{
    if (!t_.TimerFlip.Enabled) {
        flipTimer_->stop();
        return;
    }
    const QPixmap back = karta(g_.settings.CardSetOffset + 32);
    if (!back.isNull()) {
        t_.FlipPictureWidth = back.width();
        t_.FlipPictureHeight = back.height();
    }
    t_.TimerFlip_Timer();
    if (!t_.TimerFlip.Enabled)
        flipTimer_->stop();
    render();
}

QPixmap Form1::flipPicture(int place) const
{
    const QPixmap picture = karta(t_.FlipPictureFor(place));
    const QSize size(t_.FlipPictureWidth, t_.FlipPictureHeight);
    QPixmap canvas(size.isValid() ? size : QSize(1, 1));
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // Before its first step the flip shows the card whole.
    const std::array<QPoint, 3> whole{QPoint(0, 0), QPoint(size.width(), 0), QPoint(0, size.height())};
    PaintTalonFlip(painter, picture, size, t_.TimerFlip.Tag == QLatin1String("0") ? whole : t_.FlipPointsA);
    return canvas;
}

void Form1::placeLabel(QLabel* label, int left, int top, int width, int height)
{
    label->setGeometry(px(left), px(top), px(width), px(height));
}

void Form1::build()
{
    flipTimer_ = new QTimer(this);
    connect(flipTimer_, &QTimer::timeout, this, &Form1::flipStep);
    timerKibic_ = new QTimer(this);
    connect(timerKibic_, &QTimer::timeout, this, [this] {
        if (onTimerKibic)
            onTimerKibic();
        render();
    });
    timerKibic1_ = new QTimer(this);
    connect(timerKibic1_, &QTimer::timeout, this, [this] {
        if (onTimerKibic1)
            onTimerKibic1();
        render();
    });
    animator_ = new CardAnimator(this);
    // The background's mouse moves, and those the seat call labels and the
    // status line pass on.
    const auto formMove = [this] {
        t_.Form_MouseMove();
        render();
    };
    const QString labelStyle = QStringLiteral("color: #ffff00; font-weight: bold; font-size: 12px;");
    for (int i = 1; i <= 12; ++i) {
        P_[i] = new ClickLabel(this);
        P_[i]->hide();
        // Lifting, playing and choosing the discard.
        P_[i]->onPress = [this, i](Qt::MouseButton b) {
            if (b != Qt::LeftButton)
                return;
            liftFrom_ = i;
            liftFromPos_ = P_[i]->pos();
            t_.P_MouseDown(i);
            render();
        };
        P_[i]->onRelease = [this, i](Qt::MouseButton b) {
            if (b != Qt::LeftButton)
                return;
            t_.P_MouseUp(i);
            render();
        };
    }
    for (int i = 1; i <= 3; ++i) {
        P1_[i] = new QLabel(this);
        P1_[i]->hide();
        Igrac_[i] = new ClickLabel(this);
        Igrac_[i]->setMouseTracking(true);
        Igrac_[i]->onMove = formMove;
        Igrac1_[i] = new ClickLabel(this);
        Igrac1_[i]->setMouseTracking(true);
        Igrac1_[i]->onMove = [this, i] {
            t_.Igrac1_MouseMove(i);
            render();
        };
        Igrac1_[i]->onPress = [this, i](Qt::MouseButton b) {
            t_.Igrac1_MouseDown(i, b == Qt::RightButton ? 2 : b == Qt::LeftButton ? 1 : 4);
            render();
        };
        Igrac2_[i] = new QLabel(this);
        Konrez_[i] = new QLabel(this);
        Vreme_[i] = new QLabel(this);
        Faca1_[i] = new QLabel(this);
        for (QLabel* l : {static_cast<QLabel*>(Igrac_[i]), static_cast<QLabel*>(Igrac1_[i]), Vreme_[i]})
            l->setStyleSheet(labelStyle);
        for (QLabel* l : {Igrac2_[i], Konrez_[i]}) {
            l->setAlignment(Qt::AlignCenter);
            l->setStyleSheet(QStringLiteral("color: #402010; font-weight: bold; font-size: 11px;"));
        }
        Grid1_[i] = makeGrid(this, 32, 3);
        if (i >= 2) {
            Grid2_[i] = makeGrid(this, 10, 1);
            Grid2_[i]->setStyleSheet(QStringLiteral("QTableWidget { background: transparent; border: none; }"));
        }
    }
    for (int i = 0; i <= 5; ++i) {
        // The call button and its face are one widget: press, release and
        // hover all reach the model.
        L_[i] = new ClickLabel(this);
        L_[i]->setAlignment(Qt::AlignCenter);
        L_[i]->setMouseTracking(true);
        L_[i]->onPress = [this, i](Qt::MouseButton b) {
            if (b != Qt::LeftButton)
                return;
            t_.L_MouseDown(i);
            render();
        };
        L_[i]->onRelease = [this, i](Qt::MouseButton b) {
            if (b != Qt::LeftButton)
                return;
            t_.L_MouseUp(i);
            render();
        };
        L_[i]->onMove = [this, i] {
            t_.L_MouseMove(i);
            render();
        };
    }
    Status_ = new ClickLabel(this);
    Status_->setMouseTracking(true);
    Status_->onMove = formMove;
    Status_->setStyleSheet(QStringLiteral("color: #ffffff; font-weight: bold; font-size: 13px;"));
    Kraj_ = new QLabel(this);
    Kraj_->setAlignment(Qt::AlignCenter);
    Kraj_->setStyleSheet(QStringLiteral("color: #ffff00; background: #802020; font-weight: bold; font-size: 16px;"));
    IgraSe_ = new QLabel(this);
    IgraSe_->setStyleSheet(QStringLiteral("color: #f0dcaa; font-size: 11px;"));
    Label7_ = new QLabel(this);
    Label7_->setStyleSheet(QStringLiteral("color: #cfe3cf; font-size: 11px;"));

    Label4_ = new QLabel(this);
    Label4_->setStyleSheet(QStringLiteral("color: #ffffff; font-weight: bold; font-size: 13px;"));
    buildTitleButtons();
    buildChat();
    buildChrome();

}

void Form1::buildTitleButtons()
{
    // On the right tab, with the faces of the menu holder: Slika(3..5) for
    // minimise, Slika(6..8) for close (normal, hover, pressed).
    const auto faces = [this](int first) {
        return std::array<QPixmap, 3>{skin_.Slika(first), skin_.Slika(first + 1), skin_.Slika(first + 2)};
    };
    FMin_ = new TitleButton(faces(SkinPictures::kMinimiseFace), this);
    FKraj_ = new TitleButton(faces(SkinPictures::kCloseFace), this);
    FMin_->setGeometry(898, 1, 15, 19);
    FKraj_->setGeometry(917, 1, 15, 19);
    FMin_->onRelease = [this] { minimiseTable(); };
    FKraj_->onRelease = [this] {
        if (onKraj)
            onKraj();
    };
}

void Form1::buildChat()
{
    // The chat pane and its input sit on the score sheet's paper, below the
    // score grids, in the sheet's colours and lines.
    Text2_ = new QTextEdit(this);
    Text2_->setReadOnly(true);
    SetUpChatPane(Text2_);
    Text2_->setGeometry(628, 614, 304, 64);
    Text2_->setFrameShape(QFrame::NoFrame);
    Text2_->setStyleSheet(QStringLiteral(
        "QTextEdit { background: #f5f0dc; color: #402010; border: 1px solid #b4aa96; font-size: 11px; }"
        "QScrollBar:vertical { background: #ebe3c8; width: 10px; margin: 0; }"
        "QScrollBar::handle:vertical { background: #b4aa96; min-height: 16px; border-radius: 3px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"));
    auto* links = new ChatPaneLinks(*Text2_, [this](const QString& address) {
        if (openUrl)
            openUrl(address);
    });
    links->onDoubleClick = [this] {
        // The pane's text goes to the archive; the pictures are not kept.
        if (archiveTableChat)
            archiveTableChat(ChatPanePlainText(*Text2_));
        else
            chatArchive_ += QStringLiteral("\r\n") + ChatPanePlainText(*Text2_);
        t_.Text2.Text.clear();
        Text2_->clear();
        if (Text1_->isEnabled())
            Text1_->setFocus();
    };
    Text1_ = new QLineEdit(this);
    Text1_->setGeometry(628, 680, 304, 17);
    Text1_->setEnabled(false);
    Text1_->setStyleSheet(QStringLiteral(
        "QLineEdit { background: #fffaf0; color: #402010; border: 1px solid #b4aa96; font-size: 11px; padding: 0 2px; }"
        "QLineEdit:disabled { background: #ebe3c8; }"));
    connect(Text1_, &QLineEdit::textEdited, this, [this] { Text1_Change(); });
    connect(Text1_, &QLineEdit::returnPressed, this, [this] { Text1_Enter(); });
    new ChatInputKeys(*Text1_, inputHistory_);
    links->onTouch = [this] {
        if (Text1_->isEnabled())
            Text1_->setFocus();
    };
    links->onRightClick = [this](QPoint global) {
        if (onChatPaneRightClick)
            onChatPaneRightClick(global);
    };
    Text1_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Text1_, &QLineEdit::customContextMenuRequested, this, [this](QPoint at) {
        // Not for spectators; the input's own edit menu never opens.
        if (!g_.session.IsSpectating && onChatInputRightClick) {
            Text1_->setFocus();
            onChatInputRightClick(Text1_->mapToGlobal(at));
        }
    });
    buildPalettes();
}

QPoint Form1::startPlace() const
{
    if (s_.HasStoredPlace)
        return QPoint(px(s_.WindowLeft), px(s_.WindowTop));
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QPoint(px(s_.WindowLeft), px(s_.WindowTop));
    const QRect area = screen->availableGeometry();
    return area.topLeft() + QPoint((area.width() - width()) / 2, (area.height() - height()) / 2);
}

void Form1::applyRegion(const QByteArray& regionData) { setMask(regionFromData(regionData)); }

void Form1::showAtStartPlace()
{
    move(startPlace());
    render();
    show();
}

int Form1::load()
{
    const auto result = s_.Form_Load();
    render();
    return int(result);
}

void Form1::render()
{
    const int deck = g_.settings.CardSetOffset != 0 ? 1 : 0;
    loadedDeck_ = deck;

    const auto card = [this](QLabel* label, const CardPictureState& p) {
        const QPixmap pm = karta(p.Face);
        if (!p.Visible || pm.isNull()) {
            label->hide();
            return;
        }
        label->setPixmap(pm);
        if (animator_->isSliding(label))
            label->resize(px(s_.CardWidth), pm.height());
        else
            label->setGeometry(px(p.Left), px(p.Top), px(s_.CardWidth), pm.height());
        label->show();
    };
    // A hand card the model has just lifted slides up from where it was.
    if (liftFrom_ >= 1 && liftFrom_ <= 12) {
        const int i = liftFrom_;
        liftFrom_ = 0;
        const QPoint to(px(t_.P[i].Left), px(t_.P[i].Top));
        if (P_[i]->isVisible() && to != liftFromPos_ && to.x() == liftFromPos_.x())
            animator_->slide(P_[i], liftFromPos_, to, 80);
    }
    for (int i = 1; i <= 12; ++i)
        card(P_[i], t_.P[i]);
    for (int i = 1; i <= 3; ++i) {
        if (!t_.P1[i].OwnerDraw || !t_.P1[i].Visible) {
            card(P1_[i], t_.P1[i]);
            continue;
        }
        const QPixmap pm = flipPicture(i);
        P1_[i]->setPixmap(pm);
        P1_[i]->setGeometry(px(t_.P1[i].Left), px(t_.P1[i].Top), pm.width(), pm.height());
        P1_[i]->show();
    }
    if (t_.TimerFlip.Enabled && !flipTimer_->isActive())
        flipTimer_->start(t_.TimerFlip.Interval);
    syncTimer(timerKibic_, t_.TimerKibic.Enabled, t_.TimerKibic.Interval);
    syncTimer(timerKibic1_, t_.TimerKibic1.Enabled, t_.TimerKibic1.Interval);
    for (int i : s_.HandCardStacking)
        if (i >= 1 && i <= 12)
            P_[i]->raise();
    for (int i = 1; i <= 12; ++i)
        if (t_.P[i].ZOrder == 1)
            P_[i]->lower();

    const auto label = [this](QLabel* w, const LabelState& l, const layout::Place& size) {
        w->setText(l.Caption);
        w->setGeometry(px(l.Left), px(l.Top), px(size.Width), px(size.Height));
        w->setVisible(l.Visible);
    };
    for (int i = 1; i <= 3; ++i) {
        label(Igrac_[i], t_.Igrac[i], layout::kIgrac[i]);
        label(Igrac1_[i], t_.Igrac1[i], layout::kIgrac1[i]);
        // A name under the mouse stands on an opaque back.
        Igrac1_[i]->setStyleSheet(QStringLiteral("color: %1; font-weight: bold; font-size: 12px;%2")
                                      .arg(vbColour(t_.Igrac1[i].ForeColor).name(),
                                           t_.Igrac1[i].BackStyle == 1
                                               ? QStringLiteral(" background: %1;").arg(vbColour(kNameHoverBack).name())
                                               : QString()));
        label(Igrac2_[i], s_.Igrac2[i], layout::kIgrac2[i]);
        label(Konrez_[i], t_.Konrez[i], layout::kKonrez[i]);
        label(Vreme_[i], t_.Vreme[i], layout::kVreme[i]);

        const TableSession::Box& f = s_.Faca1Box[i];
        Faca1_[i]->setGeometry(px(f.Left), px(f.Top), px(f.Width), px(f.Height));
        const int smiley = t_.Faca1[i].Picture;
        if (t_.Faca1[i].Visible && smiley >= 0 && smiley <= 27) {
            Faca1_[i]->setPixmap(QPixmap::fromImage(
                loadPicture(QDir(programFolder_).filePath(QStringLiteral("smiley/s%1.gif").arg(smiley)))));
            Faca1_[i]->show();
        } else {
            Faca1_[i]->hide();
        }

        const TableSession::Box& b = s_.Grid1Box[i];
        QTableWidget* grid = Grid1_[i];
        grid->setGeometry(px(b.Left), px(b.Top), px(b.Width), px(b.Height));
        grid->setVisible(t_.Grid1[i].Visible);
        for (int c = 0; c < 3; ++c) {
            grid->setColumnWidth(c, std::max(1, px(s_.Grid1ColWidth[c])));
            for (int row = 0; row < 32; ++row)
                setGridText(grid, row, c, t_.Grid1[i].cell(row, c).Text, t_.Grid1[i].ColAlignment[c]);
        }
        for (int row = 0; row < 32; ++row)
            grid->setRowHeight(row, std::max(1, (grid->height() - 2) / 32));

        if (i >= 2) {
            const TableSession::Box& g2 = s_.Grid2Box[i];
            QTableWidget* hand = Grid2_[i];
            hand->setGeometry(px(g2.Left), px(g2.Top), px(g2.Width), px(g2.Height));
            hand->setVisible(t_.Grid2[i].Visible);
            hand->setColumnWidth(0, px(g2.Width));
            for (int row = 0; row < 10; ++row) {
                hand->setRowHeight(row, std::max(1, px(s_.Grid2RowHeight)));
                auto* cellLabel = qobject_cast<QLabel*>(hand->cellWidget(row, 0));
                if (!cellLabel) {
                    cellLabel = new QLabel;
                    hand->setCellWidget(row, 0, cellLabel);
                }
                cellLabel->setPixmap(smallDecks_[deck].cell(t_.Grid2[i].cell(row, 0).Picture));
            }
        }
    }

    for (int i = 0; i <= 5; ++i) {
        const PictureBoxState& pic = t_.PicL[i];
        L_[i]->setGeometry(px(pic.Left), px(pic.Top), 80, 29);
        L_[i]->setText(t_.L[i].Caption);
        L_[i]->setVisible(pic.Visible && t_.L[i].Visible && !t_.L[i].Caption.isEmpty());
        L_[i]->setEnabled(t_.L[i].Enabled && pic.Enabled);
        // The face pictures of the menu holder: Slika(0) normal, (1) hover, (2) pressed.
        L_[i]->face = skin_.Slika(int(pic.Face));
        L_[i]->setStyleSheet(QStringLiteral("color: #ffffff; font-size: 12px; %1%2")
                                 .arg(L_[i]->face.isNull() ? QStringLiteral("background: #a0703c; ") : QString(),
                                      t_.L[i].FontBold ? QStringLiteral("font-weight: bold;") : QString()));
    }

    label(Status_, t_.Status, layout::kStatus);
    label(Label4_, t_.Label4[2], layout::kLabel4);
    label(Kraj_, t_.Kraj, layout::kKraj);
    label(IgraSe_, t_.Igra_se, layout::kIgraSe);
    label(Label7_, t_.Label7, layout::kLabel7);
    if (t_.Text2.Text.isEmpty() && !Text2_->document()->isEmpty()) {
        // The model emptied the chat (a new or restored table): so does the pane.
        Text2_->clear();
    }
    Text1_->setEnabled(t_.Text1.Enabled);
    // The palettes are for the seated players only.
    const bool seated = !g_.session.IsSpectating && g_.session.MySeat >= 1 && g_.session.MySeat <= 3;
    Image6_->setEnabled(seated);
    Image8_->setEnabled(seated);
    if (!seated) {
        Image2_->close();
        Image10_->close();
    }
    renderChrome();

    // The frames of the previous hands and of the saved games.
    if (onRender)
        onRender();
    update();
}

void Form1::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!background_.isNull())
        p.drawImage(0, 0, background_);
    else
        p.fillRect(rect(), QColor(20, 100, 45));
}

// The top band drags the window: the system moves it while the button is
// held; where the platform cannot, the window follows the mouse itself.
void Form1::mousePressEvent(QMouseEvent* e)
{
    dragFrom_ = QPoint();
    dragStarted_ = GameEnd::StartsDrag(e->button(), int(e->position().y()) * 15);
    if (dragStarted_) {
        followDrag_ = true;
        QWindow* window = windowHandle();
        if (!window || !window->startSystemMove())
            dragFrom_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(e);
}

void Form1::mouseReleaseEvent(QMouseEvent* e)
{
    // The companion windows follow once, when the drag is over.
    if (followDrag_) {
        followDrag_ = false;
        if (onDragged)
            onDragged();
    }
    dragFrom_ = QPoint();
    QWidget::mouseReleaseEvent(e);
}

void Form1::mouseMoveEvent(QMouseEvent* e)
{
    // A move over the background takes the title buttons' hover faces back.
    FMin_->resetHover();
    FKraj_->resetHover();
    if (!(e->buttons() & Qt::LeftButton))
        followDrag_ = false;
    // The menu bar's highlight goes with the mouse.
    for (ClickLabel* l : Label5_)
        if (l)
            l->setStyleSheet(QStringLiteral("color: #f0dcaa; font-size: 12px;"));
    if ((e->buttons() & Qt::LeftButton) && !dragFrom_.isNull()) {
        move(e->globalPosition().toPoint() - dragFrom_);
    } else {
        t_.Form_MouseMove();
        render();
    }
    QWidget::mouseMoveEvent(e);
}

void Form1::syncTimer(QTimer* timer, bool enabled, int interval)
{
    if (enabled && !timer->isActive())
        timer->start(interval > 0 ? interval : 500);
    else if (!enabled && timer->isActive())
        timer->stop();
}

// ---------------------------------------------------------------------------
// TableView

void Form1::Pause(int ms)
{
    render();
    repaint();
    ms = int(ms * pauseFactor);
    if (ms <= 0)
        return;
    if (sleep) {
        sleep(ms);
        return;
    }
    // No event is handled during the pause; the slides move on between the
    // repaints.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (animator_->busy()) {
            animator_->step();
            repaint();
        }
        QThread::msleep(ulong(qMin<qint64>(15, ms - clock.elapsed() > 0 ? ms - clock.elapsed() : 0)));
    }
}

void Form1::Repaint()
{
    render();
    repaint();
}

void Form1::PlaySoundFile(const QString& fileName)
{
    if (playSound)
        playSound(fileName);
}

void Form1::BringToFront()
{
    raise();
    activateWindow();
}

void Form1::AddTableChatLine(const QString& text, bool bold)
{
    if (text.startsWith(QStringLiteral("Server: ")) && serverMessagesLine && serverMessagesLine(text))
        return;
    t_.Text2.Text += (t_.Text2.Text.isEmpty() ? QString() : QStringLiteral("\n")) + text;
    KeepLastLines(t_.Text2.Text);
    AddTableChatLineTo(*Text2_, text, bold, g_.session.UserName, g_.table.PlayerNames, g_.window.DpiScale, smileys_);
    render();
}

void Form1::FocusChatInput()
{
    Text1_->setFocus();
}

bool Form1::IsTableWindowInView() const { return isVisible() || isMinimized(); }

void Form1::AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane)
{
    if (onLobbyChatLine)
        onLobbyChatLine(text, colour, italic, bold, size, pane);
}

void Form1::ShowPopupMenu(SeatMenu which)
{
    // The items (and what they do) belong to the menu holder; the window
    // shows them at the pointer.
    if (!popupMenus)
        return;
    popupMenus->render();
    seatMenu_ = popupMenus->menu(which == SeatMenu::PrefJa ? TablePopup::PrefJa : TablePopup::PrefOn);
    seatMenu_->popup(QCursor::pos());
}

QPoint Form1::screenPlacePoint(int screenPos) const
{
    // Off the table towards the player sitting there.
    switch (screenPos) {
    case 1: return QPoint(px(layout::kIgrac1[3].Left), px(layout::kIgrac1[3].Top));
    case 3: return QPoint(px(layout::kIgrac1[2].Left), px(layout::kIgrac1[2].Top));
    default: return QPoint(px(layout::kHandCard1.Left + 3000), px(layout::kHandCard1.Top));
    }
}

void Form1::AnimateCardLift(int index)
{
    // The model lifts the card right after this; render() starts the slide.
    if (index >= 1 && index <= 12 && liftFrom_ == 0) {
        liftFrom_ = index;
        liftFromPos_ = P_[index]->pos();
    }
}

void Form1::AnimateCardFlight(int seat, int screenPos, int fromLeft, int fromTop)
{
    if (seat < 1 || seat > 3)
        return;
    const QPoint from = screenPos == 2 && (fromLeft || fromTop) ? QPoint(px(fromLeft), px(fromTop))
                                                                : screenPlacePoint(screenPos);
    render();
    const QPoint to(px(t_.P1[seat].Left), px(t_.P1[seat].Top));
    if (P1_[seat]->isVisible())
        animator_->slide(P1_[seat], from, to, 180);
}

void Form1::AnimateTrickCollection(int winnerScreenPos)
{
    // The model hides the trick pictures next; stand-ins slide off.
    const QPoint to = screenPlacePoint(winnerScreenPos);
    for (int i = 1; i <= 3; ++i) {
        if (!P1_[i]->isVisible() || P1_[i]->pixmap().isNull())
            continue;
        auto* ghost = new QLabel(this);
        ghost->setPixmap(P1_[i]->pixmap());
        ghost->setGeometry(P1_[i]->geometry());
        ghost->show();
        ghost->raise();
        animator_->slide(ghost, P1_[i]->pos(), to, 220, true);
    }
}

}  // namespace kv
