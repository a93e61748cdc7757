/*
 * Builds the five pop-up menus once, in the order of TablePopup, so menu() can index them by the
 * enum. add() names each action after its model item and, when given a state, records the triple
 * in mirrored_; mirror() records separators and submenu actions the same way. render() copies
 * every recorded state onto its action. It runs at the end of construction and after each choice,
 * since the chosen handler may change the models. bind() registers the same copy, per item, with
 * the window's binding.
 */
#include "table/ui/TablePopupMenus.h"

#include "shell/ui/ControlBinding.h"
#include "state/MenuHolder.h"
#include "shell/ui/MenuMirror.h"
#include "table/TableSession.h"
#include "table/TableStart.h"

#include <QMenu>
#include <QWidget>

namespace kv {

TablePopupMenus::TablePopupMenus(FrmMenuModel& m, TableMenuItems& t, TableSession& s, QWidget* parent)
    : QObject(parent)
{
    // Each menu has the parent widget as its Qt parent, which deletes it; the vector only indexes
    // the menus.
    for (int i = 0; i < 5; ++i)
        menus_.push_back(new QMenu(parent));
    QMenu* meni = menus_[0];
    add(meni, QStringLiteral("mnPreuzmiPad"), &m.mnPreuzmiPad);
    add(meni, QStringLiteral("mnPredajRuku"), &m.mnPredajRuku, QStringLiteral("Predaj ruku"));
    meni->addSeparator();
    add(meni, QStringLiteral("mnVratiPotez"), &m.mnVratiPotez, QStringLiteral("Vrati potez"))->setShortcut(Qt::Key_F1);
    // A separator is mirrored like an item, so the model's mnCVratiPotez state drives that
    // separator's action.
    mirror(QStringLiteral("mnCVratiPotez"), meni->addSeparator(), &t.mnCVratiPotez);
    add(meni, QStringLiteral("mnIstorija"), &m.mnIstorija)->setShortcut(Qt::Key_F4);
    add(meni, QStringLiteral("Meni1"), &m.Meni1)->setShortcut(Qt::Key_F5);
    add(meni, QStringLiteral("mnPrethodneRuke"), &m.mnPrethodneRuke, QStringLiteral("Prethodne ruke"))
        ->setShortcut(Qt::Key_F8);
    meni->addSeparator();
    add(meni, QStringLiteral("mnBrisanjePartije"), &m.mnBrisanjePartije);
    mirror(QStringLiteral("mnCrtaBris"), meni->addSeparator(), &t.mnCrtaBris);
    add(meni, QStringLiteral("mnZavPart"), &m.mnZavPart);
    add(meni, QStringLiteral("Meni3"), &m.Meni3);

    QMenu* prefOn = menus_[1];
    add(prefOn, QStringLiteral("mnSlikaIgraca2"), &m.mnSlikaIgraca2);
    add(prefOn, QStringLiteral("mnSlikaIgraca3"), &m.mnSlikaIgraca3);
    // No state: the action only reports its choice and is never mirrored.
    add(prefOn, QStringLiteral("OdzivIgraca"), nullptr, QStringLiteral("Odziv"));
    prefOn->addSeparator();
    add(prefOn, QStringLiteral("mnVrPauze"), nullptr, QStringLiteral("Vreme pauziranja"));
    add(prefOn, QStringLiteral("mnDozPauza"), &t.mnDozPauza);

    QMenu* prefJa = menus_[2];
    add(prefJa, QStringLiteral("mnMojaSlika"), &t.mnMojaSlika);
    add(prefJa, QStringLiteral("mnMojOdziv"), &t.mnMojOdziv);
    prefJa->addSeparator();
    add(prefJa, QStringLiteral("mnVrPauzeJa"), nullptr, QStringLiteral("Vreme pauziranja"));

    QMenu* dm1 = menus_[3];
    add(dm1, QStringLiteral("mnZabKibic"), &t.mnZabKibic);
    add(dm1, QStringLiteral("mnZabSmajli"), &t.mnZabSmajli);
    dm1->addSeparator();
    add(dm1, QStringLiteral("mnPorServer"), &t.mnPorServer)->setShortcut(Qt::Key_F9);
    // The submenu's title is read from the model once, here; afterwards its menuAction is mirrored
    // like an item.
    QMenu* results = dm1->addMenu(t.mnRezZavPart.Caption);
    mirror(QStringLiteral("mnRezZavPart"), results->menuAction(), &t.mnRezZavPart);
    for (int i = 0; i < 3; ++i)
        add(results, QStringLiteral("mnRezZavPart1(%1)").arg(i), &t.mnRezZavPart1[i]);
    add(dm1, QStringLiteral("IgraciPartije"), &m.IgraciPartije);
    dm1->addSeparator();
    add(dm1, QStringLiteral("mnRasKarte"), &s.mnRasKarte);
    QMenu* cards = dm1->addMenu(QStringLiteral("Vrsta karata"));
    for (int i = 0; i < 2; ++i)
        add(cards, QStringLiteral("mnKarte1(%1)").arg(i), &s.mnKarte1[i]);
    QMenu* sort = dm1->addMenu(QStringLiteral("Sortiraj karte"));
    for (int i = 0; i < 2; ++i)
        add(sort, QStringLiteral("mnSortKart1(%1)").arg(i), &m.mnSortKart1[i]);
    dm1->addSeparator();
    add(dm1, QStringLiteral("Zvuk1"), &m.Zvuk1, QStringLiteral("Zvuk"));

    QMenu* help = menus_[4];
    QMenu* web = help->addMenu(QStringLiteral("Preferans na Web-u"));
    add(web, QStringLiteral("Meni151"), nullptr, QStringLiteral("Startna stranica"));
    web->addSeparator();
    add(web, QStringLiteral("mnUputstvo"), nullptr, QStringLiteral("Kako startovati partiju?"));
    add(web, QStringLiteral("mnKomandeCat"), nullptr, QStringLiteral("Komande kod čatovanja"));
    add(web, QStringLiteral("mnKomandeIgra"), nullptr, QStringLiteral("Komande kod igre"));
    web->addSeparator();
    add(web, QStringLiteral("mnNovo"), nullptr, QStringLiteral("Novo u verziji programa"));
    add(web, QStringLiteral("Meni154"), nullptr, QStringLiteral("Uslovi prodaje programa"));
    help->addSeparator();
    add(help, QStringLiteral("Opr"), nullptr, QStringLiteral("O programu..."));
    render();
}

QAction* TablePopupMenus::add(QMenu* menu, const QString& name, MenuItemState* state, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    // Captures the name by value; the handler is told first, then every mirrored action is
    // refreshed.
    connect(a, &QAction::triggered, this, [this, name] {
        if (chosen)
            chosen(name);
        render();
    });
    if (state)
        mirror(name, a, state);
    return a;
}

void TablePopupMenus::mirror(const QString& name, QAction* action, MenuItemState* state)
{
    // The state is kept by pointer, so the models given to the constructor must outlive this
    // object.
    mirrored_.push_back(Mirrored{name, action, state});
}

QMenu* TablePopupMenus::menu(TablePopup which) const { return menus_[size_t(which)]; }

QAction* TablePopupMenus::action(const QString& item) const
{
    // findChild searches recursively by object name, so actions in submenus are found too; on a
    // duplicate name the first menu in enum order wins.
    for (QMenu* m : menus_)
        if (auto* a = m->findChild<QAction*>(item))
            return a;
    return nullptr;
}

void TablePopupMenus::render()
{
    for (const Mirrored& m : mirrored_)
        mirrorMenuItem(*m.action, *m.state);
}

void TablePopupMenus::bind(ControlBinding& binding)
{
    for (const Mirrored& m : mirrored_) {
        QAction* action = m.action;
        const MenuItemState* state = m.state;
        // The lambda copies the two pointers rather than this, and refreshes only its own item.
        binding.bind(m.name, {action}, [action, state] { mirrorMenuItem(*action, *state); });
    }
}

}  // namespace kv
