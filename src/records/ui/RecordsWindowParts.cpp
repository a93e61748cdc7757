/*
 * Builds the records parts on the table window (the previous-hands frame, the saved-games frame
 * and the F8 and R side keys) and ties them to the window's render cycle. Each frame's changed
 * signal is re-emitted as the parts' own, and AttachRecordsWindowParts turns that into a full
 * window render. render() then draws both frames and the keys from TableEngine state. bind() maps
 * the table's control names onto these widgets in the window's binding and records which model
 * fields stay undrawn, with a reason for each.
 */
#include "records/ui/RecordsWindowParts.h"

#include "engine/TableEngine.h"
#include "shell/ui/ControlBinding.h"
#include "records/ReplayModel.h"
#include "records/ReviewModel.h"
#include "records/ui/ReplayFrame.h"
#include "records/ui/ReviewFrame.h"
#include "shell/ui/PictureButton.h"
#include "table/ui/Form1.h"

#include <QLabel>
#include <QTableWidget>

namespace kv {

RecordsWindowParts::RecordsWindowParts(Form1& tableWindow, Globals& g, TableEngine& table, TableSession& session,
                                       ReplayModel& replay, ReviewModel& review, const QString& programFolder,
                                       RecordsWindowPort& port)
    : QObject(&tableWindow), t_(table), replay_(replay), port_(port)
{
    // Both frames are children of the table window, as is this object.
    replayFrame_ = new ReplayFrame(g, table, session, replay, review, programFolder, &tableWindow);
    reviewFrame_ = new ReviewFrame(g, session, review, &tableWindow);
    connect(replayFrame_, &ReplayFrame::changed, this, &RecordsWindowParts::changed);
    connect(reviewFrame_, &ReviewFrame::changed, this, &RecordsWindowParts::changed);
    // The side keys F8 and R stand above F4 and F5, clear of the call
    // buttons and of the chat's palette keys to their right. The key F8
    // also offers the complaint key for the hand it shows, or takes it away.
    ImgF2_ = tableWindow.addSideButton(2, QStringLiteral("F8"), QStringLiteral("Prethodne ruke"),
                                       QRect(482, 664, 28, 20));
    ImgF3_ = tableWindow.addSideButton(3, QStringLiteral("R"), QStringLiteral("Reklamiraj ruku sudiji"),
                                       QRect(514, 664, 28, 20));
    // Side key indices match the addSideButton calls above: 2 is F8 and 3 is R.
    connect(&tableWindow, &Form1::sideKeyReleased, this, [this](int index) {
        if (index == 2) {
            replay_.mnPrethodneRuke_Click();
            // The previous-hands step runs first, so updateComplaintKey sees the hand that is now
            // shown.
            replay_.updateComplaintKey();
        } else if (index == 3) {
            // The parts only report the press; opening the dialog is left to the port.
            port_.OpenComplaintDialog();
        }
    });
}

void RecordsWindowParts::render()
{
    replayFrame_->render();
    reviewFrame_->render();
    drawKeys();
}

void RecordsWindowParts::drawKeys()
{
    // A spectator's table shows no "F8"; "F8" acts once a hand is recorded.
    const auto draw = [](PictureButton* key, const PictureState& box, const LabelState& caption, bool enabled) {
        // A key shows only when both its picture and its caption are visible in the model.
        key->setVisible(box.Visible && caption.Visible);
        key->setButtonEnabled(enabled);
        QFont f = key->caption()->font();
        // The font is replaced only when the boldness differs, so a key that has not changed keeps
        // its font across renders.
        if (f.bold() != caption.FontBold) {
            f.setBold(caption.FontBold);
            key->caption()->setFont(f);
        }
    };
    // F8 also needs the menu's mnPrethodneRuke enabled, so the key is never enabled while that
    // menu item is disabled.
    draw(ImgF2_, t_.PicF[2], t_.lblF[2],
         t_.lblF[2].Enabled && t_.PicF[2].Enabled && t_.frmMenu.mnPrethodneRuke.Enabled);
    // R needs only its picture and its caption enabled.
    draw(ImgF3_, t_.PicF[3], t_.lblF[3], t_.PicF[3].Enabled && t_.lblF[3].Enabled);
}

void RecordsWindowParts::bind(ControlBinding& b)
{
    // Frame3 or any seat name redraws the whole replay frame.
    b.bind(QStringList{QStringLiteral("Frame3"), QStringLiteral("Igrac3(1)"), QStringLiteral("Igrac3(2)"),
                       QStringLiteral("Igrac3(3)")},
           {replayFrame_}, [this] { replayFrame_->render(); });
    b.bind(QStringList{QStringLiteral("PicF(2)"), QStringLiteral("lblF(2)"), QStringLiteral("PicF(3)"),
                       QStringLiteral("lblF(3)")},
           {ImgF2_, ImgF3_}, [this] { drawKeys(); });
    // Any of these four names redraws the saved-games frame together with its grid and count
    // label.
    b.bind(QStringList{QStringLiteral("GridPP"), QStringLiteral("lblUkPartija1"), QStringLiteral("Frame4.Visible"),
                       QStringLiteral("Frame4.OnTop")},
           std::vector<QObject*>{reviewFrame_, reviewFrame_->grid(), reviewFrame_->gameCount()},
           [this] { reviewFrame_->render(); });

    // One reason text shared by the look-only fields of Igrac3 and lblUkPartija1 below.
    const QString design = QStringLiteral("the design's look; the model never changes it");
    b.ignores(QStringLiteral("Frame3"), QStringLiteral("Enabled"),
              QStringLiteral("the frame's buttons step whenever it shows; the model never disables it"));
    b.ignores(QStringLiteral("Frame3"), QStringLiteral("Picture"),
              QStringLiteral("the frame's back is the window's design; the model never sets a picture"));
    const QString names = QStringLiteral("the frame paints each seat's name (underlined for the dealer) in the "
                                         "seat's row; the model never hides or disables one");
    b.ignores(QStringLiteral("Igrac3"), QStringLiteral("Visible"), names);
    b.ignores(QStringLiteral("Igrac3"), QStringLiteral("Enabled"), names);
    const QString rows = QStringLiteral("the frame stacks the seats' rows by the seat view rotation");
    b.ignores(QStringLiteral("Igrac3"), QStringLiteral("Left"), rows);
    b.ignores(QStringLiteral("Igrac3"), QStringLiteral("Top"), rows);
    for (const char* field : {"FontBold", "ForeColor", "BackStyle"})
        b.ignores(QStringLiteral("Igrac3"), QLatin1String(field), design);
    // The same four entries for keys 2 and 3, under names built as lblF(2), PicF(2) and so on.
    for (const QString& key : {QStringLiteral("2"), QStringLiteral("3")}) {
        const QString lbl = QStringLiteral("lblF(") + key + QLatin1Char(')');
        b.ignores(lbl, QStringLiteral("Caption"),
                  QStringLiteral("the keys' captions are the design's (\"F8\", \"R\"); the model never writes them"));
        b.ignores(lbl, QStringLiteral("Left"), QStringLiteral("the key stands above the side keys, where the "
                                                              "window's design puts it"));
        b.ignores(lbl, QStringLiteral("Top"), QStringLiteral("the key stands above the side keys, where the "
                                                             "window's design puts it"));
        b.ignores(QStringLiteral("PicF(") + key + QLatin1Char(')'), QStringLiteral("Picture"),
                  QStringLiteral("the key's look is the design's; the model only sets the normal face at start-up"));
    }
    b.ignores(QStringLiteral("GridPP"), QStringLiteral("Visible"),
              QStringLiteral("the saved games show with their frame (Frame4); the model never hides the list "
                             "alone"));
    b.ignores(QStringLiteral("Frame4.OnTop"), QStringLiteral("Value"),
              QStringLiteral("a bring-to-front: the frame rises over the table as it opens, and nothing sends it "
                             "back"));
    b.ignores(QStringLiteral("lblUkPartija1"), QStringLiteral("Left"),
              QStringLiteral("the count stands beside its caption, where the frame's design puts it"));
    b.ignores(QStringLiteral("lblUkPartija1"), QStringLiteral("Top"),
              QStringLiteral("the count stands beside its caption, where the frame's design puts it"));
    for (const char* field : {"FontBold", "FontUnderline", "ForeColor", "BackStyle"})
        b.ignores(QStringLiteral("lblUkPartija1"), QLatin1String(field), design);
}

}  // namespace kv

namespace kv {

void RenderWithWindow(Form1& window, std::function<void()> render)
{
    // Drawn after whatever else the window draws at the end of a render.
    window.addPart(std::move(render));
}

RecordsWindowParts* AttachRecordsWindowParts(Form1& window, Globals& g, TableEngine& table, TableSession& session,
                                             ReplayModel& replay, ReviewModel& review, const QString& programFolder,
                                             RecordsWindowPort& port)
{
    // The window becomes the parts' parent and so owns them.
    auto* parts = new RecordsWindowParts(window, g, table, session, replay, review, programFolder, port);
    QObject::connect(parts, &RecordsWindowParts::changed, &window, [&window] { window.render(); });
    // Bound after construction, once both frames exist.
    parts->bind(window.binding());
    // The review frame also takes the window's menu bar labels 0 and 2.
    parts->reviewFrame()->bindMenuLabels(window.menuBarLabel(0), window.menuBarLabel(2));
    return parts;
}

}  // namespace kv
