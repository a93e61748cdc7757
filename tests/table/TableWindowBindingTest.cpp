// Every control of the table window's models reaches the member: through a
// real client's table window, each field of each control the models list as
// drawn is changed, and the widgets it is shown on must follow it and come
// back with it. The controls that only keep state are listed with their
// reason.
#include "app/client/Client.h"
#include "support/ClientFakes.h"
#include "support/ControlBindingCheck.h"
#include "support/OfflineClient.h"
#include "support/TestSupport.h"
#include "table/ui/Form1.h"

#include <gtest/gtest.h>

using namespace kv;

TEST(TableWindowBinding, EveryControlOfTheTableModelsIsDrawn)
{
    kvtest::ScratchDir home;
    auto owned = kvtest::MakeOfflineClient(home.path());
    Client& client = *owned;
    auto* table = qobject_cast<Form1*>(client.tableWindow());
    ASSERT_NE(table, nullptr);
    // The seat of a player: the smiley and sound boxes are a player's only,
    // whatever their own state says.
    client.g.session.MySeat = 1;

    const ControlBinding& binding = table->binding();
    EXPECT_EQ(binding.unbound(), QStringList());
    const QStringList failures = kvtest::CheckEveryControlDrawn(binding, [table] { table->render(); });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();

    // Every control of every model is on the list, drawn or with its reason.
    QStringList stateOnly;
    for (const ControlRef& e : binding.controls().entries())
        if (!e.drawn())
            stateOnly << e.name;
    EXPECT_EQ(stateOnly, (QStringList{"Izvestaj(6)", "Label1", "Refes", "Label4(0)", "Label4(1)", "Picture1",
                                      "RecordNotice.Lines(0)", "RecordNotice.Lines(1)", "RecordNotice.Lines(2)",
                                      "Grid4(1)", "Grid4(2)", "Grid4(3)", "Grid5", "Grid6", "Meni", "Meni10"}));
    for (const QString& name : {QStringLiteral("Izvestaj(0)"), QStringLiteral("LicDo1(1)"),
                                QStringLiteral("LkKr(0)"), QStringLiteral("Moze"), QStringLiteral("picFilm"),
                                QStringLiteral("Grid1(1)"), QStringLiteral("Image6.Picture"),
                                QStringLiteral("lblOdbrojava"), QStringLiteral("mnZabSmajli"),
                                QStringLiteral("mnIstorija"), QStringLiteral("GridPP")})
        EXPECT_NE(binding.shownBy(name), nullptr) << name.toStdString();
}
