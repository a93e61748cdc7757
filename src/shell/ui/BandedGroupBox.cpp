#include "shell/ui/BandedGroupBox.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace kv {

namespace {

// One band of the box: it draws the whole frame, and the window keeps what
// falls outside the band off the screen.
class FrameBand final : public QWidget {
public:
    explicit FrameBand(BandedGroupBox* box)
        : QWidget(box)
        , box_(box)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The state a painter on the box itself starts with.
        // The box's font whole: what it leaves unset would otherwise come
        // from this band's font, which a style sheet sets apart.
        QFont font = box_->font();
        font.setResolveMask(QFont::AllPropertiesResolved);
        p.setFont(font);
        p.setPen(box_->palette().color(box_->foregroundRole()));
        p.setBrush(box_->palette().brush(box_->backgroundRole()));
        p.setLayoutDirection(box_->layoutDirection());
        p.translate(-pos());
        box_->drawFrame(p);
    }

private:
    const BandedGroupBox* box_;
};

} // namespace

BandedGroupBox::BandedGroupBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{
}

void BandedGroupBox::drawFrame(QPainter& p) const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &p, this);
}

void BandedGroupBox::paintEvent(QPaintEvent*)
{
}

void BandedGroupBox::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    const std::size_t count = std::size_t((height() + kBand - 1) / kBand);
    while (bands_.size() < count) {
        QWidget* band = new FrameBand(this);
        band->lower();  // under the box's own controls
        band->show();
        bands_.push_back(band);
    }
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        const int top = int(i) * kBand;
        bands_[i]->setGeometry(0, top, width(), std::min(kBand, height() - top));
        bands_[i]->setVisible(i < count);
    }
}

} // namespace kv
