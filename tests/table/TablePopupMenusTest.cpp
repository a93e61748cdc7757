// The table's pop-up menus as Qt menus: actions named after their items,
// states mirrored from the models. Draws the table menu when
// KV_MENU_SCREENSHOTS names a folder.
#include "RecordingStartPort.h"
#include "TableRig.h"

#include "table/TableStart.h"
#include "table/ui/TablePopupMenus.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

using kv::TablePopup;

namespace {
// Builds TablePopupMenus over the engine's FrmMenuModel and the start-up's menu model, and records
// each chosen item name through the menus' chosen callback. One test checks that render mirrors
// captions, Enabled and Checked from the models into the actions and that triggering an action
// reports its name; the other draws two popups into image files when asked to.
struct PopupRig : kvtest::TableRig, kvtest::RecordingStartPort {
    PopupRig()
    {
        load();
        start = std::make_unique<kv::TableStart>(g, *engine, *session, *settings, sink, random, *this);
        // Both models belong to objects this rig owns, and window is given as the menus' parent.
        menus = std::make_unique<kv::TablePopupMenus>(engine->frmMenu, start->menu, *session, &window);
        menus->chosen = [this](const QString& item) { chosen << item; };
    }
    QWidget window;
    std::unique_ptr<kv::TableStart> start;
    std::unique_ptr<kv::TablePopupMenus> menus;
    QStringList chosen;
};
}  // namespace

TEST(TablePopupMenus, ActionsCarryTheirItemsAndMirrorTheirState)
{
    PopupRig r;
    r.engine->frmMenu.mnPreuzmiPad.Caption = QStringLiteral("Kazni sebe");
    r.engine->frmMenu.mnPreuzmiPad.Enabled = true;
    r.engine->frmMenu.mnSortKart1[1].Checked = true;
    // render copies caption, Enabled and Checked from the models into the actions.
    r.menus->render();
    QAction* fall = r.menus->action(QStringLiteral("mnPreuzmiPad"));
    ASSERT_NE(fall, nullptr);
    EXPECT_EQ(fall->text(), QLatin1String("Kazni sebe"));
    EXPECT_TRUE(fall->isEnabled());
    EXPECT_TRUE(r.menus->action(QStringLiteral("mnSortKart1(1)"))->isChecked());
    for (const char* name : {"mnZavPart", "mnDozPauza", "mnMojOdziv", "mnKarte1(1)", "Zvuk1", "Opr"}) {
        QAction* a = r.menus->action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        // Enabled first, since Qt ignores trigger on a disabled action; the callback then sees the
        // names in trigger order.
        a->setEnabled(true);
        a->trigger();
    }
    EXPECT_EQ(r.chosen, QStringList({"mnZavPart", "mnDozPauza", "mnMojOdziv", "mnKarte1(1)", "Zvuk1", "Opr"}));
}

TEST(TablePopupMenus, Screenshot)
{
    const QString out = qEnvironmentVariable("KV_MENU_SCREENSHOTS");
    if (out.isEmpty())
        GTEST_SKIP() << "set KV_MENU_SCREENSHOTS to a folder";
    PopupRig r;
    auto& m = r.engine->frmMenu;
    m.mnPreuzmiPad.Enabled = m.mnPredajRuku.Enabled = m.mnIstorija.Enabled = m.Meni1.Enabled = true;
    m.mnPrethodneRuke.Enabled = true;
    m.Meni3.Caption = QStringLiteral("Prekid partije");
    r.menus->render();
    for (auto [which, file] : {std::pair{TablePopup::Meni, "table-menu.png"}, std::pair{TablePopup::dm1, "table-options-menu.png"}}) {
        QMenu* menu = r.menus->menu(which);
        menu->popup(QPoint(20, 20));
        // Events are processed for a while so the popup is laid out and painted before the grab.
        kvtest::spinEventsFor(200);
        ASSERT_TRUE(menu->grab().save(out + QLatin1Char('/') + QLatin1String(file)));
        menu->hide();
    }
}
