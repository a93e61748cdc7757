// The lobby window's one binding: every control of the lobby's model and of
// the window's own model, and every menu holder item its menus show, with
// the code that puts it on its widgets. render() draws through it, in the
// order of the lists.
#include "lobby/LobbyModel.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyListModel.h"
#include "lobby/ui/LobbyListView.h"
#include "lobby/ui/LobbyListPopups.h"
#include "lobby/ui/LobbyMenus.h"
#include "shell/ui/PictureButton.h"
#include "shell/ui/SkinPictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

namespace kv {

namespace {

// A colour value of the model (blue, green, red) as a style sheet colour.
QString cssColour(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)).name();
}

void setStyleIfChanged(QWidget& w, const QString& style)
{
    if (w.styleSheet() != style)
        w.setStyleSheet(style);
}

// How a label of the design looks beyond its model state: the back colour
// its opaque background shows, the colour of its text while disabled, and
// whether it carries a border.
struct LabelLook {
    QString back;
    QString disabledColour = QStringLiteral("#808080");
    bool border = false;
};

// Puts every field of a label's state on its widget; `size` is the design's.
void drawLabel(QLabel& w, const LabelState& s, QSize size, const LabelLook& look)
{
    if (w.text() != s.Caption)
        w.setText(s.Caption);
    w.setGeometry(F9::px(s.Left), F9::px(s.Top), size.width(), size.height());
    w.setVisible(s.Visible);
    w.setEnabled(s.Enabled);
    QFont f = w.font();
    f.setBold(s.FontBold);
    f.setUnderline(s.FontUnderline);
    if (f != w.font())
        w.setFont(f);
    QString style = QStringLiteral("QLabel { color: %1; background: %2; border: %3; }")
                        .arg(cssColour(s.ForeColor),
                             s.BackStyle == 1 ? look.back : QStringLiteral("transparent"),
                             look.border ? QStringLiteral("1px solid black") : QStringLiteral("none"));
    style += QStringLiteral(" QLabel:disabled { color: %1; }").arg(look.disabledColour);
    setStyleIfChanged(w, style);
}

// A label's picture, set only when it is another: setting one draws the
// label again.
void setPixmapIfChanged(QLabel& w, const QPixmap& p)
{
    if (w.pixmap().cacheKey() != p.cacheKey())
        w.setPixmap(p);
}

// The flash picture's pictures: the turn light's lamps, "on" (0) and "off" (1).
QPixmap lamp(int picture)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(6, 6), 9);
    glow.setColorAt(0, picture == 0 ? QColor(210, 255, 190) : QColor(120, 120, 110));
    glow.setColorAt(1, picture == 0 ? QColor(20, 170, 30) : QColor(50, 55, 45));
    g.setBrush(glow);
    g.setPen(QPen(QColor(30, 40, 20), 1));
    g.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return p;
}

// A panel or picture over the others: it comes up in front and goes to the
// back of the stack as it is hidden (so the stacking follows the state both
// ways). Only a change moves it: restacking makes the window draw again all
// that the widget covers, and two widgets put at the back on every render
// would swap places (and draw the window again) on every frame.
void showInFront(QWidget& w, bool shown)
{
    if (shown == !w.isHidden())
        return;
    w.setVisible(shown);
    shown ? w.raise() : w.lower();
}

// The menu bar's labels' widths in twips (the captions' design boxes).
constexpr int kLabel5Width[5] = {1005, 1245, 150, 825, 525};

}  // namespace

void F9::bindControls()
{
    ControlBinding& b = binding_;
    b.setControls(lobby_.controls());
    b.addControls(model_.controls());

    // --- the lobby's model -------------------------------------------------------
    const auto label5 = [this](int i) { return std::vector<QObject*>{Label5_[size_t(i)]}; };
    const auto drawLabel5 = [this](int i) {
        drawLabel(*Label5_[size_t(i)], lobby_.Label5[size_t(i)],
                  QSize(px(kLabel5Width[i]), px(LobbyModel::kMenuHeight)),
                  {QStringLiteral("#e0e0e0"), QStringLiteral("#7a6a50"), lobby_.Label5Border[size_t(i)]});
    };
    b.bind(QStringLiteral("Label5"), 0, 4, label5, drawLabel5);
    b.bind(QStringLiteral("Label5Border"), 0, 4, label5, drawLabel5);
    b.bind(QStringLiteral("Label9"), {Label9_}, [this] { Label9_->setText(lobby_.Label9.Caption); });
    b.bind(QStringLiteral("Label10"), {Label10_}, [this] { Label10_->setText(lobby_.Label10.Caption); });
    b.bind(QStringLiteral("Text1"), {Text1_}, [this] {
        const TextBoxState& t = lobby_.Text1;
        Text1_->setEnabled(t.Enabled);
        Text1_->setVisible(t.Visible);
        setStyleIfChanged(*Text1_, QStringLiteral("QLineEdit { background: %1; border: 1px solid #8a641f; }")
                                       .arg(cssColour(t.BackColor)));
    });
    b.ignores(QStringLiteral("Text1"), QStringLiteral("Text"),
              QStringLiteral("the member's typing lives in the input itself: its keys, the history and the "
                             "palettes edit it there, and no handler of the lobby writes it"));
    b.bind(QStringLiteral("Picture4"), {Image6_}, [this] {
        Image6_->setEnabled(lobby_.Picture4.Enabled);
        Image6_->setVisible(lobby_.Picture4.Visible);
    });
    b.ignores(QStringLiteral("Picture4"), QStringLiteral("Picture"),
              QStringLiteral("its pictures 1 and 3 are the button's enabled and disabled looks, which change "
                             "together with Enabled and are drawn by it"));
    b.bind(QStringLiteral("Picture9"), {Image8_}, [this] { Image8_->setEnabled(lobby_.Picture9.Enabled); });
    b.bind(QStringLiteral("Image10"), {Image10_}, [this] {
        // The club messages and the chat target close the sound palette; its
        // button opens it.
        const bool shown = lobby_.Image10.Visible;
        if (shown && !Image10_->isVisible())
            Image2_->close();
        else if (!shown)
            Image10_->close();
        showInFront(*Image10_, shown);
    });
    b.bind(QStringLiteral("Label4"), {Label4_}, [this] { Label4_->setText(lobby_.Label4.Caption); });
    b.bind(QStringLiteral("Igrac23"), {Igrac23_}, [this] { Igrac23_->setText(lobby_.Igrac23.Caption); });
    b.bind(QStringLiteral("ImeIgraca"), {ImeIgraca_},
           [this] { drawLabel(*ImeIgraca_, lobby_.ImeIgraca, QSize(110, 18), {QStringLiteral("#8cc290")}); });
    for (int i : {2, 3})
        b.bind(ControlList::indexed(QStringLiteral("Label1"), i), {Label1_[size_t(i)]},
               [this, i] { Label1_[size_t(i)]->setText(lobby_.Label1[size_t(i)].Caption); });
    b.bind(QStringLiteral("ListsToolTip"), {Rt1_[0], Rt1_[1], Grid1_, Grid2_}, [this] {
        const QString& tip = lobby_.ListsToolTip;
        for (LobbyListModel* m : {players_, tables_})
            m->setToolTip(tip);
        for (QWidget* w : std::initializer_list<QWidget*>{Rt1_[0], Rt1_[1], Grid1_, Grid2_})
            w->setToolTip(tip);
    });
    b.bind(QStringLiteral("Grid1"), {Grid1_}, [this] { players_->refresh(); });
    b.bind(QStringLiteral("Grid2"), {Grid2_}, [this] { tables_->refresh(); });
    b.bind(QStringLiteral("TextP"), {TextP_}, [this] {
        const PictureState& p = lobby_.TextP;
        if (p.Picture == 0 || p.Picture == 1) {
            if (lamps_[size_t(p.Picture)].isNull())
                lamps_[size_t(p.Picture)] = lamp(p.Picture);
            setPixmapIfChanged(*TextP_, lamps_[size_t(p.Picture)]);
        } else {
            if (!TextP_->pixmap().isNull())
                TextP_->clear();
        }
        TextP_->setEnabled(p.Enabled);
        showInFront(*TextP_, p.Visible);
    });
    b.bind(QStringLiteral("Picture8"), {Picture8_}, [this] {
        // Raised when it comes up; a panel already up keeps its place under
        // what came up later (the fireworks).
        showInFront(*Picture8_, lobby_.Picture8.Visible);
    });
    b.bind(QStringLiteral("Label7"), {Label7_},
           [this] { drawLabel(*Label7_, lobby_.Label7, QSize(356, 40), {QStringLiteral("#8cc290")}); });
    b.bind(QStringLiteral("Frame1"), {Frame1_}, [this] { Frame1_->setText(lobby_.Frame1.Caption); });
    b.bind(QStringLiteral("Timer1"), {Timer1_}, [this] {
        if (lobby_.Timer1Enabled != Timer1_->isActive())
            lobby_.Timer1Enabled ? Timer1_->start() : Timer1_->stop();
    });

    // --- the window's own model --------------------------------------------------
    b.bind(QStringLiteral("FMin"), {FMin_}, [this] { setPixmapIfChanged(*FMin_, pictures_.Slika(model_.FMinFace)); });
    b.bind(QStringLiteral("FKraj"), {FKraj_}, [this] { setPixmapIfChanged(*FKraj_, pictures_.Slika(model_.FKrajFace)); });
    b.bind(QStringLiteral("Label2"), {Label2_}, [this] { Label2_->setText(model_.Label2.Caption); });
    const auto slider = [](QScrollBar* s, int value) {
        const QSignalBlocker quiet(s);
        s->setValue(value);
    };
    b.bind(QStringLiteral("HScroll1"), {HScroll1_}, [this, slider] { slider(HScroll1_, model_.HScroll1Value); });
    b.bind(QStringLiteral("HScroll2"), {HScroll2_}, [this, slider] { slider(HScroll2_, model_.HScroll2Value); });
    b.bind(QStringLiteral("Picture1"), {Picture1_}, [this] { Picture1_->setVisible(model_.Picture1Visible); });
    b.bind(QStringLiteral("cc11"), {cmdDa_}, [this] { cmdDa_->setFace(pictures_.Slika(model_.cc11Face)); });
    b.bind(QStringLiteral("cc22"), {cmdNe_}, [this] { cmdNe_->setFace(pictures_.Slika(model_.cc22Face)); });
    const auto caption = [](PictureButton* button, const LabelState& s) {
        button->setCaptionTop(s.Top);
        QLabel* c = button->caption();
        drawLabel(*c, s, QSize(button->width(), qMax(0, button->height() - px(s.Top))), {QStringLiteral("#e0e0e0")});
        // The caption spans its button: it keeps the left edge.
        c->move(0, c->y());
    };
    b.bind(QStringLiteral("cc1"), {cmdDa_}, [this, caption] { caption(cmdDa_, model_.cc1); });
    b.bind(QStringLiteral("cc2"), {cmdNe_}, [this, caption] { caption(cmdNe_, model_.cc2); });
    for (const char* name : {"cc1", "cc2"})
        b.ignores(QString::fromLatin1(name), QStringLiteral("Left"),
                  QStringLiteral("the caption is centred on its button; only its height moves with a press"));
    b.bind(QStringLiteral("Picture7"), {Picture7_}, [this] {
        showInFront(*Picture7_, model_.fireworks.Picture7Visible);
        Picture7_->update();
    });
    b.bind(QStringLiteral("Timer2"), {Timer2_}, [this] {
        const bool on = model_.fireworks.FrameClockOn;
        if (on && !Timer2_->isActive())
            Timer2_->start(0);
        else if (!on && Timer2_->isActive())
            Timer2_->stop();
    });

    // --- the menu holder's items the window's menus show -----------------------
    std::vector<MirroredItem> items = menus_->mirroredItems(frmMenu_);
    const std::vector<MirroredItem>& popups = listPopups_->mirroredItems();
    items.insert(items.end(), popups.begin(), popups.end());
    ControlList shown;
    for (const MirroredItem& m : items) {
        shown.drawn(m.name, *m.item);
        b.bind(m.name, {m.action}, [m] { drawMirroredItem(m); });
        if (m.action->isSeparator())
            for (const char* field : {"Caption", "Enabled", "Checked"})
                b.ignores(m.name, QString::fromLatin1(field),
                          QStringLiteral("a separator line shows no text, takes no click and has no mark"));
    }
    b.addControls(shown);
}

}  // namespace kv
