#include "table/ui/Form1.h"

#include "chat/ui/ChatInputKeys.h"
#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "session/Globals.h"
#include "shell/ui/WindowOutline.h"
#include "table/DeckStyle.h"
#include "table/TableLayout.h"
#include "table/TableSession.h"
#include "table/ui/TalonFlipPainter.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QTableWidget>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

namespace kv {

namespace {

// Colours of the original are &HBBGGRR.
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
    grid->setStyleSheet(QStringLiteral("QTableWidget { background: #f5f0dc; gridline-color: #b4aa96; font-size: 11px; }"));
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

void ClickLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick)
        onClick();
    QLabel::mouseReleaseEvent(e);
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
    const QString labelStyle = QStringLiteral("color: #ffff00; font-weight: bold; font-size: 12px;");
    for (int i = 1; i <= 12; ++i) {
        P_[i] = new QLabel(this);
        P_[i]->hide();
    }
    for (int i = 1; i <= 3; ++i) {
        P1_[i] = new QLabel(this);
        P1_[i]->hide();
        Igrac_[i] = new QLabel(this);
        Igrac1_[i] = new QLabel(this);
        Igrac2_[i] = new QLabel(this);
        Konrez_[i] = new QLabel(this);
        Vreme_[i] = new QLabel(this);
        Faca1_[i] = new QLabel(this);
        for (QLabel* l : {Igrac_[i], Igrac1_[i], Vreme_[i]})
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
        L_[i] = new ClickLabel(this);
        L_[i]->setAlignment(Qt::AlignCenter);
        L_[i]->onClick = [this, i] {
            t_.L_MouseUp(i);
            render();
        };
    }
    Status_ = new QLabel(this);
    Status_->setStyleSheet(QStringLiteral("color: #ffffff; font-weight: bold; font-size: 13px;"));
    Kraj_ = new QLabel(this);
    Kraj_->setAlignment(Qt::AlignCenter);
    Kraj_->setStyleSheet(QStringLiteral("color: #ffff00; background: #802020; font-weight: bold; font-size: 16px;"));
    IgraSe_ = new QLabel(this);
    IgraSe_->setStyleSheet(QStringLiteral("color: #f0dcaa; font-size: 11px;"));

    // Title buttons on the right tab: minimise and close.
    FMin_ = new ClickLabel(QStringLiteral("_"), this);
    FKraj_ = new ClickLabel(QStringLiteral("x"), this);
    for (ClickLabel* b : {FMin_, FKraj_}) {
        b->setAlignment(Qt::AlignCenter);
        b->setStyleSheet(QStringLiteral("color: #f0dcaa; font-weight: bold; background: #5a321e;"));
    }
    FMin_->setGeometry(898, 1, 15, 19);
    FKraj_->setGeometry(917, 1, 15, 19);
    FMin_->onClick = [this] { showMinimized(); };
    FKraj_->onClick = [this] {
        if (onKraj)
            onKraj();
    };

    // Table chat: the pane and the input below the score sheet.
    Text2_ = new QTextEdit(this);
    Text2_->setReadOnly(true);
    Text2_->setGeometry(628, 616, 304, 74);
    auto* links = new ChatPaneLinks(*Text2_, [this](const QString& address) {
        if (openUrl)
            openUrl(address);
    });
    links->onDoubleClick = [this] {
        // The pane's text goes to the archive; the pictures are not kept.
        chatArchive_ += QStringLiteral("\r\n") + Text2_->toPlainText().remove(QChar(QChar::ObjectReplacementCharacter));
        t_.Text2.Text.clear();
        Text2_->clear();
        if (Text1_->isEnabled())
            Text1_->setFocus();
    };
    Text1_ = new QLineEdit(this);
    Text1_->setGeometry(628, 692, 304, 18);
    Text1_->setEnabled(false);
    connect(Text1_, &QLineEdit::textEdited, this, [this] { Text1_Change(); });
    connect(Text1_, &QLineEdit::returnPressed, this, [this] { Text1_Enter(); });
    new ChatInputKeys(*Text1_, inputHistory_);

    // The previous-hands frame and the saved-games frame.
    Frame3_ = new QFrame(this);
    Frame3_->setFrameShape(QFrame::Box);
    Frame3_->setStyleSheet(QStringLiteral("QFrame { background: #f5f0dc; }"));
    Grid5_ = makeGrid(Frame3_, 11, 5);
    Frame3_->hide();
    Frame4_ = new QFrame(this);
    Frame4_->setFrameShape(QFrame::Box);
    Frame4_->setStyleSheet(QStringLiteral("QFrame { background: #f5f0dc; }"));
    auto* caption = new QLabel(QStringLiteral("Pregled partija:"), Frame4_);
    caption->setGeometry(8, 4, 200, 18);
    caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    GridPP_ = makeGrid(Frame4_, 1, 5);
    GridPP_->horizontalHeader()->show();
    lblUkPartija1_ = new QLabel(Frame4_);
    Frame4_->hide();
}

int Form1::load()
{
    TableSessionHooks& h = s_.hooks;
    h.ApplyRegion = [this](const QByteArray& data) { setMask(regionFromData(data)); };
    h.ShowWindow = [this] {
        move(px(s_.WindowLeft), px(s_.WindowTop));
        render();
        show();
    };
    if (!h.MessageBox)
        h.MessageBox = [this](const QString& text, const QString& title) {
            QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, this);
            box.setWindowModality(Qt::ApplicationModal);
            box.exec();
        };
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
        label->setGeometry(px(p.Left), px(p.Top), px(s_.CardWidth), pm.height());
        label->show();
    };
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
        Igrac1_[i]->setStyleSheet(QStringLiteral("color: %1; font-weight: bold; font-size: 12px;")
                                      .arg(vbColour(t_.Igrac1[i].ForeColor).name()));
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
    label(Kraj_, t_.Kraj, layout::kKraj);
    label(IgraSe_, t_.Igra_se, layout::kIgraSe);
    if (t_.Text2.Text.isEmpty())
        Text2_->clear();
    Text1_->setEnabled(t_.Text1.Enabled);

    Frame3_->setGeometry(px(layout::kFrame3.Left), px(layout::kFrame3.Top), px(layout::kFrame3.Width),
                         px(layout::kFrame3.Height));
    Frame3_->setVisible(t_.Frame3.Visible);
    const GridModel& g5 = s_.Grid5;
    Grid5_->setRowCount(g5.Rows());
    Grid5_->setColumnCount(g5.Cols());
    Grid5_->setGeometry(6, 6, Frame3_->width() - 12, Frame3_->height() - 12);
    for (int c = 0; c < g5.Cols(); ++c) {
        Grid5_->setColumnWidth(c, std::max(1, px(g5.ColWidth[c])));
        for (int row = 0; row < g5.Rows(); ++row)
            setGridText(Grid5_, row, c, g5.cell(row, c), g5.ColAlignment[c]);
    }

    Frame4_->setGeometry(px(layout::kFrame4.Left), px(layout::kFrame4.Top), px(layout::kFrame4.Width),
                         px(layout::kFrame4.Height));
    Frame4_->setVisible(s_.Frame4Visible);
    if (s_.Frame4OnTop)
        Frame4_->raise();
    const GridModel& pp = s_.GridPP;
    GridPP_->setColumnCount(pp.Cols());
    GridPP_->setRowCount(std::max(0, pp.Rows() - 1));
    GridPP_->setHorizontalHeaderLabels(pp.Rows() > 0 ? pp.Text[0] : QStringList());
    GridPP_->setGeometry(8, 26, Frame4_->width() - 16, Frame4_->height() - 56);
    for (int c = 0; c < pp.Cols(); ++c) {
        GridPP_->setColumnWidth(c, std::max(1, px(pp.ColWidth[c])));
        for (int row = 1; row < pp.Rows(); ++row)
            setGridText(GridPP_, row - 1, c, pp.cell(row, c), pp.ColAlignment[c]);
    }
    lblUkPartija1_->setGeometry(8, Frame4_->height() - 26, 200, 20);
    lblUkPartija1_->setText(QStringLiteral("Ukupno partija: ") + s_.lblUkPartija1.Caption);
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

// The top strip drags the window.
void Form1::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && e->position().y() < 20)
        dragFrom_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
    else
        dragFrom_ = QPoint();
    QWidget::mousePressEvent(e);
}

void Form1::mouseMoveEvent(QMouseEvent* e)
{
    if ((e->buttons() & Qt::LeftButton) && !dragFrom_.isNull())
        move(e->globalPosition().toPoint() - dragFrom_);
    QWidget::mouseMoveEvent(e);
}

// ---------------------------------------------------------------------------
// TableView

void Form1::Pause(int ms)
{
    render();
    repaint();
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

void Form1::Repaint()
{
    render();
    repaint();
}

void Form1::PlaySoundFile(const QString&)
{
    // Sounds come with the platform's sound service.
}

void Form1::BringToFront()
{
    raise();
    activateWindow();
}

void Form1::AddTableChatLine(const QString& text, bool bold)
{
    t_.Text2.Text += (t_.Text2.Text.isEmpty() ? QString() : QStringLiteral("\n")) + text;
    AddTableChatLineTo(*Text2_, text, bold, g_.session.UserName, g_.table.PlayerNames, g_.window.DpiScale, smileys_);
    render();
}

void Form1::FocusChatInput()
{
    Text1_->setFocus();
}

void Form1::ShowPopupMenu(SeatMenu)
{
    // The seat menus belong to the menu holder window.
}

}  // namespace kv
