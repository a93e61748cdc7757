/*
 * Builds the lobby window's fixed menus with their captions. Only five actions are tied to the
 * menu holder: mirroredItems names those pairs and render copies the holder's state onto them. The
 * other items are created without a stored action. drawMirroredItem, shared with the list pop-ups,
 * redraws one pair.
 */
#include "lobby/ui/LobbyMenus.h"

#include "state/MenuHolder.h"
#include "shell/ui/MenuMirror.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace kv {

namespace {

// Adds one captioned action to the menu, enabled unless told otherwise.
QAction* item(QMenu* menu, const QString& caption, bool enabled = true)
{
    QAction* a = menu->addAction(caption);
    a->setEnabled(enabled);
    return a;
}

} // namespace

LobbyMenus::LobbyMenus(QWidget* parent) : QObject(parent)
{
    Zevak1_ = new QMenu(parent);
    mnZauzetost_ = item(Zevak1_, QStringLiteral("Zauzetost"));
    mnZauzetost_->setCheckable(true);
    Zevak1_->addSeparator();
    BrisiSifru_ = item(Zevak1_, QStringLiteral("Obriši lozinku..."));
    PromenaSifre_ = item(Zevak1_, QStringLiteral("Promeni lozinku..."));
    Zevak1_->addSeparator();
    item(Zevak1_, QStringLiteral("Opcije..."));
    Zevak1_->addSeparator();
    mnUputstva_ = item(Zevak1_, QStringLiteral("Ne prikazuj uputstva"));
    mnUputstva_->setCheckable(true);
    // Checkable and hidden at build time.
    mnUputstva_->setVisible(false);
    mnZvuk_ = item(Zevak1_, QStringLiteral("Zvuk"));
    mnZvuk_->setCheckable(true);
    // Checked at build time until the first render copies the holder's state.
    mnZvuk_->setChecked(true);
    Zevak1_->addSeparator();
    mnPregledPartija_ = item(Zevak1_, QStringLiteral("Pregled partija..."));
    Zevak1_->addSeparator();
    KrajKlub_ = item(Zevak1_, QStringLiteral("Kraj"));

    mnStatistike_ = new QMenu(parent);
    item(mnStatistike_, QStringLiteral("Statistika Kluba"));
    mnStatistike_->addSeparator();
    QMenu* top15 = mnStatistike_->addMenu(QStringLiteral("Top 15 rejting"));
    item(top15, QStringLiteral("Poslednjih 30 dana"));
    item(top15, QStringLiteral("Ukupno"));
    mnStatistike_->addSeparator();
    QMenu* games = mnStatistike_->addMenu(QStringLiteral("Broj partija"));
    item(games, QStringLiteral("Poslednjih 7 dana"));
    item(games, QStringLiteral("Poslednjih 30 dana"));
    item(games, QStringLiteral("Godišnji"));
    games->addSeparator();
    item(games, QStringLiteral("Top 15 dnevni"));

    // The competitions' items get their captions from the server's periods.
    mnLigaKup_ = new QMenu(parent);
    item(mnLigaKup_->addMenu(QStringLiteral("Mesečna Liga")), QStringLiteral("Igram Ligu"), false);
    item(mnLigaKup_->addMenu(QStringLiteral("Nedeljna Liga")), QStringLiteral("Igram Ligu"), false);
    item(mnLigaKup_->addMenu(QStringLiteral("Kup")), QStringLiteral("Kup OnLine"), false);

    mnSudjenje_ = new QMenu(parent);
    item(mnSudjenje_, QStringLiteral("Učitaj ruku"), false);

    Meni10_ = new QMenu(parent);
    QMenu* web = Meni10_->addMenu(QStringLiteral("Preferans na Web-u"));
    item(web, QStringLiteral("Startna stranica"));
    web->addSeparator();
    item(web, QStringLiteral("Kako startovati partiju?"));
    item(web, QStringLiteral("Komande kod čatovanja"));
    item(web, QStringLiteral("Komande kod igre"));
    web->addSeparator();
    item(web, QStringLiteral("Novo u verziji programa"));
    item(web, QStringLiteral("Uslovi prodaje programa"));
    Meni10_->addSeparator();
    item(Meni10_, QStringLiteral("O programu..."));
}

LobbyMenus::~LobbyMenus() = default;

// Meni10 and any value outside the cases reach the last return, so this never returns nullptr.
QMenu* LobbyMenus::menu(LobbyMenu which) const
{
    switch (which) {
    case LobbyMenu::Zevak1: return Zevak1_;
    case LobbyMenu::mnStatistike: return mnStatistike_;
    case LobbyMenu::mnLigaKup: return mnLigaKup_;
    case LobbyMenu::mnSudjenje: return mnSudjenje_;
    case LobbyMenu::Meni10: break;
    }
    return Meni10_;
}

// A separator carries no caption, so only its visibility follows the item; every other action goes
// through mirrorMenuItem.
void drawMirroredItem(const MirroredItem& m)
{
    if (m.action->isSeparator())
        m.action->setVisible(m.item->Visible);
    else
        mirrorMenuItem(*m.action, *m.item);
}

// The pairs point into m, so m must outlive the returned list; names use the same "frmMenu."
// prefix as the list pop-ups.
std::vector<MirroredItem> LobbyMenus::mirroredItems(FrmMenuModel& m) const
{
    return {{QStringLiteral("frmMenu.mnZauzetost"), mnZauzetost_, &m.mnZauzetost},
            {QStringLiteral("frmMenu.mnUputstva"), mnUputstva_, &m.mnUputstva},
            {QStringLiteral("frmMenu.mnZvuk"), mnZvuk_, &m.mnZvuk},
            {QStringLiteral("frmMenu.BrisiSifru"), BrisiSifru_, &m.BrisiSifru},
            {QStringLiteral("frmMenu.PromenaSifre"), PromenaSifre_, &m.PromenaSifre}};
}

// Copies the same five items mirroredItems lists; an item added to one list needs adding to the
// other.
void LobbyMenus::render(const FrmMenuModel& frmMenu)
{
    mirrorMenuItem(*mnZauzetost_, frmMenu.mnZauzetost);
    mirrorMenuItem(*mnUputstva_, frmMenu.mnUputstva);
    mirrorMenuItem(*mnZvuk_, frmMenu.mnZvuk);
    mirrorMenuItem(*BrisiSifru_, frmMenu.BrisiSifru);
    mirrorMenuItem(*PromenaSifre_, frmMenu.PromenaSifre);
}

} // namespace kv
