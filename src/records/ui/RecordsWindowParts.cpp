#include "records/ui/RecordsWindowParts.h"

#include "engine/TableEngine.h"
#include "records/ReplayModel.h"
#include "records/ReviewModel.h"
#include "records/ui/ReplayFrame.h"
#include "records/ui/ReviewFrame.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace kv {

namespace {

// A tool key of the table: a small label that acts on a released left click.
QLabel* toolKey(const QString& caption, const QString& tip, QWidget* parent)
{
    auto* key = new QLabel(caption, parent);
    key->setAlignment(Qt::AlignCenter);
    key->setToolTip(tip);
    key->setStyleSheet(QStringLiteral("QLabel { color: #ffffff; background: #a0703c; border: 1px solid #5a321e; }"
                                      "QLabel:disabled { color: #c8b496; }"));
    key->setAttribute(Qt::WA_Hover);
    return key;
}

}  // namespace

RecordsWindowParts::RecordsWindowParts(QWidget& tableWindow, Globals& g, TableEngine& table, TableSession& session,
                                       ReplayModel& replay, ReviewModel& review, const QString& programFolder,
                                       RecordsWindowPort& port)
    : QObject(&tableWindow), window_(tableWindow), t_(table), replay_(replay), port_(port)
{
    replayFrame_ = new ReplayFrame(g, table, session, replay, review, programFolder, &tableWindow);
    reviewFrame_ = new ReviewFrame(g, session, review, &tableWindow);
    connect(replayFrame_, &ReplayFrame::changed, this, &RecordsWindowParts::changed);
    connect(reviewFrame_, &ReviewFrame::changed, this, &RecordsWindowParts::changed);
    lblF2_ = toolKey(QStringLiteral("F8"), QStringLiteral("Prethodne ruke"), &tableWindow);
    lblF3_ = toolKey(QStringLiteral("R"), QStringLiteral("Reklamiraj ruku sudiji"), &tableWindow);
    lblF2_->installEventFilter(this);
    lblF3_->installEventFilter(this);
    tableWindow.installEventFilter(this);
}

bool RecordsWindowParts::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F8) {
        if (t_.frmMenu.mnPrethodneRuke.Enabled) {
            replay_.mnPrethodneRuke_Click();
            emit changed();
        }
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lblF2_ && lblF2_->isEnabled()) {
            replay_.mnPrethodneRuke_Click();
            emit changed();
            return true;
        }
        if (watched == lblF3_) {
            port_.OpenComplaintDialog();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void RecordsWindowParts::render()
{
    replayFrame_->render();
    reviewFrame_->render();
    // The tool keys stand above the side keys F4 and F5, clear of the call
    // buttons and of the chat's palette keys to their right.
    lblF2_->setGeometry(482, 664, 28, 20);
    lblF2_->setEnabled(t_.lblF[2].Enabled && t_.PicF[2].Enabled && t_.frmMenu.mnPrethodneRuke.Enabled);
    QFont f = lblF2_->font();
    f.setBold(t_.lblF[2].FontBold);
    lblF2_->setFont(f);
    lblF3_->setGeometry(514, 664, 28, 20);
    lblF3_->setVisible(t_.PicF[3].Visible);
}

}  // namespace kv

#include "table/ui/Form1.h"

namespace kv {

void RenderWithWindow(Form1& window, std::function<void()> render)
{
    // Drawn after whatever else the window draws at the end of a render.
    window.onRender = [render = std::move(render), before = window.onRender] {
        if (before)
            before();
        render();
    };
}

RecordsWindowParts* AttachRecordsWindowParts(Form1& window, Globals& g, TableEngine& table, TableSession& session,
                                             ReplayModel& replay, ReviewModel& review, const QString& programFolder,
                                             RecordsWindowPort& port)
{
    auto* parts = new RecordsWindowParts(window, g, table, session, replay, review, programFolder, port);
    QObject::connect(parts, &RecordsWindowParts::changed, &window, [&window] { window.render(); });
    RenderWithWindow(window, [parts] { parts->render(); });
    return parts;
}

}  // namespace kv
