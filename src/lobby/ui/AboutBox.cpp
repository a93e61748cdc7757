/*
 * Builds the about dialog on the shared small-dialog frame. It hides the frame's status box,
 * buttons and labels, then places its own labels at design positions given in twips divided by 15,
 * adds a picture from the skin folder and adds two push buttons. "Izlaz" only reports the close to
 * the client. The web-address label is filtered by this dialog, so a mouse release on it asks the
 * client to open the address and goes no further. The system-information button is made but never
 * shown.
 */
#include "lobby/ui/AboutBox.h"

#include "shell/ui/PictureButton.h"
#include "shell/ui/SkinPictures.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kv {

namespace {
// The Android picture's place: under "Verzija za Android:", clear of the
// web address on its left and of "Izlaz" below.
const QRect kImage1(456, 164, 128, 128);

// Sets Arial at the given point size and weight, with a colour over a transparent background, and
// returns the same label so it can wrap an addLabel call.
QLabel* styled(QLabel* label, double points, bool bold, const char* colour = "white")
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(colour)));
    return label;
}
}  // namespace

AboutBox::AboutBox(Globals& g, const SkinPictures& pictures, const QString& webSite, LobbyDialogClient& client,
                   QWidget* parent)
    : SmallDialog(g, pictures, parent), webSite_(webSite), client_(client)
{
    setWindowTitle(QStringLiteral("O programu...."));
    statusBox()->hide();
    okButton()->hide();
    exitButton()->hide();
    // Runs before any of this dialog's own labels exist, so only the frame's labels are hidden;
    // the title follows on the next line.
    for (QLabel* label : findChildren<QLabel*>())
        if (label != titleLabel())
            label->hide();
    titleLabel()->hide();

    // Design places are twips at 15 to a pixel: 915 / 15 gives x 61 and 600 / 15 gives y 40.
    styled(addLabel(QStringLiteral("O programu...."), 915 / 15, 600 / 15, 300, 30), 15.75, true);
    styled(addLabel(QStringLiteral("Kvirol"), 2610 / 15, 1440 / 15, 200, 34), 18, false);
    lblVer_ = styled(addLabel(QStringLiteral("ver. ") + QString::number(kVersion), 6780 / 15, 1440 / 15, 140, 34),
                     18, false);
    // Spans the dialog's whole width from x 0, so the centring below is over the full dialog.
    label3_ = styled(addLabel(QStringLiteral("2025 - 2026"), 0, 1020 / 15, kWidth, 24), 12, true);
    label3_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    styled(addLabel(QStringLiteral("Autor:"), 2310 / 15, 2835 / 15, 200, 24), 12, false);
    label4_[0] = styled(addLabel(QStringLiteral("Razvojni tim Kvirola"), 2310 / 15, 3195 / 15, 240, 22), 11.25, false);
    label4_[1] = styled(addLabel(QStringLiteral("Klub Kvirol, Srbija"), 2310 / 15, 3555 / 15, 240, 22), 11.25, false);
    label5_ = styled(addLabel(QStringLiteral("Verzija za Android:"), 6180 / 15, 2100 / 15, 160, 20), 9.75, false);
    // The 200 × 200 picture, shown whole in the room under the label, above
    // "Izlaz".
    image1_ = new QLabel(this);
    image1_->setGeometry(kImage1);
    // If Android.png is missing or unreadable, the label stays empty but keeps its place.
    const QPixmap android(pictures.folder() + QStringLiteral("/Android.png"));
    if (!android.isNull())
        image1_->setPixmap(android.scaled(kImage1.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lblDisclaimer_ = styled(addLabel(QStringLiteral("Upozorenje: program je namenjen samo igri u Klubu. Svaka "
                                                    "zloupotreba programa je zabranjena i kažnjiva."),
                                     915 / 15, 5760 / 15, 340, 44),
                            8.25, false);
    lblDisclaimer_->setWordWrap(true);
    label1_ = styled(addLabel(webSite_, 2310 / 15, 4095 / 15, 300, 24), 12, false, "#c0c0ff");
    label1_->setCursor(Qt::PointingHandCursor);
    // Clicks reach eventFilter below, which watches only this label.
    label1_->installEventFilter(this);

    const QString buttonStyle = QStringLiteral("color: black; background: rgb(140, 194, 144); font: 12pt \"Arial\";");
    cmdOK_ = new QPushButton(QStringLiteral("Izlaz"), this);
    cmdOK_->setGeometry(6255 / 15, 4515 / 15, 1590 / 15, 465 / 15);
    cmdOK_->setStyleSheet(buttonStyle);
    // The dialog does not close itself; closing is left to the client.
    connect(cmdOK_, &QPushButton::clicked, this, [this] { client_.AboutClosed(); });
    cmdSysInfo_ = new QPushButton(QStringLiteral("System Info..."), this);
    cmdSysInfo_->setGeometry(6255 / 15, 5205 / 15, 1590 / 15, 465 / 15);
    cmdSysInfo_->setStyleSheet(buttonStyle);
    cmdSysInfo_->hide();
}

bool AboutBox::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == label1_ && e->type() == QEvent::MouseButtonRelease) {
        client_.OpenWebSite(webSite_);
        // Swallows the release, and the box stays open.
        return true;
    }
    return SmallDialog::eventFilter(watched, e);
}

}  // namespace kv
