#include "lobby/ui/F9.h"

#include "chat/ui/ChatPaneRenderer.h"

#include "lobby/LobbyModel.h"
#include "lobby/LobbyProposals.h"
#include "lobby/ui/LobbyListModel.h"
#include "lobby/ui/LobbyListView.h"
#include "lobby/ui/LobbyListPopups.h"
#include "lobby/ui/LobbyMenus.h"
#include "platform/Text.h"
#include "platform/ui/WindowManagerHints.h"
#include "platform/ui/WindowManagerState.h"
#include "state/Globals.h"
#include "shell/ChatLines.h"
#include "state/MenuHolder.h"
#include "shell/ui/DpiScaling.h"
#include "shell/ui/PictureButton.h"
#include "shell/ui/SkinPictures.h"
#include "shell/ui/WindowOutline.h"
#include "shell/ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <utility>
#include <QTextCursor>
#include <QBackingStore>
#include <QTimer>

namespace kv {

namespace {

// Mouse buttons as the handlers count them: 1 left, 2 right, 4 middle.
int vbButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// Places of the controls, in pixels of the window (its outline and skin
// picture are pixel pictures).
const QRect kChatPane0(14, 38, 724, 386);
const QRect kChatPane1(14, 432, 724, 168);
const QRect kTargetCaption(16, 606, 520, 18);
const QRect kChatInput(14, 626, 724, 24);
const QRect kPlayersGrid(764, 58, 382, 300);
const QRect kTablesGrid(764, 390, 382, 322);
const QRect kYesNoPanel(196, 496, 380, 100);
const QRect kNoticePanel(140, 180, 480, 150);
// The fireworks picture: 5925 x 8985 twips at Left 2880, Top 810.
const QRect kPicture7(192, 54, 395, 599);
const QRect kFlashPicture(666, 604, 22, 20);
const QRect kStartArgument(450, 688, 288, 18);

const char* kPaneStyle =
    "QPlainTextEdit { background: #fbf7e9; border: 1px solid #8a641f; border-radius: 3px; }";
const char* kGridStyle =
    "QTableView { background: %1; border: 1px solid #8a641f; gridline-color: #b4aa96; font-size: 11px; }";
const char* kCaptionStyle = "color: #f3e7c4; background: transparent; font-weight: bold;";

LobbyListView* makeGrid(QWidget* parent, const QString& background)
{
    auto* grid = new LobbyListView(parent);
    grid->horizontalHeader()->hide();
    // The members list's narrow columns are narrower than a header's usual
    // least width.
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setShowGrid(false);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->setStyleSheet(QString::fromLatin1(kGridStyle).arg(background));
    return grid;
}

QLabel* caption(QWidget* parent, const QString& text, const QRect& place, const char* style = kCaptionStyle)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setStyleSheet(QString::fromLatin1(style));
    return l;
}

// The fireworks picture box: black, painted from the surface.
class FireworksPicture final : public QWidget {
public:
    FireworksPicture(const GSDIB_lite& surface, QWidget* parent) : QWidget(parent), surface_(surface)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    std::function<void(int, double, double)> onMouseDown;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        surface_.PaintTo(p, 0, 0);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (onMouseDown)
            onMouseDown(vbButton(e->button()), e->position().x(), e->position().y());
    }

private:
    const GSDIB_lite& surface_;
};

} // namespace

F9::F9(F9Parts parts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), g_(parts.g), lobby_(parts.lobby),
      frmMenu_(parts.frmMenu), host_(parts.host), wm_(parts.windowManager), pictures_(parts.pictures),
      programFolder_(std::move(parts.programFolder)), client_(parts.client),
      model_(parts.g, parts.lobby, parts.frmMenu, parts.settings, parts.host, *this, parts.random, parts.clock)
{
    setWindowTitle(QStringLiteral("Kvirol - Klub"));
    setWindowIcon(QIcon(programFolder_ + QStringLiteral("/icon.png")));
    setFixedSize(kWidth, kHeight);
    setMouseTracking(true);
    // The skin covers every pixel (paintEvent, LoadLobbySkinPictures): the
    // system's own background under it would be drawn for nothing at every
    // frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont base(QStringLiteral("Arial"));
    base.setStyleHint(QFont::SansSerif);
    base.setPointSizeF(9);
    setFont(base);
    clicks_ = parts.clicks;
    proposals_ = parts.proposals;
    build();
    bindControls();
}

F9::~F9() = default;

void F9::build()
{
    menus_ = new LobbyMenus(this);
    connect(menus_->KrajKlub(), &QAction::triggered, this, [this] { model_.FKraj_Click(); });

    // Title buttons on the right tab.
    FMin_ = new QLabel(this);
    FMin_->setGeometry(1113, 1, 15, 19);
    FKraj_ = new QLabel(this);
    FKraj_->setGeometry(1132, 1, 15, 19);
    for (QLabel* b : {FMin_, FKraj_}) {
        b->setScaledContents(true);
        b->setMouseTracking(true);
        b->setCursor(Qt::PointingHandCursor);
        b->installEventFilter(this);
    }

    // The menu bar on the left tab.
    for (int i = 0; i < 5; ++i) {
        QLabel* l = new QLabel(this);
        l->setMouseTracking(true);
        l->setAlignment(Qt::AlignCenter);
        l->installEventFilter(this);
        Label5_[size_t(i)] = l;
    }

    // The two chat panes (the info pane is the report panes'), the target
    // and the input.
    for (int i = 0; i < 2; ++i) {
        auto* pane = new ChatPaneView(this);
        pane->setStyleSheet(QString::fromLatin1(kPaneStyle));
        pane->setObjectName(QStringLiteral("lobbyChatPane%1").arg(i));
        Rt1_[size_t(i)] = pane;
        new ChatPaneLinks(*pane, *this);
    }
    Rt1_[0]->setGeometry(kChatPane0);
    Rt1_[1]->setGeometry(kChatPane1);
    Label4_ = caption(this, QStringLiteral("Slanje poruke svim igračima"), kTargetCaption);
    Text1_ = new QLineEdit(this);
    Text1_->setObjectName(QStringLiteral("lobbyChatInput"));
    Text1_->setGeometry(kChatInput);
    Text1_->setMaxLength(200);
    // Its keys and the entered line are the chat's (LobbyChatInput).

    // The proposal's bule and refe, and the command-line text.
    caption(this, QStringLiteral("Bule:"), QRect(16, 664, 40, 18));
    Label9_ = caption(this, QString(), QRect(56, 664, 34, 18));
    HScroll1_ = new QScrollBar(Qt::Horizontal, this);
    HScroll1_->setGeometry(92, 665, 160, 16);
    HScroll1_->setRange(40, 300);
    HScroll1_->setSingleStep(10);
    HScroll1_->setPageStep(10);
    caption(this, QStringLiteral("Refe:"), QRect(272, 664, 40, 18));
    Label10_ = caption(this, QString(), QRect(312, 664, 20, 18));
    HScroll2_ = new QScrollBar(Qt::Horizontal, this);
    HScroll2_->setGeometry(334, 665, 90, 16);
    HScroll2_->setRange(0, 5);
    HScroll2_->setSingleStep(1);
    HScroll2_->setPageStep(1);
    // The slider writes its value into its label (no own proposal is pending).
    // While the user's own proposal is in flight the labels keep what was sent.
    connect(HScroll1_, &QScrollBar::valueChanged, this, [this](int v) {
        model_.HScroll1Value = v;
        if (proposals_)
            proposals_->HScroll1_Change(v);
        else
            lobby_.Label9.Caption = QString::number(v);
        Label9_->setText(lobby_.Label9.Caption);
    });
    connect(HScroll2_, &QScrollBar::valueChanged, this, [this](int v) {
        model_.HScroll2Value = v;
        if (proposals_)
            proposals_->HScroll2_Change(v);
        else
            lobby_.Label10.Caption = QString::number(v);
        Label10_->setText(lobby_.Label10.Caption);
    });
    // The partner slot: the second or third player of a proposal being
    // composed, or the member the user waits for.
    Igrac23_ = caption(this, QString(), QRect(450, 664, 110, 18));
    ImeIgraca_ = new QLabel(this);
    ImeIgraca_->setObjectName(QStringLiteral("ImeIgraca"));
    ImeIgraca_->hide();
    // The start argument, under the partner slot: the slot's two labels fill
    // its row up to the end of the chat pane.
    Label2_ = caption(this, QString(), kStartArgument, "color: #cfe3cf; background: transparent;");
    Label2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    buildLists();
    buildYesNoPanel();
    buildNoticePanel();
    buildPalettes();

    auto* picture = new FireworksPicture(FireworksDib_, this);
    picture->setGeometry(kPicture7);
    picture->onMouseDown = [this](int button, double x, double y) {
        model_.fireworks.Picture7_MouseDown(button, x, y);
    };
    picture->hide();
    Picture7_ = picture;

    // The flash picture of the club's "U", at the end of the chat target's line.
    TextP_ = new QLabel(this);
    TextP_->setObjectName(QStringLiteral("TextP"));
    TextP_->setGeometry(kFlashPicture);
    TextP_->setAlignment(Qt::AlignCenter);
    TextP_->hide();

    Timer1_ = new QTimer(this);
    Timer1_->setInterval(5000);
    connect(Timer1_, &QTimer::timeout, this, [this] {
        model_.Timer1_Timer();
        render();
    });
    Timer2_ = new QTimer(this);
    Timer2_->setSingleShot(true);
    Timer2_->setTimerType(Qt::PreciseTimer);
    connect(Timer2_, &QTimer::timeout, this, &F9::frameTick);
}

void F9::buildLists()
{
    caption(this, QStringLiteral("Igrači u Klubu"), QRect(766, 36, 200, 18));
    caption(this, QStringLiteral("Stolovi i partije"), QRect(766, 368, 200, 18));
    Label1_[2] = caption(this, QString(), QRect(1040, 36, 104, 18));
    Label1_[3] = caption(this, QString(), QRect(1040, 368, 104, 18));
    for (int i : {2, 3})
        Label1_[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Both lists in their own green (0x90C28C).
    Grid1_ = makeGrid(this, QStringLiteral("#8cc290"));
    Grid1_->setObjectName(QStringLiteral("Grid1"));
    Grid1_->setGeometry(kPlayersGrid);
    players_ = new LobbyListModel(lobby_.Grid1, 5, this);
    Grid1_->setModel(players_);
    // Column widths in twips at the screen's scale: the members list
    // 1560, 300, 140, 140, 220; the tables list 1600, 700, 300 and its fourth
    // column filling the rest of the list.
    const int widths[] = {1560, 300, 140, 140, 220};
    for (int c = 0; c < 5; ++c)
        Grid1_->setColumnWidth(c, px(int(bankersRound(widths[c] * g_.window.DpiScale))));
    Grid2_ = makeGrid(this, QStringLiteral("#8cc290"));
    Grid2_->setObjectName(QStringLiteral("Grid2"));
    Grid2_->setGeometry(kTablesGrid);
    tables_ = new LobbyListModel(lobby_.Grid2, 4, this);
    Grid2_->setModel(tables_);
    const int widths2[] = {1600, 700, 300};
    for (int c = 0; c < 3; ++c)
        Grid2_->setColumnWidth(c, px(int(bankersRound(widths2[c] * g_.window.DpiScale))));
    Grid2_->horizontalHeader()->setStretchLastSection(true);
    for (QTableView* grid : {Grid1_, Grid2_})
        grid->viewport()->installEventFilter(this);
    buildListPopups();
}

void F9::buildListPopups()
{
    listPopups_ = new LobbyListPopups(frmMenu_, this);
    LobbyListPopups& p = *listPopups_;
    const auto act = [this](QAction* a, std::function<void()> f) {
        connect(a, &QAction::triggered, this, [this, f = std::move(f)] {
            f();
            render();
        });
    };
    if (proposals_) {
        act(p.MPredPart(), [this] { proposals_->PredloziPartiju(g_.lobby.SelectedPlayer.trimmed(), QStringLiteral("0")); });
        act(p.MPredPartKredit(),
            [this] { proposals_->PredloziPartiju(g_.lobby.SelectedPlayer.trimmed(), QStringLiteral("1")); });
        act(p.mnUkloniIgraca(), [this] { proposals_->UkloniIgraca(); });
    }
    if (clicks_) {
        act(p.Grid2_kibic(), [this] { clicks_->Grid2_kibic_Click(); });
        act(p.mnUkljuciSeUPartiju(), [this] { clicks_->mnUkljuciSeUPartiju_Click(); });
        act(p.mnIskljuciSeIzPartije(), [this] { clicks_->mnIskljuciSeIzPartije_Click(); });
    }
}

bool F9::listMouseDown(bool players, QMouseEvent* e)
{
    if (!clicks_)
        return false;
    QTableView* grid = players ? Grid1_ : Grid2_;
    const int row = grid->rowAt(int(e->position().y()));
    const bool right = e->button() == Qt::RightButton;
    LobbyPopup popup = players ? clicks_->Grid1_MouseDown(right, row) : clicks_->Grid2_MouseDown(right, row);
    // A left button's click follows its mouse-down on a row.
    if (!right && row >= 0)
        players ? clicks_->Grid1_Click(row) : clicks_->Grid2_Click(row);
    render();
    if (popup != LobbyPopup::None)
        openListPopup(popup);
    return true;
}

void F9::openListPopup(LobbyPopup popup)
{
    listPopups_->render();
    if (QMenu* m = listPopups_->menu(popup))
        m->popup(QCursor::pos());
}

void F9::buildYesNoPanel()
{
    Picture8_ = new QFrame(this);
    Picture8_->setObjectName(QStringLiteral("Picture8"));
    Picture8_->setGeometry(kYesNoPanel);
    Picture8_->setStyleSheet(QStringLiteral("QFrame#Picture8 { background: #8cc290; border: 2px solid #8a641f;"
                                            " border-radius: 4px; }"));
    Label7_ = new QLabel(Picture8_);
    Label7_->setWordWrap(true);
    Frame1_ = caption(Picture8_, QString(), QRect(12, 48, 160, 18), "color: #1e3a1e; font-weight: bold;");
    cmdDa_ = new PictureButton(QStringLiteral("Da"), Picture8_);
    cmdDa_->setGeometry(186, 58, 80, 29);
    cmdNe_ = new PictureButton(QStringLiteral("Ne"), Picture8_);
    cmdNe_->setGeometry(280, 58, 80, 29);
    connect(cmdDa_, &PictureButton::mouseDown, this, [this] {
        model_.cmdDa_MouseDown();
        render();
    });
    connect(cmdDa_, &PictureButton::mouseUp, this, [this] {
        model_.cmdDa_MouseUp();
        render();
    });
    connect(cmdNe_, &PictureButton::mouseDown, this, [this] {
        model_.cmdNe_MouseDown();
        render();
    });
    connect(cmdNe_, &PictureButton::mouseUp, this, [this] {
        model_.cmdNe_MouseUp();
        render();
    });
    Picture8_->hide();
}

void F9::buildNoticePanel()
{
    Picture1_ = new QFrame(this);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setGeometry(kNoticePanel);
    Picture1_->setStyleSheet(QStringLiteral("QFrame#Picture1 { background: #fbf7e9; border: 2px solid #8a641f;"
                                            " border-radius: 6px; }"));
    const char* text = "color: #1e1e1e; background: transparent; font-weight: bold;";
    const char* link = "color: #0000c0; background: transparent; font-weight: bold; text-decoration: underline;";
    caption(Picture1_, QStringLiteral("Kliknite"), QRect(16, 16, 60, 20), text);
    Label3_ = caption(Picture1_, QStringLiteral("ovde"), QRect(76, 16, 34, 20), link);
    caption(Picture1_, QStringLiteral("za preuzimanje instalacije nove verzije programa!!"), QRect(112, 16, 360, 20),
            text);
    caption(Picture1_, QStringLiteral("Web stranica za preuzimanje:"), QRect(16, 52, 420, 20), text);
    Label11_ = caption(Picture1_, host_.WebSiteAddress() + QStringLiteral("/download.htm"), QRect(16, 74, 420, 20),
                       link);
    caption(Picture1_, QStringLiteral(" Nakon preuzimanja pokrenite instalaciju."), QRect(16, 110, 420, 20), text);
    for (QLabel* l : {Label3_, Label11_}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    Picture1_->hide();
}

void F9::load()
{
    model_.Form_Load();
    // The saved place is kept while the member can reach the window there; a
    // place saved on a bigger screen comes back within reach on this one.
    MoveWithinReach(*this, QPoint(int(bankersRound(lobby_.Left / (15.0 * g_.window.DpiScale))),
                                  int(bankersRound(lobby_.Top / (15.0 * g_.window.DpiScale)))));
    render();
}

void F9::prepareFirstPaint()
{
    ensurePolished();
    create();
    QBackingStore* store = backingStore();
    if (!store || isVisible())
        return;
    const QRect all(QPoint(0, 0), size());
    store->resize(all.size());
    store->beginPaint(all);
    if (QPaintDevice* device = store->paintDevice()) {
        QPainter p(device);
        p.fillRect(all, palette().color(QPalette::Window));
    }
    store->endPaint();
}

void F9::showLobby()
{
    if (!shownOnce_) {
        // The window's first resize comes with its first showing.
        shownOnce_ = true;
        model_.Form_Resize(false, height(), true);
    }
    // Drawn and laid out before it shows: its first paint is of the whole
    // new state, and nothing changes right after it (which would paint it
    // again).
    render();
    Grid1_->layOutNow();
    Grid2_->layOutNow();
    show();
    raise();
}

void F9::setTimer1Interval(int ms) { Timer1_->setInterval(ms); }

void F9::clearLobbyLists()
{
    lobby_.Grid1.SetRows(0);
    lobby_.Grid2.SetRows(0);
    render();
}

void F9::popupMenu(LobbyMenu menu, int xTwips, int yTwips)
{
    menus_->render(frmMenu_);
    menus_->menu(menu)->popup(mapToGlobal(QPoint(px(xTwips), px(yTwips))));
}

void F9::render()
{
    writePendingLines();
    binding_.render();
}

void F9::appendLobbyChatLine(const LobbyChatLine& line)
{
    // The info pane's lines are the report panes'.
    if (line.pane != 0 && line.pane != 1)
        return;
    pendingLines_[size_t(line.pane)].append(line);
    client_.LobbyLineWritten(line.pane);
}

// --- ChatPaneMouse: the mouse on the chat panes ---------------------------------

void F9::OpenLink(const QWidget&, const QString& address) { host_.OpenUrl(address); }

void F9::PaneTouched(const QWidget&)
{
    if (Text1_->isEnabled())
        Text1_->setFocus();
}

void F9::PaneRightClicked(const QWidget& pane, QPoint global)
{
    // The chat pop-up menu belongs to the two chat panes, not to the info pane.
    if (&pane == Rt1_[0] || &pane == Rt1_[1])
        client_.LobbyPaneRightClick(&pane == Rt1_[1] ? 1 : 0, global);
}

// The lobby's panes keep a double click: it selects the word under it.
bool F9::PaneDoubleClicked(const QWidget&) { return false; }

void F9::takeInfoPaneLinks(QTextEdit& infoPane) { new ChatPaneLinks(infoPane, *this); }

void F9::writePendingLines() const
{
    for (size_t i = 0; i < pendingLines_.size(); ++i) {
        if (pendingLines_[i].isEmpty())
            continue;
        // Taken first: writing may run the event loop's handlers again.
        const QList<LobbyChatLine> lines = std::exchange(pendingLines_[i], {});
        AddLobbyChatLinesTo(*Rt1_[i], lines, smileys_);
    }
}

void F9::closeInfoPanel() { host_.CloseInfoPanel(); }

void F9::setPanelShape(bool panel)
{
    applyOutline(this, panel ? Outline::LobbyPanel : Outline::Lobby, g_.window.RegionData, g_.window.RegionDataSize);
    if (panelSkin_ == panel)
        return;
    panelSkin_ = panel;
    background_ = skin(panel);
    update();
}

void F9::hideQuestionPanel()
{
    lobby_.Picture8.Visible = false;
    render();
}

void F9::setChatInputEnabled(bool enabled)
{
    lobby_.Text1.Enabled = enabled;
    render();
}

void F9::focusChatInputIfVisible()
{
    if (!Text1_->isVisible())
        return;
    setChatInputEnabled(true);
    Text1_->setFocus();
}

// --- the window's own events ---------------------------------------------------

void F9::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor cloth(0x1f, 0x5a, 0x3a);
    if (background_.isNull()) {
        p.fillRect(rect(), cloth);
        return;
    }
    // Beyond a skin smaller than the window, the window's background colour.
    const QRegion beyond = QRegion(rect()) - QRegion(QRect(QPoint(0, 0), background_.deviceIndependentSize().toSize()));
    for (const QRect& r : beyond)
        p.fillRect(r, palette().color(QPalette::Window));
    p.drawPixmap(0, 0, background_);
}

void F9::mousePressEvent(QMouseEvent* e)
{
    bandDrag_.press(e->globalPosition().toPoint());
    // Y in twips of the screen: 15 x DpiScale to a pixel.
    model_.Form_MouseDown(vbButton(e->button()), int(e->position().y() * 15 * g_.window.DpiScale));
    QWidget::mousePressEvent(e);
}

void F9::mouseReleaseEvent(QMouseEvent* e)
{
    bandDrag_.stop();
    if (rect().contains(e->position().toPoint()))
        model_.Form_Click();
    QWidget::mouseReleaseEvent(e);
}

void F9::mouseMoveEvent(QMouseEvent* e)
{
    if (bandDrag_.follow(e->globalPosition().toPoint(), e->buttons() & Qt::LeftButton))
        return;
    model_.Form_MouseMove();
    render();
    QWidget::mouseMoveEvent(e);
}

void F9::StartWindowDrag()
{
    // Only a move of the held button drags (BandDrag): a click on the band
    // leaves the window where it is.
    bandDrag_.arm();
}

void F9::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // While hidden in the notification area the window stays minimised,
    // whatever the window system reports of a hidden window.
    if (e->type() == QEvent::WindowStateChange && shownOnce_ && !closing_ && !g_.window.LobbyInTray)
        resized();
}

void F9::resized()
{
    const bool minimized = windowState() & Qt::WindowMinimized;
    model_.Form_Resize(minimized, minimized ? 0 : height(), isVisible());
    render();
}

void F9::closeEvent(QCloseEvent* e)
{
    // The window system's close (Alt+F4) ends the program its own way.
    e->ignore();
    if (closing_)
        return;
    closing_ = true;
    model_.Form_Unload();
    closing_ = false;
}

void F9::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    storePosition();
}

void F9::showEvent(QShowEvent* e)
{
    // Minimised with the table and brought back by the window manager, the
    // lobby still asked the window manager to come up minimised.
    AskToComeUpAsItStands(*this);
    QWidget::showEvent(e);
    lobby_.Visible = true;
    storePosition();
    // Back from the notification area: the window's restore. (The window
    // system's own show, sent when a window stops being minimised, comes
    // also to a hidden window.)
    if (!e->spontaneous() && g_.window.LobbyInTray) {
        g_.window.LobbyInTray = false;
        if (shownOnce_ && !closing_ && !(windowState() & Qt::WindowMinimized))
            resized();
    }
}

void F9::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    // Minimised, the window is still shown (the window system's own hide).
    if (!e->spontaneous())
        lobby_.Visible = false;
}

void F9::storePosition()
{
    if (!isVisible() || (windowState() & Qt::WindowMinimized))
        return;
    const double twips = 15.0 * g_.window.DpiScale;
    lobby_.Left = int(bankersRound(x() * twips));
    lobby_.Top = int(bankersRound(y() * twips));
}

bool F9::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type type = e->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, e);
    auto* me = static_cast<QMouseEvent*>(e);
    auto* w = static_cast<QWidget*>(watched);
    const int button = vbButton(me->button());
    const bool inside = w->rect().contains(me->position().toPoint());
    if (watched == FMin_ || watched == FKraj_) {
        const bool min = watched == FMin_;
        if (type == QEvent::MouseMove)
            min ? model_.FMin_MouseMove() : model_.FKraj_MouseMove();
        else if (type == QEvent::MouseButtonPress)
            min ? model_.FMin_MouseDown() : model_.FKraj_MouseDown();
        else {
            min ? model_.FMin_MouseUp() : model_.FKraj_MouseUp();
            render();
            if (inside && button == 1)
                min ? model_.FMin_Click() : model_.FKraj_Click();
        }
        render();
        return true;
    }
    for (int i = 0; i < int(Label5_.size()); ++i) {
        if (watched != Label5_[size_t(i)])
            continue;
        if (type == QEvent::MouseMove) {
            model_.Label5_MouseMove(i);
        } else if (type == QEvent::MouseButtonPress) {
            model_.Label5_MouseDown(i, button);
        } else {
            model_.Label5_MouseUp(i, button);
            render();
            if (inside && button == 1)
                model_.Label5_Click(i);
        }
        render();
        return true;
    }
    if (type == QEvent::MouseButtonPress && (watched == Grid1_->viewport() || watched == Grid2_->viewport()))
        return listMouseDown(watched == Grid1_->viewport(), me);
    if ((watched == Label11_ || watched == Label3_) && type == QEvent::MouseButtonRelease && inside && button == 1) {
        watched == Label11_ ? model_.Label11_Click() : model_.Label3_Click();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

// --- LobbyWindowView -----------------------------------------------------------

void F9::ApplyLobbyOutline() { setPanelShape(false); }

void F9::ScaleForDpi() { ScaleFormForDpi(this, g_.window.DpiScale); }

void F9::LoadLobbySkinPictures()
{
    background_ = skin(panelSkin_);
    render();
}

const QPixmap& F9::skin(bool panel)
{
    const size_t i = panel ? 1 : 0;
    if (!std::exchange(skinsLoaded_[i], true)) {
        // Laid once on the window's own background colour, which shows
        // through the skin's soft edges: the skin then covers every pixel it
        // is drawn on.
        const QPixmap picture(programFolder_ + (panel ? QStringLiteral("/p4.png") : QStringLiteral("/P2.png")));
        if (!picture.isNull()) {
            QPixmap opaque(picture.size());
            opaque.setDevicePixelRatio(picture.devicePixelRatio());
            opaque.fill(palette().color(QPalette::Window));
            QPainter(&opaque).drawPixmap(0, 0, picture);
            skins_[i] = opaque;
        }
    }
    return skins_[i];
}

void F9::HideWindow()
{
    // Hidden into the notification area the window counts as minimised in
    // the model only: the window system keeps no minimised state of it.
    // (Shown again from that state, a hidden window stayed off the screen
    // under a window manager.)
    setWindowState(windowState() & ~Qt::WindowMinimized);
    hide();
}

void F9::MinimizeWindow() { setWindowState(windowState() | Qt::WindowMinimized); }

void F9::FocusChatInput() { Text1_->setFocus(); }

int F9::Picture7Width() const { return Picture7_->width(); }
int F9::Picture7Height() const { return Picture7_->height(); }

int F9::CreateSurface(int width, int height)
{
    FireworksDib_.Create(width, height);
    return FireworksDib_.BytesPerScanLine();
}

void F9::DestroySurface() { FireworksDib_.Destroy(); }

quint32* F9::MapPixels() { return FireworksDib_.MapPixels(); }

void F9::PaintSurface() { Picture7_->update(); }

void F9::ShowFireworks()
{
    binding_.render(QStringLiteral("Picture7"));
    binding_.render(QStringLiteral("Timer2"));
}

void F9::frameTick()
{
    model_.fireworks.Timer2_Timer();
    if (model_.fireworks.Timer2Enabled())
        Timer2_->start(int(qMax<qint64>(1, model_.fireworks.msUntilNextFrame())));
    else
        render();
}

bool F9::IsLobbyMinimized() const { return SeenMinimised(*this, wm_); }

} // namespace kv
