#include "platform/ui/QtTrayIcon.h"

#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace kv {

namespace {
// A plain stand-in when the icon file is missing, so the tray never shows an
// empty square.
QIcon fallbackIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(0, 96, 0));
    QPainter p(&pixmap);
    p.setPen(Qt::white);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("K"));
    return QIcon(pixmap);
}
}  // namespace

QtTrayIcon::QtTrayIcon(TrayIconClicks& clicks) : TrayIcon(clicks) {}
QtTrayIcon::~QtTrayIcon() = default;

bool QtTrayIcon::iconShown() const
{
    // Qt keeps the icon "visible" when the notification area goes away (a
    // task bar restarted without its tray): the windows hidden into it then
    // could not be brought back.
    return icon_ && icon_->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayIcon::addIcon(const QString& iconFile, const QString& tip)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    QIcon icon;
    if (QFileInfo::exists(iconFile))
        icon = QIcon(iconFile);
    if (icon.isNull())
        icon = fallbackIcon();
    icon_ = std::make_unique<QSystemTrayIcon>(icon);
    icon_->setToolTip(tip);
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason why) {
        if (why == QSystemTrayIcon::Trigger)
            LeftClick();
        else if (why == QSystemTrayIcon::Context)
            RightClick();
    });
    icon_->show();
}

void QtTrayIcon::removeIcon()
{
    if (icon_)
        icon_->hide();
    icon_.reset();
}

void QtTrayIcon::showBalloon(const QString& text, const QString& title, int iconFlags)
{
    if (!icon_ || !QSystemTrayIcon::supportsMessages())
        return;
    const auto kind = iconFlags == kInfoIcon ? QSystemTrayIcon::Information : QSystemTrayIcon::NoIcon;
    icon_->showMessage(title, text, kind);
    ++balloonsShown_;
}

}  // namespace kv
