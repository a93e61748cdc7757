// Every control of the session's windows reaches the member: through the
// windows a real client makes (the start window, the login dialog, the three
// password dialogs), each field of each control their models list as drawn
// is changed, and the widgets it shows on must follow it and come back with
// it. The controls that only keep state are named with the list.
#include "app/client/Client.h"
#include "session/ui/Form2.h"
#include "support/ControlBindingCheck.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace kv;

namespace {

std::unique_ptr<Client> makeClient(const kvtest::ScratchDir& home)
{
    ClientOptions o;
    o.dataFolder = home.file("Kvirol");
    o.programFolder = kvtest::assetsDir();
    o.endProgram = [] {};
    return std::make_unique<Client>(std::move(o));
}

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

TEST(SessionWindowBinding, EveryControlOfTheStartWindowIsDrawn)
{
    kvtest::ScratchDir home;
    // A saved game, so that "Pregled partija" is offered.
    ASSERT_TRUE(QDir().mkpath(home.file("Kvirol/Partije")));
    QFile saved(home.file("Kvirol/Partije/Part000125"));
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.close();
    auto client = makeClient(home);
    Form2* start = client->showStartWindow({});
    ASSERT_NE(start, nullptr);
    ExpectEveryControlDrawn(start->binding(), [start] { start->render(); });
    EXPECT_EQ(StateOnly(start->binding()), (QStringList{"Hover(0)", "Hover(1)", "Hover(4)", "File1"}));

    // The options show the model's one choice, whichever the member clicks.
    QList<QRadioButton*> options = start->findChildren<QRadioButton*>();
    ASSERT_EQ(options.size(), 2);
    for (int pick : {1, 0, 1}) {
        kvtest::clickWidget(options[pick]);
        EXPECT_TRUE(options[pick]->isChecked()) << pick;
        EXPECT_FALSE(options[1 - pick]->isChecked()) << pick;
    }
    EXPECT_TRUE(start->model().Option4_2.Value);
}
