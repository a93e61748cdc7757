// Every control of the records' windows reaches the member: through the
// windows a real client makes (the complaint dialog, the judge panel, the
// previous-hands and saved-games frames of the table window), each field of
// each control their models list as drawn is changed, and the widgets it
// shows on must follow it and come back with it. The controls that only
// keep state are named with the list.
#include "app/client/Client.h"
#include "engine/TableEngine.h"
#include "records/ui/Form4.h"
#include "support/ControlBindingCheck.h"
#include "support/TestSupport.h"

#include <QRadioButton>
#include <gtest/gtest.h>

using namespace kv;

namespace {

struct ClientRig {
    ClientRig()
    {
        ClientOptions o;
        o.dataFolder = home.path();
        o.programFolder = kvtest::assetsDir();
        o.endProgram = [] {};
        client = std::make_unique<Client>(std::move(o));
        client->StartServerConnection = [] {};
        client->tableWindow();
    }
    kvtest::ScratchDir home;
    std::unique_ptr<Client> client;
};

QStringList StateOnly(const ControlBinding& binding)
{
    QStringList names;
    for (const ControlRef& e : binding.controls().entries())
        if (!e.drawn())
            names << e.name;
    return names;
}

void ExpectEveryControlDrawn(const ControlBinding& binding, const std::function<void()>& render)
{
    EXPECT_EQ(binding.unbound(), QStringList());
    const QStringList failures = kvtest::CheckEveryControlDrawn(binding, render);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

// The complaint dialog of the table's complaint key, for the player in seat 2.
TEST(RecordsWindowBinding, EveryControlOfTheComplaintDialogIsDrawn)
{
    ClientRig r;
    Client& c = *r.client;
    c.g.session.MySeat = 2;
    const QString names[4] = {QString(), QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")};
    for (int s = 1; s <= 3; ++s)
        c.tableEngine().Igrac1[s].Caption = names[s];
    c.openComplaintDialog();
    Form4* dialog = c.complaintDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->option(0)->text(), "Ceca");
    ExpectEveryControlDrawn(dialog->binding(), [dialog] { dialog->render(); });
    EXPECT_EQ(StateOnly(dialog->binding()), QStringList{"Closed"});
}
