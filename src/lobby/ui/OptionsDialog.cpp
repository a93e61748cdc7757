/*
 * Builds the options dialog out of group boxes of radio buttons, plus tick boxes, and writes each
 * click into the model before rendering again. The binding made in bindControls ties the model's
 * named controls to drawers: the six digits of the options code, the loaded code, the status text,
 * and the applied, credit and category locks. Every drawer reads the model, so the controls show
 * the model's values rather than the raw clicks. OK asks the model to apply and passes the values
 * on, while Izlaz only tells the client.
 */
#include "lobby/ui/OptionsDialog.h"

#include "shell/ui/PictureButton.h"
#include "shell/ui/TickCheckBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace kv {

namespace {
// This is the height of one row inside a group. Row r's top is 20 + r * 20 pixels, so the fifth
// rating row (r = 4) starts at 100.
constexpr int kRowHeight = 20;
// The self-rating choices' colours: text on background.
const char* const kRatingStyle[] = {
    "", "color: white; background: #000080;", "color: black; background: #ffff00;",
    "color: white; background: #00c000;", "color: white; background: #ff0000;"};
// Every option's mark is a white ring with a black dot when chosen, drawn the
// same on every row: the style's own mark takes the row's colours and
// vanishes on the navy and red rows and nearly on the green one.
const char* const kRadioMarks =
    "QRadioButton::indicator { width: 11px; height: 11px; border: 1px solid #202020; border-radius: 6px;"
    " background: white; }"
    "QRadioButton::indicator:checked { background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5,"
    " fy: 0.5, stop: 0 black, stop: 0.45 black, stop: 0.55 white, stop: 1 white); }"
    "QRadioButton::indicator:disabled { border-color: #808080; background: #d4d0c8; }"
    "QRadioButton::indicator:checked:disabled { background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5,"
    " fx: 0.5, fy: 0.5, stop: 0 #606060, stop: 0.45 #606060, stop: 0.55 #d4d0c8, stop: 1 #d4d0c8); }";
}  // namespace

OptionsDialog::OptionsDialog(Globals& g, const SkinPictures& pictures, OptionsDialogModel& model,
                             LobbyDialogClient& client, QWidget* parent)
    : ClubDialogFrame(g, pictures, QStringLiteral("Opcije"), parent), m_(model), client_(client)
{
    // The rules are appended to the frame's existing sheet, so the frame's own rules stay in
    // force.
    setStyleSheet(styleSheet()
                  + QStringLiteral("QGroupBox { color: black; background: #8cc290; font-weight: bold;"
                                   " border: 1px solid #51831c; margin-top: 14px; }"
                                   "QGroupBox::title { subcontrol-origin: margin; left: 6px; }"
                                   "QRadioButton { color: black; } QGroupBox QCheckBox { color: black; }")
                  + QString::fromLatin1(kRadioMarks));
    // This is the status line, filled from the model's status by the Status drawer.
    status_ = new QLabel(this);
    status_->setGeometry(twips(2070, 630, 4965, 300));
    QFont bold = status_->font();
    bold.setBold(true);
    status_->setFont(bold);
    status_->setStyleSheet(QStringLiteral("color: white;"));

    frame1_[0] = group(QStringLiteral("Kako želite da igrate:"), twips(300, 1470, 2865, 1365));
    // Row and index differ here: row 0 is index 2, so clicking the top option calls
    // setCreditIndex(2), and the drawer compares against the same indices.
    option1_[2] = option(frame1_[0], QStringLiteral("Samo u kredit"), 0);
    option1_[0] = option(frame1_[0], QStringLiteral("Sve jedno mi je"), 1);
    option1_[1] = option(frame1_[0], QStringLiteral("Bez kredita"), 2);
    frame1_[1] = group(QStringLiteral("Poruke pisane u:"), twips(3420, 1470, 2385, 1065));
    option2_[0] = option(frame1_[1], QStringLiteral("Muškom rodu"), 0);
    option2_[1] = option(frame1_[1], QStringLiteral("Ženskom rodu"), 1);
    frame1_[3] = group(QStringLiteral("Obaveštenja:"), twips(6120, 1470, 2475, 1065));
    for (int i = 0; i < 2; ++i) {
        check2_[i] = new TickCheckBox(i == 0 ? QStringLiteral("Dolazak u Klub") : QStringLiteral("Rezultati partija"),
                                   frame1_[3]);
        // The two tick boxes sit at y 20 and 40 inside the notices box, with the same row pitch as
        // the options.
        check2_[i]->setGeometry(8, 20 + i * kRowHeight, frame1_[3]->width() - 12, kRowHeight);
        // Each handler writes to the model first and then renders, so the control ends up showing
        // the model's value.
        connect(check2_[i], &QCheckBox::clicked, this, [this, i](bool on) {
            m_.setNotice(i, on);
            render();
        });
    }
    // This tick box sits on the dialog itself rather than in a group, so disabling the groups does
    // not reach it, and the Applied and CreditUnlocked drawers enable it separately.
    check1_ = new TickCheckBox(QStringLiteral("Želim da igram samo sa prijateljima"), this);
    check1_->setGeometry(twips(300, 3060, 5200, 330));
    connect(check1_, &QCheckBox::clicked, this, [this](bool on) {
        m_.setFriendsOnly(on);
        render();
    });
    frame1_[2] = group(QStringLiteral("Ocenite sebe kao igrača:"), twips(270, 3630, 5655, 2055));
    const QString ratings[] = {QStringLiteral("Želim da ostanem neocenjen"),
                               QStringLiteral("Nikada nisam igrao preferans, želim da naučim"),
                               QStringLiteral("Znam sva pravila, ali nisam mnogo igrao"),
                               QStringLiteral("Smatram da sam solidan igrač"),
                               QStringLiteral("Profesionalno igram preferans duže vreme")};
    for (int i = 0; i < 5; ++i) {
        ocena_[i] = option(frame1_[2], ratings[i], i);
        ocena_[i]->setStyleSheet(QString::fromLatin1(kRatingStyle[i]));
    }
    frame1_[4] = group(QStringLiteral("Želim da igram sa:"), twips(6060, 3630, 2535, 1395));
    // As with credit, the top row is index 1, and the last row, all categories, is index 0.
    kateg_[1] = option(frame1_[4], QStringLiteral("Kategorije 1 do 5"), 0);
    kateg_[2] = option(frame1_[4], QStringLiteral("Kategorije 6 do 10"), 1);
    kateg_[0] = option(frame1_[4], QStringLiteral("Sve kategorije"), 2);

    // The i passed to the model is the array index, not the row.
    for (int i = 0; i < 3; ++i)
        connect(option1_[i], &QRadioButton::clicked, this, [this, i] {
            m_.setCreditIndex(i);
            render();
        });
    for (int i = 0; i < 2; ++i)
        connect(option2_[i], &QRadioButton::clicked, this, [this, i] {
            m_.setGender(i);
            render();
        });
    for (int i = 0; i < 5; ++i)
        connect(ocena_[i], &QRadioButton::clicked, this, [this, i] {
            m_.setRating(i);
            render();
        });
    for (int i = 0; i < 3; ++i)
        connect(kateg_[i], &QRadioButton::clicked, this, [this, i] {
            m_.setCategory(i);
            render();
        });

    // OK and Izlaz are placed before bindControls, because the LoadedCode and Applied bindings
    // reach okButton().
    okButton()->setGeometry(twips(6270, 5280, 1095, 405));
    exitButton()->setGeometry(twips(7500, 5280, 1095, 405));
    // Binding must come after every control is built, and the first render then puts the model's
    // state on all of them.
    bindControls();
    render();
}

QGroupBox* OptionsDialog::group(const QString& caption, QRect place)
{
    // The button group is parented to the box and has no name. option() finds it again with
    // findChild, which relies on each box holding only this one group.
    auto* box = new QGroupBox(caption, this);
    box->setGeometry(place);
    // Each group's options exclude one another only within the group.
    new QButtonGroup(box);
    return box;
}

QRadioButton* OptionsDialog::option(QGroupBox* box, const QString& caption, int row)
{
    auto* b = new QRadioButton(caption, box);
    b->setGeometry(8, 20 + row * kRowHeight, box->width() - 12, kRowHeight);
    box->findChild<QButtonGroup*>()->addButton(b);
    return b;
}

void OptionsDialog::bindControls()
{
    ControlBinding& b = binding_;
    b.setControls(m_.controls());
    // This names the options code digits. Digit 3 is check2_[0] and digit 4 is check2_[1].
    const auto code = [](int i) { return ControlList::indexed(QStringLiteral("OptionsCode"), i); };
    // The code's digits: each on the choices it is made of.
    b.bind(code(0), {option1_[0], option1_[1], option1_[2], check1_}, [this] {
        // The comparison uses the array index: creditIndex 2 checks option1_[2], which is the top
        // row.
        for (int i = 0; i < 3; ++i)
            option1_[size_t(i)]->setChecked(m_.creditIndex() == i);
        check1_->setChecked(m_.friendsOnly());
    });
    b.bind(code(1), {option2_[0], option2_[1]}, [this] {
        for (int i = 0; i < 2; ++i)
            option2_[size_t(i)]->setChecked(m_.gender() == i);
    });
    b.bind(code(2), {ocena_[0], ocena_[1], ocena_[2], ocena_[3], ocena_[4]}, [this] {
        for (int i = 0; i < 5; ++i)
            ocena_[size_t(i)]->setChecked(m_.rating() == i);
    });
    for (int i : {0, 1})
        b.bind(code(3 + i), {check2_[size_t(i)]}, [this, i] { check2_[size_t(i)]->setChecked(m_.notice(i)); });
    b.bind(code(5), {kateg_[0], kateg_[1], kateg_[2]}, [this] {
        for (int i = 0; i < 3; ++i)
            kateg_[size_t(i)]->setChecked(m_.category() == i);
    });
    // OK is usable while the working code differs from the loaded one.
    b.bind(QStringLiteral("LoadedCode"), 0, 5, [this](int) { return std::vector<QObject*>{okButton()}; },
           [this](int) { drawOk(); });
    b.bind(QStringLiteral("Status"), {status_}, [this] { status_->setText(m_.status()); });
    // Once applied, nothing can be changed any more in this opening.
    b.bind(QStringLiteral("Applied"),
           {frame1_[0], frame1_[1], frame1_[2], frame1_[3], frame1_[4], check1_, okButton()}, [this] {
               // Disabling a group disables the options inside it. OK is listed among this
               // binding's controls and is redrawn here as well.
               for (QGroupBox* box : frame1_)
                   box->setEnabled(m_.choicesEnabled());
               check1_->setEnabled(m_.creditEnabled());
               drawOk();
           });
    b.bind(QStringLiteral("CreditUnlocked"), {option1_[0], option1_[1], option1_[2], check1_}, [this] {
        // This is the same credit lock that Applied uses for check1_. These options also sit
        // inside frame1_[0], whose own state comes from choicesEnabled.
        for (QRadioButton* o : option1_)
            o->setEnabled(m_.creditEnabled());
        check1_->setEnabled(m_.creditEnabled());
    });
    b.bind(QStringLiteral("CategoriesUnlocked"), {kateg_[0], kateg_[1], kateg_[2]}, [this] {
        // Each category row is locked on its own, by index; for example, categoryEnabled(0)
        // decides the all-categories row.
        for (int i = 0; i < 3; ++i)
            kateg_[size_t(i)]->setEnabled(m_.categoryEnabled(i));
    });
}

void OptionsDialog::drawOk()
{
    // The caption is a separate object on the picture button, so it is enabled in step with the
    // button.
    okButton()->setEnabled(m_.okEnabled());
    okButton()->caption()->setEnabled(m_.okEnabled());
}

void OptionsDialog::render() { binding_.render(); }

void OptionsDialog::okReleased()
{
    // ok fills v and reports whether the values were applied, and the client hears only then.
    // render runs either way, so the status and the locks show the outcome.
    OptionsValues v;
    if (m_.ok(&v))
        client_.OptionsApplied(v);
    render();
}

// This only tells the client; the model is not touched.
void OptionsDialog::exitReleased() { client_.OptionsClosed(); }

}  // namespace kv
