#include "table/ui/Form1.h"

#include "chat/ui/ChatInputKeys.h"
#include "chat/ui/ChatPaneView.h"
#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "shell/ChatLines.h"
#include "shell/ui/PictureButton.h"
#include "shell/ui/TitleButton.h"
#include "shell/ui/WindowOutline.h"
#include "state/Globals.h"
#include "table/DeckStyle.h"
#include "table/GameEnd.h"
#include "table/TableControls.h"
#include "table/TableEvents.h"
#include "table/TableLayout.h"
#include "table/TableSession.h"
#include "table/TableStart.h"
#include "table/ui/CardAnimator.h"
#include "table/ui/DisconnectionPanel.h"
#include "table/ui/QuestionPanel.h"
#include "table/ui/TableDrawing.h"
#include "table/ui/TablePopupMenus.h"
#include "table/ui/TableTimerDriver.h"
#include "table/ui/TalonFlipPainter.h"
#include "shell/ui/WindowPlacement.h"

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace kv {

namespace {

// Raises `raised` in their order, then lowers `lowered` in theirs, unless the
// stack already is as that leaves it: each raise or lower of a card draws
// again all it covers, and the cards are restacked at every render.
void restack(QWidget& parent, const std::vector<QWidget*>& raised, const std::vector<QWidget*>& lowered)
{
    QObjectList order = parent.children();
    const auto moveTo = [&order](QObject* w, bool end) {
        order.removeOne(w);
        end ? order.append(w) : order.prepend(w);
    };
    for (QWidget* w : raised)
        moveTo(w, true);
    for (QWidget* w : lowered)
        moveTo(w, false);
    if (order == parent.children())
        return;
    for (QWidget* w : raised)
        w->raise();
    for (QWidget* w : lowered)
        w->lower();
}

// The call buttons' caption at rest, in twips from the button's top: a
// caption the model lowers below it (a pressed button) drops by as much.
constexpr int kCallCaptionRestTop = 80;

// The keys of the strips a grid cell's picture comes from.
constexpr int kRefeStrip = 2;  // 0 and 1 are the small cards of the two decks

const QString kDesignLook = QStringLiteral("the design's look; the model never changes it");

}  // namespace

void ClickLabel::mousePressEvent(QMouseEvent* e)
{
    if (onPress)
        onPress(e->button());
    QLabel::mousePressEvent(e);
    // A label that acts on a click keeps its press: it is a button, not a
    // handle that drags the window it stands on.
    if (onClick)
        e->accept();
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

void PictureBox::setFace(const QPixmap& face)
{
    if (face.cacheKey() == face_.cacheKey())
        return;
    face_ = face;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (face_.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(rect(), face_);
}

Form1::Form1(Globals& g, TableWindowModels models, TableWindowPort& port, QString programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), g_(g), t_(models.engine), s_(models.session),
      start_(models.start), ev_(models.events), gameEnd_(models.gameEnd), port_(port),
      programFolder_(std::move(programFolder)), skin_(programFolder_)
{
    setWindowTitle(QStringLiteral("Kvirol"));
    // The table has a task-bar entry of its own, beside the lobby's.
    setWindowIcon(QIcon(programFolder_ + QStringLiteral("/icon.png")));
    setFixedSize(layout::kWindow.Width / 15, layout::kWindow.Height / 15);
    setMouseTracking(true);
    loadPictures();
    build();
    bindControls();
    render();
}

Form1::~Form1() = default;

void Form1::stackRecordNotice()
{
    // Over what it stands on (the previous-hands frame), under the panels
    // that come over the felt: the member's reminder and tricks, the
    // question, the banner of a hand ended early, the game's end and the
    // wait for a lost player. Each moves only where the order is wrong, so a
    // render that changes nothing draws nothing again.
    const std::array<QWidget*, 6> panels{Frame2_, Odneto_, PKrajP_, picFilm_, Kraj_, disconnection_};
    const QRect at = RecordNotice_->geometry();
    const auto meets = [this, &at](const QObject* o) {
        const auto* w = qobject_cast<const QWidget*>(o);
        return w && w->isVisibleTo(this) && w->geometry().intersects(at);
    };
    const auto isPanel = [&panels](const QObject* o) {
        return std::find(panels.begin(), panels.end(), o) != panels.end();
    };
    const QObjectList& order = children();
    for (qsizetype i = order.indexOf(RecordNotice_) + 1; i < order.size(); ++i)
        if (!isPanel(order[i]) && meets(order[i])) {
            RecordNotice_->raise();
            break;
        }
    for (QWidget* panel : panels)
        if (meets(panel) && children().indexOf(panel) < children().indexOf(RecordNotice_))
            panel->raise();
}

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
    refes_.load(dir.filePath(QStringLiteral("slike/refe.png")), 10, 1);
    for (int i = 0; i < 2; ++i)
        ledz_[i] = QPixmap::fromImage(loadPicture(dir.filePath(QStringLiteral("slike/ledz%1.png").arg(i))));
}

QPixmap Form1::karta(int n) const
{
    if (n >= 0 && n <= 32)
        return decks_[0].cell(n);
    if (n >= 33 && n <= 65)
        return decks_[1].cell(n - 33);
    return {};
}

QPixmap Form1::smallCard(int index) const { return index < 0 ? QPixmap() : smallDecks_[loadedDeck_].cell(index); }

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

void Form1::build()
{
    flipTimer_ = new QTimer(this);
    connect(flipTimer_, &QTimer::timeout, this, &Form1::flipStep);
    timerKibic_ = new QTimer(this);
    connect(timerKibic_, &QTimer::timeout, this, [this] {
        start_.TimerKibic_Timer();
        render();
    });
    timerKibic1_ = new QTimer(this);
    connect(timerKibic1_, &QTimer::timeout, this, [this] {
        start_.TimerKibic1_Timer();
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
        for (QLabel* l : {static_cast<QLabel*>(Igrac_[i]), Vreme_[i]})
            l->setStyleSheet(labelStyle);
        for (QLabel* l : {Igrac2_[i], Konrez_[i]}) {
            l->setAlignment(Qt::AlignCenter);
            l->setStyleSheet(QStringLiteral("color: #402010; font-weight: bold; font-size: 11px;"));
        }
        Grid1_[i] = makeTableGrid(this, 32, 3);
        if (i >= 2) {
            Grid2_[i] = makeTableGrid(this, 10, 1);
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
    RecordNotice_ = new ClickLabel(this);
    RecordNotice_->setWordWrap(true);
    RecordNotice_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    RecordNotice_->setStyleSheet(QStringLiteral("color: #ffff80; background: #802020; border: 1px solid #f0dcaa; "
                                                "font-weight: bold; font-size: 12px; padding: 3px;"));
    RecordNotice_->setToolTip(QStringLiteral("Kliknite da biste sklonili obaveštenje."));
    // A click puts the notice away; a new line brings it back.
    RecordNotice_->onRelease = [this](Qt::MouseButton b) {
        if (b != Qt::LeftButton)
            return;
        t_.Notice.Click();
        render();
    };
    IgraSe_ = new QLabel(this);
    IgraSe_->setStyleSheet(QStringLiteral("color: #f0dcaa; font-size: 11px;"));
    Label7_ = new QLabel(this);
    Label7_->setStyleSheet(QStringLiteral("color: #cfe3cf; font-size: 11px;"));
    // Its text on the lamps' line, from the top of its place, which is
    // shorter on a scaled screen. It stands on the top band, which drags the
    // window: a press on it is the band's.
    Label7_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label7_->setAttribute(Qt::WA_TransparentForMouseEvents);

    Label4_ = new QLabel(this);
    Label4_->setStyleSheet(QStringLiteral("color: #ffffff; font-weight: bold; font-size: 13px;"));
    buildTitleButtons();
    buildReport();
    buildChat();
    buildChrome();
    disconnection_ = new DisconnectionPanel(t_, ev_, this);
    timers_ = new TableTimerDriver(t_, ev_, this);
    timers_->afterTick = [this] { render(); };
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
    const auto place = [](QWidget* button, const layout::Place& p) {
        button->setGeometry(p.Left, p.Top, p.Width, p.Height);
    };
    place(FMin_, layout::kMinimiseButtonPixels);
    place(FKraj_, layout::kCloseButtonPixels);
    FMin_->onRelease = [this] { minimiseTable(); };
    FKraj_->onRelease = [this] { port_.FKraj_MouseUp(); };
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
    // A place saved on a bigger screen comes back within reach on this one.
    MoveWithinReach(*this, startPlace());
    if (!s_.HasStoredPlace)
        firstPlace_ = pos();
    render();
    show();
}

bool Form1::standsAtFirstPlace() const { return firstPlace_ && pos() == *firstPlace_; }

int Form1::load()
{
    const auto result = s_.Form_Load();
    render();
    return int(result);
}

// ---------------------------------------------------------------------------
// The binding

void Form1::bindControls()
{
    binding_.setControls(t_.controls());
    binding_.addControls(s_.controls());
    binding_.addControls(start_.controls());
    binding_.addControls(start_.menu.controls());
    binding_.addControls(ev_.controls());
    binding_.addControls(TableFrmMenuControls(t_.frmMenu));
    bindTable();
    bindReport();
    bindChat();
    bindPalettes();
    bindChrome();
    PKrajP_->bind(binding_);
    disconnection_->bind(binding_);
    timers_->bind(binding_);
    popupMenus_->bind(binding_);
}

void Form1::bindTable()
{
    ControlBinding& b = binding_;
    const auto named = [](const QString& name, int i) { return ControlList::indexed(name, i); };

    // The hand: its pictures stack as the sort order lays them (the talon's
    // two cards on top), a card the model sends back lies under the rest.
    QStringList hand;
    std::vector<QObject*> handWidgets;
    for (int i = 1; i <= 12; ++i) {
        hand << named(QStringLiteral("P"), i);
        handWidgets.push_back(P_[i]);
    }
    const auto card = [this](QLabel* label, const CardPictureState& p) {
        const QPixmap pm = karta(p.Face);
        if (!p.Visible || pm.isNull()) {
            label->hide();
            return;
        }
        if (label->pixmap().cacheKey() != pm.cacheKey())
            label->setPixmap(pm);
        if (animator_->isSliding(label))
            label->resize(px(s_.CardWidth), pm.height());
        else
            label->setGeometry(px(p.Left), px(p.Top), px(s_.CardWidth), pm.height());
        label->show();
    };
    b.bind(hand, handWidgets, [this, card] {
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
        std::vector<QWidget*> raised, lowered;
        for (int i : s_.HandCardStacking)
            if (i >= 1 && i <= 12)
                raised.push_back(P_[i]);
        for (int i = 1; i <= 12; ++i)
            if (t_.P[i].ZOrder == 1)
                lowered.push_back(P_[i]);
        restack(*this, raised, lowered);
    });
    const QString secondDisplay =
        QStringLiteral("a second display switch of the design's picture control; a card shows by Visible");
    const QString active =
        QStringLiteral("the model only ever sets it; a played card leaves the hand through Visible");
    b.ignores(QStringLiteral("P"), QStringLiteral("SecondDisplay"), secondDisplay);
    b.ignores(QStringLiteral("P"), QStringLiteral("Active"), active);
    b.ignores(QStringLiteral("P"), QStringLiteral("OwnerDraw"),
              QStringLiteral("only the talon's places on the table are painted by the flip, never a hand card"));

    // The trick places; the talon's two while the flip paints them.
    b.bind(QStringLiteral("P1"), 1, 3, [this](int i) { return std::vector<QObject*>{P1_[i]}; },
           [this, card](int i) {
               if (!t_.P1[i].OwnerDraw || !t_.P1[i].Visible) {
                   card(P1_[i], t_.P1[i]);
                   return;
               }
               const QPixmap pm = flipPicture(i);
               P1_[i]->setPixmap(pm);
               P1_[i]->setGeometry(px(t_.P1[i].Left), px(t_.P1[i].Top), pm.width(), pm.height());
               P1_[i]->show();
           });
    b.ignores(QStringLiteral("P1"), QStringLiteral("SecondDisplay"), secondDisplay);
    b.ignores(QStringLiteral("P1"), QStringLiteral("Active"), active);
    b.ignores(QStringLiteral("P1"), QStringLiteral("ZOrder"),
              QStringLiteral("the model only brings a talon card to the front (0, which is also where every "
                             "place starts), so the state cannot tell a stacking; the places keep the design's"));

    // The seats' labels, smileys and grids.
    const auto place = [this](QLabel* w, const LabelState& l, const layout::Place& size) {
        drawLabelState(w, l);
        w->setGeometry(px(l.Left), px(l.Top), px(size.Width), px(size.Height));
    };
    b.bind(QStringLiteral("Igrac"), 1, 3, [this](int i) { return std::vector<QObject*>{Igrac_[i]}; },
           [this, place](int i) { place(Igrac_[i], t_.Igrac[i], layout::kIgrac[i]); });
    b.bind(QStringLiteral("Igrac1"), 1, 3, [this](int i) { return std::vector<QObject*>{Igrac1_[i]}; },
           [this, place](int i) {
               const LabelState& l = t_.Igrac1[i];
               place(Igrac1_[i], l, layout::kIgrac1[i]);
               // A name under the mouse stands on an opaque back; the dealer's is underlined.
               const QString style = QStringLiteral("color: %1; font-weight: bold; font-size: 12px;%2%3")
                                         .arg(vbColour(l.ForeColor).name(),
                                              l.BackStyle == 1 ? QStringLiteral(" background: %1;")
                                                                     .arg(vbColour(kNameHoverBack).name())
                                                               : QString(),
                                              l.FontUnderline ? QStringLiteral(" text-decoration: underline;")
                                                              : QString());
               if (Igrac1_[i]->styleSheet() != style)
                   Igrac1_[i]->setStyleSheet(style);
           });
    b.bind(QStringLiteral("Igrac2"), 1, 3, [this](int i) { return std::vector<QObject*>{Igrac2_[i]}; },
           [this, place](int i) { place(Igrac2_[i], s_.Igrac2[i], layout::kIgrac2[i]); });
    b.bind(QStringLiteral("Konrez"), 1, 3, [this](int i) { return std::vector<QObject*>{Konrez_[i]}; },
           [this, place](int i) { place(Konrez_[i], t_.Konrez[i], layout::kKonrez[i]); });
    b.bind(QStringLiteral("Vreme"), 1, 3, [this](int i) { return std::vector<QObject*>{Vreme_[i]}; },
           [this, place](int i) { place(Vreme_[i], t_.Vreme[i], layout::kVreme[i]); });
    for (const char* name : {"Igrac", "Igrac2", "Konrez", "Vreme"})
        for (const char* field : {"FontBold", "FontUnderline", "ForeColor", "BackStyle"})
            b.ignores(QLatin1String(name), QLatin1String(field), kDesignLook);
    b.ignores(QStringLiteral("Igrac1"), QStringLiteral("FontBold"), kDesignLook);

    for (int i = 1; i <= 3; ++i) {
        b.bind(QStringList{named(QStringLiteral("Faca1"), i), named(QStringLiteral("Faca1Box"), i)}, {Faca1_[i]},
               [this, i] {
                   const BoxState& f = s_.Faca1Box[i];
                   Faca1_[i]->setGeometry(px(f.Left), px(f.Top), px(f.Width), px(f.Height));
                   const int smiley = t_.Faca1[i].Picture;
                   const bool shown = t_.Faca1[i].Visible && smiley >= 0 && smiley <= 27;
                   if (shown && shownSmiley_[i] != smiley) {
                       Faca1_[i]->setPixmap(QPixmap::fromImage(loadPicture(
                           QDir(programFolder_).filePath(QStringLiteral("smiley/s%1.gif").arg(smiley)))));
                       shownSmiley_[i] = smiley;
                   }
                   Faca1_[i]->setVisible(shown);
                   Faca1_[i]->setEnabled(t_.Faca1[i].Enabled);
               });
        // The score sheet: texts, and the refe marks as pictures of Refes.
        b.bind(QStringList{named(QStringLiteral("Grid1"), i), named(QStringLiteral("Grid1Box"), i)}, {Grid1_[i]},
               [this, i] {
                   const BoxState& box = s_.Grid1Box[i];
                   QTableWidget* grid = Grid1_[i];
                   const ScoreGridState& sheet = t_.Grid1[i];
                   grid->setGeometry(px(box.Left), px(box.Top), px(box.Width), px(box.Height));
                   grid->setVisible(sheet.Visible);
                   for (int c = 0; c < 3; ++c) {
                       grid->setColumnWidth(c, std::max(1, px(s_.Grid1ColWidth[c])));
                       for (int row = 0; row < 32; ++row)
                           drawGridCell(grid, row, c, sheet.cell(row, c), sheet.ColAlignment[c], refes_, kRefeStrip);
                   }
                   for (int row = 0; row < 32; ++row)
                       grid->setRowHeight(row, std::max(1, (grid->height() - 2) / 32));
               });
    }
    for (int i = 2; i <= 3; ++i)
        b.bind(QStringList{named(QStringLiteral("Grid2"), i), named(QStringLiteral("Grid2Box"), i)}, {Grid2_[i]},
               [this, i] {
                   const BoxState& box = s_.Grid2Box[i];
                   QTableWidget* hand = Grid2_[i];
                   hand->setGeometry(px(box.Left), px(box.Top), px(box.Width), px(box.Height));
                   hand->setVisible(t_.Grid2[i].Visible);
                   hand->setColumnWidth(0, px(box.Width));
                   for (int row = 0; row < 10; ++row) {
                       hand->setRowHeight(row, std::max(1, px(s_.Grid2RowHeight)));
                       drawGridCell(hand, row, 0, t_.Grid2[i].cell(row, 0), 4, smallDecks_[loadedDeck_], loadedDeck_);
                   }
               });
    const QString cardsOnly = QStringLiteral("an open-hand grid holds card pictures only; the model writes no text");
    b.ignores(QStringLiteral("Grid2"), QStringLiteral("Text"), cardsOnly);
    b.ignores(QStringLiteral("Grid2"), QStringLiteral("LastColumn"), cardsOnly);

    // The call buttons: the face picture box PicL and the caption L on it
    // are one widget; a pressed caption drops.
    for (int i = 0; i <= 5; ++i)
        b.bind(QStringList{named(QStringLiteral("L"), i), named(QStringLiteral("PicL"), i)}, {L_[i]}, [this, i] {
            const PictureBoxState& pic = t_.PicL[i];
            const LabelState& caption = t_.L[i];
            L_[i]->setGeometry(px(pic.Left), px(pic.Top), layout::kCallButtonWidthPixels,
                               layout::kCallButtonHeightPixels);
            if (L_[i]->text() != caption.Caption)
                L_[i]->setText(caption.Caption);
            L_[i]->setVisible(pic.Visible && caption.Visible && !caption.Caption.isEmpty());
            const bool enabled = caption.Enabled && pic.Enabled;
            L_[i]->setEnabled(enabled);
            L_[i]->setContentsMargins(2 * px(caption.Left), 2 * std::max(0, px(caption.Top) - px(kCallCaptionRestTop)),
                                      0, 0);
            // The face pictures of the menu holder: Slika(0) normal, (1) hover,
            // (2) pressed; a button the member may not press shows its face
            // grey and its caption dimmed.
            L_[i]->face = enabled ? skin_.Slika(int(pic.Face)) : disabledCallFace(int(pic.Face));
            const QString style =
                QStringLiteral("color: %4; font-size: 12px; %1%2%3")
                    .arg(L_[i]->face.isNull() ? (enabled ? QStringLiteral("background: #a0703c; ")
                                                         : QStringLiteral("background: #808080; "))
                                              : QString(),
                         caption.FontBold ? QStringLiteral("font-weight: bold;") : QString(),
                         caption.FontUnderline ? QStringLiteral(" text-decoration: underline;") : QString(),
                         enabled ? QStringLiteral("#ffffff") : QStringLiteral("#c4c4c4"));
            if (L_[i]->styleSheet() != style)
                L_[i]->setStyleSheet(style);
            L_[i]->update();
        });
    b.ignores(QStringLiteral("L"), QStringLiteral("ForeColor"),
              QStringLiteral("the caption stands in the face's colour; the model keeps the design's value only"));
    b.ignores(QStringLiteral("L"), QStringLiteral("BackStyle"),
              QStringLiteral("the face picture is the button's back; the model never changes it"));

    // The status line, the dots after it, the end of the game and the sheet's header.
    b.bind(QStringLiteral("Status"), {Status_}, [this, place] { place(Status_, t_.Status, layout::kStatus); });
    b.bind(QStringLiteral("Label4(2)"), {Label4_}, [this, place] { place(Label4_, t_.Label4[2], layout::kLabel4); });
    b.bind(QStringLiteral("Kraj"), {Kraj_}, [this, place] { place(Kraj_, t_.Kraj, layout::kKraj); });
    b.bind(QStringLiteral("Igra_se"), {IgraSe_}, [this, place] { place(IgraSe_, t_.Igra_se, layout::kIgraSe); });
    // The notice on the felt, as high as its lines, where nothing of the game
    // stands: between the other two seats below the report lines in play;
    // while the previous-hands frame covers that felt (F8, the saved-games
    // review), right of the frame's seat rows, from the second row down: the
    // players' photos stand over the first.
    b.bind(QStringLiteral("RecordNotice"), {RecordNotice_}, [this] {
        drawLabelState(RecordNotice_, t_.Notice.Label);
        const layout::Place& p = layout::kRecordNoticePixels;
        QRect place(p.Left, p.Top, p.Width, p.Height);
        if (t_.Frame3.Visible) {
            const int left = px(layout::kFrame3.Left) + layout::kFrame3SeatRowsRightPixels + 4;
            place = QRect(left, px(layout::kFrame3.Top) + layout::kFrame3SecondRowTopPixels,
                          layout::kFeltInSightRightPixels - left, p.Height);
        }
        place.setHeight(std::max(place.height(), RecordNotice_->heightForWidth(place.width())));
        if (RecordNotice_->geometry() != place)
            RecordNotice_->setGeometry(place);
        if (t_.Notice.Label.Visible)
            stackRecordNotice();
    });
    const QString noticePlaced = QStringLiteral("no model places the notice; the window keeps it on the felt where "
                                                "nothing of the game stands");
    b.ignores(QStringLiteral("RecordNotice"), QStringLiteral("Left"), noticePlaced);
    b.ignores(QStringLiteral("RecordNotice"), QStringLiteral("Top"), noticePlaced);
    // The lobby's caption, taken on entering a table.
    b.bind(QStringLiteral("Label7"), {Label7_}, [this, place] { place(Label7_, t_.Label7, layout::kLabel7); });
    for (const char* name : {"Status", "Label4(2)", "Kraj", "Igra_se", "Label7", "RecordNotice"})
        for (const char* field : {"FontBold", "FontUnderline", "ForeColor", "BackStyle"})
            b.ignores(QLatin1String(name), QLatin1String(field), kDesignLook);

    // The window's own timers: the talon flip, the ready report after a
    // hand and the spectator's waiting dots.
    b.bind(QStringLiteral("TimerFlip"), {flipTimer_},
           [this] { syncTimer(flipTimer_, t_.TimerFlip.Enabled, t_.TimerFlip.Interval, 25); });
    b.bind(QStringLiteral("TimerKibic"), {timerKibic_},
           [this] { syncTimer(timerKibic_, t_.TimerKibic.Enabled, t_.TimerKibic.Interval, 500); });
    b.bind(QStringLiteral("TimerKibic1"), {timerKibic1_},
           [this] { syncTimer(timerKibic1_, t_.TimerKibic1.Enabled, t_.TimerKibic1.Interval, 500); });
}

void Form1::render()
{
    loadedDeck_ = g_.settings.CardSetOffset != 0 ? 1 : 0;
    if (t_.Text2.Text.isEmpty() && !Text2_->document()->isEmpty()) {
        // The model emptied the chat (a new or restored table): so does the pane.
        Text2_->clear();
    }
    if (!seated()) {
        // The palettes are for the seated players only.
        Image2_->close();
        Image10_->close();
    }
    binding_.render();
    // The parts other subsystems add, after the window's own controls.
    for (const auto& part : parts_)
        part();
    // No update of the whole window here: each widget draws itself again as
    // its drawer changes it, and a render that changes nothing draws nothing.
}

void Form1::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!background_.isNull())
        p.drawImage(0, 0, background_);
    else
        p.fillRect(rect(), QColor(20, 100, 45));
}

// The top band drags the window (BandDrag): a left press there arms the
// drag, and the first move of the held button starts it.
void Form1::mousePressEvent(QMouseEvent* e)
{
    bandDrag_.press(e->globalPosition().toPoint());
    if (GameEnd::StartsDrag(e->button(), int(e->position().y()) * 15))
        bandDrag_.arm();
    QWidget::mousePressEvent(e);
}

void Form1::mouseReleaseEvent(QMouseEvent* e)
{
    bandDrag_.stop();
    QWidget::mouseReleaseEvent(e);
}

void Form1::mouseMoveEvent(QMouseEvent* e)
{
    // A move over the background takes the title buttons' hover faces back.
    FMin_->resetHover();
    FKraj_->resetHover();
    // The menu bar's highlight goes with the mouse.
    for (ClickLabel* l : Label5_)
        if (l)
            l->setStyleSheet(QStringLiteral("color: #f0dcaa; font-size: 12px;"));
    if (!bandDrag_.follow(e->globalPosition().toPoint(), e->buttons() & Qt::LeftButton)) {
        resetButtonHover();
        t_.Form_MouseMove();
        render();
    }
    QWidget::mouseMoveEvent(e);
}

void Form1::resetButtonHover()
{
    const std::array<PictureButton*, 5> buttons{Image1_, ImgF_[0], ImgF_[1], ImgF_[2], ImgF_[3]};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttonHover_[i] && buttons[i]) {
            buttons[i]->setFace(skin_.Slika(SkinPictures::kNormalFace));
            buttonHover_[i] = false;
        }
    }
    for (std::size_t i = 0; i < paletteHover_.size(); ++i) {
        if (paletteHover_[i]) {
            paletteFace_[i] = -1;
            paletteHover_[i] = false;
        }
    }
}

void Form1::syncTimer(QTimer* timer, bool enabled, int interval, int fallbackMs)
{
    FollowTimer(*timer, enabled, interval > 0 ? interval : fallbackMs);
}

const QPixmap& Form1::disabledCallFace(int face)
{
    const std::size_t i = std::size_t(std::clamp(face, 0, int(disabledCallFaces_.size()) - 1));
    if (disabledCallFaces_[i].isNull())
        disabledCallFaces_[i] = disabledFace(skin_.Slika(int(i)));
    return disabledCallFaces_[i];
}

bool Form1::seated() const
{
    return !g_.session.IsSpectating && g_.session.MySeat >= 1 && g_.session.MySeat <= 3;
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
    // No event is handled during the pause; the slides move on between the
    // repaints.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (animator_->busy()) {
            animator_->step();
            repaint();
        }
        port_.WaitAnsweringKeepAlives(int(qMin<qint64>(15, ms - clock.elapsed() > 0 ? ms - clock.elapsed() : 0)));
    }
}

void Form1::Repaint()
{
    render();
    repaint();
}

void Form1::PlaySoundFile(const QString& fileName) { port_.PlaySound(fileName); }

void Form1::BringToFront()
{
    // A table the member minimised stays so, also where the window has not
    // yet been told (he clicked its task-bar entry a moment ago): asked to
    // activate it, the window manager would bring it back.
    if (port_.TableSeenMinimised())
        return;
    // To the front; the keyboard only where the client's rule lets the table
    // take it.
    raise();
    if (port_.TakesKeyboard())
        activateWindow();
    port_.TableWindowRaised();
}

void Form1::AddTableChatLine(const QString& text, bool bold)
{
    if (text.startsWith(QStringLiteral("Server: ")) && port_.ServerMessagesLine(text))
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

bool Form1::IsTableWindowInView() const
{
    // The client answers for every reader: hidden into the notification
    // area, the table is minimised; hidden for the lobby it is neither.
    return port_.TableWindowInView();
}

void Form1::AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane)
{
    port_.AddLobbyChatLine(text, colour, italic, bold, size, pane);
}

void Form1::ShowPopupMenu(SeatMenu which)
{
    // The items (and what they do) belong to the menu holder; the window
    // shows them at the pointer.
    popupMenus_->render();
    seatMenu_ = popupMenus_->menu(which == SeatMenu::PrefJa ? TablePopup::PrefJa : TablePopup::PrefOn);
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
