/*
 * Draws the table model's disconnection state in a framed panel: the log, the countdown and the
 * list of awaited players. It also passes the log's clicks back to the table events. The panel
 * holds no state of its own. Each render copies the visibility, text, colour and list contents
 * from the model, and changes a widget only where it differs from what it already shows.
 */
#include "table/ui/DisconnectionPanel.h"

#include "engine/TableEngine.h"
#include "shell/ui/ControlBinding.h"
#include "table/ui/TableDrawing.h"
#include "table/TableEvents.h"

#include <QLabel>
#include <QMouseEvent>
#include <QListWidget>
#include <QTextEdit>

namespace kv {

namespace {
constexpr int kWidth = 360;
constexpr int kHeight = 190;
}  // namespace

DisconnectionPanel::DisconnectionPanel(TableEngine& table, TableEvents& events, QWidget* parent)
    : QFrame(parent), t_(table), ev_(events)
{
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    setObjectName(QStringLiteral("Frame22"));
    setAutoFillBackground(true);
    // Only the frame named Frame22 takes the dark back and yellow border; every QLabel inside
    // takes the yellow bold text.
    setStyleSheet(QStringLiteral("#Frame22 { background: #1e4620; border: 2px solid #ffff00; }"
                                 "QLabel { color: #ffff00; font-weight: bold; }"));
    resize(kWidth, kHeight);
    auto* caption = new QLabel(QStringLiteral("Prekid konekcije igrača:"), this);
    caption->setGeometry(10, 6, 240, 20);
    Text11_ = new QTextEdit(this);
    Text11_->setReadOnly(true);
    Text11_->setGeometry(10, 30, 240, 150);
    logViewport_ = Text11_->viewport();
    // The text box's mouse events arrive at its viewport, not the box itself, so the filter
    // watches the viewport.
    logViewport_->installEventFilter(this);
    lblOdbrojava_ = new QLabel(this);
    lblOdbrojava_->setAlignment(Qt::AlignCenter);
    lblOdbrojava_->setStyleSheet(QStringLiteral("font-size: 28px; color: #ff4040; font-weight: bold;"));
    lblOdbrojava_->setGeometry(260, 30, 90, 40);
    ListKon_ = new QListWidget(this);
    ListKon_->setGeometry(260, 80, 90, 100);
    // Hidden until a render finds Frame22 visible in the model.
    hide();
}

void DisconnectionPanel::render()
{
    setVisible(t_.Frame22.Visible);
    setEnabled(t_.Frame22.Enabled);
    // Over the middle of the table's felt, left of the score sheet.
    if (parentWidget())
        move((parentWidget()->width() * 2 / 3 - width()) / 2, (parentWidget()->height() - height()) / 2 - 60);
    // Resetting the text only when it differs keeps the member's scroll position. Moving the
    // cursor to the end brings the newest line into view.
    if (Text11_->toPlainText() != t_.Text11.Text) {
        Text11_->setPlainText(t_.Text11.Text);
        Text11_->moveCursor(QTextCursor::End);
    }
    Text11_->setVisible(t_.Text11.Visible);
    Text11_->setEnabled(t_.Text11.Enabled);
    // The log box's colour of the design; another colour shows as it is.
    const QString back = t_.Text11.BackColor == kChatBack ? QString() : QStringLiteral("QTextEdit { background: %1; }").arg(vbColour(t_.Text11.BackColor).name());
    if (Text11_->styleSheet() != back)
        Text11_->setStyleSheet(back);
    drawLabelState(lblOdbrojava_, ev_.lblOdbrojava);
    QStringList shown;
    for (int i = 0; i < ListKon_->count(); ++i)
        shown << ListKon_->item(i)->text();
    // Rebuilt only when the item texts differ, so an unchanged list keeps its selection and
    // scroll.
    if (shown != t_.ListKon) {
        ListKon_->clear();
        ListKon_->addItems(t_.ListKon);
    }
    // Raising the panel keeps it above the other table widgets while it is shown.
    if (t_.Frame22.Visible)
        raise();
}

void DisconnectionPanel::bind(ControlBinding& b)
{
    b.bind(QStringList{QStringLiteral("Frame22"), QStringLiteral("Text11"), QStringLiteral("lblOdbrojava"),
                       QStringLiteral("ListKon")},
           {this, Text11_, lblOdbrojava_, ListKon_}, [this] { render(); });
    // Records each model field the panel does not draw, with the reason.
    b.ignores(QStringLiteral("Frame22"), QStringLiteral("Picture"),
              QStringLiteral("the panel's back is the window's design; the model never sets a picture"));
    const QString inPanel = QStringLiteral("the countdown stands in the panel, where the window's design puts it");
    b.ignores(QStringLiteral("lblOdbrojava"), QStringLiteral("Left"), inPanel);
    b.ignores(QStringLiteral("lblOdbrojava"), QStringLiteral("Top"), inPanel);
    for (const char* field : {"FontBold", "FontUnderline", "ForeColor", "BackStyle"})
        b.ignores(QStringLiteral("lblOdbrojava"), QLatin1String(field),
                  QStringLiteral("the design's look; the model never changes it"));
}

bool DisconnectionPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != logViewport_)
        return false;
    // A left release counts as a click but is not consumed, so the text box still handles it.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        ev_.Text11_Click();
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // A double click is consumed, and the panel renders at once to show what the handler
        // changed.
        ev_.Text11_DblClick();
        render();
        return true;
    }
    return false;
}

}  // namespace kv
