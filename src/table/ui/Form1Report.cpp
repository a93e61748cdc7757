// What the table window reports beside the cards: the hand's report lines
// (who leads, what is played, who follows, the doublings, the outcome), the
// game-kind lamps, the turn light and the banner of a hand ended early.
#include "table/ui/Form1.h"

#include "engine/TableEngine.h"
#include "table/TableStart.h"
#include "table/ui/TableDrawing.h"

#include <QFrame>
#include <QHBoxLayout>

namespace kv {

namespace {

// The report lines stand on the felt above the trick, between the two other
// seats' names, where nothing of the hand is drawn: x, first line's y,
// width and the height of a line, in pixels.
constexpr int kReportLeft = 160;
constexpr int kReportTop = 30;
constexpr int kReportWidth = 280;
constexpr int kReportLineHeight = 16;

// The game-kind lamps stand on the top band, right of the menu bar, in the
// strip of it that the table's outline keeps between the tabs (from row 11
// down); the turn light before the status line.
constexpr int kLampsLeft = 560;
constexpr int kLampsTop = 11;
constexpr int kLampsHeight = 13;
constexpr QSize kLampPicture{12, 12};

}  // namespace

void Form1::buildReport()
{
    for (int i = 0; i <= 5; ++i) {
        Izvestaj_[i] = new QLabel(this);
        Izvestaj_[i]->setObjectName(QStringLiteral("Izvestaj%1").arg(i));
        Izvestaj_[i]->setGeometry(kReportLeft, kReportTop + i * kReportLineHeight, kReportWidth, kReportLineHeight);
        Izvestaj_[i]->setStyleSheet(QStringLiteral("color: #f0dcaa; font-size: 12px;"));
        Izvestaj_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // The lamps: cup, league, friends, credit, each with its caption, a
    // blank on either side; each lamp as wide as its picture and caption.
    const QString words[4] = {QStringLiteral(" Kup "), QStringLiteral(" Liga "), QStringLiteral(" Prijatelji "),
                              QStringLiteral(" Igra u kredit ")};
    int left = kLampsLeft;
    for (int i = 0; i < 4; ++i) {
        auto* lamp = new QWidget(this);
        lamp->setObjectName(QStringLiteral("LkKr%1").arg(i));
        // The top band drags the window: a press on a lamp is the band's.
        lamp->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* row = new QHBoxLayout(lamp);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(3);
        LkKrPicture_[i] = new QLabel(lamp);
        LkKrPicture_[i]->setFixedSize(kLampPicture);
        LkKrPicture_[i]->setScaledContents(true);
        auto* word = new QLabel(words[i], lamp);
        word->setStyleSheet(QStringLiteral("color: #f0dcaa; font-size: 11px;"));
        row->addWidget(LkKrPicture_[i]);
        row->addWidget(word);
        lamp->adjustSize();
        lamp->setGeometry(left, kLampsTop, lamp->sizeHint().width(), kLampsHeight);
        left += lamp->width() + 12;
        lamp->hide();
        LkKr_[i] = lamp;
    }

    Moze_ = new QLabel(this);
    Moze_->setObjectName(QStringLiteral("Moze"));
    Moze_->setScaledContents(true);
    Moze_->setGeometry(80, 626, 14, 14);
    Moze_->hide();

    // The banner over the felt, above the trick: the status text again, large.
    picFilm_ = new QFrame(this);
    picFilm_->setObjectName(QStringLiteral("picFilm"));
    picFilm_->setStyleSheet(QStringLiteral("#picFilm { background: #6b3c1e; border: 2px solid #f0dcaa; border-radius: 4px; }"));
    picFilm_->setGeometry(112, 252, 400, 32);
    picFilm_->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblFilm_ = new QLabel(picFilm_);
    lblFilm_->setAlignment(Qt::AlignCenter);
    lblFilm_->setStyleSheet(QStringLiteral("color: #ffff80; font-weight: bold; font-size: 16px;"));
    lblFilm_->setGeometry(4, 2, 392, 28);
    picFilm_->hide();
}

void Form1::bindReport()
{
    ControlBinding& b = binding_;
    const QString placed = QStringLiteral("no model places the report lines; the window keeps them on the felt "
                                          "above the trick");
    b.bind(QStringLiteral("Izvestaj"), 0, 5, [this](int i) { return std::vector<QObject*>{Izvestaj_[i]}; },
           [this](int i) { drawLabelState(Izvestaj_[i], t_.Izvestaj[i]); });
    b.ignores(QStringLiteral("Izvestaj"), QStringLiteral("Left"), placed);
    b.ignores(QStringLiteral("Izvestaj"), QStringLiteral("Top"), placed);
    for (const char* field : {"FontBold", "FontUnderline", "ForeColor", "BackStyle"})
        b.ignores(QStringLiteral("Izvestaj"), QLatin1String(field),
                  QStringLiteral("the design's look; the model never changes it"));

    b.bind(QStringLiteral("LkKr"), 0, 3, [this](int i) { return std::vector<QObject*>{LkKr_[i]}; }, [this](int i) {
        const LampState& k = start_.LkKr[std::size_t(i)];
        const QPixmap picture = k.HasPicture ? ledz_[k.Lit ? 0 : 1] : QPixmap();
        if (LkKrPicture_[i]->pixmap().cacheKey() != picture.cacheKey())
            LkKrPicture_[i]->setPixmap(picture);
        LkKr_[i]->setVisible(k.Visible);
    });

    b.bind(QStringLiteral("Moze"), {Moze_}, [this] {
        const int light = int(t_.Moze);
        if (light < 0) {
            Moze_->clear();
            Moze_->hide();
            return;
        }
        if (Moze_->pixmap().cacheKey() != ledz_[light].cacheKey())
            Moze_->setPixmap(ledz_[light]);
        Moze_->show();
    });

    // In front of the cards while it shows.
    b.bind(QStringLiteral("picFilm"), {picFilm_}, [this] {
        picFilm_->setVisible(t_.picFilm.Visible);
        if (t_.picFilm.Visible)
            picFilm_->raise();
        picFilm_->setEnabled(t_.picFilm.Enabled);
    });
    b.ignores(QStringLiteral("picFilm"), QStringLiteral("Picture"),
              QStringLiteral("the banner's picture is the window's design; the model never sets it"));
    b.bind(QStringLiteral("lblFilm"), {lblFilm_, picFilm_}, [this] { drawLabelState(lblFilm_, t_.lblFilm); });
    const QString inBanner = QStringLiteral("it stands in the banner, where the window's design puts it");
    b.ignores(QStringLiteral("lblFilm"), QStringLiteral("Left"), inBanner);
    b.ignores(QStringLiteral("lblFilm"), QStringLiteral("Top"), inBanner);
    for (const char* field : {"FontBold", "FontUnderline", "ForeColor", "BackStyle"})
        b.ignores(QStringLiteral("lblFilm"), QLatin1String(field),
                  QStringLiteral("the design's look; the model never changes it"));
}

}  // namespace kv
